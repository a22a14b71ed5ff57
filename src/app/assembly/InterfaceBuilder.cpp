/*
 * Creates the interface canvas with its screen panels and fills four of them: main menu, credits,
 * tutorials and settings. build first fixes the title size, then adds the panels in PanelNames
 * order and reaches them by index, so names and indices have to agree. From then on the pages work
 * through click handlers: openPage swaps the menu for a page, backToMenu swaps back, and
 * enterSimulation closes the menu pages, shows the main view and tells the UniverseManager. The
 * handlers find the menu and the pages to open through the static pointers of InterfaceManager,
 * read at the time of the press.
 */
#include "app/assembly/InterfaceBuilder.h"

#include "Interface/InterfaceManager.h"
#include "Interface/OverlayLayout.h"
#include "SpaceObjects/Universe.h"
#include "UniverseManager.h"
#include "platform/runtime/ApplicationVersion.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTextLabel.h"

#include <functional>
#include <memory>

namespace {

const glm::vec4 TitleColour{0.55f, 0.85f, 1.0f, 1.0f};

/// Titles are twice the text size; set from the screen width when the canvas is built.
int titleSize = 0;

// Must run after build has set titleSize; before that the label would get a size of 0.
void asTitle(UiTextLabel& l) {
    l.color = TitleColour;
    l.bold = true;
    l.fontSize = titleSize;
}

/// Columns of a box spanning this fraction of the screen width: with the monospace font at a
/// fiftieth of the screen width a character is about 0.6 × 1/50 of it whatever the screen.
std::size_t columnsFor(float widthFraction) {
    // The width is handed over in font sizes: 0.42 of the screen is 0.42 × 50 = 21 of them.
    // Callers must pass the width of the box the text goes into, such as 0.48 - 0.06 = 0.42 for
    // the subtitle, or the lines break too early or run over the edge.
    return OverlayLayout::columnsIn(widthFraction * 50.0f, 1.0f);
}

// Gives null both when no manager is set and when it is of another type, as dynamic_cast does, so
// callers have to check.
UniverseManager* manager() {
    return dynamic_cast<UniverseManager*>(Universe::universeManager);
}

// The menu's handlers read the page pointer when they are pressed, so a page may be registered
// after the menu is built.
void openPage(GameObject* page) {
    if (InterfaceManager::mainMenuScreen) InterfaceManager::mainMenuScreen->setActive(false);
    if (page) page->setActive(true);
}

void buildMainMenu(GameObject& menu) {
    OverlayLayout::shade(menu, "MenuBackground", 0.04f, 0.04f, 0.50f, 0.94f,
                         OverlayLayout::ScreenShade);
    asTitle(OverlayLayout::richLabel(menu, "MenuTitle", "ASTROLABE", 0.06f, 0.76f, 0.44f, 0.92f,
                                     TextAlignment::MiddleLeft));
    OverlayLayout::richLabel(
        menu, "MenuSubtitle",
        OverlayLayout::wrap(
            "The Solar System and the nearby stars, to scale, on their real orbits.",
            columnsFor(0.42f)),
        0.06f, 0.62f, 0.48f, 0.76f, TextAlignment::UpperLeft);
    const float x0 = 0.08f, x1 = 0.46f, h = 0.075f, gap = 0.02f;
    float top = 0.60f;
    // Hands out the top edge of the next button and moves down by h + gap = 0.095. The five tops
    // are 0.60, 0.505, 0.41, 0.315 and 0.22, and the last button ends at 0.22 - 0.075 = 0.145,
    // just above the hint, whose box reaches 0.13. A sixth button would need a smaller step.
    auto next = [&]() {
        const float y1 = top;
        top -= h + gap;
        return y1;
    };
    // Kept in a variable because each button uses its top edge twice, and a second call to next
    // would already move on to the following place.
    float y = next();
    OverlayLayout::button(menu, "MenuEnter", "Enter the simulation", x0, y - h, x1, y,
                          [] { InterfaceBuilder::enterSimulation(); });
    y = next();
    OverlayLayout::button(menu, "MenuSettings", "Settings", x0, y - h, x1, y,
                          [] { openPage(InterfaceManager::configScreen); });
    y = next();
    OverlayLayout::button(menu, "MenuTutorials", "Tutorials", x0, y - h, x1, y,
                          [] { openPage(InterfaceManager::tutorialsScreen); });
    y = next();
    OverlayLayout::button(menu, "MenuCredits", "Credits", x0, y - h, x1, y,
                          [] { openPage(InterfaceManager::creditsScreen); });
    y = next();
    // Quitting has to work without a manager too; the exit flag is then set directly.
    OverlayLayout::button(menu, "MenuQuit", "Quit", x0, y - h, x1, y, [] {
        if (UniverseManager* m = manager())
            m->ExitProgram();
        else
            UniverseManager::exitRequested = true;
    });
    OverlayLayout::richLabel(
        menu, "MenuHint",
        OverlayLayout::wrap("In the simulation, Escape (or the back key) brings you back here.",
                            columnsFor(0.42f)),
        0.06f, 0.05f, 0.48f, 0.13f, TextAlignment::MiddleLeft);
    OverlayLayout::richLabel(menu, "MenuVersion", "v" + ApplicationVersion::text(), 0.86f, 0.02f,
                             0.98f, 0.06f, TextAlignment::LowerRight);
}

void buildTutorials(GameObject& tutorials) {
    OverlayLayout::shade(tutorials, "TutorialBackground", 0.1f, 0.08f, 0.9f, 0.92f,
                         OverlayLayout::ScreenShade);
    asTitle(OverlayLayout::richLabel(tutorials, "TutorialTitle", "Tutorials", 0.14f, 0.80f, 0.86f,
                                     0.9f, TextAlignment::MiddleLeft));
    GameObject& pages = tutorials.createChild("TutorialPages");
    OverlayLayout::box(pages, 0.14f, 0.24f, 0.86f, 0.80f);
    for (int i = 0; i < InterfaceBuilder::TutorialPageCount; ++i) {
        const InterfaceBuilder::Page& p = InterfaceBuilder::TutorialPages[i];
        // The name counts from 1 while the child index counts from 0; the pager goes by the index.
        GameObject& page = pages.createChild("TutorialPage" + std::to_string(i + 1));
        OverlayLayout::box(page, 0.0f, 0.0f, 1.0f, 1.0f);
        asTitle(OverlayLayout::richLabel(page, "Heading", std::string("<b>") + p.title + "</b>",
                                         0.0f, 0.85f, 1.0f, 1.0f, TextAlignment::UpperLeft));
        // The wrapping width of 0.72 is that of the pages box, 0.86 - 0.14, which each page fills.
        // Changing one means changing the other.
        OverlayLayout::richLabel(page, "Body", OverlayLayout::wrap(p.body, columnsFor(0.72f)), 0.0f,
                                 0.0f, 1.0f, 0.83f, TextAlignment::UpperLeft);
        page.setActive(i == 0);
    }
    UiTextLabel& number = OverlayLayout::richLabel(tutorials, "TutorialPageNumber", "", 0.40f,
                                                   0.12f, 0.60f, 0.2f, TextAlignment::MiddleCenter);
    // The pager's state lives with its buttons; the shown page is the only active child.
    auto current = std::make_shared<int>(0);
    // Each handler holds a copy of show, but the copies share one page number through the
    // shared_ptr, which outlives this function. The names pages and number refer to objects of the
    // scene and not to locals, so the handlers stay usable for as long as the tutorials panel
    // exists.
    auto show = [current, &pages, &number](int delta) {
        // Adding n before the remainder keeps the index from going negative, since -1 % 4 is -1 in
        // C++. With four pages, going back from the first gives (0 - 1 + 4) % 4 = 3, and going on
        // from the last gives (3 + 1 + 4) % 4 = 0. There must be at least one page, or this
        // divides by zero.
        const int n = InterfaceBuilder::TutorialPageCount;
        *current = (*current + delta + n) % n;
        // Relies on the tutorial pages being the only children of their holder, in page order.
        for (int i = 0; i < n; ++i)
            pages.transform().child(i)->gameObject().setActive(i == *current);
        number.text = std::to_string(*current + 1) + " / " + std::to_string(n);
    };
    // Fills in the page number, which was built empty, before a button is pressed.
    show(0);
    OverlayLayout::button(tutorials, "TutorialPrevious", "< Previous", 0.14f, 0.12f, 0.36f, 0.2f,
                          [show] { show(-1); });
    OverlayLayout::button(tutorials, "TutorialNext", "Next >", 0.64f, 0.12f, 0.86f, 0.2f,
                          [show] { show(1); });
    OverlayLayout::button(tutorials, "TutorialsBack", "Back to the menu", 0.64f, 0.80f, 0.86f,
                          0.88f, [&tutorials] { InterfaceBuilder::backToMenu(tutorials); });
}

// The text is wrapped for 0.54 of the screen, the width of its column (0.66 - 0.12).
// MainViewBuilder finds the label by its name, CreditsText, to add the animation, so a new name
// here would leave the text standing still.
void buildCredits(GameObject& credits) {
    OverlayLayout::shade(credits, "CreditsBackground", 0.1f, 0.08f, 0.9f, 0.92f,
                         OverlayLayout::ScreenShade);
    // The text scrolls up through the whole panel, so the way back stands beside its column,
    // never over a line of it.
    OverlayLayout::richLabel(credits, "CreditsText",
                             OverlayLayout::wrap(InterfaceBuilder::CreditsText, columnsFor(0.54f)),
                             0.12f, 0.2f, 0.66f, 0.88f, TextAlignment::UpperLeft);
    OverlayLayout::button(credits, "CreditsBack", "Back to the menu", 0.68f, 0.1f, 0.88f, 0.18f,
                          [&credits] { InterfaceBuilder::backToMenu(credits); });
}

void buildConfig(GameObject& config) {
    // Children 0 to 2 here; child 3 holds the option groups of the settings screen.
    OverlayLayout::shade(config, "ConfigBackground", 0.1f, 0.08f, 0.9f, 0.92f,
                         OverlayLayout::ScreenShade);
    asTitle(OverlayLayout::richLabel(config, "ConfigTitle", "Settings", 0.14f, 0.80f, 0.86f, 0.9f,
                                     TextAlignment::MiddleLeft));
    OverlayLayout::button(config, "ConfigBack", "Back to the menu", 0.64f, 0.80f, 0.86f, 0.88f,
                          [&config] { InterfaceBuilder::backToMenu(config); });
    // Comes after the background, the title and the back button so that it gets index 3; a further
    // child belongs behind it.
    GameObject& options = config.createChild("ConfigOptions");
    OverlayLayout::box(options, 0.14f, 0.15f, 0.86f, 0.78f);
}

}  // namespace

