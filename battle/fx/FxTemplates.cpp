/*
 * Registers a builder for battle effects under the path that the enum value's description gives. A
 * builder makes an inactive object with a particle system, a sphere and an effect component, then
 * activates it and hands it back. RegisterPlain covers the effects that need only a BaseFx; the
 * coin and shoot effects have builders of their own. The builders hold copies of the name, look or
 * type they use, so they do not depend on locals of the registering call.
 */
#include "battle/fx/FxTemplates.h"

#include <string>

#include "battle/fx/BaseFx.h"
#include "battle/fx/EarnCoinFx.h"
#include "battle/fx/ShootFx.h"
#include "core/prefabs/DeathFxType.h"
#include "core/prefabs/EnumHelper.h"
#include "core/prefabs/PooledFxType.h"
#include "core/prefabs/Prefabs.h"
#include "core/prefabs/ShootFxType.h"
#include "core/prefabs/SpawnFxType.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace {

// What sets one look apart from another. The initialisers below follow this order: {{1, 0.5, 0,
// 0.6}, 0.8, 0.3} is an orange sphere with alpha 0.6 and size 0.8 whose effect plays for 0.3.
struct FxLook {
    glm::vec4 color;
    float size;
    float playTime;
};

// A short burst: a particle system that plays on activation and a small see-through sphere to show it.
template <class Fx>
Fx& BuildFx(const std::string& name, engine::GameObject* parent, const FxLook& look,
            engine::GameObject*& out) {
    // Created inactive, so its components do not wake until the caller has set the rest and
    // activates it.
    out = engine::GameObject::Create(name, parent, false);
    auto& particles = out->AddComponent<engine::ParticleSystem>();
    auto& renderer = out->AddComponent<engine::Renderer>();
    renderer.shape = engine::PrimitiveShape::Sphere;
    renderer.size = glm::vec3(look.size);
    renderer.color = look.color;
    auto& fx = out->AddComponent<Fx>();
    fx.mainParticleSystem = &particles;
    fx.playTime = look.playTime;
    return fx;
}

// The path and the name are worked out here, at registration; the builder keeps only the name and
// the look.
template <class E> void RegisterPlain(E value, FxLook look) {
    const std::string path = EnumHelper::ToDescription(value);
    const std::string name = EnumHelper::ToName(value);
    engine::Resources::RegisterTemplate(path, [name, look](engine::GameObject* parent) {
        engine::GameObject* object = nullptr;
        BuildFx<BaseFx>(name, parent, look, object);
        object->SetActive(true);
        return object;
    });
}

// The switch has no default, so a compiler that checks enum switches can point out a new value
// without a look. Such a value gets the half-transparent white at the end.
FxLook PooledLook(PooledFxType type) {
    switch (type) {
    case PooledFxType::EarnCoinFx:
        return {{1.f, 0.85f, 0.1f, 0.8f}, 0.5f, 0.3f};
    case PooledFxType::EnemyDamageFx:
        return {{1.f, 0.3f, 0.2f, 0.7f}, 0.3f, 0.3f};
    case PooledFxType::EnemyBurnFx:
        return {{1.f, 0.5f, 0.f, 0.6f}, 0.8f, 0.3f};
    case PooledFxType::EnemySlowingFx:
        return {{0.5f, 0.8f, 1.f, 0.5f}, 1.f, 0.3f};
    case PooledFxType::SplashExplosionFx:
        return {{1.f, 0.6f, 0.1f, 0.6f}, 2.f, 0.3f};
    case PooledFxType::EnemyHitExplosionFx:
        return {{1.f, 0.4f, 0.1f, 0.7f}, 1.5f, 0.3f};
    case PooledFxType::SplashExplosionSmallFx:
        return {{1.f, 0.6f, 0.1f, 0.6f}, 1.f, 0.3f};
    }
    return {{1.f, 1.f, 1.f, 0.5f}, 0.5f, 0.3f};
}

} // namespace

void RegisterFxTemplates() {
    for (const auto& member : EnumMembers<PooledFxType>::All()) {
        const PooledFxType type = member.value;
        // This effect needs an animator, which RegisterPlain does not add. The continue below
        // keeps its path from being registered a second time as a plain effect.
        if (type == PooledFxType::EarnCoinFx) {
            const FxLook look = PooledLook(type);
            engine::Resources::RegisterTemplate(
                EnumHelper::ToDescription(type), [look](engine::GameObject* parent) {
                    engine::GameObject* object = nullptr;
                    auto& fx = BuildFx<EarnCoinFx>("EarnCoinFx", parent, look, object);
                    // Linked before activation, so the effect wakes complete; without an animator
                    // its Play does nothing.
                    fx.animator = &object->AddComponent<engine::Animator>();
                    object->SetActive(true);
                    return object;
                });
            continue;
        }
        RegisterPlain(type, PooledLook(type));
    }
    for (const auto& member : EnumMembers<ShootFxType>::All()) {
        const ShootFxType type = member.value;
        const std::string name(member.name);
        engine::Resources::RegisterTemplate(
            EnumHelper::ToDescription(type), [type, name](engine::GameObject* parent) {
                engine::GameObject* object = nullptr;
                auto& fx = BuildFx<ShootFx>(name, parent, {{1.f, 0.9f, 0.5f, 0.8f}, 0.25f, 0.3f}, object);
                // The shoot effects share one look and differ only in name and type.
                fx.type = type;
                object->SetActive(true);
                return object;
            });
    }
    RegisterPlain(DeathFxType::TankExplosion, {{1.f, 0.45f, 0.1f, 0.7f}, 3.f, 0.8f});
    RegisterPlain(SpawnFxType::SpawnFx, {{0.6f, 0.3f, 1.f, 0.5f}, 1.5f, 0.5f});
    RegisterPlain(Prefabs::LuckyShotFx, {{1.f, 1.f, 0.2f, 0.8f}, 1.f, 1.f});
    RegisterPlain(Prefabs::ExplosionFx, {{1.f, 0.5f, 0.1f, 0.7f}, 2.5f, 0.8f});
    RegisterPlain(Prefabs::PlayerLevelUpFx, {{0.3f, 1.f, 0.5f, 0.6f}, 2.f, 1.2f});
    // Fireworks: a burst of one colour; a cluster is a larger burst.
    const std::pair<Prefabs, glm::vec3> fireworks[] = {
        {Prefabs::FireworkBlue, {0.3f, 0.5f, 1.f}},   {Prefabs::FireworkGreen, {0.3f, 1.f, 0.4f}},
        {Prefabs::FireworkPurple, {0.7f, 0.3f, 1.f}}, {Prefabs::FireworkRed, {1.f, 0.25f, 0.25f}},
        {Prefabs::FireworkYellow, {1.f, 0.9f, 0.2f}},
    };
    for (auto [firework, colour] : fireworks) {
        RegisterPlain(firework, {{colour.r, colour.g, colour.b, 0.8f}, 1.5f, 2.f});
        // The cluster is taken as the enum value right after its firework, so Prefabs must keep
        // each pair side by side in this order. If FireworkBlue is n, n is registered with size
        // 1.5 and n + 1 with size 2.5.
        RegisterPlain(static_cast<Prefabs>(static_cast<int>(firework) + 1), {{colour.r, colour.g, colour.b, 0.8f}, 2.5f, 2.f});
    }
}
