// Packs the generated images of each atlas group into a few large pages, so that a frame draws
// from a handful of textures instead of one per image.
//
//   pack_atlases --assets DIR --groups FILE --stamp FILE
//
// FILE (tools/assets/atlas_groups.py) has one "GROUP NAME" line per image. For each image set
// (DIR/1x, DIR/2x) it writes DIR/atlas-1x/ and DIR/atlas-2x/: pages GROUP-N.png and index.txt:
//
//   stage-atlas 1
//   page GROUP-N.png
//   NAME PAGE X Y W H LEFT TOP WIDTH HEIGHT
//
// An image's fully transparent margins are cut off (the box of its visible pixels grown by one
// pixel, as the renderers trim). X Y W H is that box in the page (PAGE counts the page lines
// from 0), LEFT TOP where the box sits in the image, WIDTH HEIGHT the image's own size. Each box
// is framed by a copy of its edge pixels and a transparent pixel, so filtering at an edge looks
// as it does on the image alone. Images larger than a quarter page side stay single files.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kBorder = 2;  // one pixel of extruded edge, one of transparent gap

struct Image {
  std::string name;
  int width = 0, height = 0;
  int left = 0, top = 0, box_w = 0, box_h = 0;  // visible box within the image
  std::vector<std::uint8_t> rgba;               // the whole image, 4 bytes a pixel
  int page = -1, x = 0, y = 0;                  // where the box went
};

