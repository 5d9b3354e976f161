// Drawing on SDL2. Every quad becomes two triangles of one SDL_RenderGeometry call per run of
// quads sharing a texture; the vertex colour carries the tint and opacity, and textures blend
// with straight (not premultiplied) alpha, as SDL_image and SDL_ttf deliver them.
#include "sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "stage/director.h"
#include "stage/image_shape.h"
#include "stage/log.h"
#include "stage/recycling_allocator.h"

namespace stage::sdl {
namespace {

constexpr std::string_view kTag = "sdl";
// Images of at least this many pixels give theirs back while far off the frame...
constexpr long kReleasablePixels = 512L * 512L;
// ... once they have been far off for this many frames in a row (half a second at 60 fps), so
// that an image moving about the edge of the near zone is not decoded over and over.
constexpr int kFarFramesBeforeRelease = 30;

}  // namespace

SdlTexture::SdlTexture(std::shared_ptr<RendererLife> life, SDL_Texture* texture, int pixel_width,
                       int pixel_height, float content_scale, ImageShape shape)
    : Texture(pixel_width, pixel_height, content_scale),
      life_(std::move(life)),
      texture_(texture),
      shape_(shape),
      decoded_(true) {}

SdlTexture::SdlTexture(std::shared_ptr<RendererLife> life, std::string path, int pixel_width,
                       int pixel_height, float content_scale)
    : Texture(pixel_width, pixel_height, content_scale),
      life_(std::move(life)),
      texture_(nullptr),
      path_(std::move(path)),
      decoded_(false) {}

SdlTexture::~SdlTexture() {
  if (texture_ != nullptr && life_->alive) SDL_DestroyTexture(texture_);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Drawing drawing)
    : renderer_(renderer),
      drawing_(drawing),
      glyphs_(std::make_unique<GlyphAtlas>(renderer, life_, texture_blocks())) {}

SdlRenderer::~SdlRenderer() {
  frame_.clear();
  for (const OpenFont& open : fonts_) TTF_CloseFont(open.font);
  life_->alive = false;
  SDL_DestroyRenderer(renderer_);
}

std::shared_ptr<SdlTexture> SdlRenderer::make_texture(std::shared_ptr<RendererLife> life,
                                                      SDL_Texture* texture, int width, int height,
                                                      float content_scale, ImageShape shape) {
  // Texture objects come and go with every change of a label's text; their memory (object and
  // reference count in one block) is recycled instead of going back to the heap.
  return std::allocate_shared<SdlTexture>(RecyclingAllocator<SdlTexture>(texture_blocks()),
                                          std::move(life), texture, width, height, content_scale,
                                          shape);
}

namespace {

// The surface as straight-alpha RGBA bytes in memory order (a new surface), so that its shape
// can be read; null when it cannot be converted.
SDL_Surface* as_rgba(SDL_Surface* surface) {
  return SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
}

// The pixels of an image worth a texture: the box of its visible pixels (which holds the ring of
// transparent pixels filtering reads at its edge) when that saves at least a quarter of the
// memory, else the whole image. Whatever a draw samples outside the box is transparent either way.
SDL_Rect part_to_keep(const ImageShape& shape, int width, int height) {
  const SDL_Rect whole{0, 0, width, height};
  if (!shape.trimmed() || shape.visible_uv.width <= 0.0f || shape.visible_uv.height <= 0.0f) {
    return whole;
  }
  const Rect& v = shape.visible_uv;
  const int x0 = static_cast<int>(std::lround(v.x * static_cast<float>(width)));
  const int y0 = static_cast<int>(std::lround(v.y * static_cast<float>(height)));
  const int x1 = static_cast<int>(std::lround((v.x + v.width) * static_cast<float>(width)));
  const int y1 = static_cast<int>(std::lround((v.y + v.height) * static_cast<float>(height)));
  const SDL_Rect kept{x0, y0, x1 - x0, y1 - y0};
  const long whole_pixels = static_cast<long>(width) * height;
  const long kept_pixels = static_cast<long>(kept.w) * kept.h;
  if (kept.w <= 0 || kept.h <= 0 || 4 * kept_pixels > 3 * whole_pixels) return whole;
  return kept;
}

}  // namespace

TexturePtr SdlRenderer::opaque_texture(SDL_Surface* surface, float content_scale) {
  // Converted a band of rows at a time, so that no second copy of the whole image is made.
  constexpr int kBandRows = 64;
  const int width = surface->w, height = surface->h;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  SDL_Surface* band = SDL_CreateRGBSurfaceWithFormat(0, width, std::min(kBandRows, height), 32,
                                                     SDL_PIXELFORMAT_RGBA32);
  bool ok = texture != nullptr && band != nullptr;
  for (int y = 0; ok && y < height; y += kBandRows) {
    SDL_Rect rows{0, y, width, std::min(kBandRows, height - y)};
    SDL_Rect into{0, 0, width, rows.h};
    ok = SDL_BlitSurface(surface, &rows, band, &into) == 0 &&
         SDL_UpdateTexture(texture, &rows, band->pixels, band->pitch) == 0;
  }
  if (band != nullptr) SDL_FreeSurface(band);
  SDL_FreeSurface(surface);
  if (!ok) {
    log_warning(kTag, std::string("cannot create a texture: ") + SDL_GetError());
    if (texture != nullptr) SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  ImageShape shape;
  shape.opaque = true;
  return make_texture(life_, texture, width, height, content_scale, shape);
}

TexturePtr SdlRenderer::texture_from_surface(SDL_Surface* surface, float content_scale) {
  // An image without an alpha channel (the backdrops) is opaque throughout.
  Uint32 key = 0;
  if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && surface->format->palette == nullptr &&
      SDL_GetColorKey(surface, &key) != 0 && surface->w > 0 && surface->h > 0) {
    return opaque_texture(surface, content_scale);
  }
  // A decoded image usually is RGBA bytes already; converting it anyway would hold a second copy
  // of its pixels while the texture is made.
  SDL_Surface* rgba = surface;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = as_rgba(surface);
    SDL_FreeSurface(surface);
  }
  if (rgba == nullptr) {
    log_warning(kTag, std::string("cannot convert an image: ") + SDL_GetError());
    return nullptr;
  }
  SDL_LockSurface(rgba);
  const ImageShape shape = image_shape(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w,
                                       rgba->h, static_cast<std::size_t>(rgba->pitch));
  const SDL_Rect kept = part_to_keep(shape, rgba->w, rgba->h);
  SDL_Texture* texture = nullptr;
  if (kept.w == rgba->w && kept.h == rgba->h) {
    SDL_UnlockSurface(rgba);
    texture = SDL_CreateTextureFromSurface(renderer_, rgba);
  } else {
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kept.w,
                                kept.h);
    const auto* first = static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(kept.y) * rgba->pitch + kept.x * 4;
    if (texture != nullptr) SDL_UpdateTexture(texture, nullptr, first, rgba->pitch);
    SDL_UnlockSurface(rgba);
  }
  const int width = rgba->w;
  const int height = rgba->h;
  SDL_FreeSurface(rgba);
  if (texture == nullptr) {
    log_warning(kTag, std::string("cannot create a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  auto made = make_texture(life_, texture, width, height, content_scale, shape);
  made->stored_uv_ = {static_cast<float>(kept.x) / static_cast<float>(width),
                      static_cast<float>(kept.y) / static_cast<float>(height),
                      static_cast<float>(kept.w) / static_cast<float>(width),
                      static_cast<float>(kept.h) / static_cast<float>(height)};
  return made;
}

TexturePtr SdlRenderer::load_image(const std::string& path, float content_scale) {
  // A header over the limit is refused before the image (or a placeholder of its size) exists.
  if (!image_file_size_problem(path, max_texture_side()).empty()) return nullptr;
  int width = 0, height = 0;
  if (png_size(path, width, height) && png_ends_whole(path)) {
    return std::make_shared<SdlTexture>(life_, path, width, height, content_scale);
  }
  // Not a PNG, or one cut short: decoded now, so that a file that cannot be read is known at
  // once (SDL_image reads other formats too).
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (surface == nullptr) return nullptr;
  if (!image_size_problem(surface->w, surface->h, max_texture_side()).empty()) {
    // A format whose header is not read here: refused once decoded, before it becomes a texture.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return texture_from_surface(surface, content_scale);
}

int SdlRenderer::max_texture_side() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return kMaxImageSide;
  // 0 means no limit (the software renderer).
  const int gpu = std::min(info.max_texture_width > 0 ? info.max_texture_width : kMaxImageSide,
                           info.max_texture_height > 0 ? info.max_texture_height : kMaxImageSide);
  return std::min(gpu, kMaxImageSide);
}

bool SdlRenderer::realise(const SdlTexture& texture) {
  if (texture.decoded()) return texture.texture_ != nullptr;
  texture.decoded_ = true;
  // Makes a texture of `surface` and hands its SDL texture over to the image that stood for it.
  const auto adopt = [&](SDL_Surface* surface) {
    const TexturePtr made = texture_from_surface(surface, texture.content_scale());
    if (auto* sdl = dynamic_cast<SdlTexture*>(made.get())) {
      texture.texture_ = sdl->texture_;
      texture.shape_ = sdl->shape_;
      texture.stored_uv_ = sdl->stored_uv_;
      sdl->texture_ = nullptr;
    }
  };
  if (texture.font_ != nullptr) {
    // A text measured earlier: drawn now with the same font and size.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(texture.font_, texture.path_.c_str(), SDL_Color{255, 255, 255, 255});
    texture.path_.clear();
    texture.font_ = nullptr;
    if (surface != nullptr) adopt(surface);
    return texture.texture_ != nullptr;
  }
  // The path stays: an image whose pixels are given back is decoded again from it.
  SDL_Surface* surface = IMG_Load(texture.path_.c_str());
  if (surface == nullptr) {
    // The header promised an image the file does not hold: show a placeholder of its size.
    log_warning(kTag, "cannot decode the image " + texture.path_ + ": " + IMG_GetError());
    surface = SDL_CreateRGBSurfaceWithFormat(0, texture.pixel_width(), texture.pixel_height(), 32,
                                             SDL_PIXELFORMAT_RGBA32);
    if (surface != nullptr) {
      SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 255, 255));
    }
    texture.path_.clear();  // nothing to decode again
  }
  if (surface != nullptr) adopt(surface);
  return texture.texture_ != nullptr;
}

