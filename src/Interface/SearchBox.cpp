/*
 * Runs a search field that lists bodies by name prefix and sends the camera to the chosen one.
 * build() creates the objects, and Start() later finds them again by child index, so the two must
 * agree on the order. Typing goes from Update() through setQuery() to findMatches(), and
 * refreshRows() copies the query, matches and selection to the labels and rows. A click on a row
 * and the enter key both end in pick(). The keyboard focus is taken in open() and given back in
 * close() or the destructor.
 */
#include "SearchBox.h"

#include "Globals.h"
#include "Interface/KeyboardFocus.h"
#include "Interface/OverlayLayout.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/Services.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTextLabel.h"

#include <algorithm>
#include <cctype>

namespace {

// std::tolower is undefined for negative values other than EOF, which a plain char above 127 can
// be, hence the cast to unsigned char.
char lowerAscii(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Only ASCII letters fold: the catalogue's names are ASCII, and folding bytes of a UTF-8
// sequence would break it.
bool startsWithIgnoringCase(std::string_view name, std::string_view prefix) {
    if (prefix.size() > name.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lowerAscii(name[i]) != lowerAscii(prefix[i])) return false;
    return true;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lowerAscii(c);
    return out;
}

/// Every searchable body in catalogue order: each system's barycentre, its stars with their
/// planets and moons, then its own planets with theirs.
std::vector<SpaceObject*> catalogue() {
    // Null components are left out, so findMatches() can dereference the entries without a test.
    // The position in this list is also its last tie-breaker.
    std::vector<SpaceObject*> all;
    auto addPlanet = [&all](const Planet& p) {
        if (p.planetObjectComponent) all.push_back(p.planetObjectComponent);
        for (const Satellite& s : p.satellites)
            if (s.satelliteObjectComponent) all.push_back(s.satelliteObjectComponent);
    };
    for (const SolarSystem& system : Universe::solarSystems) {
        if (system.barycenter) all.push_back(system.barycenter);
        for (const Star& star : system.stars) {
            if (star.starComponent) all.push_back(star.starComponent);
            for (const Planet& p : star.planets) addPlanet(p);
        }
        for (const Planet& p : system.planets) addPlanet(p);
    }
    return all;
}

// Null while the component is in no scene; Update() then skips the input.
const InputSnapshot* inputOf(const Component& c) {
    const Scene* s = c.scene();
    return s ? s->services().input : nullptr;
}

}  // namespace

SearchBox::~SearchBox() {
    KeyboardFocus::release(this);
}

int SearchBox::executionOrder() const {
    return KeyboardFocus::ExecutionOrderTextEntry;
}

// The click handlers keep a reference to the component, which sits on the root object above the
// buttons. Reordering the children created here breaks Start().
SearchBox& SearchBox::build(GameObject& parent) {
    GameObject& root = parent.createChild("Search Box");
    OverlayLayout::box(root, 0.0f, 0.0f, 1.0f, 1.0f);
    SearchBox& box = root.addComponent<SearchBox>();
    // The button row sits just below the time slider's band along the top edge: a press on
    // a button inside the band also set the clock's speed.
    OverlayLayout::button(root, "Search Button", "Search", 0.895f, 0.87f, 0.985f, 0.925f,
                          [&box] { box.open(); });
    GameObject& panel = OverlayLayout::shade(root, "Search Panel", 0.30f, 0.34f, 0.70f, 0.92f);
    OverlayLayout::label(panel, "Search Field", "", 0.03f, 0.90f, 0.97f, 0.99f);
    OverlayLayout::label(panel, "Search Status", "", 0.03f, 0.82f, 0.97f, 0.89f);
    // Eight rows share 0.80 of the panel, 0.10 each. Row 0 spans 0.72 to 0.81 and row 1 spans 0.62
    // to 0.71, so a gap of 0.01 stays between them; row 7 ends at 0.02.
    const float rowHeight = 0.80f / static_cast<float>(MaxMatches);
    for (std::size_t i = 0; i < MaxMatches; ++i) {
        const float top = 0.81f - rowHeight * static_cast<float>(i);
        OverlayLayout::button(panel, "Search Match " + std::to_string(i), "", 0.03f,
                              top - rowHeight + 0.01f, 0.97f, top, [&box, i] { box.pick(i); });
    }
    panel.setActive(false);
    return box;
}

// A child that is missing leaves its pointer null, and the methods that use these pointers test
// for that.
void SearchBox::Start() {
    Transform& t = transform();
    if (Transform* b = t.child(0)) button_ = &b->gameObject();
    if (Transform* p = t.child(1)) {
        panel_ = &p->gameObject();
        if (Transform* f = p->child(0)) field_ = f->gameObject().getComponent<UiTextLabel>();
        if (Transform* s = p->child(1)) status_ = s->gameObject().getComponent<UiTextLabel>();
        // Cleared first so that a second run would not list the rows twice.
        rows_.clear();
        for (std::size_t i = 2; i < p->childCount(); ++i)
            rows_.push_back(&p->child(i)->gameObject());
    }
    // Uses open_ instead of false: an open() that came before the pointers were set could not show
    // the panel, and this makes up for it.
    showPanel(open_);
}

void SearchBox::Update() {
    const bool cinematic = Globals::cinematicModeStatus != CinematicModeStatus::Inactive;
    if (button_) button_->setActive(!cinematic && !open_);
    // Comes before the input is read, so leaving the main view closes the field and frees the
    // keyboard even without input.
    if (!Globals::mainScreenView) {
        if (open_) close();
        return;
    }
    const InputSnapshot* input = inputOf(*this);
    if (!input) return;

    if (!open_) {
        // Another field with the keyboard gets the "/" as a character.
        // The "/" that opens the field is not part of the query: this frame's typing is left.
        if (input->getKeyDown("slash") && !KeyboardFocus::held()) open();
        return;
    }
    if (input->getKeyDown("escape") || input->backPressed) {
        close();
        return;
    }
    // Typing edits a copy, so the catalogue is searched again only when applyTyping() returns
    // true, not in each frame.
    std::string text = query;
    if (KeyboardFocus::applyTyping(text, *input, MaxQueryLength)) setQuery(std::move(text));
    // Counted after the typing is applied, so that the arrows and enter work on the new matches.
    // The test for more than zero also keeps the remainders below from dividing by zero.
    const int count = static_cast<int>(matches.size());
    if (count > 0) {
        if (input->getKeyDown("down")) selected = (selected + 1) % count;
        // Adding count first keeps the left side from going negative: with 3 matches, up from row
        // 0 gives (0 + 3 - 1) % 3 = 2, and down from row 2 gives 0.
        if (input->getKeyDown("up")) selected = (selected + count - 1) % count;
    }
    if (input->getKeyDown("enter") && count > 0) {
        pick(static_cast<std::size_t>(selected));
        return;
    }
    refreshRows();
}

// The old query and matches are cleared before the panel is shown, so the previous search does not
// reappear.
void SearchBox::open() {
    open_ = true;
    query.clear();
    matches.clear();
    selected = 0;
    KeyboardFocus::take(this, &gameObject());
    showPanel(true);
    refreshRows();
}

// Leaves the query and matches in place; open() is what clears them.
void SearchBox::close() {
    open_ = false;
    KeyboardFocus::release(this);
    showPanel(false);
}

// Without a camera target the current system is -1, so bodies with a valid system index all count
// as elsewhere and the name alone orders them.
void SearchBox::setQuery(std::string text) {
    query = std::move(text);
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    const short system = camera && camera->targetComponent
                             ? camera->targetComponent->solarSystemIndex()
                             : static_cast<short>(-1);
    matches = findMatches(query, system);
    selected = 0;
    refreshRows();
}

bool SearchBox::pick(std::size_t row) {
    SpaceCamera* camera = Universe::spaceCameraComponent;
    // Checked before the camera is moved: with 3 matches, row 3 or above is refused and the field
    // stays open.
    if (row >= matches.size() || !camera || !matches[row]) return false;
    camera->flyTo(&matches[row]->gameObject());
    close();
    return true;
}

std::vector<SpaceObject*> SearchBox::findMatches(std::string_view query, short currentSystem,
                                                 std::size_t limit) {
    std::vector<SpaceObject*> found;
    // Any name starts with the empty prefix, so without this test an empty query would match the
    // whole catalogue.
    if (query.empty() || limit == 0) return found;
    for (SpaceObject* body : catalogue())
        if (startsWithIgnoringCase(nameOf(*body), query)) found.push_back(body);

    // Sort key of one match. The lowered name is computed once per body here instead of in each
    // comparison, and order is the position in the catalogue.
    struct Keyed {
        bool elsewhere;
        std::string name;
        std::size_t order;
        SpaceObject* body;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(found.size());
    for (std::size_t i = 0; i < found.size(); ++i)
        keyed.push_back({found[i]->solarSystemIndex() != currentSystem, lowered(nameOf(*found[i])),
                         i, found[i]});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // Bodies of the current system come first whatever their name: for "ma", a "Mars" here is
        // listed before a "Maia" elsewhere, although "maia" sorts before "mars".
        if (a.elsewhere != b.elsewhere) return !a.elsewhere;
        if (a.name != b.name) return a.name < b.name;
        // std::sort does not keep equal elements in order, so the catalogue position decides
        // between bodies with the same name.
        return a.order < b.order;
    });
    found.clear();
    // The limit is applied after sorting; cutting earlier could drop a better match that comes
    // late in the catalogue.
    for (std::size_t i = 0; i < keyed.size() && i < limit; ++i) found.push_back(keyed[i].body);
    return found;
}

