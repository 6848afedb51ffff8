// A canvas text with rich-text tags: "<color=#RRGGBB[AA]>" or a colour name ... "</color>", "<b>",
// "<i>", "<size=N>" (read and dropped), and inline sprites "<sprite index=N>", "<sprite=N>",
// "<sprite name=\"x\">" (optionally with a sprite-asset name: "<sprite=\"asset\" name=\"x\">").
// The drawer takes the parsed runs; tags it does not know stay as text.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"

namespace engine::ui {

struct TextRun {
    std::string text; // empty for a sprite
    Color color{1.f}; // the text's colour or the innermost colour tag (before group alpha)
    bool bold = false;
    bool italic = false;
    int spriteIndex = -1;    // a sprite run: its index, or -1 when named
    std::string spriteName;  // a sprite run by name
    std::string spriteAsset; // the sprite sheet it names, if any
    bool IsSprite() const { return spriteIndex >= 0 || !spriteName.empty(); }
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    ~Text() override { ReturnRoom(); }

    std::string text;
    std::string font;        // font resource name; empty for the default font
    std::string spriteAsset; // the default sprite sheet of inline sprites
    float fontSize = 36.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    // The characters in `room` (see StringRoom).
    void UseRoom(StringRoom& room) { Graphic::UseRoom(text, room); }

    std::vector<TextRun> Runs() const;
    // The text without tags, each sprite as one U+FFFC object character ("\xEF\xBF\xBC").
    std::string PlainText() const;
    // Size the text needs at its font size (from the measure hook; an estimate without one).
    glm::vec2 PreferredSize() const;

    // Set by the drawer, which knows the fonts.
    using Measure = std::function<glm::vec2(const Text&)>;
    static void SetMeasure(Measure fn);

    // The colour an inline sprite of a sprite sheet is drawn in while no sheet is loaded (the game says
    // which sheet is which currency); null for a sheet without one.
    static void SetSpriteAssetTint(const std::string& asset, Color tint);
    static const Color* SpriteAssetTint(const std::string& asset);
};

std::vector<TextRun> ParseRichText(const std::string& text, Color baseColor);
// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...); false when unknown.
bool ParseColor(std::string_view text, Color& out);

} // namespace engine::ui
