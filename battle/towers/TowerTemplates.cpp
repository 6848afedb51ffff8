/*
 * Registers a factory for each tower kind, so that towers are assembled from primitive shapes and
 * components when their path is instantiated. A small look record (kind, balance id, shoot effect,
 * range, colour) is all that differs between towers; BuildTower turns it into a body, a gun, a
 * range trigger and the view class of its kind. Stage towers get their record from StageLook, the
 * tower-info ones from a table, and both go through Register. Registration has to run before a
 * tower path is looked up.
 */
#include "battle/towers/TowerTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/towers/BulletTowers.h"
#include "battle/towers/ConeTowers.h"
#include "core/prefabs/TowerType.h"
#include "core/services/TriggerEventsSender.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Renderer.h"

namespace {

using engine::GameObject;
using engine::PrimitiveShape;

// Picks the view class and the gun's parts in BuildTower. The cannon and tesla families share
// Homing and differ only in their look record.
enum class Kind { Homing, MachineGun, Shotgun, Flame, Freeze, Acid };

struct TowerLook {
    Kind kind;
    // Kept as a bare pointer inside the registered factory, so it must point to text that lives as
    // long as the program, as the string literals here do.
    const char* balanceId;
    ShootFxType shootFx;
    // Becomes the radius of the range trigger and also limits how long a spray is drawn.
    float range;
    glm::vec4 color;
};

// Shows a spray's cone while its particle system emits: the drawing has no particles of its own.
class SprayLook : public engine::Component {
public:
    engine::ParticleSystem* particle = nullptr;
    engine::Renderer* look = nullptr;
    void LateUpdate() override {
        // Both pointers are filled in only after the component has been added, hence the null
        // test.
        if (particle && look) look->visible = particle->isEmitting();
    }
};

GameObject* Child(const char* name, GameObject* parent, glm::vec3 local) {
    auto* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(local);
    return o;
}

// Scales the colour but forces full opacity: a channel of 0.6 becomes 0.33, whatever alpha came
// in.
glm::vec4 Darker(glm::vec4 c) {
    return {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1.f};
}

// The barrels of a machine gun or a shotgun: children of a container on the gun, each facing its way.
engine::Transform* Barrels(GameObject* gun, int count, float spreadDegrees, glm::vec4 color) {
    auto* container = Child("Directions", gun, {0.f, 0.f, 0.f});
    for (int i = 0; i < count; ++i) {
        // Spreads t evenly from -0.5 to 0.5: five barrels get -0.5, -0.25, 0, 0.25 and 0.5. A lone
        // barrel takes 0, which also avoids dividing by zero.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) - 0.5f : 0.f;
        auto* barrel = Child("Barrel", container, {t * 0.6f, 0.f, 1.2f});
        // The spread is the whole fan from first barrel to last: 30 degrees over five barrels
        // turns them from -15 to 15 in steps of 7.5, and 0 keeps them parallel.
        barrel->transform().SetLocalRotation(
            glm::angleAxis(glm::radians(t * spreadDegrees), glm::vec3(0, 1, 0)));
        engine::AddLook(barrel, PrimitiveShape::Box, {0.18f, 0.18f, 1.f}, Darker(color), {0.f, 0.f, -0.3f});
    }
    return &container->transform();
}

// Builds a spray nozzle with a one-shot particle system that does not start by itself, plus a cone
// that stands in for the particles on screen. The caller keeps the returned system in its view,
// and may still change its settings because the tower is inactive at this point.
engine::ParticleSystem& Spray(GameObject* gun, float range, float angleDegrees, glm::vec4 color) {
    auto* spray = Child("Spray", gun, {0.f, 0.f, 0.7f});
    engine::AddLook(spray, PrimitiveShape::Cylinder, {0.35f, 0.35f, 0.35f}, Darker(color));
    auto& particle = spray->AddComponent<engine::ParticleSystem>();
    particle.main.loop = false;
    particle.main.playOnAwake = false;
    particle.main.duration = 0.35f;
    particle.main.startLifetime = 0.4f;
    particle.main.startColor = color;
    // The cone's apex sits at the muzzle and its base opens away along the gun.
    auto* cone = Child("Cone", spray, {0.f, 0.f, 0.f});
    // Turning -90 degrees about X sends local -Y to the gun's forward Z. The look is shifted by
    // half its length along -Y, so the cone ends up in front of the nozzle.
    cone->transform().SetLocalRotation(glm::angleAxis(glm::radians(-90.f), glm::vec3(1, 0, 0)));
    // Drawn shorter than the reach, as a spray leaving the muzzle; the damage reaches the whole range.
    const float length = std::min(range, 4.5f);
    // The angle counts from the axis to the side, hence the factor 2, and is capped at 30 degrees.
    // With range 11 and angle 40 the length is 4.5 and the width 2 * 4.5 * tan(30), about 5.2. As
    // the ranges here all exceed 4.5 and the angles are 30 or more, the spray kinds draw equal
    // cones.
    const float width = 2.f * length * std::tan(glm::radians(std::min(angleDegrees, 30.f)));
    auto& look = engine::AddLook(cone, PrimitiveShape::Cone, {width, length, width},
                                 {color.r, color.g, color.b, 0.6f}, {0.f, -length * 0.5f, 0.f});
    // Starts hidden; from then on SprayLook sets the visibility each frame from the particle
    // system.
    look.visible = false;
    auto& show = spray->AddComponent<SprayLook>();
    show.particle = &particle;
    show.look = &look;
    return particle;
}

GameObject* BuildTower(const std::string& name, const TowerLook& l, GameObject* parent) {
    // Built inactive and at scale zero: the view registers once every part is wired, then grows in.
    auto* root = GameObject::Create("Tower_" + name, parent, false);
    root->transform().SetLocalScale(glm::vec3(0.f));
    engine::AddLook(root, PrimitiveShape::Cylinder, {2.f, 1.2f, 2.f}, Darker(l.color), {0.f, 0.6f, 0.f});
    auto* gun = Child("Gun", root, {0.f, 1.6f, 0.f});
    engine::AddLook(gun, PrimitiveShape::Box, {1.2f, 0.8f, 1.3f}, l.color);
    auto* firePoint = Child("FirePoint", gun, {0.f, 0.f, 1.4f});
    auto* payPoint = Child("PayPoint", root, {0.f, 0.5f, 0.f});

    auto* range = Child("Range", root, {0.f, 0.f, 0.f});
    // The trigger lives on a child object so that it can have a layer of its own, apart from the
    // tower's body.
    range->layer = engine::LayerMask::NameToLayer("TowerRange");
    auto& trigger = range->AddComponent<engine::CapsuleCollider>();
    trigger.isTrigger = true;
    trigger.radius = l.range;
    trigger.height = 40.f; // tall: fliers over the tower are in range too
    auto& sender = range->AddComponent<TriggerEventsSender>();
    auto& animator = root->AddComponent<engine::Animator>();

    // Each case must set this, because it is dereferenced right after the switch. A new Kind
    // therefore needs its own case here.
    BaseTowerView* view = nullptr;
    switch (l.kind) {
    case Kind::Homing: {
        engine::AddLook(firePoint, PrimitiveShape::Sphere, {0.4f, 0.4f, 0.4f}, Darker(l.color));
        view = &root->AddComponent<TowerView>();
        break;
    }
    case Kind::MachineGun: {
        auto& v = root->AddComponent<MachineGunView>();
        // Two parallel barrels, 0.3 to either side of the gun's middle.
        v.directionsContainer = Barrels(gun, 2, 0.f, l.color);
        view = &v;
        break;
    }
    case Kind::Shotgun: {
        auto& v = root->AddComponent<ShotgunTowerView>();
        v.directionsContainer = Barrels(gun, 5, 30.f, l.color);
        view = &v;
        break;
    }
    case Kind::Flame: {
        auto& v = root->AddComponent<FlameTowerView>();
        v.fireParticle = &Spray(gun, l.range, 40.f, l.color);
        view = &v;
        break;
    }
    case Kind::Freeze: {
        auto& v = root->AddComponent<FreezeTowerView>();
        v.freezeParticle = &Spray(gun, l.range, 35.f, l.color);
        view = &v;
        break;
    }
    case Kind::Acid: {
        auto& v = root->AddComponent<AcidTowerView>();
        v.acidParticle = &Spray(gun, l.range, 30.f, l.color);
        v.acidParticle->main.loop = true; // sprays until the tower stops it
        view = &v;
        break;
    }
    }
    // The wiring common to all kinds. It goes through the base class and has to be complete before
    // the root is activated below.
    view->balanceInfoId = l.balanceId;
    view->gunTransform = &gun->transform();
    view->firePoint = &firePoint->transform();
    view->payPoint = &payPoint->transform();
    view->triggerEventsSender = &sender;
    view->animator = &animator;
    view->shootFx = l.shootFx;
    view->towerTypeIcon = "Sprites/Towers/TypeIcon";
    view->towerTypeBackIcon = "Sprites/Towers/TypeBack";
    view->idleRotationAngles = 35.f;
    view->idleRotationSpeed = 1.6f;
    view->aimingSpeed = 5.f;
    view->hidingAnimTime = 0.2f;
    // Must stay last, since activation is what wakes the view. Under an inactive parent, as in
    // ReadTowerTemplate, the tower still sleeps after this call.
    root->SetActive(true);
    return root;
}

void Register(const std::string& path, const std::string& name, TowerLook look) {
    // The name and look are captured by value because the factory runs long after this call's
    // arguments are gone.
    engine::Resources::RegisterTemplate(
        path, [name, look](GameObject* parent) { return BuildTower(name, look, parent); });
}

constexpr glm::vec4 kCannon{0.45f, 0.47f, 0.5f, 1.f};
constexpr glm::vec4 kTesla{0.55f, 0.35f, 0.9f, 1.f};
constexpr glm::vec4 kMachineGun{0.45f, 0.55f, 0.25f, 1.f};
constexpr glm::vec4 kShotgun{0.6f, 0.42f, 0.25f, 1.f};
constexpr glm::vec4 kFlame{1.f, 0.45f, 0.1f, 1.f};
constexpr glm::vec4 kFreeze{0.45f, 0.8f, 1.f, 1.f};
constexpr glm::vec4 kAcid{0.55f, 0.95f, 0.2f, 1.f};

// Gives the record of a stage-mode tower. Within each family the range grows by 0.5 a step, for
// example 12, 12.5, 13 and 13.5 for the cannons. The balance id's number starts at 1, so
// Upgraded_1 reads "cannon_2".
TowerLook StageLook(TowerType type) {
    switch (type) {
    case TowerType::Default:
        return {Kind::Homing, "cannon_1", ShootFxType::CannonShootFx_1, 12.f, kCannon};
    case TowerType::Upgraded_1:
        return {Kind::Homing, "cannon_2", ShootFxType::CannonShootFx_1, 12.5f, kCannon};
    case TowerType::Upgraded_2:
        return {Kind::Homing, "cannon_3", ShootFxType::CannonShootFx_2, 13.f, kCannon};
    case TowerType::Upgraded_3:
        return {Kind::Homing, "cannon_4", ShootFxType::CannonShootFx_2, 13.5f, kCannon};
    case TowerType::DefaultTesla:
        return {Kind::Homing, "tesla_1", ShootFxType::TeslaShootFx_0, 11.5f, kTesla};
    case TowerType::Tesla_1:
        return {Kind::Homing, "tesla_2", ShootFxType::TeslaShootFx_0, 12.f, kTesla};
    case TowerType::Tesla_2:
        return {Kind::Homing, "tesla_3", ShootFxType::TeslaShootFx_0, 12.5f, kTesla};
    case TowerType::Tesla_3:
        return {Kind::Homing, "tesla_4", ShootFxType::TeslaShootFx_0, 13.f, kTesla};
    case TowerType::DefaultFlameTower:
        return {Kind::Flame, "flame_1", ShootFxType::PlayerShootFx, 11.f, kFlame};
    case TowerType::FlameTower_1:
        return {Kind::Flame, "flame_2", ShootFxType::PlayerShootFx, 11.5f, kFlame};
    case TowerType::FlameTower_2:
        return {Kind::Flame, "flame_3", ShootFxType::PlayerShootFx, 12.f, kFlame};
    case TowerType::FlameTower_3:
        return {Kind::Flame, "flame_4", ShootFxType::PlayerShootFx, 12.5f, kFlame};
    case TowerType::DefaultShotgunTower:
        return {Kind::Shotgun, "shotgun_1", ShootFxType::ShotgunShootFx_0, 11.f, kShotgun};
    case TowerType::UpgradeShotgunTower_1:
        return {Kind::Shotgun, "shotgun_2", ShootFxType::ShotgunShootFx_0, 11.5f, kShotgun};
    case TowerType::UpgradeShotgunTower_2:
        return {Kind::Shotgun, "shotgun_3", ShootFxType::ShotgunShootFx_0, 12.f, kShotgun};
    case TowerType::UpgradeShotgunTower_3:
        return {Kind::Shotgun, "shotgun_4", ShootFxType::ShotgunShootFx_0, 12.5f, kShotgun};
    }
    // A type without a case above gets the first cannon's record, the same as Default.
    return {Kind::Homing, "cannon_1", ShootFxType::CannonShootFx_1, 12.f, kCannon};
}

} // namespace

