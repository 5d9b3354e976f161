// The desktop progress file keeps its name and first line, so players' existing files still load
// and the files written now are byte for byte what earlier builds wrote.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game_identity.h"
#include "stage/store.h"

namespace {

namespace fs = std::filesystem;

// A file as an earlier build left it: the keys the game writes and their CRC-32 line.
constexpr const char* kEarlierFile =
    "burger-counter-store 1\n"
    "COIN_TEMP=120\n"
    "UNLOCK_LEVEL_2_KEY=1\n"
    "checksum=893e3f07\n";

TEST(ProgressFile, LoadsAndRewritesTheFilesEarlierBuildsWrote) {
  std::string pattern = (fs::temp_directory_path() / "bc-progress-XXXXXX").string();
  const fs::path folder = ::mkdtemp(pattern.data());
  const std::string path = (folder / kStoreFileName).string();
  std::ofstream(path, std::ios::binary) << kEarlierFile;

  stage::FileStore store(path, kStoreHeader);
  EXPECT_EQ(store.get_int("COIN_TEMP"), 120);
  EXPECT_EQ(store.get_int("UNLOCK_LEVEL_2_KEY"), 1);
  store.flush();
  std::ifstream in(path, std::ios::binary);
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_EQ(written.str(), kEarlierFile);

  EXPECT_EQ(fs::path(stage::FileStore::default_folder(kDataFolderName)).filename(),
            "burger-counter");
  fs::remove_all(folder);
}

}  // namespace