void SdlRenderer::release_pixels(const SdlTexture& texture) {
  if (!texture.decoded() || texture.path_.empty() || texture.font_ != nullptr) return;
  if (texture.texture_ != nullptr) SDL_DestroyTexture(texture.texture_);
  texture.texture_ = nullptr;
  texture.decoded_ = false;
  texture.far_frames_ = 0;
}

void SdlRenderer::note_off_frame(const Texture& texture, bool near) {
  if (drawing_ != Drawing::Immediate) return;  // offscreen, pixels are decoded only when read
  const auto* sdl = dynamic_cast<const SdlTexture*>(&texture);
  if (sdl == nullptr) return;
  if (near) {
    // Decoded ahead, so that scrolling it into view does not wait for it.
    sdl->seen_frame_ = frame_number_;
    realise(*sdl);
    return;
  }
  const long pixels = static_cast<long>(sdl->pixel_width()) * sdl->pixel_height();
  if (!sdl->decoded() || sdl->path_.empty() || pixels < kReleasablePixels) return;
  if (sdl->far_frame_ == frame_number_) return;  // already noted this frame
  if (sdl->far_frame_ + 1 != frame_number_) sdl->far_frames_ = 0;
  sdl->far_frame_ = frame_number_;
  far_off_.push_back(sdl->shared_from_this());
}

