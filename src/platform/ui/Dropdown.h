#pragma once
// A choice from a list of options: a click opens the list below the drop-down (above it when
// the screen has no room below for every option), a click on an option selects it and closes
// the list, a click anywhere else just closes it. Setting
// the selection fires value-changed when it changes. An optional caption child (by
// child-index path, holding a UiTextLabel) shows the selected option.

#include "UiEvent.h"
#include "UiRect.h"
#include "platform/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

class Dropdown : public ComponentOf<Dropdown> {
public:
    std::vector<std::string> options;  ///< texts of the options, may carry rich-text tags
    bool interactable = true;
    UiEvent<int> onValueChanged;
    std::vector<int> captionPath;  ///< child indices to the caption label; empty: none
    /// Height of one option row, pixels; 0: the drop-down's own height.
    float itemHeight = 0.0f;

    /// The selected option's index; 0 when there are no options.
    int value() const;
    /// Clamps to the options and fires value-changed when the selection changes.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    /// The selected option's text; empty when there are no options.
    std::string selectedText() const;

    bool expanded() const { return expanded_; }
    void show() { expanded_ = interactable && !options.empty(); }
    void hide() { expanded_ = false; }
    /// A click on the drop-down itself: opens or closes the list.
    bool press();

    /// The rectangle of option i when the list is open beside `rect` (the drop-down's own):
    /// below it, or above it (in the same order, the last option nearest) when the rows would
    /// pass the screen's bottom edge (y 0) there.
    UiRect optionRect(int i, const UiRect& rect) const;
    /// Whether the list opens above `rect`.
    bool opensUpwards(const UiRect& rect) const;
    /// The option under a screen point while open; none outside the list.
    std::optional<int> optionAt(glm::vec2 point, const UiRect& rect) const;

    /// Writes the selected option into the caption label.
    void Update() override;

private:
    int clampIndex(int index) const;
    int value_ = 0;
    bool expanded_ = false;
};
