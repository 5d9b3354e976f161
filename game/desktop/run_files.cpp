// Two names are the same file when they reach the same device and inode (links, "./x" and "x",
// a standard stream redirected to the file), or, for files that do not exist yet, when their
// normalised absolute paths are equal. Devices and pipes (/dev/null, a terminal) may be named
// more than once: nothing read from them is overwritten.
#include "run_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_identity.h"
#include "stage/store.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// The files the store writes beside its main file: its temporary file and its copy's two.
constexpr std::string_view kStoreSuffixes[] = {"", ".tmp", ".bak", ".bak.tmp"};
constexpr std::size_t kLongestSuffix = std::string_view(".bak.tmp").size();

struct NamedFile {
  std::string role;  // e.g. "--trace", "the store file"
  std::string path;  // as given; for a standard stream, what it is called
  int stream = -1;   // the standard stream it is, or -1 for a path
};

struct Identity {
  bool shareable = false;  // a device or a pipe
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  fs::path normalised;  // for a file that does not exist yet
};

Identity identify(const NamedFile& file) {
  Identity id;
  struct stat info {};
  const int status =
      file.stream >= 0 ? ::fstat(file.stream, &info) : ::stat(file.path.c_str(), &info);
  if (status == 0) {
    id.exists = true;
    id.shareable = !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
    id.device = info.st_dev;
    id.inode = info.st_ino;
    return id;
  }
  std::error_code error;
  id.normalised = fs::weakly_canonical(fs::absolute(file.path, error), error);
  if (error) id.normalised = fs::absolute(file.path).lexically_normal();
  return id;
}

bool same_file(const Identity& a, const Identity& b) {
  if (a.shareable || b.shareable || a.exists != b.exists) return false;
  if (a.exists) return a.device == b.device && a.inode == b.inode;
  return a.normalised == b.normalised;
}

std::string data_folder(const Options& options) {
  return options.data_dir.empty() ? stage::FileStore::default_folder(kDataFolderName)
                                  : options.data_dir;
}

std::vector<NamedFile> named_files(const Options& options) {
  std::vector<NamedFile> files;
  if (options.script == "-") {
    files.push_back({"--script", "standard input", STDIN_FILENO});
  } else if (!options.script.empty()) {
    files.push_back({"--script", options.script});
  }
  if (options.trace == "-") {
    files.push_back({"--trace", "standard output", STDOUT_FILENO});
  } else if (!options.trace.empty()) {
    files.push_back({"--trace", options.trace});
  }
  if (!options.record.empty()) files.push_back({"--record", options.record});
  const fs::path store = fs::path(data_folder(options)) / kStoreFileName;
  for (const std::string_view suffix : kStoreSuffixes) {
    files.push_back({"the store's files", store.string() + std::string(suffix)});
  }
  return files;
}

std::optional<int> refuse_shared_files(const Options& options) {
  const std::vector<NamedFile> files = named_files(options);
  std::vector<Identity> ids;
  for (const NamedFile& file : files) ids.push_back(identify(file));
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (std::size_t j = i + 1; j < files.size(); ++j) {
      if (files[i].role == files[j].role || !same_file(ids[i], ids[j])) continue;
      return fail(files[i].role + " and " + files[j].role + " name the same file (" +
                  files[j].path + "); give each a file of its own");
    }
  }
  return std::nullopt;
}

// The store names its files inside the folder; a name the system cannot hold would otherwise
// look like an unreadable (damaged) store.
std::optional<int> refuse_long_data_dir(const Options& options) {
  const std::string folder = data_folder(options);
  for (const auto& part : fs::path(folder)) {
    if (part.string().size() > NAME_MAX) {
      return fail("--data-dir: the folder name is too long (a name in it has " +
                  std::to_string(part.string().size()) + " characters; at most " +
                  std::to_string(NAME_MAX) + " are allowed)");
    }
  }
  const std::size_t longest = folder.size() + 1 + kStoreFileName.size() + kLongestSuffix;
  if (longest >= PATH_MAX) {
    return fail("--data-dir: the folder name is too long (" + std::to_string(folder.size()) +
                " characters; the store's files need it under " +
                std::to_string(PATH_MAX - 1 - kStoreFileName.size() - kLongestSuffix) + ")");
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> check_run_files(const Options& options) {
  if (auto refused = refuse_long_data_dir(options)) return refused;
  return refuse_shared_files(options);
}

}  // namespace desktop
