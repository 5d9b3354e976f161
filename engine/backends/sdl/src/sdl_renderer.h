// The SDL2 renderer backend: textures from SDL_image, text from SDL_ttf, quads through
// SDL_RenderGeometry. Works the same on a window's renderer and on the software renderer of an
// offscreen surface.
//
// Offscreen, nobody looks at a frame unless its pixels are read, and the software rasteriser
// costs about a frame's worth of real time per frame. So an offscreen renderer is "deferred": it
// keeps the draw commands of the last finished frame (holding their textures) and rasterises
// them only when read_pixels asks, which gives exactly the pixels immediate drawing would have.
// For the same reason it decodes an image only when a frame that shows it is read: until then
// the image's size comes from its file's header.
//
// A window's renderer too decodes an image file when it first draws it (or when it comes near
// the frame), not when a scene asks for it: a scene being built while the one before still runs
// holds no pixels until it shows. A large image that stays far off the frame for a while gives
// its pixels back and is decoded again when it comes near.
//
// Images carry what their pixels allow (stage/image_shape.h): a fully opaque image is drawn
// without blending, and the fully transparent margins of an image are not drawn at all; where
// they are wide, they are not kept in the texture either.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sdl_glyph_atlas.h"
#include "stage/image_shape.h"
#include "stage/renderer.h"

namespace stage::sdl {

// Shared by the renderer and its textures: SDL frees a renderer's textures with the renderer,
// so a texture that outlives it must not free itself again.
struct RendererLife {
  bool alive = true;
};

class SdlTexture : public Texture, public std::enable_shared_from_this<SdlTexture> {
 public:
  // `texture` may be null for an image with no pixels (the texture of an empty text).
  SdlTexture(std::shared_ptr<RendererLife> life, SDL_Texture* texture, int pixel_width,
             int pixel_height, float content_scale, ImageShape shape = {});
  // An image file not decoded yet: the renderer decodes it when it first draws it.
  SdlTexture(std::shared_ptr<RendererLife> life, std::string path, int pixel_width,
             int pixel_height, float content_scale);
  ~SdlTexture() override;
  SDL_Texture* texture() const { return texture_; }
  bool decoded() const { return decoded_; }
  const ImageShape& shape() const { return shape_; }
  bool opaque() const override { return decoded_ && texture_ != nullptr && shape_.opaque; }

 private:
  friend class SdlRenderer;
  std::shared_ptr<RendererLife> life_;
  // Filled in by the renderer when a deferred image is decoded; logically the same image.
  mutable SDL_Texture* texture_;
  mutable std::string path_;          // an image file, or the text of a measured text
  mutable TTF_Font* font_ = nullptr;  // set for a text not drawn yet
  mutable ImageShape shape_;
  mutable bool decoded_;
  // The part of the image the SDL texture holds (0..1, v down): the whole image, or the box of
  // its visible pixels for an image with wide transparent margins.
  mutable Rect stored_uv_{0.0f, 0.0f, 1.0f, 1.0f};
  // Frame numbers of the renderer: the last frame that drew this image or found it near the
  // frame, and the last one that found it far off; how many frames in a row it was far off.
  mutable std::uint64_t seen_frame_ = 0;
  mutable std::uint64_t far_frame_ = 0;
  mutable int far_frames_ = 0;
};

class SdlRenderer : public Renderer {
 public:
  enum class Drawing { Immediate, Deferred };
  // Takes ownership of `renderer`.
  SdlRenderer(SDL_Renderer* renderer, Drawing drawing);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  TexturePtr load_image(const std::string& path, float content_scale) override;
  int max_texture_side() const override;
  TexturePtr render_text(const std::string& font_path, float point_size, std::string_view text,
                         float content_scale) override;
  TexturePtr solid_texture(int pixel_width, int pixel_height, Color4 color) override;
  void begin_frame(int pixel_width, int pixel_height) override;
  void draw_quads(const Texture& texture, const Quad* quads, std::size_t count) override;
  void fill(Color4 color) override;
  void end_frame() override;
  void note_off_frame(const Texture& texture, bool near) override;
  bool read_pixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

  SDL_Renderer* sdl_renderer() const { return renderer_; }

 private:
  // One draw call of a deferred frame: a run of quads (in frame_quads_), or a fill of the whole
  // frame when `texture` is null.
  struct Command {
    std::shared_ptr<const SdlTexture> texture;
    std::size_t first_quad = 0;
    std::size_t quad_count = 0;
    Color4 fill{};
  };

  // A texture of the surface's pixels; takes the surface.
  TexturePtr texture_from_surface(SDL_Surface* surface, float content_scale);
  // The same for a surface without alpha or colour key: every pixel opaque.
  TexturePtr opaque_texture(SDL_Surface* surface, float content_scale);
  std::shared_ptr<SdlTexture> make_texture(std::shared_ptr<RendererLife> life, SDL_Texture* texture,
                                           int width, int height, float content_scale,
                                           ImageShape shape);
  TTF_Font* font(const std::string& path, int pixel_size);
  void clear();
  // Decodes a deferred image now; false when it has no pixels to draw.
  bool realise(const SdlTexture& texture);
  // Draws quads at once: trimmed to the image's visible pixels, without blending where the
  // image and the quad are opaque.
  void draw_now(const SdlTexture& texture, const Quad* quads, std::size_t count);
  void draw_vertices(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices,
                     std::size_t count);
  void fill_now(Color4 color);
  // Draws a line of text glyph by glyph from the atlas pages, over the quads given for the line.
  void draw_text(const SdlText& line, const Quad* quads, std::size_t count);
  // Gives back the pixels of an image read from a file; the next draw decodes it again.
  void release_pixels(const SdlTexture& texture);

  SDL_Renderer* renderer_;
  Drawing drawing_;
  std::vector<Command> frame_;  // deferred: the commands of the last frame
  std::vector<Quad> frame_quads_;
  std::shared_ptr<RendererLife> life_ = std::make_shared<RendererLife>();
  struct OpenFont {
    std::string path;
    int pixel_size;
    TTF_Font* font;
  };
  std::vector<OpenFont> fonts_;
  std::vector<SDL_Vertex> vertices_;  // reused from call to call
  std::string text_;                  // the text being rendered, reused from call to call
  std::vector<int> indices_;
  std::uint64_t frame_number_ = 1;
  std::unique_ptr<GlyphAtlas> glyphs_;
  std::vector<Quad> text_quads_;  // a line's glyph quads, reused from call to call
  // Large images found far off the frame this frame, looked at when it ends.
  std::vector<std::shared_ptr<const SdlTexture>> far_off_;
};

}  // namespace stage::sdl
