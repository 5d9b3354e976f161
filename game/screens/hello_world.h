// The title screen: a two-layer backdrop, the title dropping in and wobbling, a bobbing and
// blinking mascot, and a play button that slides in from the right and leads to the level map.
//
// The screen keeps its nodes and state to itself; the game and the tests read them through the
// const views below.
#pragma once

#include <cstdint>
#include <memory>

#include "app/screen_report.h"
#include "gameplay/held_presses.h"
#include "gameplay/screen_scale.h"
#include "stage/stage.h"

namespace game {

// The title's nodes, owned by the scene graph and made once when the title is built.
struct TitleNodes {
  stage::Sprite* Title_Back_1 = nullptr;
  stage::Sprite* Title_Back_2 = nullptr;
  stage::Sprite* Title_Mascot = nullptr;
  stage::Sprite* Title_Logo = nullptr;
  stage::Sprite* Title_Play_Button = nullptr;
  // On the play button while assets are still arriving ("LOADING 42%"); null once all are in.
  stage::Label* Loading_Label = nullptr;
  // The sound switch at the top left, as the M key.
  stage::ImageButton* Sound_Button = nullptr;
};

struct TitleState {
  std::int32_t Title_Sound_Played = 0;
  // The director's time when the title was built: how far its intro has come.
  double Built_At = 0.0;
};

}  // namespace game

class HelloWorld : public stage::Layer, private game::TitleNodes, private game::TitleState {
 public:
  static std::unique_ptr<stage::Scene> createScene();
  HelloWorld();
  bool init() override;
  bool on_touch_began(const stage::Touch& touch) override;
  // The play button looks pressed until the finger lifts or slides off it.
  void on_touch_moved(const stage::Touch& touch) override;
  void on_touch_ended(const stage::Touch& touch) override;
  void on_touch_cancelled(const stage::Touch& touch) override;
  void report_state(stage::StateWriter& out) const override;
  // M switches the sound; Escape is left unhandled, so that Android's back button leaves the
  // app from here.
  bool on_key_down(stage::Key key) override;
  // The view changed size, pixel ratio or insets (phone turned, window resized, full screen):
  // the title is laid out again in place by the same rule as when it was built; its intro goes
  // on towards the new places (title_layout.cpp).
  void on_view_size_changed(stage::Size old_size, stage::Size new_size) override;

  // --- Read-only views ------------------------------------------------------------------------
  // Touch areas and texts, in world points.
  game::ScreenReport layout_report() const;
  const game::TitleNodes& nodes() const { return *this; }
  const game::TitleState& state() const { return *this; }
  // The layout rule for this visible size: where design points land, how big pictures are.
  const game::ScreenScale& screen() const { return Fit; }

 private:
  // Design point -> layer point.
  stage::Vec2 design(float x, float y) const { return Fit.point(x, y); }
  // Where the pieces stand, in design points, and the intro's timing: the title drops in from
  // kLogoDropsFrom over kDropSeconds, then the play button slides in from kPlayWaitsAtX.
  static constexpr stage::Vec2 kLogoAt{679.0f, 529.0f};
  static constexpr float kLogoDropsFrom = 1297.0f;
  static constexpr stage::Vec2 kMascotAt{346.0f, 328.0f};
  static constexpr stage::Vec2 kPlayAt{820.0f, 180.0f};
  static constexpr float kPlayWaitsAtX = 1844.0f;
  static constexpr float kDropSeconds = 1.5f;
  static constexpr float kSlideSeconds = 1.0f;
  // Places and sizes every piece for `Fit` and (re)starts their motion, `since` seconds after the
  // title was built: a drop or a slide under way goes on to the piece's place on this screen.
  void lay_out(double since);
  void lay_out_logo(double since);
  void lay_out_play_button(double since);
  void build_backdrop();
  // The title drops in from above the top edge, then keeps breathing and rocking.
  void build_logo();
  // The mascot bobs two points each way (raw points, not scaled).
  void build_mascot();
  // The play button waits beyond the right edge until TS slides it in; it pulses all along.
  void build_play_button();
  // While the browser still fetches the assets, the play button shows how far the download is
  // and answers only once everything is in.
  void show_loading();
  // The sound switch, 15 points in from the top left corner of the safe area.
  void build_sound_button();

  void Eye_Close(float);
  void Eye_Open(float);
  void TS(float);
  // While the browser still fetches the assets: shows how far on the play button.
  void Loading_Progress(float);

  game::ScreenScale Fit;
  game::HeldPresses Held_Presses;
  // PLAY was tapped: the map is on its way and the title fades out with the button pressed.
  bool Leaving = false;
};
