/*
 * Turns resource names into files by searching an ordered list of root folders, and reads their
 * contents. readText() builds on find(), so both follow the same rules for aliases, refused names
 * and search order. A failure comes back as an empty result with the reason in lastError_, which
 * the const lookups rewrite and a successful find() clears, so it speaks of the latest lookup
 * only.
 */
#include "Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

#ifndef ASTROLABE_SOURCE_DATA_DIR
#define ASTROLABE_SOURCE_DATA_DIR ""
#endif

namespace {

// Where a bare name may live, by kind, in the order they are tried.
constexpr const char* kBareNameForms[][2] = {
    {"fonts", ".ttf"},    {"audio", ".ogg"},    {"audio", ".wav"},
    {"textures", ".png"}, {"textures", ".jpg"}, {"content", ".json"},
};

// With the error_code overload a path that cannot be examined gives false instead of an exception.
bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

Resources::Resources(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

Resources Resources::defaultRoots() {
    return defaultRoots([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        return std::string(value);
    });
}

Resources Resources::defaultRoots(const Getenv& getenv) {
    std::vector<fs::path> roots;
    if (getenv) {
        if (auto dir = getenv("ASTROLABE_DATA_DIR"); dir && !dir->empty()) roots.emplace_back(*dir);
    }
    const std::string source = ASTROLABE_SOURCE_DATA_DIR;
    if (!source.empty()) roots.emplace_back(source);
    roots.emplace_back(".");
    return Resources(std::move(roots));
}

void Resources::alias(const std::string& name, std::filesystem::path file) {
    aliases_[name] = std::move(file);
}

std::optional<std::filesystem::path> Resources::find(const std::string& name) const {
    if (name.empty()) {
        lastError_ = "Resource name is empty";
        return std::nullopt;
    }
    // Aliases are registered by the program itself, so they may point anywhere.
    const auto alias = aliases_.find(name);
    // An alias whose file is gone does not end the search: the name goes on to the checks and
    // roots below.
    if (alias != aliases_.end() && isFile(alias->second)) {
        lastError_.clear();
        return alias->second;
    }

    const fs::path relative(name);
    // Joining a root with an absolute path would drop the root altogether, so such names must be
    // refused before the join.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        lastError_ =
            "Resource '" + name + "' is an absolute path; give a name inside the data folders";
        return std::nullopt;
    }
    // Whole path parts are compared, so 'a/../b' is refused while 'notes..old' passes.
    for (const fs::path& part : relative) {
        if (part == "..") {
            lastError_ =
                "Resource '" + name + "' reaches outside the data folders ('..' is not allowed)";
            return std::nullopt;
        }
    }

    const bool bare = !relative.has_extension() && !relative.has_parent_path();
    // Each root is exhausted before the next, so fonts/NAME.ttf in the first root wins over a file
    // called NAME in the second.
    for (const fs::path& root : roots_) {
        if (isFile(root / relative)) {
            lastError_.clear();
            return root / relative;
        }
        if (!bare) continue;
        for (const auto& form : kBareNameForms) {
            fs::path candidate = root / form[0] / name;
            candidate += form[1];
            if (isFile(candidate)) {
                lastError_.clear();
                return candidate;
            }
        }
    }

    std::string places;
    if (alias != aliases_.end()) places = alias->second.string() + " (alias)";
    for (const fs::path& root : roots_) {
        if (!places.empty()) places += ", ";
        places += root.string();
    }
    if (places.empty()) places = "no folders";
    lastError_ = "Resource '" + name + "' not found (looked in: " + places + ")";
    return std::nullopt;
}

std::optional<std::string> Resources::readText(const std::string& name) const {
    const auto path = find(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    // Inserting an empty file sets the fail bit on bytes, not on in; testing in alone lets an
    // empty file come back as an empty string.
    if (!in || in.bad()) {
        lastError_ = "Resource '" + name + "' at " + path->string() + " cannot be read";
        return std::nullopt;
    }
    return bytes.str();
}
