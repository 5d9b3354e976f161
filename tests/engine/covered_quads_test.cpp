// Quads hidden by opaque quads drawn after them are not drawn: a backdrop under one opaque
// picture or under a row of opaque tiles, counted on the frame only; a cover that is not opaque
// at full opacity, too small, turned, or drawn before, hides nothing. Quads are told apart by
// their red channel (their place in the queue); texture O is opaque, T is not.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "batch_log.h"
#include "stage/render_queue.h"

namespace {

using stage::Texture;

class OpaqueTexture final : public Texture {
 public:
  OpaqueTexture() : Texture(4, 4, 1.0f) {}
  bool opaque() const override { return true; }
};

// A quad of the opaque texture or not over pixels (x, y)-(x + w, y + h), turned by `degrees`
// about its corner, at opacity `alpha`.
struct Placed {
  bool opaque;
  float x, y, w, h;
  std::uint8_t alpha = 255;
  float degrees = 0.0f;
};

struct CoverCase {
  const char* name;
  std::vector<Placed> quads;
  const char* batches;
};

// On a frame of 400 x 300 pixels.
std::string draw(const std::vector<Placed>& quads, std::size_t* covered = nullptr) {
  const OpaqueTexture opaque;
  const Texture plain(4, 4, 1.0f);
  BatchLog log([&opaque](const Texture& t) { return &t == &opaque ? 'O' : 'T'; });
  stage::RenderQueue queue;
  queue.begin(log, stage::Affine{}, stage::Size{400, 300});
  for (std::size_t i = 0; i < quads.size(); ++i) {
    const Placed& p = quads[i];
    const float turn = p.degrees * 3.14159265f / 180.0f;
    stage::Affine at;
    at.a = std::cos(turn);
    at.b = std::sin(turn);
    at.c = -std::sin(turn);
    at.d = std::cos(turn);
    at.tx = p.x;
    at.ty = p.y;
    queue.add(p.opaque ? static_cast<const Texture&>(opaque) : plain, at, stage::Size{p.w, p.h},
              stage::Color4{static_cast<std::uint8_t>(i), 0, 0, p.alpha});
  }
  queue.flush();
  if (covered != nullptr) *covered = queue.covered_this_frame();
  return log.log;
}

class CoveredQuadsCase : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoveredQuadsCase, HiddenQuadsAreNotDrawn) {
  EXPECT_EQ(draw(GetParam().quads), GetParam().batches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoveredQuadsCase,
    ::testing::Values(
        CoverCase{"UnderAWholeFramePicture",
                  {{false, 0, 0, 400, 300}, {false, 50, 50, 20, 20}, {true, 0, 0, 400, 300}},
                  "O:2"},
        CoverCase{"UnderARowOfTiles",
                  {{true, 0, 0, 400, 300}, {true, 0, 0, 200, 300}, {true, 200, 0, 200, 300}},
                  "O:1,2"},
        CoverCase{"AGapBetweenTilesShowsIt",
                  {{false, 0, 0, 400, 300}, {true, 0, 0, 199, 300}, {true, 200, 0, 200, 300}},
                  "T:0 O:1,2"},
        CoverCase{"OnlyThePartOnTheFrameCounts",
                  {{false, -50, -50, 500, 400}, {true, 0, 0, 400, 300}},
                  "O:1"},
        CoverCase{"ADrawnAfterTheCoverStays",
                  {{true, 0, 0, 400, 300}, {false, 10, 10, 20, 20}},
                  "O:0 T:1"},
        CoverCase{"ATranslucentCoverHidesNothing",
                  {{false, 10, 10, 20, 20}, {true, 0, 0, 400, 300, 254}},
                  "T:0 O:1"},
        CoverCase{"APictureWithTransparentPixelsHidesNothing",
                  {{false, 10, 10, 20, 20}, {false, 0, 0, 400, 300}},
                  "T:0,1"},
        CoverCase{"ATurnedCoverHidesNothing",
                  {{false, 100, 100, 10, 10}, {true, 100, 0, 300, 300, 255, 30}},
                  "T:0 O:1"},
        CoverCase{"ATurnedQuarterIsStillARectangle",
                  {{false, 100, 100, 10, 10}, {true, 400, 0, 300, 400, 255, 90}},
                  "O:1"},
        CoverCase{
            "ASmallCoverIsNotLookedFor", {{false, 10, 10, 4, 4}, {true, 8, 8, 30, 30}}, "T:0 O:1"}),
    [](const ::testing::TestParamInfo<CoverCase>& param) { return std::string(param.param.name); });

TEST(CoveredQuadsCount, TheQueueCountsWhatItLeftOut) {
  std::size_t covered = 0;
  draw({{false, 0, 0, 400, 300}, {false, 5, 5, 5, 5}, {true, 0, 0, 400, 300}}, &covered);
  EXPECT_EQ(covered, 2u);
  draw({{false, 0, 0, 400, 300}}, &covered);
  EXPECT_EQ(covered, 0u);
}

}  // namespace
