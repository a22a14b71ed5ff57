#pragma once
// The root of an interface tree: the drawing and input passes walk every active canvas,
// its objects in tree order (later children on top). Its rectangle is the whole screen.

#include "platform/scene/Component.h"

class GameObject;

class Canvas : public ComponentOf<Canvas> {
public:
    /// Canvases with a higher order are drawn later (on top) and get presses first;
    /// equal orders keep tree order.
    int sortingOrder = 0;

    /// The interface font size of the labels under this canvas that set none, pixels.
    int fontSize = 16;
    /// Screen pixels per point (the page's drawn pixels per CSS pixel): how large a
    /// fingertip is on this screen.
    float pixelRatio = 1.0f;

    /// Sets fontSize from the screen width, and the pixel ratio.
    void Start() override;

    /// The least a widget's box may measure each way, points: a fingertip's reach. Smaller
    /// boxes grow to it about their centre (kept on the screen).
    static constexpr float FingertipPoints = 30.0f;
    float fingertipPixels() const { return FingertipPoints * pixelRatio; }

    /// The font size of the canvas the object lies under (16 when none does).
    static int fontSizeOf(const GameObject& object);

    /// The interface font size for a screen width in pixels: one fiftieth of it, at
    /// least one pixel so a tiny window never asks for zero-sized text.
    static int fontSizeFor(int screenWidth);
    /// The same on a screen of this many pixels per point (a phone's 3x, the page's device
    /// pixel ratio), but on a high-density screen (ratio above 1) never below MinimumPoints
    /// points: a narrow phone held upright still reads at a finger's distance.
    static int fontSizeFor(int screenWidth, double pixelRatio);
    /// Smallest interface text on a high-density screen, points (CSS pixels on the web).
    static constexpr double MinimumPoints = 11.0;
};
