// Runs before the runtime starts (linked with --pre-js). Tells the asset packages how to
// prepare files as they unpack, ahead of the runtime's own handlers:
//  - images are decoded by the browser into ImageBitmaps, exactly as stored (no premultiplied
//    alpha, no colour conversion), which the renderer hands to WebGL without a copy. What the
//    renderer can skip in each comes with the package (Module.stageImageShapes, written at
//    build time); an image it does not name is looked over once here (see imageShape);
//  - a package hands all its files over in one go: the decodes are started from a queue a few
//    milliseconds at a time, so that a tap or a frame never waits for a whole package;
//  - sounds are left as bytes: the audio backend decodes them itself with WebAudio, so no
//    <audio> element is made for each one.
// Browsers without createImageBitmap fall back to the runtime's canvas-based image handler.
// (Decoding in a worker of the page was tried: one worker decoding every picture in turn made
// PLAY ready five times later than the browser's own decoding threads do from here.)
(function () {
  const plugins = Module["preloadPlugins"] || (Module["preloadPlugins"] = []);
  const shapes = Module["stageImageShapes"] || (Module["stageImageShapes"] = {});

  // Whether every pixel is opaque (such an image is drawn without blending), and the box of
  // its pixels that are not fully transparent, grown by one pixel for the filtered edge (the
  // rest need not be drawn at all). Fill rate is what a phone, or a browser without a GPU,
  // runs out of first; art with wide transparent margins (layers sharing one canvas) and opaque
  // backdrops are common here.
  function imageShape(bitmap) {
    if (typeof OffscreenCanvas !== "function") return null;
    const width = bitmap.width, height = bitmap.height;
    const canvas = new OffscreenCanvas(width, height);
    const ctx = canvas.getContext("2d", {willReadFrequently: true});
    if (!ctx) return null;
    ctx.drawImage(bitmap, 0, 0);
    const pixels = ctx.getImageData(0, 0, width, height).data;
    let opaque = true;
    let left = width, right = -1, top = height, bottom = -1;
    for (let y = 0; y < height; ++y) {
      let first = -1, last = -1;
      for (let x = 0, i = y * width * 4 + 3; x < width; ++x, i += 4) {
        const alpha = pixels[i];
        if (alpha !== 255) opaque = false;
        if (alpha !== 0) {
          if (first < 0) first = x;
          last = x;
        }
      }
      if (first < 0) continue;
      if (first < left) left = first;
      if (last > right) right = last;
      if (y < top) top = y;
      bottom = y;
    }
    if (right < 0) return {opaque: false, box: [0, 0, 0, 0]};  // nothing to draw
    return {
      opaque,
      box: [Math.max(0, left - 1), Math.max(0, top - 1), Math.min(width, right + 2),
            Math.min(height, bottom + 2)],
    };
  }

  // Jobs run in turn, a slice of them at a time: short enough that no task holds a tap up for
  // long (a task over 50 ms is what a phone feels), long enough that the unpacking keeps up
  // beside the game. A slice takes SLICE_MS, or as long as the game had since the last slice
  // where its frames are slower than that (a slow device), up to MAX_SLICE_MS: the unpacking
  // then gets about half of the time, and no slice lasts longer than the game's own frames.
  const SLICE_MS = 30;
  const MAX_SLICE_MS = 250;
  const jobs = [];
  let next = 0;
  let lastSliceEnd = 0;
  function runSlice() {
    const start = performance.now();
    const others = lastSliceEnd > 0 ? start - lastSliceEnd : 0;
    const until = start + Math.min(MAX_SLICE_MS, Math.max(SLICE_MS, others));
    while (next < jobs.length && performance.now() < until) jobs[next++]();
    if (next < jobs.length) {
      lastSliceEnd = performance.now();
      setTimeout(runSlice, 0);
    } else {
      jobs.length = next = 0;
      lastSliceEnd = 0;
    }
  }
  function later(job) {
    jobs.push(job);
    if (jobs.length === next + 1) setTimeout(runSlice, 0);
  }

  function decode(bytes, name, onload, onerror) {
    if (Module["stageImageTooLarge"](bytes, name)) {
      if (onload) onload(bytes);  // not decoded: the game shows its placeholder
      return;
    }
    const type = /[.]png$/i.test(name) ? "image/png"
                 : /[.]webp$/i.test(name) ? "image/webp" : "image/jpeg";
    createImageBitmap(new Blob([bytes], {type}),
                      {premultiplyAlpha: "none", colorSpaceConversion: "none"})
        .then(bitmap => {
          Module["preloadedImages"][name] = bitmap;
          if (!shapes[name]) {
            try {
              const shape = imageShape(bitmap);
              if (shape) shapes[name] = shape;
            } catch (e) {
              // Drawn whole and blended: correct, only slower.
            }
          }
          if (onload) onload(bytes);
        })
        .catch(error => {
          console.warn("image " + name + " cannot be decoded: " + error);
          if (onerror) onerror();
        });
  }

  if (typeof createImageBitmap === "function") {
    plugins.push({
      "canHandle": name => /[.](png|jpe?g|webp)$/i.test(name),
      "handle": (bytes, name, onload, onerror) => later(() => decode(bytes, name, onload, onerror)),
    });
  }
  plugins.push({
    "canHandle": name => /[.](mp3|ogg|wav)$/i.test(name),
    "handle": (bytes, name, onload) => {
      if (onload) onload(bytes);
    },
  });
})();
