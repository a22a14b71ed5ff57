/*
 * Checks how a resource name is turned into a file below a list of data folders. An alias is tried
 * first, then each root in turn, and within a root the name as given comes before the known
 * folders and extensions. Names that are empty, absolute or lead out of the folders are refused. A
 * failed lookup leaves its explanation in lastError, and a successful one clears it. The default
 * roots are tested separately, with a function answering for the environment.
 */
#include "platform/runtime/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Two data roots and a file next to them that no name may reach.
class ResourcesLookup : public ::testing::Test {
protected:
    // Files that answer to the same name differ in content, folder or extension, so a lookup that
    // picks the wrong one shows.
    void SetUp() override {
        first = tmp.path() / "first";
        second = tmp.path() / "second";
        put(first / "content" / "universe.json", "first universe");
        put(second / "content" / "universe.json", "second universe");
        put(second / "fonts" / "unispace_rg.ttf", "font");
        put(first / "audio" / "theme.wav", "wav");
        put(second / "audio" / "theme.ogg", "ogg");
        put(first / "textures" / "earth.jpg", "jpg");
        put(first / "textures" / "earth.png", "png");
        put(second / "layout.json", "second layout");
        put(first / "content" / "layout.json", "first layout");
        put(first / "stars", "plain file without extension");
        // A folder with the name of a font file. Looking up "folder" reaches it through the fonts
        // form, and a test for mere existence would accept it.
        fs::create_directories(first / "fonts" / "folder.ttf");
        put(tmp.path() / "outside.txt", "secret");
        put(tmp.path() / "system" / "font.ttf", "system font");
    }

