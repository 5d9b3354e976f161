// A renderer that draws nothing and writes each batch it is given as "X:i,j": the texture's
// letter (as the test names it), then the quads by their red channel, which the tests set to
// each quad's place in the queue.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "stage/render_queue.h"

class BatchLog : public stage::Renderer {
 public:
  explicit BatchLog(std::function<char(const stage::Texture&)> letter)
      : letter_(std::move(letter)) {}
  stage::TexturePtr load_image(const std::string&, float) override { return nullptr; }
  stage::TexturePtr render_text(const std::string&, float, std::string_view, float) override {
    return nullptr;
  }
  stage::TexturePtr solid_texture(int, int, stage::Color4) override { return nullptr; }
  void begin_frame(int, int) override {}
  void draw_quads(const stage::Texture& texture, const stage::Quad* quads,
                  std::size_t count) override {
    if (!log.empty()) log += ' ';
    log += letter_(texture);
    for (std::size_t i = 0; i < count; ++i) {
      log += (i == 0 ? ':' : ',') + std::to_string(quads[i].color.r);
    }
  }
  void fill(stage::Color4) override {}
  void end_frame() override {}
  std::string log;

 private:
  std::function<char(const stage::Texture&)> letter_;
};
