// What is on its way when the view changes size ends where the new layout puts it: a collected
// coin flies on to the balance's new place, a customer coming up stops at the counter's new
// place, and a plate growing in grows to its new size.
#include <cmath>
#include <vector>

#include "gameplay_fixture.h"
#include "play_probe.h"
#include "resizable_view.h"

namespace {

using gameplay_test::GameplayTest;
using gameplay_test::world_of;

float distance(stage::Vec2 a, stage::Vec2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

class ResizeInFlight : public GameplayTest {
 protected:
  void SetUp() override {
    use_options(game_test::options_without_view());
    harness();
    view = game_test::install_resizable_view(1280, 720);
  }
  void resize(int w, int h) { game_test::resize(*view, w, h); }

  game_test::ResizableView* view = nullptr;
};

TEST_F(ResizeInFlight, ACollectedCoinInTheAirLandsOnTheBalancesNewPlace) {
  start_level(1);
  Play_Screen_1* p = play();
  set_order({1});
  tap_ingredient(1);
  advance(0.6);  // the coin has dropped onto the counter
  ASSERT_EQ(p->play_state().Coin_1_Out, 1);
  const stage::Sprite* coin = p->counter().counter_coin(1);
  tap(coin);
  ASSERT_EQ(p->play_state().Coin_1_Out, 0);
  advance(0.2);  // on its way to the balance

  const stage::Vec2 old_balance = world_of(p->counter().Coin_Icon);
  resize(2160, 1080);
  const stage::Vec2 new_balance = world_of(p->counter().Coin_Icon);
  ASSERT_GT(distance(old_balance, new_balance), 100.0f);
  // The burst over the balance's figure moves with it.
  const stage::ParticleEmitter* burst = p->counter().Coin_Burst.get();
  ASSERT_NE(burst, nullptr);
  EXPECT_LT(distance(world_of(burst), world_of(p->counter().Coin_Label)), 0.01f);

  // The coin is parked in the frame it arrives; its last place on screen before that is all but
  // the balance's new place.
  stage::Vec2 last = world_of(coin);
  for (int frame = 0; frame < 60 && world_of(coin).x < 10000.0f; ++frame) {
    last = world_of(coin);
    EXPECT_FLOAT_EQ(coin->scale_x(), p->screen().uniform());
    harness().frames(1);
  }
  ASSERT_GT(world_of(coin).x, 10000.0f) << "the coin was not parked";
  EXPECT_LT(distance(last, new_balance), 30.0f);
  EXPECT_GT(distance(last, old_balance), 80.0f);
}

TEST_F(ResizeInFlight, ACustomerComingUpStopsAtTheCountersNewPlace) {
  start_level(1);
  Play_Screen_1* p = play();
  const int kind = p->customer_cycle().state().Customer_Kind;
  PlayScreenProbe::customers(*p).depart();
  advance(0.5 + 0.2);  // the next customer is on the way up
  const int next = p->customer_cycle().state().Customer_Kind;
  ASSERT_NE(next, kind);
  const game::CustomerRig& rig = p->counter().Customer_Rigs[static_cast<std::size_t>(next)];
  ASSERT_LT(world_of(rig.Chest).y, 300.0f);

  resize(2160, 1080);
  advance(1.0);
  // Where a level built for this width puts the customer's chest (design 550, 410).
  EXPECT_NEAR(world_of(rig.Chest).x, 550.0f * p->screen().x(), 0.5f);
  EXPECT_NEAR(world_of(rig.Chest).y, 410.0f, 2.0f);
  EXPECT_TRUE(rig.Hands->visible());
}

TEST_F(ResizeInFlight, APlateGrowingInGrowsToItsSizeOnTheNewScreen) {
  resize(1024, 768);
  start_level(1);
  Play_Screen_1* p = play();
  PlayScreenProbe::customers(*p).set_patience(1.0f);  // the visit ends at the next tick
  // The plate shrinks away, then the next order's plate grows in.
  ASSERT_TRUE(advance_until([&] { return p->counter().Burger_Plate->scale_x() == 0.0f; }, 2.0));
  ASSERT_TRUE(advance_until([&] { return p->counter().Burger_Plate->scale_x() > 0.3f; }, 1.0));
  ASSERT_GT(p->counter().Burger_Plate->running_action_count(), 0u);

  resize(1280, 1024);
  advance(0.5);
  const stage::Rect box = p->counter().Burger_Plate->bounding_box();
  const float left = p->counter().Plate_Group->to_world_space({box.min_x(), box.min_y()}).x;
  EXPECT_GE(left, 0.0f) << "the plate runs off the left edge";
  EXPECT_FLOAT_EQ(gameplay_test::world_scale_x(*p->counter().Burger_Plate),
                  p->counter().Plate_Group->scale_x());
}

}  // namespace

// The layout table places the counter the same way at build and on a resize: a level built at
// one width and turned to another stands node for node where a level built there does.
TEST_F(ResizeInFlight, ALevelTurnedToAWidthIsLaidOutAsOneBuiltForIt) {
  struct Shape {
    int from_w, from_h, to_w, to_h;
  };
  for (const Shape& c :
       {Shape{1280, 720, 2160, 1080}, Shape{2160, 1080, 1024, 768}, Shape{1024, 768, 2400, 1000}}) {
    SCOPED_TRACE(testing::Message() << c.from_w << "x" << c.from_h << " -> " << c.to_w);
    resize(c.from_w, c.from_h);
    enter(1);
    advance(0.1);
    resize(c.to_w, c.to_h);
    std::vector<stage::Vec2> turned;
    for (const stage::Node* node : play()->children_in_draw_order()) {
      // Hidden and parked nodes are placed afresh before they are seen.
      const bool shown = node->visible() && node->scale_x() != 0.0f && world_of(node).x < 10000;
      turned.push_back(shown ? world_of(node) : stage::Vec2{});
    }
    enter(1);
    advance(0.1);
    const auto& built = play()->children_in_draw_order();
    ASSERT_EQ(built.size(), turned.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
      if (!built[i]->visible() || built[i]->scale_x() == 0.0f || turned[i] == stage::Vec2{} ||
          world_of(built[i]).x >= 10000) {
        continue;
      }
      const stage::Vec2 at = world_of(built[i]);
      EXPECT_NEAR(turned[i].x, at.x, 0.05f) << "child " << i;
      EXPECT_NEAR(turned[i].y, at.y, 0.05f) << "child " << i;
    }
  }
}
