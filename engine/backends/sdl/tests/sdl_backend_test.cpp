// The SDL2 backend without a display: input routing, drawing on the offscreen software renderer,
// text, images and the mixer on SDL's dummy audio driver.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lifecycle_probe.h"
#include "sdl_audio.h"
#include "sdl_event_router.h"
#include "sdl_render_view.h"
#include "sdl_renderer.h"
#include "stage/application.h"
#include "stage/director.h"
#include "stage/layer.h"
#include "stage/log.h"
#include "stage/png_writer.h"
#include "stage/render_queue.h"

namespace {

using stage::sdl::SdlRenderView;

// Starts the SDL libraries once for the whole test process and stops them after the last test. The
// director is reset before they stop, so whatever it lets go of then still finds them running.
class SdlEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Zero starts no SDL subsystem here; video and audio are left to the code that opens them.
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    IMG_Init(IMG_INIT_PNG);
  }
  void TearDown() override {
    stage::director().reset();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
};
// Registered while statics are initialised, so it is in place before the tests run. GoogleTest
// takes ownership of the object and deletes it; nothing here may.
const auto* const sdl_environment = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

// A fresh folder of this process and test: CTest runs the tests in parallel processes.
std::filesystem::path scratch_folder() {
  // The test info is null outside a running test, so call this from a test body or a fixture's
  // SetUp. The name leaves out the suite; the process id is what keeps equal test names in
  // parallel processes apart.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  auto folder = std::filesystem::temp_directory_path() /
                ("stage_sdl_" + std::string(test->name()) + "_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

// ASSERT macros work only in functions returning void, so a failure is recorded with EXPECT and
// the null pointer still goes back to the caller.
std::unique_ptr<SdlRenderView> offscreen(int width, int height) {
  std::string error;
  auto view = SdlRenderView::create_offscreen("test", width, height, error);
  EXPECT_NE(view, nullptr) << error;
  return view;
}

// Captures log lines while alive.
struct LogCapture {
  // The sink holds this object's address, so a capture has to stay where it was built. The message
  // is a view and is copied into a string, as it need not outlive the call. Declared before the
  // object under test, a capture also outlives it and hears what its destructor logs.
  LogCapture() {
    stage::set_log_sink([this](stage::LogLevel, std::string_view, std::string_view message) {
      lines.emplace_back(message);
    });
  }
  ~LogCapture() { stage::set_log_sink({}); }
  // Counts lines, not occurrences: a line that holds the text twice adds one.
  int count_containing(const std::string& text) const {
    int n = 0;
    for (const auto& line : lines) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  std::vector<std::string> lines;
};

// --- Input and lifecycle ---------------------------------------------------------------------

using bc_test::LifecycleProbe;

// Feeds hand-made SDL events straight to the router, without SDL's event queue, and notes what a
// touch listener in a running scene hears. Each callback adds one letter to log_ and one location
// to points_, so the two stay in step: "bme" goes with three points.
class EventRouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage::director().reset();
    // 1024 x 768 pixels: one pixel per point, so world = (x, 768 - y).
    auto view = offscreen(1024, 768);
    // The director takes ownership of the view; this plain pointer stays for the router and is
    // good until the director is reset in TearDown.
    view_ = view.get();
    stage::director().set_view(std::move(view));
    auto scene = std::make_unique<stage::Scene>();
    auto* layer = scene->make_child<stage::Layer>(0);
    layer->add_touch_listener(stage::TouchListener{
        .began = [this](const stage::Touch& t) { return heard('b', t); },
        .moved = [this](const stage::Touch& t) { heard('m', t); },
        .ended = [this](const stage::Touch& t) { heard('e', t); },
        .cancelled = [this](const stage::Touch& t) { heard('c', t); },
    });
    stage::director().run_with_scene(std::move(scene));
    router_ = std::make_unique<stage::sdl::EventRouter>(stage::director(), *view_);
  }
  void TearDown() override {
    // The router was built on the director and its view, so it goes before the reset can take the
    // view away.
    router_.reset();
    stage::director().reset();
  }

  // All four callbacks end here. Only the began callback passes the true on; the others drop it.
  bool heard(char kind, const stage::Touch& touch) {
    log_ += kind;
    points_.push_back(touch.location);
    return true;
  }

  // Builds only the event fields the router needs and zeroes the rest. The default `which` of 0 is
  // an ordinary mouse; SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
  void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
      // Every motion claims the left button is held, even one sent before any press. A motion that
      // goes unheard therefore shows that the mask alone does not start a touch.
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
      e.button.which = which;
    }
    router_->handle(e);
  }
  // SDL gives finger positions as fractions of the window, not pixels: (0.5, 0.25) on 1024 x 768
  // is pixel (512, 192).
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    router_->handle(e);
  }
  // Minimise, restore and focus changes share one SDL event type and differ in this sub-code; the
  // app events below are types of their own.
  void window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    router_->handle(e);
  }
  void app_event(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    router_->handle(e);
  }

  // Not owned: the director holds the view.
  SdlRenderView* view_ = nullptr;
  std::unique_ptr<stage::sdl::EventRouter> router_;
  std::string log_;
  std::vector<stage::Vec2> points_;
};

