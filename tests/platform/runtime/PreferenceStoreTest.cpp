/*
 * Checks a store of integer settings kept in a JSON file: what it loads, what it writes, and what
 * it reports when either goes wrong. Loading and changing return an empty optional on success and
 * a message on failure, and a changed value stays readable in memory even if it could not be
 * written. Tests work in a temporary folder and often read the result back through a second store,
 * so that only what reached the disk counts. Damaged files, folders, pipes and a failing write
 * function serve as obstacles. A store made without a path works in memory only.
 */
#include "platform/runtime/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

class PreferenceStoreFile : public ::testing::Test {
protected:
    // The astrolabe folder is not created here, so a test that writes through the store also
    // relies on the store to create it.
    fs::path file() const { return tmp.path() / "astrolabe" / "preferences.json"; }

    // Puts content in place without the store. The stream is a temporary, so it is flushed and
    // closed when the statement ends, before a store reads the file.
    void writeRaw(const std::string& text) const {
        fs::create_directories(file().parent_path());
        std::ofstream(file(), std::ios::binary) << text;
    }

    std::string readRaw() const {
        std::ifstream in(file(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Lists the names beside the preferences file, so a temporary file left by a write shows up.
    // The order of a directory listing is unspecified; a comparison with a list is reliable only
    // while one entry is expected.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(file().parent_path()))
            names.push_back(e.path().filename().string());
        return names;
    }

    TempFolder tmp;
};

TEST_F(PreferenceStoreFile, RoundTripThroughANewStore) {
    // Includes both ends of the int range, which must be accepted, and a 0, which must come back
    // as a stored value and not as a missing key.
    const std::map<std::string, int> values = {
        {"config_stars", 2}, {"SoundEnabled", 0}, {"low", INT_MIN}, {"high", INT_MAX}, {"neg", -7}};
    {
        // This store is gone before the second one opens the file, so the values can only come
        // from disk.
        PreferenceStore store(file());
        EXPECT_EQ(store.load(), std::nullopt);
        for (const auto& [k, v] : values) EXPECT_EQ(store.setInt(k, v), std::nullopt) << k;
    }
    PreferenceStore again(file());
    EXPECT_EQ(again.load(), std::nullopt);
    EXPECT_EQ(again.values(), values);
    EXPECT_EQ(again.getInt("high"), INT_MAX);
    EXPECT_TRUE(again.hasKey("low"));
    EXPECT_FALSE(again.hasKey("config_music"));
    // The fallback is returned because the key is absent; it is not stored.
    EXPECT_EQ(again.getInt("config_music", 5), 5);
}

TEST_F(PreferenceStoreFile, MissingFileIsAnEmptyStoreAndNothingIsWrittenOnLoad) {
    PreferenceStore store(file());
    EXPECT_EQ(store.load(), std::nullopt);
    EXPECT_TRUE(store.values().empty());
    EXPECT_FALSE(fs::exists(file().parent_path()));
}

TEST_F(PreferenceStoreFile, WriteCreatesTheFolderAndLeavesNoTemporaryFile) {
    PreferenceStore store(file());
    ASSERT_EQ(store.setInt("config_clouds", 1), std::nullopt);
    // The first write has to create the folder and the file, the second has to replace a file that
    // exists.
    ASSERT_EQ(store.setInt("config_clouds", 3), std::nullopt);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"preferences.json"});
    const auto json = nlohmann::json::parse(readRaw());
    // Comparing parsed JSON leaves the store free to choose spacing and line breaks.
    EXPECT_EQ(json, nlohmann::json({{"config_clouds", 3}}));
}

TEST_F(PreferenceStoreFile, DeleteKeyRemovesItFromTheFile) {
    PreferenceStore store(file());
    store.setInt("a", 1);
    store.setInt("b", 2);
    EXPECT_EQ(store.deleteKey("a"), std::nullopt);
    // Deleting a key that does not exist counts as success.
    EXPECT_EQ(store.deleteKey("never-there"), std::nullopt);
    PreferenceStore again(file());
    again.load();
    EXPECT_EQ(again.values(), (std::map<std::string, int>{{"b", 2}}));
}

