/*
 * Turns the scene's interface widgets into ImGui draw lists and has the GL backend paint them.
 * init() makes the ImGui context, the font atlas and the backend, and comes first. A frame has two
 * halves: prepare() collects the laid-out nodes, draws each through drawNode(), adds the open
 * drop-down lists last and hashes the result; render() then paints those lists, as often as wanted
 * until the next prepare(). Layout rectangles have y up while ImGui has y down, so the drawing
 * code flips y with screenHeight_, which prepare() sets before any node is drawn.
 */
#include "UiRenderer.h"

#include "platform/runtime/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiTextLabel.h"
#include "platform/ui/UiTree.h"

#include "platform/gl/GlApi.h"
#include <imgui.h>
#include <stb_image.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstring>

namespace {

// Clamped because tints and fades are multiplied together beforehand and may leave the 0 to 1
// range.
ImU32 toColor(const glm::vec4& c) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
               std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)));
}

// Fallback look of widgets that have no picture of their own. The open drop-down rows take their
// rgb from here too, but with alpha 1. kFaded is a multiplier that halves the alpha of widgets
// that are not interactable.
const glm::vec4 kFrameFill{0.08f, 0.10f, 0.14f, 0.85f};
const glm::vec4 kFrameBorder{0.55f, 0.60f, 0.68f, 1.0f};
const glm::vec4 kSelectedRow{0.20f, 0.30f, 0.45f, 0.95f};
const glm::vec4 kFaded{1.0f, 1.0f, 1.0f, 0.5f};

// Latin with its supplement, Greek (for symbols in facts), punctuation, arrows and the
// mathematical minus: what the interface's texts can contain.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0370, 0x03FF, 0x2010, 0x205E,
                                0x2190, 0x21FF, 0x2212, 0x2212, 0};

}  // namespace

UiRenderer::UiRenderer() = default;

// Needs the GL context current, since textures are deleted here and the backend's own objects go
// right after this body. Sprites cached as 0 are skipped by deleteTexture().
UiRenderer::~UiRenderer() {
    for (auto& [name, tex] : sprites_) UiGlBackend::deleteTexture(tex);
    UiGlBackend::deleteTexture(fontTexture_);
    if (context_) ImGui::DestroyContext(context_);
}

// At size 40 the second stroke moves 2 pixels, at 20 and below 1 pixel. measure() and drawPiece()
// both use this, so the measured width of bold text includes the stroke that is drawn.
float UiRenderer::boldOffset(float size) {
    return std::max(1.0f, size / 20.0f);
}

// The linear search keeps each message once, which matters because problems can be met again on
// later frames.
void UiRenderer::note(const std::string& message) {
    if (std::find(messages_.begin(), messages_.end(), message) == messages_.end())
        messages_.push_back(message);
}

bool UiRenderer::init(Resources* resources, std::string* error) {
    resources_ = resources;
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the interface keeps no window layout between runs
    io.LogFilename = nullptr;
    // Draw lists may exceed 65,536 vertices with much text; desktop GL can offset them.
    if (GlApi::isDesktop()) io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;

    std::string message;
    std::optional<std::filesystem::path> path;
    if (resources)
        path = UiFont::locate(*resources, UiFont::ResourceName, UiFont::packagedFonts(), &message);
    else
        message =
            "interface font \"unispace_rg\" not looked up (no resources); using the built-in font";
    if (path) {
        // Glyphs are rasterised at twice the horizontal resolution, which smooths text placed at
        // fractional x positions.
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        font_ = io.Fonts->AddFontFromFileTTF(path->string().c_str(), AtlasFontSize, &config,
                                             kGlyphRanges);
        if (font_)
            interfaceFont_ = true;
        else
            message = "interface font file " + path->string() +
                      " could not be read; using the built-in font";
    }
    // Reached both when no path was found and when the file would not load; message then holds the
    // matching reason.
    if (!font_) {
        note(message);
        ImFontConfig config;
        config.SizePixels = AtlasFontSize;
        font_ = io.Fonts->AddFontDefault(&config);
    }

    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // This call builds the atlas, so the fonts must have been added by now. The pixels belong to
    // ImGui and stay valid until ClearTexData() below, after they have been uploaded.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    if (!backend_.init(error)) return false;
    fontTexture_ = UiGlBackend::createTexture(pixels, w, h);
    if (!fontTexture_) {
        if (error) *error = "could not create the interface font texture";
        return false;
    }
    // ImGui copies this id into the draw commands for text and solid shapes, and the backend binds
    // it from there.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(fontTexture_)));
    io.Fonts->ClearTexData();
    return true;
}

