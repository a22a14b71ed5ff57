#include "OverlayLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTextLabel.h"

RectTransform& OverlayLayout::box(GameObject& object, float x0, float y0, float x1, float y1) {
    RectTransform& r = object.addComponent<RectTransform>();
    r.anchorMin = {x0, y0};
    r.anchorMax = {x1, y1};
    r.sizeDelta = glm::vec2(0.0f);
    r.anchoredPosition = glm::vec2(0.0f);
    return r;
}

GameObject& OverlayLayout::shade(GameObject& parent, const std::string& name, float x0, float y0,
                                 float x1, float y1) {
    GameObject& s = parent.createChild(name);
    box(s, x0, y0, x1, y1);
    s.addComponent<Image>(PanelShade);
    return s;
}

UiTextLabel& OverlayLayout::label(GameObject& parent, const std::string& name,
                                  const std::string& text, float x0, float y0, float x1, float y1,
                                  TextAlignment alignment) {
    GameObject& object = parent.createChild(name);
    box(object, x0, y0, x1, y1);
    UiTextLabel& l = object.addComponent<UiTextLabel>(text);
    l.alignment = alignment;
    // Names and typed text are shown as written: a body called "<b>" stays "<b>".
    l.richText = false;
    return l;
}

GameObject& OverlayLayout::button(GameObject& parent, const std::string& name,
                                  const std::string& caption, float x0, float y0, float x1,
                                  float y1, std::function<void()> onClick) {
    GameObject& object = parent.createChild(name);
    box(object, x0, y0, x1, y1);
    object.addComponent<Image>(ButtonColour);
    object.addComponent<Button>().onClick.addListener(std::move(onClick));
    label(object, "Text", caption, 0.0f, 0.0f, 1.0f, 1.0f, TextAlignment::MiddleCenter);
    return object;
}
