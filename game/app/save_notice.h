// The small notice that tells the player progress cannot be saved, and why. It lives in the
// director's overlay, above every screen, looks at the store a few times a second and never
// takes a touch, so play goes on under it.
#pragma once

#include <string_view>

#include "stage/node.h"
#include "stage/renderer.h"
#include "stage/store.h"

namespace stage {
class Label;
}

namespace game {

// What the notice says for a cause; empty for SaveProblem::None.
std::string_view save_notice_text(stage::SaveProblem problem);

class SaveNotice : public stage::Node {
 public:
  // How long a notice stays before it fades; the same cause is not shown again until a save
  // succeeds.
  static constexpr float kShownSeconds = 8.0f;
  // How often the store is looked at.
  static constexpr float kCheckSeconds = 0.25f;

  SaveNotice();
  // Looks at the store now: shows the notice for a new cause, hides it once saving works.
  void check();
  // The cause on screen, None while nothing is shown.
  stage::SaveProblem shown() const { return shown_; }
  // The text on screen (empty while nothing is shown).
  std::string_view text() const;

  // "save_notice": the text on screen.
  void report_state(stage::StateWriter& out) const override;
  void draw(stage::RenderQueue& queue, const stage::Affine& world,
            std::uint8_t opacity) const override;

 private:
  void show(stage::SaveProblem problem);
  void hide();
  // Fits the panel round the text, centred at the foot of the screen (in a level: above the
  // desk).
  void lay_out();
  stage::Label* label_ = nullptr;
  stage::TexturePtr panel_;
  stage::SaveProblem shown_ = stage::SaveProblem::None;
  // The cause last shown since saving last worked: shown once, then left alone.
  stage::SaveProblem told_ = stage::SaveProblem::None;
  float shown_for_ = 0.0f;
};

// Puts a notice in the director's overlay (replacing any earlier one) and returns it.
SaveNotice& install_save_notice();

}  // namespace game