// The unlimited width and the wrap width of 0 keep the text on one line. Empty text, or a call
// before a font is loaded, measures 0.
float UiRenderer::measure(std::string_view text, float size, bool bold) const {
    if (!font_ || text.empty()) return 0.0f;
    const float w =
        font_->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
    return w + (bold ? boldOffset(size) : 0.0f);
}

// Returns the GL texture for a picture, loading it on first use. That first use happens inside
// prepare(), so a GL context must be current there as well.
unsigned UiRenderer::sprite(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    unsigned tex = 0;
    auto path = resources_ ? resources_->find(name) : std::nullopt;
    if (!path) {
        note("interface picture \"" + name + "\" not found" +
             (resources_ ? ": " + resources_->lastError() : std::string()) +
             "; drawn as a plain rectangle");
    } else {
        int w = 0, h = 0, n = 0;
        // The final 4 forces RGBA output, which createTexture() expects; n merely receives the
        // file's own channel count.
        unsigned char* data = stbi_load(path->string().c_str(), &w, &h, &n, 4);
        if (data) {
            tex = UiGlBackend::createTexture(data, w, h);
            stbi_image_free(data);
        } else {
            note("interface picture " + path->string() +
                 " could not be decoded; drawn as a plain rectangle");
        }
    }
    // Failures are stored as 0 too, so a missing or broken picture is not searched for and decoded
    // again on each frame.
    sprites_[name] = tex;
    return tex;
}

void UiRenderer::drawRuns(ImDrawList& list, const std::vector<TextRun>& runs, const UiRect& rect,
                          TextAlignment alignment, float size, const glm::vec4& color) {
    // The layout gets measure() as a callback, so positions are worked out with the same font and
    // bold widths that drawPiece() uses.
    auto m = [this](std::string_view t, float s, bool b) { return measure(t, s, b); };
    for (const auto& piece : TextLayout::layout(runs, rect, alignment, size, color, m))
        drawPiece(list, piece);
}

void UiRenderer::drawPiece(ImDrawList& list, const PlacedText& piece) {
    // The flip from y up to y down: on a screen 600 high, a top edge at 580 lands 20 below ImGui's
    // top.
    const ImVec2 pos(piece.topLeft.x, screenHeight_ - piece.topLeft.y);
    const ImU32 col = toColor(piece.color);
    const char* b = piece.text.data();
    const char* e = b + piece.text.size();
    list.AddText(font_, piece.size, pos, col, b, e);
    // Bold is a second stroke just to the right: one font file serves both weights.
    if (piece.bold)
        list.AddText(font_, piece.size, ImVec2(pos.x + boldOffset(piece.size), pos.y), col, b, e);
}

void UiRenderer::drawText(ImDrawList& list, const GameObject& object, const UiRect& rect) {
    const auto* label = object.getComponent<UiTextLabel>();
    if (!label || !label->enabled || label->text.empty() || label->color.a <= 0.0f) return;
    auto m = [this](std::string_view t, float s, bool b) { return measure(t, s, b); };
    for (const auto& piece : label->place(rect, m)) drawPiece(list, piece);
}

