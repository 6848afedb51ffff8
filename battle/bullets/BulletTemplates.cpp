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
    default:
        return {0.15f, {1.f, 0.9f, 0.3f, 1.f}};
    }
}

} // namespace

void RegisterBulletTemplates() {
    for (const auto& member : EnumMembers<BulletType>::All()) {
        const BulletType type = member.value;
        const std::string name(member.name);
        engine::Resources::RegisterTemplate(std::string(member.description),
                                            [type, name](engine::GameObject* parent) {
                                                auto* object = engine::GameObject::Create(name, parent);
                                                auto& look = object->AddComponent<engine::Renderer>();
                                                const BulletLook l = LookOf(type);
                                                look.shape = engine::PrimitiveShape::Sphere;
                                                look.size = glm::vec3(l.size);
                                                look.color = l.color;
                                                auto& bullet = object->AddComponent<BulletView>();
                                                // The balance record of each kind goes by the kind's name.
                                                bullet.Id = name;
                                                bullet.type = type;
                                                bullet.damagingDistance = 0.3f;
                                                bullet.minMaxDamageForce = {2.f, 9.f};
                                                bullet.minMaxDamageRadius = {0.5f, 1.5f};
                                                return object;
                                            });
    }
}
