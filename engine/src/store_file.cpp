// The desktop key-value store: one small text file, replaced atomically on every flush, plus a
// copy replaced the same way right after it.
//
// File format (UTF-8 text, "\n" line ends):
//   HEADER               the line the game names its files with, e.g. "my-game-store 1"
//   KEY=VALUE            one line per key, sorted by key; VALUE is a decimal int32
//   checksum=xxxxxxxx    CRC-32 (IEEE) of every byte before this line, 8 lowercase hex digits
//
// A flush writes "<path>.tmp", fsyncs it, renames it over <path> and fsyncs the folder; then it
// does the same for "<path>.bak" through "<path>.bak.tmp". Because rename replaces a file in one
// step, a crash at any instant leaves each of the two files either old or new, never mixed. The
// checksum catches damage from anything else (a truncated copy, a flipped byte, an editor).
// Folders the flush has to create are synced, with the folder above the outermost new one, before
// any file is written in them: otherwise a power cut could forget the folder and all in it.
// Every system call goes through a StoreFileSystem, so that tests can replay them.
#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "decimal.h"
#include "stage/log.h"
#include "stage/store.h"
#include "stage/store_file_system.h"
#include "store_format.h"

namespace stage {
namespace {

constexpr std::string_view kTag = "store";
constexpr std::string_view kChecksumPrefix = "checksum=";
// Far more than the game's 72 keys will ever need; anything larger is not ours.
constexpr std::size_t kMaxFileSize = 1 << 20;

using Values = std::map<std::string, int, std::less<>>;

std::uint32_t crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char ch : bytes) {
    crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFu;
}

// Printable ASCII without '=' (it ends the key) and never empty. Newlines are outside the
// printable range, so a key can never break a line.
bool valid_key(std::string_view key) {
  if (key.empty()) return false;
  for (const char ch : key) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c > 0x7E || c == '=') return false;
  }
  return true;
}

std::string encode(std::string_view header, const Values& values) {
  std::string text(header);
  for (const auto& [key, value] : values) {
    text += key;
    text += '=';
    text += std::to_string(value);
    text += '\n';
  }
  char checksum[16];
  std::snprintf(checksum, sizeof checksum, "%08x", static_cast<unsigned>(crc32(text)));
  text += kChecksumPrefix;
  text += checksum;
  text += '\n';
  return text;
}