void SdlRenderer::end_frame() {
  for (const auto& texture : far_off_) {
    if (texture->seen_frame_ == frame_number_) {
      texture->far_frames_ = 0;  // also drawn or near this frame
    } else if (++texture->far_frames_ >= kFarFramesBeforeRelease) {
      release_pixels(*texture);
    }
  }
  far_off_.clear();
  ++frame_number_;
}

TTF_Font* SdlRenderer::font(const std::string& path, int pixel_size) {
  // A handful of fonts: a linear search finds one without building a key.
  for (const OpenFont& open : fonts_) {
    if (open.pixel_size == pixel_size && open.path == path) return open.font;
  }
  TTF_Font* opened = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixel_size);
  if (opened == nullptr) {
    Assets& assets = director().assets();
    const std::string fallback = STAGE_FALLBACK_FONT;
    if (path == fallback) {
      assets.report_once("fallback font", "cannot open the fallback font " + fallback + " (" +
                                              TTF_GetError() + "); text is not drawn");
      return nullptr;
    }
    // An absent file has been reported by whoever named it; one that is there but does not open
    // is reported here, with the reason.
    if (path.empty()) {
      assets.report_once("fallback font in use",
                         "text whose font is missing is drawn in the fallback font " + fallback);
    } else {
      assets.report_once("font:" + path, "cannot open font " + path + " (" + TTF_GetError() +
                                             "); using the fallback font " + fallback);
    }
    return font(fallback, pixel_size);
  }
  fonts_.push_back(OpenFont{path, pixel_size, opened});
  return opened;
}

