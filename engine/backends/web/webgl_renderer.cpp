#include "stage_web/webgl_renderer.h"

#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "gl_texture.h"
#include "stage/image_shape.h"
#include "stage/log.h"
#include "stage/render_view.h"

namespace stage::web {
namespace {

// One upload of vertices holds at most this many quads, so 16-bit indices suffice.
constexpr std::size_t kMaxQuadsPerUpload = 4096;

// Shared pages for small images: their side (a device allowing smaller textures keeps every
// image on its own), the largest side of an image kept in one, and how many there may be
// (16 MB each).
constexpr int kPageSize = 2048;
constexpr int kMaxPagedImageSide = 600;
constexpr std::size_t kMaxPages = 8;

// Images with a texture of their own of at least this many pixels give it back while far off
// the frame, once they have been far off for this many frames in a row (half a second at
// 60 fps), so that an image moving about the edge of the near zone is not uploaded over and over.
constexpr long kReleasablePixels = 512L * 512L;
constexpr int kFarFramesBeforeRelease = 30;

const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_pixel_to_clip;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  gl_Position = vec4(a_position * u_pixel_to_clip.xy + u_pixel_to_clip.zw, 0.0, 1.0);
  v_uv = a_uv;
  v_color = a_color;
}
)";

const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

std::shared_ptr<ContextToken>& live_context() {
  static std::shared_ptr<ContextToken> token;
  return token;
}

unsigned compile(GLenum kind, const char* source) {
  unsigned shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[512] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    log_error("webgl", std::string("shader does not compile: ") + info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Whether the page lets small images share pages (Module.stageSharedImagePages, true unless
// set false; the browser tests compare frames drawn both ways).
// clang-format off
EM_JS(int, stage_web_shared_image_pages, (), {
  return Module.stageSharedImagePages === false ? 0 : 1;
});
// clang-format on

// The pixels of an image that are drawn at all: the box of its visible pixels (kept as fractions
// of pixel counts, so rounding gives the pixels back).
struct PixelBox {
  int left, top, width, height;
};
PixelBox kept_box(const BrowserImage& image) {
  const auto w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  const auto pixels = [](float at, int most) {
    return std::clamp(static_cast<int>(std::lround(at)), 0, most);
  };
  const int left = pixels(image.visible.x * w, image.width);
  const int top = pixels(image.visible.y * h, image.height);
  const int right =
      std::max(left, pixels((image.visible.x + image.visible.width) * w, image.width));
  const int bottom =
      std::max(top, pixels((image.visible.y + image.visible.height) * h, image.height));
  return {left, top, right - left, bottom - top};
}

// Where the whole image lies (0..1, v down) in a texture of `width` × `height` that holds its kept
// box and ring from (x, y).
Rect stored_at(const BrowserImage& shape, const PixelBox& box, int x, int y, int width,
               int height) {
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  return Rect{static_cast<float>(x + 1 - box.left) / w, static_cast<float>(y + 1 - box.top) / h,
              static_cast<float>(shape.width) / w, static_cast<float>(shape.height) / h};
}

// Whether an image of its own is kept as its visible box: when that saves at least a quarter of
// its memory.
bool worth_trimming(const BrowserImage& shape) {
  const PixelBox box = kept_box(shape);
  const long whole = static_cast<long>(shape.width) * shape.height;
  const long kept = static_cast<long>(box.width + 2) * (box.height + 2);
  return box.width > 0 && box.height > 0 && 4 * kept <= 3 * whole;
}

// WebGL 1 allows any texture size without mipmaps as long as coordinates are clamped.
void set_texture_parameters() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The canvas's context, with what this renderer needs of it and no more.
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE create_context(const std::string& canvas_selector) {
  const ContextAttributes& wanted = RenderView::context_attributes();
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  // The canvas has an alpha channel although every frame ends opaque (the clear is opaque and
  // the blend function keeps alpha at 1), and the page behind it is black in any case: without
  // one, the browser's software compositor draws the canvas through a path that measured three
  // times slower per frame.
  attributes.alpha = EM_TRUE;
  // Quads are drawn in order and never tested against depth or stencil: without those buffers
  // the browser has nothing more to clear and keep per frame.
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = wanted.multisampling > 0;
  attributes.premultipliedAlpha = EM_TRUE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  attributes.majorVersion = 1;
  attributes.minorVersion = 0;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  return emscripten_webgl_create_context(canvas_selector.c_str(), &attributes);
}

// Every upload draws whole quads as two triangles over four vertices: the indices for the
// largest upload are written once into `index_buffer`.
void upload_quad_indices(unsigned index_buffer) {
  std::vector<std::uint16_t> indices;
  indices.reserve(kMaxQuadsPerUpload * 6);
  for (std::size_t q = 0; q < kMaxQuadsPerUpload; ++q) {
    const auto base = static_cast<std::uint16_t>(q * 4);
    for (std::uint16_t i : {0, 1, 2, 0, 2, 3})
      indices.push_back(static_cast<std::uint16_t>(base + i));
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
               GL_STATIC_DRAW);
}

// A one-pixel white texture, for fills drawn through the same textured path as images.
unsigned make_white_texture() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  unsigned texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return texture;
}

// The state every frame draws under and nothing changes later.
void set_fixed_draw_state() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Straight alpha for colour; alpha itself accumulates so read-back frames stay opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

}  // namespace

WebGLRenderer::WebGLRenderer(const std::string& canvas_selector) : pages_packer_(kPageSize, 1) {
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = create_context(canvas_selector);
  if (context <= 0) {
    log_error("webgl", "this browser cannot make a WebGL context");
    return;
  }
  emscripten_webgl_make_context_current(context);
  context_ = static_cast<int>(context);
  live_context() = std::make_shared<ContextToken>(ContextToken{[this] { draw_gathered(); }});
  if (!build_program()) {
    context_ = 0;
    return;
  }

  glGenBuffers(1, &vertex_buffer_);
  glGenBuffers(1, &index_buffer_);
  upload_quad_indices(index_buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuadsPerUpload * 4 * sizeof(Vertex)),
               nullptr, GL_DYNAMIC_DRAW);
  vertices_.reserve(kMaxQuadsPerUpload * 4);
  runs_.reserve(256);

  white_ = make_white_texture();
  set_fixed_draw_state();
  GLint max_texture_size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_size);
  pages_usable_ = max_texture_size >= kPageSize && stage_web_shared_image_pages() != 0;
}

