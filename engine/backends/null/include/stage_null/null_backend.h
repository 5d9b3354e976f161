// A backend that draws nothing: images are not decoded, only their size is read from the PNG
// header; text is measured with a simple per-character estimate. Fast and deterministic, for
// unit tests and for game tests that look at nodes rather than pixels.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "stage/render_view.h"
#include "stage/renderer.h"

namespace stage::null_backend {

class NullRenderer : public Renderer {
 public:
  TexturePtr load_image(const std::string& path, float content_scale) override;
  TexturePtr render_text(const std::string& font_path, float point_size, std::string_view text,
                         float content_scale) override;
  TexturePtr solid_texture(int pixel_width, int pixel_height, Color4 color) override;
  void begin_frame(int pixel_width, int pixel_height) override;
  void draw_quads(const Texture& texture, const Quad* quads, std::size_t count) override;
  void fill(Color4 color) override;
  void end_frame() override;

  std::size_t quads_last_frame() const { return quads_last_frame_; }
  std::size_t draw_calls_last_frame() const { return calls_last_frame_; }

 private:
  std::size_t quads_ = 0, calls_ = 0, quads_last_frame_ = 0, calls_last_frame_ = 0;
};

class NullRenderView : public RenderView {
 public:
  NullRenderView(std::string name, int pixel_width, int pixel_height);
  int pixel_width() const override { return width_; }
  int pixel_height() const override { return height_; }
  bool set_pixel_size(int width, int height) override;
  Renderer& renderer() override { return renderer_; }
  void present() override {}
  NullRenderer& null_renderer() { return renderer_; }

 private:
  int width_, height_;
  NullRenderer renderer_;
};

// Makes RenderView::create produce null views of the given pixel size.
void install_view_factory(int pixel_width, int pixel_height);

}  // namespace stage::null_backend