// Draws one widget from back to front: picture or button frame, slider, toggle, drop-down, and its
// label last so the text stays on top. Parts are independent, so an object with several components
// gets them all layered in this order.
void UiRenderer::drawNode(ImDrawList& list, const GameObject& object, const UiRect& rect) {
    // ImGui's display frame has y down from the top; the layout's has y up from the bottom.
    auto topLeft = [this](glm::vec2 minCorner, glm::vec2 maxCorner) {
        // Flipping y swaps the roles of the corners: on a height of 600, a rectangle from (10, 20)
        // to (110, 50) becomes top left (10, 550) and bottom right (110, 580).
        return std::pair{ImVec2(minCorner.x, screenHeight_ - maxCorner.y),
                         ImVec2(maxCorner.x, screenHeight_ - minCorner.y)};
    };
    auto fill = [&](const UiRect& r, const glm::vec4& c) {
        auto [a, b] = topLeft(r.min, r.max);
        list.AddRectFilled(a, b, toColor(c));
    };
    auto frame = [&](const UiRect& r, const glm::vec4& c) {
        auto [a, b] = topLeft(r.min, r.max);
        list.AddRect(a, b, toColor(c), 0.0f, 0, 1.5f);
    };

    const auto* image = object.getComponent<Image>();
    const auto* button = object.getComponent<Button>();
    const bool hasImage = image && image->enabled;
    // White is the neutral tint, so a picture without an enabled button keeps its own colour.
    const glm::vec4 tint = button && button->enabled ? button->currentTint() : glm::vec4(1.0f);

    if (hasImage) {
        const glm::vec4 c = image->color * tint;
        // A fully transparent picture is skipped before sprite() is called, so its file is not
        // loaded until it becomes visible.
        if (c.a > 0.0f) {
            // 0 stands for both no sprite name and a failed load; either way the plain rectangle
            // is drawn in the tinted colour.
            const unsigned tex = image->spriteName.empty() ? 0 : sprite(image->spriteName);
            auto [a, b] = topLeft(rect.min, rect.max);
            if (tex)
                list.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(tex)), a, b,
                              ImVec2(0, 0), ImVec2(1, 1), toColor(c));
            else
                list.AddRectFilled(a, b, toColor(c));
        }
    } else if (button && button->enabled) {
        fill(rect, kFrameFill * tint);
        frame(rect, kFrameBorder * tint);
    }

    if (const auto* s = object.getComponent<Slider>(); s && s->enabled) {
        const glm::vec4 fade = s->interactable ? glm::vec4(1.0f) : kFaded;
        const float t = s->normalizedValue();
        // The handle's centre: a normalised value of 0.25 on a slider from x 100 to 300 gives 150.
        const float x = rect.min.x + t * rect.width();
        if (s->fillPath.empty()) {
            // The bar takes the middle third of the height: 30 high gives half = 5, a bar of 10.
            // The full-width background goes first and the filled part covers it up to x.
            const float mid = rect.center().y, half = rect.height() / 6.0f;
            fill(UiRect{{rect.min.x, mid - half}, {rect.max.x, mid + half}},
                 s->backgroundColor * fade);
            fill(UiRect{{rect.min.x, mid - half}, {x, mid + half}}, s->fillColor * fade);
        }
        if (s->handlePath.empty()) {
            // A quarter of the height on each side of x, but at least 3: height 30 gives 7.5,
            // height 8 gives 3 instead of 2. At either end of the range the handle sticks out of
            // the rectangle by this much.
            const float halfWidth = std::max(3.0f, rect.height() / 4.0f);
            fill(UiRect{{x - halfWidth, rect.min.y}, {x + halfWidth, rect.max.y}},
                 s->handleColor * fade);
        }
    }

    if (const auto* t = object.getComponent<Toggle>(); t && t->enabled && !hasImage) {
        const glm::vec4 fade = t->interactable ? glm::vec4(1.0f) : kFaded;
        // The largest square that fits, placed at the left edge and centred vertically: a 100 x 20
        // toggle gets a 20 x 20 box, and its check mark, inset by 4.4, is 11.2 wide.
        const float side = std::min(rect.width(), rect.height());
        const UiRect box{{rect.min.x, rect.center().y - side / 2},
                         {rect.min.x + side, rect.center().y + side / 2}};
        fill(box, kFrameFill * fade);
        frame(box, kFrameBorder * fade);
        if (t->isOn() && t->checkmarkPath.empty()) {
            const float inset = side * 0.22f;
            fill(UiRect{box.min + inset, box.max - inset},
                 glm::vec4(0.0f, 1.0f, 0.0f, 1.0f) * fade);
        }
    }

    if (const auto* d = object.getComponent<Dropdown>(); d && d->enabled) {
        const glm::vec4 fade = d->interactable ? glm::vec4(1.0f) : kFaded;
        if (!hasImage) {
            fill(rect, kFrameFill * fade);
            frame(rect, kFrameBorder * fade);
        }
        const float h = rect.height();
        if (d->captionPath.empty()) {
            // Text starts 0.3 heights in and stops one height short of the right edge, leaving
            // that square for the arrow: at height 40, 12 from the left and 40 from the right.
            const UiRect caption{{rect.min.x + h * 0.3f, rect.min.y}, {rect.max.x - h, rect.max.y}};
            drawRuns(list, RichText::parse(d->selectedText()), caption, TextAlignment::MiddleLeft,
                     static_cast<float>(Canvas::fontSizeOf(object)), glm::vec4(1.0f) * fade);
        }
        // A small downward arrow at the right end.
        const float cx = rect.max.x - h * 0.5f, cy = screenHeight_ - rect.center().y, r = h * 0.18f;
        list.AddTriangleFilled(ImVec2(cx - r, cy - r * 0.6f), ImVec2(cx + r, cy - r * 0.6f),
                               ImVec2(cx, cy + r * 0.8f), toColor(kFrameBorder * fade));
    }

    drawText(list, object, rect);
}

void UiRenderer::draw(const Scene& scene, glm::ivec2 framebufferSize) {
    prepare(scene, framebufferSize);
    render();
}