TEST_F(EventRouterTest, LeftMouseButtonIsTheFingerInWorldPoints) {
  mouse(SDL_MOUSEMOTION, 5, 5);  // no button held: not a touch
  mouse(SDL_MOUSEBUTTONDOWN, 100, 700);
  mouse(SDL_MOUSEMOTION, 150, 600);
  mouse(SDL_MOUSEBUTTONUP, 200, 500);
  mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
  mouse(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT);
  EXPECT_EQ(log_, "bme");
  ASSERT_EQ(points_.size(), 3u);
  // SDL's y runs down from the top and world y runs up from the bottom: pixel y 700 becomes 768 -
  // 700 = 68, 600 becomes 168 and 500 becomes 268.
  EXPECT_EQ(points_[0], (stage::Vec2{100, 68}));
  EXPECT_EQ(points_[1], (stage::Vec2{150, 168}));
  EXPECT_EQ(points_[2], (stage::Vec2{200, 268}));
}

TEST_F(EventRouterTest, TouchesCountOnceAndOnlyOneFingerAtATime) {
  // Finger 7 holds the touch until its own release. Finger 8 comes down, moves and lifts in
  // between without being heard, and its release must not end finger 7's touch.
  finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  // What SDL makes of the same touch for mouse users is not heard again.
  mouse(SDL_MOUSEBUTTONDOWN, 512, 192, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);  // a second finger while the first is down
  finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f);
  finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f);
  mouse(SDL_MOUSEBUTTONUP, 768, 384, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  finger(SDL_FINGERUP, 8, 0.2f, 0.2f);
  finger(SDL_FINGERUP, 7, 0.75f, 0.5f);
  EXPECT_EQ(log_, "bme");
  ASSERT_EQ(points_.size(), 3u);
  // 0.5 x 1024 = 512 and 768 - 0.25 x 768 = 576; after the move, 0.75 x 1024 = 768 and 768 - 0.5 x
  // 768 = 384.
  EXPECT_EQ(points_[0], (stage::Vec2{512, 576}));
  EXPECT_EQ(points_[1], (stage::Vec2{768, 384}));

  // While the mouse holds the touch, a finger is ignored.
  log_.clear();
  // Finger 7 has lifted, so the touch is free again and the mouse can take it.
  mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
  finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
  finger(SDL_FINGERUP, 9, 0.5f, 0.5f);
  mouse(SDL_MOUSEBUTTONUP, 1, 1);
  EXPECT_EQ(log_, "be");
}

