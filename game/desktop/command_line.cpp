// Parsing and checking the desktop game's options. A value that cannot be used is refused here,
// before anything is opened or written.
#include "command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>

namespace desktop {
namespace {

// Both numbers must use up their whole side of the 'x'. "1280x720" has the 'x' at 4, and 4 and 3
// characters are read, which fits; in "1280x720p" only 3 of 4 are read, so it is refused. Text
// without an 'x' returns before width or height is touched, but other refused texts may already
// have changed them.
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
    // std::stoi throws when a side has no number or one too large for an int; both count as a
    // refusal.
    return false;
  }
}

// CLI11 takes an empty string from a check as acceptance and any other text as the error message,
// which holds for each check function here.
std::string size_check(const std::string& text) {
  int w = 0, h = 0;
  return parse_size(text, w, h) ? std::string() : "expected WIDTHxHEIGHT, e.g. 1280x720";
}

// A seed is a whole number that fits the random source's 64 bits: no sign, nothing after it.
std::string seed_check(const std::string& text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  // For an unsigned type from_chars accepts neither a sign nor leading spaces and reports overflow
  // as an error. For "12a" it succeeds but stops at the 'a', so stop differs from end.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    return "expected a whole number from 0 to 18446744073709551615, not \"" + text + "\"";
  }
  return {};
}

// A pixel ratio: a plain decimal number above 0 and at most 8.
bool parse_pixel_ratio(const std::string& text, float& ratio) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The range test is written as a negated acceptance so that "nan", which from_chars can read,
  // fails as well: every comparison with it is false. The ratio is assigned only after all tests
  // pass.
  if (text.empty() || error != std::errc() || stop != end || !(value > 0.0 && value <= 8.0)) {
    return false;
  }
  ratio = static_cast<float>(value);
  return true;
}

std::string pixel_ratio_check(const std::string& text) {
  float ratio = 0.0f;
  return parse_pixel_ratio(text, ratio) ? std::string()
                                        : "expected a number above 0 and at most 8, e.g. 3";
}

// Safe-area insets "L,T,R,B": four plain decimal numbers of CSS px from 0 to 10000.
bool parse_insets(const std::string& text, stage::Insets& insets) {
  // This order must match the "L,T,R,B" order promised in the option's help.
  float* edges[] = {&insets.left, &insets.top, &insets.right, &insets.bottom};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (std::size_t i = 0; i < 4; ++i) {
    double value = 0.0;
    const auto [stop, error] = std::from_chars(at, end, value);
    if (stop == at || error != std::errc() || !(value >= 0.0 && value <= 10000.0)) return false;
    *edges[i] = static_cast<float>(value);
    at = stop;
    // The first three numbers each need a comma, which is stepped over here; the end is tested
    // first so nothing past the text is read. "47,0,47" fails here after its third number.
    if (i < 3 && (at == end || *at++ != ',')) return false;
  }
  // Anything left after the fourth number, such as a fifth value, refuses the text. Edges read
  // before a refusal have already been written.
  return at == end;
}

std::string insets_check(const std::string& text) {
  stage::Insets insets;
  return parse_insets(text, insets) ? std::string()
                                    : "expected four numbers from 0 to 10000, e.g. 47,0,47,21";
}

// "-" for the standard stream, else a file that exists (a folder would run nothing).
std::string file_or_standard_stream(const std::string& text) {
  // The dash must be tested first, since ExistingFile would look for a file of that name.
  return text == "-" ? std::string() : CLI::ExistingFile(text);
}

// CLI11 keeps references to the variables bound here, so they must outlive the parse. The pixel
// ratio goes straight into its optional, which stays unset when the option is absent; the insets
// arrive as text and are converted after parsing.
void add_view_options(CLI::App& cli, Options& options, std::string& safe_area) {
  cli.add_option("--pixel-ratio", options.pixel_ratio,
                 "Device pixels per CSS px, as a phone's screen has them (default: 1 headless, "
                 "the display's DPI over 96 in a window)")
      ->type_name("R")
      ->check(pixel_ratio_check);
  cli.add_option("--safe-area", safe_area,
                 "Edges of the screen nothing may be read or tapped under (a notch, rounded "
                 "corners), in CSS px: left, top, right, bottom (default 0,0,0,0)")
      ->type_name("L,T,R,B")
      ->check(insets_check);
}