WebGLRenderer::~WebGLRenderer() {
  if (context_ == 0) return;
  live_context().reset();  // textures still held elsewhere no longer touch the context
  emscripten_webgl_destroy_context(context_);
}

bool WebGLRenderer::build_program() {
  unsigned vs = compile(GL_VERTEX_SHADER, kVertexShader);
  unsigned fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (!vs || !fs) return false;
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glBindAttribLocation(program_, 0, "a_position");
  glBindAttribLocation(program_, 1, "a_uv");
  glBindAttribLocation(program_, 2, "a_color");
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    log_error("webgl", "the sprite program does not link");
    return false;
  }
  glUseProgram(program_);
  u_pixel_to_clip_ = glGetUniformLocation(program_, "u_pixel_to_clip");
  u_texture_ = glGetUniformLocation(program_, "u_texture");
  glUniform1i(u_texture_, 0);
  return true;
}

TexturePtr WebGLRenderer::upload(const std::uint8_t* rgba, int width, int height,
                                 float content_scale) {
  if (context_ == 0 || width <= 0 || height <= 0) return nullptr;
  const unsigned id = new_texture();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  set_texture_parameters();
  return std::make_shared<GLTexture>(id, width, height, content_scale, live_context());
}

unsigned WebGLRenderer::new_texture() {
  draw_gathered();  // the gathered draws go first, in the order they came
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  bound_ = id;
  return id;
}

TexturePtr WebGLRenderer::load_image(const std::string& path, float content_scale) {
  // The page's asset package had the browser decode every image while it loaded. Small images
  // go into a shared page at once and stay there for the page's life; a larger one gets a
  // texture of its own when it is first drawn or comes near the frame, which is deleted when
  // the last node showing it lets go of it or it stays far off (it is then decoded again).
  if (context_ == 0) return nullptr;
  if (auto it = paged_.find(path); it != paged_.end()) return it->second;
  auto known = images_.find(path);
  if (known != images_.end()) {
    if (auto live = known->second.texture.lock()) return live;
  }
  BrowserImage image;
  if (decoded_image(path, image)) {
    if (TexturePtr paged = load_into_page(path, image, content_scale)) return paged;
  } else if (known != images_.end()) {
    image = known->second.image;
    decode_image_again(path);  // drawn once the browser has decoded it
  } else {
    return nullptr;
  }
  auto texture = std::make_shared<GLTexture>(path, image, content_scale, live_context());
  images_[path] = KnownImage{image, texture};
  return texture;
}