TEST_F(EventRouterTest, MinimiseAndRestoreAreBackgroundAndForeground) {
  LifecycleProbe app;
  window(SDL_WINDOWEVENT_RESTORED);  // restoring a window that was not minimised: nothing
  window(SDL_WINDOWEVENT_MINIMIZED);
  window(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(router_->in_background());
  window(SDL_WINDOWEVENT_RESTORED);
  app_event(SDL_APP_WILLENTERBACKGROUND);
  app_event(SDL_APP_DIDENTERFOREGROUND);
  window(SDL_WINDOWEVENT_FOCUS_LOST);  // focus alone changes nothing
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  // One B for the two minimise events, F for the restore, then B and F for the app events. The
  // restore at the start and the focus changes add nothing, so the calls always alternate here.
  EXPECT_EQ(app.calls, "BFBF");
  EXPECT_FALSE(router_->in_background());
}

TEST_F(EventRouterTest, LosingFocusOrGoingToTheBackgroundCancelsAHeldTouch) {
  LifecycleProbe app;
  mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  // Losing focus cancels the touch but is not a move to the background: only the minimise further
  // down adds a B to the calls.
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  mouse(SDL_MOUSEBUTTONUP, 100, 100);  // the touch already ended
  finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  window(SDL_WINDOWEVENT_MINIMIZED);
  finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
  // Each press is followed by a cancel and no 'e': the releases that come after find no touch to
  // end. The finger's 'b' shows that a cancelled touch leaves the router ready for a new one.
  EXPECT_EQ(log_, "bcbc");
  EXPECT_EQ(app.calls, "B");
}

// Notes the keys it hears and takes them all.
class KeyNotingLayer : public stage::Layer {
 public:
  bool on_key_down(stage::Key key) override {
    keys.push_back(key);
    return true;
  }
  std::vector<stage::Key> keys;
};

TEST_F(EventRouterTest, TheGamesKeysReachTheRunningSceneOncePerPress) {
  using stage::Key;
  // Only keys in this map get through to the layer, which is why the press of `a` below leaves no
  // trace.
  stage::director().set_key_map({Key::Escape, Key::Space, Key::Enter, Key::M, Key::F9});
  auto scene = std::make_unique<stage::Scene>();
  // The scene owns the layer and the director owns the scene, so this pointer holds as long as the
  // scene does.
  auto* layer = scene->make_child<KeyNotingLayer>(0);
  stage::director().run_with_scene(std::move(scene));
  const auto press = [this](SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    router_->handle(e);
  };
  press(SDLK_ESCAPE);
  press(SDLK_ESCAPE, 1);  // held down: the repeats are not new presses
  press(SDLK_AC_BACK);    // Android's back button
  press(SDLK_SPACE);
  press(SDLK_RETURN);
  press(SDLK_KP_ENTER);
  press(SDLK_m);
  press(SDLK_F9);
  press(SDLK_a);  // not one of the game's keys
  // Escape stands here twice, for the Escape key and the back button but not for the repeat. Enter
  // is twice there as well, since Return and the keypad's Enter are the same key to the game.
  EXPECT_EQ(layer->keys, (std::vector<Key>{Key::Escape, Key::Escape, Key::Space, Key::Enter,
                                           Key::Enter, Key::M, Key::F9}));

  // Any key of the keyboard reaches a game that listens to it.
  layer->keys.clear();
  // A new map replaces the old one rather than adding to it: M was heard above and is now dropped,
  // though it is pressed last.
  stage::director().set_key_map({Key::A, Key::Digit7, Key::F12, Key::Left, Key::PageDown});
  for (SDL_Keycode code : {SDLK_a, SDLK_7, SDLK_F12, SDLK_LEFT, SDLK_PAGEDOWN, SDLK_m}) press(code);
  EXPECT_EQ(layer->keys,
            (std::vector<Key>{Key::A, Key::Digit7, Key::F12, Key::Left, Key::PageDown}));
}

TEST_F(EventRouterTest, QuitEventAsksTheLoopToEnd) {
  EXPECT_FALSE(router_->quit_requested());
  app_event(SDL_QUIT);
  EXPECT_TRUE(router_->quit_requested());
}

// --- Drawing -----------------------------------------------------------------------------------

struct Pixels {
  // Tightly packed rows of four bytes per pixel, red, green, blue, alpha, top row first.
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  // Does no range check. In a frame 64 wide, (16, 16) starts at byte (16 x 64 + 16) x 4 = 4160.
  const std::uint8_t* at(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)) *
                 4];
  }
};

