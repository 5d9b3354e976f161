// What reaches the renderer: quads in window pixels, batched by texture, culled off screen, with
// node colour, opacity and flip applied; and the fade of a scene change on top.
#include "stage/render_queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core_fixtures.h"
#include "stage/action.h"
#include "stage/director.h"
#include "stage/layer.h"
#include "stage/sprite.h"
#include "stage_null/harness.h"
#include "stage_null/null_backend.h"

namespace {

using stage::Color4;
using stage::director;
using stage::Quad;
using stage::Texture;
using stage::Vec2;

// A null renderer that keeps what it was asked to draw in the last frame.
class RecordingRenderer : public stage::null_backend::NullRenderer {
 public:
  // The texture is kept by address, so a test can compare it with a sprite's `texture()`. The
  // quads are copied, since `draw_quads` is handed just a pointer and a count.
  struct Batch {
    const Texture* texture;
    std::vector<Quad> quads;
  };
  void begin_frame(int w, int h) override {
    // The base class still gets the call, here and in `draw_quads`, because a test reads its
    // `quads_last_frame()`. Clearing here limits the log to one frame.
    NullRenderer::begin_frame(w, h);
    batches.clear();
    fills.clear();
  }
  void draw_quads(const Texture& texture, const Quad* quads, std::size_t count) override {
    NullRenderer::draw_quads(texture, quads, count);
    batches.push_back({&texture, std::vector<Quad>(quads, quads + count)});
  }
  void fill(Color4 color) override { fills.push_back(color); }
  std::vector<Batch> batches;
  std::vector<Color4> fills;
};

// A view of fixed pixel size whose `present` does nothing. `renderer_` is public so that the
// fixture can reach the recorded lists, which `renderer()` hides behind the base type.
class RecordingView : public stage::RenderView {
 public:
  RecordingView(int w, int h) : RenderView("recording"), w_(w), h_(h) {}
  int pixel_width() const override { return w_; }
  int pixel_height() const override { return h_; }
  stage::Renderer& renderer() override { return renderer_; }
  void present() override {}
  RecordingRenderer renderer_;

 private:
  int w_, h_;
};

class RenderQueueTest : public ::testing::Test {
 protected:
  // The order matters: the images are written before the harness gets their root, and the view is
  // in place before the scene runs. `create_view` is off because the fixture supplies its own
  // view.
  RenderQueueTest() {
    assets.png("1x", "a.png", 100, 50);
    assets.png("1x", "b.png", 10, 10);
    stage::testing::HarnessOptions options;
    options.asset_root = assets.root();
    options.create_view = false;
    harness = std::make_unique<stage::testing::Harness>(options);
    auto v = std::make_unique<RecordingView>(2048, 1536);  // 2 pixels per point
    v->set_design_resolution(1024.0f, 768.0f, stage::FitPolicy::FixedHeight);
    // Taken before the move: the director owns the view from then on, as it does the scene, and
    // the fixture keeps plain pointers.
    view = v.get();
    director().set_view(std::move(v));
    auto s = std::make_unique<stage::Scene>();
    scene = s.get();
    director().run_with_scene(std::move(s));
  }
  RecordingRenderer& renderer() { return view->renderer_; }

