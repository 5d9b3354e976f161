// The rules shared by every reader of particle property lists: which key sets which setting and
// how a value element's text becomes a number.
#include "stage/particle_config.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "decimal.h"

namespace stage {
namespace {

// A generous bound so that a damaged file cannot make an emitter allocate gigabytes.
constexpr int kMaxParticlesCap = 10000;

std::optional<float> number_of(std::string_view type, std::string_view text) {
  if (type == "true") return 1.0f;
  if (type == "false") return 0.0f;
  if (type != "real" && type != "integer") return std::nullopt;
  while (!text.empty() && std::strchr(" \t\r\n", text.front())) text.remove_prefix(1);
  while (!text.empty() && std::strchr(" \t\r\n", text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double parsed = 0.0;
  if (!detail::parse_decimal(text, parsed)) return std::nullopt;
  // A finite double can still be beyond float range; an infinite setting would turn every
  // particle's position into NaN, so it is refused like a value of the wrong type.
  const auto value = static_cast<float>(parsed);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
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

}  // namespace

void apply_particle_setting(ParticleConfig& config, std::string_view key,
                            std::string_view value_type, std::string_view value_text) {
  if (key == "textureFileName") {
    if (value_type == "string") config.texture_file = std::string(value_text);
    return;
  }
  const std::optional<float> number = number_of(value_type, value_text);
  if (!number) return;
  if (key == "maxParticles") {
    const float rounded = std::round(*number);
    config.max_particles =
        rounded <= 0.0f ? 0 : static_cast<int>(std::fmin(rounded, float{kMaxParticlesCap}));
    return;
  }
  if (float* slot = numeric_slot(config, key)) *slot = *number;
}

}  // namespace stage
