#include "app/assembly/PhoneLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

#include <array>

namespace {

struct Box {
    bool upright;      ///< true: an upright screen's box; false: a short one's
    int screen;        ///< the canvas's child: 0 the main view, 3 information, 5 the menu
    const char* path;  ///< "Name", or "Parent/Name" where a name repeats
    float x0, y0, x1, y1;  ///< fractions of the parent, (0, 0) lower left
};

// The main view, from the top: the help, date and search buttons under the time slider;
// the link buttons and the showcase buttons (each with its caption below) in a column
// two fifths of the width wide on the right, clear of the target's facts on the left; the
// launch windows, then the time buttons and the sound switch in one row, then the speed and
// the date across the whole width at the bottom.
constexpr Box Boxes[] = {
    {true, 0, "Help Overlay/Help Button", 0.50f, 0.875f, 0.60f, 0.915f},
    {true, 0, "Date Entry/Date Button", 0.62f, 0.875f, 0.79f, 0.915f},
    {true, 0, "Search Box/Search Button", 0.81f, 0.875f, 0.985f, 0.915f},
    {true, 0, "MainMenuButton", 0.64f, 0.815f, 0.985f, 0.855f},
    {true, 0, "WikipediaButton", 0.64f, 0.765f, 0.985f, 0.805f},
    {true, 0, "NasaButton", 0.64f, 0.715f, 0.985f, 0.755f},
    {true, 0, "LaunchButton", 0.60f, 0.61f, 0.985f, 0.69f},
    {true, 0, "InfoButton", 0.60f, 0.52f, 0.985f, 0.60f},
    {true, 0, "SizeComparisonButton", 0.60f, 0.43f, 0.985f, 0.51f},
    {true, 0, "SizeComparisonToEarthButton", 0.60f, 0.34f, 0.985f, 0.42f},
    {true, 0, "SpaceshipsStatusTexts/LaunchWindowDropdown", 0.015f, 0.14f, 0.75f, 0.18f},
    {true, 0, "TimeDirectionButton", 0.015f, 0.09f, 0.24f, 0.13f},
    {true, 0, "TimeLockButton", 0.255f, 0.09f, 0.45f, 0.13f},
    {true, 0, "TimeFastForwardControl", 0.465f, 0.09f, 0.765f, 0.13f},
    {true, 0, "MusicButton", 0.78f, 0.09f, 0.985f, 0.13f},
    {true, 0, "TimeScale", 0.015f, 0.048f, 0.985f, 0.08f},
    {true, 0, "CurrentDate", 0.015f, 0.012f, 0.985f, 0.045f},
    {true, 0, "FadingMessage", 0.03f, 0.24f, 0.54f, 0.29f},
    // A followed spacecraft's clock in the row between the time slider and the buttons.
    {true, 0, "SpaceshipClockCaption", 0.015f, 0.93f, 0.33f, 0.965f},
    {true, 0, "SelectedSpaceshipDate", 0.33f, 0.93f, 0.985f, 0.965f},
    // The flight controls. Over the time buttons: the launcher (or, with a spacecraft, the
    // cockpit switch), the Lagrange points and the cinematic button. The launcher's models
    // open in two columns above them, left of the showcase buttons. A spacecraft's controls
    // take the right-hand column the showcase and link buttons leave: the steering and the
    // target at the top (the steering's choices, when open, in one column below them), the
    // engine and the warp drive low down, each slider in a row of its own.
    {true, 0, "freeFlightMode", 0.015f, 0.19f, 0.3f, 0.23f},
    {true, 0, "HideSpaceshipButton", 0.015f, 0.19f, 0.3f, 0.23f},
    {true, 0, "LagrangeButton", 0.315f, 0.19f, 0.53f, 0.23f},
    {true, 0, "CinematicButton", 0.545f, 0.19f, 0.76f, 0.23f},
    {true, 0, "freeFlightShuttle", 0.015f, 0.398f, 0.295f, 0.435f},
    {true, 0, "freeFlightFalcon", 0.305f, 0.398f, 0.585f, 0.435f},
    {true, 0, "freeFlightFerry", 0.015f, 0.357f, 0.295f, 0.394f},
    {true, 0, "freeFlightLewis", 0.305f, 0.357f, 0.585f, 0.394f},
    {true, 0, "freeFlightOrion", 0.015f, 0.316f, 0.295f, 0.353f},
    {true, 0, "freeFlightDaedalus", 0.305f, 0.316f, 0.585f, 0.353f},
    {true, 0, "freeFlightAntimatter", 0.015f, 0.275f, 0.295f, 0.312f},
    {true, 0, "freeFlightRamjet", 0.305f, 0.275f, 0.585f, 0.312f},
    {true, 0, "freeFlightWarpship", 0.015f, 0.234f, 0.295f, 0.271f},
    {true, 0, "currentDirection", 0.55f, 0.8f, 0.985f, 0.84f},
    {true, 0, "selectTarget", 0.55f, 0.72f, 0.985f, 0.76f},
    {true, 0, "dirSel_Clockwise", 0.55f, 0.825f, 0.985f, 0.86f},
    {true, 0, "dirSel_Clockwise_Star", 0.55f, 0.825f, 0.985f, 0.86f},
    {true, 0, "dirSel_CounterClockwise", 0.55f, 0.786f, 0.985f, 0.821f},
    {true, 0, "dirSel_CounterClockwise_Star", 0.55f, 0.786f, 0.985f, 0.821f},
    {true, 0, "dirSel_Outward", 0.55f, 0.747f, 0.985f, 0.782f},
    {true, 0, "dirSel_Outward_Star", 0.55f, 0.747f, 0.985f, 0.782f},
    {true, 0, "dirSel_Inward", 0.55f, 0.708f, 0.985f, 0.743f},
    {true, 0, "dirSel_Inward_Star", 0.55f, 0.708f, 0.985f, 0.743f},
    {true, 0, "dirSel_Backward", 0.55f, 0.669f, 0.985f, 0.704f},
    {true, 0, "dirSel_Forward", 0.55f, 0.63f, 0.985f, 0.665f},
    {true, 0, "dirSel_Locked", 0.55f, 0.591f, 0.985f, 0.626f},
    {true, 0, "dirSel_Unlocked", 0.55f, 0.552f, 0.985f, 0.587f},
    {true, 0, "dirSel_Antinormal", 0.55f, 0.513f, 0.985f, 0.548f},
    {true, 0, "dirSel_Normal", 0.55f, 0.474f, 0.985f, 0.509f},
    {true, 0, "engineButton", 0.55f, 0.42f, 0.75f, 0.46f},
    {true, 0, "engineOnPicture", 0.56f, 0.43f, 0.575f, 0.45f},
    {true, 0, "engineSlider", 0.7f, 0.365f, 0.985f, 0.405f},
    {true, 0, "warpStart", 0.55f, 0.31f, 0.985f, 0.35f},
    {true, 0, "warpStop", 0.55f, 0.31f, 0.985f, 0.35f},
    {true, 0, "warpSlider", 0.7f, 0.255f, 0.985f, 0.295f},
    // The information screen: the facts over the upper half, the body below them.
    {true, 3, "ObjectInfoTexts", 0.03f, 0.52f, 0.97f, 0.97f},
    // The menu: the panel, its words and its buttons across most of the width.
    {true, 5, "MenuBackground", 0.04f, 0.04f, 0.96f, 0.94f},
    {true, 5, "MenuTitle", 0.08f, 0.80f, 0.92f, 0.90f},
    {true, 5, "MenuSubtitle", 0.08f, 0.66f, 0.92f, 0.78f},
    {true, 5, "MenuEnter", 0.12f, 0.525f, 0.88f, 0.60f},
    {true, 5, "MenuSettings", 0.12f, 0.43f, 0.88f, 0.505f},
    {true, 5, "MenuTutorials", 0.12f, 0.335f, 0.88f, 0.41f},
    {true, 5, "MenuCredits", 0.12f, 0.24f, 0.88f, 0.315f},
    {true, 5, "MenuQuit", 0.12f, 0.145f, 0.88f, 0.22f},
    {true, 5, "MenuHint", 0.08f, 0.04f, 0.92f, 0.13f},
    // A phone on its side: the help, date and search buttons under the time slider, the
    // links in the right-hand column, the showcase buttons (with their captions) in a column
    // beside it and below it, the time buttons and the sound switch in the bottom row.
    {false, 0, "Help Overlay/Help Button", 0.60f, 0.825f, 0.66f, 0.905f},
    {false, 0, "Date Entry/Date Button", 0.67f, 0.825f, 0.80f, 0.905f},
    {false, 0, "Search Box/Search Button", 0.81f, 0.825f, 0.985f, 0.905f},
    {false, 0, "MainMenuButton", 0.80f, 0.735f, 0.985f, 0.815f},
    {false, 0, "WikipediaButton", 0.80f, 0.645f, 0.985f, 0.725f},
    {false, 0, "NasaButton", 0.80f, 0.555f, 0.985f, 0.635f},
    {false, 0, "LaunchButton", 0.555f, 0.62f, 0.79f, 0.80f},
    {false, 0, "InfoButton", 0.80f, 0.35f, 0.985f, 0.53f},
    {false, 0, "SizeComparisonButton", 0.555f, 0.42f, 0.79f, 0.60f},
    {false, 0, "SizeComparisonToEarthButton", 0.555f, 0.22f, 0.79f, 0.40f},
    {false, 0, "SpaceshipsStatusTexts/LaunchWindowDropdown", 0.015f, 0.14f, 0.34f, 0.22f},
    {false, 0, "TimeDirectionButton", 0.43f, 0.02f, 0.53f, 0.10f},
    {false, 0, "TimeLockButton", 0.54f, 0.02f, 0.63f, 0.10f},
    {false, 0, "TimeFastForwardControl", 0.64f, 0.02f, 0.785f, 0.10f},
    {false, 0, "MusicButton", 0.80f, 0.02f, 0.985f, 0.10f},
    // Its flight controls: the Lagrange points under the showcase buttons, the launcher and
    // the cinematic button under the information button, the launcher's models in three
    // columns over the lower left. A spacecraft's controls take the two right-hand columns
    // the showcase and link buttons leave, in rows: the cockpit switch at the bottom, the
    // engine and the warp drive with their sliders above it, the steering and the target at
    // the top, and the steering's choices, when open, in two columns between.
    {false, 0, "LagrangeButton", 0.555f, 0.115f, 0.79f, 0.195f},
    {false, 0, "freeFlightMode", 0.8f, 0.245f, 0.985f, 0.325f},
    {false, 0, "CinematicButton", 0.8f, 0.13f, 0.985f, 0.21f},
    {false, 0, "freeFlightShuttle", 0.015f, 0.415f, 0.185f, 0.495f},
    {false, 0, "freeFlightFalcon", 0.195f, 0.415f, 0.365f, 0.495f},
    {false, 0, "freeFlightFerry", 0.375f, 0.415f, 0.545f, 0.495f},
    {false, 0, "freeFlightLewis", 0.015f, 0.325f, 0.185f, 0.405f},
    {false, 0, "freeFlightOrion", 0.195f, 0.325f, 0.365f, 0.405f},
    {false, 0, "freeFlightDaedalus", 0.375f, 0.325f, 0.545f, 0.405f},
    {false, 0, "freeFlightAntimatter", 0.015f, 0.235f, 0.185f, 0.315f},
    {false, 0, "freeFlightRamjet", 0.195f, 0.235f, 0.365f, 0.315f},
    {false, 0, "freeFlightWarpship", 0.375f, 0.235f, 0.545f, 0.315f},
    {false, 0, "HideSpaceshipButton", 0.555f, 0.115f, 0.79f, 0.195f},
    {false, 0, "engineButton", 0.555f, 0.22f, 0.7f, 0.3f},
    {false, 0, "engineOnPicture", 0.562f, 0.235f, 0.574f, 0.285f},
    {false, 0, "engineSlider", 0.8f, 0.22f, 0.985f, 0.3f},
    {false, 0, "warpStart", 0.555f, 0.31f, 0.7f, 0.39f},
    {false, 0, "warpStop", 0.555f, 0.31f, 0.7f, 0.39f},
    {false, 0, "warpSlider", 0.8f, 0.31f, 0.985f, 0.39f},
    {false, 0, "currentDirection", 0.555f, 0.72f, 0.79f, 0.8f},
    {false, 0, "selectTarget", 0.8f, 0.72f, 0.985f, 0.8f},
    {false, 0, "dirSel_Clockwise", 0.555f, 0.738f, 0.765f, 0.815f},
    {false, 0, "dirSel_Clockwise_Star", 0.555f, 0.738f, 0.765f, 0.815f},
    {false, 0, "dirSel_CounterClockwise", 0.775f, 0.738f, 0.985f, 0.815f},
    {false, 0, "dirSel_CounterClockwise_Star", 0.775f, 0.738f, 0.985f, 0.815f},
    {false, 0, "dirSel_Outward", 0.555f, 0.6535f, 0.765f, 0.7305f},
    {false, 0, "dirSel_Outward_Star", 0.555f, 0.6535f, 0.765f, 0.7305f},
    {false, 0, "dirSel_Inward", 0.775f, 0.6535f, 0.985f, 0.7305f},
    {false, 0, "dirSel_Inward_Star", 0.775f, 0.6535f, 0.985f, 0.7305f},
    {false, 0, "dirSel_Backward", 0.555f, 0.569f, 0.765f, 0.646f},
    {false, 0, "dirSel_Forward", 0.775f, 0.569f, 0.985f, 0.646f},
    {false, 0, "dirSel_Locked", 0.555f, 0.4845f, 0.765f, 0.5615f},
    {false, 0, "dirSel_Unlocked", 0.775f, 0.4845f, 0.985f, 0.5615f},
    {false, 0, "dirSel_Antinormal", 0.555f, 0.4f, 0.765f, 0.477f},
    {false, 0, "dirSel_Normal", 0.775f, 0.4f, 0.985f, 0.477f},
};

/// The first object of that name under the root, depth first.
GameObject* named(GameObject& root, const std::string& name) {
    Transform& t = root.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.child(i)->gameObject();
        if (child.name == name) return &child;
        if (GameObject* below = named(child, name)) return below;
    }
    return nullptr;
}

GameObject* find(GameObject& screen, const std::string& path) {
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) return named(screen, path);
    GameObject* parent = named(screen, path.substr(0, slash));
    if (!parent) return nullptr;
    for (std::size_t i = 0; i < parent->transform().childCount(); ++i) {
        GameObject& child = parent->transform().child(i)->gameObject();
        if (child.name == path.substr(slash + 1)) return &child;
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> PhoneLayout::apply(GameObject& canvas) {
    std::vector<std::string> missing;
    for (const Box& b : Boxes) {
        Transform* screen = canvas.transform().child(std::size_t(b.screen));
        GameObject* object = screen ? find(screen->gameObject(), b.path) : nullptr;
        RectTransform* layout = object ? object->getComponent<RectTransform>() : nullptr;
        if (!layout) {
            missing.push_back(b.path);
            continue;
        }
        (b.upright ? layout->uprightAnchors : layout->shortAnchors) =
            std::array<glm::vec2, 2>{glm::vec2(b.x0, b.y0), glm::vec2(b.x1, b.y1)};
    }
    return missing;
}
