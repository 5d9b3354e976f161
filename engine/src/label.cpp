// Text labels: the renderer rasterises white glyphs once per text/font/size; colour and opacity
// are applied as a tint when drawing, so changing them costs nothing.
#include "stage/label.h"

#include "stage/director.h"
#include "stage/render_queue.h"

namespace stage {

Label::Label(std::string_view text, std::string_view font_file, float font_size)
    : text_(text), font_file_(font_file), font_size_(font_size) {
  Assets& assets = director().assets();
  font_path_ = assets.file_path(font_file_);
  if (font_path_.empty()) assets.report_missing_once("font", font_file_);
  render();
}

void Label::set_text(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  render();
}

void Label::render() {
  Director& d = director();
  RenderView* view = d.view();
  if (view == nullptr) {
    texture_.reset();
    set_content_size({});
    return;
  }
  const float scale = static_cast<float>(d.assets().content_scale());
  texture_ = view->renderer().render_text(font_path_, font_size_, text_, scale);
  set_content_size(texture_ ? texture_->size_in_points() : Size{});
}

void Label::set_outline(Color3 colour, float width) {
  outline_color_ = colour;
  outline_width_ = width > 0.0f ? width : 0.0f;
}

void Label::draw(RenderQueue& queue, const Affine& world, std::uint8_t opacity) const {
  if (!texture_ || opacity == 0) return;
  if (outline_width_ > 0.0f) {
    // The same glyphs, tinted, copied around the text in eight directions under it: an outline
    // from the one texture, with nothing more to rasterise.
    constexpr float kDiagonal = 0.7071f;
    constexpr Vec2 kDirections[8] = {{1, 0},
                                     {-1, 0},
                                     {0, 1},
                                     {0, -1},
                                     {kDiagonal, kDiagonal},
                                     {-kDiagonal, kDiagonal},
                                     {kDiagonal, -kDiagonal},
                                     {-kDiagonal, -kDiagonal}};
    const Color4 tint{outline_color_.r, outline_color_.g, outline_color_.b, opacity};
    for (const Vec2 direction : kDirections) {
      Affine shifted;
      shifted.tx = direction.x * outline_width_;
      shifted.ty = direction.y * outline_width_;
      queue.add(*texture_, world * shifted, content_size(), tint, flip_x());
    }
  }
  const Color3 c = color();
  queue.add(*texture_, world, content_size(), Color4{c.r, c.g, c.b, opacity}, flip_x());
}

}  // namespace stage
