/*
 * Registers one builder for each BulletType member, which makes a bullet of that kind as a
 * coloured sphere carrying a configured BulletView. Two switches turn the kind into its balance id
 * and its look; the other settings are the same for every kind. The objects are made inside the
 * registered callbacks, under the parent each is given.
 */
#include "battle/bullets/BulletTemplates.h"

#include <string>

#include "battle/bullets/BulletView.h"
#include "core/prefabs/BulletType.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/render/Renderer.h"

namespace {

struct BulletLook {
    float size;
    glm::vec4 color;
};

// The balance record each kind flies by. The towers' kinds fly by a record named after the kind, the one
// their tower's balance entry names as its bullet, so the tower panel shows the damage they deal.
std::string BalanceIdOf(BulletType type) {
    switch (type) {
    case BulletType::MachineGunBullet_1:
    case BulletType::MachineGunBullet_2:
    case BulletType::MachineGunBullet_3:
    case BulletType::ShotGunBullet_1:
    case BulletType::ShotGunBullet_2:
    case BulletType::ShotGunBullet_3:
    case BulletType::CannonBullet_1:
    case BulletType::CannonBullet_2:
    case BulletType::CannonBullet_3:
    case BulletType::TeslaBullet_0:
    case BulletType::TeslaBullet_1:
    case BulletType::TeslaBullet_2:
        return EnumHelper::ToName(type);
    // Spelled with a small g, unlike the ShotGunBullet kinds above: it flies by another record and
    // takes the default look.
    case BulletType::ShotgunBullet_0:
        return "shotgun_pellet";
    case BulletType::GrenadeBullet_0:
    case BulletType::PlaneBomb_0:
        return "acid_blob";
    // A kind added to the enum without a case here flies by this record, with no error.
    default:
        return "bullet_basic";
    }
}

BulletLook LookOf(BulletType type) {
    switch (type) {
    case BulletType::CannonBullet_1:
    case BulletType::CannonBullet_2:
    case BulletType::CannonBullet_3:
    case BulletType::GrenadeBullet_0:
    case BulletType::PlaneBomb_0:
        return {0.35f, {0.2f, 0.2f, 0.2f, 1.f}};
    case BulletType::TeslaBullet_0:
    case BulletType::TeslaBullet_1:
    case BulletType::TeslaBullet_2:
        return {0.25f, {0.4f, 0.8f, 1.f, 1.f}};
    case BulletType::DefaultBullet_Big:
        return {0.3f, {1.f, 0.8f, 0.2f, 1.f}};
    case BulletType::MachineGunBullet_1:
    case BulletType::MachineGunBullet_2:
    case BulletType::MachineGunBullet_3:
        return {0.25f, {1.f, 0.55f, 0.1f, 1.f}};
    case BulletType::ShotGunBullet_1:
    case BulletType::ShotGunBullet_2:
    case BulletType::ShotGunBullet_3:
        return {0.22f, {1.f, 0.95f, 0.4f, 1.f}};
    default:
        return {0.15f, {1.f, 0.9f, 0.3f, 1.f}};
    }
}

engine::GameObject* BuildBullet(BulletType type, const std::string& name, engine::GameObject* parent) {
    auto* object = engine::GameObject::Create(name, parent);
    auto& look = object->AddComponent<engine::Renderer>();
    const BulletLook l = LookOf(type);
    look.shape = engine::PrimitiveShape::Sphere;
    look.size = glm::vec3(l.size);
    look.color = l.color;
    auto& bullet = object->AddComponent<BulletView>();
    bullet.Id = BalanceIdOf(type);
    bullet.type = type;
    // A homing bullet hits once it is closer than this to its aim point; a straight one, once an
    // enemy is closer than this to the stretch flown, heights ignored.
    bullet.damagingDistance = 0.3f;
    // The view divides the second value by three, so the push on a loose body grows from 2 at the
    // rim to 9 / 3 = 3 at the centre.
    bullet.minMaxDamageForce = {2.f, 9.f};
    bullet.minMaxDamageRadius = {0.5f, 1.5f};
    return object;
}

} // namespace

void RegisterBulletTemplates() {
    for (const auto& member : EnumMembers<BulletType>::All()) {
        const BulletType type = member.value;
        // The builder outlives this pass of the loop, so it captures its own copy of the name.
        const std::string name(member.name);
        engine::Resources::RegisterTemplate(
            std::string(member.description),
            [type, name](engine::GameObject* parent) { return BuildBullet(type, name, parent); });
    }
}