TexturePtr SdlRenderer::render_text(const std::string& font_path, float point_size,
                                    std::string_view text, float content_scale) {
  const int pixel_size = std::max(1, static_cast<int>(std::lround(point_size * content_scale)));
  TTF_Font* chosen = font(font_path, pixel_size);
  if (chosen == nullptr) return nullptr;
  if (text.empty()) {
    // SDL_ttf renders no surface for an empty string: an empty texture one line high.
    return make_texture(life_, nullptr, 0, TTF_FontHeight(chosen), content_scale, ImageShape{});
  }
  if (auto line = glyphs_->lay_out(chosen, text, content_scale)) return line;
  text_.assign(text);  // kept between calls, so a changing label reuses its capacity
  if (drawing_ == Drawing::Deferred) {
    // Measured now (the size is all the scene needs), drawn when a read frame shows it.
    int width = 0, height = 0;
    if (TTF_SizeUTF8(chosen, text_.c_str(), &width, &height) == 0 && width > 0) {
      auto texture =
          make_texture(life_, nullptr, width, TTF_FontHeight(chosen), content_scale, ImageShape{});
      texture->path_.assign(text_);
      texture->font_ = chosen;
      texture->decoded_ = false;
      return texture;
    }
  }
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended(chosen, text_.c_str(), SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) {
    log_warning(kTag, std::string("cannot render text: ") + TTF_GetError());
    return nullptr;
  }
  return texture_from_surface(surface, content_scale);
}

TexturePtr SdlRenderer::solid_texture(int pixel_width, int pixel_height, Color4 color) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, pixel_width, pixel_height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return nullptr;
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
  return texture_from_surface(surface, 1.0f);
}

void SdlRenderer::clear() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::begin_frame(int, int) {
  if (drawing_ == Drawing::Deferred) {
    frame_.clear();
    frame_quads_.clear();
  } else {
    clear();
  }
}

