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

GameObject& OverlayLayout::holder(GameObject& parent, const std::string& name, float x0, float y0,
                                  float x1, float y1) {
    GameObject& h = parent.createChild(name);
    box(h, x0, y0, x1, y1);
    return h;
}

GameObject& OverlayLayout::panel(GameObject& parent, const std::string& name) {
    return holder(parent, name, 0.0f, 0.0f, 1.0f, 1.0f);
}

GameObject& OverlayLayout::shade(GameObject& parent, const std::string& name, float x0, float y0,
                                 float x1, float y1, glm::vec4 colour) {
    GameObject& s = holder(parent, name, x0, y0, x1, y1);
    s.addComponent<Image>(colour);
    return s;
}

UiTextLabel& OverlayLayout::richLabel(GameObject& parent, const std::string& name,
                                      const std::string& text, float x0, float y0, float x1,
                                      float y1, TextAlignment alignment) {
    UiTextLabel& l = holder(parent, name, x0, y0, x1, y1).addComponent<UiTextLabel>(text);
    l.alignment = alignment;
    return l;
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
                                  float y1, std::function<void()> onClick, glm::vec4 colour) {
    GameObject& object = holder(parent, name, x0, y0, x1, y1);
    object.addComponent<Image>(colour);
    object.addComponent<Button>().onClick.addListener(std::move(onClick));
    label(object, "Text", caption, 0.0f, 0.0f, 1.0f, 1.0f, TextAlignment::MiddleCenter);
    return object;
}
