#pragma once
// Code of a shared library that the program only runs now and then (the GL driver's shader
// compiler, used when a shader or a variant of one is built) stays counted in the program's
// resident memory once run, though it is the file's own pages, kept in the system's file cache
// and shared with every other program that maps the library. Letting go of them drops them
// from this program's memory only: the next call into the library maps them again from the
// cache, a page fault each, with nothing read from the disk while the cache holds them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class IdleCodePages {
public:
    /// Lets go of the resident pages of the executable mappings of every loaded library whose
    /// file name starts with `libraryName` (e.g. "libLLVM"), and returns the size of the
    /// mappings it let go of. Only mappings that are executable and not writable are touched
    /// (code is never written but by a debugger), so nothing but the file's own code is
    /// dropped. Nothing where the system offers no way to (0).
    static size_t letGo(std::string_view libraryName);

    /// A mapping letGo would touch: its addresses and, where the listing says, the bytes of
    /// it that are resident.
    struct Range {
        uintptr_t start = 0;
        uintptr_t end = 0;
        size_t residentBytes = 0;
    };
    /// The mappings letGo would touch, read from a listing in the format of /proc/PID/maps.
    /// In the format of /proc/PID/smaps a mapping that holds a page of the program's own
    /// (written since it was mapped) is left out too.
    static std::vector<Range> codeRanges(std::string_view listing, std::string_view libraryName);
};