void SdlRenderer::draw_quads(const Texture& texture, const Quad* quads, std::size_t count) {
  if (const auto* line = dynamic_cast<const SdlText*>(&texture)) {
    draw_text(*line, quads, count);
    return;
  }
  const auto* sdl_texture = dynamic_cast<const SdlTexture*>(&texture);
  if (sdl_texture == nullptr || count == 0) return;
  if (sdl_texture->decoded() && sdl_texture->texture() == nullptr) return;  // no pixels
  if (drawing_ == Drawing::Immediate) {
    draw_now(*sdl_texture, quads, count);
    return;
  }
  const std::size_t first = frame_quads_.size();
  if (frame_quads_.capacity() < first + count) {
    frame_quads_.reserve(std::max<std::size_t>(1024, 2 * (first + count)));
  }
  frame_quads_.insert(frame_quads_.end(), quads, quads + count);
  // Textures are always made by make_shared, so the frame can keep them alive.
  frame_.push_back(Command{sdl_texture->shared_from_this(), first, count, {}});
}

namespace {

// The four vertices of `quad`, in the quad's corner order. Inlined into the loops that call it:
// it runs once per quad of every frame.
[[gnu::always_inline]] inline void write_vertices(const Quad& quad, SDL_Vertex* out) {
  const SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
  auto corner = [&](std::size_t c) {
    out[c] = SDL_Vertex{SDL_FPoint{quad.corners[c].x, quad.corners[c].y}, color,
                        SDL_FPoint{quad.uv[c].x, quad.uv[c].y}};
  };
  // Written out rather than looped: straight-line moves with no counter.
  corner(0);
  corner(1);
  corner(2);
  corner(3);
}

}  // namespace

void SdlRenderer::draw_now(const SdlTexture& texture, const Quad* quads, std::size_t count) {
  texture.seen_frame_ = frame_number_;
  if (!realise(texture)) return;
  const ImageShape& shape = texture.shape();
  const bool trimmed = shape.trimmed();
  const Rect& kept = texture.stored_uv_;
  const bool part = kept.x != 0.0f || kept.y != 0.0f || kept.width != 1.0f || kept.height != 1.0f;
  // Room for every quad at once; `used` counts the vertices written.
  if (vertices_.size() < count * 4) vertices_.resize(count * 4);
  SDL_Vertex* out = vertices_.data();
  if (!trimmed && !shape.opaque) {
    // Every quad is drawn whole and blended: one call, nothing to decide per quad.
    for (std::size_t q = 0; q < count; ++q) write_vertices(quads[q], out + 4 * q);
    draw_vertices(texture.texture(), SDL_BLENDMODE_BLEND, out, 4 * count);
    return;
  }
  std::size_t used = 0;
  bool blending = true;
  for (std::size_t q = 0; q < count; ++q) {
    const Quad* quad = &quads[q];
    Quad cut;
    if (trimmed) {
      cut = *quad;
      if (!trim_quad(cut, shape.visible_uv)) continue;
      quad = &cut;
    }
    // Blending an opaque image at full opacity changes nothing, so it is skipped; runs that
    // differ go to separate calls.
    const bool blend = !(shape.opaque && quad->color.a == 255);
    if (blend != blending && used > 0) {
      draw_vertices(texture.texture(), blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE, out,
                    used);
      used = 0;
    }
    blending = blend;
    if (part) {
      // The texture holds only the visible box: coordinates of the image become the box's.
      if (quad != &cut) cut = *quad;
      for (Vec2& uv : cut.uv) {
        uv.x = (uv.x - kept.x) / kept.width;
        uv.y = (uv.y - kept.y) / kept.height;
      }
      quad = &cut;
    }
    write_vertices(*quad, out + used);
    used += 4;
  }
  if (used > 0) {
    draw_vertices(texture.texture(), blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE, out,
                  used);
  }
}

