// Runs before the runtime starts (linked with --pre-js). The box a line of text is drawn into,
// from the canvas's measure of it at `pixelSize`: one line high (the font's ascent and descent),
// and wide enough for its advance and for ink that overhangs the pen on either side (script faces
// do), clamped to 1..4096 pixels. Whole lines (text_rasteriser.cpp) and single glyphs
// (web_glyph_atlas.cpp) are boxed by this one rule, so a glyph's cell matches the line of that
// glyph alone.
Module.stageTextBox = function (metrics, pixelSize) {
  const ascent = Math.ceil(metrics.fontBoundingBoxAscent || pixelSize * 0.8);
  const descent = Math.ceil(metrics.fontBoundingBoxDescent || pixelSize * 0.2);
  const left = Math.max(0, Math.ceil(metrics.actualBoundingBoxLeft || 0));
  const right = Math.ceil(metrics.actualBoundingBoxRight || metrics.width);
  return {
    ascent,
    left,
    right,
    width: Math.min(4096, Math.max(1, Math.ceil(metrics.width), left + right)),
    height: Math.min(4096, Math.max(1, ascent + descent)),
  };
};
