/*
 * Turns each frame's touches and mouse state into presses that live in presses_ from pointer down
 * to pointer up. process() collects the interface's nodes, drops presses whose widget has gone,
 * then feeds each pointer to begin(), move() or release(), collecting the nodes anew after a begin
 * or release because listeners may change the tree. A press keeps a bare widget pointer, so
 * forgetVanished() must run before that pointer is used again. The gesture flags are shared by all
 * presses and fall only when the last press holding them ends. takeBackKey() and pressWidget() act
 * on widgets directly, without presses_.
 */
#include "UiInput.h"

#include "Button.h"
#include "Dropdown.h"
#include "platform/runtime/DecimalText.h"
#include "Image.h"
#include "RichText.h"
#include "Slider.h"
#include "Toggle.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

/// The interactive widget of an object (enabled), or nullptr.
Component* widgetOf(const GameObject& o) {
    // The order decides for an object with several widgets: a Button wins over a Slider, and so
    // on. One that is not enabled is passed over for the next.
    if (auto* b = o.getComponent<Button>(); b && b->enabled) return b;
    if (auto* s = o.getComponent<Slider>(); s && s->enabled) return s;
    if (auto* t = o.getComponent<Toggle>(); t && t->enabled) return t;
    if (auto* d = o.getComponent<Dropdown>(); d && d->enabled) return d;
    return nullptr;
}

// A widget stops presses even when it is not interactable, since only its enabled state counts
// here; a greyed-out button thus still shields what lies below.
bool stopsPresses(const GameObject& o) {
    if (widgetOf(o)) return true;
    const auto* image = o.getComponent<Image>();
    return image && image->enabled && image->raycastTarget;
}

// A null widget gives false, because each dynamic_cast of a null pointer yields null.
bool interactable(const Component* w) {
    if (auto* b = dynamic_cast<const Button*>(w)) return b->interactable;
    if (auto* s = dynamic_cast<const Slider*>(w)) return s->interactable;
    if (auto* t = dynamic_cast<const Toggle*>(w)) return t->interactable;
    if (auto* d = dynamic_cast<const Dropdown*>(w)) return d->interactable;
    return false;
}

/// The node holding the widget. Compares pointers only: the widget may have been destroyed.
const UiTree::Node* nodeOf(const std::vector<UiTree::Node>& nodes, const Component* widget) {
    // The result points into `nodes`, so it is good only until that vector is replaced, as
    // process() does after a press or release.
    for (const auto& n : nodes)
        for (const auto& c : n.object->components())
            if (c.get() == widget) return &n;
    return nullptr;
}

// Searches inactive objects too, unlike UiTree::collect(); that difference lets forgetVanished()
// tell a hidden widget from a destroyed one. Only addresses are compared.
bool inScene(const GameObject& o, const Component* widget) {
    for (const auto& c : o.components())
        if (c.get() == widget) return true;
    const Transform& t = o.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        if (inScene(t.child(i)->gameObject(), widget)) return true;
    return false;
}

// Matches exactly, case included: "On" or an empty string gives no value, which callers must keep
// apart from false.
std::optional<bool> parseSwitch(const std::string& v) {
    if (v == "on" || v == "1" || v == "true") return true;
    if (v == "off" || v == "0" || v == "false") return false;
    return std::nullopt;
}

}  // namespace

// Nodes come in drawing order, so both passes run backwards to meet the topmost first. A target
// without a widget means a plain picture; no target at all means the point is not on the
// interface.
UiInput::Hit UiInput::hitTest(const std::vector<UiTree::Node>& nodes, glm::vec2 point) {
    Hit hit;
    // An open list is drawn over everything, so its rows come first.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        auto* d = it->object->getComponent<Dropdown>();
        if (!d || !d->enabled || !d->expanded()) continue;
        // The drop-down's own box is not tested against the point: optionAt() alone decides, so a
        // row lying outside that box can still be hit.
        if (auto option = d->optionAt(point, it->rect)) {
            hit.target = it->object;
            hit.widget = d;
            hit.option = option;
            return hit;
        }
    }
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->rect.contains(point) || !stopsPresses(*it->object)) continue;
        hit.target = it->object;
        // A press on a picture or label inside a widget belongs to that widget.
        for (Transform* t = &it->object->transform(); t; t = t->parent()) {
            // The nearest ancestor wins, starting with the object itself. Ancestors' boxes are not
            // checked, so a picture sticking out of its button still presses the button.
            if (Component* w = widgetOf(t->gameObject())) {
                hit.widget = w;
                break;
            }
        }
        return hit;
    }
    return hit;
}

