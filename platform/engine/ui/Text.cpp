/*
 * Splits marked-up text into runs of one look and estimates the room the text takes. ParseRichText
 * walks the string with a stack of colours and depth counters for bold and italic, and closes the
 * pending run before one of these changes. Runs() adds the component's own colour and default
 * sprite sheet, and both the plain text and the size estimate are built from its result, which is
 * parsed anew at each call. The measure hook and the sprite-sheet tints are static, shared by all
 * Text objects.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>
#include <string_view>

namespace engine::ui {

namespace {

Text::Measure& MeasureHook() {
    static Text::Measure fn;
    return fn;
}

std::map<std::string, Color, std::less<>>& SpriteTints() {
    static std::map<std::string, Color, std::less<>> tints;
    return tints;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::string Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return std::string(s);
}

// The attributes of a tag body such as `sprite="asset" name="x"` or `sprite index=3`.
struct Attributes {
    std::string first; // value given right after the tag name ("=...")
    bool hasFirst = false;
    std::vector<std::pair<std::string, std::string>> named;
    // Keys are stored in lower case, so ask in lower case. With a repeated key the first one wins.
    // The pointer leads into this object's list and must not outlive it.
    const std::string* Get(std::string_view key) const {
        for (auto& [k, v] : named)
            if (k == key) return &v;
        return nullptr;
    }
};

// Reads what follows the tag name: the tag sprite="icons" name="x" arrives as ="icons" name="x"
// and gives icons as first and one named pair. A value must touch its '=' sign, and a key without
// one gets an empty value.
Attributes ReadAttributes(std::string_view body) {
    Attributes a;
    std::size_t i = 0;
    auto readValue = [&](std::size_t& j) {
        std::size_t start = j;
        if (j < body.size() && (body[j] == '"' || body[j] == '\'')) {
            const char q = body[j];
            const auto end = body.find(q, j + 1);
            j = end == std::string_view::npos ? body.size() : end + 1;
        } else {
            while (j < body.size() && !std::isspace(static_cast<unsigned char>(body[j])))
                ++j;
        }
        return Unquote(body.substr(start, j - start));
    };
    if (i < body.size() && body[i] == '=') {
        ++i;
        a.first = readValue(i);
        a.hasFirst = true;
    }
    while (i < body.size()) {
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i])))
            ++i;
        const std::size_t keyStart = i;
        while (i < body.size() && body[i] != '=' && !std::isspace(static_cast<unsigned char>(body[i])))
            ++i;
        std::string key = Lower(body.substr(keyStart, i - keyStart));
        std::string value;
        if (i < body.size() && body[i] == '=') {
            ++i;
            value = readValue(i);
        }
        if (!key.empty()) a.named.emplace_back(std::move(key), std::move(value));
    }
    return a;
}

// Accepts only a whole, non-negative number. out may be written even when the result is false
// ("3x" leaves 3 there), so callers must test the result first.
bool ParseInt(std::string_view s, int& out) {
    s = Trim(s);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0;
}

} // namespace

bool ParseColor(std::string_view text, Color& out) {
    text = Trim(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    if (!text.empty() && text.front() == '#') {
        std::string hex(text.substr(1));
        // Short forms double each digit: "#f80" becomes "ff8800", that is 1, 0.533, 0.
        if (hex.size() == 3 || hex.size() == 4) {
            std::string wide;
            for (char c : hex)
                wide += std::string(2, c);
            hex = wide;
        }
        if (hex.size() != 6 && hex.size() != 8) return false;
        // strtol stops quietly at a bad digit, so such digits have to be refused before the
        // conversion.
        if (!std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); }))
            return false;
        auto byte = [&](int i) {
            return static_cast<float>(std::strtol(hex.substr(i * 2, 2).c_str(), nullptr, 16)) / 255.f;
        };
        out = Color(byte(0), byte(1), byte(2), hex.size() == 8 ? byte(3) : 1.f);
        return true;
    }
    static const std::pair<const char*, Color> names[] = {
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}},     {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
    };
    const std::string key = Lower(text);
    for (auto& [name, c] : names)
        if (key == name) {
            out = c;
            return true;
        }
    return false;
}

std::vector<TextRun> ParseRichText(const std::string& text, Color baseColor) {
    std::vector<TextRun> runs;
    std::vector<Color> colors{baseColor};
    int bold = 0, italic = 0;
    std::string pending;
    // Has to run before a colour, bold or italic change, since the pending text takes the look in
    // force at this moment.
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun r;
        r.text = std::move(pending);
        r.color = colors.back();
        r.bold = bold > 0;
        r.italic = italic > 0;
        // Neighbouring text of the same look is one run.
        if (!runs.empty() && !runs.back().IsSprite() && runs.back().color == r.color &&
            runs.back().bold == r.bold && runs.back().italic == r.italic)
            runs.back().text += r.text;
        else
            runs.push_back(std::move(r));
        pending.clear();
    };

    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            pending += text[i++];
            continue;
        }
        const auto close = text.find('>', i);
        if (close == std::string::npos) {
            pending += text.substr(i);
            break;
        }
        const std::string_view tag(text.data() + i + 1, close - i - 1);
        bool known = true;
        const bool closing = !tag.empty() && tag.front() == '/';
        const std::string_view body = closing ? tag.substr(1) : tag;
        std::size_t nameEnd = 0;
        // Only letters count as the name, so "color=red" splits into "color" and "=red", and "br"
        // is not taken for "b".
        while (nameEnd < body.size() && std::isalpha(static_cast<unsigned char>(body[nameEnd])))
            ++nameEnd;
        const std::string name = Lower(body.substr(0, nameEnd));
        const std::string_view rest = body.substr(nameEnd);

        if (name == "color" && closing) {
            flush();
            // The base colour stays at the bottom of the stack, so colors.back() is valid even
            // after a stray closing tag.
            if (colors.size() > 1) colors.pop_back();
        } else if (name == "color") {
            Color c;
            const Attributes a = ReadAttributes(rest);
            if (a.hasFirst && ParseColor(a.first, c)) {
                flush();
                colors.push_back(c);
            } else {
                known = false;
            }
        } else if (name == "b" || name == "i") {
            flush();
            int& depth = name == "b" ? bold : italic;
            // A depth rather than a flag: in "<b><b>x</b>y</b>" the y is still bold. The floor of
            // 0 keeps a stray closing tag from cancelling a later opening one.
            depth = std::max(0, depth + (closing ? -1 : 1));
        } else if (name == "size") {
            // sizes are left to the drawer's font size
        } else if (name == "sprite" && !closing) {
            const Attributes a = ReadAttributes(rest);
            TextRun r;
            r.color = colors.back();
            int index = -1;
            if (auto* v = a.Get("index"); v && ParseInt(*v, index)) r.spriteIndex = index;
            if (auto* v = a.Get("name")) r.spriteName = *v;
            // "<sprite=3>" gives index 3, while "<sprite=3 name=x>" already has its sprite by
            // name, so there the 3 is taken as the sheet.
            if (a.hasFirst) {
                if (ParseInt(a.first, index) && r.spriteIndex < 0 && r.spriteName.empty())
                    r.spriteIndex = index;
                else
                    r.spriteAsset = a.first;
            }
            // A sheet name alone picks no sprite, so such a tag stays as text.
            if (r.IsSprite()) {
                flush();
                runs.push_back(std::move(r));
            } else {
                known = false;
            }
        } else {
            known = false;
        }
        if (known) {
            i = close + 1;
        } else {
            // Only the '<' is copied and scanning resumes right after it, so a real tag further in
            // is still found: in "1 < 2 <b>x</b>" the first '<' pairs with the '>' of "<b>" and
            // fails, and the "<b>" is then read by itself.
            pending += '<';
            ++i;
        }
    }
    flush();
    return runs;
}

std::vector<TextRun> Text::Runs() const {
    // Without rich text the string is one run, tags and all; empty text gives no run.
    if (!richText) {
        if (text.empty()) return {};
        TextRun run;
        run.text = text;
        run.color = color;
        return {run};
    }
    auto runs = ParseRichText(text, color);
    for (auto& r : runs)
        if (r.IsSprite() && r.spriteAsset.empty()) r.spriteAsset = spriteAsset;
    return runs;
}

std::string Text::PlainText() const {
    std::string out;
    for (const auto& r : Runs())
        out += r.IsSprite() ? std::string("\xEF\xBF\xBC") : r.text;
    return out;
}

// Passing an empty function brings the estimate in PreferredSize back.
void Text::SetMeasure(Measure fn) {
    MeasureHook() = std::move(fn);
}

void Text::SetSpriteAssetTint(const std::string& asset, Color tint) {
    SpriteTints()[asset] = tint;
}

// The pointer stays valid while more sheets are added, since map nodes do not move, and it shows a
// later tint set for the same asset.
const Color* Text::SpriteAssetTint(const std::string& asset) {
    auto it = SpriteTints().find(asset);
    return it == SpriteTints().end() ? nullptr : &it->second;
}

glm::vec2 Text::PreferredSize() const {
    if (MeasureHook()) return MeasureHook()(*this);
    // Without real fonts: half an em per character (a sprite is one em), 1.2 em per line.
    float widest = 0.f, line = 0.f;
    // Empty text still has the height of one line. At font size 36, "Hi\nyou" gives a width of 3 *
    // 18 = 54 and a height of 2 * 36 * 1.2 = 86.4.
    int lines = 1;
    for (const auto& r : Runs()) {
        if (r.IsSprite()) {
            line += fontSize;
            continue;
        }
        for (unsigned char c : r.text) {
            if (c == '\n') {
                widest = std::max(widest, line);
                line = 0.f;
                ++lines;
            } else if ((c & 0xC0) != 0x80) { // one per UTF-8 character
                line += fontSize * 0.5f;
            }
        }
    }
    widest = std::max(widest, line);
    return {widest, static_cast<float>(lines) * fontSize * 1.2f};
}

} // namespace engine::ui
