// An image drawn from a file of the asset folder. Re-imaging takes the new image's size.
#pragma once

#include <string>
#include <string_view>

#include "stage/node.h"
#include "stage/renderer.h"

namespace stage {

// A node that draws one image at its content size.
class Sprite : public Node {
 public:
  // Shows `image_file` (a placeholder when it is missing).
  explicit Sprite(std::string_view image_file);
  // Shows another image; the content size becomes the new image's.
  void set_image(std::string_view image_file);
  // Re-images with a texture that is already loaded (frame animations resolve their frames once).
  void set_image(std::string_view image_file, TexturePtr texture);
  // The file name of the image shown.
  const std::string& image() const { return image_; }
  // True when the file was missing and the placeholder is shown.
  bool is_placeholder() const { return placeholder_; }
  // The decoded image, or nullptr (no view yet, or an empty name).
  const Texture* texture() const { return texture_.get(); }

  void draw(RenderQueue& queue, const Affine& world, std::uint8_t opacity) const override;

 private:
  std::string image_;
  TexturePtr texture_;
  bool placeholder_ = false;
};

}  // namespace stage