TexturePtr WebGLRenderer::load_into_page(const std::string& path, const BrowserImage& image,
                                         float content_scale) {
  const int width = image.width, height = image.height;
  if (!pages_usable_ || width <= 0 || height <= 0 || width > kMaxPagedImageSide ||
      height > kMaxPagedImageSide) {
    return nullptr;
  }
  const unsigned id = new_texture();
  if (!upload_decoded_image(path)) {
    glDeleteTextures(1, &id);
    bound_ = 0;
    return nullptr;
  }
  set_texture_parameters();
  unsigned page = 0;
  Rect in_page{};
  if (!copy_to_page(id, image, page, in_page)) {
    // No room: the image keeps the texture it was uploaded to.
    auto own = std::make_shared<GLTexture>(path, image, content_scale, live_context());
    own->adopt(id, width, height, Rect{0, 0, 1, 1});
    images_[path] = KnownImage{image, own};
    return own;
  }
  glDeleteTextures(1, &id);  // the page holds its pixels now
  // Handed to the GPU now: the browser frees a deleted texture only once the commands that
  // use it have run, and a scene's first frame copies dozens of images.
  glFlush();
  bound_ = 0;
  auto texture = std::make_shared<GLTexture>(page, width, height, content_scale, in_page);
  texture->set_shape(image.opaque, image.visible);
  paged_.emplace(path, texture);
  return texture;
}

bool WebGLRenderer::make_resident(const GLTexture& texture) {
  if (texture.resident()) return true;
  if (!texture.releasable()) return false;
  BrowserImage image;
  if (!decoded_image(texture.path(), image)) {
    decode_image_again(texture.path());
    return false;
  }
  const unsigned id = new_texture();
  if (!upload_decoded_image(texture.path())) {
    glDeleteTextures(1, &id);
    bound_ = 0;
    return false;
  }
  set_texture_parameters();
  keep_uploaded(texture, id);
  glFlush();  // the browser's copy of the pixels on their way goes sooner
  return true;
}

void WebGLRenderer::keep_uploaded(const GLTexture& texture, unsigned id) {
  const BrowserImage shape{texture.pixel_width(), texture.pixel_height(), texture.opaque_pixels(),
                           texture.visible_uv()};
  if (worth_trimming(shape)) {
    // Only the visible box (and its ring) stays: a panel along an edge of the screen is mostly
    // transparent canvas.
    const PixelBox box = kept_box(shape);
    const int width = box.width + 2, height = box.height + 2;
    const unsigned kept = new_texture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    set_texture_parameters();
    const bool ask = !boxes_checked_;
    boxes_checked_ = true;
    if (copy_kept_box(id, shape, kept, width, height, 0, 0, ask)) {
      glDeleteTextures(1, &id);
      bound_ = 0;
      texture.adopt(kept, width, height, stored_at(shape, box, 0, 0, width, height));
      return;
    }
    glDeleteTextures(1, &kept);
    bound_ = 0;
  }
  texture.adopt(id, shape.width, shape.height, Rect{0, 0, 1, 1});
}

void WebGLRenderer::note_off_frame(const Texture& texture, bool near) {
  if (context_ == 0) return;
  const auto* known = dynamic_cast<const GLTexture*>(&texture);
  if (known == nullptr || !known->releasable()) return;  // texts, flat colours, shared pages
  const GLTexture& gl_texture = *known;
  if (near) {
    // Uploaded (or decoded) ahead, so that scrolling it into view does not wait for it.
    gl_texture.seen_frame = frame_number_;
    make_resident(gl_texture);
    return;
  }
  const long pixels = static_cast<long>(gl_texture.pixel_width()) * gl_texture.pixel_height();
  if (!gl_texture.resident() || pixels < kReleasablePixels) return;
  if (gl_texture.far_frame == frame_number_) return;  // already noted this frame
  if (gl_texture.far_frame + 1 != frame_number_) gl_texture.far_frames = 0;
  gl_texture.far_frame = frame_number_;
  far_off_.push_back(std::static_pointer_cast<const GLTexture>(gl_texture.shared_from_this()));
}

void WebGLRenderer::give_back_far_off() {
  for (const auto& texture : far_off_) {
    if (texture->seen_frame == frame_number_) {
      texture->far_frames = 0;  // also drawn or near this frame
    } else if (++texture->far_frames >= kFarFramesBeforeRelease) {
      texture->give_back();
      texture->far_frames = 0;
    }
  }
  far_off_.clear();
}

std::size_t WebGLRenderer::texture_bytes() const {
  const auto token = live_context();
  return token ? token->resident_bytes : 0;
}