// An upright rectangle in pixels with y down, showing the whole image. Corners and texture
// coordinates both run top-left, top-right, bottom-right, bottom-left; the two lists must keep the
// same order or the image comes out turned or mirrored.
stage::Quad quad(float x0, float y0, float x1, float y1, stage::Color4 color) {
  return stage::Quad{
      {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, color};
}

// The tolerance is for the rounding of blended colours. Alpha has to be exactly 255, so the frame
// must be opaque even where half-transparent quads were drawn.
void expect_rgb(const std::uint8_t* p, int r, int g, int b, int tolerance = 0) {
  EXPECT_NEAR(p[0], r, tolerance);
  EXPECT_NEAR(p[1], g, tolerance);
  EXPECT_NEAR(p[2], b, tolerance);
  EXPECT_EQ(p[3], 255);
}

TEST(SdlRenderer, QuadsCarryTintAndOpacityAndFillCoversTheFrame) {
  auto view = offscreen(64, 48);
  auto& renderer = view->renderer();
  auto white = renderer.solid_texture(2, 2, {255, 255, 255, 255});
  ASSERT_NE(white, nullptr);
  renderer.begin_frame(64, 48);
  const stage::Quad quads[] = {quad(8, 8, 24, 24, {255, 0, 0, 255}),
                               quad(32, 8, 48, 24, {0, 255, 0, 128})};
  renderer.draw_quads(*white, quads, 2);  // one batch
  renderer.end_frame();
  // Offscreen, the frame is drawn when it is read; it keeps what it needs until then.
  white.reset();
  Pixels shot;
  ASSERT_TRUE(renderer.read_pixels(shot.rgba, shot.width, shot.height));
  EXPECT_EQ(shot.width, 64);
  EXPECT_EQ(shot.height, 48);
  expect_rgb(shot.at(16, 16), 255, 0, 0);
  expect_rgb(shot.at(40, 16), 0, 128, 0, 2);  // half-transparent green over black
  expect_rgb(shot.at(4, 40), 0, 0, 0);        // cleared to black

  renderer.begin_frame(64, 48);
  // begin_frame has cleared the quads of the last frame, so the white lies on black: 255 x 128 /
  // 255 = 128 in each channel.
  renderer.fill({255, 255, 255, 128});
  renderer.end_frame();
  ASSERT_TRUE(renderer.read_pixels(shot.rgba, shot.width, shot.height));
  expect_rgb(shot.at(60, 44), 128, 128, 128, 2);
}

TEST(SdlRenderer, ImagesKeepTheirPixelSizeAndOrientation) {
  const auto folder = scratch_folder();
  const std::string path = (folder / "quarters.png").string();
  // Top row red, green; bottom row blue, white.
  const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  ASSERT_TRUE(stage::write_png(path, rgba, 2, 2));

  auto view = offscreen(32, 32);
  auto& renderer = view->renderer();
  const auto image = renderer.load_image(path, 2.0f);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixel_width(), 2);
  EXPECT_EQ(image->pixel_height(), 2);
  // Two pixels at a density of 2 pixels per point make one point.
  EXPECT_EQ(image->size_in_points(), (stage::Size{1, 1}));
  EXPECT_EQ(renderer.load_image((folder / "absent.png").string(), 1.0f), nullptr);

  renderer.begin_frame(32, 32);
  // Each image pixel grows to a 16 x 16 block. The probes at 8 and 24 sit in the middle of the
  // blocks, well away from the seams between colours.
  const stage::Quad whole = quad(0, 0, 32, 32, {255, 255, 255, 255});
  renderer.draw_quads(*image, &whole, 1);
  renderer.end_frame();
  Pixels shot;
  ASSERT_TRUE(renderer.read_pixels(shot.rgba, shot.width, shot.height));
  expect_rgb(shot.at(8, 8), 255, 0, 0);
  expect_rgb(shot.at(24, 8), 0, 255, 0);
  expect_rgb(shot.at(8, 24), 0, 0, 255);
  expect_rgb(shot.at(24, 24), 255, 255, 255);
  std::filesystem::remove_all(folder);
}

