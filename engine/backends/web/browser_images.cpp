#include "stage_web/browser_images.h"

#include <emscripten.h>

namespace stage::web {
namespace {

// What is known of the decoded image waiting at `path` (an ImageBitmap, or a canvas where the
// browser lacks those; see preload_plugins.js): fills `out` with width, height, opaque (0/1) and
// the box of visible pixels (left, top, right, bottom; the whole image when unknown). Returns 0
// when none waits.
// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(int, stage_web_decoded_image_shape, (const char* path_ptr, int* out), {
  const path = UTF8ToString(path_ptr);
  const image = Module.preloadedImages && Module.preloadedImages[path];
  if (!image) return 0;
  const shape = Module.stageImageShapes && Module.stageImageShapes[path];
  const box = shape ? shape.box : [0, 0, image.width, image.height];
  const values = [image.width, image.height, shape && shape.opaque ? 1 : 0].concat(box);
  for (let i = 0; i < values.length; ++i) HEAP32[(out >> 2) + i] = values[i];
  return 1;
});

// Uploads that image to the bound texture. Returns 0 when none waits.
EM_JS(int, stage_web_upload_decoded_image, (const char* path_ptr), {
  const path = UTF8ToString(path_ptr);
  const image = Module.preloadedImages && Module.preloadedImages[path];
  if (!image || !GLctx) return 0;
  GLctx.pixelStorei(GLctx.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
  GLctx.pixelStorei(GLctx.UNPACK_COLORSPACE_CONVERSION_WEBGL, GLctx.NONE);
  GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, image);
  // The texture is the image's one copy from now on, so the decoded pixels are let go: with
  // every image of the 2x set that is hundreds of megabytes.
  delete Module.preloadedImages[path];
  if (image.close) image.close();
  return 1;
});

// Decodes the packaged file again as the preload did (exactly as stored: no premultiplied
// alpha, no colour conversion). `Module.stageDecodes[path]` is the decode under way (its
// `promise` settles when it has landed), or "failed" for a file that cannot be read or decoded
// (not tried again).
EM_JS(void, stage_web_decode_image_again, (const char* path_ptr), {
  const path = UTF8ToString(path_ptr);
  const decodes = Module.stageDecodes || (Module.stageDecodes = {});
  const waiting = Module.preloadedImages || (Module.preloadedImages = {});
  if (decodes[path] || waiting[path] || typeof createImageBitmap !== "function") return;
  let bytes;
  try {
    bytes = FS.readFile(path);
  } catch (e) {
    console.warn("image " + path + " cannot be read again: " + e);
    decodes[path] = "failed";
    return;
  }
  const lower = path.toLowerCase();
  const type = lower.endsWith(".png") ? "image/png"
               : lower.endsWith(".webp") ? "image/webp" : "image/jpeg";
  const decode = {};
  decodes[path] = decode;
  decode.promise =
      createImageBitmap(new Blob([bytes], {type}),
                        {premultiplyAlpha: "none", colorSpaceConversion: "none"})
          .then(bitmap => {
            if (decodes[path] !== decode) {  // let go of meanwhile
              bitmap.close();
              return;
            }
            delete decodes[path];
            waiting[path] = bitmap;
          })
          .catch(error => {
            console.warn("image " + path + " cannot be decoded again: " + error);
            if (decodes[path] === decode) decodes[path] = "failed";
          });
});

EM_JS(void, stage_web_forget_decoded_image, (const char* path_ptr), {
  const path = UTF8ToString(path_ptr);
  const decodes = Module.stageDecodes;
  if (decodes && typeof decodes[path] === "object") delete decodes[path];
  const image = Module.preloadedImages && Module.preloadedImages[path];
  if (!image) return;
  delete Module.preloadedImages[path];
  if (image.close) image.close();
});
// clang-format on

}  // namespace

bool decoded_image(const std::string& path, BrowserImage& out) {
  int info[7] = {};
  if (!stage_web_decoded_image_shape(path.c_str(), info)) return false;
  out.width = info[0];
  out.height = info[1];
  out.opaque = info[2] != 0;
  out.visible = Rect{0, 0, 1, 1};
  if (out.width > 0 && out.height > 0) {
    const auto w = static_cast<float>(out.width), h = static_cast<float>(out.height);
    out.visible =
        Rect{static_cast<float>(info[3]) / w, static_cast<float>(info[4]) / h,
             static_cast<float>(info[5] - info[3]) / w, static_cast<float>(info[6] - info[4]) / h};
  }
  return true;
}

bool upload_decoded_image(const std::string& path) {
  return stage_web_upload_decoded_image(path.c_str()) != 0;
}

void decode_image_again(const std::string& path) {
  stage_web_decode_image_again(path.c_str());
}

void forget_decoded_image(const std::string& path) {
  stage_web_forget_decoded_image(path.c_str());
}

}  // namespace stage::web
