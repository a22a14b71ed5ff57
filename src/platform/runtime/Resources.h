#pragma once
// Resources found by name (fonts, audio clips, textures, content files) in the installed
// data folder and the source tree. A missing resource is a message, never a crash.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Resources {
public:
    /// Searches these roots in order; each root holds content/, fonts/, audio/, textures/.
    explicit Resources(std::vector<std::filesystem::path> roots);
    /// The installed data folder, $ASTROLABE_DATA_DIR when given, and the source tree.
    static Resources defaultRoots();
    using Getenv = std::function<std::optional<std::string>(const char*)>;
    /// The same roots with the environment passed in: $ASTROLABE_DATA_DIR (when set and not
    /// empty), the source tree's data folder (when the build knows it), then the current folder.
    static Resources defaultRoots(const Getenv& getenv);

    /// Registers an absolute file for a name (system fonts, Debian image packages).
    void alias(const std::string& name, std::filesystem::path file);

    /// The file for a name such as "content/universe.json" or "unispace_rg"; none when it
    /// cannot be found, with the message in lastError(). An alias wins over the roots. A bare
    /// name (no extension, no folder) also matches fonts/NAME.ttf, audio/NAME.ogg and .wav,
    /// textures/NAME.png and .jpg, content/NAME.json. Absolute names and names with ".."
    /// are refused, so a name never reaches outside the roots.
    std::optional<std::filesystem::path> find(const std::string& name) const;
    /// The file's bytes; none (and lastError) when missing or unreadable.
    std::optional<std::string> readText(const std::string& name) const;
    const std::string& lastError() const { return lastError_; }

    const std::vector<std::filesystem::path>& roots() const { return roots_; }

private:
    std::vector<std::filesystem::path> roots_;
    std::map<std::string, std::filesystem::path> aliases_;
    mutable std::string lastError_;
};