// At most one press exists per pointer, as process() ends an old one before beginning another. The
// returned pointer dies with the next insertion into or removal from presses_.
UiInput::Press* UiInput::find(int pointer) {
    for (auto& p : presses_)
        if (p.pointer == pointer) return &p;
    return nullptr;
}

void UiInput::begin(int pointer, glm::vec2 point, const std::vector<UiTree::Node>& nodes) {
    const Hit hit = hitTest(nodes, point);

    // A press anywhere but on an open list or its own drop-down closes the list and is
    // used up by that, as a tap beside a menu closes it without pressing what lies below.
    bool closedList = false;
    for (const auto& n : nodes) {
        auto* d = n.object->getComponent<Dropdown>();
        // A press on the drop-down's own box or rows leaves the list open, so that release() can
        // decide what happens to it.
        if (d && d->expanded() && hit.widget != d) {
            d->hide();
            closedList = true;
        }
    }
    if (!hit.target && !closedList) return;  // not on the interface: the camera's gesture

    Press press;
    press.pointer = pointer;
    // A closed list outranks the widget that was hit. The press keeps its null widget and
    // Swallowed kind, so move() ignores it and release() only settles the flags.
    if (closedList || !hit.widget || !interactable(hit.widget)) {
        // Swallowed: nothing fires, nothing below it either. A press on a disabled widget
        // or one that closed a list is still the interface's, not the camera's; a press on
        // a plain picture is not held against the camera.
        press.holdsButtonFlag = closedList || hit.widget;
        if (press.holdsButtonFlag) setButtonHeld(true);
        presses_.push_back(press);
        return;
    }
    press.holdsButtonFlag = true;
    press.widget = hit.widget;
    if (auto* b = dynamic_cast<Button*>(hit.widget)) {
        press.kind = Kind::Button;
        b->pressed_ = true;
        setButtonHeld(true);
        presses_.push_back(press);
        // Fires last: the press is recorded, the flag is set and `b` is not touched again, so the
        // listener may destroy the button.
        b->onPointerDown.invoke();
    } else if (auto* s = dynamic_cast<Slider*>(hit.widget)) {
        press.kind = Kind::Slider;
        // A slider raises its own flag instead, so it must not count as a holder of the button
        // flag in releaseFlags().
        press.holdsButtonFlag = false;
        s->dragging_ = true;
        setSliderDragged(true);
        presses_.push_back(press);
        // The handle jumps to the pressed position at once, without waiting for a drag.
        if (const auto* node = nodeOf(nodes, s)) s->setValue(s->valueAt(point.x, node->rect));
    } else if (dynamic_cast<Toggle*>(hit.widget)) {
        press.kind = Kind::Toggle;
        setButtonHeld(true);
        presses_.push_back(press);
    } else if (dynamic_cast<Dropdown*>(hit.widget)) {
        // The same widget gives two kinds: a row of the open list, or the drop-down's own box, for
        // which the option number is unused.
        press.kind = hit.option ? Kind::Option : Kind::Dropdown;
        press.option = hit.option.value_or(0);
        setButtonHeld(true);
        presses_.push_back(press);
    }
}

void UiInput::move(Press& press, glm::vec2 point, const std::vector<UiTree::Node>& nodes) {
    if (press.kind != Kind::Slider) return;
    auto* s = static_cast<Slider*>(press.widget);
    // While dragging, only the horizontal position counts, even off the track.
    if (const auto* node = nodeOf(nodes, s); node && s->interactable)
        s->setValue(s->valueAt(point.x, node->rect));
}

void UiInput::release(std::size_t index, glm::vec2 point, bool completed,
                      const std::vector<UiTree::Node>& nodes) {
    // Copied and erased before any listener runs, so nothing below depends on a place in presses_,
    // and releaseFlags() counts only the presses that remain.
    const Press press = presses_[index];
    presses_.erase(presses_.begin() + static_cast<std::ptrdiff_t>(index));
    releaseFlags(press);
    if (!press.widget) return;

    // A click needs the release over the same widget (or, for an option, the same row).
    const Hit hit = hitTest(nodes, point);
    // `completed` is false for a cancelled touch or a press replaced by a new one. Down on row 2
    // and up on row 3 compares 3 with 2, so nothing is chosen and the list stays open.
    const bool over = completed && hit.widget == press.widget &&
                      (press.kind != Kind::Option || hit.option == press.option);
    switch (press.kind) {
        case Kind::Button: {
            auto* b = static_cast<Button*>(press.widget);
            b->pressed_ = false;
            const auto alive = b->lifetime();  // a release listener may destroy the button
            // Fires even when the press was cancelled or slid off the button; only onClick needs
            // `over`. Interactable is read after it, since the listener may have switched the
            // button off.
            b->onPointerUp.invoke();
            if (over && !alive.expired() && b->interactable) b->onClick.invoke();
            break;
        }
        case Kind::Slider:
            // The value was already set by begin() and move(), so only the drag state is left to
            // end.
            static_cast<Slider*>(press.widget)->dragging_ = false;
            break;
        case Kind::Toggle:
            if (over) static_cast<Toggle*>(press.widget)->press();
            break;
        case Kind::Dropdown:
            if (over) static_cast<Dropdown*>(press.widget)->press();
            break;
        case Kind::Option:
            if (over) {
                auto* d = static_cast<Dropdown*>(press.widget);
                // Closed before the value changes, so any code that setValue() runs meets a closed
                // list, and `d` is not used afterwards.
                d->hide();
                d->setValue(press.option);
            }
            break;
        case Kind::Swallowed:
            break;
    }
}