bool decode(const fs::path& path, Image& image) {
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (loaded == nullptr) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return false;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    std::copy(row, row + rgba->w * 4,
              image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  int left = image.width, right = -1, top = image.height, bottom = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return true;  // nothing shows: an empty box
  image.left = std::max(0, left - 1);
  image.top = std::max(0, top - 1);
  image.box_w = std::min(image.width, right + 2) - image.left;
  image.box_h = std::min(image.height, bottom + 2) - image.top;
  return true;
}

struct Page {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

// Shelf packing, tallest boxes first; opens a new page when one is full.
void place(std::vector<Image*>& images, int side, int first_page, int& pages_used) {
  std::sort(images.begin(), images.end(), [](const Image* a, const Image* b) {
    return a->box_h != b->box_h ? a->box_h > b->box_h : a->name < b->name;
  });
  int page = first_page, x = 0, y = 0, shelf = 0;
  pages_used = 0;
  for (Image* image : images) {
    if (image->box_w == 0 || image->box_h == 0) continue;
    const int w = image->box_w + 2 * kBorder, h = image->box_h + 2 * kBorder;
    if (x + w > side) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    if (y + h > side) {
      ++page;
      x = y = shelf = 0;
    }
    image->page = page;
    image->x = x + kBorder;
    image->y = y + kBorder;
    x += w;
    shelf = std::max(shelf, h);
    pages_used = page - first_page + 1;
  }
}

void blit(const Image& image, Page& page) {
  auto src = [&](int x, int y) {
    x = std::clamp(x, image.left, image.left + image.box_w - 1);
    y = std::clamp(y, image.top, image.top + image.box_h - 1);
    return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  };
  // The box and one extruded pixel around it.
  for (int dy = -1; dy <= image.box_h; ++dy) {
    for (int dx = -1; dx <= image.box_w; ++dx) {
      const std::uint8_t* p = src(image.left + dx, image.top + dy);
      std::uint8_t* q =
          &page.rgba[(static_cast<std::size_t>(image.y + dy) * page.width + image.x + dx) * 4];
      std::copy(p, p + 4, q);
    }
  }
}

bool write_png(const fs::path& path, Page& page) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      page.rgba.data(), page.width, page.height, 32, page.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return false;
  const bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

bool newer_than(const fs::path& a, const fs::path& b) {
  std::error_code error;
  const auto ta = fs::last_write_time(a, error);
  if (error) return true;
  const auto tb = fs::last_write_time(b, error);
  return error || ta > tb;
}

using GroupList = std::vector<std::pair<std::string, std::string>>;  // (group, image name)

// Up to date when the index is newer than the group list, every image and this program (a
// packer with other rules packs differently).
bool needs_packing(const fs::path& images, const fs::path& index_path, const GroupList& groups,
                   const fs::path& groups_file, const fs::path& packer) {
  if (!fs::exists(index_path) || newer_than(groups_file, index_path)) return true;
  if (!packer.empty() && newer_than(packer, index_path)) return true;
  for (const auto& [group, name] : groups) {
    const fs::path image = images / name;
    if (fs::exists(image) && newer_than(image, index_path)) return true;
  }
  return false;
}

// The images of each group small enough to share pages, decoded, and the groups in the order
// they first appear. False (said on standard error) when an image cannot be read.
struct Groups {
  std::map<std::string, std::vector<Image>> images;
  std::vector<std::string> order;
};
bool read_groups(const fs::path& images, int side, const GroupList& groups, Groups& out) {
  for (const auto& [group, name] : groups) {
    const fs::path path = images / name;
    if (!fs::exists(path)) continue;
    Image image;
    image.name = name;
    if (!decode(path, image)) {
      std::fprintf(stderr, "pack_atlases: cannot read %s: %s\n", path.c_str(), IMG_GetError());
      return false;
    }
    if (std::max(image.width, image.height) > side / 4) continue;  // stays a file of its own
    if (out.images.find(group) == out.images.end()) out.order.push_back(group);
    out.images[group].push_back(std::move(image));
  }
  return true;
}

// Page `number` of the placed images: as tall as its boxes need, rounded up to a multiple of 4.
Page draw_page(const std::vector<Image>& images, int side, int number) {
  Page page;
  page.width = side;
  for (const Image& image : images) {
    if (image.page == number) page.height = std::max(page.height, image.y + image.box_h + kBorder);
  }
  page.height = (page.height + 3) / 4 * 4;
  page.rgba.assign(static_cast<std::size_t>(page.width) * page.height * 4, 0);
  for (const Image& image : images) {
    if (image.page == number) blit(image, page);
  }
  return page;
}

// Places one group's images on pages from `pages_so_far` on, writes those pages to `out` and
// their lines to `index`; counts the pages it used into `pages_so_far`.
bool pack_group(const std::string& group, std::vector<Image>& images, int side, const fs::path& out,
                std::ostringstream& index, int& pages_so_far) {
  std::vector<Image*> refs;
  for (Image& image : images) refs.push_back(&image);
  int used = 0;
  place(refs, side, pages_so_far, used);
  for (int p = 0; p < used; ++p) {
    Page page = draw_page(images, side, pages_so_far + p);
    const std::string file = group + "-" + std::to_string(p) + ".png";
    if (!write_png(out / file, page)) {
      std::fprintf(stderr, "pack_atlases: cannot write %s\n", (out / file).c_str());
      return false;
    }
    index << "page " << file << "\n";
  }
  std::sort(images.begin(), images.end(),
            [](const Image& a, const Image& b) { return a.name < b.name; });
  for (const Image& image : images) {
    index << image.name << ' ' << image.page << ' ' << image.x << ' ' << image.y << ' '
          << image.box_w << ' ' << image.box_h << ' ' << image.left << ' ' << image.top << ' '
          << image.width << ' ' << image.height << "\n";
  }
  pages_so_far += used;
  return true;
}

// Writes the index beside a temporary name first, so a reader never sees half of one.
bool write_index(const fs::path& index_path, const std::string& text) {
  fs::path tmp = index_path;
  tmp += ".tmp";
  {
    std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) return false;
  }
  fs::rename(tmp, index_path);
  return true;
}

bool pack_set(const fs::path& assets, const std::string& set, int side, const GroupList& groups,
              const fs::path& groups_file, const fs::path& packer) {
  const fs::path out = assets / ("atlas-" + set);
  const fs::path index_path = out / "index.txt";
  if (!needs_packing(assets / set, index_path, groups, groups_file, packer)) return true;
  Groups found;
  if (!read_groups(assets / set, side, groups, found)) return false;

  fs::create_directories(out);
  for (const auto& entry : fs::directory_iterator(out)) fs::remove(entry.path());
  std::ostringstream index;
  index << "stage-atlas 1\n";
  int pages_so_far = 0;
  for (const std::string& group : found.order) {
    if (!pack_group(group, found.images[group], side, out, index, pages_so_far)) return false;
  }
  if (!write_index(index_path, index.str())) return false;
  std::printf("pack_atlases: %s: %d pages\n", set.c_str(), pages_so_far);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path assets, groups_file, stamp;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--assets") assets = argv[i + 1];
    if (flag == "--groups") groups_file = argv[i + 1];
    if (flag == "--stamp") stamp = argv[i + 1];
  }
  if (assets.empty() || groups_file.empty()) {
    std::fprintf(stderr, "usage: pack_atlases --assets DIR --groups FILE [--stamp FILE]\n");
    return 2;
  }
  std::vector<std::pair<std::string, std::string>> groups;
  std::ifstream in(groups_file);
  for (std::string group, name; in >> group >> name;) groups.emplace_back(group, name);
  if (groups.empty()) {
    std::fprintf(stderr, "pack_atlases: no images listed in %s\n", groups_file.c_str());
    return 2;
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return 2;
  std::error_code error;
  fs::path packer = fs::read_symlink("/proc/self/exe", error);
  if (error) packer.clear();
  const bool ok = pack_set(assets, "1x", 2048, groups, groups_file, packer) &&
                  pack_set(assets, "2x", 4096, groups, groups_file, packer);
  IMG_Quit();
  if (!ok) return 1;
  if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << "packed\n";
  return 0;
}
