// The scene's side of the order board (order_board.h): the forwards under the names scripts and
// tests know, the plate and the desk a new order opens, and the customer's souring face.
#include "app/globals.h"
#include "gameplay/customer_faces.h"
#include "gameplay/customer_rig.h"
#include "gameplay/image_name.h"
#include "gameplay/order_board.h"
#include "gameplay/play_screen.h"

void Play_Screen_1::Order_Method() {
  Orders.draw();
}

void Play_Screen_1::ORDER_LIST(float) {
  Orders.show_next();
}

void Play_Screen_1::ORDER_SCROLL_SIZE_METHOD(float) {
  Orders.drain_patience();
}

void Play_Screen_1::Show_Arrow(float) {
  Touch_Enabled = 1;
  if (Hint_Active == 0) return;
  for (int n = 1; n <= game::kIngredientCount; ++n) {
    if (Orders.ordered(n)) Hint_Arrows[static_cast<std::size_t>(n)]->set_visible(true);
  }
}

bool Play_Screen_1::freeze_running() const {
  return Stop_Active != 0;
}

void Play_Screen_1::plate_grows() {
  Burger_Plate->set_position(0.0f, 0.0f);
  Burger_Plate->run_action(stage::ease_bounce_out(stage::scale_to(0.5f, 1.0f)));
}

void Play_Screen_1::open_desk() {
  Show_Arrow(0.0f);
}

void Play_Screen_1::customer_sours(game::Mood mood) {
  const int kind = Customers.state().Customer_Kind;
  if (kind < 0 || kind >= game::kCustomerKindCount) return;
  game::CustomerRig& rig = Customer_Rigs[static_cast<std::size_t>(kind)];
  // Each face change happens once per visit, at the first drain step past its threshold.
  if (mood == game::Mood::Displeased) {
    if (rig.Displeased_Shown != 0) return;
    rig.Displeased_Shown = 1;
    rig.Mouth->set_image(game::ImageName(kind, "_mouth_2.png"));
    return;
  }
  if (rig.Impatient_Shown != 0) return;
  rig.Impatient_Shown = 1;
  game::show_face(rig, kind, game::kImpatientFace);
  impatient_animation(kind);
}
