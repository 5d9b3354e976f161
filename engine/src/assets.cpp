// Asset look-up and the image cache. Images come from the "1x" or "2x" set chosen by the
// screen's content scale, falling back to the other set; a hit in the cache allocates nothing.
#include "stage/assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "stage/log.h"

namespace stage {
namespace {

constexpr Color4 kPlaceholderColor{255, 0, 255, 255};  // loud magenta: nobody mistakes it for art

bool file_exists(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

// Finds `name` in the preferred image set first; `scale_out` receives the set's density. An
// opaque picture may be stored as WebP under the same stem (the browser's packages do so):
// "NAME.png" is then found as "NAME.webp".
std::string find_image(const std::string& root, int preferred_scale, std::string_view name,
                       float& scale_out) {
  if (name.empty()) return {};
  const std::filesystem::path base(root);
  const int order[2] = {preferred_scale, preferred_scale == 2 ? 1 : 2};
  std::string webp;
  if (name.ends_with(".png")) {
    webp.assign(name.substr(0, name.size() - 4)).append(".webp");
  }
  for (int scale : order) {
    const std::filesystem::path folder = base / (scale == 2 ? "2x" : "1x");
    for (const std::string& file : {std::string(name), webp}) {
      if (file.empty()) continue;
      std::filesystem::path candidate = folder / file;
      if (file_exists(candidate)) {
        scale_out = static_cast<float>(scale);
        return candidate.string();
      }
    }
  }
  return {};
}

}  // namespace

void Assets::set_root(std::string root) {
  if (root == root_) return;
  root_ = std::move(root);
  images_.clear();
  forget_atlas();
}

void Assets::set_content_scale(int scale) {
  const int s = scale >= 2 ? 2 : 1;
  if (s == content_scale_) return;
  content_scale_ = s;
  images_.clear();
  forget_atlas();
}

void Assets::forget_atlas() {
  atlas_.clear();
  atlas_pages_.clear();
  atlas_textures_.clear();
  atlas_known_ = false;
}

void Assets::load_atlas_index() {
  atlas_known_ = true;
  if (root_.empty()) return;
  const std::filesystem::path folder =
      std::filesystem::path(root_) / (content_scale_ == 2 ? "atlas-2x" : "atlas-1x");
  std::ifstream in(folder / "index.txt");
  if (!in) return;  // no atlases: every image is a file of its own
  std::string line;
  if (!std::getline(in, line) || line != "stage-atlas 1") {
    log_warning("assets", "ignoring the atlas index in " + folder.string() + ": unknown format");
    return;
  }
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string first;
    fields >> first;
    if (first == "page") {
      std::string file;
      fields >> file;
      atlas_pages_.push_back((folder / file).string());
      continue;
    }
    AtlasEntry e;
    fields >> e.page >> e.x >> e.y >> e.w >> e.h >> e.left >> e.top >> e.width >> e.height;
    const bool sane = !fields.fail() && e.page >= 0 && e.width > 0 && e.height > 0 && e.w >= 0 &&
                      e.h >= 0 && e.left >= 0 && e.top >= 0 && e.left + e.w <= e.width &&
                      e.top + e.h <= e.height;
    if (!sane) {
      log_warning("assets", "ignoring a bad line of the atlas index: " + line);
      continue;
    }
    atlas_.emplace(std::move(first), e);
  }
  atlas_textures_.resize(atlas_pages_.size());
  std::erase_if(atlas_, [this](const auto& item) {
    return static_cast<std::size_t>(item.second.page) >= atlas_pages_.size();
  });
}

namespace {

// An image kept in an atlas page.
class AtlasImage final : public Texture {
 public:
  AtlasImage(TexturePtr page, int width, int height, float content_scale, Rect page_uv, Rect inner)
      : Texture(width, height, content_scale), page_(std::move(page)) {
    region_.page = page_.get();
    region_.page_uv = page_uv;
    region_.inner = inner;
  }
  const TextureRegion* region() const override { return &region_; }

