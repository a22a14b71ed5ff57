#pragma once
// Integer settings kept between runs: a JSON object of integers under the user's config
// folder ($XDG_CONFIG_HOME/astrolabe/preferences.json), written atomically on every change.

#include "AtomicFile.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

class PreferenceStore {
public:
    /// A file larger than this (1 MiB) is no settings file of ours: the few settings take a
    /// few hundred bytes, and every change would rewrite and sync the whole of it.
    static constexpr long long MaxFileBytes = 1LL << 20;

    /// A store backed by this file; nothing is read until load().
    explicit PreferenceStore(std::filesystem::path file);
    /// The same with the writes going through these system calls (tests fail or count them).
    PreferenceStore(std::filesystem::path file, AtomicFile::Io io);
    /// A store that lives only in memory (tests, --no-save runs).
    PreferenceStore();

    /// Reads the file. A missing file is an empty store; a pipe, device or folder in its place
    /// is refused without waiting on it, and so is a file over MaxFileBytes, leaving the
    /// defaults (the next write replaces such a file). A damaged file keeps every key
    /// that can still be read as an integer and returns one message naming the file and
    /// what was wrong; the next write replaces it with a sound file.
    std::optional<std::string> load();

    bool hasKey(const std::string& key) const;
    /// The stored value, or the default when the key is absent.
    int getInt(const std::string& key, int defaultValue = 0) const;
    /// Stores and writes the file (temporary file + rename). Returns a message when the
    /// file cannot be written; the value is kept in memory either way.
    std::optional<std::string> setInt(const std::string& key, int value);
    /// Stores several values and writes the file once: a settings screen's Apply.
    std::optional<std::string> setInts(const std::map<std::string, int>& values);
    std::optional<std::string> deleteKey(const std::string& key);

    const std::filesystem::path& file() const { return file_; }

    /// What a person can act on in one of the store's messages, short enough for a line on
    /// the screen: the system's reason ("Read-only file system") without the paths.
    static std::string shortReason(const std::string& message);
    const std::map<std::string, int>& values() const { return values_; }

private:
    std::optional<std::string> save() const;

    std::filesystem::path file_;  ///< empty for an in-memory store
    AtomicFile::Io io_;
    std::map<std::string, int> values_;
};
