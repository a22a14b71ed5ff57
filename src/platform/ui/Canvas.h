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

    /// Sets fontSize from the screen width.
    void Start() override;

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