void add_options(CLI::App& cli, Options& options, std::string& size) {
  cli.add_option("--data-dir", options.data_dir,
                 "Folder of the progress file progress.store "
                 "(default: $XDG_DATA_HOME/burger-counter or ~/.local/share/burger-counter)")
      ->type_name("DIR");
  cli.add_option("--assets", options.assets,
                 "Folder of the art and sound (default: \"assets\" beside the program, else the "
                 "build's generated folder)")
      ->type_name("DIR")
      ->check(CLI::ExistingDirectory);
  // Bound to a string, since one option carries two numbers; parse_command_line splits it later.
  cli.add_option("--size", size,
                 "Window size, or the pixel size of the headless screen (default 1024x768)")
      ->type_name("WxH")
      ->check(size_check);
  cli.add_flag("--mute", options.mute, "Start with music and sound effects off");
  cli.add_option("--seed", options.seed,
                 "Seed of the random source, for repeatable runs (default: fixed when headless, "
                 "varied in a window)")
      ->type_name("N")
      ->check(seed_check);
  // The returned option is kept so that --script can name it as a requirement: a script without
  // --headless is a parse error.
  auto* headless = cli.add_flag("--headless", options.headless,
                                "Render offscreen with no window, no sound device and no display; "
                                "time passes only by script, in frames of 1/60 s");
  cli.add_option("--script", options.script,
                 "Headless script to run, '-' for standard input (executed line by line as it "
                 "arrives); without one the run ends at once")
      ->type_name("FILE|-")
      ->check(file_or_standard_stream)
      ->needs(headless);
  // Unlike --script this names an output, so the file need not exist and no check is attached.
  cli.add_option("--trace", options.trace,
                 "Write the JSON Lines trace to FILE, or '-' for standard output (headless "
                 "default: standard output)")
      ->type_name("FILE|-");
  cli.add_option("--record", options.record,
                 "Write the session's input to FILE as a headless script that plays it again "
                 "(burger-counter --headless --script FILE); the session is seeded as a "
                 "headless run is unless --seed is given")
      ->type_name("FILE");
}

// An empty name given on purpose would quietly mean "the default" (for --data-dir: the player's
// real progress) or "nothing". CLI11 does not run checks on empty values, so they are found here.
std::optional<int> refuse_empty_names(const CLI::App& cli) {
  // These names must match the ones registered in add_options: get_option throws for an unknown
  // name, and this runs outside the try block of the caller.
  for (const char* name : {"--data-dir", "--assets", "--script", "--trace", "--record"}) {
    const CLI::Option* option = cli.get_option(name);
    // An option that was not given has no results, which tells it apart from one given an empty
    // value.
    for (const std::string& value : option->results()) {
      if (value.empty()) return fail(std::string(name) + ": an empty name is no file or folder");
    }
  }
  return std::nullopt;
}

}  // namespace

int fail(const std::string& message) {
  // Only prints and returns the code; it does not end the program, so callers pass the result on
  // with return.
  std::cerr << "burger-counter: " << message << '\n';
  return 2;
}

std::optional<int> parse_command_line(int argc, char** argv, Options& options) {
  CLI::App cli{
      "Burger Counter: serve every customer the burger they ask for before the clock "
      "runs out.\nWithout options it opens a window; with --headless a script plays it "
      "offscreen.",
      "burger-counter"};
  // These texts are the defaults when the options are absent and go through the same parsing as a
  // user's values. They are declared before the options that refer to them.
  std::string size = "1024x768";
  std::string safe_area = "0,0,0,0";
  cli.set_version_flag("--version", "burger-counter " BC_VERSION, "Print the version and exit");
  add_options(cli, options, size);
  add_view_options(cli, options, safe_area);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help and --version by throwing too, with exit code 0; cli.exit prints their
    // text. Real errors have other codes, which are replaced by the 2 that fail returns.
    if (e.get_exit_code() == 0) return cli.exit(e);  // --help
    return fail(std::string(e.what()) + " (see --help)");
  }
  // Has to follow the parse, because the results it reads are filled in there, and precede the
  // trace default below, which would turn an explicit empty name into "-".
  if (auto refused = refuse_empty_names(cli)) return refused;
  // The check during parsing only judged the text, so the numbers are extracted now with the same
  // function.
  parse_size(size, options.width, options.height);
  parse_insets(safe_area, options.safe_area);
  // A headless run without --trace writes its trace to standard output; in a window the name stays
  // empty, meaning no trace.
  if (options.trace.empty() && options.headless) options.trace = "-";
  return std::nullopt;
}

}  // namespace desktop