// The line breaks in these texts only separate paragraphs. The lines themselves are broken to the
// box width by wrap when the pages are built.
const InterfaceBuilder::Page InterfaceBuilder::TutorialPages[] = {
    {"Looking around",
     "Drag with one finger, or with the left mouse button, to turn around the body you look "
     "at.\n\nPinch, or turn the mouse wheel, to come closer or move away: from a moon's "
     "surface out to the whole observable universe.\n\nThe arrow keys turn and tilt the "
     "view too."},
    {"Choosing a body",
     "Tap or click a planet, a moon, a star or its name to look at it; the camera glides "
     "there.\n\nN moves on to the next planet, Home brings you back to Earth."},
    {"Time",
     "The bar along the top of the screen sets how fast time runs: from real time up to "
     "100,000,000 times faster. Touch it or drag along it; each decade has the same width.\n\n"
     "Keys: . faster, , slower, space pause (real time), R reverses time.\n\nTime only runs "
     "while you are in the simulation, not in the menus."},
    {"Screens and the menu",
     "The buttons of the simulation view open a body's information, compare its size with "
     "its neighbours or with Earth, and plan a mission to it.\n\nEscape, or the back key of "
     "your device, always brings you back to the main menu."},
};
// The header declares the array without a length, so the count is taken here, after the list. A
// page added to the list is picked up by the loop and the pager without another change.
const int InterfaceBuilder::TutorialPageCount =
    static_cast<int>(sizeof(TutorialPages) / sizeof(TutorialPages[0]));

