// Images the browser decodes for the WebGL renderer. The asset packages have the browser decode
// every picture as it unpacks (preload_plugins.js); once a picture is on the GPU its decoded copy
// is let go, and a picture whose texture was given back is decoded again, off the main thread,
// from the packaged file, which stays in the virtual file system.
#pragma once

#include <string>

#include "stage/types.h"

namespace stage::web {

// What the renderer keeps of an image it has seen: its size, whether every pixel is opaque, and
// the box of its pixels that are not fully transparent (0..1 of each side, v down).
struct BrowserImage {
  int width = 0;
  int height = 0;
  bool opaque = false;
  Rect visible{0, 0, 1, 1};
};

// Whether a decoded copy of the image at `path` is waiting; fills `out` when one is.
bool decoded_image(const std::string& path, BrowserImage& out);
// Uploads that decoded copy to the bound texture and lets the copy go. False when none waits.
bool upload_decoded_image(const std::string& path);
// Has the browser decode the packaged file at `path` again, off the main thread; the copy waits
// for upload_decoded_image. Asking again while a decode is under way starts no second one.
void decode_image_again(const std::string& path);
// Lets go of a decoded copy of `path` that is waiting or still being made.
void forget_decoded_image(const std::string& path);

}  // namespace stage::web
