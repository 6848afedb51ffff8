/*
 * Builds the whole HUD in code: a canvas with stacked layers for the play screen, the menu, the
 * top bar and the overlays. Small helpers create an element, give it a fill, and attach a view
 * whose references are filled in on the spot. BuildHud keeps the canvas inactive throughout, then
 * sets the UI layer on the finished tree, wakes it and lays it out. Currency icon positions reach
 * the flying coins through CommonOptions, so those are stored while the top bar is built.
 */
#include "interface/hud/HudBuilder.h"

#include "core/currency/CurrencyUIInfo.h"
#include "core/options/CommonOptions.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "interface/effects/CurrencyEffects.h"
#include "interface/hud/CurrencyAmountText.h"
#include "interface/hud/HudButtons.h"
#include "interface/hud/HudReadouts.h"
#include "interface/hud/Joystick.h"
#include "interface/hud/OffscreenIndicators.h"
#include "interface/hud/PlayButton.h"
#include "interface/hud/RewardedCoinsButton.h"
#include "interface/hud/UICanvas.h"
#include "interface/panels/UpgradePanels.h"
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

// Offsets from this anchor run right and down, so a y offset below the top edge is negative.
const glm::vec2 kTopLeft{0.f, 1.f};

GameObject* Layer(const char* name, GameObject* parent) {
    auto* o = GameObject::Create(name, parent);
    // Stretched over its parent, so children anchored to a corner or edge of the layer sit at that
    // corner or edge of the screen.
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
    // The text is 300 wide in a pill of 330, which leaves 15 at the right end; the inline icon is
    // the last thing in the text, so it ends there.
    auto& text = Label(counter, "AmountText", "0", kCounterFont, {size.x - 30.f, size.y});
    text.alignment = engine::ui::TextAnchor::MiddleRight;
    // The amount's inline icon is its own currency's, not a coin.
    text.spriteAsset = CurrencyUIInfo::TypeSpriteSheet(type);
    CurrencyUIInfo::RegisterSpriteSheetTints();
    const char* iconName = type == CurrencyType::Soft   ? "SoftCurrencyIcon"
                           : type == CurrencyType::Hard ? "HardCurrencyIcon"
                                                        : "TicketCurrencyIcon";
    // Covers the inline icon: 15 of margin plus half of 56 puts its centre 43 in from the right
    // edge. It gets no fill, so it marks a place without drawing anything.
    auto* icon = Element(iconName, counter, {1.f, 0.5f}, {kCounterFont, kCounterFont},
                         {-15.f - kCounterFont / 2.f, 0.f});
    auto& view = counter->AddComponent<CurrencyAmountTextView>();
    view.type = type;
    view.currencyText = &text;
    view.IsMainCounter = true;
    return &icon->transform();
}

// A bar: its back, a fill stretched to the value, no taps.
engine::ui::Slider&
Bar(GameObject* o, Color back, Color fill,
    engine::ui::Slider::Direction direction = engine::ui::Slider::Direction::LeftToRight) {
    Fill(o, back).raycastTarget = false;
    auto& slider = o->AddComponent<engine::ui::Slider>();
    slider.interactable = false;
    slider.direction = direction;
    auto* fillObject = GameObject::Create("Fill", o);
    auto& fillRect = fillObject->AddComponent<engine::ui::RectTransform>();
    fillRect.Stretch();
    Fill(fillObject, fill).raycastTarget = false;
    slider.fillRect = &fillRect;
    // The fill was stretched over the whole bar above; the value is set to 0 without calling
    // listeners, then the visuals are brought in line with it.
    slider.SetValueWithoutNotify(0.f);
    slider.UpdateVisuals();
    return slider;
}

