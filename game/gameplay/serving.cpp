// Judging the plate after every ingredient, and serving a finished burger: score and balance
// grow by its size, the customer smiles, a coin drops, and the plate slides off to the left.
#include <array>
#include <memory>
#include <string>

#include "app/coin_balance.h"
#include "app/globals.h"
#include "app/look.h"
#include "app/sound.h"
#include "gameplay/counter_groups.h"
#include "gameplay/motion.h"
#include "gameplay/play_screen.h"
#include "gameplay/text_format.h"

namespace {

// The right and the wrong sign pop up from nothing and fade away.
void pop_sign(stage::Sprite* sign, const game::ScreenScale& screen) {
  if (sign == nullptr) return;
  sign->set_scale(0.0f, 0.0f);
  sign->set_opacity(255);
  sign->run_action(stage::sequence(stage::ease_bounce_out(screen.scale_picture_to(0.5f)),
                                   stage::fade_out(0.5f)));
}

// "+N" starts this far above the plate's anchor and rises this much more, in design points,
// fading out in the second half of its rise.
constexpr float kPointsStart = 40.0f;
constexpr float kPointsRise = 90.0f;
constexpr float kPointsSeconds = 0.9f;
constexpr float kPointsFontSize = 46.0f;
constexpr float kParkPoint = 50000.0f;
// A wrong ingredient shakes the plate this far, in design points.
constexpr float kWrongShake = 10.0f;
constexpr float kWrongShakeSeconds = 0.35f;

bool valid_kind(int kind) {
  return kind >= 0 && kind < game::kCustomerKindCount;
}

}  // namespace

void Play_Screen_1::BIG_COMPARE() {
  Sound_Item_Touch();
  // Only ordered ingredients reach the plate, each once, so a full count is a right burger.
  if (Plate_Count != Orders.state().Order_Length) return;
  Touch_Enabled = 0;
  Served_Size = Plate_Count;
  SCORE_PLUS();
  Right_Method();
  drop_coin();
  once("COMPLETE_PLATE_MOVE", 0.5f, &Play_Screen_1::COMPLETE_PLATE_MOVE);
  if (Magnet_Active != 0) once("MAGNET_METHOD", 0.5f, &Play_Screen_1::MAGNET_METHOD);
}

void Play_Screen_1::SCORE_PLUS() {
  const std::int32_t before = COIN_TEMP;
  game::change_coin_balance(Served_Size);
  Coins_Earned += COIN_TEMP - before;
  Score += Served_Size;
  update_score_and_target();
  show_points_won(Served_Size);
}

void Play_Screen_1::show_points_won(int points) {
  if (Points_Won == nullptr) {
    Points_Won = make_child<stage::Label>(10, "", game::kFontFile, kPointsFontSize);
    Points_Won->set_color(game::kYellow);
    game::keep_legible(*Points_Won);
    Screen.size_picture(*Points_Won);
  }
  stage::Label* label = Points_Won;
  label->stop_all_actions();
  label->set_text(game::format_text("+%d", points));
  const stage::Vec2 plate = Plate_Group != nullptr ? Plate_Group->position() : design(250, 300);
  label->set_position(plate.x, plate.y + kPointsStart * Screen.picture_y());
  label->set_opacity(255);
  label->run_action(game::motion::rise(kPointsSeconds, kPointsRise * Screen.picture_y()));
  label->run_action(
      stage::sequence(stage::delay(kPointsSeconds * 0.5f), stage::fade_out(kPointsSeconds * 0.5f),
                      stage::call([label] { label->set_position(kParkPoint, kParkPoint); })));
}

void Play_Screen_1::update_score_and_target() {
  game::motion::swell_once(Target_Panel);
  show_balance();
  if (Score_Label != nullptr) {
    Score_Label->set_text(game::format_text("%02d/%02d", Score, TARGET_TMP));
  }
  // Reaching the target is celebrated once per level; it does not end the level.
  if (Score >= TARGET_TMP && Target_Effect_Pending != 0) {
    Target_Effect_Pending = 0;
    auto* stars = make_child<stage::ParticleEmitter>(10, "Star_Clear.plist");
    stars->set_name("Star_Clear.plist");
    if (Score_Label != nullptr) stars->set_position(Score_Label->position());
  }
}

void Play_Screen_1::Right_Method() {
  // The voice is drawn only when it can be heard, so a silent game leaves the sequence alone.
  if (MUSIC == 1) {
    static constexpr std::array<const char*, 3> kVoices = {"vocal_1.mp3", "vocal_2.mp3",
                                                           "vocal_3.mp3"};
    const std::uint32_t r = stage::director().random().next_u32();
    game::play_sound(kVoices[r % 3]);
  }
  Customers.stop_countdown();
  Orders.stop_patience_bar();
  // The smile of each customer kind, indexed by CustomerKind value.
  using Smile = void (Play_Screen_1::*)();
  static constexpr std::array<Smile, game::kCustomerKindCount> kSmiles = {
      &Play_Screen_1::SMILY_GIRLS,  &Play_Screen_1::SMILY_BOY,  &Play_Screen_1::SMILY_MAN,
      &Play_Screen_1::SMILY_WOMAN,  &Play_Screen_1::SMILY_MAN2, &Play_Screen_1::SMILY_MAN3,
      &Play_Screen_1::SMILY_WOMAN2,
  };
  const int kind = Customers.state().Customer_Kind;
  if (valid_kind(kind)) (this->*kSmiles[static_cast<std::size_t>(kind)])();
  pop_sign(Right_Sign, Screen);

  auto* hearts = make_child<stage::ParticleEmitter>(10, "Face_Heart.plist");
  hearts->set_name("Face_Heart.plist");
  // The hearts rise from just above the customer's head, clear of the face.
  hearts->set_position(valid_kind(kind) ? above_head(kind)
                                        : Screen.point_in(game::groups::kCustomer, {550, 600}));
  Screen.size_emitter(*hearts);
  Heart_Burst = hearts;
}

void Play_Screen_1::Wrong_Method() {
  game::play_sound("wrong.mp3");
  pop_sign(Wrong_Sign, Screen);
  if (Plate_Group != nullptr) {
    Plate_Group->run_action(
        game::motion::shake(kWrongShakeSeconds, kWrongShake * Screen.picture_y()));
  }
}

void Play_Screen_1::COMPLETE_PLATE_MOVE(float) {
  game::play_sound("out_big.mp3");
  // The plate and every ingredient sprite on it, the parked ones too, slide the screen's design
  // width to the left, so the burger leaves together with its plate.
  const float slide =
      Plate_Group != nullptr && Plate_Group->scale_x() > 0.0f
          ? Screen.point(game::ScreenScale::kDesignWidth, 0).x / Plate_Group->scale_x()
          : 0.0f;
  for (int n = 0; n <= game::kIngredientCount; ++n) {
    stage::Sprite* plate_sprite = n == 0 ? Burger_Plate : Big_Burgers[static_cast<std::size_t>(n)];
    if (plate_sprite == nullptr) continue;
    const stage::Vec2 at = plate_sprite->position();
    plate_sprite->run_action(stage::move_to(0.5f, {at.x - slide, at.y}));
  }
  const int served = Customers.state().Customer_Kind;
  if (valid_kind(served)) {
    for (int kind = 0; kind < game::kCustomerKindCount; ++kind) {
      if (kind != served) place_customer(kind, {0, -768});
    }
  }
  once("ORDER_OUT", 0.5f, &Play_Screen_1::ORDER_OUT);
}
