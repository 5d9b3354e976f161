// The settings of a particle effect, read from the common XML property-list format for 2D
// particle effects (a <dict> of <key>/<real|integer|string> pairs).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "stage/types.h"

namespace stage {

// A colour with float channels from 0 to 1.
struct ColorF {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

// The settings of one effect, as its property list gives them.
struct ParticleConfig {
  int max_particles = 0;
  float duration = -1.0f;  // seconds; -1 emits forever
  float life = 1.0f, life_variance = 0.0f;
  float angle = 90.0f, angle_variance = 0.0f;  // degrees, counter-clockwise from +x
  float speed = 0.0f, speed_variance = 0.0f;
  Vec2 gravity{};
  Vec2 source_variance{};
  float start_size = 16.0f, start_size_variance = 0.0f;
  float end_size = -1.0f, end_size_variance = 0.0f;  // -1: keep the start size
  ColorF start_color{}, start_color_variance{0, 0, 0, 0};
  ColorF end_color{}, end_color_variance{0, 0, 0, 0};
  float rotation_start = 0.0f, rotation_end = 0.0f;
  std::string texture_file;
};

// Parses the text of a property list; nullopt when it is not a well-formed particle list.
// Native builds parse with pugixml; the web build brings its own implementation.
std::optional<ParticleConfig> parse_particle_plist(std::string_view xml_text);

}  // namespace stage

namespace stage {

// Applies one entry of a particle property list to `config`: its key, the name of its value
// element ("real", "integer", "string", "true" or "false") and that element's text. Unknown keys
// are skipped; a known key whose value has the wrong type keeps its default, so one bad entry
// does not throw away the rest of the effect. Every reader of the format shares these rules.
void apply_particle_setting(ParticleConfig& config, std::string_view key,
                            std::string_view value_type, std::string_view value_text);

}  // namespace stage