// Trimmed margins and opaque images drawn without blending give the pixels full blended drawing
// gives; offscreen, an image is decoded only when a frame showing it is read.
TEST(SdlRenderer, ShapedImagesDrawTheSamePixelsAndDecodeOnlyWhenShown) {
  const auto folder = scratch_folder();
  // 8 x 8: transparent but for a 3 x 2 block (red, green, blue / white, half-white, yellow).
  std::vector<std::uint8_t> sparse(8 * 8 * 4, 0);
  const std::uint8_t block[6][4] = {{255, 0, 0, 255},     {0, 255, 0, 255},     {0, 0, 255, 255},
                                    {255, 255, 255, 255}, {255, 255, 255, 128}, {255, 255, 0, 255}};
  for (int i = 0; i < 6; ++i) {
    // Entries fill the block row by row from (3, 4): entry 4, the half-transparent white, lands at
    // x = 3 + 1 = 4, y = 4 + 1 = 5. The rest of the image stays fully transparent.
    const int x = 3 + i % 3, y = 4 + i / 3;
    std::copy(block[i], block[i] + 4, &sparse[static_cast<std::size_t>((y * 8 + x) * 4)]);
  }
  std::vector<std::uint8_t> solid(4 * 4 * 4, 255);
  // Green rises by 4 from pixel to pixel, from 0 to 60, so no two pixels are alike and a shifted
  // or mirrored draw shows up.
  for (std::size_t i = 0; i < solid.size(); i += 4) solid[i + 1] = static_cast<std::uint8_t>(i);
  const std::string sparse_path = (folder / "sparse.png").string();
  const std::string solid_path = (folder / "solid.png").string();
  ASSERT_TRUE(stage::write_png(sparse_path, sparse.data(), 8, 8));
  ASSERT_TRUE(stage::write_png(solid_path, solid.data(), 4, 4));

  auto view = offscreen(64, 64);
  auto& renderer = view->renderer();
  const auto shaped_sparse = renderer.load_image(sparse_path, 1.0f);
  const auto shaped_solid = renderer.load_image(solid_path, 1.0f);
  ASSERT_NE(shaped_sparse, nullptr);
  ASSERT_NE(shaped_solid, nullptr);
  const auto* lazy = dynamic_cast<const stage::sdl::SdlTexture*>(shaped_sparse.get());
  ASSERT_NE(lazy, nullptr);
  EXPECT_EQ(shaped_sparse->pixel_width(), 8) << "the size comes from the header";
  EXPECT_FALSE(lazy->decoded());

  // The same images as plain textures: no shape known, so drawn whole and blended.
  auto plain = [&](const std::string& path, int size) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    SDL_Texture* texture = SDL_CreateTextureFromSurface(
        static_cast<stage::sdl::SdlRenderer&>(renderer).sdl_renderer(), surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_shared<stage::sdl::SdlTexture>(std::make_shared<stage::sdl::RendererLife>(),
                                                    texture, size, size, 1.0f);
  };
  const auto plain_sparse = plain(sparse_path, 8);
  const auto plain_solid = plain(solid_path, 4);

  struct Case {
    const char* what;
    stage::Quad quad;
  };
  // Swaps left and right texture coordinates along the top and bottom edges. The corners stay
  // where they are, so only the picture is mirrored.
  auto flipped = [](stage::Quad q) {
    std::swap(q.uv[0], q.uv[1]);
    std::swap(q.uv[2], q.uv[3]);
    return q;
  };
  // The names fit the 8 x 8 image: 8 pixels drawn 8 wide, then 32 wide. The 4 x 4 image goes
  // through the same quads at twice those scales.
  const Case cases[] = {
      {"one to one", quad(8, 8, 16, 16, {255, 255, 255, 255})},
      {"scaled by 4", quad(4, 4, 36, 36, {255, 255, 255, 255})},
      {"mirrored and tinted", flipped(quad(20, 20, 52, 52, {255, 128, 64, 255}))},
      {"faded", quad(0, 16, 32, 48, {255, 255, 255, 100})},
  };
  // Stretches the backdrop over the whole frame and puts the image on top, then reads the frame at
  // once. Offscreen it is that read which draws, and so decodes, the two images.
  auto frame = [&](const stage::TexturePtr& backdrop, const stage::TexturePtr& image,
                   const stage::Quad& q) {
    renderer.begin_frame(64, 64);
    const stage::Quad under = quad(0, 0, 64, 64, {255, 255, 255, 255});
    renderer.draw_quads(*backdrop, &under, 1);
    renderer.draw_quads(*image, &q, 1);
    renderer.end_frame();
    Pixels shot;
    EXPECT_TRUE(renderer.read_pixels(shot.rgba, shot.width, shot.height));
    return shot.rgba;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two vectors of 64 x 64 x 4 =
    // 16384 bytes.
    EXPECT_TRUE(frame(shaped_solid, shaped_sparse, c.quad) ==
                frame(plain_solid, plain_sparse, c.quad))
        << "sparse image over the opaque one";
    // The roles change places: the sparse image now lies below, so its transparent margin has to
    // let the cleared frame through, and the opaque one is drawn last.
    EXPECT_TRUE(frame(shaped_sparse, shaped_solid, c.quad) ==
                frame(plain_sparse, plain_solid, c.quad))
        << "opaque image over the sparse one";
  }
  EXPECT_TRUE(lazy->decoded()) << "reading a frame that shows it decodes it";

  // A frame that is never read decodes nothing.
  const std::string other_path = (folder / "other.png").string();
  ASSERT_TRUE(stage::write_png(other_path, solid.data(), 4, 4));
  const auto other = renderer.load_image(other_path, 1.0f);
  renderer.begin_frame(64, 64);
  const stage::Quad q = quad(0, 0, 8, 8, {255, 255, 255, 255});
  renderer.draw_quads(*other, &q, 1);
  renderer.end_frame();
  EXPECT_FALSE(dynamic_cast<const stage::sdl::SdlTexture&>(*other).decoded());
  std::filesystem::remove_all(folder);
}

