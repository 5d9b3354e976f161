// The title laid out for its screen, when it is built and again whenever the view changes size,
// pixel ratio or insets, in place: the same rule places every piece both times (the design's
// height fills the view, its width spreads over the visible width, pictures keep one scale),
// and a drop or a slide under way is sent on to its piece's new place, arriving when it would
// have. The looping motions (the title's breathing and rocking, the mascot's bob, the play
// button's pulse) start again about the new places.
#include <algorithm>

#include "screens/hello_world.h"

void HelloWorld::on_view_size_changed(stage::Size, stage::Size) {
  Fit = game::ScreenScale(stage::director().visible_size());
  lay_out(stage::director().time() - Built_At);
}

void HelloWorld::lay_out(double since) {
  const stage::Size visible = Fit.visible_size();
  for (stage::Sprite* back : {Title_Back_1, Title_Back_2}) {
    back->set_position(visible.width / 2.0f, visible.height / 2.0f);
    Fit.size_backdrop(*back);
  }
  lay_out_logo(since);

  Title_Mascot->stop_all_actions();
  Title_Mascot->set_position(design(kMascotAt.x, kMascotAt.y));
  Fit.size_uniform(*Title_Mascot);
  const stage::Vec2 rest = Title_Mascot->position();
  Title_Mascot->run_action(
      stage::repeat_forever(stage::sequence(stage::move_to(0.5f, {rest.x, rest.y - 2.0f}),
                                            stage::move_to(0.5f, {rest.x, rest.y + 2.0f}))));

  lay_out_play_button(since);

  // The sound switch, 15 points in from the top left corner of the safe area, grown (never
  // shrunk) to a finger's touch area on a small screen.
  const stage::Insets safe = stage::director().safe_area_points();
  const stage::Size picture = Sound_Button->content_size();
  const float finger = game::ScreenScale::of_view().touch_unit() * 1.01f;
  Sound_Button->set_scale(std::max(1.0f, finger / std::min(picture.width, picture.height)));
  const float half_width = picture.width * Sound_Button->scale_x() / 2.0f;
  const float half_height = picture.height * Sound_Button->scale_y() / 2.0f;
  Sound_Button->set_position(safe.left + 15.0f + half_width,
                             visible.height - safe.top - 15.0f - half_height);
}

void HelloWorld::lay_out_logo(double since) {
  const float full = Fit.uniform();
  Title_Logo->stop_all_actions();
  Fit.size_uniform(*Title_Logo);
  Title_Logo->set_rotation(0.0f);
  const stage::Vec2 rest = design(kLogoAt.x, kLogoAt.y);
  const auto left = static_cast<float>(kDropSeconds - since);
  if (left > 0.0f) {
    Title_Logo->set_position(rest.x, Title_Logo->position().y);
    Title_Logo->run_action(stage::ease_back_in_out(stage::move_to(left, rest)));
  } else {
    Title_Logo->set_position(rest);
  }
  Title_Logo->run_action(stage::repeat_forever(stage::sequence(
      stage::scale_to(1.0f, 0.95f * full, 0.95f * full), stage::scale_to(0.5f, full, full))));
  Title_Logo->run_action(stage::repeat_forever(
      stage::sequence(stage::rotate_to(0.5f, 2.0f), stage::rotate_to(0.5f, -2.0f))));
}

void HelloWorld::lay_out_play_button(double since) {
  const float full = Fit.uniform();
  Title_Play_Button->stop_all_actions();
  Fit.size_uniform(*Title_Play_Button);
  const stage::Vec2 rest = design(kPlayAt.x, kPlayAt.y);
  const auto sliding = static_cast<float>(since - kDropSeconds);
  if (sliding < 0.0f) {
    // Still waiting beyond the right edge for the slide (TS reads the new places).
    Title_Play_Button->set_position(design(kPlayWaitsAtX, kPlayAt.y));
  } else if (sliding < kSlideSeconds) {
    Title_Play_Button->run_action(
        stage::ease_back_in_out(stage::move_to(kSlideSeconds - sliding, rest)));
  } else {
    Title_Play_Button->set_position(rest);
  }
  Title_Play_Button->run_action(stage::repeat_forever(stage::sequence(
      stage::scale_to(0.3f, 0.9f * full, 0.9f * full), stage::scale_to(1.0f, full, full))));
}