void BuildXpBar(GameObject* parent) {
    // The bar spans y -160 to -210, and the text below it starts at -212. The level badge is
    // centred on the bar's left end and, at 76 against 50, stands out 13 above and below.
    auto* barObject = Element("PlayerXpBar", parent, {0.5f, 1.f}, {400.f, 50.f}, {0.f, -185.f});
    auto& view = barObject->AddComponent<PlayerXpBarView>();
    view.progressBar = &Bar(barObject, kBarBack, {0.35f, 0.8f, 1.f, 1.f});
    auto* level = Element("LevelNumber", barObject, {0.f, 0.5f}, {76.f, 76.f});
    Fill(level, {0.2f, 0.45f, 0.85f, 1.f}).raycastTarget = false;
    view.levelNumberText = &Label(level, "LevelNumberText", "1", 44.f, {76.f, 76.f});
    view.levelProgressText = &Label(barObject, "LevelProgressText", "", 34.f, {300.f, 50.f});
    view.levelProgressTextFormat = "{0}/{1}";
    auto& xp =
        Element("XpText", parent, {0.5f, 1.f}, {400.f, 40.f}, {0.f, -232.f})->AddComponent<XpTextView>();
    xp.xpText = &Label(&xp.gameObject(), "Text", "", 30.f, {400.f, 40.f});
    xp.textFormat = "XP {0}";
}

void BuildTopBar(Hud& hud) {
    hud.topBar = Layer("TopBar", hud.canvas);
    // Centres 350 apart with a width of 330 leave a gap of 20: the soft counter covers x 30 to 360
    // and the hard one 380 to 710.
    auto* soft = BuildCounter(hud.topBar, "SoftCurrencyCounter", CurrencyType::Soft, {195.f, -75.f});
    auto* hard = BuildCounter(hud.topBar, "HardCurrencyCounter", CurrencyType::Hard, {545.f, -75.f});
    // Below the coins, clear of the experience bar's level badge, which would cover its icon.
    BuildCounter(hud.topBar, "TicketCurrencyCounter", CurrencyType::Ticket, {195.f, -295.f});
    BuildXpBar(hud.topBar);
    // FlyingCurrencyView takes its targets from here unless it has icons of its own; the ticket
    // icon is not passed on.
    if (hud.common) {
        hud.common->SoftCurrencyIcon = soft;
        hud.common->HardCurrencyIcon = hard;
    }
}

// View has to offer `button`, `onImage` and `offImage`. Both images sit at the same place and are
// left active here, so showing the right one is up to the view.
template <class View> void BuildToggle(GameObject* parent, const char* name, const char* caption, float x) {
    auto& button =
        HudButton(parent, name, {0.5f, 0.f}, {150.f, 150.f}, {x, 220.f}, {0.15f, 0.17f, 0.22f, 0.9f});
    auto& view = button.gameObject().AddComponent<View>();
    view.button = &button;
    auto* on = Element("OnImage", &button.gameObject(), {0.5f, 0.5f}, {120.f, 120.f});
    Fill(on, {0.3f, 0.75f, 0.3f, 1.f}).raycastTarget = false;
    auto* off = Element("OffImage", &button.gameObject(), {0.5f, 0.5f}, {120.f, 120.f});
    Fill(off, {0.55f, 0.25f, 0.25f, 1.f}).raycastTarget = false;
    Label(&button.gameObject(), "Caption", caption, 36.f, {140.f, 60.f});
    view.onImage = on;
    view.offImage = off;
}

void BuildSettings(GameObject* menu) {
    // Toggles 150 wide at steps of 180 leave gaps of 30. They reach up to y 295, and the play
    // button starts at 360.
    BuildToggle<SoundsButtonView>(menu, "SoundsButton", "SOUND", -180.f);
    BuildToggle<MusicButtonView>(menu, "MusicButton", "MUSIC", 0.f);
    BuildToggle<VibrationsButtonView>(menu, "VibrationsButton", "VIBRO", 180.f);
}

void BuildMenuScreen(Hud& hud) {
    hud.menuScreen = Layer("MenuScreen", hud.canvas);
    auto& play = HudButton(hud.menuScreen, "PlayButton", {0.5f, 0.f}, {560.f, 200.f}, {0.f, 460.f}, kPlay);
    Label(&play.gameObject(), "Caption", "PLAY", 96.f, {520.f, 180.f});
    play.gameObject().AddComponent<PlayButtonView>().button = &play;
    BuildSettings(hud.menuScreen);
}

