#pragma once
// Where the program keeps what it writes: the config folder (preferences) and the
// persistent data folder (screenshots). Environment variables are passed in, not read
// behind the caller's back, so tests can point them anywhere.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

struct DataFolders {
    std::filesystem::path configFolder;      ///< $XDG_CONFIG_HOME/astrolabe or ~/.config/astrolabe
    std::filesystem::path persistentFolder;  ///< $XDG_DATA_HOME/astrolabe or ~/.local/share/astrolabe

    using Getenv = std::function<std::optional<std::string>(const char*)>;
    /// The folders from the XDG variables (and HOME), falling back to ./.astrolabe when
    /// neither is set. Folders are not created here.
    static DataFolders fromEnvironment(const Getenv& getenv);
    /// The process environment.
    static DataFolders fromProcessEnvironment();

    /// Creates the folder if needed; a message when that fails.
    static std::optional<std::string> ensureExists(const std::filesystem::path& folder);
};