const char* InterfaceBuilder::CreditsText =
    "<b>Credits</b>\n\n"
    "<b>Data</b>\n"
    "Planets and the Sun: NASA Goddard Planetary Fact Sheets; orbital elements after "
    "E. M. Standish (JPL Solar System Dynamics).\n"
    "Moons: JPL Planetary Satellite Mean Elements and Physical Parameters.\n"
    "Rotation poles: IAU WGCCRE reports. Dwarf planets: JPL Small-Body Database.\n"
    "Full list with every figure's source: docs/DATA_SOURCES.md.\n\n"
    "<b>Libraries</b>\n"
    "GLFW, libepoxy, Dear ImGui, GLM, stb, nlohmann::json, OpenAL Soft, CLI11, GoogleTest "
    "and Google Benchmark, with the fonts of the Debian font packages.\n\n"
    "<b>Music</b>\n"
    "The ambient tracks are synthesized by the program itself.";

GameObject& InterfaceBuilder::build(Scene& scene) {
    // Without an input snapshot the sizes fall back to a width of 1280 and a pixel ratio of 1.
    // titleSize has to be known before the pages are built, because asTitle copies it into each
    // label.
    const InputSnapshot* input = scene.services().input;
    const int width = input ? input->screenWidth : 1280;
    titleSize = 2 * Canvas::fontSizeFor(width, input ? input->pixelRatio : 1.0);
    GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<Canvas>();
    canvas.addComponent<InterfaceManager>();
    // The position in PanelNames becomes the child index used below: 5 is MainMenuScreen, 6
    // CreditsScreen, 7 TutorialsScreen and 8 ConfigScreen. A name inserted before these would send
    // the contents to the wrong panels.
    for (const char* name : PanelNames) OverlayLayout::panel(canvas, name);

    Transform& t = canvas.transform();
    buildMainMenu(t.child(5)->gameObject());
    buildCredits(t.child(6)->gameObject());
    buildTutorials(t.child(7)->gameObject());
    buildConfig(t.child(8)->gameObject());
    // The 5 is the main menu's index again and has to change together with the one above.
    for (std::size_t i = 0; i < t.childCount(); ++i) t.child(i)->gameObject().setActive(i == 5);
    return canvas;
}

void InterfaceBuilder::enterSimulation() {
    UniverseManager* m = manager();
    if (!m) return;
    // Closes every menu page and not just the main menu, so it does not matter which one is open.
    // A page whose pointer is null is passed over.
    for (GameObject* page : {InterfaceManager::mainMenuScreen, InterfaceManager::creditsScreen,
                             InterfaceManager::tutorialsScreen, InterfaceManager::configScreen,
                             InterfaceManager::modeSelectionScreen})
        if (page) page->setActive(false);
    if (InterfaceManager::mainScreen) InterfaceManager::mainScreen->setActive(true);
    // Comes after the screens are switched, so the main view is already on when the manager leaves
    // the menu.
    m->ExitMainMenuScreen();
}

void InterfaceBuilder::backToMenu(GameObject& page) {
    page.setActive(false);
    if (InterfaceManager::mainMenuScreen) InterfaceManager::mainMenuScreen->setActive(true);
}
