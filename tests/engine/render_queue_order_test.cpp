// Which batch a quad lands in: the latest one of its texture when no two quads that come near
// each other change their order on the way (the batches in between that come near it move before
// that batch, if they come near none of its quads), else a new one at the end. Within a batch the
// quads keep the order they came in. Quads are told apart by their red channel (their place in
// the queue).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "batch_log.h"
#include "stage/render_queue.h"

namespace {

using stage::Texture;

// A quad of texture `texture` covering pixels (x, y)-(x + w, y + h).
struct Placed {
  int texture;
  float x, y, w = 10.0f, h = 10.0f;
};

struct OrderCase {
  const char* name;
  std::vector<Placed> quads;
  const char* batches;
};

std::string draw(const std::vector<Placed>& quads, bool flush_after_first = false) {
  std::vector<Texture> textures(26, Texture(4, 4, 1.0f));
  BatchLog log(
      [&textures](const Texture& t) { return static_cast<char>('A' + (&t - textures.data())); });
  stage::RenderQueue queue;
  queue.begin(log, stage::Affine{}, stage::Size{4096, 4096});
  for (std::size_t i = 0; i < quads.size(); ++i) {
    const Placed& p = quads[i];
    stage::Affine at;
    at.tx = p.x;
    at.ty = p.y;
    queue.add(textures[p.texture], at, stage::Size{p.w, p.h},
              stage::Color4{static_cast<std::uint8_t>(i), 0, 0, 128});
    if (flush_after_first && i == 0) queue.flush();
  }
  queue.flush();
  return log.log;
}

constexpr int A = 0, B = 1, C = 2;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class RenderQueueOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(RenderQueueOrder, QuadsJoinAnEarlierBatchWhenNoTouchingPairChangesOrder) {
  EXPECT_EQ(draw(GetParam().quads), GetParam().batches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderQueueOrder,
    ::testing::Values(
        OrderCase{"ALabelBetweenTwoRunsOfOnePage",
                  {{A, 0, 0}, {A, 20, 0}, {B, 50, 0}, {A, 100, 0}, {A, 120, 0}},
                  "A:0,1,3,4 B:2"},
        OrderCase{"AQuadOverTheOneBetweenDrawsAfterIt",
                  {{A, 0, 0}, {B, 50, 0}, {C, 300, 0}, {A, 55, 5}},
                  "B:1 A:0,3 C:2"},
        OrderCase{"TouchingOnesMoveTogetherInTheirOrder",
                  {{A, 0, 0}, {B, 50, 0}, {C, 58, 5}, {A, 65, 10}},
                  "B:1 C:2 A:0,3"},
        OrderCase{
            "OneThatCannotMoveKeepsTheQuadOut", {{A, 0, 0}, {B, 5, 5}, {A, 10, 10}}, "A:0 B:1 A:2"},
        OrderCase{"CloserThanTwoPixelsCountsAsTouching",
                  {{A, 0, 0}, {B, 5, 5}, {A, 16.5f, 0}},
                  "A:0 B:1 A:2"},
        OrderCase{
            "JustOverTwoPixelsApartCommutes", {{A, 0, 0}, {B, 5, 5}, {A, 17.25f, 0}}, "A:0,2 B:1"},
        OrderCase{"PastSeveralBatchesIntoTheLatestOfItsTexture",
                  {{A, 0, 0}, {B, 50, 0}, {A, 100, 0}, {C, 150, 0}, {B, 200, 0}, {A, 250, 0}},
                  "A:0,2,5 B:1,4 C:3"},
        OrderCase{"AfterAJoinTheNextQuadOverTheOnesBetweenStaysAfterThem",
                  {{A, 0, 0}, {B, 50, 0}, {A, 100, 0}, {A, 120, 0}, {A, 52, 5}},
                  "A:0,2,3 B:1 A:4"},
        OrderCase{"AfterAJoinTheLastBatchsTextureStillGoesLast",
                  {{A, 0, 0}, {B, 50, 0}, {A, 100, 0}, {B, 105, 5}},
                  "A:0,2 B:1,3"},
        OrderCase{"AfterAJoinAQuadOverTheLastBatchStartsANewOne",
                  {{A, 0, 0}, {B, 50, 0}, {A, 100, 0}, {B, 200, 0}, {A, 205, 5}},
                  "A:0,2 B:1,3 A:4"},
        OrderCase{"AJoinedQuadCountsWhereItWasDrawn",
                  {{A, 0, 0}, {B, 50, 0}, {C, 150, 0}, {B, 5, 20}, {A, 8, 25}},
                  "A:0 B:1,3 C:2 A:4"},
        OrderCase{"CornersThatAreNotNumbersTouchEverything",
                  {{A, 0, 0}, {B, kNaN, 0}, {A, 100, 0}},
                  "A:0 B:1 A:2"}),
    [](const ::testing::TestParamInfo<OrderCase>& param) { return std::string(param.param.name); });

TEST(RenderQueueOrderLimits, LooksBackSixteenBatchesAndNeverPastAFlush) {
  // Fifteen batches of other textures between two quads of A: joined; sixteen: not looked for.
  for (const int between : {15, 16}) {
    std::vector<Placed> quads{{A, 0, 0}};
    for (int t = 1; t <= between; ++t) quads.push_back({t, 20.0f * t, 100});
    quads.push_back({A, 0, 300});
    const std::string joined = "A:0," + std::to_string(between + 1) + " ";
    EXPECT_EQ(draw(quads).rfind(between == 15 ? joined : "A:0 ", 0), 0u) << draw(quads);
  }
  EXPECT_EQ(draw({{A, 0, 0}, {B, 50, 0}, {A, 100, 0}}, true), "A:0 B:1 A:2");
}

}  // namespace
