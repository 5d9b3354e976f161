// Places rectangles into square pages of a fixed size, row by row ("shelves"): a rectangle goes
// on the lowest shelf it fits whose height it nearly fills, else on a new shelf under the last,
// else on a new page. Every rectangle keeps a gap of `gap` pixels to its right and below, so
// two rectangles never touch. Used to gather small images into shared textures at run time.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace stage {

class ShelfPacker {
 public:
  struct Place {
    std::size_t page;
    int x, y;
  };

  ShelfPacker(int page_size, int gap) : page_size_(page_size), gap_(gap) {}

  // Where a `width` × `height` rectangle goes; a new page is opened when no page has room,
  // up to `max_pages`. Nothing when it is larger than a page or every page is full.
  std::optional<Place> place(int width, int height, std::size_t max_pages);

  std::size_t pages() const { return pages_.size(); }
  int page_size() const { return page_size_; }

 private:
  struct Shelf {
    int y, height, used_width;
  };
  struct Page {
    std::vector<Shelf> shelves;
    int used_height = 0;
  };
  std::optional<Place> place_in(std::size_t page, int width, int height);

  int page_size_;
  int gap_;
  std::vector<Page> pages_;
};

}  // namespace stage