  // Declared before `harness` and so destroyed after it: the asset directory outlives the engine
  // that uses it.
  core_test::TempAssetDir assets;
  std::unique_ptr<stage::testing::Harness> harness;
  RecordingView* view = nullptr;
  stage::Scene* scene = nullptr;
};

TEST_F(RenderQueueTest, MapsContentToPixelsWithTintOpacityAndFlip) {
  auto* sprite = scene->make_child<stage::Sprite>(0, "a.png");
  // With the anchor at the lower left corner, the 100x50 image spans world (10, 20) to (110, 70).
  sprite->set_anchor({0, 0});
  sprite->set_position(10, 20);
  sprite->set_color({255, 128, 0});
  sprite->set_opacity(100);
  harness->frames(1);
  ASSERT_EQ(renderer().batches.size(), 1u);
  const Quad q = renderer().batches[0].quads.at(0);  // a copy: the next frame clears the log
  // Top-left of the image: world (10, 70) -> pixels (20, 1536 - 140).
  EXPECT_EQ(q.corners[0], (Vec2{20, 1396}));
  // x is 110 * 2 and y is 1536 - 20 * 2: pixels count down from the top, world units up from the
  // bottom.
  EXPECT_EQ(q.corners[2], (Vec2{220, 1496}));  // bottom-right: world (110, 20)
  EXPECT_EQ(q.color, (Color4{255, 128, 0, 100}));
  EXPECT_EQ(q.uv[0], (Vec2{0, 0}));
  EXPECT_EQ(q.uv[2], (Vec2{1, 1}));

  sprite->set_flip_x(true);
  harness->frames(1);
  const Quad& flipped = renderer().batches[0].quads.at(0);
  EXPECT_EQ(flipped.corners[0], q.corners[0]) << "the box stays; only the image mirrors";
  EXPECT_EQ(flipped.uv[0], (Vec2{1, 0}));
  EXPECT_EQ(flipped.uv[1], (Vec2{0, 0}));
}

TEST_F(RenderQueueTest, BatchesRunsOfOneTextureAndDropsWhatIsOffScreen) {
  // All five lie on one spot, so the last a.png cannot join the first batch without slipping under
  // b.png: batches of 3, 1 and 1.
  for (const char* name : {"a.png", "a.png", "a.png", "b.png", "a.png"}) {
    scene->make_child<stage::Sprite>(0, name)->set_position(300, 300);
  }
  scene->make_child<stage::Sprite>(0, "a.png")->set_position(50000, 50000);  // parked
  auto* hidden = scene->make_child<stage::Sprite>(0, "b.png");
  hidden->set_position(300, 300);
  hidden->make_child<stage::Sprite>(0, "a.png");
  hidden->set_visible(false);  // and its child with it
  harness->frames(1);
  ASSERT_EQ(renderer().batches.size(), 3u);
  EXPECT_EQ(renderer().batches[0].quads.size(), 3u);
  EXPECT_EQ(renderer().batches[1].quads.size(), 1u);
  EXPECT_EQ(renderer().batches[2].quads.size(), 1u);
  EXPECT_EQ(director().render_queue().quads_this_frame(), 5u);
  EXPECT_EQ(director().render_queue().batches_this_frame(), 3u);
  EXPECT_EQ(renderer().quads_last_frame(), 5u);
}

TEST_F(RenderQueueTest, ChildrenBelowZeroDrawUnderTheirParentAndOpacityCascades) {
  auto* parent = scene->make_child<stage::Sprite>(0, "a.png");
  parent->set_position(300, 300);
  parent->set_opacity(128);
  auto* below = parent->make_child<stage::Sprite>(-1, "b.png");
  below->set_opacity(128);
  // Its own opacity stays at the default, so it shows the parent's 128, while the one below gets
  // 128 * 128 / 255, about 64.
  parent->make_child<stage::Sprite>(1, "b.png");
  harness->frames(1);
  ASSERT_EQ(renderer().batches.size(), 3u);
  EXPECT_EQ(renderer().batches[0].texture, below->texture());
  EXPECT_EQ(renderer().batches[0].quads[0].color.a, 64);  // half of half
  EXPECT_EQ(renderer().batches[1].texture, parent->texture());
  EXPECT_EQ(renderer().batches[2].quads[0].color.a, 128);
}

TEST_F(RenderQueueTest, AFadeCoversTheFrameDarkeningThenClearing) {
  // One second is 60 harness frames, so the peak falls near index 30, and the ten frames beyond
  // show that the fill has gone.
  director().replace_scene(std::make_unique<stage::Scene>(), 1.0f);
  std::vector<int> alphas;
  for (int i = 0; i < 70; ++i) {
    harness->frames(1);
    alphas.push_back(renderer().fills.empty() ? 0 : renderer().fills.back().a);
  }
  const auto peak = std::max_element(alphas.begin(), alphas.end());
  EXPECT_GE(*peak, 250);
  EXPECT_NEAR(static_cast<double>(peak - alphas.begin()), 30.0, 1.0) << "black at the middle";
  EXPECT_TRUE(std::is_sorted(alphas.begin(), peak));
  // `std::greater` turns the check round: alpha may not rise again between the peak and index 59.
  EXPECT_TRUE(std::is_sorted(peak, alphas.begin() + 60, std::greater<>()));
  EXPECT_EQ(alphas.back(), 0);
}

}  // namespace
