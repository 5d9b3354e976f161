// The persistent integer key-value store. An absent key reads 0 (`contains` tells the two apart).
// Values written with `set_int` reach durable storage on `flush`.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

class StoreFileSystem;

// Why saving does not reach durable storage right now.
enum class SaveProblem {
  None,      // the last flush is durable, or is on its way and nothing failed
  DiskFull,  // no room left (a full disk, the browser's quota)
  Blocked,   // storage is refused (a read-only or forbidden folder, storage blocked in a browser)
  Other,     // anything else
};

// The one reading of a stored whole number, shared by every store: decimal digits with an
// optional leading '-', within the 32-bit range; nullopt for anything else (empty text, spaces,
// '+', hexadecimal, exponents, fractions).
std::optional<int> parse_stored_int(std::string_view text);

// The store's interface; the backends and the tests each have one.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  // The value of `key`, 0 when absent.
  virtual int get_int(std::string_view key) = 0;
  // Whether a value is stored under `key` (one written this run counts too).
  virtual bool contains(std::string_view key) = 0;
  // Sets `key` to `value`; durable after the next flush.
  virtual void set_int(std::string_view key, int value) = 0;
  // Makes every value set so far durable.
  virtual void flush() = 0;
  // Why values flushed so far are not durable; None once a flush (or its retry) succeeded.
  virtual SaveProblem save_problem() const { return SaveProblem::None; }
};

// Keeps everything in memory and logs writes and flushes; used by tests.
class MemoryStore : public KeyValueStore {
 public:
  // One write or flush, as it was made.
  struct Event {
    enum class Kind { Write, Flush } kind;
    std::string key;  // empty for flushes
    int value = 0;
  };
  int get_int(std::string_view key) override;
  bool contains(std::string_view key) override;
  void set_int(std::string_view key, int value) override;
  void flush() override;
  SaveProblem save_problem() const override { return problem_; }
  // Every flush from now on fails with `problem` (None: they succeed again); the values stay.
  void fail_flushes(SaveProblem problem) { failing_ = problem; }

  std::optional<int> stored(std::string_view key) const;  // nullopt when absent
  const std::map<std::string, int, std::less<>>& values() const { return values_; }
  // Every write and flush so far, oldest first.
  const std::vector<Event>& events() const { return events_; }
  // Forgets the events so far (the values stay).
  void clear_events() { events_.clear(); }

 private:
  std::map<std::string, int, std::less<>> values_;
  std::vector<Event> events_;
  SaveProblem failing_ = SaveProblem::None;
  SaveProblem problem_ = SaveProblem::None;
};

// A small text file, replaced atomically on every flush (temporary file, fsync, rename, fsync
// of the folder), with a second copy kept the same way. A damaged main file is reported once and
// the copy is used; a crash at any instant leaves the old or the new contents, never a mix.
class FileStore : public KeyValueStore {
 public:
  // `path` is the main file; the copy lives beside it with ".bak" appended. `header` is the
  // file's first line (without its newline), naming whose file it is and the format's version;
  // a file that starts with any other line is treated as damaged.
  FileStore(std::string path, std::string_view header);
  // The same, making its system calls through `file_system` (which must outlive the store).
  FileStore(std::string path, std::string_view header, StoreFileSystem& file_system);
  int get_int(std::string_view key) override;
  bool contains(std::string_view key) override;
  void set_int(std::string_view key, int value) override;
  void flush() override;
  SaveProblem save_problem() const override { return problem_; }

  // The main file's path.
  const std::string& path() const { return path_; }
  // The user's data folder for a program: $XDG_DATA_HOME/`folder_name`, or
  // ~/.local/share/`folder_name`.
  static std::string default_folder(std::string_view folder_name);

 private:
  void load();
  // Writes `contents` to `target` through `target.tmp`; false (with errno set) on failure.
  bool replace_file(const std::string& target, const std::string& contents);
  // Logs `message` unless a failure was reported since the last flush that fully succeeded.
  void report_write_failure(const std::string& message);
  std::string path_;
  std::string header_;  // with its newline
  StoreFileSystem& fs_;
  std::map<std::string, int, std::less<>> values_;
  std::set<std::string, std::less<>> refused_keys_;  // invalid keys already reported
  bool write_failure_reported_ = false;              // reset by the next flush that succeeds
  SaveProblem problem_ = SaveProblem::None;          // of the last flush
};

}  // namespace stage