namespace {

// A 64-bit hash of a block of memory a word at a time: the interface's lists reach a few
// hundred kilobytes, which a byte-wise hash would take a millisecond over.
uint64_t hashBytes(uint64_t h, const void* data, std::size_t bytes) {
    // Passing the previous result as h chains several blocks into one hash, and makes their order
    // count.
    const auto* p = static_cast<const unsigned char*>(data);
    auto step = [&h](uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdull;
    };
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t v = 0;
        // memcpy reads the word without requiring the address to be aligned.
        std::memcpy(&v, p + i, 8);
        step(v);
    }
    // The tail starts from the byte count, so the length takes part even when nothing is left
    // over. For 10 bytes, one word is stepped, then the count 10 followed by the last two bytes.
    uint64_t tail = bytes;
    for (; i < bytes; ++i) tail = (tail << 8) | p[i];
    step(tail);
    return h;
}

}  // namespace

uint64_t UiRenderer::prepare(const Scene& scene, glm::ivec2 framebufferSize) {
    // Cleared first, so that if this call returns early, render() does nothing instead of painting
    // an older frame's lists.
    prepared_ = glm::ivec2(0, 0);
    if (!context_ || !backend_.ready() || framebufferSize.x <= 0 || framebufferSize.y <= 0)
        return 0;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize =
        ImVec2(static_cast<float>(framebufferSize.x), static_cast<float>(framebufferSize.y));
    io.DeltaTime = 1.0f / 60.0f;  // nothing here animates; ImGui only needs it positive
    ImGui::NewFrame();
    // The foreground list needs no ImGui window and takes the drawing commands directly.
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    screenHeight_ = static_cast<float>(framebufferSize.y);

    const auto nodes = UiTree::collect(scene, glm::vec2(framebufferSize));
    // The pointers refer into nodes, which must not change while they are in use.
    std::vector<const UiTree::Node*> openLists;
    for (const auto& n : nodes) {
        drawNode(list, *n.object, n.rect);
        if (const auto* d = n.object->getComponent<Dropdown>(); d && d->enabled && d->expanded())
            openLists.push_back(&n);
    }
    // Open lists cover everything drawn before them, as the input pass assumes.
    for (const auto* n : openLists) {
        const auto* d = n->object->getComponent<Dropdown>();
        for (int i = 0; i < static_cast<int>(d->options.size()); ++i) {
            const UiRect row = d->optionRect(i, n->rect);
            const ImVec2 a(row.min.x, screenHeight_ - row.max.y),
                b(row.max.x, screenHeight_ - row.min.y);
            list.AddRectFilled(
                a, b,
                // Opaque: the texts of the panels under an open list must not show through.
                toColor(glm::vec4(glm::vec3(i == d->value() ? kSelectedRow : kFrameFill), 1.0f)));
            list.AddRect(a, b, toColor(kFrameBorder), 0.0f, 0, 1.0f);
            const UiRect text{{row.min.x + row.height() * 0.3f, row.min.y}, row.max};
            drawRuns(list, RichText::parse(d->options[static_cast<std::size_t>(i)]), text,
                     TextAlignment::MiddleLeft, static_cast<float>(Canvas::fontSizeOf(*n->object)),
                     glm::vec4(1.0f));
        }
    }
    ImGui::Render();
    prepared_ = framebufferSize;
    const ImDrawData& data = *ImGui::GetDrawData();
    // The size goes in first, so the same lists at another framebuffer size hash differently.
    uint64_t h = hashBytes(0, &framebufferSize, sizeof framebufferSize);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& l = *data.CmdLists[n];
        h = hashBytes(h, l.VtxBuffer.Data, std::size_t(l.VtxBuffer.Size) * sizeof(ImDrawVert));
        h = hashBytes(h, l.IdxBuffer.Data, std::size_t(l.IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& c : l.CmdBuffer) {
            // Commands are hashed field by field, because the raw struct also holds a callback
            // pointer and may hold padding that differs between equal frames.
            const auto texture = reinterpret_cast<std::uintptr_t>(c.GetTexID());
            const float clip[4] = {c.ClipRect.x, c.ClipRect.y, c.ClipRect.z, c.ClipRect.w};
            const unsigned counts[3] = {c.ElemCount, c.IdxOffset, c.VtxOffset};
            h = hashBytes(h, &texture, sizeof texture);
            h = hashBytes(h, clip, sizeof clip);
            h = hashBytes(h, counts, sizeof counts);
        }
    }
    return h;
}

// Reads the draw data of the current context, which stays valid until the next NewFrame(). The
// display size was set to the framebuffer size, so the backend's scale works out as 1.
void UiRenderer::render() {
    if (prepared_.x <= 0 || prepared_.y <= 0) return;
    ImGui::SetCurrentContext(context_);
    backend_.render(*ImGui::GetDrawData(), prepared_.x, prepared_.y);
}