// In a window, an image is decoded when it is first drawn or comes near the frame; a large one
// that stays far off it for half a second gives its pixels back, and is decoded again when it
// comes near. Small images, and images not queued at all, keep theirs.
TEST(SdlRenderer, LargeImagesFarOffTheFrameGiveTheirPixelsBack) {
  const auto folder = scratch_folder();
  std::vector<std::uint8_t> big(512 * 512 * 4, 255);
  for (std::size_t i = 0; i < big.size(); i += 4) big[i + 2] = 0;  // yellow
  std::vector<std::uint8_t> small(64 * 64 * 4, 255);
  const std::string big_path = (folder / "big.png").string();
  const std::string small_path = (folder / "small.png").string();
  ASSERT_TRUE(stage::write_png(big_path, big.data(), 512, 512));
  ASSERT_TRUE(stage::write_png(small_path, small.data(), 64, 64));

  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(target, nullptr);
  {
    // The software renderer draws into `target`, so this block ends before the surface is freed.
    // Inside it the renderer comes first and is therefore destroyed last, after the textures and
    // the queue that use it.
    stage::sdl::SdlRenderer renderer(SDL_CreateSoftwareRenderer(target),
                                     stage::sdl::SdlRenderer::Drawing::Immediate);
    const auto moving = renderer.load_image(big_path, 1.0f);
    // Loaded from the same file as `moving`, yet tracked on its own: further down one has given
    // its pixels back while the other still has them.
    const auto hidden = renderer.load_image(big_path, 1.0f);
    const auto small_one = renderer.load_image(small_path, 1.0f);
    auto decoded = [](const stage::TexturePtr& t) {
      return dynamic_cast<const stage::sdl::SdlTexture&>(*t).decoded();
    };
    EXPECT_FALSE(decoded(moving)) << "not decoded before it is drawn";
    stage::RenderQueue queue;
    // `hidden` is queued in the first frame only; the others at `x` pixels from the left edge.
    auto frame = [&](float x, bool with_hidden = false) {
      renderer.begin_frame(100, 100);
      queue.begin(renderer, stage::Affine{}, {100, 100});
      // No turn or scaling, only a shift to the right by x; a negative x moves the image left.
      const stage::Affine at{1, 0, 0, 1, x, 0};
      queue.add(*moving, at, {512, 512}, {255, 255, 255, 255});
      queue.add(*small_one, at, {64, 64}, {255, 255, 255, 255});
      if (with_hidden) queue.add(*hidden, stage::Affine{}, {512, 512}, {255, 255, 255, 255});
      queue.flush();
      renderer.end_frame();
    };
    frame(0, true);
    EXPECT_TRUE(decoded(moving) && decoded(small_one) && decoded(hidden));
    // The half second is counted in frames, as nothing here waits: 29 frames are not enough and
    // the 30th, drawn below, is. At x = 1000 the image starts 900 pixels beyond the right edge of
    // the 100-pixel frame.
    for (int i = 0; i < 29; ++i) frame(1000);
    EXPECT_TRUE(decoded(moving)) << "far off for less than half a second";
    frame(1000);
    EXPECT_FALSE(decoded(moving)) << "far off for half a second";
    EXPECT_TRUE(decoded(small_one)) << "small images keep their pixels";
    EXPECT_TRUE(decoded(hidden)) << "an image not queued is not known to be far";
    for (int i = 0; i < 15; ++i) frame(1000);
    // The image's left edge is now 30 pixels past the right edge of the frame, so it shows nothing
    // yet but counts as near.
    frame(130);
    EXPECT_TRUE(decoded(moving)) << "off the frame but near it: decoded ahead";
    // The large image now spans x from -60 to 452 and covers the pixel read below. The small white
    // one, queued after it, ends at x = 4 and cannot be what is found there.
    frame(-60);
    Pixels shot;
    ASSERT_TRUE(renderer.read_pixels(shot.rgba, shot.width, shot.height));
    const std::uint8_t* pixel = &shot.rgba[(50 * 100 + 50) * 4];
    EXPECT_EQ(std::vector<int>(pixel, pixel + 3), (std::vector<int>{255, 255, 0}))
        << "decoded again, it draws its own pixels";
  }
  SDL_FreeSurface(target);
  std::filesystem::remove_all(folder);
}