void UiInput::releaseFlags(const Press& finished) const {
    // Only clear what this press set: other gestures (the self-drawn sliders) manage the
    // same flags and end them on their own release.
    bool button = false, slider = false;
    // The finished press must already be out of presses_, or it would hold its own flag up. With
    // two fingers on two buttons, the first release leaves the flag true and the second clears it.
    for (const auto& p : presses_) {
        if (p.kind == Kind::Slider) slider = true;
        if (p.holdsButtonFlag) button = true;
    }
    if (finished.holdsButtonFlag && !button) setButtonHeld(false);
    if (finished.kind == Kind::Slider && !slider) setSliderDragged(false);
}

void UiInput::forgetVanished(Scene& scene, const std::vector<UiTree::Node>& nodes) {
    for (std::size_t i = 0; i < presses_.size();) {
        Press& p = presses_[i];
        // A swallowed press has no widget to lose, so it stays until its pointer is released.
        if (!p.widget || nodeOf(nodes, p.widget)) {
            ++i;
            continue;
        }
        // The widget was hidden (still in the tree: reset its state) or destroyed (the
        // pointer must not be touched). Neither gets a release event.
        bool alive = false;
        for (std::size_t r = 0; r < scene.rootCount() && !alive; ++r)
            alive = inScene(*scene.root(r), p.widget);
        if (alive) {
            if (p.kind == Kind::Button) static_cast<Button*>(p.widget)->pressed_ = false;
            if (p.kind == Kind::Slider) static_cast<Slider*>(p.widget)->dragging_ = false;
        }
        // Copied because the erase ends `p`. The index stays put, as the next press moves into
        // this place.
        const Press finished = p;
        presses_.erase(presses_.begin() + static_cast<std::ptrdiff_t>(i));
        releaseFlags(finished);
    }
}

bool UiInput::takeBackKey(Scene& scene, InputSnapshot& input) {
    if (!input.backPressed && !input.getKeyDown("escape")) return false;
    const glm::vec2 screen(static_cast<float>(input.screenWidth),
                           static_cast<float>(input.screenHeight));
    bool closed = false;
    for (const UiTree::Node& node : UiTree::collect(scene, screen)) {
        auto* list = node.object->getComponent<Dropdown>();
        // Only lists on active objects under an active canvas are looked at; a list left expanded
        // on a hidden panel does not take the key.
        if (!list || !list->enabled || !list->expanded()) continue;
        list->hide();
        closed = true;
    }
    if (!closed) return false;
    // Both forms of the key are cleared whichever one arrived, so the same gesture cannot act a
    // second time.
    input.backPressed = false;
    input.consumeKey("escape");
    return true;
}

