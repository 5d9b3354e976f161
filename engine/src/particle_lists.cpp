// Reads and parses each particle list once.
#include "stage/particle_lists.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "stage/assets.h"

namespace stage {
namespace {

// Returns nullopt only when opening or reading fails. An empty file gives an empty string:
// inserting no characters marks text as failed, but only the state of in is tested.
std::optional<std::string> read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

}  // namespace

std::shared_ptr<const ParticleConfig> ParticleLists::find(Assets& assets, std::string_view file) {
  // A by_name_ hit skips file_path, so its entries hold only for the root they were made under.
  // lists_ is keyed by the resolved path and outlives a change of root.
  if (assets.root() != by_name_root_) {
    by_name_.clear();
    by_name_root_ = assets.root();
  }
  if (auto it = by_name_.find(file); it != by_name_.end()) return it->second;
  const std::string path = assets.file_path(file);
  if (auto it = lists_.find(path); !path.empty() && it != lists_.end()) {
    // A null entry marks a file that failed to parse. It stays out of by_name_, so each later
    // request comes through here and reports again.
    if (!it->second) {
      assets.report_missing_once("particle list (malformed)", file);
    } else {
      by_name_.emplace(std::string(file), it->second);
    }
    return it->second;
  }
  const std::optional<std::string> text = path.empty() ? std::nullopt : read_text(path);
  if (!text) {
    // Not remembered: the file may still appear (a missing file costs one look-up per burst).
    assets.report_missing_once("particle list", file);
    return nullptr;
  }
  std::optional<ParticleConfig> parsed = parse_particle_plist(*text);
  std::shared_ptr<const ParticleConfig> list;
  if (parsed) {
    list = std::make_shared<const ParticleConfig>(std::move(*parsed));
    by_name_.emplace(std::string(file), list);
  } else {
    assets.report_missing_once("particle list (malformed)", file);
  }
  // Null is stored too, which keeps a malformed file from being read again.
  lists_.emplace(path, list);
  return list;
}

}  // namespace stage
