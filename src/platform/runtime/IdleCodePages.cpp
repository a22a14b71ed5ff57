#include "platform/runtime/IdleCodePages.h"

#include <charconv>
#include <system_error>
#include <fstream>
#include <iterator>
#include <algorithm>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace {

std::string_view nextLine(std::string_view& text) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

// The fields of a mapping's first line: "start-end perms offset dev inode path".
struct Header {
    uintptr_t start = 0;
    uintptr_t end = 0;
    std::string_view perms;
    std::string_view path;
};

bool parseHeader(std::string_view line, Header* out) {
    const size_t dash = line.find('-');
    const size_t space = line.find(' ');
    if (dash == std::string_view::npos || space == std::string_view::npos || dash > space)
        return false;
    const char* first = line.data();
    if (std::from_chars(first, first + dash, out->start, 16).ec != std::errc{}) return false;
    if (std::from_chars(first + dash + 1, first + space, out->end, 16).ec != std::errc{})
        return false;
    std::string_view rest = line.substr(space + 1);
    out->perms = rest.substr(0, rest.find(' '));
    // The path is the sixth field; it may hold spaces, so it is all that follows the fifth.
    for (int field = 0; field < 4; ++field) {
        const size_t gap = rest.find(' ');
        if (gap == std::string_view::npos) {
            rest = {};
            break;
        }
        rest.remove_prefix(gap);
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    }
    out->path = rest;
    return out->end > out->start;
}

// "Rss:     1234 kB" -> 1234 * 1024; none when the line is not the named field.
bool fieldBytes(std::string_view line, std::string_view name, size_t* bytes) {
    if (line.substr(0, name.size()) != name || line.size() <= name.size() ||
        line[name.size()] != ':')
        return false;
    std::string_view value = line.substr(name.size() + 1);
    value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
    size_t kib = 0;
    if (std::from_chars(value.data(), value.data() + value.size(), kib).ec != std::errc{})
        return false;
    *bytes = kib * 1024;
    return true;
}

bool isLibrary(std::string_view path, std::string_view libraryName) {
    const size_t slash = path.rfind('/');
    const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return !libraryName.empty() && file.substr(0, libraryName.size()) == libraryName;
}

}  // namespace

std::vector<IdleCodePages::Range> IdleCodePages::codeRanges(std::string_view listing,
                                                            std::string_view libraryName) {
    std::vector<Range> ranges;
    bool candidate = false;
    bool privatePages = false;
    Range current;
    const auto close = [&] {
        if (candidate && !privatePages) ranges.push_back(current);
        candidate = false;
    };
    while (!listing.empty()) {
        const std::string_view line = nextLine(listing);
        Header header;
        if (parseHeader(line, &header)) {
            close();
            // Executable and never writable: a library's code, whose pages are the file's.
            candidate = header.perms.size() >= 3 && header.perms[0] == 'r' &&
                        header.perms[1] == '-' && header.perms[2] == 'x' &&
                        isLibrary(header.path, libraryName);
            privatePages = false;
            current = Range{header.start, header.end, 0};
            continue;
        }
        size_t bytes = 0;
        if (fieldBytes(line, "Rss", &bytes)) current.residentBytes = bytes;
        // A page written since it was mapped (a relocation, a debugger's breakpoint) is the
        // program's own copy: dropping it would bring back the file's bytes in its place.
        if ((fieldBytes(line, "Anonymous", &bytes) || fieldBytes(line, "Private_Dirty", &bytes) ||
             fieldBytes(line, "Swap", &bytes)) &&
            bytes > 0)
            privatePages = true;
    }
    close();
    return ranges;
}

size_t IdleCodePages::letGo(std::string_view libraryName) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // The plain map, not smaps: smaps counts every mapping's resident pages, which costs the
    // kernel 7-10 ms in this program against a fraction of one for the map.
    std::ifstream file("/proc/self/maps");
    if (!file) return 0;
    const std::string maps{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    size_t released = 0;
    for (const Range& range : codeRanges(maps, libraryName)) {
        // Dropped from this mapping only: the pages stay in the file cache and come back on
        // the next call into them.
        const size_t bytes = range.end - range.start;
        if (::madvise(reinterpret_cast<void*>(range.start), bytes, MADV_DONTNEED) == 0)
            released += bytes;
    }
    return released;
#else
    (void)libraryName;
    return 0;
#endif
}
