// Reads a particle property list with pugixml. The document is a <plist> holding one <dict>
// whose children alternate <key> and a value element (<real>, <integer>, <string>, <true/>,
// <false/>). Keys we do not know are skipped; a known key whose value has the wrong type keeps
// its default, so one bad entry does not throw away the rest of the effect.
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "stage/particle_config.h"

namespace stage {
namespace {

// A generous bound so that a damaged file cannot make an emitter allocate gigabytes.
constexpr int kMaxParticlesCap = 10000;

std::optional<float> number_of(const pugi::xml_node& value) {
  const std::string_view type = value.name();
  if (type == "true") return 1.0f;
  if (type == "false") return 0.0f;
  if (type != "real" && type != "integer") return std::nullopt;
  std::string_view text = value.child_value();
  while (!text.empty() && std::strchr(" \t\r\n", text.front())) text.remove_prefix(1);
  while (!text.empty() && std::strchr(" \t\r\n", text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double parsed = 0.0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, parsed);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(parsed)) {
    return std::nullopt;
  }
  return static_cast<float>(parsed);
}

// Where a numeric key's value goes; nullptr for keys that are not numeric.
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

  // Colours: "<start|finish>Color[Variance]<Red|Green|Blue|Alpha>".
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
    // "startColorVarianceRed" also starts with "startColor"; the variance entries come first, so
    // reaching here with an unknown channel means an unknown key.
    return nullptr;
  }
  return nullptr;
}

void apply(ParticleConfig& config, std::string_view key, const pugi::xml_node& value) {
  if (key == "textureFileName") {
    if (std::string_view(value.name()) == "string") config.texture_file = value.child_value();
    return;
  }
  const std::optional<float> number = number_of(value);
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
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(xml_text.data(), xml_text.size());
  if (!parsed) return std::nullopt;
  const pugi::xml_node dict = document.child("plist").child("dict");
  if (!dict) return std::nullopt;

  ParticleConfig config;
  for (pugi::xml_node node = dict.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element || std::string_view(node.name()) != "key") continue;
    pugi::xml_node value = node.next_sibling();
    while (value && value.type() != pugi::node_element) value = value.next_sibling();
    // A key followed by another key has no value; the loop picks the second key up next.
    if (!value || std::string_view(value.name()) == "key") continue;
    apply(config, node.child_value(), value);
    node = value;
  }
  return config;
}

}  // namespace stage