void RegisterTowerTemplates() {
    // Each enum member's description serves as the resource path and its name as the object's
    // name, so a new TowerType is registered without a change here, but needs a case in StageLook
    // to look like itself.
    for (const auto& member : EnumMembers<TowerType>::All())
        Register(std::string(member.description), std::string(member.name), StageLook(member.value));

    // The tower-info kinds, under "Prefabs/Towers/" and their prefab path.
    struct InfoTower {
        const char* prefabPath;
        TowerLook look;
    };
    // The shotgun and flame rows repeat the records StageLook gives the same balance ids; a change
    // to one belongs in the other too. Machine gun, freeze and acid towers come only from this
    // table.
    const InfoTower infoTowers[] = {
        {"MachineGun_1", {Kind::MachineGun, "machinegun_1", ShootFxType::PlayerShootFx, 12.f, kMachineGun}},
        {"MachineGun_2", {Kind::MachineGun, "machinegun_2", ShootFxType::PlayerShootFx, 12.5f, kMachineGun}},
        {"MachineGun_3", {Kind::MachineGun, "machinegun_3", ShootFxType::PlayerShootFx, 13.f, kMachineGun}},
        {"Shotgun_1", {Kind::Shotgun, "shotgun_1", ShootFxType::ShotgunShootFx_0, 11.f, kShotgun}},
        {"Shotgun_2", {Kind::Shotgun, "shotgun_2", ShootFxType::ShotgunShootFx_0, 11.5f, kShotgun}},
        {"Flame_1", {Kind::Flame, "flame_1", ShootFxType::PlayerShootFx, 11.f, kFlame}},
        {"Flame_2", {Kind::Flame, "flame_2", ShootFxType::PlayerShootFx, 11.5f, kFlame}},
        {"Freeze_1", {Kind::Freeze, "freeze_1", ShootFxType::PlayerShootFx, 11.f, kFreeze}},
        {"Acid_1", {Kind::Acid, "acid_1", ShootFxType::PlayerShootFx, 11.f, kAcid}},
    };
    // The first row becomes the path "Prefabs/Towers/MachineGun_1" and builds an object named
    // "Tower_MachineGun_1".
    for (const auto& t : infoTowers)
        Register(std::string("Prefabs/Towers/") + t.prefabPath, t.prefabPath, t.look);
}