bool WebGLRenderer::copy_to_page(unsigned image, const BrowserImage& shape, unsigned& page,
                                 Rect& in_page) {
  if (!pages_usable_) return false;
  const PixelBox box = kept_box(shape);
  const auto place = pages_packer_.place(box.width + 2, box.height + 2, kMaxPages);
  if (!place) return false;
  const bool fresh_page = place->page == pages_.size();
  if (fresh_page) pages_.push_back(new_page());
  if (!copy_kept_box(image, shape, pages_[place->page], kPageSize, kPageSize, place->x, place->y,
                     fresh_page)) {
    pages_usable_ = false;  // this device cannot draw into a texture: every image on its own
    return false;
  }
  page = pages_[place->page];
  in_page = stored_at(shape, box, place->x, place->y, kPageSize, kPageSize);
  return true;
}

bool WebGLRenderer::copy_kept_box(unsigned image, const BrowserImage& shape, unsigned target,
                                  int target_width, int target_height, int x, int y,
                                  bool ask_complete) {
  // Only the box of pixels that are not fully transparent is kept (quads are trimmed to it
  // before they are drawn), with a ring of the pixels around it, or of its own edge pixels at
  // the image's edge: filtering next to its edge in the copy reads what it would read from the
  // image on its own with clamped coordinates.
  const PixelBox box = kept_box(shape);
  if (page_framebuffer_ == 0) glGenFramebuffers(1, &page_framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, page_framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
  // The answer waits for the GPU process (a title's first frame would ask it for every small
  // image), so it is asked only for a new kind of target: a texture of that kind that could be
  // drawn into stays so.
  if (ask_complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  // One quad over the box and its ring, drawn from the image with nearest texels and no
  // blending: texel for texel, the ring repeating the clamped edge. Target rows count up from
  // the framebuffer's bottom, as the image's rows count down from its top.
  const auto x0 = static_cast<float>(x), y0 = static_cast<float>(y);
  const auto w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
  const auto left = static_cast<float>(box.left), top = static_cast<float>(box.top);
  const auto bw = static_cast<float>(box.width), bh = static_cast<float>(box.height);
  const float u0 = (left - 1.0f) / w, u1 = (left + bw + 1.0f) / w;
  const float v0 = (top - 1.0f) / h, v1 = (top + bh + 1.0f) / h;
  const Vertex quad[4] = {{x0, y0, u0, v0, 255, 255, 255, 255},
                          {x0 + bw + 2, y0, u1, v0, 255, 255, 255, 255},
                          {x0 + bw + 2, y0 + bh + 2, u1, v1, 255, 255, 255, 255},
                          {x0, y0 + bh + 2, u0, v1, 255, 255, 255, 255}};
  glBindTexture(GL_TEXTURE_2D, image);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glViewport(0, 0, target_width, target_height);
  glDisable(GL_BLEND);
  glUseProgram(program_);
  glUniform4f(u_pixel_to_clip_, 2.0f / static_cast<float>(target_width),
              2.0f / static_cast<float>(target_height), -1.0f, -1.0f);
  bind_vertex_layout();
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof quad, quad);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
  // Back to drawing the frame.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, frame_width_, frame_height_);
  glUniform4f(u_pixel_to_clip_, 2.0f / static_cast<float>(std::max(frame_width_, 1)),
              -2.0f / static_cast<float>(std::max(frame_height_, 1)), -1.0f, 1.0f);
  if (blending_) glEnable(GL_BLEND);
  bound_ = image;
  return true;
}

void WebGLRenderer::bind_vertex_layout() {
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(16));
}

unsigned WebGLRenderer::new_page() {
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Transparent until images arrive (WebGL clears new textures).
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  set_texture_parameters();
  return id;
}

int WebGLRenderer::max_texture_side() const {
  if (context_ == 0) return kMaxImageSide;
  GLint side = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  return side > 0 ? std::min(side, kMaxImageSide) : kMaxImageSide;
}

TexturePtr WebGLRenderer::solid_texture(int pixel_width, int pixel_height, Color4 color) {
  if (pixel_width <= 0 || pixel_height <= 0) return nullptr;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pixel_width) * pixel_height * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = color.r;
    rgba[i + 1] = color.g;
    rgba[i + 2] = color.b;
    rgba[i + 3] = color.a;
  }
  return upload(rgba.data(), pixel_width, pixel_height, 1.0f);
}

