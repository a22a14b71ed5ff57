/*
 * Builds and drives a value bar on a log10 scale. initSlider creates the lines and labels at the
 * origin, then place computes their positions for a band, so a new screen size needs just place. A
 * touch runs through valueAt, which turns x into a power of ten using the first two entries of
 * stepPositionX, then through snap and a clamp in setSlider; setSliderValue takes a value without
 * snapping. Both setters store sliderValue together with its log10 and finish in drawSlider, which
 * sizes and colours the bar from that log. Until initSlider has run, place stores the band and
 * draws nothing.
 */
#include "LogarithmicSlider.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/ScreenLine.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTextLabel.h"

#include <algorithm>
#include <cmath>
#include <string>

int LogarithmicSlider::margin() const {
    return static_cast<int>(height * xMarginFactor);
}

ScreenLine& LogarithmicSlider::addLine(GameObject& parent, glm::vec2 from, glm::vec2 to,
                                       glm::vec4 color, float widthPixels) {
    // The line becomes a child of parent; the slider keeps plain pointers to such children and
    // does not delete them itself.
    GameObject& object = parent.createChild("Logarithmic Slider Line");
    ScreenLine& line = object.addComponent<ScreenLine>();
    line.points = {from, to};
    line.color = color;
    line.widthPixels = widthPixels;
    return line;
}

UiTextLabel& LogarithmicSlider::addLabel(GameObject& parent, const char* prefix, int index,
                                         int fontSize, glm::vec2 position, const char* text) {
    GameObject& object = parent.createChild(std::string(prefix) + std::to_string(index));
    UiTextLabel& label = object.addComponent<UiTextLabel>(text);
    label.fontSize = fontSize;
    label.alignment = TextAlignment::MiddleCenter;
    label.color = sliderColor;
    label.fontName = "unispace_rg";
    // Anchored at the lower-left corner of the parent, so the position is in screen pixels
    // as long as the parent spans the screen, which both slider parents do.
    objectRectTransfrom = &object.addComponent<RectTransform>();
    objectRectTransfrom->setAnchoredBox(glm::vec2(0.0f),
                                        glm::vec2(3.0f * fontSize, 2.0f * fontSize), position);
    // The prefix alone picks the list. Without " M ", spaces included, a label lands among the
    // exponents and shifts the indices that place relies on.
    if (std::string(prefix).find(" M ") != std::string::npos) {
        mantissaObjects.push_back(&object);
        mantissaTexts.push_back(&label);
    } else {
        exponentObjects.push_back(&object);
        exponentTexts.push_back(&label);
    }
    return label;
}

void LogarithmicSlider::initSlider(int posX, int posY, int widthDest, int heightDest,
                                   double startValue, double endValue, bool roundValue,
                                   GameObject& parentObject, glm::vec4 color) {
    // The line and label lists are appended to and not cleared here, so this is meant to run once
    // per slider; place handles later moves.
    minSliderValue = startValue;
    maxSliderValue = endValue;
    rounded = roundValue;
    sliderColor = color;
    logMaxSliderValue = std::log10(endValue);

    // The lines and labels first, all at the origin; place() puts them on the band.
    linesObject_ = &parentObject.createChild("Logarithmic Slider Lines");
    sliderValueLine = &addLine(*linesObject_, {}, {}, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f), 0.0f);
    horizontalLine = &addLine(*linesObject_, {}, {}, sliderColor, 1.5f);
    const int emin = static_cast<int>(std::log10(startValue));
    const int emax = static_cast<int>(std::log10(endValue));
    // Leading digit of the maximum: 5e6 gives emax 6 and 5; 1e6 gives 1, and the scale then ends
    // exactly on a decade.
    mantissaEndValue = static_cast<int>(endValue / std::pow(10.0, emax) + 0.5);
    const int m = mantissaEndValue;
    // One step per power of ten, plus one for "MAX" when the scale ends between decades: 1 to 1e6
    // has 7 steps, 1 to 5e6 has 8.
    numberSteps = emax - emin + 1 + (m >= 2 ? 1 : 0);
    for (int e = emin, s = 0; e <= emax; ++e, ++s) {
        // Comes to 9 ticks for a full decade and m for the last. place takes the ticks in this
        // same order and number, so both loops must change together.
        const int ticks = 1 + (e < emax ? 9 : m) - 1;  // the major one and k = 2 … last
        for (int k = 0; k < ticks; ++k)
            verticalLines.push_back(&addLine(*linesObject_, {}, {}, sliderColor, 2.0f));
        const char* mantissa = s == 0 ? "1" : (e == emax && m == 1 ? "MAX" : "10");
        addLabel(parentObject, "Logarithmic Slider M ", s, 1, glm::vec2(0.0f), mantissa);
        // The first step reads "1" and an end on an exact power reads "MAX"; neither gets an
        // exponent, so the exponent lists are shorter than the mantissa lists.
        if (s > 0 && !(e == emax && m < 2))
            addLabel(parentObject, "Logarithmic Slider E ", s, 1, glm::vec2(0.0f),
                     std::to_string(e).c_str());
    }
    // The end of the scale lies between two decades and carries no power of ten.
    if (m >= 2)
        addLabel(parentObject, "Logarithmic Slider M ", numberSteps - 1, 1, glm::vec2(0.0f),
                 "MAX");

    // Set before place, which ends in drawSlider and reads the log.
    sliderValue = 1.0;
    sliderLogValue = 0.0;
    place(posX, posY, widthDest, heightDest);
    // Until the first value comes the bar is a short red stub.
    sliderValueLine->color = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
}

