// Fuzz target: the particle-list reader. Any text must either be refused or give settings an
// emitter can use: every number finite, the pool within its cap.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "stage/particle_config.h"

namespace {

void require_finite(float value) {
  if (!std::isfinite(value)) std::abort();
}

void require_finite(const stage::ColorF& c) {
  for (float v : {c.r, c.g, c.b, c.a}) require_finite(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto config = stage::parse_particle_plist(text);
  if (!config) return 0;
  const stage::ParticleConfig& c = *config;
  if (c.max_particles < 0 || c.max_particles > 10000) std::abort();
  for (float v :
       {c.duration, c.life, c.life_variance, c.angle, c.angle_variance, c.speed, c.speed_variance,
        c.gravity.x, c.gravity.y, c.source_variance.x, c.source_variance.y, c.start_size,
        c.start_size_variance, c.end_size, c.end_size_variance, c.rotation_start, c.rotation_end}) {
    require_finite(v);
  }
  for (const stage::ColorF& colour :
       {c.start_color, c.start_color_variance, c.end_color, c.end_color_variance}) {
    require_finite(colour);
  }
  return 0;
}
