#include "app/game_application.h"

#include <memory>

#include "app/game_keys.h"
#include "app/globals.h"
#include "app/progress_store.h"
#include "app/save_notice.h"
#include "gameplay/play_screen.h"
#include "screens/hello_world.h"
#include "stage/director.h"
#include "stage/layer.h"
#include "stage/render_view.h"

namespace {

int g_instances_alive = 0;

}  // namespace

GameApplication::GameApplication() {
  ++g_instances_alive;
}
GameApplication::~GameApplication() {
  --g_instances_alive;
}
int GameApplication::instances_alive() {
  return g_instances_alive;
}

bool GameApplication::finished_launching() {
  stage::Director& director = stage::director();
  if (director.view() == nullptr) director.set_view(stage::RenderView::create("Tutorial"));
  director.set_key_map(game::kGameKeys);

  // The music starts before anything is written to the store; only the player's sound switch
  // is read first, so that a game switched off stays silent from the start.
  game::load_sound_setting();
  if (MUSIC == 1) director.audio().play_music("BG.mp3", true);

  if (stage::RenderView* view = director.view()) {
    view->set_design_resolution(kDesignResolution.width, kDesignResolution.height,
                                stage::FitPolicy::FixedHeight);
  }

  // Above every screen from the start: the first run's seeding is a save too.
  game::install_save_notice();
  game::seed_store_if_first_run();
  game::load_progress();

  director.run_with_scene(HelloWorld::createScene());
  return true;
}

void GameApplication::entered_background() {
  stage::Director& director = stage::director();
  director.stop_animation();
  // The balance that served burgers add lives in memory until the next coin collection or
  // purchase; a game killed in the background would lose it, so it is saved here as well.
  game::save_coin_balance();
  if (MUSIC == 1) {
    director.audio().pause_music();
    director.audio().pause_all_effects();
  }
}

void GameApplication::will_enter_foreground() {
  stage::Director& director = stage::director();
  director.start_animation();
  if (MUSIC == 1) {
    director.audio().resume_music();
    director.audio().resume_all_effects();
  }
}

void GameApplication::turn_hint_changed(bool shown) {
  // While the hint shows the game is away as in the background (entered_background ran).
  if (shown) return;
  const stage::Scene* scene = stage::director().running_scene();
  if (scene == nullptr || scene->children_in_draw_order().empty()) return;
  if (auto* level = dynamic_cast<Play_Screen_1*>(scene->children_in_draw_order().front())) {
    level->pause_after_turn_hint();
  }
}

void GameApplication::init_context_attributes() {
  stage::ContextAttributes attributes;
  attributes.red_bits = 8;
  attributes.green_bits = 8;
  attributes.blue_bits = 8;
  attributes.alpha_bits = 8;
  attributes.depth_bits = 24;
  attributes.stencil_bits = 8;
  attributes.multisampling = 0;
  stage::RenderView::set_context_attributes(attributes);
}