void SdlRenderer::draw_text(const SdlText& line, const Quad* quads, std::size_t count) {
  const auto width = static_cast<float>(line.pixel_width());
  const auto height = static_cast<float>(line.pixel_height());
  if (width <= 0.0f || height <= 0.0f) return;
  constexpr float kPage = GlyphAtlas::kPageSize;
  int page = -1;
  const auto flush = [&] {
    if (!text_quads_.empty())
      draw_quads(glyphs_->page(page), text_quads_.data(), text_quads_.size());
    text_quads_.clear();
  };
  for (std::size_t q = 0; q < count; ++q) {
    const Quad& over = quads[q];
    // Where a point of the line's texture lands: the quad's corners follow its coordinates.
    const float du = over.uv[1].x - over.uv[0].x, dv = over.uv[3].y - over.uv[0].y;
    if (du == 0.0f || dv == 0.0f) continue;
    const Vec2 across = (over.corners[1] - over.corners[0]) * (1.0f / du);
    const Vec2 down = (over.corners[3] - over.corners[0]) * (1.0f / dv);
    const auto at = [&](float u, float v) {
      return over.corners[0] + across * (u - over.uv[0].x) + down * (v - over.uv[0].y);
    };
    for (const SdlText::Placed& glyph : line) {
      const GlyphCell& cell = *glyph.cell;
      if (cell.page < 0) continue;
      if (cell.page != page) {
        flush();
        page = cell.page;
      }
      const float u0 = static_cast<float>(glyph.x) / width;
      const float u1 = static_cast<float>(glyph.x + cell.box.w) / width;
      const float v1 = static_cast<float>(cell.box.h) / height;
      const float s0 = static_cast<float>(cell.box.x) / kPage;
      const float s1 = static_cast<float>(cell.box.x + cell.box.w) / kPage;
      const float t0 = static_cast<float>(cell.box.y) / kPage;
      const float t1 = static_cast<float>(cell.box.y + cell.box.h) / kPage;
      text_quads_.push_back(Quad{{at(u0, 0.0f), at(u1, 0.0f), at(u1, v1), at(u0, v1)},
                                 {{s0, t0}, {s1, t0}, {s1, t1}, {s0, t1}},
                                 over.color});
    }
  }
  flush();
}

void SdlRenderer::draw_vertices(SDL_Texture* texture, SDL_BlendMode blend,
                                const SDL_Vertex* vertices, std::size_t count) {
  const std::size_t quads = count / 4;
  if (indices_.size() < quads * 6) {
    // Two triangles per quad; the indices of quad q never change, so they are built once.
    for (std::size_t q = indices_.size() / 6; q < quads; ++q) {
      const int first = static_cast<int>(q * 4);
      indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
  }
  SDL_SetTextureBlendMode(texture, blend);
  SDL_RenderGeometry(renderer_, texture, vertices, static_cast<int>(count), indices_.data(),
                     static_cast<int>(quads * 6));
}

void SdlRenderer::fill_now(Color4 color) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRect(renderer_, nullptr);
}

void SdlRenderer::fill(Color4 color) {
  if (drawing_ == Drawing::Deferred) {
    frame_.push_back(Command{nullptr, 0, 0, color});
  } else {
    fill_now(color);
  }
}

bool SdlRenderer::read_pixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (drawing_ == Drawing::Deferred) {
    clear();
    for (const Command& command : frame_) {
      if (command.texture == nullptr) {
        fill_now(command.fill);
      } else {
        draw_now(*command.texture, &frame_quads_[command.first_quad], command.quad_count);
      }
    }
  }
  // A view drawn into a target texture reads the target back.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  const int sized = target != nullptr ? SDL_QueryTexture(target, nullptr, nullptr, &width, &height)
                                      : SDL_GetRendererOutputSize(renderer_, &width, &height);
  if (sized != 0 || width <= 0 || height <= 0) return false;
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) !=
      0) {
    return false;
  }
  // A frame is opaque; the alpha a surface happens to hold means nothing to a viewer.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

}  // namespace stage::sdl
