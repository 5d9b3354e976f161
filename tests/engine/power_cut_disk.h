// A disk in memory that remembers what reached it for good: the file store's system calls run
// against it, and afterwards every state a power cut could have left at each point can be built.
//
// The model is a strict POSIX file system: a file's bytes are durable once the file is fsynced; a
// name created, renamed or removed in a folder (mkdir included) is durable once that folder is
// fsynced. A power cut keeps everything durable and any mix of what was not: each un-synced name
// change kept or dropped, each file with its synced or its latest bytes.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "stage/store_file_system.h"

namespace power_cut {

// What a disk holds: folders and files by absolute path.
struct Image {
  std::set<std::string> folders;
  std::map<std::string, std::string> files;
  bool operator<(const Image& other) const {
    return folders != other.folders ? folders < other.folders : files < other.files;
  }
};

inline std::string parent_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

class Disk : public stage::StoreFileSystem {
 public:
  explicit Disk(Image start) : start_(std::move(start)), now_(start_) {
    for (const auto& [path, bytes] : start_.files) {
      inode_of_[path] = new_inode(bytes);
      start_inodes_[path] = inode_of_[path];
    }
  }

  // Calls made so far that matter to durability; a power cut may come after any of them.
  std::size_t steps() const { return log_.size(); }
  std::size_t file_syncs() const { return count(Kind::SyncFile); }
  // The folders synced, in order.
  std::vector<std::string> folder_syncs() const {
    std::vector<std::string> synced;
    for (const Step& step : log_) {
      if (step.kind == Kind::SyncFolder) synced.push_back(step.path);
    }
    return synced;
  }

  // Every distinct state a power cut right after the first `prefix` steps may leave.
  std::set<Image> crash_states(std::size_t prefix) const;

