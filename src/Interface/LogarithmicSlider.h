#pragma once
// A slider over many orders of magnitude, drawn as screen-space lines and text labels: one
// decade takes the same width anywhere on the scale, ticks mark every mantissa 1 to 9, and the
// labels read "1", "10" with a raised exponent, and "MAX". It converts touch positions to
// values and back; the owner feeds it and applies what it returns.
//
// Screen positions are pixels from the lower-left corner, y up. The band spans y - height
// (bottom) to y (top).

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

class GameObject;
class ScreenLine;
class UiTextLabel;
class RectTransform;

class LogarithmicSlider {
public:
    /// Horizontal margin at each end of the scale, as a fraction of the band's height.
    static constexpr double xMarginFactor = 0.8;

    double sliderValue = 1.0;          ///< current value, within [minSliderValue, maxSliderValue]
    int width = 0;                     ///< band width, pixels
    int height = 0;                    ///< band height, pixels
    int x = 0;                         ///< left edge, pixels
    int y = 0;                         ///< top edge, pixels
    std::vector<float> stepPositionX;  ///< x of each decade's major tick, pixels
    int numberSteps = 0;               ///< labelled steps (decades, plus a "MAX" past the last)
    int mantissaEndValue = 1;          ///< leading digit of the maximum, rounded
    double minSliderValue = 1.0;
    double maxSliderValue = 1.0;
    double logMaxSliderValue = 0.0;  ///< log10 of the maximum
    double sliderLogValue = 0.0;     ///< log10 of the current value
    bool rounded = true;  ///< true: values snap to one significant digit; false: to three

    ScreenLine* horizontalLine = nullptr;    ///< the base line
    std::vector<ScreenLine*> verticalLines;  ///< the ticks, numberSteps × 9 - 8 of them
    ScreenLine* sliderValueLine = nullptr;   ///< the thick value bar
    std::vector<GameObject*> mantissaObjects;
    std::vector<UiTextLabel*> mantissaTexts;  ///< "1", "10", "MAX"
    std::vector<GameObject*> exponentObjects;
    std::vector<UiTextLabel*> exponentTexts;       ///< the raised exponents
    RectTransform* objectRectTransfrom = nullptr;  ///< rectangle of the label built last
    glm::vec4 sliderColor{1.0f};                   ///< base line, ticks and labels, RGBA 0..1

    /// Stores the band (pixels), the range and rounding, and builds every line and label as
    /// children of parentObject.
    void initSlider(int posX, int posY, int widthDest, int heightDest, double startValue,
                    double endValue, bool roundValue, GameObject& parentObject, glm::vec4 color);

    /// Puts the lines and labels built by initSlider on a new band (pixels), keeping the
    /// range and the value: a turned or resized screen.
    void place(int posX, int posY, int widthDest, int heightDest);

    /// Shows or hides the base line, the value bar, every tick and every label.
    void setActive(bool newValue);
    /// Clamps the value to the range, stores it and redraws the bar (no snapping).
    void setSliderValue(double newValue);
    /// Sets the value from a touch at screen x (pixels), snapped and clamped.
    void setSlider(float posX);
    /// True when the point (pixels) lies on the band: strictly inside at the left, right and
    /// top, inclusive at the bottom.
    bool checkSlider(float posX, float posY) const;
    /// Redraws the value bar from the stored value.
    void drawSlider();
    /// The same; the arguments have no effect.
    void drawSlider(int transparency, glm::vec4 color);
    double getSliderValue() const { return sliderValue; }

    /// The value a touch at screen x gives (pixels), before clamping; see setSlider.
    double valueAt(float posX) const;
    /// Snaps to one (rounded) or three significant digits, always downwards; values below 1
    /// become 1.
    static double snap(double value, bool rounded);

private:
    int margin() const;
    ScreenLine& addLine(GameObject& parent, glm::vec2 from, glm::vec2 to, glm::vec4 color,
                        float widthPixels);
    UiTextLabel& addLabel(GameObject& parent, const char* prefix, int index, int fontSize,
                          glm::vec2 position, const char* text);

    GameObject* linesObject_ = nullptr;  ///< holds one child per line
};
