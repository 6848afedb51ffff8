#include "interface/effects/CurrencyEffects.h"

#include "core/currency/CurrencyUIInfo.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/effects/EarnedCoinsFxView.h"
#include "interface/effects/FlyingCurrencyView.h"
#include "interface/popups/PopupLayout.h"

namespace {

using namespace popup_layout;

constexpr float kStackStep = 110.f; // each counter shown after another sits this far below it

GameObject* BuildGainCounter(GameObject& parent, EarnCurrencySpawnPointManager& stack, CurrencyType type,
                             glm::vec2 at, Color color) {
    auto* counter = Element(type == CurrencyType::Hard ? "HardGainCounter" : "SoftGainCounter", &parent,
                            {0.f, 1.f}, {330.f, 96.f}, at);
    auto* container = Element("FxContainer", counter, {0.5f, 0.5f}, {330.f, 96.f});
    auto& text = Label(container, "AmountText", "", 56.f, {330.f, 96.f}, {0.f, 0.f}, color);
    text.color.a = 0.f;
    text.spriteAsset = CurrencyUIInfo::TypeSpriteSheet(type); // the gain's own currency icon
    CurrencyUIInfo::RegisterSpriteSheetTints();
    auto* next = Element("SpawnNextPoint", counter, {0.5f, 0.5f}, {10.f, 10.f}, {0.f, -kStackStep});
    // Inactive until built: the view wakes (and registers) with its references set.
    counter->SetActive(false);
    auto& view = counter->AddComponent<EarnedCoinsFxView>();
    view.fxContainer = &container->transform();
    view.amountText = &text;
    view.earnCurrencySpawnPointManager = &stack;
    view.spawnNextCurencyPoint = &next->transform();
    view.currencyType = type;
    view.pointTrackingSpeed = 600.f; // reference pixels a second on this canvas
    counter->SetActive(true);
    return counter;
}

} // namespace

CurrencyEffects BuildCurrencyEffects(engine::GameObject& parent, glm::vec2 basePoint) {
    CurrencyEffects built;
    auto* gains = Element("GainCounters", &parent, {0.5f, 0.5f}, {10.f, 10.f});
    gains->GetComponent<engine::ui::RectTransform>()->Stretch();
    auto& stack = gains->AddComponent<EarnCurrencySpawnPointManager>();
    auto* base = Element("GainBasePoint", gains, {0.f, 1.f}, {10.f, 10.f}, basePoint);
    stack.listOfMaxHeightPoints = {&base->transform()};
    built.softGain = BuildGainCounter(*gains, stack, CurrencyType::Soft, basePoint, {1.f, 0.85f, 0.3f, 1.f});
    built.hardGain =
        BuildGainCounter(*gains, stack, CurrencyType::Hard, basePoint, {0.45f, 0.95f, 0.6f, 1.f});

    // The flying icons start from the middle of the screen when no source is given.
    auto* flying = Element("FlyingCurrency", &parent, {0.5f, 0.5f}, {10.f, 10.f});
    flying->SetActive(false);
    flying->AddComponent<FlyingCurrencyView>();
    flying->SetActive(true);
    built.flyingCurrency = flying;
    return built;
}
