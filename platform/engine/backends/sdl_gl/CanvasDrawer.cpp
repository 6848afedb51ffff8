/*
 * Turns the UI's draw list into Dear ImGui shapes and text on the background list, which lies
 * beneath ImGui's own windows. DrawCanvases goes through the items in the order they were
 * collected, so later ones cover earlier ones, and picks the image or text path by the graphic's
 * type. It has to run between ImGui's NewFrame and Render. Positions arrive with y pointing up and
 * pass through P, which flips them by the current screen height. The measuring hook is separate
 * and lets texts ask for their size outside drawing.
 */
#include "engine/backends/sdl_gl/CanvasDrawer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <imgui.h>

#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

ImU32 ToColor(const glm::vec4& c) {
    // Adding 0.5 before the cut rounds to the nearest step: 0.5 gives 128. Values outside 0 to 1
    // are clamped first, as they would spill into the neighbouring channels.
    auto b = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

// Screen pixels (origin bottom-left) to ImGui's (origin top-left).
ImVec2 P(glm::vec2 p) { return ImVec2(p.x, static_cast<float>(Screen::height) - p.y); }

// An image with a hole: the parts of its rectangle around the hole.
void DrawAroundCutout(ImDrawList* dl, const ui::DrawItem& item) {
    const ImU32 col = ToColor(item.color);
    const ui::Rect& r = item.screenRect;
    // Clipped to the image, so a hole reaching past an edge cannot push a strip outside the
    // rectangle.
    const ui::Rect h = r.Intersect(item.cutout);
    auto fill = [&](glm::vec2 lo, glm::vec2 hi) {
        if (hi.x > lo.x && hi.y > lo.y) dl->AddRectFilled(P({lo.x, hi.y}), P({hi.x, lo.y}), col);
    };
    if (h.size.x <= 0.f || h.size.y <= 0.f) {
        fill(r.min, r.max());
        return;
    }
    // The strips do not overlap, since a translucent colour would show darker where drawn twice.
    // For a 100 by 100 image with a hole from 40 to 60 on both axes, the lower and upper strips
    // are 100 wide and 40 high, the side ones 40 wide and 20 high. A hole touching an edge gives
    // an empty strip, which fill skips.
    fill(r.min, {r.max().x, h.min.y});                // below
    fill({r.min.x, h.max().y}, r.max());              // above
    fill({r.min.x, h.min.y}, {h.min.x, h.max().y});   // left
    fill({h.max().x, h.min.y}, {r.max().x, h.max().y}); // right
}

// A cutout takes precedence over the fill and the sprite look. A plain or full image is drawn
// whole, and the rest depends on the fill method.
void DrawImage(ImDrawList* dl, const ui::DrawItem& item, const ui::Image& image) {
    if (item.hasCutout) {
        DrawAroundCutout(dl, item);
        return;
    }
    const ImU32 col = ToColor(item.color);
    const auto& c = item.corners; // lower-left, upper-left, upper-right, lower-right
    if (image.type != ui::Image::Type::Filled || image.fillAmount() >= 0.999f) {
        if (!image.sprite.empty() && item.screenRect.size.x > 8 && item.screenRect.size.y > 8) {
            const ui::Rect& r = item.screenRect;
            // The corner radius is 15% of the shorter side, 6 pixels for 40 by 100. This path
            // follows the upright screen rectangle, while the quad below uses the item's four
            // corners.
            dl->AddRectFilled(P({r.min.x, r.max().y}), P({r.max().x, r.min.y}), col,
                              std::min(r.size.x, r.size.y) * 0.15f);
        } else {
            dl->AddQuadFilled(P(c[0]), P(c[1]), P(c[2]), P(c[3]), col);
        }
        return;
    }
    const float f = std::clamp(image.fillAmount(), 0.f, 1.f);
    if (f <= 0.f) return;
    using M = ui::Image::FillMethod;
    if (image.fillMethod == M::Horizontal || image.fillMethod == M::Vertical) {
        auto lerp = [](glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * t; };
        // Two corners slide along the image's own edges, so a rotated image fills along its own
        // axis. With f at 0.25 and an image from x 0 to 100, the right edge moves to 25, or from
        // the other end the left edge moves to 75.
        glm::vec2 ll = c[0], ul = c[1], ur = c[2], lr = c[3];
        const bool fromEnd = image.fillOrigin == 1;
        if (image.fillMethod == M::Horizontal) {
            if (!fromEnd) {
                ur = lerp(ul, ur, f);
                lr = lerp(ll, lr, f);
            } else {
                ul = lerp(ur, ul, f);
                ll = lerp(lr, ll, f);
            }
        } else if (!fromEnd) {
            ul = lerp(ll, ul, f);
            ur = lerp(lr, ur, f);
        } else {
            ll = lerp(ul, ll, f);
            lr = lerp(ur, lr, f);
        }
        dl->AddQuadFilled(P(ll), P(ul), P(ur), P(lr), col);
        return;
    }
    // Radial fills: a pie from the top, clockwise.
    const ui::Rect& r = item.screenRect;
    const glm::vec2 centre = r.center();
    const float radius = std::min(r.size.x, r.size.y) * 0.5f;
    // ImGui's y axis points down, so minus a quarter turn is the top and growing angles run
    // clockwise.
    const float start = -glm::half_pi<float>();
    const float sweep = glm::two_pi<float>() * f * (image.fillClockwise ? 1.f : -1.f);
    // The centre goes first, which makes the path a pie slice; the arc alone would close with a
    // straight chord.
    dl->PathLineTo(P(centre));
    dl->PathArcTo(P(centre), radius, start, start + sweep, std::max(8, static_cast<int>(48 * f)));
    dl->PathFillConvex(col);
}

// Works when the anchors are numbered row by row, three to a row: value 5 is row 1, column 2. The
// result is the distance down from the top of the box, so a box of 100 and a text of 20 give 0, 40
// or 80. A text larger than the box gets a negative offset and sticks out.
float VerticalOffset(ui::TextAnchor a, float box, float needed) {
    const int row = static_cast<int>(a) / 3; // upper, middle, lower
    return row == 0 ? 0.f : row == 1 ? (box - needed) * 0.5f : box - needed;
}

float HorizontalOffset(ui::TextAnchor a, float box, float needed) {
    const int col = static_cast<int>(a) % 3;
    return col == 0 ? 0.f : col == 1 ? (box - needed) * 0.5f : box - needed;
}

void DrawText(ImDrawList* dl, const ui::DrawItem& item, const ui::Text& text) {
    ImFont* font = ImGui::GetFont();
    // Font size in screen pixels, never below 4.
    const float scale = std::max(text.fontSize * (item.canvas ? item.canvas->ScaleFactor() : 1.f), 4.f);
    auto runs = text.Runs();
    // Measure the runs on one line.
    float width = 0.f;
    // The whole width is needed before the first run can be placed. A sprite takes a square of the
    // font size here, and the drawing loop must advance by the same amounts or the alignment
    // drifts.
    for (auto& run : runs)
        width += run.IsSprite() ? scale : font->CalcTextSizeA(scale, 1e9f, 0.f, run.text.c_str()).x;
    const ui::Rect& r = item.screenRect;
    float x = r.min.x + HorizontalOffset(text.alignment, r.size.x, width);
    const float yTop = r.max().y - VerticalOffset(text.alignment, r.size.y, scale);
    for (auto& run : runs) {
        glm::vec4 c = run.color;
        c.a *= item.groupAlpha;
        if (run.IsSprite()) {
            // A coin, unless the game tints the run's sprite sheet.
            const ui::Color* tint = ui::Text::SpriteAssetTint(run.spriteAsset);
            glm::vec4 sprite = tint ? *tint : glm::vec4{1.f, 0.82f, 0.2f, 1.f};
            sprite.a *= c.a;
            dl->AddCircleFilled(P({x + scale * 0.5f, yTop - scale * 0.5f}), scale * 0.4f, ToColor(sprite));
            x += scale;
            continue;
        }
        dl->AddText(font, scale, P({x, yTop}), ToColor(c), run.text.c_str());
        x += font->CalcTextSizeA(scale, 1e9f, 0.f, run.text.c_str()).x;
    }
}

} // namespace

