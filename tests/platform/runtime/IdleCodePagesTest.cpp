/*
 * Checks how mappings are picked from a listing in the smaps format, and that dropping a library's
 * code pages leaves the program running. Most tests build the listing as text and pass it to
 * codeRanges with a library name, so the choice is tested without touching real memory. The last
 * one, on Linux only, calls letGo on the running process.
 */
#include "platform/runtime/IdleCodePages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One mapping as /proc/PID/smaps lists it, with the lines the choice depends on.
std::string mapping(const std::string& header, int rssKib, int anonymousKib = 0,
                    int privateDirtyKib = 0) {
    // The header comes without a newline and the entry ends with one, so entries can be joined
    // into a longer listing. VmFlags is the same for every entry, so it cannot be what separates a
    // chosen mapping from a refused one.
    return header + "\nSize:               4096 kB\nRss:                " +
           std::to_string(rssKib) + " kB\nShared_Clean:       " + std::to_string(rssKib) +
           " kB\nPrivate_Dirty:      " + std::to_string(privateDirtyKib) +
           " kB\nAnonymous:          " + std::to_string(anonymousKib) +
           " kB\nSwap:                  0 kB\nVmFlags: rd ex mr mw me\n";
}

struct Case {
    const char* what;
    std::string header;
    int anonymousKib;
    int privateDirtyKib;
    bool chosen;
};

}  // namespace

TEST(IdleCodePages, OnlyTheNamedLibrarysUnwrittenCodeIsChosen) {
    // A mapping is chosen only if it is r-xp, has no anonymous or dirty private pages, and its
    // file name matches. The read-only data row has both counts at zero, so its permissions alone
    // must exclude it. A match in a folder name does not count, and a path may contain spaces, so
    // it cannot be read as a single word.
    const std::vector<Case> cases = {
        {"the library's code", "7f00a000-7f00b000 r-xp 00000000 fe:00 11 /usr/lib/libLLVM-15.so.1",
         0, 0, true},
        {"its read-only data, written by the relocations before it was sealed",
         "7f00b000-7f00c000 r--p 0677c000 fe:00 11 /usr/lib/libLLVM-15.so.1", 0, 0, false},
        {"its writable data", "7f00c000-7f00d000 rw-p 06f9a000 fe:00 11 /usr/lib/libLLVM-15.so.1",
         0, 0, false},
        {"code with a page of its own (a breakpoint)",
         "7f00d000-7f00e000 r-xp 00000000 fe:00 11 /usr/lib/libLLVM-15.so.1", 4, 0, false},
        {"code with a dirty private page",
         "7f00e000-7f00f000 r-xp 00000000 fe:00 11 /usr/lib/libLLVM-15.so.1", 0, 4, false},
        {"code mapped writable", "7f00f000-7f010000 rwxp 00000000 fe:00 11 /usr/lib/libLLVM-15.so.1",
         0, 0, false},
        {"another library's code", "7f010000-7f011000 r-xp 00000000 fe:00 12 /usr/lib/libGL.so.1",
         0, 0, false},
        {"the name in a folder, not the file",
         "7f011000-7f012000 r-xp 00000000 fe:00 13 /opt/libLLVM/lib/libOther.so", 0, 0, false},
        {"code without a file", "7f012000-7f013000 r-xp 00000000 00:00 0 ", 0, 0, false},
        {"a path with spaces",
         "7f013000-7f014000 r-xp 00000000 fe:00 14 /home/a user/lib/libLLVM.so", 0, 0, true},
    };
    for (const Case& c : cases) {
        const std::string smaps = mapping(c.header, 1024, c.anonymousKib, c.privateDirtyKib);
        const auto ranges = IdleCodePages::codeRanges(smaps, "libLLVM");
        EXPECT_EQ(ranges.size(), c.chosen ? 1u : 0u) << c.what;
    }
}

TEST(IdleCodePages, EachChosenMappingKeepsItsOwnAddressesAndResidentBytes) {
    // The private page of the middle mapping must not spill over onto its neighbours.
    const std::string smaps =
        mapping("7f00a000-7f00c000 r-xp 00000000 fe:00 11 /usr/lib/libLLVM-15.so.1", 8) +
        mapping("7f00c000-7f00d000 r-xp 00002000 fe:00 11 /usr/lib/libLLVM-15.so.1", 4, 4) +
        mapping("7f0d0000-7f0e0000 r-xp 00003000 fe:00 11 /usr/lib/libLLVM-15.so.1", 12);
    const auto ranges = IdleCodePages::codeRanges(smaps, "libLLVM");
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].start, 0x7f00a000u);
    EXPECT_EQ(ranges[0].end, 0x7f00c000u);
    // Rss is given in KiB, so 8 kB must come back as 8192 bytes.
    EXPECT_EQ(ranges[0].residentBytes, 8u * 1024);
    EXPECT_EQ(ranges[1].start, 0x7f0d0000u);
    EXPECT_EQ(ranges[1].end, 0x7f0e0000u);
    EXPECT_EQ(ranges[1].residentBytes, 12u * 1024);
}

TEST(IdleCodePages, AListingItCannotReadChoosesNothing) {
    // In turn: nothing at all, no mapping line, addresses that are not hexadecimal, and an end
    // below its start, which would give a negative length.
    for (const char* smaps : {"", "garbage\n", "zz-yy r-xp 0 0 0 /usr/lib/libLLVM.so\nRss: 4 kB\n",
                              "7f00c000-7f00a000 r-xp 0 fe:00 1 /usr/lib/libLLVM.so\nRss: 4 kB\n"})
        EXPECT_TRUE(IdleCodePages::codeRanges(smaps, "libLLVM").empty()) << smaps;
    const std::string good =
        mapping("7f00a000-7f00b000 r-xp 00000000 fe:00 11 /usr/lib/libLLVM-15.so.1", 4);
    // An empty name is contained in every path, so without its own check it would choose the code
    // of all libraries.
    EXPECT_TRUE(IdleCodePages::codeRanges(good, "").empty());
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
TEST(IdleCodePages, LettingGoOfCodeInUseLeavesItRunning) {
    // The test program's own C library: its code is dropped from the resident set and runs
    // on, mapped again from the file cache on the next call.
    EXPECT_GT(IdleCodePages::letGo("libc.so"), 0u);
    std::string text = std::to_string(12345);
    EXPECT_EQ(text, "12345");
    // Calls into the C library after its pages were dropped. It also relies on PATH being set in
    // the test's environment.
    EXPECT_NE(std::getenv("PATH"), nullptr);
}
#endif