void BuildWaveBar(GameObject* screen) {
    auto* root = Element("WavesProgressBar", screen, {0.5f, 1.f}, {700.f, 44.f}, {0.f, -300.f});
    root->transform().SetLocalScale(glm::vec3(0.f)); // grows in when an attack starts
    auto& view = root->AddComponent<WavesProgressBarView>();
    view.progressBar = &Bar(root, kBarBack, {0.95f, 0.35f, 0.3f, 1.f});
    auto* points = Element("Points", root, {0.5f, 0.5f}, {700.f, 44.f});
    view.pointsContainer = points->GetComponent<engine::ui::RectTransform>();
    // Called for a stage point, it builds a new one under the given parent and returns its slider.
    // It captures nothing, so it stays valid after this function returns.
    view.stagePointTemplate = [](GameObject& parent) {
        auto* point = Element("StagePoint", &parent, {0.5f, 0.5f}, {56.f, 56.f});
        return &Bar(point, {0.25f, 0.25f, 0.3f, 1.f}, {1.f, 0.85f, 0.3f, 1.f},
                    engine::ui::Slider::Direction::BottomToTop);
    };
    // Centred 45 past the bar's right end, the flag of 70 covers 10 to 80 beyond it and leaves the
    // bar's last stretch free.
    auto* flag = Element("FlagSlider", root, {1.f, 0.5f}, {70.f, 70.f}, {45.f, 0.f});
    view.flagSlider = &Bar(flag, {0.25f, 0.25f, 0.3f, 1.f}, {0.95f, 0.2f, 0.2f, 1.f},
                           engine::ui::Slider::Direction::BottomToTop);
    // Fifty below and fifty above the centre: a label 50 high starts 25 out, just clear of the
    // bar's half height of 22.
    view.waveNumberText = &Label(root, "WaveNumberText", "", 36.f, {300.f, 50.f}, {0.f, -50.f});
    view.stateNameText = &Label(root, "StateNameText", "", 36.f, {500.f, 50.f}, {0.f, 50.f});
    view.waveTextFormat = "Wave {0}";
    view.scalingTime = 0.3f;
    view.scalingValue = 1.f;
    view.flagFillingTime = 0.5f;
}

void BuildButtons(GameObject* screen) {
    auto& pause = HudButton(screen, "PauseButton", {1.f, 1.f}, {120.f, 120.f}, {-85.f, -75.f}, kButton);
    Label(&pause.gameObject(), "Caption", "II", 64.f, {120.f, 120.f});
    pause.gameObject().AddComponent<PauseButtonView>().button = &pause;

    // Pause ends 135 below the top, 75 plus half of 120, and this button begins there, 185 less
    // half of 100, so a taller one would overlap.
    auto& speed = HudButton(screen, "TimeSpeedButton", {1.f, 1.f}, {170.f, 100.f}, {-105.f, -185.f}, kButton);
    auto& speedView = speed.gameObject().AddComponent<TimeSpeedButtonView>();
    speedView.button = &speed;
    auto* icon = Element("Icon", &speed.gameObject(), {0.f, 0.5f}, {60.f, 60.f}, {40.f, 0.f});
    speedView.inreaseIcon = &Fill(icon, {1.f, 1.f, 1.f, 0.9f});
    speedView.inreaseIcon->raycastTarget = false;
    speedView.increasingValueText =
        &Label(&speed.gameObject(), "ValueText", "1", 44.f, {90.f, 90.f}, {35.f, 0.f});

    // Its top edge lies at -365, below the ticket counter, which ends at -343.
    auto& shop = HudButton(screen, "ShopButton", {0.f, 1.f}, {150.f, 150.f}, {95.f, -440.f}, kButton);
    Label(&shop.gameObject(), "Caption", "SHOP", 40.f, {150.f, 60.f});
    auto& shopView = shop.gameObject().AddComponent<ShopButtonView>();
    shopView.button = &shop;
    shopView.exclamationMark = Element("ExclamationMark", &shop.gameObject(), {1.f, 1.f}, {50.f, 50.f});
    Fill(shopView.exclamationMark, {0.95f, 0.25f, 0.2f, 1.f}).raycastTarget = false;

    auto& upgrade = HudButton(screen, "UpgradePlayerButton", {0.f, 0.f}, {200.f, 200.f}, {130.f, 330.f},
                              {0.95f, 0.6f, 0.15f, 1.f});
    Label(&upgrade.gameObject(), "Caption", "UPGRADE", 38.f, {200.f, 60.f});
    auto& upgradeView = upgrade.gameObject().AddComponent<UpgradePlayerButtonView>();
    upgradeView.button = &upgrade;
    upgradeView.upgradeUnlockedIcon =
        Element("UpgradeUnlockedIcon", &upgrade.gameObject(), {1.f, 1.f}, {60.f, 60.f});
    Fill(upgradeView.upgradeUnlockedIcon, {0.3f, 0.85f, 0.3f, 1.f}).raycastTarget = false;
}