void WebGLRenderer::begin_frame(int pixel_width, int pixel_height) {
  if (context_ == 0) return;
  frame_width_ = std::max(pixel_width, 1);
  frame_height_ = std::max(pixel_height, 1);
  draw_calls_ = quads_ = 0;
  vertices_.clear();
  runs_.clear();
  glViewport(0, 0, frame_width_, frame_height_);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glUseProgram(program_);
  // Window pixels (y down) to clip space (y up).
  glUniform4f(u_pixel_to_clip_, 2.0f / static_cast<float>(frame_width_),
              -2.0f / static_cast<float>(frame_height_), -1.0f, 1.0f);
  bind_vertex_layout();
  glActiveTexture(GL_TEXTURE0);
  bound_ = 0;
  glEnable(GL_BLEND);
  blending_ = true;
}

void WebGLRenderer::gather(unsigned texture_id, bool blending, const Quad& quad) {
  if (vertices_.size() >= kMaxQuadsPerUpload * 4) draw_gathered();
  if (runs_.empty() || runs_.back().texture != texture_id || runs_.back().blending != blending) {
    runs_.push_back({texture_id, blending, vertices_.size() / 4, 0});
  }
  ++runs_.back().quads;
  for (int corner = 0; corner < 4; ++corner) {
    vertices_.push_back({quad.corners[corner].x, quad.corners[corner].y, quad.uv[corner].x,
                         quad.uv[corner].y, quad.color.r, quad.color.g, quad.color.b,
                         quad.color.a});
  }
  ++quads_;
}

void WebGLRenderer::draw_quads(const Texture& texture, const Quad* quads, std::size_t count) {
  if (context_ == 0 || count == 0) return;
  if (const auto* line = dynamic_cast<const WebText*>(&texture)) {
    draw_text(*line, quads, count);
    return;
  }
  const auto& gl_texture = static_cast<const GLTexture&>(texture);
  gl_texture.seen_frame = frame_number_;
  if (!make_resident(gl_texture)) return;  // drawn once the browser has decoded it
  for (std::size_t q = 0; q < count; ++q) {
    Quad quad = quads[q];
    if (gl_texture.trimmed() && !trim_quad(quad, gl_texture.visible_uv())) continue;
    if (gl_texture.remapped()) {
      for (Vec2& uv : quad.uv) uv = gl_texture.to_stored(uv);
    }
    gather(gl_texture.id(), !(gl_texture.opaque_pixels() && quad.color.a == 255), quad);
  }
}

void WebGLRenderer::fill(Color4 color) {
  if (context_ == 0) return;
  const auto w = static_cast<float>(frame_width_);
  const auto h = static_cast<float>(frame_height_);
  Quad quad;
  quad.corners[0] = {0, 0};
  quad.corners[1] = {w, 0};
  quad.corners[2] = {w, h};
  quad.corners[3] = {0, h};
  for (Vec2& uv : quad.uv) uv = {0.5f, 0.5f};
  quad.color = color;
  gather(white_, color.a != 255, quad);
}

void WebGLRenderer::draw_gathered() {
  if (vertices_.empty()) return;
  // One upload for all of them: writing the buffer again between draws that read it would make
  // the browser copy it or split its rendering at every draw.
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                  vertices_.data());
  for (const Run& run : runs_) {
    if (run.texture != bound_) {
      glBindTexture(GL_TEXTURE_2D, run.texture);
      bound_ = run.texture;
    }
    if (run.blending != blending_) {
      if (run.blending) {
        glEnable(GL_BLEND);
      } else {
        glDisable(GL_BLEND);
      }
      blending_ = run.blending;
    }
    // Quad q's indices start at 6 q and name its vertices 4 q to 4 q + 3.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(run.first_quad * 6 * sizeof(std::uint16_t)));
    ++draw_calls_;
  }
  vertices_.clear();
  runs_.clear();
}

void WebGLRenderer::end_frame() {
  if (context_ == 0) return;
  draw_gathered();
  draw_calls_last_frame_ = draw_calls_;
  quads_last_frame_ = quads_;
  give_back_far_off();
  ++frame_number_;
}

bool WebGLRenderer::read_pixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (context_ == 0) return false;
  width = frame_width_;
  height = frame_height_;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  rgba.resize(row * static_cast<std::size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL reads bottom row first; callers want the top row first.
  std::vector<std::uint8_t> swap(row);
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* top = rgba.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* bottom = rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
    std::copy(top, top + row, swap.data());
    std::copy(bottom, bottom + row, top);
    std::copy(swap.data(), swap.data() + row, bottom);
  }
  return true;
}

}  // namespace stage::web
