// Runs before the runtime starts (linked with --pre-js). Tells the asset packages how to
// prepare files as they unpack, ahead of the runtime's own handlers:
//  - images are decoded by the browser into ImageBitmaps, exactly as stored (no premultiplied
//    alpha, no colour conversion), which the renderer hands to WebGL without a copy;
//  - sounds are left as bytes: the audio backend decodes them itself with WebAudio, so no
//    <audio> element is made for each one.
// Browsers without createImageBitmap fall back to the runtime's canvas-based image handler.
(function () {
  const plugins = Module["preloadPlugins"] || (Module["preloadPlugins"] = []);
  if (typeof createImageBitmap === "function") {
    plugins.push({
      "canHandle": name => /[.](png|jpe?g)$/i.test(name),
      "handle": (bytes, name, onload, onerror) => {
        const type = /[.]png$/i.test(name) ? "image/png" : "image/jpeg";
        createImageBitmap(new Blob([bytes], {type}),
                          {premultiplyAlpha: "none", colorSpaceConversion: "none"})
            .then(bitmap => {
              Module["preloadedImages"][name] = bitmap;
              if (onload) onload(bytes);
            })
            .catch(error => {
              console.warn("image " + name + " cannot be decoded: " + error);
              if (onerror) onerror();
            });
      },
    });
  }
  plugins.push({
    "canHandle": name => /[.](mp3|ogg|wav)$/i.test(name),
    "handle": (bytes, name, onload) => {
      if (onload) onload(bytes);
    },
  });
})();
