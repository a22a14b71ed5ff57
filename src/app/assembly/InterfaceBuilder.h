#pragma once
// Builds the interface canvas with its eleven screen panels in the order InterfaceManager
// reads them, and the contents of the panels the screen flow owns: the main menu, the
// tutorials and the credits. The layout is described in docs/CONTENT.md ("Interface").
//
// Layout boxes are fractions of the screen (anchors), so the interface follows the window
// size; texts use the interface font size (screen width / 50) unless they say otherwise.

#include <string>

class GameObject;
class Scene;

class InterfaceBuilder {
public:
    /// Names of the panels, in canvas child order.
    static constexpr const char* PanelNames[11] = {
        "MainScreen",       "SpaceshipDesignScreen", "SpaceshipDetailsScreen",
        "ObjectInfoScreen", "SizeComparisonScreen",  "MainMenuScreen",
        "CreditsScreen",    "TutorialsScreen",       "ConfigScreen",
        "UnusedScreen",     "ModeSelectionScreen"};

    /// The tutorial pages: a title and a body each.
    struct Page {
        const char* title;
        const char* body;
    };
    static const Page TutorialPages[];
    static const int TutorialPageCount;
    /// The credits text (data sources and libraries).
    static const char* CreditsText;

    /// Adds the canvas (a root object named "Canvas" carrying the Canvas and the
    /// InterfaceManager) with its panels; the main menu panel starts active, every other
    /// panel inactive. Returns the canvas object.
    static GameObject& build(Scene& scene);

    /// What the main menu's "Enter the simulation" does: the menu panels off, the main view
    /// on, and the application manager leaves the menu. Nothing without a manager.
    static void enterSimulation();
    /// Back from a menu page (settings, tutorials, credits) to the main menu.
    static void backToMenu(GameObject& page);
};
