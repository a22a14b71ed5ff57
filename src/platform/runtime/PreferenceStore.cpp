#include "PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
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

// Writes all of data to fd, resuming after interrupted or partial writes.
bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t w = ::write(fd, data.data() + done, data.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}

PreferenceStore::PreferenceStore() = default;

std::optional<std::string> PreferenceStore::load() {
    if (file_.empty()) return std::nullopt;
    const std::string name = "Preferences file " + file_.string();
    const std::string fallback = "; using defaults for the unreadable settings";

    std::error_code ec;
    const auto status = fs::status(file_, ec);
    if (status.type() == fs::file_type::not_found) {
        values_.clear();
        return std::nullopt;
    }
    if (status.type() == fs::file_type::directory) {
        values_.clear();
        return name + " is a folder, not a file; using defaults";
    }
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream buffer;
    if (in) buffer << in.rdbuf();
    if (!in || in.bad()) {
        values_.clear();
        return name + " cannot be read; using defaults";
    }
    const std::string text = buffer.str();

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

std::optional<std::string> PreferenceStore::deleteKey(const std::string& key) {
    if (values_.erase(key) == 0) return std::nullopt;
    return save();
}

// The file is replaced in one step (temporary file in the same folder, then rename), so a
// crash mid-write leaves either the old settings or the new ones, never half of each.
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
    const std::string data = json.dump(2) + "\n";

    fs::path temporary = file_;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed + errnoText();
    const bool written = writeAll(fd, data);
    const std::string writeError = written ? "" : errnoText();
    // Durability is best effort: a file system without fsync still gets the rename.
    if (written) (void)::fsync(fd);
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const std::string why = written ? errnoText() : writeError;
        fs::remove(temporary, ec);
        return failed + why;
    }
    if (::rename(temporary.c_str(), file_.c_str()) != 0) {
        const std::string why = errnoText();
        fs::remove(temporary, ec);
        return failed + why;
    }
    // Makes the rename itself survive a power cut where the file system allows it.
    const int dir =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}
