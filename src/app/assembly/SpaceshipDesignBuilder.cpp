#include "app/assembly/SpaceshipDesignBuilder.h"

#include "Buttons/LaunchButton.h"
#include "Globals.h"
#include "Interface/InterfaceManager.h"
#include "Interface/OverlayLayout.h"
#include "SpaceCamera.h"
#include "SpaceObjects/StarSystemObject.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/DestinationStarDropdown.h"
#include "SpaceshipDesign/DestinationStarElement.h"
#include "SpaceshipDesign/SpaceshipDesign.h"
#include "SpaceshipDesign/SpaceshipDesignAltitudeSlider.h"
#include "SpaceshipDesign/SpaceshipDesignDetails.h"
#include "SpaceshipDesign/SpaceshipDesignInclinationSlider.h"
#include "SpaceshipDesign/SpaceshipDesignLaunchChart.h"
#include "SpaceshipDesign/SpaceshipDesignLaunchButton.h"
#include "SpaceshipDesign/SpaceshipDesignManager.h"
#include "SpaceshipDesign/SpaceshipDesignMission.h"
#include "SpaceshipDesign/SpaceshipDesignMissionButtons.h"
#include "SpaceshipDesign/SpaceshipDesignPlaceNames.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "SpaceshipDesign/SpaceshipDesignSpacecraftButtons.h"
#include "SpaceshipDesign/SpaceshipDesignSpacecraftType.h"
#include "SpaceshipManager.h"
#include "UniverseManager.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/Services.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTextLabel.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using L = OverlayLayout;
using Screen = SpaceshipDesignScreen;

const glm::vec4 TitleColour{0.55f, 0.85f, 1.0f, 1.0f};
const glm::vec4 DimText{0.6f, 0.65f, 0.7f, 1.0f};

/// Text sizes, pixels. The interface size is a fiftieth of the screen width; on a screen
/// wider than 16:9 (a phone held sideways) that would not leave the lines room in the
/// height, so these follow the smaller of the two.
struct Sizes {
    int text = 16;   ///< choices, buttons
    int dense = 12;  ///< the summary and the details' columns
};
Sizes sizes;

Sizes sizesFor(int width, int height) {
    const int fit = std::max(1, std::min(width, height * 16 / 9) / 50);
    return {fit, std::max(1, fit * 4 / 5)};
}

void withManager(const std::function<void(UniverseManager&)>& op) {
    if (auto* m = dynamic_cast<UniverseManager*>(Universe::universeManager)) op(*m);
}

UiTextLabel& text(GameObject& parent, const std::string& name, const std::string& initial,
                  float x0, float y0, float x1, float y1, int size,
                  TextAlignment alignment = TextAlignment::MiddleLeft) {
    // The plan's texts colour their refused parts.
    UiTextLabel& l = L::richLabel(parent, name, initial, x0, y0, x1, y1, alignment);
    l.fontSize = size;
    return l;
}

UiTextLabel& caption(GameObject& parent, const std::string& name, const std::string& words,
                     float x0, float y0, float x1, float y1) {
    UiTextLabel& l = text(parent, name, words, x0, y0, x1, y1, sizes.dense);
    l.color = DimText;
    return l;
}

/// A button whose pictures are children (shown one at a time by a component) with a name
/// label on top; a click anywhere on it runs onClick.
GameObject& pictureButton(GameObject& parent, const std::string& name, float x0, float y0,
                          float x1, float y1, std::function<void()> onClick) {
    GameObject& b = L::holder(parent, name, x0, y0, x1, y1);
    b.addComponent<Image>(L::ButtonColour);
    b.addComponent<Button>().onClick.addListener(std::move(onClick));
    return b;
}

/// One picture of a picture button: a coloured mark at its left end and a small word.
void picture(GameObject& holder, const std::string& name, glm::vec4 colour,
             const std::string& word) {
    GameObject& p = L::panel(holder, name);
    GameObject& mark = L::holder(p, "Mark", 0.0f, 0.0f, 0.05f, 1.0f);
    mark.addComponent<Image>(colour).raycastTarget = false;
    UiTextLabel& w = text(p, "Word", word, 0.72f, 0.0f, 0.98f, 1.0f, sizes.dense,
                          TextAlignment::MiddleRight);
    w.color = DimText;
}

