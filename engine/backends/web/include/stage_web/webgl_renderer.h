// A WebGL 1 sprite renderer. A frame's quads are gathered, uploaded to the vertex buffer at once
// and drawn with one call per run of quads that share a texture and blending, so a frame of a
// few hundred sprites costs one upload and a handful of draw calls. Textures are straight (not
// premultiplied) RGBA; the tint multiplies the texel. Images carry what their pixels allow (see
// preload_plugins.js): a fully opaque image is drawn without blending, and the fully transparent
// margins of an image are not drawn at all. Small images with such margins share larger
// textures, so that quads of different images in a row still make one draw call. A larger image
// is uploaded when it is first drawn or comes near the frame, and its texture is deleted when no
// node shows it any more or it stays far off (the browser then decodes it again when needed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "stage/renderer.h"
#include "stage/shelf_packer.h"
#include "stage_web/browser_images.h"
#include "stage_web/web_glyph_atlas.h"

namespace stage::web {

class GLTexture;

class WebGLRenderer : public Renderer {
 public:
  // Creates the WebGL context on the canvas named by `canvas_selector` (e.g. "#canvas").
  explicit WebGLRenderer(const std::string& canvas_selector);
  ~WebGLRenderer() override;
  WebGLRenderer(const WebGLRenderer&) = delete;
  WebGLRenderer& operator=(const WebGLRenderer&) = delete;

  bool ok() const { return context_ != 0; }

  TexturePtr load_image(const std::string& path, float content_scale) override;
  // The GPU's MAX_TEXTURE_SIZE where that is below the engine's own limit (the page's image
  // loader refuses the same images before decoding them, web/image_limits.js).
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

  std::size_t draw_calls_last_frame() const { return draw_calls_last_frame_; }
  std::size_t quads_last_frame() const { return quads_last_frame_; }
  // The pixels of the textures the context holds now, in bytes, less the shared pages; and the
  // number of those pages (2048 pixels a side each).
  std::size_t texture_bytes() const;
  std::size_t shared_pages() const { return pages_.size(); }

  // The glyph atlas texts are drawn from, and the lines drawn whole by the canvas instead.
  const WebGlyphAtlas& glyphs() const { return glyphs_; }
  std::size_t whole_lines() const { return whole_lines_; }

  // Makes a texture from RGBA rows (top row first); public for the text rasteriser.
  TexturePtr upload(const std::uint8_t* rgba, int width, int height, float content_scale);

 private:
  struct Vertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
  };
  // A run of gathered quads drawn with one call: `quads` quads from `first_quad` on.
  struct Run {
    unsigned texture;
    bool blending;
    std::size_t first_quad, quads;
  };
  // Adds a quad to the frame's vertices, extending the last run when it draws alike.
  void gather(unsigned texture_id, bool blending, const Quad& quad);
  // Uploads the gathered vertices and issues their draws. Runs before anything that changes a
  // texture (an upload, a deletion) and at the end of the frame.
  void draw_gathered();
  bool build_program();
  // A new texture name, bound, after the gathered draws have been issued.
  unsigned new_texture();
  // Uploads a small decoded image into a shared page; null when it is not kept in one.
  TexturePtr load_into_page(const std::string& path, const BrowserImage& image,
                            float content_scale);
  // Uploads the decoded copy of an image whose texture is not made yet, or asks the browser to
  // decode it again. False while its pixels are not on the GPU.
  bool make_resident(const GLTexture& texture);
  // Deletes the textures that have stayed far off the frame long enough.
  void give_back_far_off();
  // Gathers the glyph quads of a line of text for each quad drawn of it.
  void draw_text(const WebText& line, const Quad* quads, std::size_t count);
  // A new shared page for small images.
  unsigned new_page();
  // Copies the visible part of the uploaded `image` (of that shape) into a shared page; sets the
  // page and where the whole image would be in it (0..1, v down). False when no page has room
  // (the image then stays a texture of its own).
  bool copy_to_page(unsigned image, const BrowserImage& shape, unsigned& page, Rect& in_page);
  // Draws the visible box of the uploaded `image` (of that shape) and a ring of one pixel around
  // it into `target` (of that size) at (x, y), texel for texel. False when this device cannot
  // draw into a texture (asked only with `ask_complete`).
  bool copy_kept_box(unsigned image, const BrowserImage& shape, unsigned target, int target_width,
                     int target_height, int x, int y, bool ask_complete);
  // Makes the uploaded `id` the texture of `texture`, or a copy of only its visible box where
  // that saves enough.
  void keep_uploaded(const GLTexture& texture, unsigned id);
  void bind_vertex_layout();

  int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
  unsigned program_ = 0;
  unsigned vertex_buffer_ = 0;
  unsigned index_buffer_ = 0;
  int u_pixel_to_clip_ = -1;
  int u_texture_ = -1;
  unsigned white_ = 0;  // 1 x 1 white texture for flat fills
  unsigned bound_ = 0;
  bool blending_ = true;
  int frame_width_ = 0;
  int frame_height_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  // Every image seen, by path: what is known of it and its texture while a node holds that.
  struct KnownImage {
    BrowserImage image;
    std::weak_ptr<GLTexture> texture;
  };
  std::unordered_map<std::string, KnownImage> images_;
  std::unordered_map<std::string, TexturePtr> paged_;      // small images, kept for the page's life
  std::vector<std::shared_ptr<const GLTexture>> far_off_;  // noted far off this frame
  long frame_number_ = 0;
  WebGlyphAtlas glyphs_;
  std::size_t whole_lines_ = 0;
  // Small images share pages (textures this renderer owns), so runs of them draw as one.
  ShelfPacker pages_packer_;
  std::vector<unsigned> pages_;
  unsigned page_framebuffer_ = 0;
  bool pages_usable_ = true;
  bool boxes_checked_ = false;  // whether a box-sized texture has been asked about yet
  std::size_t draw_calls_ = 0, quads_ = 0;
  std::size_t draw_calls_last_frame_ = 0, quads_last_frame_ = 0;
};

}  // namespace stage::web
