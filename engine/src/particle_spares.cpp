// The spare storage of particle emitters that are gone; see stage/particle_spares.h.
#include "stage/particle_spares.h"

#include <algorithm>

namespace stage {

ParticleSpares::ParticleSpares() {
  // Reserved up front, so that giving back never allocates in the middle of a frame.
  pools_.reserve(kRoom);
  names_.reserve(kRoom);
}

void ParticleSpares::take_pool(std::size_t count, std::vector<ParticleState>& into) {
  auto best = pools_.end();
  for (auto it = pools_.begin(); it != pools_.end(); ++it) {
    if (it->capacity() >= count && (best == pools_.end() || it->capacity() < best->capacity())) {
      best = it;
    }
  }
  if (best == pools_.end()) return;
  into = std::move(*best);
  pools_.erase(best);
}

void ParticleSpares::give_pool(std::vector<ParticleState>&& pool) {
  if (pool.capacity() > 0 && pools_.size() < kRoom) pools_.push_back(std::move(pool));
}

void ParticleSpares::take_name(std::string_view name, std::string& into) {
  if (names_.empty()) return;
  auto roomiest = std::max_element(names_.begin(), names_.end(), [](const auto& a, const auto& b) {
    return a.capacity() < b.capacity();
  });
  if (roomiest->capacity() < name.size()) return;
  into = std::move(*roomiest);
  names_.erase(roomiest);
}

void ParticleSpares::give_name(std::string&& name) {
  if (name.capacity() > std::string().capacity() && names_.size() < kRoom) {
    names_.push_back(std::move(name));
  }
}

}  // namespace stage
