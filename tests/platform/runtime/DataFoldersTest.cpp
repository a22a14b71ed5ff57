/*
 * Checks where the program's configuration and data folders are placed for a given environment,
 * and how a folder is created or the failure reported. The environment comes from a table through
 * a lookup function, so these cases don't depend on the variables of the machine running them; the
 * creation tests work in a temporary folder.
 */
#include "platform/runtime/DataFolders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct EnvCase {
    const char* name;
    // A variable left out of the map is unset, while one mapped to "" is set but empty. The table
    // has cases for both.
    std::map<std::string, std::string> env;
    fs::path config;
    fs::path data;
};

void PrintTo(const EnvCase& c, std::ostream* os) {
    *os << c.name;
}

class DataFoldersFromEnvironment : public ::testing::TestWithParam<EnvCase> {};

TEST_P(DataFoldersFromEnvironment, PicksTheFirstUsableVariable) {
    const auto& env = GetParam().env;
    const auto folders = DataFolders::fromEnvironment([&](const char* name) {
        const auto it = env.find(name);
        // nullopt reports an unset variable, and an empty value is passed on as it is, so the
        // rejection of empty values is left to the code under test.
        return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
    EXPECT_EQ(folders.configFolder, GetParam().config);
    EXPECT_EQ(folders.persistentFolder, GetParam().data);
}

// The fallback when neither the XDG variables nor HOME can be used. It is relative, so it depends
// on the working directory.
const fs::path kLocalConfig = fs::path(".") / ".astrolabe" / "config";
const fs::path kLocalData = fs::path(".") / ".astrolabe" / "data";

// The two folders are decided separately, so one may come from XDG and the other from HOME. A
// relative path counts as no value, for HOME as well. The names become part of the test names, so
// they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Env, DataFoldersFromEnvironment,
    ::testing::Values(
        EnvCase{"Xdg",
                {{"XDG_CONFIG_HOME", "/x/conf"}, {"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/u"}},
                "/x/conf/astrolabe",
                "/x/data/astrolabe"},
        EnvCase{"HomeOnly",
                {{"HOME", "/home/u"}},
                "/home/u/.config/astrolabe",
                "/home/u/.local/share/astrolabe"},
        EnvCase{"EachVariableOnItsOwn",
                {{"XDG_CONFIG_HOME", "/x/conf"}, {"HOME", "/home/u"}},
                "/x/conf/astrolabe",
                "/home/u/.local/share/astrolabe"},
        EnvCase{"RelativeXdgIsIgnored",
                {{"XDG_CONFIG_HOME", "conf"}, {"XDG_DATA_HOME", "./data"}, {"HOME", "/home/u"}},
                "/home/u/.config/astrolabe",
                "/home/u/.local/share/astrolabe"},
        EnvCase{"EmptyXdgIsIgnored",
                {{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u"}},
                "/home/u/.config/astrolabe",
                "/home/u/.local/share/astrolabe"},
        EnvCase{"Nothing", {}, kLocalConfig, kLocalData},
        EnvCase{"EmptyHome", {{"HOME", ""}}, kLocalConfig, kLocalData},
        EnvCase{"RelativeHome", {{"HOME", "home"}}, kLocalConfig, kLocalData}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolders, EnsureExistsCreatesNestedFolders) {
    TempFolder tmp;
    const fs::path folder = tmp.path() / "a" / "b" / "astrolabe";
    EXPECT_EQ(DataFolders::ensureExists(folder), std::nullopt);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(DataFolders::ensureExists(folder), std::nullopt);  // already there
}

TEST(DataFolders, EnsureExistsReportsAFileInTheWay) {
    TempFolder tmp;
    std::ofstream(tmp.path() / "a") << "x";
    struct Case {
        fs::path folder;
    };
    // The file "a" blocks the way once as the folder itself and once as a parent of it.
    const Case table[] = {{tmp.path() / "a"}, {tmp.path() / "a" / "b"}};
    for (const Case& c : table) {
        const auto message = DataFolders::ensureExists(c.folder);
        ASSERT_TRUE(message.has_value()) << c.folder;
        // rfind with position 0 matches at the start only, so this is a prefix test. The reason
        // after the colon is left open.
        EXPECT_EQ(message->rfind("Cannot create folder " + c.folder.string() + ": ", 0), 0u)
            << *message;
    }
    EXPECT_TRUE(DataFolders::ensureExists("").has_value());
}

}  // namespace
