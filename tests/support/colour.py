"""Relative luminance and contrast ratio of sRGB colours, as the screen tests measure them."""


def luminance(rgb):
    """Relative luminance (0 for black, 1 for white) of an (r, g, b) colour of 0..255 channels."""
    def channel(v):
        v /= 255.0
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    """Contrast ratio (1 to 21) of two luminances."""
    hi, lo = max(a, b), min(a, b)
    return (hi + 0.05) / (lo + 0.05)
