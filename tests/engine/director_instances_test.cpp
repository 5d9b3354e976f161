// Two directors in one process share nothing: scenes, clocks, callbacks, hooks, node numbering
// and handles stay with the director they belong to, and resetting one leaves the other alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "stage/application.h"
#include "stage/director.h"
#include "stage/layer.h"
#include "stage/log.h"
#include "stage/node_handle.h"
#include "stage_null/harness.h"
#include "stage_null/null_backend.h"

namespace {

using stage::Director;
using stage::Node;

class QuietApp : public stage::Application {
 public:
  bool finished_launching() override { return true; }
  void entered_background() override {}
  void will_enter_foreground() override {}
};

// One game's worth of engine: a director with a running scene whose callback counts passes and
// logs through whichever director is current while it runs.
struct Game {
  Director director;
  std::vector<std::string> log;
  int ticks = 0;
  Node* child = nullptr;

  explicit Game(int view_width) {
    const Director::Use use(director);
    stage::set_log_sink(
        [this](stage::LogLevel, std::string_view, std::string_view m) { log.emplace_back(m); });
    stage::null_backend::install_view_factory(view_width, 480);
    auto scene = std::make_unique<stage::Scene>();
    child = scene->make_child<Node>(0);
    child->schedule("tick", 0.0f, [this](float) {
      ++ticks;
      stage::log_info("game", "tick");
    });
    director.run_with_scene(std::move(scene));
  }
};

TEST(TwoDirectors, RunSideBySideWithoutSharingState) {
  stage::testing::Harness process;  // the process's own director, in a known state
  Game a(640);
  Game b(320);
  for (int i = 0; i < 3; ++i) a.director.step_frame(1.0f / 60.0f);
  b.director.step_frame(1.0f / 60.0f);

  EXPECT_EQ(a.ticks, 3);
  EXPECT_EQ(b.ticks, 1);
  EXPECT_EQ(a.log.size(), 3u) << "each frame made its own director current";
  EXPECT_EQ(b.log.size(), 1u);
  EXPECT_EQ(a.director.frame_count(), 3u);
  EXPECT_EQ(stage::director().frame_count(), 0u);
  EXPECT_EQ(&a.child->director(), &a.director);
  EXPECT_EQ(a.child->arrival(), b.child->arrival()) << "each director numbers its own nodes";

  // Hooks stay with their director.
  {
    const Director::Use use(b.director);
    EXPECT_EQ(stage::RenderView::create("b")->pixel_width(), 320);
    QuietApp app;
    EXPECT_EQ(b.director.application(), &app);
    EXPECT_EQ(a.director.application(), nullptr);
  }
  EXPECT_EQ(stage::RenderView::create("process")->pixel_width(), 1024) << "the harness's factory";
  EXPECT_FALSE(stage::director().log_sink());

  // A handle asks its own director, whichever is current.
  const stage::NodeHandle<Node> handle(b.child);
  {
    const Director::Use use(a.director);
    EXPECT_EQ(handle.get(), b.child);
  }

  // Resetting one leaves the other running.
  a.director.reset();
  EXPECT_EQ(a.director.running_scene(), nullptr);
  EXPECT_FALSE(a.director.log_sink());
  b.director.step_frame(1.0f / 60.0f);
  EXPECT_EQ(b.ticks, 2);
  EXPECT_EQ(b.log.size(), 2u);
  EXPECT_EQ(handle.get(), b.child);
}

TEST(DirectorReset, ClearsEveryHookAndStartsTheBookkeepingAfresh) {
  Director d;
  const Director::Use use(d);
  auto first_values = [&d] {
    std::vector<std::uint32_t> v;
    for (int i = 0; i < 3; ++i) v.push_back(d.effects_random().next_u32());
    return v;
  };
  const std::vector<std::uint32_t> fresh_effects = first_values();
  Node parent;
  const std::uint64_t first_arrival = parent.make_child<Node>(0)->arrival();

  stage::set_log_sink([](stage::LogLevel, std::string_view, std::string_view) {});
  stage::null_backend::install_view_factory(10, 10);
  stage::ContextAttributes deep;
  deep.depth_bits = 16;
  stage::RenderView::set_context_attributes(deep);
  stage::host::set_lookup_observer([](std::string_view, std::string_view, bool) {});
  d.reset();

  EXPECT_FALSE(d.log_sink());
  EXPECT_FALSE(d.view_factory());
  EXPECT_EQ(d.context_attributes(), stage::ContextAttributes{});
  EXPECT_FALSE(d.lookup_observer());
  EXPECT_EQ(first_values(), fresh_effects);
  Node other;
  EXPECT_EQ(other.make_child<Node>(0)->arrival(), first_arrival);
}

}  // namespace
