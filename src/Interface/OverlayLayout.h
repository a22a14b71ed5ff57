#pragma once
// The one layout kit of the interface's panels, screens and overlays: boxes laid out as
// fractions of their parent, shaded panels, text labels and buttons with a caption.

#include "platform/ui/TextLayout.h"

#include <cstddef>
#include <functional>
#include <string>

#include <glm/vec4.hpp>

class GameObject;
class RectTransform;
class UiTextLabel;

class OverlayLayout {
public:
    OverlayLayout() = delete;

    /// Behind an overlay (search, date entry, help) drawn over the busy sky: the darker shade.
    static constexpr glm::vec4 PanelShade{0.0f, 0.02f, 0.06f, 0.82f};
    /// Behind a screen's own panels (tutorial, credits, settings, showcases).
    static constexpr glm::vec4 ScreenShade{0.0f, 0.02f, 0.06f, 0.72f};
    static constexpr glm::vec4 ButtonColour{0.10f, 0.22f, 0.40f, 0.90f};
    static constexpr glm::vec4 HighlightColour{0.20f, 0.45f, 0.75f, 0.95f};
    static constexpr glm::vec4 ErrorColour{1.0f, 0.45f, 0.35f, 1.0f};

    /// A layout box spanning the fractions (x0, y0)–(x1, y1) of the parent (0,0 lower left).
    static RectTransform& box(GameObject& object, float x0, float y0, float x1, float y1);
    /// A child that only lays out its own children.
    static GameObject& holder(GameObject& parent, const std::string& name, float x0, float y0,
                              float x1, float y1);
    /// A child covering the whole parent.
    static GameObject& panel(GameObject& parent, const std::string& name);
    /// A child with a shaded rectangle.
    static GameObject& shade(GameObject& parent, const std::string& name, float x0, float y0,
                             float x1, float y1, glm::vec4 colour = PanelShade);
    /// A child with a text label shown as written (names and typed text: "<b>" stays "<b>").
    static UiTextLabel& label(GameObject& parent, const std::string& name, const std::string& text,
                              float x0, float y0, float x1, float y1,
                              TextAlignment alignment = TextAlignment::MiddleLeft);
    /// A child with a text label that reads the colour, size and bold tags.
    static UiTextLabel& richLabel(GameObject& parent, const std::string& name,
                                  const std::string& text, float x0, float y0, float x1, float y1,
                                  TextAlignment alignment = TextAlignment::MiddleLeft);
    /// Breaks a text at spaces so that no line is longer than `columns` characters (a word
    /// longer than that keeps its own line): labels do not wrap by themselves.
    static std::string wrap(const std::string& text, std::size_t columns);
    /// How many characters of the monospace interface font fit a width (pixels) at a text
    /// size (pixels), at least 1.
    static std::size_t columnsIn(float widthPixels, float fontSize);
    /// A child button with a caption label (its child 0, "Text") that calls onClick.
    static GameObject& button(GameObject& parent, const std::string& name,
                              const std::string& caption, float x0, float y0, float x1, float y1,
                              std::function<void()> onClick, glm::vec4 colour = ButtonColour);
};
