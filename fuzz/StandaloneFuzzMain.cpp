// Runs a fuzz target's LLVMFuzzerTestOneInput over saved inputs without libFuzzer, so that
// the normal build can replay the seeds and every crash input once found. Arguments are
// files and folders (searched recursively); a missing one is an error, and so is finding
// no input at all, so a test cannot pass by reading nothing.
#include "FuzzEntryPoints.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool runInput(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return false;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    std::printf("running %s (%zu bytes)\n", file.c_str(), bytes.size());
    std::fflush(stdout);  // the name stays on record when the input crashes the target
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    return true;
}

// The regular files of `path`: itself, or all below it in a stable order.
std::vector<fs::path> inputsOf(const fs::path& path) {
    if (!fs::is_directory(path)) {
        return {path};
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    int inputs = 0;
    for (int index = 1; index < argc; ++index) {
        const fs::path path(argv[index]);
        if (!fs::exists(path)) {
            std::fprintf(stderr, "no such input: %s\n", argv[index]);
            return 2;
        }
        for (const fs::path& file : inputsOf(path)) {
            if (!runInput(file)) {
                return 2;
            }
            ++inputs;
        }
    }
    if (inputs == 0) {
        std::fprintf(stderr, "no inputs given\n");
        return 2;
    }
    std::printf("%d inputs ran without a fault\n", inputs);
    return 0;
}
