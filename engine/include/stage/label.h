// One line of text in a TrueType font. The rendered text is cached until its text, font or size
// changes; the colour is a tint and needs no re-render.
#pragma once

#include <string>
#include <string_view>

#include "stage/node.h"
#include "stage/renderer.h"

namespace stage {

class Label : public Node {
 public:
  Label(std::string_view text, std::string_view font_file, float font_size);
  void set_text(std::string_view text);
  const std::string& text() const { return text_; }
  const std::string& font_file() const { return font_file_; }
  float font_size() const { return font_size_; }
  // The rendered text (white glyphs); replaced only when the text changes.
  const Texture* texture() const { return texture_.get(); }

  void draw(RenderQueue& queue, const Affine& world, std::uint8_t opacity) const override;

 private:
  void render();
  std::string text_;
  std::string font_file_;
  std::string font_path_;  // resolved once; empty lets the renderer fall back
  float font_size_;
  TexturePtr texture_;
};

}  // namespace stage
