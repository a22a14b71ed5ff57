#pragma once
// Builds the loading scene: a canvas whose panel carries the LoadingScreen with its caption,
// progress figure and quotation panels (one of them shown at random).

#include "LoadingScreen.h"

class GameObject;
class Scene;

class LoadingSceneBuilder {
public:
    struct Quote {
        const char* text;
        const char* author;
    };
    static const Quote Quotes[];
    static const int QuoteCount;

    /// Adds the loading canvas to an empty scene; returns its LoadingScreen.
    static LoadingScreen& build(Scene& scene, LoadingScreen::LoadStarter startLoad);
};