std::optional<std::uint32_t> parse_hex32(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  std::uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// The values of a well-formed file, or nullopt when anything about it is off.
std::optional<Values> decode(std::string_view header, std::string_view text) {
  if (!text.starts_with(header)) return std::nullopt;
  // The checksum line is the last line; a trailing newline after it is optional.
  std::string_view body = text;
  if (body.ends_with('\n')) body.remove_suffix(1);
  const std::size_t last_break = body.rfind('\n');
  if (last_break == std::string_view::npos || last_break + 1 < header.size()) return std::nullopt;
  const std::string_view checksum_line = body.substr(last_break + 1);
  const std::string_view covered = text.substr(0, last_break + 1);
  if (!checksum_line.starts_with(kChecksumPrefix)) return std::nullopt;
  const auto checksum = parse_hex32(checksum_line.substr(kChecksumPrefix.size()));
  if (!checksum || *checksum != crc32(covered)) return std::nullopt;

  Values values;
  std::string_view lines = covered.substr(header.size());
  std::string_view previous_key;
  while (!lines.empty()) {
    const std::size_t line_end = lines.find('\n');  // covered ends with '\n'
    const std::string_view line = lines.substr(0, line_end);
    lines.remove_prefix(line_end + 1);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = line.substr(0, equals);
    const auto value = detail::parse_int32(line.substr(equals + 1));
    // Keys are written sorted and unique; anything else was not written by us.
    if (!valid_key(key) || !value || (!previous_key.empty() && key <= previous_key)) {
      return std::nullopt;
    }
    values.emplace(std::string(key), *value);
    previous_key = key;
  }
  return values;
}

enum class ReadResult { Missing, Unreadable, Damaged, Good };

ReadResult read_store_file(StoreFileSystem& fs, const std::string& path, std::string_view header,
                           Values& out) {
  const int fd = fs.open(path, false);
  if (fd < 0) {
    return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Unreadable;
  }
  std::string text;
  char buffer[4096];
  ReadResult failure = ReadResult::Good;
  for (;;) {
    const ssize_t n = fs.read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failure = ReadResult::Unreadable;
      break;
    }
    if (text.size() + static_cast<std::size_t>(n) > kMaxFileSize) {
      failure = ReadResult::Damaged;
      break;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  const int read_errno = errno;
  fs.close(fd);
  errno = read_errno;
  if (failure != ReadResult::Good) return failure;
  auto values = decode(header, text);
  if (!values) return ReadResult::Damaged;
  out = std::move(*values);
  return ReadResult::Good;
}

bool write_all(StoreFileSystem& fs, int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = fs.write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool fsync_folder(StoreFileSystem& fs, const std::string& folder) {
  const int fd = fs.open_folder(folder);
  if (fd < 0) return false;
  const bool ok = fs.fsync(fd) == 0;
  const int sync_errno = errno;
  fs.close(fd);
  errno = sync_errno;
  return ok;
}

// mkdir -p with mode 0700 for every folder it creates; `created` gets the new folders, the
// outermost first.
bool make_folders(StoreFileSystem& fs, const std::string& folder,
                  std::vector<std::string>& created) {
  bool is_folder = false;
  if (fs.is_folder(folder, is_folder) == 0) {
    if (!is_folder) errno = ENOTDIR;
    return is_folder;
  }
  if (errno != ENOENT) return false;
  const std::string parent = folder_of(folder);
  if (parent != folder && !make_folders(fs, parent, created)) return false;
  if (fs.mkdir(folder) == 0) {
    created.push_back(folder);
    return true;
  }
  return errno == EEXIST;
}

// A folder just made exists for good only once it is synced and so is the folder holding its
// name: each new folder, and the one that already existed above the outermost.
bool make_durable_folders(StoreFileSystem& fs, const std::string& folder) {
  std::vector<std::string> created;
  if (!make_folders(fs, folder, created)) return false;
  if (created.empty()) return true;
  for (auto it = created.rbegin(); it != created.rend(); ++it) {
    if (!fsync_folder(fs, *it)) return false;
  }
  return fsync_folder(fs, folder_of(created.front()));
}

std::string reason() {
  return std::strerror(errno);
}

// What a failed write's errno means to the player.
SaveProblem problem_of(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return SaveProblem::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return SaveProblem::Blocked;
    default:
      return SaveProblem::Other;
  }
}

}  // namespace

namespace detail {

std::optional<StoreValues> decode_store_text(std::string_view header_line, std::string_view text) {
  return decode(header_line, text);
}

std::string encode_store_text(std::string_view header_line, const StoreValues& values) {
  return encode(header_line, values);
}

}  // namespace detail

FileStore::FileStore(std::string path, std::string_view header)
    : FileStore(std::move(path), header, system_file_system()) {}

FileStore::FileStore(std::string path, std::string_view header, StoreFileSystem& file_system)
    : path_(std::move(path)), header_(std::string(header) + "\n"), fs_(file_system) {
  load();
}

std::string FileStore::default_folder(std::string_view folder_name) {
  std::string base;
  // XDG asks that a relative XDG_DATA_HOME be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
      const passwd* entry = ::getpwuid(::getuid());
      home = entry ? entry->pw_dir : nullptr;
    }
    base = std::string(home && home[0] ? home : ".") + "/.local/share";
  }
  return base + "/" + std::string(folder_name);
}

