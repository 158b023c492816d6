// replay_main.cpp — runs files through the loader fuzz target without libFuzzer, so the
// normal build replays the seed corpus and every crash case found so far.
//   sparkle-fuzz-replay DIR_OR_FILE...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern bool gFuzzLastAccepted;

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path p(argv[i]);
    if (std::filesystem::is_directory(p)) {
      for (auto& e : std::filesystem::recursive_directory_iterator(p))
        if (e.is_regular_file()) files.push_back(e.path());
    } else {
      files.push_back(p);
    }
  }
  std::size_t accepted = 0;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (gFuzzLastAccepted) ++accepted;
    if (std::getenv("SG_FUZZ_VERBOSE")) std::printf("%s: %s\n", file.c_str(), gFuzzLastAccepted ? "read" : "refused");
  }
  std::printf("replayed %zu inputs: %zu read whole, %zu refused with the readers' own errors\n", files.size(), accepted,
              files.size() - accepted);
  return files.empty() ? 1 : 0;
}
