#pragma once
// Helpers shared by the fuzz targets: a scratch folder of the process's own, files written
// into it, and a stop that libFuzzer reports as a finding with the input that caused it.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace fuzz {

/// A folder for this process alone, made on first use and left for the system to clear.
inline const std::filesystem::path& scratch() {
    static const std::filesystem::path folder = [] {
        auto p = std::filesystem::temp_directory_path() /
                 ("astrolabe-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

/// Writes bytes to a file of the scratch folder and returns its path.
inline std::filesystem::path put(const std::string& name, std::string_view bytes) {
    const auto path = scratch() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                  std::streamsize(bytes.size()));
    return path;
}

/// A broken promise of the code under test: print why and abort, which libFuzzer records
/// as a crash together with the input.
[[noreturn]] inline void fail(const std::string& why) {
    std::fprintf(stderr, "fuzz: %s\n", why.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzz
