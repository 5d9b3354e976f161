#include "app/save_notice.h"

#include <algorithm>
#include <memory>

#include "app/look.h"
#include "gameplay/play_screen.h"
#include "stage/director.h"
#include "stage/label.h"
#include "stage/layer.h"
#include "stage/render_queue.h"
#include "stage/state_writer.h"

namespace game {
namespace {

// 30 points of a 768-point-high design are 12.5 CSS px on a landscape phone only 320 CSS px
// tall, the smallest the game meets; white on the near-black panel reads about 18:1.
constexpr float kFontSize = 30.0f;
constexpr float kPadding = 12.0f;
constexpr float kMargin = 16.0f;
// In a level the screen's foot is the desk, which the player must see: the panel sits on the
// counter's front instead, between the plate and the desk, where nothing is tapped. Its lower
// edge there, as a share of the visible height.
constexpr float kCounterFrontShare = 0.255f;

bool in_a_level() {
  const stage::Scene* scene = stage::director().running_scene();
  if (scene == nullptr || scene->children_in_draw_order().empty()) return false;
  return dynamic_cast<const Play_Screen_1*>(scene->children_in_draw_order().front()) != nullptr;
}
constexpr stage::Color4 kPanelColor{24, 24, 24, 235};

}  // namespace

std::string_view save_notice_text(stage::SaveProblem problem) {
  switch (problem) {
    case stage::SaveProblem::None:
      return {};
    case stage::SaveProblem::DiskFull:
      return "Progress can't be saved: the disk is full";
    case stage::SaveProblem::Blocked:
      return "Progress can't be saved: storage is blocked";
    case stage::SaveProblem::Other:
      break;
  }
  return "Progress can't be saved: the save could not be written";
}

SaveNotice::SaveNotice() {
  set_anchor({0.5f, 0.0f});
  set_visible(false);
  label_ = add_child(std::make_unique<stage::Label>("", kFontFile, kFontSize), 1);
  label_->set_color(kWhite);
  schedule("check", kCheckSeconds, [this](float dt) {
    if (shown_ != stage::SaveProblem::None) shown_for_ += dt;
    check();
  });
}

void SaveNotice::check() {
  const stage::SaveProblem problem = director().store().save_problem();
  if (problem == stage::SaveProblem::None) {
    told_ = stage::SaveProblem::None;
    hide();
    return;
  }
  if (problem != told_) {
    show(problem);
  } else if (shown_ != stage::SaveProblem::None && shown_for_ >= kShownSeconds) {
    hide();
  } else if (shown_ != stage::SaveProblem::None) {
    lay_out();  // follows a window resized or a phone turned
  }
}

std::string_view SaveNotice::text() const {
  return shown_ == stage::SaveProblem::None ? std::string_view{} : label_->text();
}

void SaveNotice::show(stage::SaveProblem problem) {
  told_ = problem;
  shown_ = problem;
  shown_for_ = 0.0f;
  label_->set_text(save_notice_text(problem));
  lay_out();
  set_visible(true);
}

void SaveNotice::hide() {
  shown_ = stage::SaveProblem::None;
  set_visible(false);
}

void SaveNotice::lay_out() {
  const stage::Size text = label_->content_size();
  const stage::Size panel{text.width + 2.0f * kPadding, text.height + 2.0f * kPadding};
  set_content_size(panel);
  label_->set_position(panel.width * 0.5f, panel.height * 0.5f);
  const stage::Size visible = director().visible_size();
  set_position(visible.width * 0.5f, in_a_level() ? visible.height * kCounterFrontShare : kMargin);
  // Never wider than the screen, whatever the font and the window make of the text.
  set_scale(std::min(1.0f, (visible.width - 2.0f * kMargin) / panel.width));
  if (!panel_) {
    if (stage::RenderView* view = director().view()) {
      panel_ = view->renderer().solid_texture(4, 4, {255, 255, 255, 255});
    }
  }
}

void SaveNotice::report_state(stage::StateWriter& out) const {
  out.field("save_notice", text());
}

void SaveNotice::draw(stage::RenderQueue& queue, const stage::Affine& world,
                      std::uint8_t opacity) const {
  if (!panel_) return;
  const stage::Color4 color{kPanelColor.r, kPanelColor.g, kPanelColor.b,
                            static_cast<std::uint8_t>(kPanelColor.a * opacity / 255)};
  queue.add(*panel_, world, content_size(), color);
}

SaveNotice& install_save_notice() {
  auto notice = std::make_unique<SaveNotice>();
  SaveNotice& shown = *notice;
  stage::director().set_overlay(std::move(notice));
  return shown;
}

}  // namespace game
