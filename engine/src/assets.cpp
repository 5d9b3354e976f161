// Asset look-up and the image cache. Images come from the "1x" or "2x" set chosen by the
// screen's content scale, falling back to the other set; a hit in the cache allocates nothing.
#include "stage/assets.h"

#include <filesystem>
#include <system_error>

#include "stage/log.h"

namespace stage {
namespace {

constexpr Color4 kPlaceholderColor{255, 0, 255, 255};  // loud magenta: nobody mistakes it for art

bool file_exists(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

// Finds `name` in the preferred image set first; `scale_out` receives the set's density.
std::string find_image(const std::string& root, int preferred_scale, std::string_view name,
                       float& scale_out) {
  if (name.empty()) return {};
  const std::filesystem::path base(root);
  const int order[2] = {preferred_scale, preferred_scale == 2 ? 1 : 2};
  for (int scale : order) {
    std::filesystem::path candidate = base / (scale == 2 ? "2x" : "1x") / std::string(name);
    if (file_exists(candidate)) {
      scale_out = static_cast<float>(scale);
      return candidate.string();
    }
  }
  return {};
}

}  // namespace

void Assets::set_root(std::string root) {
  if (root == root_) return;
  root_ = std::move(root);
  images_.clear();
}

void Assets::set_content_scale(int scale) {
  const int s = scale >= 2 ? 2 : 1;
  if (s == content_scale_) return;
  content_scale_ = s;
  images_.clear();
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
  float scale = 1.0f;
  const std::string path = find_image(root_, content_scale_, name, scale);
  TexturePtr texture;
  if (!path.empty()) texture = renderer.load_image(path, scale);
  if (!texture) {
    // A file that is there but does not decode is not missing: say which file is broken.
    if (path.empty()) {
      report_missing_once("image", name);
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
  for (auto it = images_.begin(); it != images_.end();) {
    // Placeholder entries go too: looking a missing file up again is cheap and logs nothing.
    if (it->second.use_count() == 1 || it->second == placeholder_) {
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
}

void Assets::clear() {
  images_.clear();
  placeholder_.reset();
}

}  // namespace stage
