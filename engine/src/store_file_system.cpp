// The file store's system calls on the real file system.
#include "stage/store_file_system.h"

#include <fcntl.h>
#include <unistd.h>

namespace stage {
namespace {

// Adds no retries or messages: results and errno reach the caller as the system left them, so
// write_all and read_store_file handle EINTR and short counts themselves.
class SystemFileSystem final : public StoreFileSystem {
 public:
  int open(const std::string& path, bool write) override {
    // O_TRUNC empties a temporary file left by an interrupted flush, so no old bytes trail the new
    // text.
    const int flags = write ? O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC : O_RDONLY | O_CLOEXEC;
    // The mode counts only when the call creates the file: owner access alone.
    return ::open(path.c_str(), flags, 0600);
  }
  int open_folder(const std::string& path) override {
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  ssize_t read(int fd, void* buffer, std::size_t size) override { return ::read(fd, buffer, size); }
  ssize_t write(int fd, const void* bytes, std::size_t size) override {
    return ::write(fd, bytes, size);
  }
  int fsync(int fd) override { return ::fsync(fd); }
  int close(int fd) override { return ::close(fd); }
  int rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str());
  }
  int unlink(const std::string& path) override { return ::unlink(path.c_str()); }
  int mkdir(const std::string& path) override { return ::mkdir(path.c_str(), 0700); }
  // Follows symbolic links, so a link to a folder counts as one. On failure `folder` stays
  // untouched and errno tells make_folders whether the path is absent.
  int is_folder(const std::string& path, bool& folder) override {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return -1;
    folder = S_ISDIR(info.st_mode);
    return 0;
  }
};

}  // namespace

StoreFileSystem& system_file_system() {
  static SystemFileSystem instance;
  return instance;
}

}  // namespace stage