// ---- damaged files ----

struct Damage {
    // Also used as the suffix of the test name, so it must be unique and made of letters, digits
    // and underscores only.
    const char* name;
    const char* content;
    // The settings that must still be readable after loading; empty if nothing can be saved.
    std::map<std::string, int> kept;
    const char* why;  ///< what the message must say was wrong
};

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// The file fixture already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DamagedPreferences : public PreferenceStoreFile,
                           public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPreferences, OneMessageNamesTheFileAndReadableKeysSurvive) {
    const Damage& d = GetParam();
    writeRaw(d.content);
    PreferenceStore store(file());
    const auto message = store.load();
    ASSERT_TRUE(message.has_value());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // message begins with this text.
    EXPECT_EQ(message->rfind("Preferences file " + file().string() + " is damaged (", 0), 0u)
        << *message;
    // The list of reasons is cut short when it grows: with five bad values, a to e, the message
    // ends it with "and 2 more".
    EXPECT_NE(message->find(d.why), std::string::npos) << *message;
    EXPECT_NE(message->find("using defaults for the unreadable settings"), std::string::npos);
    // Values that do not fit are dropped, not rounded or clamped: 1.5 is not kept as 1, nor
    // 2147483648, one above INT_MAX, as INT_MAX.
    EXPECT_EQ(store.values(), d.kept);

    // The next change replaces the damaged file with a sound one holding what was kept.
    ASSERT_EQ(store.setInt("fresh", 9), std::nullopt);
    PreferenceStore again(file());
    EXPECT_EQ(again.load(), std::nullopt);
    // Expecting the survivors together with the new key catches a write that saves only what was
    // just changed.
    auto expected = d.kept;
    expected["fresh"] = 9;
    EXPECT_EQ(again.values(), expected);
}

// Valid JSON that is not an object yields nothing, and an object loses only its bad values. Text
// that does not parse is searched for complete integer pairs. In TruncatedInValue the last pair,
// "config_clouds": 1, is left out because the text ends right after the digit, and a cut number
// such as 12 would look the same. In TruncatedAmongOtherTypes the "fake" pair lies inside a string
// and must not count, while the key with an escaped quote comes back as a"b.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPreferences,
    ::testing::Values(
        Damage{"Garbage",
               "\x01\x02 this is not json",
               {},
               "not valid JSON; nothing could be recovered"},
        Damage{"Empty", "", {}, "not valid JSON"},
        Damage{"Array", "[1, 2, 3]", {}, "not a JSON object but array"},
        Damage{"Number", "42", {}, "not a JSON object but number"},
        Damage{"StringValue",
               R"({"config_stars": 2, "config_music": "loud", "SoundEnabled": 1})",
               {{"config_stars", 2}, {"SoundEnabled", 1}},
               "\"config_music\" is not an integer"},
        Damage{"FractionValue", R"({"a": 1.5, "b": 3})", {{"b", 3}}, "\"a\" is not an integer"},
        Damage{"NestedValue",
               R"({"a": {"b": 1}, "c": [2], "d": 4})",
               {{"d", 4}},
               "\"a\" is not an integer, \"c\" is not an integer"},
        Damage{"JustAboveIntRange",
               R"({"a": 2147483648, "b": -2147483649, "c": 5})",
               {{"c", 5}},
               "\"a\" is out of range, \"b\" is out of range"},
        Damage{"HugeNumber",
               R"({"a": 123456789012345678901234567890, "b": 1})",
               {{"b", 1}},
               "\"a\" is out of range"},
        Damage{"ManyBadValues",
               R"({"a": "x", "b": "x", "c": "x", "d": "x", "e": "x", "f": 6})",
               {{"f", 6}},
               "and 2 more"},
        Damage{"TruncatedInValue",
               "{\n  \"config_stars\": 2,\n  \"config_trajectory\": -1,\n  "
               "\"config_clouds\": 1",
               {{"config_stars", 2}, {"config_trajectory", -1}},
               "not valid JSON; recovered 2 settings"},
        Damage{"TruncatedInKey",
               R"({"a": 1, "b": 22, "con)",
               {{"a", 1}, {"b", 22}},
               "recovered 2 settings"},
        Damage{"TruncatedAmongOtherTypes",
               R"({"name": "x, \"fake\": 5", "a\"b": 3 , "f": 1.5, "big": 99999999999, "z": 4,)",
               {{"a\"b", 3}, {"z", 4}},
               "recovered 2 settings"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- files that cannot be written ----

