/*
 * Builds the currency objects in code and registers the builders as templates under the
 * descriptions of their Prefabs values. The pile gets a child trigger whose events go through a
 * sender to the view, while both pickups share one builder and differ in shape, size and color.
 */
#include "battle/currency/CurrencyTemplates.h"

#include "battle/currency/CurrencyContainerView.h"
#include "core/prefabs/EnumHelper.h"
#include "core/prefabs/Prefabs.h"
#include "core/services/TriggerEventsSender.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Renderer.h"

namespace {

engine::GameObject* BuildPile(engine::GameObject* parent) {
    // Built inactive: the spawn command gives it its currency and amount before it wakes.
    auto* pile = engine::GameObject::Create("CurrencyContainer", parent, false);
    auto* trigger = engine::GameObject::Create("CollectTrigger", pile);
    trigger->layer = engine::LayerMask::NameToLayer("Currency"); // meets only what can collect it
    auto& sphere = trigger->AddComponent<engine::SphereCollider>();
    // With the view's default spawn radius of 1.2 this reaches 0.4 past the farthest coin, so
    // touching the edge of the scatter is enough.
    sphere.radius = 1.6f;
    sphere.isTrigger = true;
    auto& sender = trigger->AddComponent<TriggerEventsSender>();
    auto& view = pile->AddComponent<CurrencyContainerView>();
    // The view's Init attaches its listener through this sender; left null, the pile would receive
    // no touches from the trigger.
    view.eventsSender = &sender;
    pile->SetActive(true);
    return pile;
}

engine::GameObject* BuildPickup(engine::GameObject* parent, const char* name, engine::PrimitiveShape shape,
                                glm::vec3 size, glm::vec4 color) {
    auto* pickup = engine::GameObject::Create(name, parent, false);
    auto& look = pickup->AddComponent<engine::Renderer>();
    look.shape = shape;
    look.size = size;
    look.color = color;
    // Lifted by half its height so that the shape stands on its origin: a coin 0.08 high is
    // centred at 0.04 and rests on the ground level it falls to.
    look.center = {0.f, size.y * 0.5f, 0.f};
    pickup->SetActive(true);
    return pickup;
}

} // namespace

void RegisterCurrencyTemplates() {
    engine::Resources::RegisterTemplate(EnumHelper::ToDescription(Prefabs::CurrencyContainer), BuildPile);
    // The lambda fixes the name, shape, size and color, leaving the one parent argument that a
    // template builder takes.
    engine::Resources::RegisterTemplate(EnumHelper::ToDescription(Prefabs::CurrencyGold), [](engine::GameObject* p) {
        return BuildPickup(p, "CurrencyGold", engine::PrimitiveShape::Cylinder, {0.35f, 0.08f, 0.35f},
                           {1.f, 0.82f, 0.1f, 1.f});
    });
    engine::Resources::RegisterTemplate(EnumHelper::ToDescription(Prefabs::CurrencyMoney), [](engine::GameObject* p) {
        return BuildPickup(p, "CurrencyMoney", engine::PrimitiveShape::Box, {0.45f, 0.06f, 0.3f},
                           {0.35f, 0.8f, 0.45f, 1.f});
    });
}
