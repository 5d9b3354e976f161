// Fuzz target: the headless script's line parser. Any line must give nothing, an error or a
// command whose points are finite and whose frame count lies within a day of frames.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "stage/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const stage::ParsedLine parsed = stage::parse_script_line(line);
  if (const auto* command = std::get_if<stage::ScriptCommand>(&parsed)) {
    for (float v : {command->from.x, command->from.y, command->to.x, command->to.y}) {
      if (!std::isfinite(v)) std::abort();
    }
    if (command->frames < 0 || command->frames > 86400 * 60) std::abort();
  } else if (const auto* error = std::get_if<stage::ScriptError>(&parsed)) {
    if (error->message.empty()) std::abort();  // every refusal says why
  }
  return 0;
}
