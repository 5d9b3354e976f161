// Runs before the runtime starts (linked with --pre-js, ahead of preload_plugins.js). Refuses an
// image whose header declares more pixels on a side than the renderer takes, before anything is
// decoded or allocated for it: at most 8192, or the GPU's own limit where that is smaller. The
// image is reported by name and left out; the game then draws its small placeholder.
(function () {
  const MAX_SIDE = 8192;
  let limit = 0;

  // The GPU's largest texture side, asked once of a throwaway context.
  function gpuLimit() {
    if (limit) return limit;
    limit = MAX_SIDE;
    try {
      const canvas = typeof OffscreenCanvas === "function" ? new OffscreenCanvas(1, 1)
                                                           : document.createElement("canvas");
      const gl = canvas.getContext("webgl");
      if (gl) {
        const side = gl.getParameter(gl.MAX_TEXTURE_SIZE);
        if (side > 0) limit = Math.min(MAX_SIDE, side);
        const lose = gl.getExtension("WEBGL_lose_context");
        if (lose) lose.loseContext();
      }
    } catch (e) {
      // Keep the fixed limit.
    }
    return limit;
  }

  function u16(b, i) { return (b[i] << 8) | b[i + 1]; }
  function u32(b, i) { return ((b[i] << 24) >>> 0) + ((b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]); }

  // [width, height] as the file's header declares them, or null when it declares none.
  function declaredSize(b) {
    // PNG: signature, then the IHDR chunk's width and height.
    if (b.length >= 24 && b[0] === 0x89 && b[1] === 0x50 && b[2] === 0x4e && b[3] === 0x47) {
      return [u32(b, 16), u32(b, 20)];
    }
    // JPEG: the first start-of-frame marker holds height, then width.
    if (b.length >= 4 && b[0] === 0xff && b[1] === 0xd8) {
      for (let i = 2; i + 9 < b.length;) {
        if (b[i] !== 0xff) return null;
        const marker = b[i + 1];
        if (marker >= 0xc0 && marker <= 0xcf && marker !== 0xc4 && marker !== 0xc8 &&
            marker !== 0xcc) {
          return [u16(b, i + 7), u16(b, i + 5)];
        }
        i += 2 + u16(b, i + 2);
      }
    }
    // WebP: a RIFF file whose first chunk is lossy ("VP8 ": 14-bit sides after the frame's
    // start code), lossless ("VP8L": 14-bit sides less one, packed) or extended ("VP8X": 24-bit
    // canvas sides less one, little-endian).
    if (b.length >= 30 && String.fromCharCode(b[0], b[1], b[2], b[3], b[8], b[9], b[10], b[11]) ===
                              "RIFFWEBP") {
      const chunk = String.fromCharCode(b[12], b[13], b[14], b[15]);
      const le16 = i => b[i] | (b[i + 1] << 8);
      const le24 = i => b[i] | (b[i + 1] << 8) | (b[i + 2] << 16);
      if (chunk === "VP8 ") return [le16(26) & 0x3fff, le16(28) & 0x3fff];
      if (chunk === "VP8L") {
        const bits = (b[21] | (b[22] << 8) | (b[23] << 16) | (b[24] << 24)) >>> 0;
        return [(bits & 0x3fff) + 1, ((bits >>> 14) & 0x3fff) + 1];
      }
      if (chunk === "VP8X") return [le24(24) + 1, le24(27) + 1];
    }
    return null;
  }

  // True (and the image reported) when `bytes` of `name` declare a side beyond the limit.
  Module["stageImageTooLarge"] = function (bytes, name) {
    const size = declaredSize(bytes);
    if (!size) return false;
    const side = gpuLimit();
    if (size[0] <= side && size[1] <= side) return false;
    console.warn("image " + name + " is refused: it declares " + size[0] + "x" + size[1] +
                 " pixels, more than " + side + " a side");
    return true;
  };
})();
