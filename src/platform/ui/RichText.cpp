/*
 * Turns a string with inline tags into runs of text that each carry one style. The parser scans
 * for angle brackets, hands the text between them to the tag reader, and passes a recognised tag
 * to a builder that holds the styles open at that point. Plain text goes to the same builder,
 * which stamps it with the current style and joins it to the previous run when the styles match. A
 * tag that either step rejects is appended as ordinary text, so malformed input loses no
 * characters.
 */
#include "RichText.h"

#include "platform/runtime/DecimalText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace {

struct NamedColor {
    const char* name;
    unsigned rgba;
};

// The names the interface's texts use, with the values rich-text authors expect of them
// ("green" is the dark web green, "lime" the bright one).
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},     {"blue", 0x0000ffff},
    {"brown", 0xa52a2aff},   {"cyan", 0x00ffffff},      {"darkblue", 0x0000a0ff},
    {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},     {"grey", 0x808080ff},
    {"gray", 0x808080ff},    {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},    {"navy", 0x000080ff},
    {"olive", 0x808000ff},   {"orange", 0xffa500ff},    {"purple", 0x800080ff},
    {"red", 0xff0000ff},     {"silver", 0xc0c0c0ff},    {"white", 0xffffffff},
    {"yellow", 0xffff00ff},
}};

// Red sits in the top byte and alpha in the lowest, so 0xffa500ff becomes (1, 0.647, 0, 1).
glm::vec4 fromRgba(unsigned v) {
    return glm::vec4(((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f,
                     ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f);
}

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: tolower is undefined for negative values, which UTF-8
    // bytes become where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

/// Removes one pair of matching quotes, as authors write <color="red">.
std::string_view unquote(std::string_view v) {
    // The length check keeps a lone quote from matching itself as both ends. Unmatched quotes stay
    // in the value, so it then fails to parse as a colour or size.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<float> parseSize(std::string_view value) {
    const std::optional<double> parsed = DecimalText::parseWhole(value);
    const float n = parsed ? static_cast<float>(*parsed) : 0.0f;
    // A size must be a plain positive number: "12px", "-3", "nan" and absurd sizes that
    // would ask the font atlas for gigantic glyphs are shown as written instead.
    if (!parsed || !std::isfinite(n) || n < 1.0f || n > 1000.0f)
        return std::nullopt;
    return n;
}

enum class TagKind : int { Color = 0, Size = 1, Bold = 2 };

struct Tag {
    TagKind kind = TagKind::Bold;
    bool closing = false;
    glm::vec4 color{1.0f};
    float size = 0.0f;
};

/// Reads the tag whose text lies between '<' and '>'; none when it is not one of ours.
std::optional<Tag> readTag(std::string_view body) {
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        // The whole remainder must be the name, so "/b " with a trailing space is not a closing
        // tag.
        const std::string name = lower(body.substr(1));
        if (name == "color")
            tag.kind = TagKind::Color;
        else if (name == "size")
            tag.kind = TagKind::Size;
        else if (name == "b")
            tag.kind = TagKind::Bold;
        else
            return std::nullopt;
        return tag;
    }
    const auto eq = body.find('=');
    // Without '=', eq is npos and substr takes the whole body, so a bare "B" is lowercased here
    // too. Spaces are not trimmed: "color =red" yields the name "color " and is rejected.
    const std::string name = lower(body.substr(0, eq));
    if (eq == std::string_view::npos) {
        // Bold is the one tag that opens without a value; a bare "color" or "size" has nothing to
        // push, so it is refused.
        if (name != "b") return std::nullopt;
        tag.kind = TagKind::Bold;
        return tag;
    }
    const std::string_view value = unquote(body.substr(eq + 1));
    if (name == "color") {
        auto c = RichText::parseColor(value);
        if (!c) return std::nullopt;
        tag.kind = TagKind::Color;
        tag.color = *c;
        return tag;
    }
    if (name == "size") {
        auto s = parseSize(value);
        if (!s) return std::nullopt;
        tag.kind = TagKind::Size;
        tag.size = *s;
        return tag;
    }
    return std::nullopt;
}

// Collects the runs and tracks the open tags. Text takes the style in force when it is appended,
// so tags must be applied in text order between the appends.
class RunBuilder {
public:
    void append(std::string_view s) {
        if (s.empty()) return;
        TextRun style = current();
        // Comparing with the last run, rather than starting a new one at each tag, makes
        // "a<b></b>b" a single run "ab".
        if (!runs_.empty() && sameStyle(runs_.back(), style)) {
            runs_.back().text += s;
        } else {
            style.text = std::string(s);
            runs_.push_back(std::move(style));
        }
    }
    /// Applies a tag; false when it cannot apply (a closing tag with nothing open).
    bool apply(const Tag& tag) {
        // A closing tag undoes the latest opening of its own kind, whatever was opened in between:
        // in "<b><color=red>x</b>y" the y is still red but no longer bold.
        switch (tag.kind) {
            case TagKind::Color:
                return tag.closing ? pop(colors_) : (colors_.push_back(tag.color), true);
            case TagKind::Size:
                return tag.closing ? pop(sizes_) : (sizes_.push_back(tag.size), true);
            case TagKind::Bold:
                // Bold has no value to remember, so a depth count replaces a stack. In
                // "<b><b>x</b>y</b>" the y is still bold, at depth 1.
                if (!tag.closing) return ++bold_, true;
                if (bold_ == 0) return false;
                return --bold_, true;
        }
        return false;
    }
    std::vector<TextRun> take() { return std::move(runs_); }

private:
    template <class T>
    static bool pop(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }
    static bool sameStyle(const TextRun& a, const TextRun& b) {
        return a.color == b.color && a.size == b.size && a.bold == b.bold;
    }
    TextRun current() const {
        TextRun r;
        // The innermost open tag wins. With nothing open the field keeps its TextRun default,
        // which stands for the label's own style.
        if (!colors_.empty()) r.color = colors_.back();
        if (!sizes_.empty()) r.size = sizes_.back();
        r.bold = bold_ > 0;
        return r;
    }

    std::vector<TextRun> runs_;
    std::vector<glm::vec4> colors_;
    std::vector<float> sizes_;
    int bold_ = 0;
};

}  // namespace

