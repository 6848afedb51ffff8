#include "interface/hud/HudBuilder.h"

#include "core/options/CommonOptions.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "interface/effects/CurrencyEffects.h"
#include "interface/hud/CurrencyAmountText.h"
#include "interface/hud/PlayButton.h"
#include "interface/hud/UICanvas.h"
#include "interface/popups/PopupLayout.h"
#include "interface/tutorials/TutorialScene.h"

namespace {

using engine::GameObject;
using engine::ui::Color;
using popup_layout::Element;
using popup_layout::Fill;
using popup_layout::Label;

constexpr Color kBarBack{0.f, 0.f, 0.f, 0.45f};
constexpr Color kButton{0.2f, 0.45f, 0.85f, 1.f};
constexpr Color kPlay{0.3f, 0.75f, 0.3f, 1.f};
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr float kCounterFont = 56.f;

const glm::vec2 kTopLeft{0.f, 1.f};

GameObject* Layer(const char* name, GameObject* parent) {
    auto* o = GameObject::Create(name, parent);
    o->AddComponent<engine::ui::RectTransform>().Stretch();
    return o;
}

engine::ui::Button& HudButton(GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 size,
                              glm::vec2 offset, Color color) {
    auto* o = Element(name, parent, anchor, size, offset);
    Fill(o, color);
    return o->AddComponent<engine::ui::Button>();
}

// A counter: a dark pill with the amount and, at its right end, where the inline icon is drawn, the icon
// object that flying currency heads for.
engine::Transform* BuildCounter(GameObject* parent, const char* name, CurrencyType type, glm::vec2 offset) {
    const glm::vec2 size{330.f, 96.f};
    auto* counter = Element(name, parent, kTopLeft, size, offset);
    Fill(counter, kBarBack);
    auto& text = Label(counter, "AmountText", "0", kCounterFont, {size.x - 30.f, size.y});
    text.alignment = engine::ui::TextAnchor::MiddleRight;
    const char* iconName = type == CurrencyType::Soft   ? "SoftCurrencyIcon"
                           : type == CurrencyType::Hard ? "HardCurrencyIcon"
                                                        : "TicketCurrencyIcon";
    auto* icon = Element(iconName, counter, {1.f, 0.5f}, {kCounterFont, kCounterFont},
                         {-15.f - kCounterFont / 2.f, 0.f});
    auto& view = counter->AddComponent<CurrencyAmountTextView>();
    view.type = type;
    view.currencyText = &text;
    view.IsMainCounter = true;
    return &icon->transform();
}

void BuildTopBar(Hud& hud) {
    hud.topBar = Layer("TopBar", hud.canvas);
    auto* soft = BuildCounter(hud.topBar, "SoftCurrencyCounter", CurrencyType::Soft, {195.f, -75.f});
    auto* hard = BuildCounter(hud.topBar, "HardCurrencyCounter", CurrencyType::Hard, {545.f, -75.f});
    BuildCounter(hud.topBar, "TicketCurrencyCounter", CurrencyType::Ticket, {195.f, -185.f});
    if (hud.common) {
        hud.common->SoftCurrencyIcon = soft;
        hud.common->HardCurrencyIcon = hard;
    }
}

void BuildMenuScreen(Hud& hud) {
    hud.menuScreen = Layer("MenuScreen", hud.canvas);
    auto& play = HudButton(hud.menuScreen, "PlayButton", {0.5f, 0.f}, {560.f, 200.f}, {0.f, 460.f}, kPlay);
    Label(&play.gameObject(), "Caption", "PLAY", 96.f, {520.f, 180.f});
    play.gameObject().AddComponent<PlayButtonView>().button = &play;
}

void BuildPlayScreen(Hud& hud) {
    hud.playScreen = Layer("PlayScreen", hud.canvas);
}

void SetLayer(GameObject& o, int layer) {
    o.layer = layer;
    for (auto& child : o.children())
        SetLayer(*child, layer);
}

// Views of other features that live on the HUD hang here, one line each, on `hud.overlays` (above every
// HUD element) or another of its layers, e.g. `BuildFlyingCurrency(hud);`.
void HangHudViews([[maybe_unused]] const Hud& hud) {
    BuildCurrencyEffects(*hud.overlays);
    BuildHandTutorial(*hud.overlays);
}

} // namespace

Hud BuildHud(CommonOptions* common) {
    Hud hud;
    hud.common = common;
    // Inactive until built: its views wake (and register) with their references set.
    hud.canvas = engine::ui::CreateCanvas("HudCanvas", 10);
    hud.canvas->SetActive(false);
    BuildPlayScreen(hud);
    BuildMenuScreen(hud);
    BuildTopBar(hud);
    hud.overlays = Layer("HudOverlays", hud.canvas);
    auto& screens = hud.canvas->AddComponent<UICanvasView>();
    screens.menuScreen = hud.menuScreen;
    screens.playScreen = hud.playScreen;
    HangHudViews(hud);
    SetLayer(*hud.canvas, engine::LayerMask::NameToLayer("UI"));
    hud.canvas->SetActive(true);
    return hud;
}
