/*
 * Looks for a font file by name, first among the resources and then along a list of system paths,
 * where the first existing file wins.
 */
#include "UiFont.h"

#include "platform/runtime/Resources.h"

#include <system_error>

std::vector<std::filesystem::path> UiFont::packagedFonts() {
    // fonts-hack first (the project's choice), then the other monospace faces a Debian
    // desktop usually has.
    return {
        "/usr/share/fonts/truetype/hack/Hack-Regular.ttf",
        "/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Regular.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    };
}

std::optional<std::filesystem::path> UiFont::locate(
    Resources& resources, const std::string& name,
    const std::vector<std::filesystem::path>& candidates, std::string* message) {
    if (auto found = resources.find(name)) return found;
    for (const auto& c : candidates) {
        // With an error code the check reports failure instead of throwing, so an unreadable path
        // just moves on to the next candidate.
        std::error_code ec;
        if (std::filesystem::is_regular_file(c, ec)) {
            resources.alias(name, c);
            return c;
        }
    }
    // The message is optional and written only on failure; after a hit the caller's string is
    // untouched.
    if (message)
        *message = "interface font \"" + name + "\" not found (no fonts/" + name +
                   ".ttf in the data folders and no fonts-hack, fonts-jetbrains-mono or "
                   "fonts-dejavu-core installed); using the built-in font. Install fonts-hack "
                   "or run scripts/setup.sh";
    return std::nullopt;
}