void FileStore::load() {
  values_.clear();
  const std::string backup = path_ + ".bak";
  Values loaded;
  const ReadResult main = read_store_file(fs_, path_, header_, loaded);
  const std::string main_problem = main == ReadResult::Unreadable ? reason() : std::string();
  if (main == ReadResult::Good) {
    values_ = std::move(loaded);
    return;
  }
  // A first run, a main file lost or damaged outside our control: the copy is the best we have.
  const ReadResult copy = read_store_file(fs_, backup, header_, loaded);
  const std::string copy_problem = copy == ReadResult::Unreadable ? reason() : std::string();
  if (copy == ReadResult::Good) values_ = std::move(loaded);
  if (main == ReadResult::Missing) {
    if (copy == ReadResult::Damaged) {
      log_warning(kTag, "damaged store file " + backup + "; starting empty");
    } else if (copy == ReadResult::Unreadable) {
      log_warning(kTag,
                  "cannot read store file " + backup + " (" + copy_problem + "); starting empty");
    }
    return;
  }
  const std::string what = main == ReadResult::Damaged
                               ? "damaged store file " + path_
                               : "cannot read store file " + path_ + " (" + main_problem + ")";
  if (copy == ReadResult::Good) {
    log_warning(kTag, what + "; using the copy " + backup);
  } else {
    log_warning(kTag, what + " and no good copy; starting empty");
  }
}

int FileStore::get_int(std::string_view key) {
  const auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

bool FileStore::contains(std::string_view key) {
  return values_.find(key) != values_.end();
}

void FileStore::set_int(std::string_view key, int value) {
  if (!valid_key(key)) {
    if (refused_keys_.find(key) == refused_keys_.end()) {
      refused_keys_.emplace(key);
      log_warning(kTag, "refused an invalid key (printable ASCII without '=' expected): \"" +
                            std::string(key) + "\"");
    }
    return;
  }
  values_.insert_or_assign(std::string(key), value);
}

bool FileStore::replace_file(const std::string& target, const std::string& contents) {
  const std::string temporary = target + ".tmp";
  const int fd = fs_.open(temporary, true);
  if (fd < 0) return false;
  const bool written = write_all(fs_, fd, contents) && fs_.fsync(fd) == 0;
  const int saved_errno = errno;
  fs_.close(fd);
  if (!written) {
    fs_.unlink(temporary);
    errno = saved_errno;
    return false;
  }
  if (fs_.rename(temporary, target) != 0) {
    // Say why the target could not be replaced, and leave no temporary file behind.
    const int rename_errno = errno;
    fs_.unlink(temporary);
    errno = rename_errno;
    return false;
  }
  return fsync_folder(fs_, folder_of(target));
}

void FileStore::flush() {
  // Every flush writes, changed or not: callers count on each flush reaching the disk.
  const std::string contents = encode(header_, values_);
  const std::string copy = path_ + ".bak";
  if (!make_durable_folders(fs_, folder_of(path_))) {
    problem_ = problem_of(errno);
    report_write_failure("cannot write store file " + path_ + " (" + reason() +
                         "); values are kept in memory only");
    return;
  }
  // The copy is written even when the main file cannot be replaced (a folder in its place, say):
  // the next launch then loads the copy, so the session's progress is not lost.
  const bool main_written = replace_file(path_, contents);
  const int main_error = errno;
  const bool copy_written = replace_file(copy, contents);
  const int copy_error = errno;
  // One good file is enough for the next launch; only both failing leaves nothing saved.
  problem_ = main_written || copy_written ? SaveProblem::None : problem_of(main_error);
  if (main_written && copy_written) {
    write_failure_reported_ = false;
  } else if (copy_written) {
    report_write_failure("cannot replace store file " + path_ + " (" + std::strerror(main_error) +
                         "); progress is saved in the copy " + copy);
  } else if (main_written) {
    report_write_failure("cannot replace the store's copy " + copy + " (" +
                         std::strerror(copy_error) + "); progress is saved in " + path_);
  } else {
    report_write_failure("cannot write store file " + path_ + " (" + std::strerror(main_error) +
                         "); values are kept in memory only");
  }
}

void FileStore::report_write_failure(const std::string& message) {
  if (write_failure_reported_) return;
  write_failure_reported_ = true;
  log_warning(kTag, message);
}

}  // namespace stage