 private:
  TexturePtr page_;
  TextureRegion region_;
};

}  // namespace

bool Assets::load_from_atlas(Renderer& renderer, std::string_view name) {
  if (!atlas_known_) load_atlas_index();
  const auto found = atlas_.find(name);
  if (found == atlas_.end()) return false;
  const auto page_index = static_cast<std::size_t>(found->second.page);
  TexturePtr page = atlas_textures_[page_index].lock();
  const float scale = content_scale_ == 2 ? 2.0f : 1.0f;
  if (!page) {
    const std::string too_large =
        image_file_size_problem(atlas_pages_[page_index], renderer.max_texture_side());
    if (too_large.empty()) page = renderer.load_image(atlas_pages_[page_index], scale);
    if (!page || page->pixel_width() <= 0 || page->pixel_height() <= 0) {
      report_once("atlas page:" + atlas_pages_[page_index],
                  "cannot load the atlas page " + atlas_pages_[page_index] +
                      (too_large.empty() ? std::string() : " (too large: " + too_large + ")") +
                      "; its images are read from their own files");
      atlas_.erase(found);
      return false;
    }
    atlas_textures_[page_index] = page;
  }
  const auto pw = static_cast<float>(page->pixel_width());
  const auto ph = static_cast<float>(page->pixel_height());
  for (const auto& [image_name, e] : atlas_) {
    if (static_cast<std::size_t>(e.page) != page_index || images_.contains(image_name)) continue;
    const auto iw = static_cast<float>(e.width), ih = static_cast<float>(e.height);
    const Rect page_uv{e.x / pw, e.y / ph, e.w / pw, e.h / ph};
    const Rect inner{e.left / iw, e.top / ih, e.w / iw, e.h / ih};
    images_.emplace(image_name,
                    std::make_shared<AtlasImage>(page, e.width, e.height, scale, page_uv, inner));
  }
  return true;
}

std::string Assets::image_path(std::string_view name) const {
  float scale = 1.0f;
  return find_image(root_, content_scale_, name, scale);
}

std::string Assets::file_path(std::string_view name) const {
  if (name.empty()) return {};
  std::filesystem::path candidate = std::filesystem::path(root_) / std::string(name);
  return file_exists(candidate) ? candidate.string() : std::string{};
}

TexturePtr Assets::image(Renderer& renderer, std::string_view name) {
  if (auto it = images_.find(name); it != images_.end()) return it->second;
  if (load_from_atlas(renderer, name)) {
    if (auto it = images_.find(name); it != images_.end()) return it->second;
  }
  float scale = 1.0f;
  const std::string path = find_image(root_, content_scale_, name, scale);
  TexturePtr texture;
  // A picture too large is refused from its header, before it or a placeholder of its size is
  // allocated.
  const std::string too_large =
      path.empty() ? std::string() : image_file_size_problem(path, renderer.max_texture_side());
  if (!path.empty() && too_large.empty()) texture = renderer.load_image(path, scale);
  if (!texture) {
    // A file that is there but does not decode is not missing: say which file is broken.
    if (path.empty()) {
      report_missing_once("image", name);
    } else if (!too_large.empty()) {
      report_once("oversized image:" + path, "image \"" + std::string(name) + "\" in " + path +
                                                 " is too large (" + too_large +
                                                 "); showing a placeholder");
    } else {
      report_once("undecodable image:" + path,
                  "cannot decode image \"" + std::string(name) + "\" from " + path +
                      " (damaged or not a PNG); showing a placeholder");
    }
    if (!placeholder_) {
      const int side = static_cast<int>(kPlaceholderSize);
      placeholder_ = renderer.solid_texture(side, side, kPlaceholderColor);
    }
    texture = placeholder_;
  }
  // Missing names are cached too, so a missing frame does not search the disk every frame.
  images_.emplace(std::string(name), texture);
  return texture;
}

void Assets::report_missing_once(std::string_view what, std::string_view name) {
  std::string key;
  key.reserve(what.size() + name.size() + 1);
  key.append(what).append(":").append(name);
  std::string message = "missing ";
  message.append(what).append(" \"").append(name).append("\"");
  report_once(key, message);
}

void Assets::report_once(std::string_view key, std::string_view message) {
  if (!reported_.emplace(key).second) return;
  log_warning("assets", message);
}

void Assets::sweep_unused() {
  // The images of an atlas page go together, once none of them is in use: as long as the page
  // stays, every image on it is ready without a look-up.
  std::vector<bool> page_in_use(atlas_textures_.size(), false);
  for (const auto& [name, texture] : images_) {
    const TextureRegion* region = texture->region();
    if (region == nullptr || texture.use_count() == 1) continue;
    for (std::size_t p = 0; p < atlas_textures_.size(); ++p) {
      if (atlas_textures_[p].lock().get() == region->page) page_in_use[p] = true;
    }
  }
  auto unused = [&](const TexturePtr& texture) {
    if (texture == placeholder_) return true;
    if (const TextureRegion* region = texture->region()) {
      for (std::size_t p = 0; p < atlas_textures_.size(); ++p) {
        if (atlas_textures_[p].lock().get() == region->page) return !page_in_use[p];
      }
    }
    return texture.use_count() == 1;
  };
  for (auto it = images_.begin(); it != images_.end();) {
    // Placeholder entries go too: looking a missing file up again is cheap and logs nothing.
    if (unused(it->second)) {
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
}

void Assets::clear() {
  images_.clear();
  placeholder_.reset();
  forget_atlas();
}

}  // namespace stage
