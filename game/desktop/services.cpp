// Starting and stopping a desktop run's services, in the order the platform promises the game.
#include "services.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "app/game_identity.h"
#include "app/globals.h"
#include "app/look.h"
#include "stage/director.h"
#include "stage/store.h"
#include "stage_sdl/sdl_platform.h"

namespace desktop {
namespace {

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

std::optional<int> open_files(const Options& options, Services& services) {
  if (!options.script.empty() && options.script != "-") {
    services.script_file.open(options.script);
    if (!services.script_file) return fail("cannot read the script " + options.script);
  }
  if (!options.record.empty()) {
    services.record_file.open(options.record, std::ios::trunc);
    if (!services.record_file) return fail("cannot write the recording " + options.record);
  }
  return std::nullopt;
}

void seed_random_source(const Options& options, stage::Director& director) {
  if (options.seed) {
    director.random().reseed(*options.seed);
  } else if (!options.headless && options.record.empty()) {
    // A recorded session keeps the headless runs' seed, so that its replay needs no option.
    director.random().reseed((std::uint64_t{std::random_device{}()} << 32) ^
                             std::random_device{}());
  }
}

void put_audio_and_store(const Options& options, Services& services, stage::Director& director) {
  std::unique_ptr<stage::Audio> audio;
  if (options.headless) {
    audio = std::make_unique<stage::RecordingAudio>();
  } else {
    audio = stage::sdl::create_audio(director.assets());
  }
  const std::filesystem::path data_dir = options.data_dir.empty()
                                             ? stage::FileStore::default_folder(kDataFolderName)
                                             : options.data_dir;
  std::unique_ptr<stage::KeyValueStore> store =
      std::make_unique<stage::FileStore>((data_dir / kStoreFileName).string(), kStoreHeader);
  if (services.trace != nullptr) {
    audio = std::make_unique<stage::TracingAudio>(std::move(audio), *services.trace);
    store = std::make_unique<stage::TracingStore>(std::move(store), *services.trace);
  }
  director.set_audio(std::move(audio));
  director.set_store(std::move(store));
}

// The shortest decimal that reads back as `value`.
std::string number_text(float value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::to_string(value);
}

// The replay options that give a headless run the view's pixel ratio and safe area.
std::string view_options(const stage::Director& director) {
  std::string out = " --pixel-ratio " + number_text(director.pixel_ratio());
  const stage::Insets safe = director.safe_area();
  if (safe != stage::Insets{}) {
    out += " --safe-area " + number_text(safe.left) + "," + number_text(safe.top) + "," +
           number_text(safe.right) + "," + number_text(safe.bottom);
  }
  return out;
}

// Why the recording is incomplete, or nullopt when every line of it reached the file.
std::optional<std::string> recording_lost(Services& services) {
  if (!services.record_file.is_open()) return std::nullopt;
  std::optional<std::string> lost;
  if (services.recorder && services.recorder->write_failed())
    lost = services.recorder->write_error();
  services.recorder.reset();
  errno = 0;
  services.record_file.close();
  if (!lost && services.record_file.fail()) {
    lost = errno != 0 ? " (" + std::string(std::strerror(errno)) + ")" : std::string();
  }
  return lost;
}

}  // namespace

std::optional<int> start_services(const Options& options, Services& services) {
  if (auto refused = open_files(options, services)) return refused;
  if (options.mute) MUSIC = 0;

  std::string error;
  stage::sdl::PlatformConfig platform;
  platform.offscreen = options.headless;
  platform.width = options.width;
  platform.height = options.height;
  platform.title = kWindowTitle;
  platform.pixel_ratio = options.pixel_ratio;
  platform.safe_area = options.safe_area;
  if (!stage::sdl::start(platform, error)) return fail(error);

  if (!options.trace.empty()) {
    services.trace = stage::Trace::open(options.trace, error);
    if (services.trace == nullptr) return fail(error);
    services.trace->attach_observers();  // before the launch, so its log line is traced
  }

  stage::Director& director = stage::director();
  director.assets().set_root(options.assets.empty() ? default_asset_dir() : options.assets);
  seed_random_source(options, director);
  put_audio_and_store(options, services, director);
  return std::nullopt;
}

void start_recording(const Options& options, Services& services) {
  if (!services.record_file.is_open()) return;
  stage::Director& director = stage::director();
  const std::string size = std::to_string(options.width) + "x" + std::to_string(options.height);
  auto& recorder = services.recorder.emplace(services.record_file);
  recorder.comment("A burger-counter session at " + size +
                   ". Play it again from the progress the session "
                   "started with (a fresh --data-dir for a first launch):");
  recorder.comment("  burger-counter --headless --size " + size + view_options(director) +
                   (options.mute ? " --mute" : "") +
                   (options.seed ? " --seed " + std::to_string(*options.seed) : "") +
                   " --script FILE");
  recorder.attach(director);
}

int stop_services(const Options& options, Services& services) {
  // The services that write into the trace go before it.
  stage::sdl::shutdown(stage::director());
  if (const auto lost = recording_lost(services)) {
    return fail("cannot write the recording to " + options.record + *lost);
  }
  // A trace that could not be written is a failed run, even though the game itself ended well.
  std::optional<std::string> trace_lost;
  if (services.trace != nullptr) {
    services.trace->flush();
    if (services.trace->write_failed()) trace_lost = services.trace->write_error();
  }
  services.trace.reset();
  if (trace_lost) {
    const std::string target = options.trace == "-" ? "standard output" : options.trace;
    return fail("cannot write the trace to " + target + *trace_lost);
  }
  return 0;
}

}  // namespace desktop
