// Packing rectangles into pages: inside the page, apart by the gap, new pages only when needed.
#include "stage/shelf_packer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct Placed {
  std::size_t page;
  int x, y, width, height;
};

// True when the two rectangles, each grown by `gap` to the right and below, share a pixel.
bool too_close(const Placed& a, const Placed& b, int gap) {
  return a.page == b.page && a.x < b.x + b.width + gap && b.x < a.x + a.width + gap &&
         a.y < b.y + b.height + gap && b.y < a.y + a.height + gap;
}

TEST(ShelfPacker, ManySizesStayInsideTheirPageAndApartByTheGap) {
  constexpr int kPage = 256, kGap = 1;
  stage::ShelfPacker packer(kPage, kGap);
  std::vector<Placed> placed;
  std::uint32_t seed = 12345;
  auto next = [&seed](int below) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below)) + 1;
  };
  for (int i = 0; i < 300; ++i) {
    const int w = next(i % 7 == 0 ? 200 : 40), h = next(i % 5 == 0 ? 120 : 40);
    const auto place = packer.place(w, h, 100);
    ASSERT_TRUE(place.has_value()) << "rectangle " << i;
    EXPECT_GE(place->x, 0);
    EXPECT_GE(place->y, 0);
    EXPECT_LE(place->x + w, kPage);
    EXPECT_LE(place->y + h, kPage);
    placed.push_back({place->page, place->x, place->y, w, h});
  }
  for (std::size_t a = 0; a < placed.size(); ++a) {
    for (std::size_t b = a + 1; b < placed.size(); ++b) {
      ASSERT_FALSE(too_close(placed[a], placed[b], kGap)) << a << " and " << b;
    }
  }
  // Area used against area opened: shelves waste some, but not most.
  double area = 0;
  for (const Placed& p : placed) area += static_cast<double>(p.width + kGap) * (p.height + kGap);
  EXPECT_GT(area / (static_cast<double>(packer.pages()) * kPage * kPage), 0.5);
}

TEST(ShelfPacker, RefusesWhatCannotFitAndOpensNoPageBeyondTheLimit) {
  stage::ShelfPacker packer(64, 1);
  EXPECT_FALSE(packer.place(65, 10, 4).has_value()) << "wider than a page";
  EXPECT_FALSE(packer.place(10, 0, 4).has_value()) << "empty";
  EXPECT_EQ(packer.pages(), 0u);
  // A rectangle as large as the page fills it, its gap cut off at the edge.
  const auto whole = packer.place(64, 64, 2);
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(whole->page, 0u);
  const auto second = packer.place(40, 40, 2);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->page, 1u);
  EXPECT_FALSE(packer.place(40, 40, 2).has_value()) << "both pages are full";
  EXPECT_EQ(packer.pages(), 2u);
  // A small one does not line the tall shelf while a shelf of its own fits below; the next
  // small one shares that shelf; with no height left, the tall shelf takes one after all.
  const auto small = packer.place(20, 20, 2);
  ASSERT_TRUE(small.has_value());
  EXPECT_EQ(small->page, 1u);
  EXPECT_EQ(small->x, 0);
  EXPECT_EQ(small->y, 41);
  const auto beside = packer.place(20, 20, 2);
  ASSERT_TRUE(beside.has_value());
  EXPECT_EQ(beside->x, 21);
  EXPECT_EQ(beside->y, 41);
  const auto tall_shelf = packer.place(20, 10, 2);
  ASSERT_TRUE(tall_shelf.has_value());
  EXPECT_EQ(tall_shelf->page, 1u);
  EXPECT_EQ(tall_shelf->y, 0);
  EXPECT_EQ(tall_shelf->x, 41);
}

}  // namespace
