// The largest picture the engine takes. A file's header can declare any size; decoding it (or
// making a placeholder of its size) would allocate width x height x 4 bytes before anything
// fails, so a picture over the limit is refused from its header alone.
#pragma once

#include <string>

namespace stage {

// No picture has more pixels on a side than this, whatever the GPU allows.
inline constexpr int kMaxImageSide = 8192;

// Width and height from a PNG, JPEG or WebP file's header, without decoding it. False when the
// file cannot be read or its header is not one of those.
bool image_header_size(const std::string& path, int& width, int& height);

// Why a picture of `width` x `height` cannot be used when textures go up to `max_side` pixels on
// a side (the smaller of it and kMaxImageSide counts), e.g. "30000x30000 pixels, more than 8192
// on a side"; empty when it can.
std::string image_size_problem(int width, int height, int max_side);

// The same for the picture in `path`, read from its header; empty when the header declares a
// usable size or cannot be read (decoding then says what is wrong).
std::string image_file_size_problem(const std::string& path, int max_side);

}  // namespace stage