void BuildRewardedCoinsButton(GameObject* screen) {
    auto& button = HudButton(screen, "RewardedCoinsButton", {1.f, 1.f}, {230.f, 130.f}, {-135.f, -440.f},
                             {0.3f, 0.75f, 0.3f, 1.f});
    auto& view = button.gameObject().AddComponent<RewardedCoinsButtonView>();
    view.button = &button;
    // One group over the button, its texts and its icons, so that a fade takes them together.
    view.canvasGroup = &button.gameObject().AddComponent<engine::ui::CanvasGroup>();
    view.amountText = &Label(&button.gameObject(), "AmountText", "+0", 48.f, {220.f, 60.f}, {0.f, 25.f});
    // The ad icon and the ticket icon below share the offset, so they overlap if both are active;
    // the view holds references to both. The price starts at x 0, where the ad icon ends.
    view.adIcon = Element("AdIcon", &button.gameObject(), {0.5f, 0.5f}, {80.f, 44.f}, {-40.f, -35.f});
    Fill(view.adIcon, {0.2f, 0.55f, 0.95f, 1.f}).raycastTarget = false;
    Label(view.adIcon, "AdLabel", "AD", 32.f, {80.f, 44.f});
    view.ticketsIcon =
        Element("TicketsIcon", &button.gameObject(), {0.5f, 0.5f}, {44.f, 44.f}, {-40.f, -35.f});
    Fill(view.ticketsIcon, {0.85f, 0.25f, 0.55f, 1.f}).raycastTarget = false;
    view.priceText = &Label(&button.gameObject(), "PriceText", "", 32.f, {60.f, 44.f}, {30.f, -35.f});
    view.fadeTime = 0.3f;
}

// Drawn under every button; the mediator moves it to where a drag starts.
void BuildJoystick(GameObject* screen) {
    // A root of zero size in the bottom left corner: its centre is that corner too, so the
    // background's offset counts from the corner of the screen.
    auto* stick = Element("Joystick", screen, {0.f, 0.f}, {0.f, 0.f});
    auto& view = stick->AddComponent<JoystickView>();
    auto* back = Element("Background", stick, {0.5f, 0.5f}, {300.f, 300.f});
    Fill(back, {1.f, 1.f, 1.f, 0.25f}).raycastTarget = false;
    auto* handle = Element("Handle", back, {0.5f, 0.5f}, {130.f, 130.f});
    Fill(handle, {1.f, 1.f, 1.f, 0.6f}).raycastTarget = false;
    back->GetComponent<engine::ui::Image>()->sprite = "Circle";
    handle->GetComponent<engine::ui::Image>()->sprite = "Circle";
    view.background = back->GetComponent<engine::ui::RectTransform>();
    view.handle = handle->GetComponent<engine::ui::RectTransform>();
    view.handleRange = 1.f;
}

// A marker: a ring whose arrow points from the hero at the target, around the target's icon.
template <class View> View& BuildIndicator(GameObject* screen, const char* name, Color color) {
    auto* root = Element(name, screen, {0.f, 0.f}, {0.f, 0.f});
    auto& view = root->AddComponent<View>();
    auto* marker = Element("Marker", root, {0.f, 0.f}, {110.f, 110.f});
    auto* ring = Element("OuterRing", marker, {0.5f, 0.5f}, {110.f, 110.f});
    auto& back = Fill(ring, {0.1f, 0.1f, 0.12f, 0.8f});
    back.sprite = "Circle";
    back.raycastTarget = false;
    // Child of the ring and 10 past its right edge: turning the ring swings the arrow round the
    // marker, while the icon hangs on the marker itself and stays upright.
    auto* arrow = Element("Arrow", ring, {1.f, 0.5f}, {34.f, 34.f}, {10.f, 0.f});
    auto& tip = Fill(arrow, color);
    tip.raycastTarget = false;
    auto* icon = Element("Icon", marker, {0.5f, 0.5f}, {80.f, 80.f});
    auto& face = Fill(icon, color);
    face.sprite = "Circle";
    face.raycastTarget = false;
    view.indicator = marker;
    view.outerRingTrans = ring->GetComponent<engine::ui::RectTransform>();
    // The order matters: BuildIndicators takes the last image, the face, as the camp's health
    // fill.
    view.indicatorImages = {&back, &tip, &face};
    return view;
}