void buildTitle(GameObject& design) {
    UiTextLabel& title =
        text(design, "DesignTitle", "Mission Design", 0.015f, 0.92f, 0.36f, 0.985f, sizes.text);
    title.color = TitleColour;
    title.bold = true;
}

// After the contracted children, so the back key finds the way back among the panel's own.
void buildHeaderButtons(GameObject& design, std::shared_ptr<GameObject*> chartPage) {
    L::button(design, "SpaceshipDesignShowLaunchDates", "Launch dates", 0.37f, 0.925f, 0.56f,
              0.985f, [chartPage] { setActiveIfPresent(*chartPage, true); });
    L::button(design, "SpaceshipDesignShowDetails", "Trajectory details", 0.58f, 0.925f, 0.80f,
              0.985f, [] {
                  setActiveIfPresent(InterfaceManager::spaceshipDesignScreen, false);
                  setActiveIfPresent(InterfaceManager::spaceshipDetailsScreen, true);
              });
    L::button(design, "SpaceshipDesignBack", "Back", 0.82f, 0.925f, 0.985f, 0.985f,
              [] { withManager([](UniverseManager& m) { m.ExitSpaceshipDesignScreen(); }); });
}

// Child 2 of the panel: the summary, children 0 to 9 in the top right, then the two orbit
// groups at the lower left (children 10 and 11).
void buildTexts(GameObject& design) {
    GameObject& texts = L::panel(design, "SpaceshipDesignTexts");
    const char* names[10] = {"EmptyMass",   "Propulsion",    "Fuel",         "SpecificImpulse",
                             "DeltaV",      "TravelTime",    "LaunchDate",   "LaunchDeltaV",
                             "LaunchFuel",  "TotalMass"};
    const float x0 = 0.42f, x1 = 0.995f, top = 0.905f;
    const float row = 0.026f;  // a dense line and a little air, of the screen height
    for (int i = 0; i < 10; ++i) {
        const float y1 = top - row * float(i);
        // A row is one line: a long one (a travel time of many years) is drawn smaller.
        text(texts, names[i], "", x0, y1 - row, x1, y1, sizes.dense).shrinkToWidth = true;
    }
    auto group = [&](const std::string& name, float y0, float y1, float maxValue) -> GameObject& {
        GameObject& g = L::holder(texts, name, 0.015f, y0, 0.33f, y1);
        UiTextLabel& l = g.addComponent<UiTextLabel>("");
        l.fontSize = sizes.dense;
        l.alignment = TextAlignment::UpperLeft;
        GameObject& track = L::holder(g, name + "Slider", 0.0f, 0.0f, 1.0f, 0.38f);
        Slider& s = track.addComponent<Slider>();
        s.minValue = 0.0f;
        s.maxValue = maxValue;
        s.fillColor = glm::vec4(0.2f, 0.6f, 1.0f, 1.0f);
        return g;
    };
    group("InclinationGroup", 0.215f, 0.385f, 90.0f)
        .child(0)
        ->addComponent<SpaceshipDesignInclinationSlider>();
    group("AltitudeGroup", 0.03f, 0.20f, 1.0f).child(0)->addComponent<SpaceshipDesignAltitudeSlider>();
    caption(texts, "DeltaVHint", "Budget: drag along the scale below", x0, 0.575f, x1, 0.61f);
}

// Child 3 of the panel: the choices on the upper left, the destination system's facts and
// the launch button below the slider band.
/// The star systems' names in the order the universe registers them: the universe root's
/// children that carry a star system.
std::vector<std::string> starSystemNames(Scene& scene) {
    std::vector<std::string> names;
    GameObject* root = scene.find("Universe");
    if (!root) return names;
    for (std::size_t i = 0; i < root->transform().childCount(); ++i) {
        GameObject& child = root->transform().child(i)->gameObject();
        if (child.getComponent<StarSystemObject>()) names.push_back(child.name);
    }
    return names;
}