void InstallCanvasTextMeasure() {
    ui::Text::SetMeasure([](const ui::Text& t) {
        // Measures at the unscaled font size, without the canvas factor that DrawText applies.
        // While no font is current, the width is estimated from the text's size: 5 at font size 20
        // gives 50.
        ImFont* font = ImGui::GetFont();
        if (!font) return glm::vec2(t.fontSize * 0.5f * t.PlainText().size(), t.fontSize);
        ImVec2 s = font->CalcTextSizeA(t.fontSize, 1e9f, 0.f, t.PlainText().c_str());
        return glm::vec2(s.x, s.y);
    });
}

void DrawCanvases() {
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    for (const ui::DrawItem& item : ui::CollectDrawList()) {
        // Intersects with the clip already in force; the pop below must use the same condition to
        // keep ImGui's clip stack balanced.
        if (item.clipped) dl->PushClipRect(P({item.clip.min.x, item.clip.max().y}), P({item.clip.max().x, item.clip.min.y}), true);
        if (auto* image = dynamic_cast<const ui::Image*>(item.graphic))
            DrawImage(dl, item, *image);
        else if (auto* text = dynamic_cast<const ui::Text*>(item.graphic))
            DrawText(dl, item, *text);
        if (item.clipped) dl->PopClipRect();
    }
}

} // namespace engine