std::string SearchBox::nameOf(const SpaceObject& body) {
    if (body.objectType == spaceObjectType::STAR_SYSTEM) {
        const short s = body.solarSystemIndex();
        // An index outside the list, or a system without a name, falls through to the object's own
        // name.
        if (s >= 0 && s < static_cast<short>(Universe::solarSystems.size()) &&
            !Universe::solarSystems[s].name.empty())
            return Universe::solarSystems[s].name;
    }
    return body.gameObject().name;
}

std::string SearchBox::describe(const SpaceObject& body) {
    const std::string name = nameOf(body);
    const SpaceObject* parent = body.parentSpaceObject;
    switch (body.objectType) {
        case spaceObjectType::STAR_SYSTEM:
            return name + " - star system";
        case spaceObjectType::STAR:
            return name + " - star";
        case spaceObjectType::PLANET:
            return name + " - planet";
        case spaceObjectType::SATELLITE:
            return parent ? name + " - moon of " + nameOf(*parent) : name + " - moon";
        default:
            return name;
    }
}

// Panel and button are shown in turn. Update() sets the button again in each frame, because
// cinematic mode hides it too.
void SearchBox::showPanel(bool shown) {
    if (panel_) panel_->setActive(shown);
    if (button_) button_->setActive(!shown);
}

void SearchBox::refreshRows() {
    if (field_) field_->text = "Search: " + query + "_";
    if (status_) {
        // The error colour needs a typed query without matches; an empty field stays white.
        status_->color =
            matches.empty() && !query.empty() ? OverlayLayout::ErrorColour : glm::vec4(1.0f);
        if (query.empty())
            status_->text = "Type a name; escape closes";
        else if (matches.empty())
            status_->text = "No match";
        else
            status_->text = "Tap a name, or up/down and enter";
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        GameObject* row = rows_[i];
        // With 3 matches rows 0 to 2 are shown and rows 3 to 7 are hidden.
        const bool used = i < matches.size() && matches[i];
        row->setActive(used);
        if (!used) continue;
        if (Transform* caption = row->transform().child(0))
            if (auto* l = caption->gameObject().getComponent<UiTextLabel>())
                l->text = describe(*matches[i]);
        if (auto* image = row->getComponent<Image>())
            image->color = static_cast<int>(i) == selected ? OverlayLayout::HighlightColour
                                                           : OverlayLayout::ButtonColour;
    }
}