void BuildIndicators(GameObject* screen) {
    auto& camp =
        BuildIndicator<CampOffscreenIndicatorView>(screen, "CampIndicator", {0.3f, 0.8f, 0.35f, 1.f});
    // The icon's fill is the camp's health, red when low, green when whole.
    camp.healthIndicator = camp.indicatorImages.back();
    camp.healthIndicator->type = engine::ui::Image::Type::Filled;
    camp.healthIndicator->fillMethod = engine::ui::Image::FillMethod::Radial360;
    // Keys at 0, 0.5 and 1 run from red through yellow to green, and the two alpha keys hold it
    // opaque along the whole range.
    camp.stagesGradient.SetKeys(
        {{{0.9f, 0.2f, 0.2f}, 0.f}, {{0.95f, 0.8f, 0.2f}, 0.5f}, {{0.3f, 0.85f, 0.35f}, 1.f}},
        {{1.f, 0.f}, {1.f, 1.f}});
    BuildIndicator<EnemyOffscreenIndicatorView>(screen, "EnemyIndicator", {0.9f, 0.25f, 0.2f, 1.f});
}

void BuildPlayScreen(Hud& hud) {
    hud.playScreen = Layer("PlayScreen", hud.canvas);
    // Siblings built later draw over earlier ones, so the joystick has to come first to stay
    // beneath the buttons.
    BuildJoystick(hud.playScreen);
    BuildIndicators(hud.playScreen);
    BuildWaveBar(hud.playScreen);
    BuildButtons(hud.playScreen);
    BuildRewardedCoinsButton(hud.playScreen);
}

void SetLayer(GameObject& o, int layer) {
    o.layer = layer;
    for (auto& child : o.children())
        SetLayer(*child, layer);
}

// Views of other features that live on the HUD hang here, one line each, on `hud.overlays` (above every
// HUD element) or another of its layers, e.g. `BuildFlyingCurrency(hud);`.
void HangHudViews([[maybe_unused]] const Hud& hud) {
    // The default base point has the x of the soft counter, 195, and the overlay layer covers the
    // same area as the top bar, so gains show in that counter's column.
    BuildCurrencyEffects(*hud.overlays);
    BuildUpgradePanels(*hud.overlays);
    BuildHandTutorial(*hud.overlays);
}

} // namespace

Hud BuildHud(CommonOptions* common) {
    Hud hud;
    // Set before the top bar is built, which stores the currency icons through it.
    hud.common = common;
    // Inactive until built: its views wake (and register) with their references set.
    hud.canvas = engine::ui::CreateCanvas("HudCanvas", 10);
    hud.canvas->SetActive(false);
    BuildPlayScreen(hud);
    BuildMenuScreen(hud);
    BuildTopBar(hud);
    hud.overlays = Layer("HudOverlays", hud.canvas);
    auto& screens = hud.canvas->AddComponent<UICanvasView>();
    // The top bar is not handed over: its counters follow the UI signals through their own
    // mediators.
    screens.menuScreen = hud.menuScreen;
    screens.playScreen = hud.playScreen;
    HangHudViews(hud);
    // Runs after the last view is hung, since an object created later would not get the layer.
    SetLayer(*hud.canvas, engine::LayerMask::NameToLayer("UI"));
    hud.canvas->SetActive(true);
    // Laid out now, not at the first drawn frame: a headless run draws none, and positions read before
    // (the currency icons flying coins head for) would be the unplaced ones.
    if (auto* canvas = hud.canvas->GetComponent<engine::ui::Canvas>()) canvas->UpdateLayout();
    return hud;
}