void UiInput::process(Scene& scene, InputSnapshot& input) {
    const glm::vec2 screen(static_cast<float>(input.screenWidth),
                           static_cast<float>(input.screenHeight));
    auto nodes = UiTree::collect(scene, screen);
    // Presses held since the last frame may point at widgets destroyed in between, so this must
    // precede all handling.
    forgetVanished(scene, nodes);

    auto handle = [&](int pointer, glm::vec2 point, bool down, bool up, bool cancelled) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
        if (down) {
            // A new press on a pointer that never reported its release ends the old one.
            for (std::size_t i = 0; i < presses_.size(); ++i)
                if (presses_[i].pointer == pointer) {
                    release(i, point, false, nodes);
                    nodes = UiTree::collect(scene, screen);
                    forgetVanished(scene, nodes);
                    break;
                }
            begin(pointer, point, nodes);
            // Listeners may have shown, hidden or destroyed parts of the interface.
            nodes = UiTree::collect(scene, screen);
            forgetVanished(scene, nodes);
            return;
        }
        Press* p = find(pointer);
        // A pointer that went down off the interface has no press here, so sliding it onto a
        // button does nothing.
        if (!p) return;
        if (up || cancelled) {
            // The pointer is turned into an index because release() erases the entry; `p` must not
            // be used after this call.
            release(static_cast<std::size_t>(p - presses_.data()), point, !cancelled, nodes);
            nodes = UiTree::collect(scene, screen);
            forgetVanished(scene, nodes);
        } else {
            move(*p, point, nodes);
        }
    };

    for (const Touch& t : input.touches) {
        handle(t.fingerId, t.position, t.phase == TouchPhase::Began, t.phase == TouchPhase::Ended,
               t.phase == TouchPhase::Canceled);
    }
    const int left = static_cast<int>(MouseButton::Left);
    // A click quicker than a frame brings its press and its release together.
    bool taken = false;
    if (input.mouseDown[left]) {
        handle(MousePointer, input.mousePosition, true, false, false);
        const Press* p = find(MousePointer);
        // Read now, because the release below removes the press when both fall in one frame.
        taken = p && p->holdsButtonFlag;
    }
    if (input.mouseUp[left])
        handle(MousePointer, input.mousePosition, false, true, false);
    else if (input.mouseHeld[left] && !input.mouseDown[left])
        handle(MousePointer, input.mousePosition, false, false, false);
    // A release in a later frame stays in the input, since `taken` is set only in the frame of the
    // press.
    if (taken) input.mouseDown[left] = input.mouseUp[left] = false;
}

bool UiInput::pressWidget(Scene& scene, const std::string& name, glm::vec2 screenSize,
                          std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    const auto nodes = UiTree::collect(scene, screenSize);
    // Passes over objects that bear the name but have no enabled widget, and goes on to the next
    // namesake.
    auto lookup = [&](const std::string& wanted) -> Component* {
        for (const auto& n : nodes)
            if (n.object->name == wanted)
                if (Component* w = widgetOf(*n.object)) return w;
        return nullptr;
    };

    std::string value;
    bool hasValue = false;
    Component* widget = lookup(name);
    if (!widget) {
        // Reached only when the full name matches nothing, so a widget with "=" in its name can
        // still be pressed. The last "=" splits: "a=b=3" gives widget "a=b" and value "3".
        const auto eq = name.rfind('=');
        if (eq != std::string::npos) {
            widget = lookup(name.substr(0, eq));
            value = name.substr(eq + 1);
            hasValue = true;
        }
    }
    if (!widget) return fail("no active widget named \"" + name + "\" on the interface");
    if (!interactable(widget)) return fail("widget \"" + name + "\" is not interactable");

    if (auto* b = dynamic_cast<Button*>(widget)) {
        if (hasValue) return fail("button \"" + b->gameObject().name + "\" takes no value");
        return b->press();
    }
    if (auto* t = dynamic_cast<Toggle*>(widget)) {
        if (!hasValue) return t->press();
        auto on = parseSwitch(value);
        if (!on) return fail("toggle value \"" + value + "\" is not on/off, 1/0 or true/false");
        t->setIsOn(*on);
        return true;
    }
    if (auto* s = dynamic_cast<Slider*>(widget)) {
        if (!hasValue)
            return fail("slider \"" + s->gameObject().name + "\" needs a value (NAME=VALUE)");
        const std::optional<double> parsed = DecimalText::parseWhole(value);
        const float v = parsed ? static_cast<float>(*parsed) : 0.0f;
        // A number beyond the range of float turns infinite in the cast and is refused here too;
        // the 0 put in for unreadable text never reaches setValue().
        if (!parsed || !std::isfinite(v))
            return fail("slider value \"" + value + "\" is not a number");
        s->setValue(v);
        return true;
    }
    // widgetOf() yields four types and three are ruled out above, so the unchecked cast holds.
    auto* d = static_cast<Dropdown*>(widget);
    if (!hasValue) return d->press();
    // Texts are tried before indices, and the first match wins: with options "10", "20" and "1",
    // the value "1" picks index 2, not index 1.
    for (std::size_t i = 0; i < d->options.size(); ++i)
        if (RichText::plainText(d->options[i]) == value || d->options[i] == value) {
            d->hide();
            d->setValue(static_cast<int>(i));
            return true;
        }
    int index = -1;
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
    // The whole value must be a number: "2x" stops before the end and is refused. With three
    // options, 0 to 2 pass, while -1 and 3 fail.
    if (ec != std::errc() || p != value.data() + value.size() || index < 0 ||
        index >= static_cast<int>(d->options.size()))
        return fail("drop-down \"" + d->gameObject().name + "\" has no option \"" + value + "\"");
    d->hide();
    d->setValue(index);
    return true;
}