void LogarithmicSlider::place(int posX, int posY, int widthDest, int heightDest) {
    x = posX;
    y = posY;
    width = widthDest;
    height = heightDest;
    if (!sliderValueLine || !horizontalLine) return;

    const int h = height;
    const int d = margin();
    sliderValueLine->widthPixels = 0.46f * h;
    horizontalLine->points = {glm::vec2(float(x + d), float(y - h)),
                              glm::vec2(float(x + width - d), float(y - h))};

    const int emin = static_cast<int>(std::log10(minSliderValue));
    const int emax = static_cast<int>(std::log10(maxSliderValue));
    const int m = mantissaEndValue;
    // Pixels per decade. Width 1000 and height 100 leave 1000 - 2 * 80 = 840 pixels, so a scale
    // from 1 to 1e6 gets 140 per decade.
    const double L = (width - 2 * d) / (std::log10(double(m)) + emax - emin);

    // With m of 2 or more the last entry stays 0, as "MAX" then has no major tick of its own.
    stepPositionX.assign(numberSteps, 0.0f);
    const int f = h / 2;
    std::size_t line = 0, exponent = 0;
    const auto putLabel = [](GameObject* object, UiTextLabel* label, int fontSize, glm::vec2 position) {
        label->fontSize = fontSize;
        if (auto* rect = object->getComponent<RectTransform>())
            rect->setAnchoredBox(glm::vec2(0.0f), glm::vec2(3.0f * fontSize, 2.0f * fontSize),
                                 position);
    };
    for (int e = emin, s = 0; e <= emax; ++e, ++s) {
        const int P = static_cast<int>(L * e + d);
        stepPositionX[s] = float(P);
        verticalLines[line++]->points = {glm::vec2(float(P), float(y - h)),
                                         glm::vec2(float(P), float(y - h / 2))};
        const int lastMantissa = e < emax ? 9 : m;
        for (int k = 2; k <= lastMantissa; ++k) {
            const float tx = float(static_cast<int>(L * std::log10(double(k)) + L * e + d));
            // The last tick of the scale reaches up like a major one: it marks the end.
            const int top = (e == emax && k == m) ? y - h / 2 : y - (2 * h) / 3;
            verticalLines[line++]->points = {glm::vec2(tx, float(y - h)), glm::vec2(tx, float(top))};
        }
        putLabel(mantissaObjects[s], mantissaTexts[s], f, glm::vec2(float(P), y - f * 0.5f));
        // Must match the condition in initSlider under which an exponent label is made, or the
        // separate exponent counter would point at the wrong label.
        if (s > 0 && !(e == emax && m < 2)) {
            putLabel(exponentObjects[exponent], exponentTexts[exponent], h / 4,
                     glm::vec2(P + 0.9f * f + 1.0f, float(y - f / 3)));
            ++exponent;
        }
    }
    if (m >= 2)
        putLabel(mantissaObjects[numberSteps - 1], mantissaTexts[numberSteps - 1], f,
                 glm::vec2(float(x + width - f), y - f * 0.5f));
    drawSlider();
}