UiTextLabel& buildChoices(GameObject& design, const std::vector<std::string>& systems) {
    GameObject& buttons = L::panel(design, "SpaceshipDesignButtons");
    const float c0 = 0.015f, c1 = 0.12f, b1 = 0.40f;
    const float rowHeight = 0.05f, gap = 0.008f;
    float top = 0.91f;
    auto nextRow = [&](const std::string& words) {
        const float y1 = top;
        top -= rowHeight + gap;
        caption(buttons, words + "Caption", words, c0, y1 - rowHeight, c1, y1);
        return y1;
    };

    float y = nextRow("Spacecraft");
    GameObject& ships = pictureButton(buttons, "SpaceshipDesignSpacecraftButtons", c1,
                                      y - rowHeight, b1, y, [] { SpaceshipManager::ChangeSpacecraft(); });
    const struct {
        const char* name;
        glm::vec4 colour;
        const char* word;
    } models[SpaceshipDesignSpacecraftButtons::PictureCount] = {
        {"Shuttle", {0.9f, 0.9f, 0.9f, 1.0f}, "chemical"},
        {"Falcon", {0.8f, 0.8f, 0.85f, 1.0f}, "chemical"},
        {"Ferry", {0.4f, 0.9f, 0.5f, 1.0f}, "nuclear"},
        {"Lewis", {0.4f, 0.7f, 1.0f, 1.0f}, "ion"},
        {"Orion", {1.0f, 0.75f, 0.3f, 1.0f}, "fission"},
        {"Daedalus", {1.0f, 0.55f, 0.2f, 1.0f}, "fusion"},
        {"Antimatter", {0.9f, 0.3f, 0.9f, 1.0f}, "antimatter"},
        {"Ramjet", {0.3f, 0.9f, 0.9f, 1.0f}, "ramjet"},
        {"Warp", {0.6f, 0.5f, 1.0f, 1.0f}, "warp"}};
    for (const auto& m : models) picture(ships, m.name, m.colour, m.word);
    text(ships, "SpaceshipDesignSpacecraftType", "", 0.08f, 0.0f, 0.75f, 1.0f, sizes.text)
        .gameObject()
        .addComponent<SpaceshipDesignSpacecraftType>();
    ships.addComponent<SpaceshipDesignSpacecraftButtons>();

    y = nextRow("Mission");
    GameObject& missions =
        pictureButton(buttons, "SpaceshipDesignMissionButtons", c1, y - rowHeight, b1, y,
                      [] { SpaceshipManager::ChangeMission(); });
    picture(missions, "LaunchToOrbit", {0.4f, 0.7f, 1.0f, 1.0f}, "orbit here");
    picture(missions, "TransitToOrbit", {0.4f, 0.9f, 0.6f, 1.0f}, "fly, orbit");
    picture(missions, "TransitToLanding", {1.0f, 0.75f, 0.3f, 1.0f}, "fly, land");
    text(missions, "SpaceshipDesignMission", "", 0.08f, 0.0f, 0.7f, 1.0f, sizes.text)
        .gameObject()
        .addComponent<SpaceshipDesignMission>();
    missions.addComponent<SpaceshipDesignMissionButtons>();

    y = nextRow("From");
    text(buttons, "SpaceshipDesignOrigin", "", c1 + 0.01f, y - rowHeight, b1, y, sizes.text)
        .gameObject()
        .addComponent<SpaceshipDesignOrigin>();

    y = nextRow("Star");
    GameObject& list = L::holder(buttons, "DestinationStarDropdown", c1, y - rowHeight, b1, y);
    list.addComponent<Image>(L::ButtonColour);
    text(list, "Caption", "", 0.03f, 0.0f, 0.97f, 1.0f, sizes.text);
    Dropdown& dropdown = list.addComponent<Dropdown>();
    dropdown.captionPath = {0};
    DestinationStarDropdown& stars = list.addComponent<DestinationStarDropdown>();
    // The destination system's own name sits in the list's caption; this label only keeps
    // the plan's name for the texts that read it.
    UiTextLabel& starName =
        text(list, "SpaceshipDesignDestinationStar", "", 0.0f, 0.0f, 0.0f, 0.0f, sizes.dense);
    starName.color.a = 0.0f;
    starName.gameObject().addComponent<SpaceshipDesignDestinationStar>();

    y = nextRow("Planet");
    GameObject& planet = L::button(buttons, "SpaceshipDesignDestinationPlanetButton", "", c1,
                                   y - rowHeight, b1, y, [] { SpaceshipManager::ChangeDestinationPlanet(); });
    planet.child(0)->getComponent<UiTextLabel>()->fontSize = sizes.text;
    planet.child(0)->addComponent<SpaceshipDesignDestinationPlanet>();

    y = nextRow("Moon");
    GameObject& moon = L::button(buttons, "SpaceshipDesignDestinationSatelliteButton", "", c1,
                                 y - rowHeight, b1, y, [] { SpaceshipManager::ChangeDestinationSatellite(); });
    moon.child(0)->getComponent<UiTextLabel>()->fontSize = sizes.text;
    moon.child(0)->addComponent<SpaceshipDesignDestinationSatellite>();

    // The destination system's facts, one entry per system; the list shows the chosen one's.
    GameObject& entries = L::holder(buttons, "DestinationStarElements", 0.36f, 0.215f, 0.64f, 0.385f);
    for (const std::string& system : systems) {
        GameObject& e = L::panel(entries, "DestinationStarElement " + system);
        caption(e, "Heading", "Destination system", 0.0f, 0.75f, 1.0f, 1.0f);
        e.createChild("Spacer");
        text(e, "Name", system, 0.0f, 0.5f, 1.0f, 0.75f, sizes.dense);
        text(e, "Distance", "", 0.0f, 0.25f, 1.0f, 0.5f, sizes.dense);
        text(e, "Planets", "", 0.0f, 0.0f, 1.0f, 0.25f, sizes.dense);
        e.addComponent<DestinationStarElement>();
    }
    stars.entries = &entries;

    GameObject& launch =
        L::button(buttons, "SpaceshipDesignLaunch", "Launch", 0.68f, 0.19f, 0.985f, 0.37f,
                  [] { SpaceshipDesignLaunchButton::launch(); });
    UiTextLabel& launchCaption = *launch.child(0)->getComponent<UiTextLabel>();
    launchCaption.fontSize = sizes.text * 3 / 2;
    launchCaption.bold = true;
    launch.addComponent<SpaceshipDesignLaunchButton>();
    // Why a red button does not launch, in words.
    UiTextLabel& why = text(buttons, "SpaceshipDesignRefusal", "", 0.36f, 0.03f, 0.985f, 0.17f,
                            sizes.dense, TextAlignment::MiddleRight);
    why.color = L::ErrorColour;
    // The reasons are as long as the numbers in them: broken onto lines, smaller if need be.
    why.wrap = true;
    why.shrinkToFit = true;
    why.shrinkToWidth = true;
    return why;
}