TEST(SdlRenderer, TextFallsBackToTheBundledFontOnceAndScalesWithDensity) {
  stage::director().reset();
  auto view = offscreen(16, 16);
  auto& renderer = view->renderer();
  LogCapture logs;
  const auto one = renderer.render_text("no/such/font.ttf", 20.0f, "Level 12", 1.0f);
  const auto two = renderer.render_text("no/such/font.ttf", 20.0f, "Level 12", 2.0f);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_GT(one->pixel_width(), 20);
  // Doubling the density doubles the pixels, while the size in points below stays nearly the same.
  // The tolerances leave room for glyph widths rounded to whole pixels.
  EXPECT_NEAR(two->pixel_width(), 2 * one->pixel_width(), 4);
  EXPECT_NEAR(two->size_in_points().width, one->size_in_points().width, 2.0f);
  // The missing font was asked for twice, at two densities, and is reported once.
  EXPECT_EQ(logs.count_containing("no/such/font.ttf"), 1);

  const auto bundled = renderer.render_text(STAGE_FALLBACK_FONT, 20.0f, "Level 12", 1.0f);
  ASSERT_NE(bundled, nullptr);
  // The same width as the bundled font gives by name shows which font stood in for the missing
  // one.
  EXPECT_EQ(bundled->pixel_width(), one->pixel_width());

  const auto empty = renderer.render_text(STAGE_FALLBACK_FONT, 20.0f, "", 1.0f);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->pixel_width(), 0);
  EXPECT_GT(empty->pixel_height(), 0);
  renderer.draw_quads(*empty, nullptr, 0);  // nothing to draw, and no crash
}

// --- Audio on the dummy driver ------------------------------------------------------------------