  int open(const std::string& path, bool write) override {
    if (!reachable(now_, parent_of(path))) return fail(ENOENT);
    if (now_.folders.count(path) != 0) return fail(EISDIR);
    if (!write) {
      if (now_.files.count(path) == 0) return fail(ENOENT);
      return add_descriptor({path, inode_of_.at(path), false, 0});
    }
    if (now_.files.count(path) == 0) {
      inode_of_[path] = new_inode("");
      log_.push_back({Kind::Name, path, {}, inode_of_[path]});
    } else {
      set_bytes(inode_of_[path], "");
    }
    now_.files[path].clear();
    return add_descriptor({path, inode_of_[path], false, 0});
  }
  int open_folder(const std::string& path) override {
    if (!reachable(now_, path)) return fail(ENOENT);
    return add_descriptor({path, -1, true, 0});
  }
  ssize_t read(int fd, void* buffer, std::size_t size) override {
    Descriptor& d = descriptors_.at(fd);
    const std::string& bytes = inodes_[static_cast<std::size_t>(d.inode)].back();
    const std::size_t n = std::min(size, bytes.size() - d.offset);
    std::memcpy(buffer, bytes.data() + d.offset, n);
    d.offset += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(int fd, const void* bytes, std::size_t size) override {
    const Descriptor& d = descriptors_.at(fd);
    std::string now = inodes_[static_cast<std::size_t>(d.inode)].back();
    now.append(static_cast<const char*>(bytes), size);
    set_bytes(d.inode, now);
    for (auto& [path, inode] : inode_of_) {
      if (inode == d.inode && now_.files.count(path) != 0) now_.files[path] = now;
    }
    return static_cast<ssize_t>(size);
  }
  int fsync(int fd) override {
    const Descriptor& d = descriptors_.at(fd);
    if (d.folder) {
      log_.push_back({Kind::SyncFolder, d.path, {}, -1});
    } else {
      log_.push_back(
          {Kind::SyncFile, {}, {}, d.inode, inodes_[static_cast<std::size_t>(d.inode)].size() - 1});
    }
    return 0;
  }
  int close(int fd) override { return descriptors_.erase(fd) == 1 ? 0 : fail(EBADF); }
  int rename(const std::string& from, const std::string& to) override {
    if (now_.files.count(from) == 0) return fail(ENOENT);
    if (!reachable(now_, parent_of(to))) return fail(ENOENT);
    if (now_.folders.count(to) != 0) return fail(EISDIR);
    const int inode = inode_of_.at(from);
    now_.files[to] = now_.files[from];
    now_.files.erase(from);
    inode_of_[to] = inode;
    inode_of_.erase(from);
    log_.push_back({Kind::Name, to, from, inode});
    return 0;
  }
  int unlink(const std::string& path) override {
    if (now_.files.erase(path) == 0) return fail(ENOENT);
    inode_of_.erase(path);
    log_.push_back({Kind::Name, {}, path, -1});
    return 0;
  }
  int mkdir(const std::string& path) override {
    if (!reachable(now_, parent_of(path))) return fail(ENOENT);
    if (now_.folders.count(path) != 0 || now_.files.count(path) != 0) return fail(EEXIST);
    now_.folders.insert(path);
    log_.push_back({Kind::Folder, path, {}, -1});
    return 0;
  }
  int is_folder(const std::string& path, bool& folder) override {
    if (reachable(now_, path)) {
      folder = true;
      return 0;
    }
    if (reachable(now_, parent_of(path)) && now_.files.count(path) != 0) {
      folder = false;
      return 0;
    }
    return fail(ENOENT);
  }

 private:
  // Name: a file's name made (path, from empty), moved (path and from) or removed (from only).
  enum class Kind { Name, Folder, SyncFile, SyncFolder, Bytes };
  struct Step {
    Kind kind;
    std::string path;
    std::string from;
    int inode = -1;
    std::size_t version = 0;  // Bytes, SyncFile: the inode's version
  };
  struct Descriptor {
    std::string path;
    int inode;
    bool folder;
    std::size_t offset;
  };

  static int fail(int error) {
    errno = error;
    return -1;
  }
  static bool reachable(const Image& image, const std::string& folder) {
    for (std::string at = folder;; at = parent_of(at)) {
      if (image.folders.count(at) == 0) return false;
      if (at == "/") return true;
    }
  }
  std::size_t count(Kind kind) const {
    std::size_t n = 0;
    for (const Step& step : log_) n += step.kind == kind ? 1 : 0;
    return n;
  }
  int new_inode(const std::string& bytes) {
    inodes_.push_back({bytes});
    return static_cast<int>(inodes_.size()) - 1;
  }
  void set_bytes(int inode, const std::string& bytes) {
    auto& versions = inodes_[static_cast<std::size_t>(inode)];
    versions.push_back(bytes);
    log_.push_back({Kind::Bytes, {}, {}, inode, versions.size() - 1});
  }
  int add_descriptor(Descriptor d) {
    descriptors_[next_fd_] = std::move(d);
    return next_fd_++;
  }

  Image start_;
  Image now_;
  std::map<std::string, int> start_inodes_;
  std::map<std::string, int> inode_of_;
  std::vector<std::vector<std::string>> inodes_;  // every version of each file's bytes
  std::vector<Step> log_;
  std::map<int, Descriptor> descriptors_;
  int next_fd_ = 3;
};

inline std::set<Image> Disk::crash_states(std::size_t prefix) const {
  // Which name changes are durable: those of a folder synced later within the prefix.
  std::vector<std::size_t> open_names;  // steps of name changes not yet durable
  std::vector<bool> durable(prefix, false);
  std::map<int, std::size_t> synced_version;
  std::map<int, std::size_t> latest_version;
  for (const auto& [path, inode] : start_inodes_) synced_version[inode] = 0;
  for (std::size_t i = 0; i < prefix; ++i) {
    const Step& step = log_[i];
    if (step.kind == Kind::SyncFolder) {
      for (std::size_t j = 0; j < i; ++j) {
        const Step& change = log_[j];
        const bool in_folder =
            (change.kind == Kind::Folder && parent_of(change.path) == step.path) ||
            (change.kind == Kind::Name &&
             ((!change.path.empty() && parent_of(change.path) == step.path) ||
              (!change.from.empty() && parent_of(change.from) == step.path)));
        if (in_folder) durable[j] = true;
      }
    } else if (step.kind == Kind::SyncFile) {
      synced_version[step.inode] = step.version;
    } else if (step.kind == Kind::Bytes) {
      latest_version[step.inode] = step.version;
    }
  }
  for (std::size_t i = 0; i < prefix; ++i) {
    const Kind kind = log_[i].kind;
    if ((kind == Kind::Name || kind == Kind::Folder) && !durable[i]) open_names.push_back(i);
  }
  // Files whose latest bytes may or may not have reached the disk.
  std::vector<int> open_bytes;
  for (const auto& [inode, version] : latest_version) {
    const auto synced = synced_version.find(inode);
    if (synced == synced_version.end() || synced->second != version) open_bytes.push_back(inode);
  }
  std::set<Image> states;
  const std::size_t choices = open_names.size() + open_bytes.size();
  for (std::size_t mask = 0; mask < (std::size_t{1} << choices); ++mask) {
    std::vector<bool> kept = durable;
    for (std::size_t k = 0; k < open_names.size(); ++k) kept[open_names[k]] = (mask >> k) & 1u;
    std::map<int, std::size_t> version = synced_version;  // unsynced new files: empty (0)
    for (std::size_t k = 0; k < open_bytes.size(); ++k) {
      if ((mask >> (open_names.size() + k)) & 1u)
        version[open_bytes[k]] = latest_version.at(open_bytes[k]);
    }
    Image image{start_.folders, {}};
    std::map<std::string, int> names = start_inodes_;
    for (std::size_t i = 0; i < prefix; ++i) {
      const Step& step = log_[i];
      if (!kept[i]) continue;
      if (step.kind == Kind::Folder) image.folders.insert(step.path);
      if (step.kind != Kind::Name) continue;
      if (!step.from.empty()) names.erase(step.from);
      if (!step.path.empty()) names[step.path] = step.inode;
    }
    for (const auto& [path, inode] : names) {
      if (!reachable(image, parent_of(path))) continue;
      const auto v = version.find(inode);
      image.files[path] =
          v == version.end() ? std::string() : inodes_[static_cast<std::size_t>(inode)][v->second];
    }
    for (auto it = image.folders.begin(); it != image.folders.end();) {
      it = reachable(image, *it) ? std::next(it) : image.folders.erase(it);
    }
    states.insert(std::move(image));
  }
  return states;
}

}  // namespace power_cut
