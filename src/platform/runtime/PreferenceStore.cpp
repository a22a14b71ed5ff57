#include "PreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// How a stored value turned out: an int, or the reason it cannot be one.
struct Reading {
    std::optional<int> value;
    const char* problem = nullptr;
};

Reading readInt(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        // Unsigned values above INT64_MAX are still integers; they are simply too large.
        if (v.is_number_unsigned()) {
            const auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(INT_MAX)) return {std::nullopt, "out of range"};
            return {static_cast<int>(u), nullptr};
        }
        const auto i = v.get<int64_t>();
        if (i < INT_MIN || i > INT_MAX) return {std::nullopt, "out of range"};
        return {static_cast<int>(i), nullptr};
    }
    if (v.is_number_float()) {
        // A number too long for 64 bits arrives as a float; call it what it is.
        const double d = v.get<double>();
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) > INT_MAX)
            return {std::nullopt, "out of range"};
    }
    return {std::nullopt, "not an integer"};
}

std::string describeProblems(const std::vector<std::string>& problems) {
    // Three examples say enough; the rest are counted.
    std::string s;
    const size_t shown = std::min<size_t>(problems.size(), 3);
    for (size_t i = 0; i < shown; ++i) {
        if (i > 0) s += ", ";
        s += problems[i];
    }
    if (problems.size() > shown) s += " and " + std::to_string(problems.size() - shown) + " more";
    return s;
}

// Recovers `"key": integer` pairs from text that is no longer JSON, typically a file cut off
// by a crash during another program's write. A number must be followed by a delimiter to
// count: one cut off at the end of the text may have lost digits.
std::map<std::string, int> salvage(const std::string& text) {
    std::map<std::string, int> found;
    size_t i = 0;
    const size_t n = text.size();
    auto skipSpace = [&](size_t p) {
        while (p < n && (text[p] == ' ' || text[p] == '\t' || text[p] == '\n' || text[p] == '\r'))
            ++p;
        return p;
    };
    while (i < n) {
        if (text[i] != '"') {
            ++i;
            continue;
        }
        size_t close = i + 1;
        while (close < n && text[close] != '"') close += text[close] == '\\' ? 2 : 1;
        if (close >= n) break;
        const std::string quoted = text.substr(i, close - i + 1);
        i = close + 1;

        size_t p = skipSpace(i);
        if (p >= n || text[p] != ':') continue;
        p = skipSpace(p + 1);
        const size_t numberStart = p;
        if (p < n && text[p] == '-') ++p;
        const size_t digitsStart = p;
        while (p < n && text[p] >= '0' && text[p] <= '9') ++p;
        if (p == digitsStart || p >= n) continue;
        const char after = text[p];
        if (after != ',' && after != '}' && after != ' ' && after != '\t' && after != '\n' &&
            after != '\r')
            continue;

        const auto key = nlohmann::json::parse(quoted, nullptr, false);
        const auto value =
            nlohmann::json::parse(text.substr(numberStart, p - numberStart), nullptr, false);
        if (!key.is_string() || value.is_discarded()) continue;
        if (auto v = readInt(value).value) found[key.get<std::string>()] = *v;
        i = p;
    }
    return found;
}

std::string errnoText() {
    return std::strerror(errno);
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}

PreferenceStore::PreferenceStore(std::filesystem::path file, AtomicFile::Io io)
    : file_(std::move(file)), io_(std::move(io)) {}

PreferenceStore::PreferenceStore() = default;

std::optional<std::string> PreferenceStore::load() {
    if (file_.empty()) return std::nullopt;
    const std::string name = "Preferences file " + file_.string();
    const std::string fallback = "; using defaults for the unreadable settings";

    // Opened without waiting and checked before reading: a pipe in the file's place would
    // otherwise block the program's start until something writes to it.
    const int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        values_.clear();
        if (errno == ENOENT) return std::nullopt;
        return name + " cannot be read (" + errnoText() + "); using defaults";
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        values_.clear();
        return name + (folder ? " is a folder, not a file; using defaults"
                              : " is not a regular file (a pipe or a device); using defaults");
    }
    if (st.st_size > MaxFileBytes) {
        ::close(fd);
        values_.clear();
        return name + " is " + std::to_string(st.st_size / (1 << 20)) +
               " MB, far more than settings take; using defaults (the next change of a setting "
               "replaces it)";
    }
    std::string buffer;
    bool readFailed = false;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) readFailed = true;
        if (n <= 0) break;
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (readFailed) {
        values_.clear();
        return name + " cannot be read; using defaults";
    }
    const std::string& text = buffer;

    values_.clear();
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        values_ = salvage(text);
        const std::string kept = values_.empty()
                                     ? "nothing could be recovered"
                                     : "recovered " + std::to_string(values_.size()) + " setting" +
                                           (values_.size() == 1 ? "" : "s");
        return name + " is damaged (not valid JSON; " + kept + ")" + fallback;
    }
    if (!json.is_object())
        return name + " is damaged (not a JSON object but " + json.type_name() + ")" + fallback;

    std::vector<std::string> problems;
    for (const auto& [key, value] : json.items()) {
        const Reading r = readInt(value);
        if (r.value)
            values_[key] = *r.value;
        else
            problems.push_back("\"" + key + "\" is " + r.problem);
    }
    if (problems.empty()) return std::nullopt;
    return name + " is damaged (" + describeProblems(problems) + ")" + fallback;
}

bool PreferenceStore::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

int PreferenceStore::getInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

std::optional<std::string> PreferenceStore::setInt(const std::string& key, int value) {
    values_[key] = value;
    return save();
}

std::optional<std::string> PreferenceStore::setInts(const std::map<std::string, int>& values) {
    for (const auto& [key, value] : values) values_[key] = value;
    return save();
}

std::optional<std::string> PreferenceStore::deleteKey(const std::string& key) {
    if (values_.erase(key) == 0) return std::nullopt;
    return save();
}

// The file is replaced in one step (AtomicFile), so a crash or a full disk mid-write leaves
// either the old settings or the new ones, never half of each.
std::optional<std::string> PreferenceStore::save() const {
    if (file_.empty()) return std::nullopt;
    const std::string failed = "Cannot write preferences file " + file_.string() + ": ";

    const fs::path folder = file_.parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec)
            return failed + "cannot create folder " + folder.string() + " (" + ec.message() + ")";
    }

    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values_) json[key] = value;
    // Keys come from a file anyone may have edited: never let a stray byte stop the write.
    const std::string data =
        json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (auto problem = AtomicFile::write(file_, data, io_)) return failed + *problem;
    return std::nullopt;
}

// The reason in the last parentheses, else what follows the last colon with a leading
// quoted path read as "the file".
std::string PreferenceStore::shortReason(const std::string& message) {
    const std::size_t open = message.rfind('(');
    const std::size_t close = message.rfind(')');
    if (open != std::string::npos && close != std::string::npos && close > open + 1)
        return message.substr(open + 1, close - open - 1);
    const std::size_t colon = message.rfind(": ");
    std::string tail = colon == std::string::npos ? message : message.substr(colon + 2);
    if (!tail.empty() && tail.front() == '\'') {
        const std::size_t end = tail.find("' ", 1);
        if (end != std::string::npos) tail = "the file" + tail.substr(end + 1);
    }
    return tail;
}