// The launch-date chart, over the whole design panel while it is open: the grid with its
// colour bar in the middle, dates along two sides, what the crosses mean below.
GameObject& buildLaunchChart(GameObject& design) {
    GameObject& page = L::panel(design, InterfaceManager::LaunchChartPageName);
    L::shade(page, "ChartBackground", 0.0f, 0.0f, 1.0f, 1.0f, {0.0f, 0.02f, 0.06f, 1.0f});
    GameObject& body = L::panel(page, "SpaceshipDesignLaunchChart");
    constexpr float x0 = 0.10f, x1 = 0.84f, y0 = 0.17f, y1 = 0.86f;
    L::holder(body, "LaunchChartArea", x0, y0, x1, y1);                     // child 0
    L::holder(body, "LaunchChartColourBar", x1 + 0.008f, y0, x1 + 0.022f, y1);  // child 1
    SpaceshipDesignLaunchChart& chart = body.addComponent<SpaceshipDesignLaunchChart>();
    chart.fontSize = sizes.dense;
    chart.textTitle = &text(body, "LaunchChartTitle", "Launch dates", 0.015f, 0.92f, 0.70f, 0.985f,
                            sizes.text);
    chart.textTitle->color = TitleColour;
    chart.textTitle->bold = true;
    chart.textInfo = &text(body, "LaunchChartInfo", "", x0, 0.005f, 0.985f, 0.115f, sizes.dense,
                           TextAlignment::UpperLeft);
    // Between the last two dates along the bottom, which leave that gap free.
    caption(body, "LaunchChartDepartureAxis", "departure (UTC)", 0.64f, y0 - 0.04f, 0.79f,
            y0 - 0.005f)
        .alignment = TextAlignment::MiddleCenter;
    caption(body, "LaunchChartArrivalAxis", "arrival (UTC)", 0.005f, y1 + 0.005f, 0.2f, y1 + 0.04f);
    caption(body, "LaunchChartUnit", "C3 km²/s²", x1 - 0.01f, y1 + 0.005f, 0.99f, y1 + 0.04f);
    for (int k = 0; k < SpaceshipDesignLaunchChart::AxisLabels; ++k) {
        const float f = float(k) / float(SpaceshipDesignLaunchChart::AxisLabels - 1);
        const float x = x0 + f * (x1 - x0), y = y0 + f * (y1 - y0);
        chart.departureLabels.push_back(&text(body, "LaunchChartDeparture" + std::to_string(k), "",
                                              x - 0.07f, y0 - 0.04f, x + 0.07f, y0 - 0.005f,
                                              sizes.dense, TextAlignment::MiddleCenter));
        chart.arrivalLabels.push_back(&text(body, "LaunchChartArrival" + std::to_string(k), "",
                                            0.005f, y - 0.02f, x0 - 0.008f, y + 0.02f, sizes.dense,
                                            TextAlignment::MiddleRight));
    }
    for (int k = 0; k < 12; ++k)
        chart.levelLabels.push_back(&text(body, "LaunchChartLevel" + std::to_string(k), "", x1 + 0.025f,
                                          y0, 0.99f, y0 + 0.04f, sizes.dense));
    chart.build();
    L::button(page, "LaunchChartBack", "Back to the design", 0.77f, 0.925f, 0.985f, 0.985f,
              [&page] { page.setActive(false); });
    page.setActive(false);
    return page;
}

