// Finds asset files by name and caches decoded images.
//
// Layout of an asset folder: images in "1x/" (pixels = points) and "2x/" (double density), every
// other file (sounds, fonts, particle lists) at the top. Missing files never crash: a missing
// image is a visible placeholder of fixed size, logged once with its name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "stage/renderer.h"

namespace stage {

// The asset folder and the cache of images decoded from it.
class Assets {
 public:
  // Size in points of the placeholder drawn for a missing image.
  static constexpr float kPlaceholderSize = 64.0f;

  // Sets the asset folder; a different folder empties the image cache.
  void set_root(std::string root);
  // The asset folder.
  const std::string& root() const { return root_; }
  // 1 or 2; chooses the image set. Clears the image cache when it changes.
  void set_content_scale(int scale);
  // The image set in use: 1 or 2.
  int content_scale() const { return content_scale_; }

  // How much of the assets has arrived, 0..1. A backend that fetches them while the game already
  // runs (the browser) reports its progress here; everywhere else everything is there from the
  // start (1). A scene can show it and hold back what needs the rest.
  void set_loaded_fraction(float fraction) {
    loaded_fraction_ = fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
  }
  float loaded_fraction() const { return loaded_fraction_; }
  bool all_loaded() const { return loaded_fraction_ >= 1.0f; }
  // Whether more assets are still on their way after those counted above (the browser fetches
  // what the first screens need, then the rest in the background): a scene that needs one of
  // the later files waits while this holds.
  void set_later_assets_pending(bool pending) { later_assets_pending_ = pending; }
  bool later_assets_pending() const { return later_assets_pending_; }

  // Path of an image in the chosen set, falling back to the other set; empty when absent.
  std::string image_path(std::string_view name) const;
  // Path of a non-image file; empty when absent.
  std::string file_path(std::string_view name) const;
  // True when the image is in either set.
  bool image_exists(std::string_view name) const { return !image_path(name).empty(); }

  // Decoded image by file name, cached. Uses `renderer` to decode on a miss.
  TexturePtr image(Renderer& renderer, std::string_view name);
  // True for the stand-in texture of a missing image.
  bool is_placeholder(const Texture* texture) const {
    return texture != nullptr && texture == placeholder_.get();
  }
  // Logs `what` for `name` once per process run (missing sound, missing font, bad plist, ...).
  void report_missing_once(std::string_view what, std::string_view name);
  // Logs `message` once per process run for each distinct `key`.
  void report_once(std::string_view key, std::string_view message);
  // Drops cached images no node holds any more (called after a scene change).
  void sweep_unused();
  // Empties the image cache (the next look-up decodes again).
  void clear();
  // How many images the cache holds, missing ones included.
  std::size_t cached_images() const { return images_.size(); }

 private:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::string root_;
  int content_scale_ = 1;
  float loaded_fraction_ = 1.0f;
  bool later_assets_pending_ = false;
  // Atlases (atlas-1x/, atlas-2x/ beside the image sets, written at build time): where each
  // packed image of the chosen set sits. Loading a page registers every image on it at once,
  // so the images drawn together cost one decode and later first uses are cache hits.
  struct AtlasEntry {
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;  // box in the page, pixels
    int left = 0, top = 0;           // where the box sits in the image
    int width = 0, height = 0;       // the image's own size
  };
  void load_atlas_index();
  bool load_from_atlas(Renderer& renderer, std::string_view name);
  void forget_atlas();

  std::unordered_map<std::string, TexturePtr, StringHash, std::equal_to<>> images_;
  std::unordered_map<std::string, AtlasEntry, StringHash, std::equal_to<>> atlas_;
  std::vector<std::string> atlas_pages_;                // page files
  std::vector<std::weak_ptr<Texture>> atlas_textures_;  // loaded pages, while images hold them
  bool atlas_known_ = false;
  TexturePtr placeholder_;
  std::unordered_set<std::string> reported_;
};

}  // namespace stage
