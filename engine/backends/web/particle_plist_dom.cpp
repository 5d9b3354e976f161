// Reads a particle property list with the browser's XML parser (DOMParser). The document is a
// <plist> holding one <dict> whose children alternate <key> and a value element (<real>,
// <integer>, <string>, <true/>, <false/>). Unknown keys are skipped; a known key whose value has
// the wrong type keeps its default, so one bad entry does not throw away the rest of the effect.
// These are the same rules as the native reader's.
#include <emscripten.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "stage/particle_config.h"

namespace stage {
namespace {

// A generous bound so that a damaged file cannot make an emitter allocate gigabytes.
constexpr int kMaxParticlesCap = 10000;

// Parses the text and keeps the dict's (key, value type, value text) triples in
// Module.stagePlist as "key\x1ftype\x1ftext\x1e..." (XML text cannot hold those two control
// characters). Returns the UTF-8 length of that string, or -1 when the text is not a plist with a
// dict.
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

EM_JS(void, stage_web_plist_take, (char* out, int size), {
  stringToUTF8(Module.stagePlist, out, size);
  Module.stagePlist = "";
});

std::optional<float> number_of(std::string_view type, std::string_view text) {
  if (type == "true") return 1.0f;
  if (type == "false") return 0.0f;
  if (type != "real" && type != "integer") return std::nullopt;
  while (!text.empty() && std::strchr(" \t\r\n", text.front())) text.remove_prefix(1);
  while (!text.empty() && std::strchr(" \t\r\n", text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // strtod, not from_chars: this toolchain's library has no floating-point from_chars. A
  // leading sign, spaces or hexadecimal inside the number are refused as from_chars would.
  if (text.empty() || text.front() == '+' || text.front() == ' ') return std::nullopt;
  for (char ch : text) {
    if (ch == 'x' || ch == 'X' || ch == ' ') return std::nullopt;
  }
  const std::string copy(text);
  char* stop = nullptr;
  const double parsed = std::strtod(copy.c_str(), &stop);
  if (stop != copy.c_str() + copy.size() || !std::isfinite(parsed)) return std::nullopt;
  return static_cast<float>(parsed);
}

float* numeric_slot(ParticleConfig& c, std::string_view key) {
  struct Entry {
    std::string_view key;
    float ParticleConfig::*field;
  };
  static constexpr Entry kScalars[] = {
      {"duration", &ParticleConfig::duration},
      {"particleLifespan", &ParticleConfig::life},
      {"particleLifespanVariance", &ParticleConfig::life_variance},
      {"angle", &ParticleConfig::angle},
      {"angleVariance", &ParticleConfig::angle_variance},
      {"speed", &ParticleConfig::speed},
      {"speedVariance", &ParticleConfig::speed_variance},
      {"startParticleSize", &ParticleConfig::start_size},
      {"startParticleSizeVariance", &ParticleConfig::start_size_variance},
      {"finishParticleSize", &ParticleConfig::end_size},
      {"finishParticleSizeVariance", &ParticleConfig::end_size_variance},
      {"rotationStart", &ParticleConfig::rotation_start},
      {"rotationEnd", &ParticleConfig::rotation_end},
  };
  for (const Entry& entry : kScalars) {
    if (entry.key == key) return &(c.*entry.field);
  }
  if (key == "gravityx") return &c.gravity.x;
  if (key == "gravityy") return &c.gravity.y;
  if (key == "sourcePositionVariancex") return &c.source_variance.x;
  if (key == "sourcePositionVariancey") return &c.source_variance.y;

  // Colours: "<start|finish>Color[Variance]<Red|Green|Blue|Alpha>"; variances are tried first
  // because "startColorVarianceRed" also starts with "startColor".
  struct ColorEntry {
    std::string_view prefix;
    ColorF ParticleConfig::*field;
  };
  static constexpr ColorEntry kColors[] = {
      {"startColorVariance", &ParticleConfig::start_color_variance},
      {"finishColorVariance", &ParticleConfig::end_color_variance},
      {"startColor", &ParticleConfig::start_color},
      {"finishColor", &ParticleConfig::end_color},
  };
  for (const ColorEntry& entry : kColors) {
    if (!key.starts_with(entry.prefix)) continue;
    const std::string_view channel = key.substr(entry.prefix.size());
    ColorF& color = c.*entry.field;
    if (channel == "Red") return &color.r;
    if (channel == "Green") return &color.g;
    if (channel == "Blue") return &color.b;
    if (channel == "Alpha") return &color.a;
    return nullptr;
  }
  return nullptr;
}

void apply(ParticleConfig& config, std::string_view key, std::string_view type,
           std::string_view text) {
  if (key == "textureFileName") {
    if (type == "string") config.texture_file = std::string(text);
    return;
  }
  const std::optional<float> number = number_of(type, text);
  if (!number) return;
  if (key == "maxParticles") {
    const float rounded = std::round(*number);
    config.max_particles =
        rounded <= 0.0f ? 0 : static_cast<int>(std::fmin(rounded, float{kMaxParticlesCap}));
    return;
  }
  if (float* slot = numeric_slot(config, key)) *slot = *number;
}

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
    const std::size_t second = first == std::string_view::npos ? first : record.find('\x1f', first + 1);
    if (second == std::string_view::npos) continue;
    apply(config, record.substr(0, first), record.substr(first + 1, second - first - 1),
          record.substr(second + 1));
  }
  return config;
}

}  // namespace stage
