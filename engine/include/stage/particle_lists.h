// Parsed particle lists, by file: each file is read and parsed once and the result is shared by
// every emitter made from it (a burst per tap would otherwise re-read its file every time).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "stage/particle_config.h"

namespace stage {

class Assets;

// The parsed lists by file, owned by the director.
class ParticleLists {
 public:
  // The parsed list named `file` in `assets`, or nullptr when it is missing or malformed (each
  // reported once through `assets`).
  std::shared_ptr<const ParticleConfig> find(Assets& assets, std::string_view file);
  // Forgets every parsed list.
  void clear() { lists_.clear(); }
  // How many files were read so far (the malformed ones included).
  std::size_t size() const { return lists_.size(); }

 private:
  // By resolved path, so a new asset folder never serves an old folder's list; nullptr marks a
  // malformed file.
  std::unordered_map<std::string, std::shared_ptr<const ParticleConfig>> lists_;
};

}  // namespace stage