void LogarithmicSlider::setActive(bool newValue) {
    // One switch covers the lines, which share a parent; the labels are direct children of the
    // slider's parent object and are switched one by one.
    if (linesObject_) linesObject_->setActive(newValue);
    for (GameObject* o : mantissaObjects) o->setActive(newValue);
    for (GameObject* o : exponentObjects) o->setActive(newValue);
}

void LogarithmicSlider::setSliderValue(double newValue) {
    // Clamping comes before the logarithm, so with a positive minimum log10 gets a positive
    // argument.
    sliderValue = std::clamp(newValue, minSliderValue, maxSliderValue);
    sliderLogValue = std::log10(sliderValue);
    drawSlider();
}

double LogarithmicSlider::snap(double v, bool roundedValue) {
    if (!(v >= 1.0)) v = 1.0;  // also catches NaN from a degenerate scale
    const int n = static_cast<int>(std::log10(v));
    const double p = std::pow(10.0, n);
    // The cast drops the remaining digits: 34567 has p = 10000 and becomes 30000 here, or 34500
    // with three digits below.
    if (roundedValue) return static_cast<int>(v / p) * p;
    return (static_cast<int>(v / p * 100.0) / 100.0) * p;
}

double LogarithmicSlider::valueAt(float posX) const {
    if (stepPositionX.size() < 2) return 1.0;
    const float p0 = stepPositionX[0];
    const float p1 = stepPositionX[1];
    // Steps are evenly spaced, so the first two give the scale, with the first counting as
    // exponent 0. With x 0 and steps at 80 and 220, a touch at 290 gives 1.5, or about 31.6, which
    // snaps to 30 when rounded.
    const float exponent = (posX - p0 - x) / (p1 - p0);
    return snap(std::pow(10.0, double(exponent)), rounded);
}

void LogarithmicSlider::setSlider(float posX) {
    // Far past the end the power overflows to infinity, which the clamp brings back to MAX.
    sliderValue = std::clamp(valueAt(posX), minSliderValue, maxSliderValue);
    sliderLogValue = std::log10(sliderValue);
    drawSlider();
}

bool LogarithmicSlider::checkSlider(float posX, float posY) const {
    // The side margins belong to the band too, so a touch there still counts; left of the first
    // step valueAt yields 1.
    return x < posX && posX < x + width && y - height <= posY && posY < y;
}

void LogarithmicSlider::drawSlider() {
    // A maximum of 1 or less has no positive log to divide by, so the bar is left as it is.
    if (!sliderValueLine || logMaxSliderValue <= 0.0) return;
    const int h = height;
    const int d = margin();
    const float r = static_cast<float>(sliderLogValue / logMaxSliderValue);
    // Value 1000 on a scale to 1e6, in a band 1000 by 100, ends at 80 + 3 * 840 / 6 = 500 with r =
    // 0.5, which is pure yellow.
    const double xv = d + sliderLogValue * (width - 2 * d) / logMaxSliderValue;
    // Centre of the lower half: at 0.46 of the height thick, the bar fits between the base line
    // and the tops of the major ticks.
    const float barY = y - 0.75f * h;
    // The bar is at least a tenth of the height long, so it remains visible at value 1, where the
    // log is 0.
    sliderValueLine->points = {glm::vec2(float(d), barY),
                               glm::vec2(float(std::max(xv, double(d + h / 10))), barY)};
    // Green at the low end, yellow in the middle, red at the top of the scale.
    sliderValueLine->color = r < 0.5f ? glm::vec4(2.0f * r, 1.0f, 0.0f, 1.0f)
                                      : glm::vec4(1.0f, 2.0f * (1.0f - r), 0.0f, 1.0f);
}

void LogarithmicSlider::drawSlider(int, glm::vec4) {
    drawSlider();
}
