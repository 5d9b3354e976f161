// The system calls the file store makes, behind one small interface, so that a test can watch
// them (count the syncs) or replay them against a model of a disk that loses power. Each call
// behaves as its POSIX namesake: -1 with errno set on failure.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace stage {

class StoreFileSystem {
 public:
  virtual ~StoreFileSystem() = default;
  // Opens `path` for reading (`write` false) or for writing, created when absent (mode 0600) and
  // emptied. Returns a descriptor.
  virtual int open(const std::string& path, bool write) = 0;
  // Opens a folder so that it can be synced.
  virtual int open_folder(const std::string& path) = 0;
  virtual ssize_t read(int fd, void* buffer, std::size_t size) = 0;
  virtual ssize_t write(int fd, const void* bytes, std::size_t size) = 0;
  // Makes what was written through `fd` durable; for a folder, its entries (names created,
  // renamed or removed in it).
  virtual int fsync(int fd) = 0;
  virtual int close(int fd) = 0;
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int unlink(const std::string& path) = 0;
  // Creates a folder with mode 0700.
  virtual int mkdir(const std::string& path) = 0;
  // 0 and whether `path` is a folder, or -1 (ENOENT when there is nothing there).
  virtual int is_folder(const std::string& path, bool& folder) = 0;
};

// The real system calls.
StoreFileSystem& system_file_system();

}  // namespace stage
