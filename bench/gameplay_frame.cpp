// The real game's gameplay frame: launches the game as the desktop binary does (headless on an
// offscreen surface, or in a window), walks from the title to level 1 with the headless script
// language, starts the level and then runs idle gameplay frames of 1/60 s, counting heap
// allocations and time per frame. Also reports the time from the start of the program to the
// first finished frame and the peak resident memory of the whole run (with --script, any walk
// through the screens).
//
// The instruction counter measures bench_gameplay_frame (a whole frame) and, in a second run,
// the scheduler and action passes inside it (see scripts/bench).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "app/native_entry.h"
#include "bench_args.h"
#include "stage/application.h"
#include "stage/audio.h"
#include "stage/director.h"
#include "stage/layer.h"
#include "stage/log.h"
#include "stage/script_runner.h"
#include "stage/store.h"
#include "stage_sdl/sdl_platform.h"

namespace {

// From the title over the map into level 1, past its start popup. The title's and the popup's
// buttons keep their place relative to the width of the screen (1024 points at 4:3); the map's
// level buttons keep their proportions.
std::string to_level_one(int width, int height) {
  const double across = 768.0 * width / height / 1024.0;
  char script[160];
  std::snprintf(script, sizeof script,
                "wait 2.6\ntap %.0f 180\nwait 1\ntap 455 525\nwait 2\ntap %.0f 200\n", 820 * across,
                512 * across);
  return script;
}

}  // namespace

// Frames before the measured ones (the launch, the walk to the level, the warm-up) go through
// bench_warmup_frame or the script runner, so the instruction counter can take exactly the
// measured frames: bench_gameplay_frame.
extern "C" __attribute__((noinline)) void bench_warmup_frame() {
  stage::director().step_frame(1.0f / 60.0f);
}
extern "C" __attribute__((noinline)) void bench_gameplay_frame() {
  stage::director().step_frame(1.0f / 60.0f);
}

namespace {

void log_warnings_to_stderr() {
  stage::set_log_sink([](stage::LogLevel level, std::string_view tag, std::string_view message) {
    if (level >= stage::LogLevel::Warning) {
      std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(),
                   static_cast<int>(message.size()), message.data());
    }
  });
}

// Starts the platform and the game as the desktop binary does, with recorded audio and a store
// in memory, and runs its first frame. False (said on standard error) when it cannot.
bool launch_game(const bench::Args& args) {
  std::string error;
  stage::sdl::PlatformConfig platform;
  platform.offscreen = args.offscreen;
  platform.width = args.width;
  platform.height = args.height;
  if (!stage::sdl::start(platform, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  stage::Director& director = stage::director();
  director.assets().set_root(args.assets);
  director.set_audio(std::make_unique<stage::RecordingAudio>());
  director.set_store(std::make_unique<stage::MemoryStore>());
  game_native_entry(nullptr);
  stage::Application* app = stage::Application::current();
  if (app == nullptr) return false;
  app->init_context_attributes();
  app->finished_launching();
  if (director.view() == nullptr) return false;
  bench_warmup_frame();
  return true;
}

// Started from scripts/bench, the clock starts when the process was launched (loading the
// program and its libraries included).
double startup_seconds(const bench::Stopwatch& since_start) {
  const char* launched = std::getenv("BENCH_LAUNCHED_AT");
  if (launched == nullptr) return since_start.seconds();
  const double now =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  return now - std::strtod(launched, nullptr);
}

// Runs the walk to level 1, or the given script instead; returns the scene it ends in, named
// after its layer as in the trace.
std::string walk_to_the_measured_scene(const bench::Args& args) {
  std::string script = to_level_one(args.width, args.height);
  if (!args.script.empty()) {
    std::ifstream in(args.script);
    std::stringstream text;
    text << in.rdbuf();
    script = text.str();
  }
  stage::ScriptRunner runner(stage::director(), nullptr);
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) runner.execute(line);
  std::string scene;
  if (const stage::Scene* running = stage::director().running_scene()) {
    for (const stage::Node* child : running->children_in_draw_order()) {
      if (!child->name().empty()) scene = child->name();
    }
  }
  return scene;
}

struct FrameFigures {
  long allocations = 0;
  long most_allocations = 0;  // in any one frame
  int frames_allocating = 0;
  std::size_t most_batches = 0;  // in any measured frame; "batches" is the last frame's
  double seconds = 0;
  double cpu_seconds = 0;
};

FrameFigures measure_frames(int frames) {
  FrameFigures figures;
  const bench::Stopwatch watch;
  const std::clock_t cpu_start = std::clock();
  for (int i = 0; i < frames; ++i) {
    bc_test::reset_allocation_count();
    bc_test::count_allocations(true);
    bench_gameplay_frame();
    bc_test::count_allocations(false);
    const long n = bc_test::allocations_counted();
    figures.allocations += n;
    figures.most_allocations = std::max(figures.most_allocations, n);
    if (n > 0) ++figures.frames_allocating;
    figures.most_batches =
        std::max(figures.most_batches, stage::director().render_queue().batches_this_frame());
  }
  figures.seconds = watch.seconds();
  figures.cpu_seconds = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
  return figures;
}

void print_result(const bench::Args& args, const std::string& scene, const FrameFigures& f,
                  double startup) {
  const stage::RenderQueue& queue = stage::director().render_queue();
  std::printf(
      "{\"bench\":\"gameplay\",\"mode\":\"%s\",\"scene\":\"%s\",\"frames\":%d,"
      "\"ms_per_frame\":%.4f,\"cpu_ms_per_frame\":%.4f,\"allocations\":%ld,\"frames_allocating\":%"
      "d,"
      "\"max_allocations_in_a_frame\":%ld,\"batches\":%zu,\"quads\":%zu,"
      "\"most_batches_in_a_frame\":%zu,\"startup_ms\":%.3f,\"peak_resident_kb\":%ld}\n",
      args.offscreen ? "headless" : "window", scene.c_str(), args.frames,
      1000.0 * f.seconds / args.frames, 1000.0 * f.cpu_seconds / args.frames, f.allocations,
      f.frames_allocating, f.most_allocations, queue.batches_this_frame(), queue.quads_this_frame(),
      f.most_batches, 1000.0 * startup, bench::peak_resident_kb());
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Stopwatch since_start;
  bench::Args args;
  args.frames = 1200;
  if (!bench::parse_args(argc, argv, args)) return 2;
  log_warnings_to_stderr();
  if (!launch_game(args)) return 2;
  const double startup = startup_seconds(since_start);
  const std::string scene = walk_to_the_measured_scene(args);
  for (int i = 0; i < args.warmup; ++i) bench_warmup_frame();
  const FrameFigures figures = measure_frames(args.frames);
  print_result(args, scene, figures, startup);
  stage::sdl::shutdown(stage::director());
  return 0;
}