TEST_F(PreferenceStoreFile, UnwritableFolderReportsAndKeepsTheValue) {
    // A plain file where the folder should be: creating the folder fails even for root.
    std::ofstream(tmp.path() / "astrolabe") << "in the way";
    PreferenceStore store(file());
    const auto message = store.setInt("config_galaxies", 1);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->rfind("Cannot write preferences file " + file().string(), 0), 0u)
        << *message;
    // The value still holds for the running program, though it did not reach the disk.
    EXPECT_EQ(store.getInt("config_galaxies"), 1);
}

TEST_F(PreferenceStoreFile, FolderInPlaceOfTheFileReportsAndLeavesNoTemporaryFile) {
    // Makes preferences.json itself a folder inside a usable parent, where a temporary file could
    // be created and then left behind.
    fs::create_directories(file());
    PreferenceStore store(file());
    const auto loaded = store.load();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_NE(loaded->find("is a folder"), std::string::npos) << *loaded;

    const auto message = store.setInt("a", 1);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->rfind("Cannot write preferences file " + file().string(), 0), 0u);
    EXPECT_EQ(store.getInt("a"), 1);
    // The one entry is the folder made above, so the failed write has left nothing next to it.
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"preferences.json"});
}

TEST(PreferenceStoreMemory, NeverTouchesDisk) {
    TempFolder tmp;
    // An empty current folder would reveal a file written under a relative path. The current
    // folder belongs to the whole process, so the old one is remembered for the tests that follow.
    const fs::path before = fs::current_path();
    fs::current_path(tmp.path());
    PreferenceStore store;
    EXPECT_EQ(store.load(), std::nullopt);
    EXPECT_EQ(store.setInt("config_stars", 3), std::nullopt);
    EXPECT_EQ(store.deleteKey("config_stars"), std::nullopt);
    EXPECT_EQ(store.setInt("SoundEnabled", 0), std::nullopt);
    const bool empty = fs::is_empty(tmp.path());
    // Restored before the expectations and before tmp goes out of scope, so the process is not
    // left inside the temporary folder.
    fs::current_path(before);
    EXPECT_TRUE(empty);
    EXPECT_TRUE(store.file().empty());
    EXPECT_EQ(store.getInt("SoundEnabled", 1), 0);
}

}  // namespace

// ---- hostile files and failing disks ----

