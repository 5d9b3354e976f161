// Reads a particle property list with the browser's XML parser (DOMParser). The document is a
// <plist> holding one <dict> whose children alternate <key> and a value element (<real>,
// <integer>, <string>, <true/>, <false/>); each pair goes to apply_particle_setting, so the
// rules are the native reader's.
#include <emscripten.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "stage/particle_config.h"

namespace stage {
namespace {

// Parses the text and keeps the dict's (key, value type, value text) triples in
// Module.stagePlist as "key\x1ftype\x1ftext\x1e..." (XML text cannot hold those two control
// characters). Returns the UTF-8 length of that string, or -1 when the text is not a plist with a
// dict.
// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(int, stage_web_plist_parse, (const char* text_ptr, int length), {
  const text = UTF8ToString(text_ptr, length);
  const doc = new DOMParser().parseFromString(text, "application/xml");
  if (doc.getElementsByTagName("parsererror").length > 0) return -1;
  const root = doc.documentElement;
  if (!root || root.nodeName !== "plist") return -1;
  let dict = null;
  for (const child of root.children) {
    if (child.nodeName === "dict") {
      dict = child;
      break;
    }
  }
  if (!dict) return -1;
  const US = String.fromCharCode(31), RS = String.fromCharCode(30);
  let packed = "";
  const items = dict.children;
  for (let i = 0; i < items.length; ++i) {
    if (items[i].nodeName !== "key") continue;
    const value = items[i + 1];
    // A key followed by another key has no value; the loop picks the second key up next.
    if (!value || value.nodeName === "key") continue;
    packed += items[i].textContent + US + value.nodeName + US + value.textContent + RS;
    ++i;
  }
  Module.stagePlist = packed;
  return lengthBytesUTF8(packed);
});
// clang-format on

// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(void, stage_web_plist_take, (char* out, int size), {
  stringToUTF8(Module.stagePlist, out, size);
  Module.stagePlist = "";
});
// clang-format on

}  // namespace

std::optional<ParticleConfig> parse_particle_plist(std::string_view xml_text) {
  const int length = stage_web_plist_parse(xml_text.data(), static_cast<int>(xml_text.size()));
  if (length < 0) return std::nullopt;
  std::string packed(static_cast<std::size_t>(length) + 1, '\0');
  stage_web_plist_take(packed.data(), length + 1);
  packed.resize(static_cast<std::size_t>(length));

  ParticleConfig config;
  std::string_view rest = packed;
  while (!rest.empty()) {
    const std::size_t record_end = std::min(rest.find('\x1e'), rest.size());
    const std::string_view record = rest.substr(0, record_end);
    rest.remove_prefix(std::min(record_end + 1, rest.size()));
    const std::size_t first = record.find('\x1f');
    const std::size_t second =
        first == std::string_view::npos ? first : record.find('\x1f', first + 1);
    if (second == std::string_view::npos) continue;
    apply_particle_setting(config, record.substr(0, first),
                           record.substr(first + 1, second - first - 1), record.substr(second + 1));
  }
  return config;
}

}  // namespace stage