void buildDetails(GameObject& details) {
    L::shade(details, "DetailsBackground", 0.0f, 0.0f, 1.0f, 1.0f);
    GameObject& panel = L::panel(details, "SpaceshipDesignDetails");
    const int size = std::max(1, sizes.text * 17 / 20);
    UiTextLabel& title = text(panel, "DetailsTitle", "", 0.03f, 0.90f, 0.75f, 0.975f, sizes.text);
    title.color = TitleColour;
    title.bold = true;
    text(panel, "DetailsLeftColumn", "", 0.03f, 0.02f, 0.50f, 0.89f, size, TextAlignment::UpperLeft);
    text(panel, "DetailsRightColumn", "", 0.52f, 0.02f, 0.97f, 0.89f, size,
         TextAlignment::UpperLeft);
    panel.addComponent<SpaceshipDesignDetails>();
    L::button(details, "SpaceshipDetailsBack", "Back to the design", 0.77f, 0.91f, 0.985f, 0.975f,
              [] {
                  setActiveIfPresent(InterfaceManager::spaceshipDetailsScreen, false);
                  setActiveIfPresent(InterfaceManager::spaceshipDesignScreen, true);
              });
}

void buildMainViewButton(GameObject& main) {
    GameObject& holder = L::holder(main, "LaunchButton", 0.79f, 0.50f, 0.985f, 0.59f);
    GameObject& b = L::button(holder, "PlanMission", "Plan a mission", 0.0f, 0.35f, 1.0f, 1.0f,
                              [] { LaunchButton::click(); });
    // A press on a button never also turns the camera.
    Button& button = *b.getComponent<Button>();
    button.onPointerDown.addListener([] { Globals::pressingButton = true; });
    button.onPointerUp.addListener([] { Globals::pressingButton = false; });
    UiTextLabel& c = text(b, "Caption", "from the body in view", 0.0f, -0.65f, 1.0f, 0.0f,
                          sizes.dense, TextAlignment::MiddleCenter);
    c.color = DimText;
    holder.addComponent<LaunchButton>();
}

}  // namespace

void SpaceshipDesignBuilder::build(Scene& scene) {
    GameObject* canvas = scene.find("Canvas");
    if (!canvas || canvas->transform().childCount() < 11) return;
    const InputSnapshot* input = scene.services().input;
    sizes = sizesFor(input ? input->screenWidth : 1280, input ? input->screenHeight : 720);

    GameObject& design = canvas->transform().child(1)->gameObject();
    L::shade(design, "DesignBackground", 0.0f, 0.0f, 1.0f, 1.0f);  // child 0
    buildTitle(design);                                              // child 1
    buildTexts(design);                                              // child 2
    UiTextLabel& why = buildChoices(design, starSystemNames(scene));  // child 3
    // The chart page comes last, over the header buttons it hides while open.
    auto chartPage = std::make_shared<GameObject*>(nullptr);
    buildHeaderButtons(design, chartPage);
    *chartPage = &buildLaunchChart(design);
    design.addComponent<SpaceshipDesignManager>().textRefusal = &why;

    buildDetails(canvas->transform().child(2)->gameObject());
    buildMainViewButton(canvas->transform().child(0)->gameObject());
}

