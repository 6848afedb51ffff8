/*
 * Checks the UI from layout to input: where anchored elements land on the screen, what is drawn
 * and clipped, and which element a tap reaches. Most tests build a small tree under a canvas on a
 * half-size screen, so expected pixels are reference units times 0.5. Layout results feed both the
 * draw list and the ray casts, and canvas groups change alpha and input on the way down the tree.
 * Rich text and gradients are tested without a canvas, and the last test follows one string buffer
 * as graphics borrow it and give it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiObject.h"

namespace {

using namespace engine::ui;
using engine::GameObject;

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::SetSize(540, 960); } // half the reference size: scale 0.5
    // The screen size and the projection hook are static and outlive the fixture, so both are put
    // back here; otherwise a later test would run at half size or with this test's projection.
    void TearDown() override {
        engine::Screen::SetSize(1080, 1920);
        Canvas::SetWorldToScreen(nullptr);
    }
    engine::Engine engine;
};

// Compares the lower-left corner and the size, not two corners. The y axis points up, as in the
// rest of these tests.
void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.size.x, size.x, 1e-3f);
    EXPECT_NEAR(r.size.y, size.y, 1e-3f);
}

TEST_F(CanvasTest, AnchorsAndPivotGiveTheScreenRect) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, anchored, size;
        glm::vec2 screenMin, screenSize;
    };
    // Positions and sizes go in as reference units and come out as pixels. For the top-right
    // corner the pivot sits at (1080 - 10, 1920 - 10); the 100 by 100 box extends down and left
    // from it to (970, 1810), which is (485, 905) at scale 0.5. Between spread anchors the size is
    // added to the span: 1080 - 100 = 980 units, or 490 pixels.
    const std::vector<Case> cases = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {245, 455}, {50, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}, {5, 10}, {100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {485, 905}, {50, 50}},
        {"stretched with a margin", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -100}, {25, 25}, {490, 910}},
        {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 40}, {0, 200}, {0, 20}, {540, 100}},
    };
    auto* canvas = CreateCanvas("HUD");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* o = CreateUiObject(c.name, canvas);
        auto& rt = RectOf(*o);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.pivot = c.pivot;
        rt.sizeDelta = c.size;
        rt.SetAnchoredPosition(c.anchored);
        ExpectRect(rt.ScreenRect(), c.screenMin, c.screenSize);
        // Reads the position back in reference units, so the canvas scale must be taken out again.
        EXPECT_NEAR(rt.anchoredPosition().x, c.anchored.x, 1e-3f);
        EXPECT_NEAR(rt.anchoredPosition().y, c.anchored.y, 1e-3f);
    }
}

TEST_F(CanvasTest, NestedElementsFollowTheirParentAndTheScreen) {
    auto* canvas = CreateCanvas("HUD");
    auto* panel = CreateUiObject("Panel", canvas, {400, 400});
    auto* icon = CreateUiObject("Icon", panel, {100, 100});
    auto& iconRect = RectOf(*icon);
    iconRect.SetAnchors({0, 1}, {0, 1}); // upper-left corner of the panel
    iconRect.pivot = {0, 1};
    // The centred panel spans 340 to 740 by 760 to 1160 in reference units. The icon hangs from
    // (340, 1160), so its lower-left corner is (340, 1060), or (170, 530) in pixels.
    ExpectRect(iconRect.ScreenRect(), {170, 530}, {50, 50});

    // Moving the Transform in screen pixels moves the element; the anchored position reads it back.
    icon->transform().SetPosition(icon->transform().position() + glm::vec3(10, 0, 0));
    // Ten pixels at scale 0.5 are twenty reference units.
    EXPECT_NEAR(iconRect.anchoredPosition().x, 20.f, 1e-3f);

    // A new screen size keeps the anchoring.
    engine::Screen::SetSize(1080, 1920);
    // At scale 1 the corner is 340 + 20 = 360 across. The offset made through the Transform is
    // kept in reference units and grows with the screen.
    ExpectRect(iconRect.ScreenRect(), {360, 1060}, {100, 100});
}

TEST_F(CanvasTest, ScalerMatchesWidthOrHeight) {
    CanvasScaler scaler;
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 0.f;
    // The screen is as wide as the reference but only 1080 / 1920 = 0.5625 of its height. Matching
    // the width gives 1, the height 0.5625, and halfway sqrt(1 * 0.5625) = 0.75.
    EXPECT_NEAR(scaler.ScaleFor(1080, 1080), 1.f, 1e-5f);
    scaler.matchWidthOrHeight = 1.f;
    EXPECT_NEAR(scaler.ScaleFor(1080, 1080), 0.5625f, 1e-5f);
    scaler.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(scaler.ScaleFor(1080, 1080), 0.75f, 1e-5f); // the geometric mean of the two
}

TEST_F(CanvasTest, GroupAlphaAndInteractableThroughTheTree) {
    auto* canvas = CreateCanvas("Popup");
    auto* body = CreateUiObject("Body", canvas);
    auto& bodyGroup = body->AddComponent<CanvasGroup>();
    bodyGroup.alpha = 0.5f;
    auto* row = CreateUiObject("Row", body);
    auto& rowGroup = row->AddComponent<CanvasGroup>();
    rowGroup.alpha = 0.5f;
    auto* buttonObject = CreateUiObject("NoThanksButton", row);
    auto& image = buttonObject->AddComponent<Image>();
    image.color.a = 0.8f;
    auto& button = buttonObject->AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    // Alphas multiply down the tree: 0.5 * 0.5 * 0.8 = 0.2. When the row ignores its parents, the
    // body's factor drops out and 0.5 * 0.8 = 0.4 remains.
    EXPECT_NEAR(image.DrawColor().a, 0.2f, 1e-5f);
    rowGroup.ignoreParentGroups = true;
    EXPECT_NEAR(image.DrawColor().a, 0.4f, 1e-5f);
    rowGroup.ignoreParentGroups = false;

    EXPECT_TRUE(TapButton("NoThanksButton"));
    bodyGroup.interactable = false; // locks everything below it
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_FALSE(TapButton("NoThanksButton"));
    bodyGroup.interactable = true;
    button.interactable = false;
    EXPECT_FALSE(TapButton("NoThanksButton"));
    button.interactable = true;
    buttonObject->SetActive(false);
    EXPECT_FALSE(TapButton("NoThanksButton"));
    // Just the first tap counted: a locked group, a locked button and an inactive object each
    // refused theirs.
    EXPECT_EQ(clicks, 1);

    button.onClick.RemoveAllListeners();
    buttonObject->SetActive(true);
    // The result tells that the button took the tap, not that a listener ran, so it is true even
    // with the listeners removed.
    EXPECT_TRUE(TapButton("NoThanksButton"));
    EXPECT_EQ(clicks, 1);
}

// The click listeners hold references to these counters, so taps must happen while the struct is
// still in scope.
struct TwoCanvases {
    GameObject* backButton;
    GameObject* frontButton;
    CanvasGroup* frontGroup;
    int back = 0, front = 0;
};

TEST_F(CanvasTest, RayCastPicksTheTopMostHitAcrossCanvases) {
    TwoCanvases s;
    auto* hud = CreateCanvas("HUD", 0);
    auto* popup = CreateCanvas("PopupCanvas", 10);
    // Made first, drawn above: the sorting order decides, not the order of creation.
    s.backButton = CreateUiObject("PlayButton", hud, {1080, 1920});
    s.backButton->AddComponent<Image>();
    s.backButton->AddComponent<Button>().onClick.AddListener([&] { ++s.back; });
    auto* body = CreateUiObject("Body", popup, {400, 400});
    s.frontGroup = &body->AddComponent<CanvasGroup>();
    s.frontButton = CreateUiObject("CloseButton", body, {400, 400});
    s.frontButton->tag = "DisableTouchesLayer";
    s.frontButton->layer = 5;
    s.frontButton->AddComponent<Image>();
    s.frontButton->AddComponent<Button>().onClick.AddListener([&] { ++s.front; });

    // In screen pixels, not reference units. The popup's 400 units cover 200 pixels around this
    // point, from (170, 380) to (370, 580), so (10, 10) lies outside it.
    const glm::vec2 centre{270, 480};
    auto hit = Raycast(centre);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, s.frontButton);
    EXPECT_EQ(hit->tag, "DisableTouchesLayer");
    EXPECT_EQ(hit->layer, 5);
    // The two button images are the hits; the popup's body has no graphic and adds none.
    EXPECT_EQ(RaycastAll(centre).size(), 2u);
    EXPECT_TRUE(UiInput::TapAt(centre));
    EXPECT_TRUE(UiInput::TapAt({10, 10})); // outside the popup: the HUD takes it
    EXPECT_EQ(s.front, 1);
    EXPECT_EQ(s.back, 1);

    // A locked popup still covers what is below it: the press is swallowed.
    s.frontGroup->interactable = false;
    hit = Raycast(centre);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, s.frontButton);
    EXPECT_FALSE(hit->interactable);
    // Nobody is clicked here, which the final counts of 1 and 2 confirm: the locked button refuses
    // the press and the HUD below does not get it.
    EXPECT_FALSE(UiInput::TapAt(centre));

    // A popup that lets ray casts through does not.
    s.frontGroup->blocksRaycasts = false;
    hit = Raycast(centre);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, s.backButton);
    EXPECT_TRUE(UiInput::TapAt(centre));
    EXPECT_EQ(s.front, 1);
    EXPECT_EQ(s.back, 2);

    // Inside one canvas the later sibling lies on top; a graphic that is no ray-cast target is skipped.
    auto* cover = CreateUiObject("Cover", hud, {1080, 1920});
    auto& coverImage = cover->AddComponent<Image>();
    // The popup still lets ray casts through at this point, so the result depends on the order of
    // siblings inside the HUD alone.
    EXPECT_EQ(Raycast(centre)->gameObject, cover);
    coverImage.raycastTarget = false;
    EXPECT_EQ(Raycast(centre)->gameObject, s.backButton);
}

TEST_F(CanvasTest, LayoutGroupRebuildStacksChildren) {
    auto* canvas = CreateCanvas("HUD");
    auto* panel = CreateUiObject("Panel", canvas, {400, 1000});
    auto& group = panel->AddComponent<VerticalLayoutGroup>();
    // Ten units at the sides, twenty at the top and bottom.
    group.padding = {10, 10, 20, 20};
    group.spacing = 10;
    // The group sets the width, so rows made 50 wide become 400 - 10 - 10 = 380 units, or 190
    // pixels. Their heights stay as created.
    group.childControlWidth = true;
    group.childControlHeight = false;
    group.childForceExpandHeight = false;
    std::vector<GameObject*> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(CreateUiObject("Row" + std::to_string(i), panel, {50, 100.f + 50.f * i}));

    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(*panel));
    // The panel's upper-left corner: canvas centre (540, 960) - (200, -500) in reference units.
    auto top = [&](GameObject* o) { return RectOf(*o).rect(), RectOf(*o).ScreenRect(); };
    // Reference units (scale 0.5): rows 100, 150, 200 high from y = -20 below the top, 10 apart.
    ExpectRect(top(rows[0]), {(540 - 200 + 10) * 0.5f, (960 + 500 - 20 - 100) * 0.5f}, {190, 50});
    // The second row starts below the first row and one gap: 1440 - 100 - 10 - 150 = 1180 units,
    // or 590 pixels from the bottom.
    ExpectRect(top(rows[1]), {(540 - 200 + 10) * 0.5f, (960 + 500 - 20 - 100 - 10 - 150) * 0.5f}, {190, 75});
    EXPECT_NEAR(group.PreferredSize().y, 20 + 100 + 10 + 150 + 10 + 200 + 20, 1e-3f);

    // An inactive row takes up neither height nor spacing, so after a rebuild the second row moves
    // to the top of the stack.
    rows[0]->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(*panel));
    ExpectRect(top(rows[1]), {(540 - 200 + 10) * 0.5f, (960 + 500 - 20 - 150) * 0.5f}, {190, 75});

    // A fitter sizes the panel to what it holds.
    auto& fitter = panel->AddComponent<ContentSizeFitter>();
    fitter.verticalFit = FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(*panel));
    // Two active rows with one gap and the padding come to 400 units, so the panel shrinks from
    // its 1000.
    EXPECT_NEAR(RectOf(*panel).rect().size.y, 20 + 150 + 10 + 200 + 20, 1e-3f);
}

TEST_F(CanvasTest, ScrollViewClipsAndScrolls) {
    auto* canvas = CreateCanvas("Shop");
    auto* scrollObject = CreateUiObject("Scroll", canvas, {400, 400});
    auto* content = CreateUiObject("Content", scrollObject, {400, 1200});
    RectOf(*content).SetAnchors({0, 1}, {1, 1}); // hangs from the top
    RectOf(*content).pivot = {0.5f, 1.f};
    // With the anchors spread across the width, a zero here means exactly as wide as the parent.
    // The height has both anchors on one line, so 1200 is the full height.
    RectOf(*content).sizeDelta = {0, 1200};
    auto& scroll = scrollObject->AddComponent<ScrollRect>();
    scroll.content = &RectOf(*content);
    scroll.horizontal = false;
    auto* item = CreateUiObject("Offer", content, {400, 100});
    item->AddComponent<Image>();

    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.f, 1e-4f); // at the top
    scroll.SetVerticalNormalizedPosition(0.f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.f, 1e-4f);
    // The travel is the content's height less the viewport's, 1200 - 400 = 800. The position
    // counts from the bottom, so 0 moves the content up by all of it and 1 leaves it at the top.
    EXPECT_NEAR(RectOf(*content).anchoredPosition().y, 800.f, 1e-3f);
    scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.25f, 1e-4f);

    const auto list = CollectDrawList();
    // The item is the sole graphic in this tree. At position 0.25 it straddles the viewport's
    // upper edge, so it is still listed, with the viewport as its clip rectangle.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].clipped);
    ExpectRect(list[0].clip, {170, 380}, {200, 200});
    // Outside the viewport the item is not hit even where it is drawn (it is clipped away).
    item->transform().SetPosition({270, 700, 0});
    // The clip ends at y = 380 + 200 = 580, so a point at 700 misses although the item's own
    // rectangle is centred on it.
    EXPECT_FALSE(Raycast({270, 700}));
}

TEST_F(CanvasTest, SliderDrivesItsFill) {
    auto* canvas = CreateCanvas("World");
    auto* bar = CreateUiObject("Bar", canvas, {200, 20});
    auto* fill = CreateUiObject("Fill", bar);
    auto& slider = bar->AddComponent<Slider>();
    slider.fillRect = &RectOf(*fill);
    // Takes away the fill's own size, so that the width checked below comes from the slider's
    // value.
    RectOf(*fill).sizeDelta = {0, 0};
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    slider.SetValue(0.25f);
    slider.SetValue(0.25f);
    slider.SetValue(3.f);
    slider.SetValueWithoutNotify(0.5f);
    // Setting 0.25 a second time is silent, 3 is clamped to 1 before it is reported, and the last
    // change asks for no notice.
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.f}));
    // The bar is 100 by 10 pixels, and the fill covers half of it at value 0.5, so the quiet
    // change still moved the fill.
    ExpectRect(RectOf(*fill).ScreenRect(), {220, 475}, {50, 10});
}

TEST_F(CanvasTest, WorldCanvasGoesThroughTheProjectionHook) {
    auto* canvas = GameObject::Create("HpBarCanvas");
    RectOf(*canvas).sizeDelta = {100, 10};
    canvas->AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    canvas->transform().SetLocalPosition({5, 2, 0});
    canvas->transform().SetLocalScale(glm::vec3(0.01f));
    auto* fill = CreateUiObject("Fill", canvas, {100, 10});
    fill->AddComponent<Image>();

    EXPECT_TRUE(CollectDrawList().empty()); // no camera yet
    Canvas::SetWorldToScreen(
        [](const glm::vec3& p) -> std::optional<glm::vec2> { return glm::vec2(p.x * 100.f, p.y * 100.f); });
    const auto list = CollectDrawList();
    ASSERT_EQ(list.size(), 1u);
    // The canvas is 100 * 0.01 = 1 world unit wide and 0.1 high, centred on (5, 2). Its lower-left
    // corner (4.5, 1.95) goes through the hook's factor of 100 to (450, 195).
    ExpectRect(list[0].screenRect, {450, 195}, {100, 10});
}

TEST(RichText, RunsOfTextColoursAndSprites) {
    auto runs = ParseRichText("<sprite index=0> 120", Color(1));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].spriteIndex, 0);
    EXPECT_EQ(runs[1].text, " 120");

    // The last two hex digits are the alpha: 80 is 128 of 255. Closing the inner colour returns to
    // the outer one, and closing that returns to the base colour passed in.
    runs = ParseRichText("<color=#FF000080>A<color=yellow>B</color></color>C<b>D</b>", Color(1));
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "A");
    EXPECT_NEAR(runs[0].color.a, 128.f / 255.f, 1e-5f);
    EXPECT_EQ(runs[1].text, "B");
    EXPECT_EQ(runs[2].color, Color(1));
    EXPECT_TRUE(runs[3].bold);

    // A quoted value after the sprite tag names the asset, a bare number is an index. An unknown
    // tag and a tag with no closing bracket stay in the text as written.
    runs = ParseRichText("<sprite=\"icon_ads\" name=\"icon_ads\">Watch <sprite=2><unknown> a<b", Color(1));
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].spriteName, "icon_ads");
    EXPECT_EQ(runs[0].spriteAsset, "icon_ads");
    EXPECT_EQ(runs[1].text, "Watch ");
    EXPECT_EQ(runs[2].spriteIndex, 2);
    EXPECT_EQ(runs[3].text, "<unknown> a<b");
}

} // namespace

#include "engine/ui/Gradient.h"

namespace {

TEST(Gradient, BlendsAndHoldsKeys) {
    engine::ui::Gradient g;
    // Without keys a gradient is opaque white.
    EXPECT_EQ(g.Evaluate(0.3f), engine::ui::Color(1.f));
    // The colour keys are given out of time order, green at 1 before red at 0, and must still
    // blend from red to green: at 0.25 that is 0.75 red and 0.25 green.
    g.SetKeys({{{0, 1, 0}, 1.f}, {{1, 0, 0}, 0.f}}, {{1.f, 0.f}});
    EXPECT_NEAR(g.Evaluate(0.25f).r, 0.75f, 1e-5f);
    EXPECT_NEAR(g.Evaluate(0.25f).g, 0.25f, 1e-5f);
    EXPECT_EQ(g.Evaluate(-1.f), engine::ui::Color(1, 0, 0, 1)); // clamped below the first key
    g.mode = engine::ui::Gradient::Mode::Fixed;
    // In fixed mode a time between two keys takes the colour of the later one, here the green key
    // at 1.
    EXPECT_EQ(g.Evaluate(0.25f), engine::ui::Color(0, 1, 0, 1));
}

} // namespace

namespace {
// A text keeps its characters when it moves into a room, gives the room back when it goes, and a room
// held by one graphic is not taken by another (an image's sprite name here).
TEST_F(CanvasTest, AStringRoomOutlivesItsGraphicsAndServesOneAtATime) {
    // Declared inside the test, so it goes away before the fixture's engine does. Both graphics
    // that use it are therefore destroyed before the test ends.
    StringRoom room(200);
    // The address identifies the storage: a copied string would have the same characters at
    // another address.
    const char* buffer = room.buffer.data();
    auto* first = GameObject::Create("First");
    Text& a = first->AddComponent<Text>();
    a.text = "abc";
    a.UseRoom(room);
    EXPECT_EQ(a.text, "abc");
    EXPECT_EQ(a.text.data(), buffer);
    a.text = "a weapon's description, longer than any text's own room";
    // The text fits the room's 200 characters, so the assignment reuses the storage instead of
    // allocating.
    EXPECT_EQ(a.text.data(), buffer) << "written in the room";
    a.UseRoom(room); // again: nothing changes
    EXPECT_EQ(a.text.data(), buffer);

    auto* second = GameObject::Create("Second");
    Image& b = second->AddComponent<Image>();
    b.sprite = "xyz";
    b.UseRoom(room);
    EXPECT_EQ(b.sprite, "xyz");
    // A refused request leaves the image's own string as it was, so the sprite name is still
    // usable.
    EXPECT_NE(b.sprite.data(), buffer) << "the room stays with the text";

    engine::Destroy(first);
    // Steps a frame so that the destruction has taken effect before the room is checked.
    engine.StepFrames(1);
    EXPECT_EQ(room.buffer.data(), buffer) << "back in the room";
    b.UseRoom(room);
    EXPECT_EQ(b.sprite, "xyz");
    // The same request succeeds now that the text has given the room back.
    EXPECT_EQ(b.sprite.data(), buffer);
    engine::Destroy(second);
    engine.StepFrames(1);
    EXPECT_EQ(room.buffer.data(), buffer);
}
} // namespace