class SdlAudioTest : public ::testing::Test {
 protected:
  // Leaves the audio driver to each test, which has to set SDL_AUDIODRIVER before it builds its
  // SdlAudio, since the device is already open or refused when the constructor returns. TearDown
  // clears the variable, so the choice does not reach the next test.
  void SetUp() override {
    stage::director().reset();
    folder_ = scratch_folder();
    write_tone(folder_ / "Beep.wav");
    stage::director().assets().set_root(folder_.string());
  }
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    stage::director().reset();
    std::filesystem::remove_all(folder_);
  }

  // Half a second of an 8-bit mono square wave.
  static void write_tone(const std::filesystem::path& path) {
    // 22050 / 2 = 11025 samples. At 8 bits mono each is one byte, so the same number serves as the
    // data size.
    const std::uint32_t rate = 22050, samples = rate / 2;
    std::ofstream out(path, std::ios::binary);
    // Writes the bytes as they lie in memory; WAV fields are little-endian, so this needs a
    // little-endian machine.
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    u32(36 + samples);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate);  // bytes per second
    u16(1);     // block align
    u16(8);     // bits per sample
    out.write("data", 4);
    u32(samples);
    // 25 samples low and 25 high make a period of 50, so 22050 / 50 = 441 Hz. 8-bit WAV samples
    // are unsigned around 128, and 56 and 200 lie 72 to either side.
    for (std::uint32_t i = 0; i < samples; ++i) out.put(static_cast<char>((i / 25) % 2 ? 200 : 56));
  }

  std::filesystem::path folder_;
};

TEST_F(SdlAudioTest, EffectsTakeFreeChannelsUntilAllAreBusy) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  stage::sdl::SdlAudio audio(stage::director().assets());
  ASSERT_TRUE(audio.device_open());
  audio.preload_effect("Beep.wav");
  std::vector<int> ids;
  for (int i = 0; i < stage::sdl::SdlAudio::kChannels; ++i) {
    ids.push_back(audio.play_effect("Beep.wav", true, 1.0f, i % 2 ? -1.0f : 0.5f, 0.5f));
  }
  // std::unique drops only neighbouring duplicates, so the ids are sorted first. A count equal to
  // kChannels then means that every id is different, and a lowest id of 1 keeps 0 free to mean
  // that nothing was played.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids.front(), 1);
  EXPECT_EQ(std::unique(ids.begin(), ids.end()) - ids.begin(), stage::sdl::SdlAudio::kChannels);
  EXPECT_EQ(audio.play_effect("Beep.wav", false, 1.0f, 0.0f, 1.0f), 0);  // no channel left
  audio.pause_all_effects();
  audio.resume_all_effects();
}

TEST_F(SdlAudioTest, MissingSoundsAreSilentAndReportedOnce) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  LogCapture logs;
  stage::sdl::SdlAudio audio(stage::director().assets());
  ASSERT_TRUE(audio.device_open());
  EXPECT_EQ(audio.play_effect("Nope.mp3", false, 1.0f, 0.0f, 1.0f), 0);
  EXPECT_EQ(audio.play_effect("Nope.mp3", false, 1.0f, 0.0f, 1.0f), 0);
  audio.play_music("NoMusic.mp3", true);
  // No music was started, so pausing and resuming have nothing to act on; they must neither crash
  // nor log the name again.
  audio.pause_music();
  audio.resume_music();
  EXPECT_EQ(logs.count_containing("Nope.mp3"), 1);
  EXPECT_EQ(logs.count_containing("NoMusic.mp3"), 1);
}

TEST_F(SdlAudioTest, WithoutADeviceEverythingIsSilence) {
  // SDL knows no driver of this name, so opening the device fails. That is the one line logged.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture logs;
  stage::sdl::SdlAudio audio(stage::director().assets());
  EXPECT_FALSE(audio.device_open());
  EXPECT_EQ(logs.lines.size(), 1u);
  // Beep.wav does exist in the folder, so the silence comes from the missing device and not from a
  // missing file. The second count at the end shows that none of these calls logs anything more.
  audio.play_music("Beep.wav", true);
  EXPECT_EQ(audio.play_effect("Beep.wav", false, 1.0f, 0.0f, 1.0f), 0);
  audio.pause_all_effects();
  audio.resume_all_effects();
  audio.stop_music();
  EXPECT_EQ(logs.lines.size(), 1u);
}

}  // namespace
