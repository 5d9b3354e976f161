// What particle emitters that are gone leave for new ones: their particle storage and their
// names' storage, so that a burst after the first allocates nothing. Each director keeps one
// (Director::particle_spares) for the emitters of its scenes; at most kRoom of each wait.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "stage/particle_config.h"
#include "stage/types.h"

namespace stage {

// One particle of an emitter: where it is and how it changes over its life.
struct ParticleState {
  Vec2 position, velocity;
  float age = 0, life = 0;
  float size = 0, size_delta = 0;
  ColorF color, color_delta;
  float rotation = 0, rotation_delta = 0;
};

class ParticleSpares {
 public:
  // At most this many pools and names wait for reuse: more bursts than that at once are rare.
  static constexpr std::size_t kRoom = 16;

  ParticleSpares();
  // The smallest spare storage that holds `count` particles (moved into `into`), if any.
  void take_pool(std::size_t count, std::vector<ParticleState>& into);
  // Keeps `pool`'s storage when there is room.
  void give_pool(std::vector<ParticleState>&& pool);
  // The roomiest spare name storage (moved into `into`) when it holds `name`.
  void take_name(std::string_view name, std::string& into);
  // Keeps the storage of a name too long to be stored inside the string, when there is room.
  void give_name(std::string&& name);

 private:
  std::vector<std::vector<ParticleState>> pools_;
  std::vector<std::string> names_;
};

}  // namespace stage