std::optional<glm::vec4> RichText::parseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        unsigned v = 0;
        auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
        // from_chars stops at the first character that is not a hex digit and still reports
        // success, so "12zz56" is caught only by checking that the end was reached.
        if (ec != std::errc() || p != hex.data() + hex.size()) return std::nullopt;
        // Six digits carry no alpha, so they move up one byte and become opaque: ff0000 turns into
        // ff0000ff.
        if (hex.size() == 6) v = (v << 8) | 0xffu;
        return fromRgba(v);
    }
    const std::string name = lower(value);
    for (const auto& c : kNamedColors)
        if (name == c.name) return fromRgba(c.rgba);
    return std::nullopt;
}

std::vector<TextRun> RichText::parse(std::string_view text) {
    RunBuilder builder;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            builder.append(text.substr(i));
            break;
        }
        builder.append(text.substr(i, open - i));
        // The body ends at the first '>'; a second '<' before it means the first one was
        // ordinary text ("a < b <b>c</b>").
        const std::size_t close = text.find_first_of("<>", open + 1);
        if (close == std::string_view::npos || text[close] == '<') {
            builder.append(
                text.substr(open, (close == std::string_view::npos ? text.size() : close) - open));
            // Resumes on the second '<' itself, not after it, so that it can open a tag. In "a < b
            // <b>c</b>" the scan restarts at index 6 and reads the bold tag.
            i = close == std::string_view::npos ? text.size() : close;
            continue;
        }
        const auto tag = readTag(text.substr(open + 1, close - open - 1));
        // Applying the tag happens inside the condition; its brackets are appended only when it
        // was not read or could not be applied.
        if (!tag || !builder.apply(*tag)) builder.append(text.substr(open, close - open + 1));
        i = close + 1;
    }
    return builder.take();
}

std::string RichText::plainText(std::string_view text) {
    std::string out;
    // Going through the parser keeps rejected tags in the result, as on screen: "<b>hi</b> <x>"
    // gives "hi <x>".
    for (const auto& run : parse(text)) out += run.text;
    return out;
}
