/*
 * Builds enemy objects from a per-kind table of stats and looks, and registers one builder for
 * each enemy type. A registered builder calls BuildEnemy, which reads the row from LookOf,
 * assembles colliders, body, follower and animator under an inactive root, lets AddView choose the
 * view class, then copies the stats into that view. Size drives the geometry: body, trigger,
 * effect container and hit radius are multiples of it, so a kind is rescaled by one number.
 * AddEnemyLook reuses the same row and body code without the gameplay parts.
 */
#include "battle/enemy/EnemyTemplates.h"

#include <string>

#include "battle/enemy/EnemyView.h"
#include "battle/enemy/PlaneEnemyView.h"
#include "battle/enemy/SpiderEnemyView.h"
#include "battle/hpbar/HitpointsBarTemplate.h"
#include "core/prefabs/EnumHelper.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "spline/PathFollower.h"

namespace {

// The rows in LookOf fill this struct by position, so a field added or moved here has to be added
// or moved in every row there as well.
struct EnemyLook {
    float hitPoints;
    float xp;
    int reward;
    float campDamage;
    float playerDamage; // blows up on the hero when above 0
    float minSpeed, maxSpeed;
    float size;
    glm::vec4 color;
    engine::PrimitiveShape shape;
    DeathFxType deathFx;
};

// Each row reads hit points, xp, reward, camp damage, hero damage, speed range, size, colour,
// shape, death effect. The Default kind, for example, has 10 hit points, gives 3 xp and a reward
// of 1, and costs the camp 5.
EnemyLook LookOf(EnemyType type) {
    using S = engine::PrimitiveShape;
    switch (type) {
    case EnemyType::Default:
        return {10, 3, 1, 5, 0, 1.8f, 2.2f, 1.f, {0.8f, 0.2f, 0.2f, 1}, S::Capsule, DeathFxType::None};
    case EnemyType::Lvl_2:
        return {20, 5, 2, 8, 0, 1.8f, 2.2f, 1.1f, {0.8f, 0.4f, 0.1f, 1}, S::Capsule, DeathFxType::None};
    case EnemyType::Lvl_3:
        return {35, 8, 3, 10, 0, 1.6f, 2.0f, 1.2f, {0.7f, 0.1f, 0.5f, 1}, S::Capsule, DeathFxType::None};
    case EnemyType::Lvl_4:
        return {55, 10, 4, 12, 0, 1.5f, 1.9f, 1.3f, {0.5f, 0.1f, 0.7f, 1}, S::Capsule, DeathFxType::None};
    case EnemyType::Lvl_5:
        return {
            120, 20, 8, 25, 0, 1.0f, 1.2f, 2.f, {0.3f, 0.35f, 0.3f, 1}, S::Box, DeathFxType::TankExplosion};
    case EnemyType::Spider_Lvl_1:
        return {25, 5, 2, 6, 0, 2.0f, 2.4f, 1.2f, {0.2f, 0.2f, 0.2f, 1}, S::Sphere, DeathFxType::None};
    case EnemyType::Spider_Lvl_2:
        return {45, 8, 3, 8, 0, 2.0f, 2.4f, 1.4f, {0.1f, 0.1f, 0.3f, 1}, S::Sphere, DeathFxType::None};
    case EnemyType::EnemiesCar_Lvl_1:
        return {
            70, 12, 5, 15, 0, 2.5f, 3.0f, 1.8f, {0.6f, 0.55f, 0.3f, 1}, S::Box, DeathFxType::TankExplosion};
    // The one kind with hero damage above 0: it deals 20 to the hero and 10 to the camp.
    case EnemyType::Kami:
        return {8, 3, 1, 10, 20, 3.0f, 3.4f, 0.9f, {1.f, 0.6f, 0.f, 1}, S::Capsule, DeathFxType::None};
    case EnemyType::Heli:
        return {60, 12, 5, 15, 0, 2.0f, 2.4f, 1.6f, {0.3f, 0.4f, 0.5f, 1}, S::Box, DeathFxType::TankExplosion};
    case EnemyType::Plane:
        return {50, 12, 5, 15, 0, 4.0f, 4.5f, 1.6f, {0.5f, 0.5f, 0.6f, 1}, S::Box, DeathFxType::TankExplosion};
    case EnemyType::Lvl_2_Armor:
        return {40, 8, 3, 8, 0, 1.6f, 2.0f, 1.2f, {0.5f, 0.5f, 0.55f, 1}, S::Capsule, DeathFxType::None};
    }
    // A type without a case still gets a usable enemy: a red capsule of size 1 with 10 hit points
    // and a fixed speed of 2.
    return {10, 1, 1, 5, 0, 2, 2, 1, {1, 0, 0, 1}, S::Capsule, DeathFxType::None};
}

// The body is twice its size in height and lifted by one size, so its lower end rests on the
// root's origin. At size 2 it is 1.6 wide and 4 tall, centred at height 2. The renderer is
// returned because BuildEnemy needs its size for the collider and hands it to the view.
engine::Renderer& AddBody(engine::GameObject& body, const EnemyLook& look) {
    body.transform().SetLocalPosition({0.f, look.size, 0.f});
    auto& renderer = body.AddComponent<engine::Renderer>();
    renderer.shape = look.shape;
    renderer.size = {0.8f * look.size, 2.f * look.size, 0.8f * look.size};
    renderer.color = look.color;
    return renderer;
}

// Which view each kind carries: planes fly their bombing loops, spiders split, the rest walk.
BaseEnemyView& AddView(EnemyType type, engine::GameObject& root) {
    // Only the fields special to a kind are set here; the shared ones are filled by BuildEnemy
    // through the returned base reference.
    switch (type) {
    case EnemyType::Plane: {
        auto& plane = root.AddComponent<PlaneEnemyView>();
        plane.minMaxFlyingSpeed = {6.f, 8.f};
        plane.minMaxFlyingHeight = {4.5f, 5.5f}; // above the camp, within the reach of the hero nearby
        plane.rotationSpeed = 3.f;
        plane.bulletType = BulletType::PlaneBomb_0;
        // A child of the plane, so the fire point travels with it, 0.2 below its origin. The plane
        // turns this transform towards the camp before each bomb.
        auto* bombBay = engine::GameObject::Create("AttackDirection", &root);
        bombBay->transform().SetLocalPosition({0.f, -0.2f, 0.f});
        plane.attackDirection = &bombBay->transform();
        return plane;
    }
    case EnemyType::Spider_Lvl_1:
    case EnemyType::Spider_Lvl_2: {
        auto& spider = root.AddComponent<SpiderEnemyView>();
        // The upper end is excluded, so a spider leaves 2 or 3 offspring.
        spider.spawnOnDeadCount = {2, 4};
        // Splitting steps down a level and ends at Default, which has a plain view and does not
        // split. A Spider_Lvl_2 can therefore lead to at most 3 Spider_Lvl_1 and, through them, 9
        // Default enemies.
        spider.spawnType = type == EnemyType::Spider_Lvl_2 ? EnemyType::Spider_Lvl_1 : EnemyType::Default;
        spider.spawnRadius = 1.f;
        spider.newEnemiesSpawnFx = SpawnFxType::SpawnFx;
        return spider;
    }
    default:
        return root.AddComponent<EnemyView>();
    }
}

engine::GameObject* BuildEnemy(EnemyType type, engine::GameObject* parent) {
    const EnemyLook look = LookOf(type);
    // Built inactive: the view registers with the context once every part is wired.
    auto* root = engine::GameObject::Create(std::string("Enemy_") + EnumHelper::ToName(type), parent, false);
    root->tag = "Enemy";
    root->layer = engine::LayerMask::NameToLayer("Enemy");

    // The trigger sits on the root, whose origin is at the feet, so its centre is raised by one
    // size to cover the body. Its radius of 0.4 sizes is half the body's width.
    auto& trigger = root->AddComponent<engine::CapsuleCollider>();
    trigger.isTrigger = true;
    trigger.radius = 0.4f * look.size;
    trigger.height = 2.f * look.size;
    trigger.center = {0.f, look.size, 0.f};

    // Starts switched off, so a newly built enemy does not move along a path until its follower is
    // set going.
    auto& follower = root->AddComponent<spline::PathFollower>();
    follower.follow = false;
    follower.SetEnabled(false);

    auto* body = engine::GameObject::Create("Body", root);
    body->layer = root->layer;
    auto& renderer = AddBody(*body, look);
    // This collider is on the body object, which is already raised, so unlike the trigger it needs
    // no offset.
    auto& bodyCollider = body->AddComponent<engine::BoxCollider>();
    bodyCollider.size = renderer.size;
    // A plane's corpse falls by its own death sequence; the others take a push and sink softly.
    engine::Rigidbody* rigidbody = nullptr;
    if (type != EnemyType::Plane) {
        rigidbody = &body->AddComponent<engine::Rigidbody>();
        // While kinematic, the body ignores gravity and pushes and simply keeps its place under
        // the moving root.
        rigidbody->isKinematic = true;
        rigidbody->mass = 2.f;
        rigidbody->drag = 3.f; // the corpse sinks softly rather than dropping out of sight
    }

    auto* effects = engine::GameObject::Create("DamageEffectContainer", root);
    effects->transform().SetLocalPosition({0.f, look.size, 0.f});

    auto& animator = root->AddComponent<engine::Animator>();
    auto& view = AddView(type, *root);
    view.type = type;
    view.hitPoints = look.hitPoints;
    view.xpPoints = look.xp;
    view.rewardAmount = look.reward;
    view.damageAmount = look.campDamage;
    view.playerAttackDamage = look.playerDamage;
    view.damageHitRadius = 0.3f * look.size;
    view.minMaxMovingSpeed = {look.minSpeed, look.maxSpeed};
    view.attackDistance = 1.5f;
    view.unfollowDistance = 12.f;
    view.initInvisibleTime = 0.5f;
    view.follower = &follower;
    spline::PathFollower::front.Touch(); // the view's place now comes from its follower
    view.hitpointsBar = &BuildHitpointsBar(*root, 2.4f * look.size);
    view.animator = &animator;
    view.meshRenderer = &renderer;
    view.damageEffectContainer = &effects->transform();
    view.extraDeathFx = look.deathFx;
    view.ragdollBodies.clear();
    // For a plane the list stays empty, so code that uses it must not expect a first element.
    if (rigidbody) view.ragdollBodies.push_back(rigidbody);
    view.ragdollColliders = {&trigger, &bodyCollider};

    root->SetActive(true);
    return root;
}

} // namespace

// Adds only the drawn body: no collider, view or tag, so the figure cannot be hit or act as an
// enemy.
void AddEnemyLook(engine::GameObject& figure, EnemyType type) {
    AddBody(*engine::GameObject::Create("Body", &figure), LookOf(type));
}

void RegisterEnemyTemplates() {
    for (const auto& member : EnumMembers<EnemyType>::All()) {
        const EnemyType type = member.value;
        // The key is the type's description, while the built object is named from ToName. The
        // lambda copies the type because the loop variable is gone by the time a builder runs
        // later.
        engine::Resources::RegisterTemplate(
            EnumHelper::ToDescription(type),
            [type](engine::GameObject* parent) { return BuildEnemy(type, parent); });
    }
}
