#include "battle/weapons/WeaponTemplates.h"

#include <string>

#include "battle/weapons/BaseWeapon.h"
#include "battle/weapons/Weapons.h"
#include "core/prefabs/WeaponType.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace {

engine::Transform* MakeChild(engine::GameObject* parent, const char* name, glm::vec3 at) {
    auto* child = engine::GameObject::Create(name, parent);
    child->transform().SetLocalPosition(at);
    return &child->transform();
}

// Where the barrels of a straight-firing weapon start: on the hero's own axis, back from the mount that
// holds the weapon 0.3 to his right and 0.3 ahead of him (PlayerTemplates). A shot fired from there passes
// through an enemy pressed against him; from the muzzle it would start beyond him.
constexpr glm::vec3 kHeroAxis{-0.3f, 0.f, -0.3f};

// Barrels fanned out around the weapon's forward, `spread` degrees apart.
engine::Transform* MakeBarrels(engine::GameObject* weapon, int count, float spread) {
    auto* container = MakeChild(weapon, "Directions", kHeroAxis);
    for (int i = 0; i < count; ++i) {
        auto* barrel =
            MakeChild(&container->gameObject(), ("Barrel" + std::to_string(i)).c_str(), {0.f, 0.f, 0.f});
        const float yaw = (static_cast<float>(i) - static_cast<float>(count - 1) / 2.f) * spread;
        barrel->SetLocalEulerAngles({0.f, yaw, 0.f});
    }
    return container;
}

BaseWeapon& AddWeaponOfKind(engine::GameObject* object, WeaponType type) {
    switch (type) {
    case WeaponType::BMG:
        return object->AddComponent<BMG>();
    case WeaponType::Minigun: {
        auto& gun = object->AddComponent<Minigun>();
        gun.directionsContainer = MakeBarrels(object, 3, 4.f);
        return gun;
    }
    case WeaponType::Shotgun: {
        auto& gun = object->AddComponent<Shotgun>();
        gun.directionsContainer = MakeBarrels(object, 5, 8.f);
        gun.minMaxFractions = {3, 5};
        return gun;
    }
    case WeaponType::Firethrower: {
        auto& gun = object->AddComponent<Firethrower>();
        auto* flame = MakeChild(object, "Flame", {0.f, 0.f, 0.6f});
        gun.fireParticle = &flame->gameObject().AddComponent<engine::ParticleSystem>();
        gun.fireParticle->main.playOnAwake = false;
        return gun;
    }
    default:
        return object->AddComponent<BaseWeapon>();
    }
}

} // namespace

void RegisterWeaponTemplates() {
    for (const auto& member : EnumMembers<WeaponType>::All()) {
        const WeaponType type = member.value;
        const std::string name(member.name);
        engine::Resources::RegisterTemplate(
            std::string(member.description), [type, name](engine::GameObject* parent) {
                auto* object = engine::GameObject::Create(name, parent);
                auto& look = object->AddComponent<engine::Renderer>();
                look.shape = engine::PrimitiveShape::Box;
                look.size = {0.12f, 0.12f, 0.7f};
                look.center = {0.f, 0.f, 0.25f};
                look.color = {0.25f, 0.25f, 0.3f, 1.f};
                BaseWeapon& weapon = AddWeaponOfKind(object, type);
                weapon.firePoint = MakeChild(object, "FirePoint", {0.f, 0.f, 0.6f});
                return object;
            });
    }
}
