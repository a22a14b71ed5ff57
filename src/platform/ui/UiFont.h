#pragma once
// Finds the interface font by its resource name, "unispace_rg". When the data folders do
// not hold it, the first installed free monospace font of the Debian font packages stands
// in and is registered under that name; when none is installed either, the caller gets a
// message and draws with the toolkit's built-in font.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class Resources;

class UiFont {
public:
    /// The interface font's resource name.
    static constexpr const char* ResourceName = "unispace_rg";

    /// Where the font packages named in scripts/setup.sh install their regular faces.
    static std::vector<std::filesystem::path> packagedFonts();

    /// The font file for `name`: found by the resources, else the first existing candidate
    /// (registered as an alias of `name`). None, with a message naming the font and the
    /// fix, when neither exists.
    static std::optional<std::filesystem::path> locate(
        Resources& resources, const std::string& name,
        const std::vector<std::filesystem::path>& candidates, std::string* message);
};
