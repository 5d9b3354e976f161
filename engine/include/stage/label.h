// One line of text in a TrueType font. The rendered text is cached until its text, font or size
// changes; the colour is a tint and needs no re-render.
#pragma once

#include <string>
#include <string_view>

#include "stage/node.h"
#include "stage/renderer.h"

namespace stage {

// A line of text in a TrueType font, drawn in the label's colour.
class Label : public Node {
 public:
  // Shows `text` in `font_file` at `font_size` points (a fallback font when the file is missing).
  Label(std::string_view text, std::string_view font_file, float font_size);
  // Replaces the text; the content size follows.
  void set_text(std::string_view text);
  // The text shown.
  const std::string& text() const { return text_; }
  // The font file and size the label was made with.
  const std::string& font_file() const { return font_file_; }
  float font_size() const { return font_size_; }
  // An outline of `width` points in `colour` around the glyphs, so the text reads on any
  // background; width 0 (the default) draws none. The opacity is the label's.
  void set_outline(Color3 colour, float width);
  // The outline's width and colour.
  float outline_width() const { return outline_width_; }
  Color3 outline_color() const { return outline_color_; }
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
  Color3 outline_color_{0, 0, 0};
  float outline_width_ = 0.0f;
};

}  // namespace stage
