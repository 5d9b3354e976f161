// Runs a fuzz target's entry point over files, without the fuzzing engine: the normal test build
// replays the seed corpus and every crash input kept as a regression through this, so a fault
// the fuzzer once found stays fixed. Arguments are files or folders (every file inside is run).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

namespace {

void run_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 0;
  for (int i = 1; i < argc; ++i) {
    const fs::path target = argv[i];
    if (fs::is_directory(target)) {
      for (const auto& entry : fs::recursive_directory_iterator(target)) {
        if (entry.is_regular_file() && entry.path().filename() != "README.md") {
          run_file(entry.path());
          ++runs;
        }
      }
    } else if (fs::is_regular_file(target)) {
      run_file(target);
      ++runs;
    }
  }
  std::cout << "replayed " << runs << " inputs\n";
  return runs > 0 ? 0 : 1;  // an empty corpus means the test checked nothing
}
