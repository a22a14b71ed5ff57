/*
 * Chooses the config and data folders from environment variables and, as a separate step, creates
 * a folder on disk. Both factory functions share one lookup, which tries the XDG variable, then
 * HOME, then a folder under the current directory. Choosing a folder touches no disk, so a caller
 * runs ensureExists before writing and gets a message back on failure.
 */
#include "DataFolders.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A variable counts only when set to an absolute path: a relative one would depend on
// wherever the program happens to be started, which the base-directory convention forbids.
std::optional<fs::path> absoluteVariable(const DataFolders::Getenv& getenv, const char* name) {
    if (!getenv) return std::nullopt;
    const auto value = getenv(name);
    if (!value || value->empty()) return std::nullopt;
    fs::path p(*value);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

// A relative XDG value is passed over as if unset, so HOME decides next. localName matters only in
// the last fallback, where it keeps config and data apart.
fs::path folderFor(const DataFolders::Getenv& getenv, const char* xdgVariable,
                   const fs::path& underHome, const char* localName) {
    if (auto xdg = absoluteVariable(getenv, xdgVariable)) return *xdg / "astrolabe";
    if (auto home = absoluteVariable(getenv, "HOME")) return *home / underHome / "astrolabe";
    return fs::path(".") / ".astrolabe" / localName;
}

}  // namespace

DataFolders DataFolders::fromEnvironment(const Getenv& getenv) {
    DataFolders folders;
    folders.configFolder = folderFor(getenv, "XDG_CONFIG_HOME", ".config", "config");
    folders.persistentFolder =
        folderFor(getenv, "XDG_DATA_HOME", fs::path(".local") / "share", "data");
    return folders;
}

DataFolders DataFolders::fromProcessEnvironment() {
    return fromEnvironment([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        return std::string(value);
    });
}

std::optional<std::string> DataFolders::ensureExists(const std::filesystem::path& folder) {
    if (folder.empty()) return std::string("Cannot create a folder with an empty name");
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return std::nullopt;
    if (fs::exists(folder, ec))
        return "Cannot create folder " + folder.string() + ": a file of that name is in the way";
    // The return value is also false when the folder already exists, so only the error code tells
    // failure.
    fs::create_directories(folder, ec);
    if (ec) return "Cannot create folder " + folder.string() + ": " + ec.message();
    return std::nullopt;
}
