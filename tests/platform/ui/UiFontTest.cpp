/*
 * Checks where UiFont::locate finds the interface font, with a throwaway folder tree standing in
 * for the data and system folders. Each test writes the files it needs, asks for one font name
 * together with a list of packaged paths, and looks at the returned path and the message. The
 * lookup prefers the data folder, falls back to the packaged list, and ends in a message when
 * neither has a file.
 */
#include "platform/ui/UiFont.h"

#include "platform/runtime/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class UiFontFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's files.
        root = fs::temp_directory_path() / ("astrolabe_ui_font_" + std::to_string(::getpid()));
        fs::create_directories(root / "fonts");
        fs::create_directories(root / "system");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path write(const fs::path& p) {
        // The content is no valid font, so locating has to go by the file's presence alone.
        std::ofstream(p) << "not really a font";
        return p;
    }
    fs::path root;
};

TEST_F(UiFontFixture, DataFolderFontWinsOverPackagedOnes) {
    const fs::path own = write(root / "fonts" / "unispace_rg.ttf");
    const fs::path packaged = write(root / "system" / "Hack-Regular.ttf");
    Resources resources({root});
    std::string message;
    auto found = UiFont::locate(resources, "unispace_rg", {packaged}, &message);
    ASSERT_TRUE(found);
    EXPECT_TRUE(fs::equivalent(*found, own));
    EXPECT_TRUE(message.empty());
}

TEST_F(UiFontFixture, FirstInstalledPackagedFontStandsInAndIsFoundByName) {
    const fs::path packaged = write(root / "system" / "DejaVuSansMono.ttf");
    Resources resources({root / "empty"});
    std::string message;
    auto found = UiFont::locate(resources, "unispace_rg",
                                {root / "system" / "missing.ttf", packaged}, &message);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, packaged);
    auto again = resources.find("unispace_rg");  // later lookups by name see the alias
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, packaged);
}

TEST_F(UiFontFixture, NoFontAnywhereIsAMessageNamingTheFontAndTheFix) {
    Resources resources({root / "empty"});
    std::string message;
    EXPECT_FALSE(
        UiFont::locate(resources, "unispace_rg", {root / "system" / "none.ttf"}, &message));
    EXPECT_NE(message.find("unispace_rg"), std::string::npos);
    EXPECT_NE(message.find("fonts-hack"), std::string::npos);
}

}  // namespace
