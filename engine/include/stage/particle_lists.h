// Parsed particle lists, by file: each file is read and parsed once and the result is shared by
// every emitter made from it (a burst per tap would otherwise re-read its file every time).
#pragma once

#include <functional>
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
  void clear() {
    lists_.clear();
    by_name_.clear();
  }
  // How many files were read so far (the malformed ones included).
  std::size_t size() const { return lists_.size(); }

 private:
  // By resolved path, so a new asset folder never serves an old folder's list; nullptr marks a
  // malformed file.
  std::unordered_map<std::string, std::shared_ptr<const ParticleConfig>> lists_;
  // Lists already parsed, by the name asked for in the folder `by_name_root_`: a burst's look-up
  // then neither builds a path nor asks the file system.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  std::unordered_map<std::string, std::shared_ptr<const ParticleConfig>, NameHash, std::equal_to<>>
      by_name_;
  std::string by_name_root_;
};

}  // namespace stage
