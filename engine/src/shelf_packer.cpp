#include "stage/shelf_packer.h"

namespace stage {

std::optional<ShelfPacker::Place> ShelfPacker::place_in(std::size_t page_index, int width,
                                                        int height) {
  Page& page = pages_[page_index];
  // The lowest shelf with room whose height the rectangle fills at least two thirds of, so
  // small images do not line tall shelves; failing that a new shelf; failing that any shelf
  // with room.
  Shelf* loose = nullptr;
  for (Shelf& shelf : page.shelves) {
    if (height > shelf.height || shelf.used_width + width > page_size_) continue;
    if (3 * height >= 2 * shelf.height) {
      const Place place{page_index, shelf.used_width, shelf.y};
      shelf.used_width += width;
      return place;
    }
    if (loose == nullptr) loose = &shelf;
  }
  if (page.used_height + height <= page_size_) {
    page.shelves.push_back({page.used_height, height, width});
    const Place place{page_index, 0, page.used_height};
    page.used_height += height;
    return place;
  }
  if (loose != nullptr) {
    const Place place{page_index, loose->used_width, loose->y};
    loose->used_width += width;
    return place;
  }
  return std::nullopt;
}

std::optional<ShelfPacker::Place> ShelfPacker::place(int width, int height, std::size_t max_pages) {
  if (width <= 0 || height <= 0 || width > page_size_ || height > page_size_) return std::nullopt;
  // The gap counts as part of the rectangle, except where it would run past the page's edge.
  const int padded_width = width + gap_ > page_size_ ? page_size_ : width + gap_;
  const int padded_height = height + gap_ > page_size_ ? page_size_ : height + gap_;
  for (std::size_t p = 0; p < pages_.size(); ++p) {
    if (auto place = place_in(p, padded_width, padded_height)) return place;
  }
  if (pages_.size() >= max_pages) return std::nullopt;
  pages_.emplace_back();
  return place_in(pages_.size() - 1, padded_width, padded_height);
}

}  // namespace stage
