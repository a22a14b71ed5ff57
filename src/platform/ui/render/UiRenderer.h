#pragma once
// The interface's drawing pass: walks the active canvases and draws every widget with
// Dear ImGui's draw lists at its layout rectangle — pictures with their colour and alpha,
// buttons with their state tint, text runs with their colours and sizes, sliders, toggles
// and drop-downs (an open list on top of everything) — then hands the lists to the GL pass.
// Runs after the scene's drawing, into the same framebuffer.

#include "UiGlBackend.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiRect.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Resources;
class Scene;
struct ImGuiContext;
struct ImFont;
struct ImDrawList;
class GameObject;

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Builds the font atlas from the interface font ("unispace_rg", found through the
    /// resources; see UiFont) and the GL objects; needs a current GL context. A missing font
    /// is a message (see messages()) and the built-in font; only a GL failure returns false.
    bool init(Resources* resources, std::string* error);

    /// Draws the active canvases of the scene into the current framebuffer (pixels).
    void draw(const Scene& scene, glm::ivec2 framebufferSize);
    /// The first half of draw: lays out the canvases into draw lists and returns a hash of
    /// them (vertices, indices, clip rectangles, pictures), equal for two frames that draw
    /// the same interface. Nothing reaches the GL until render().
    uint64_t prepare(const Scene& scene, glm::ivec2 framebufferSize);
    /// The second half: draws what prepare() laid out into the current framebuffer.
    void render();

    /// Width in pixels of a piece of text in the loaded font.
    float measure(std::string_view text, float size, bool bold) const;
    /// Whether the interface font was loaded (false: the built-in font stands in).
    bool hasInterfaceFont() const { return interfaceFont_; }
    /// Notes for the user (missing font or sprite), each once.
    const std::vector<std::string>& messages() const { return messages_; }

    /// The pixel size the font atlas is rasterised at; larger texts are scaled from it.
    static constexpr float AtlasFontSize = 40.0f;
    /// Pixels the second stroke of bold text is shifted by, for a text size in pixels.
    static float boldOffset(float size);

private:
    void drawNode(ImDrawList& list, const GameObject& object, const UiRect& rect);
    void drawText(ImDrawList& list, const GameObject& object, const UiRect& rect);
    void drawRuns(ImDrawList& list, const std::vector<TextRun>& runs, const UiRect& rect,
                  TextAlignment alignment, float size, const glm::vec4& color);
    void drawPiece(ImDrawList& list, const PlacedText& piece);
    unsigned sprite(const std::string& name);
    void note(const std::string& message);

    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    bool interfaceFont_ = false;
    UiGlBackend backend_;
    unsigned fontTexture_ = 0;
    Resources* resources_ = nullptr;
    std::map<std::string, unsigned> sprites_;  ///< 0 marks a sprite that failed to load
    std::vector<std::string> messages_;
    float screenHeight_ = 0.0f;
    glm::ivec2 prepared_{0, 0};  ///< framebuffer size of the lists prepare() left; 0: none
};
