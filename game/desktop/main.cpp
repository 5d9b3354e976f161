// The desktop game. Parses the command line, puts the services on the director, launches the game
// through its native entry point and then runs the window's frame loop, or, with --headless, an
// offscreen run driven by a script.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/game_identity.h"
#include "app/globals.h"
#include "app/look.h"
#include "app/native_entry.h"
#include "stage/application.h"
#include "stage/director.h"
#include "stage/input_recorder.h"
#include "stage/script_runner.h"
#include "stage/store.h"
#include "stage/trace.h"
#include "stage_sdl/sdl_platform.h"

namespace {

struct Options {
  std::string data_dir;
  std::string assets;
  std::string size = "1024x768";
  bool mute = false;
  std::optional<std::uint64_t> seed;
  bool headless = false;
  std::string script;
  std::string trace;
  std::string record;
};

bool parse_size(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  try {
    std::size_t used_w = 0, used_h = 0;
    width = std::stoi(text.substr(0, x), &used_w);
    height = std::stoi(text.substr(x + 1), &used_h);
    return used_w == x && used_h == text.size() - x - 1 && width > 0 && height > 0 &&
           width <= 16384 && height <= 16384;
  } catch (const std::exception&) {
    return false;
  }
}

// The "assets" folder beside the executable (a copied game), else share/burger-counter beside
// the executable's folder (an installed game: bin/ and share/ under one prefix, wherever that
// prefix is), else the folder the build generated.
std::string default_asset_dir() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const auto beside = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, error)) return beside.string();
    const auto installed = exe.parent_path().parent_path() / "share" / "burger-counter";
    // The font marks an asset folder: every installed game has it.
    if (std::filesystem::is_regular_file(installed / game::kFontFile, error)) {
      return installed.string();
    }
  }
  return BC_BUILT_ASSET_DIR;
}

// A seed is a whole number that fits the random source's 64 bits: no sign, nothing after it.
std::string seed_check(const std::string& text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    return "expected a whole number from 0 to 18446744073709551615, not \"" + text + "\"";
  }
  return {};
}

// "-" for the standard stream, else a file that exists (a folder would run nothing).
std::string file_or_standard_stream(const std::string& text) {
  return text == "-" ? std::string() : CLI::ExistingFile(text);
}