TEST_F(PreferenceStoreFile, APipeInPlaceOfTheFileIsRefusedWithoutWaiting) {
    fs::create_directories(file().parent_path());
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    // In a child: a store that opened the pipe for reading would wait there for ever.
    const pid_t child = ::fork();
    if (child == 0) {
        PreferenceStore store(file());
        const auto message = store.load();
        // A failed expectation in the child would not reach the parent's gtest, so the outcome
        // travels as the exit code. Leaving through _exit also skips destructors and exit handlers
        // that belong to the parent, such as the cleanup of the fixture.
        const bool ok = message && message->find("is not a regular file") != std::string::npos &&
                        store.values().empty();
        ::_exit(ok ? 0 : 1);
    }
    int status = -1;
    // Polls every 10 ms, at most 500 times, so a load that hangs fails after about 5 seconds
    // instead of blocking the whole run.
    for (int i = 0; i < 500 && ::waitpid(child, &status, WNOHANG) == 0; ++i) ::usleep(10000);
    // If the loop has already collected the child, this call returns -1, not 0. A 0 means the
    // child is still running, so it is killed and then waited for, which leaves no zombie.
    if (::waitpid(child, &status, WNOHANG) == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "loading hung on a pipe";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(PreferenceStoreFile, AFileFarLargerThanSettingsIsRefusedAndReplacedByTheNextWrite) {
    // Valid JSON with a real setting in it, padded past the limit: kept, every later change
    // would rewrite and sync all of it.
    writeRaw("{\"config_galaxies\": 0," + std::string(PreferenceStore::MaxFileBytes, ' ') +
             "\"junk\": 1}");
    PreferenceStore store(file());
    const auto message = store.load();
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find("far more than settings take"), std::string::npos) << *message;
    // config_galaxies would have been readable, but the file is refused as a whole, so the next
    // write drops that setting too.
    EXPECT_TRUE(store.values().empty());

    EXPECT_FALSE(store.setInt("config_stars", 1).has_value());
    // Holds only the one new setting, where the refused file was larger than MaxFileBytes.
    EXPECT_LT(fs::file_size(file()), 100u);
    PreferenceStore again(file());
    EXPECT_FALSE(again.load().has_value());
    EXPECT_EQ(again.values(), (std::map<std::string, int>{{"config_stars", 1}}));
}

TEST_F(PreferenceStoreFile, AFullDiskKeepsTheOldFileAndSaysSo) {
    writeRaw(R"({"config_stars": 1})");
    AtomicFile::Io full;
    // Fails the way the system call does, with -1 and errno set, so the message can carry the
    // system's own text for ENOSPC.
    full.write = [](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    PreferenceStore store(file(), full);
    ASSERT_FALSE(store.load().has_value());
    // Changes the stored 1 to 0, so the file and the memory can be told apart afterwards: the file
    // must still say 1, the store 0.
    const auto message = store.setInts({{"config_stars", 0}, {"config_clouds", 0}});
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find("No space left on device"), std::string::npos) << *message;
    EXPECT_EQ(readRaw(), R"({"config_stars": 1})");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"preferences.json"});
    EXPECT_EQ(store.getInt("config_stars"), 0);  // kept for this run
}

TEST_F(PreferenceStoreFile, EachFailureHasAShortReasonWithoutThePaths) {
    AtomicFile::Io full;
    full.write = [](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    const struct {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything and get
        // the path as an argument.
        void (*block)(const fs::path& file);
        bool fullDisk;
        const char* reason;
    } cases[] = {
        {"a file in place of the folder",
         [](const fs::path& f) { std::ofstream(f.parent_path()) << "in the way"; }, false,
         "Not a directory"},
        {"a folder in place of the file", [](const fs::path& f) { fs::create_directories(f); },
         false, "the file is a folder, not a file"},
        {"a pipe in place of the file",
         [](const fs::path& f) {
             fs::create_directories(f.parent_path());
             ::mkfifo(f.c_str(), 0600);
         },
         false, "the file is not a regular file"},
        {"a full disk", [](const fs::path&) {}, true, "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own folder, since the obstacles occupy the same paths: a file named
        // astrolabe would keep the next case from creating a folder there.
        TempFolder scratch;
        const fs::path f = scratch.path() / "astrolabe" / "preferences.json";
        c.block(f);
        PreferenceStore store(f, c.fullDisk ? full : AtomicFile::Io());
        const auto message = store.setInt("a", 1);
        ASSERT_TRUE(message.has_value());
        // Compared as a whole, not searched, so a path or lead-in left in the short reason fails
        // the test.
        EXPECT_EQ(PreferenceStore::shortReason(*message), c.reason) << *message;
    }
}

TEST_F(PreferenceStoreFile, SetIntsStoresEveryValueInOneWrite) {
    int writes = 0;
    AtomicFile::Io counting;
    // Counts the call and passes it on to the real write, so the file is still produced and can be
    // loaded below.
    counting.write = [&writes](int fd, const void* data, std::size_t size) {
        ++writes;
        return AtomicFile::systemWrite(fd, data, size);
    };
    PreferenceStore store(file(), counting);
    EXPECT_FALSE(store.setInts({{"a", 1}, {"b", 2}, {"c", 3}}).has_value());
    // Storing the three values through setInt would write the file once for each.
    EXPECT_EQ(writes, 1);
    PreferenceStore again(file());
    ASSERT_FALSE(again.load().has_value());
    EXPECT_EQ(again.values(), (std::map<std::string, int>{{"a", 1}, {"b", 2}, {"c", 3}}));
}