    // Creates the parent folders as needed; the temporary stream closes the file when the
    // statement ends.
    static void put(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    TempFolder tmp;
    fs::path first, second;
};

TEST_F(ResourcesLookup, RootsAndFormsAreTriedInOrder) {
    const Resources resources({first, second});
    struct Case {
        const char* name;
        fs::path expected;  ///< relative to the test folder
    };
    const Case table[] = {
        {"content/universe.json", "first/content/universe.json"},  // first root wins
        {"unispace_rg", "second/fonts/unispace_rg.ttf"},           // bare name, later root
        {"theme", "first/audio/theme.wav"},       // any form in the first root before the second
        {"earth", "first/textures/earth.png"},    // png before jpg
        {"layout", "first/content/layout.json"},  // a content file by bare name
        {"layout.json", "second/layout.json"},    // with an extension only root/name counts
        {"stars", "first/stars"},                 // root/name itself before the forms
        {"fonts/unispace_rg.ttf", "second/fonts/unispace_rg.ttf"},
    };
    for (const Case& c : table) {
        // The lookup is a const call that still updates lastError, so the message has to be read
        // before the next lookup replaces it.
        const auto found = resources.find(c.name);
        ASSERT_TRUE(found.has_value()) << c.name << ": " << resources.lastError();
        EXPECT_EQ(*found, tmp.path() / c.expected) << c.name;
        EXPECT_TRUE(resources.lastError().empty());
    }
}

TEST_F(ResourcesLookup, AliasesComeFirstAndFallBackWhenTheirFileIsGone) {
    Resources resources({first, second});
    // The target of an alias may lie outside the roots, as here; the limits on names do not apply
    // to it.
    resources.alias("unispace_rg", tmp.path() / "system" / "font.ttf");
    EXPECT_EQ(resources.find("unispace_rg"), tmp.path() / "system" / "font.ttf");
    EXPECT_EQ(resources.readText("unispace_rg"), "system font");

    // Setting the alias again replaces the first target. Since gone.ttf does not exist, the search
    // goes on through the roots.
    resources.alias("unispace_rg", tmp.path() / "system" / "gone.ttf");
    EXPECT_EQ(resources.find("unispace_rg"), second / "fonts" / "unispace_rg.ttf");
}

TEST_F(ResourcesLookup, MissingNamesExplainWhereTheyWereSought) {
    Resources resources({first, second});
    struct Case {
        const char* name;
    };
    // A folder is not a resource, whatever its name.
    const Case table[] = {{"nothing"}, {"content/nothing.json"}, {"folder"}, {"content"}};
    for (const Case& c : table) {
        EXPECT_EQ(resources.find(c.name), std::nullopt) << c.name;
        // Compared in full, so the roots must be listed in the order they are searched.
        EXPECT_EQ(resources.lastError(), "Resource '" + std::string(c.name) +
                                             "' not found (looked in: " + first.string() + ", " +
                                             second.string() + ")");
        EXPECT_EQ(resources.readText(c.name), std::nullopt);
    }

    // No root has a file for this name, so the alias has nothing to fall back on, and the message
    // must name its target as well.
    resources.alias("music", tmp.path() / "gone.ogg");
    EXPECT_EQ(resources.find("music"), std::nullopt);
    EXPECT_NE(resources.lastError().find((tmp.path() / "gone.ogg").string() + " (alias)"),
              std::string::npos)
        << resources.lastError();

    // An empty list of roots is allowed; the message then says "no folders" where the paths would
    // stand.
    const Resources none({});
    EXPECT_EQ(none.find("x"), std::nullopt);
    EXPECT_EQ(none.lastError(), "Resource 'x' not found (looked in: no folders)");
}

TEST_F(ResourcesLookup, NamesCannotLeaveTheRoots) {
    const Resources resources({first});
    struct Case {
        // A string and not a char pointer, because one of the names is built at run time from the
        // temporary path.
        std::string name;
        const char* why;
    };
    // outside.txt exists, so a lookup that simply followed the path would find it. Even
    // "content/..", which leads back to the root itself, is refused.
    const Case table[] = {
        {"../outside.txt", "reaches outside the data folders"},
        {"content/../../outside.txt", "reaches outside the data folders"},
        {"content/..", "reaches outside the data folders"},
        {"..", "reaches outside the data folders"},
        {(tmp.path() / "outside.txt").string(), "is an absolute path"},
        {"/etc/passwd", "is an absolute path"},
        {"", "Resource name is empty"},
    };
    for (const Case& c : table) {
        EXPECT_EQ(resources.find(c.name), std::nullopt) << c.name;
        EXPECT_NE(resources.lastError().find(c.why), std::string::npos)
            << c.name << ": " << resources.lastError();
        // Reading is checked as well as finding, so a refused name cannot be reached through the
        // other call.
        EXPECT_EQ(resources.readText(c.name), std::nullopt) << c.name;
    }
    // A dotted name that stays inside is fine.
    EXPECT_EQ(resources.find("./content/universe.json"), first / "./content/universe.json");
}

TEST_F(ResourcesLookup, ReadTextGivesTheBytes) {
    const Resources resources({first, second});
    EXPECT_EQ(resources.readText("content/universe.json"), "first universe");
    // Reading resolves names the way finding does, so the bare "theme" gives the first root's
    // theme.wav and not the second root's theme.ogg.
    EXPECT_EQ(resources.readText("theme"), "wav");
}

TEST(ResourcesDefaultRoots, DataDirFirstAndCurrentFolderLast) {
    struct Case {
        // What the environment gives for ASTROLABE_DATA_DIR, with nullopt for a variable that is
        // not set.
        std::optional<std::string> dataDir;
        std::optional<fs::path> firstRoot;
    };
    // A variable that is set but empty counts as unset: it must not add an empty path as a root.
    const Case table[] = {{"/opt/astrolabe-data", fs::path("/opt/astrolabe-data")},
                          {"", std::nullopt},
                          {std::nullopt, std::nullopt}};
    for (const Case& c : table) {
        // The environment comes in as a function, so the test need not change the variables of its
        // own process.
        const auto resources = Resources::defaultRoots([&](const char* name) {
            return std::string(name) == "ASTROLABE_DATA_DIR" ? c.dataDir : std::nullopt;
        });
        const auto& roots = resources.roots();
        // With at least two roots, the front and the back checked below are different entries.
        ASSERT_GE(roots.size(), 2u);
        EXPECT_EQ(roots.back(), fs::path("."));
        if (c.firstRoot) {
            EXPECT_EQ(roots.front(), *c.firstRoot);
            EXPECT_EQ(roots.size(), 3u);  // with the source tree between
        } else {
            EXPECT_EQ(roots.size(), 2u);
            EXPECT_NE(roots.front(), fs::path(""));
        }
    }
}

}  // namespace