int fail(const std::string& message) {
  std::cerr << "burger-counter: " << message << '\n';
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App cli{
      "Burger Counter: serve every customer the burger they ask for before the clock "
      "runs out.\nWithout options it opens a window; with --headless a script plays it "
      "offscreen.",
      "burger-counter"};
  cli.add_option("--data-dir", options.data_dir,
                 "Folder of the progress file progress.store "
                 "(default: $XDG_DATA_HOME/burger-counter or ~/.local/share/burger-counter)")
      ->type_name("DIR");
  cli.add_option("--assets", options.assets,
                 "Folder of the art and sound (default: \"assets\" beside the program, else the "
                 "build's generated folder)")
      ->type_name("DIR")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--size", options.size,
                 "Window size, or the pixel size of the headless screen (default 1024x768)")
      ->type_name("WxH")
      ->check([](const std::string& text) {
        int w = 0, h = 0;
        return parse_size(text, w, h) ? std::string() : "expected WIDTHxHEIGHT, e.g. 1280x720";
      });
  cli.add_flag("--mute", options.mute, "Start with music and sound effects off");
  cli.add_option("--seed", options.seed,
                 "Seed of the random source, for repeatable runs (default: fixed when headless, "
                 "varied in a window)")
      ->type_name("N")
      ->check(seed_check);
  auto* headless = cli.add_flag("--headless", options.headless,
                                "Render offscreen with no window, no sound device and no display; "
                                "time passes only by script, in frames of 1/60 s");
  cli.add_option("--script", options.script,
                 "Headless script to run, '-' for standard input (executed line by line as it "
                 "arrives); without one the run ends at once")
      ->type_name("FILE|-")
      ->check(file_or_standard_stream)
      ->needs(headless);
  cli.add_option("--trace", options.trace,
                 "Write the JSON Lines trace to FILE, or '-' for standard output (headless "
                 "default: standard output)")
      ->type_name("FILE|-");
  cli.add_option("--record", options.record,
                 "Write the session's input to FILE as a headless script that plays it again "
                 "(burger-counter --headless --script FILE); the session is seeded as a "
                 "headless run is unless --seed is given")
      ->type_name("FILE");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return cli.exit(e);  // --help
    return fail(std::string(e.what()) + " (see --help)");
  }

  int width = 1024, height = 768;
  parse_size(options.size, width, height);

  std::ifstream script_file;
  if (!options.script.empty() && options.script != "-") {
    script_file.open(options.script);
    if (!script_file) return fail("cannot read the script " + options.script);
  }

  std::ofstream record_file;
  if (!options.record.empty()) {
    record_file.open(options.record, std::ios::trunc);
    if (!record_file) return fail("cannot write the recording " + options.record);
  }

  if (options.mute) MUSIC = 0;

  std::string error;
  stage::sdl::PlatformConfig platform;
  platform.offscreen = options.headless;
  platform.width = width;
  platform.height = height;
  platform.title = kWindowTitle;
  if (!stage::sdl::start(platform, error)) return fail(error);

  std::unique_ptr<stage::Trace> trace;
  if (options.trace.empty() && options.headless) options.trace = "-";
  if (!options.trace.empty()) {
    trace = stage::Trace::open(options.trace, error);
    if (trace == nullptr) return fail(error);
    trace->attach_observers();  // before the launch, so its log line is traced
  }

  stage::Director& director = stage::director();
  director.assets().set_root(options.assets.empty() ? default_asset_dir() : options.assets);
  if (options.seed) {
    director.random().reseed(*options.seed);
  } else if (!options.headless && options.record.empty()) {
    // A recorded session keeps the headless runs' seed, so that its replay needs no option.
    director.random().reseed((std::uint64_t{std::random_device{}()} << 32) ^
                             std::random_device{}());
  }

  std::unique_ptr<stage::Audio> audio;
  if (options.headless) {
    audio = std::make_unique<stage::RecordingAudio>();
  } else {
    audio = stage::sdl::create_audio();
  }
  const std::filesystem::path data_dir = options.data_dir.empty()
                                             ? stage::FileStore::default_folder(kDataFolderName)
                                             : options.data_dir;
  std::unique_ptr<stage::KeyValueStore> store =
      std::make_unique<stage::FileStore>((data_dir / kStoreFileName).string(), kStoreHeader);
  if (trace != nullptr) {
    audio = std::make_unique<stage::TracingAudio>(std::move(audio), *trace);
    store = std::make_unique<stage::TracingStore>(std::move(store), *trace);
  }
  director.set_audio(std::move(audio));
  director.set_store(std::move(store));

  std::optional<stage::InputRecorder> recorder;
  if (record_file.is_open()) {
    recorder.emplace(record_file);
    recorder->comment("A burger-counter session at " + std::to_string(width) + "x" +
                      std::to_string(height) +
                      ". Play it again from the progress the session "
                      "started with (a fresh --data-dir for a first launch):");
    recorder->comment("  burger-counter --headless --size " + std::to_string(width) + "x" +
                      std::to_string(height) + (options.mute ? " --mute" : "") +
                      (options.seed ? " --seed " + std::to_string(*options.seed) : "") +
                      " --script FILE");
    recorder->attach(director);
  }

  // The platform's start order: the application, its context attributes, the launch (which
  // creates the view through the factory installed above), then frames.
  game_native_entry(nullptr);
  stage::Application* app = stage::Application::current();
  if (app == nullptr) return fail("the game created no application");
  app->init_context_attributes();
  app->finished_launching();
  if (director.view() == nullptr) return fail("the game's launch created no view");

  if (options.headless) {
    stage::ScriptRunner runner(trace.get());
    if (options.script == "-") {
      runner.run(std::cin);
    } else if (!options.script.empty()) {
      runner.run(script_file);
    } else {
      runner.finish();
    }
    if (recorder) recorder->finish(director.frame_count());
  } else {
    if (trace != nullptr) trace->notice_scene_change();
    stage::sdl::run({.after_step =
                         [&trace] {
                           if (trace != nullptr) trace->notice_scene_change();
                         },
                     .after_frame =
                         [&trace] {
                           if (trace != nullptr) trace->flush();
                         }});
    if (recorder) {
      // The recording ends by asking for the state there; the session's trace says it too.
      recorder->finish(director.frame_count());
      if (trace != nullptr) trace->record_state();
    }
    if (trace != nullptr) trace->record("end");
  }

  // The services that write into the trace go before it.
  stage::sdl::shutdown();
  // A trace that could not be written is a failed run, even though the game itself ended well.
  std::optional<std::string> trace_lost;
  if (trace != nullptr) {
    trace->flush();
    if (trace->write_failed()) trace_lost = trace->write_error();
  }
  trace.reset();
  if (trace_lost) {
    const std::string target = options.trace == "-" ? "standard output" : options.trace;
    return fail("cannot write the trace to " + target + *trace_lost);
  }
  return 0;
}
