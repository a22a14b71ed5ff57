/*
 * Keeps the selection within the options, opens and closes the list, and lays out its rows for hit
 * tests. The options can be changed from outside at any time, so the index is clamped on reading
 * as well as on writing.
 */
#include "Dropdown.h"

#include "UiTextLabel.h"
#include "UiTree.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

int Dropdown::clampIndex(int index) const {
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

int Dropdown::value() const {
    return clampIndex(value_);
}

void Dropdown::setValueWithoutNotify(int index) {
    value_ = clampIndex(index);
}

void Dropdown::setValue(int index) {
    const int next = clampIndex(index);
    // Compares with the clamped value: a stored 5 with three options reads as 2, so setting 2
    // fires nothing.
    if (next == value()) return;
    value_ = next;
    // Invoked after the store, so listeners that call value() see the new selection.
    onValueChanged.invoke(next);
}

std::string Dropdown::selectedText() const {
    if (options.empty()) return {};
    return options[static_cast<std::size_t>(value())];
}

bool Dropdown::press() {
    if (!interactable) return false;
    if (expanded_)
        hide();
    else
        show();
    return true;
}

bool Dropdown::opensUpwards(const UiRect& rect) const {
    const float h = itemHeight > 0.0f ? itemHeight : rect.height();
    // With y up, rows hang down from min.y: at 50, three rows of 20 would reach -10, so the list
    // opens above.
    return rect.min.y - h * static_cast<float>(options.size()) < 0.0f;
}

UiRect Dropdown::optionRect(int i, const UiRect& rect) const {
    const float h = itemHeight > 0.0f ? itemHeight : rect.height();
    UiRect r;
    if (opensUpwards(rect)) {
        // Still read from the top down: the last option sits on the drop-down.
        const auto below = static_cast<float>(static_cast<int>(options.size()) - 1 - i);
        r.min = glm::vec2(rect.min.x, rect.max.y + h * below);
        r.max = glm::vec2(rect.max.x, r.min.y + h);
    } else {
        r.max = glm::vec2(rect.max.x, rect.min.y - h * static_cast<float>(i));
        r.min = glm::vec2(rect.min.x, r.max.y - h);
    }
    return r;
}

std::optional<int> Dropdown::optionAt(glm::vec2 point, const UiRect& rect) const {
    if (!expanded_) return std::nullopt;
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        if (optionRect(i, rect).contains(point)) return i;
    return std::nullopt;
}

void Dropdown::Update() {
    // Closes a list left open when the options were emptied or interaction was switched off.
    if (!interactable || options.empty()) expanded_ = false;
    GameObject* caption = UiTree::follow(transform(), captionPath);
    if (!caption) return;
    if (auto* label = caption->getComponent<UiTextLabel>()) label->text = selectedText();
}
