/*
 * Assembles the hero's object tree in code and registers the builder under the hero's template
 * path. The root carries the physics body and its view; one child turns to aim and carries the
 * looks, animator, weapon mount and gear, while the pay point, health bar and attack range hang
 * from the root and so don't turn with it. Components are made first and their addresses kept in
 * locals, because the view added near the end is wired from them.
 */
#include "battle/player/PlayerTemplates.h"

#include <memory>

#include "battle/hpbar/HitpointsBar.h"
#include "battle/hpbar/HitpointsBarTemplate.h"
#include "battle/player/PlayerCharacterAnimator.h"
#include "battle/player/PlayerCharacterView.h"
#include "core/services/TriggerEventsSender.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"

namespace {

// Walks in the moving tree; fires in its own state, entered when the firing flag is set.
std::shared_ptr<const engine::AnimatorController> HeroController() {
    using engine::AnimatorParameterType;
    using engine::AnimatorTransition;
    // A function-local static is built on the first call only, so each hero gets the same
    // controller. It is handed out as const, since a change would reach them all.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "Hero";
        c->AddParameter("Direction_X", AnimatorParameterType::Float)
            .AddParameter("Direction_Z", AnimatorParameterType::Float)
            .AddParameter("Speed", AnimatorParameterType::Float)
            .AddParameter("IsFiring", AnimatorParameterType::Bool)
            .AddParameter("IsDead", AnimatorParameterType::Bool);
        c->AddState(PlayerCharacterAnimator::MovingStateName, 0.8f)
            .AddState("Firing", 0.5f)
            .AddState("Dead", 1.2f, false);
        c->SetDefaultState(PlayerCharacterAnimator::MovingStateName);
        c->AddTransition(
            AnimatorTransition::Between(PlayerCharacterAnimator::MovingStateName, "Firing").If("IsFiring"));
        c->AddTransition(AnimatorTransition::Between("Firing", PlayerCharacterAnimator::MovingStateName)
                             .IfNot("IsFiring"));
        // Death can cut in from walking or firing alike. The way out leads to the moving state
        // once IsDead is cleared, and firing is reached again from there if IsFiring is set.
        c->AddTransition(AnimatorTransition::FromAnyState("Dead").If("IsDead"));
        c->AddTransition(
            AnimatorTransition::Between("Dead", PlayerCharacterAnimator::MovingStateName).IfNot("IsDead"));
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// The parent is given at creation, so the position is relative to it: a piece under the body
// shifts and turns with the body.
engine::GameObject* Child(engine::GameObject* parent, const char* name, glm::vec3 at) {
    auto* child = engine::GameObject::Create(name, parent);
    child->transform().SetLocalPosition(at);
    return child;
}

engine::GameObject* BuildHero(engine::GameObject* parent) {
    // Built inactive: the view registers (and its mediator sets it up) once every reference is in place.
    auto* hero = engine::GameObject::Create("PlayerCharacter", parent, false);
    hero->tag = "Player";

    // With no gravity and Y frozen, physics leaves the hero at the height he was placed. Frozen
    // rotation keeps collisions from spinning the root; aiming turns the Body child instead.
    auto& body = hero->AddComponent<engine::Rigidbody>();
    body.useGravity = false;
    body.constraints =
        engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation;
    auto& shape = hero->AddComponent<engine::CapsuleCollider>();
    shape.radius = 0.4f;
    shape.height = 1.8f;
    // The centre is half the height, so the capsule spans 0 to 1.8 and the root's origin lies at
    // the feet. The visible capsule below uses the same numbers; change both together.
    shape.center = {0.f, 0.9f, 0.f};

    auto* turning = Child(hero, "Body", {0.f, 0.f, 0.f});
    auto& look = turning->AddComponent<engine::Renderer>();
    look.shape = engine::PrimitiveShape::Capsule;
    look.size = {0.8f, 1.8f, 0.8f};
    look.center = {0.f, 0.9f, 0.f};
    look.color = {0.2f, 0.45f, 0.9f, 1.f};
    auto& animator = turning->AddComponent<engine::Animator>();
    animator.SetController(HeroController());
    auto& characterAnimator = turning->AddComponent<PlayerCharacterAnimator>();
    characterAnimator.animator = &animator;
    auto* mount = Child(turning, "WeaponMount", {0.3f, 1.1f, 0.3f});

    // The gear of each upgrade stage and the two back items, worn on the turning body.
    auto* levelObjects = Child(turning, "LevelObjects", {0.f, 0.f, 0.f});
    for (int i = 0; i < 3; ++i) {
        // The pieces sit at heights 1.0, 1.25 and 1.5, behind the body. All share one name, so
        // only their order under the container tells the stages apart.
        auto* piece = Child(levelObjects, "Stage", {0.f, 1.0f + 0.25f * static_cast<float>(i), -0.35f});
        auto& pieceLook = piece->AddComponent<engine::Renderer>();
        pieceLook.size = {0.5f, 0.2f, 0.15f};
        pieceLook.color = {0.5f, 0.5f, 0.55f, 1.f};
    }
    auto* defaultPack = Child(turning, "DefaultBackItem", {0.f, 1.1f, -0.45f});
    auto& defaultLook = defaultPack->AddComponent<engine::Renderer>();
    defaultLook.size = {0.45f, 0.55f, 0.2f};
    defaultLook.color = {0.45f, 0.35f, 0.2f, 1.f};
    // Both back items occupy the same spot, so showing both would overlap them. The default one
    // starts visible and this one hidden.
    auto* starterPack = Child(turning, "StarterBackItem", {0.f, 1.1f, -0.45f});
    auto& starterLook = starterPack->AddComponent<engine::Renderer>();
    starterLook.size = {0.5f, 0.6f, 0.25f};
    starterLook.color = {0.9f, 0.7f, 0.1f, 1.f};
    starterPack->SetActive(false);

    auto* payPoint = Child(hero, "PayPoint", {0.f, 1.2f, 0.f});
    HitpointsBar& bar = BuildHitpointsBar(*hero, 2.3f);

    auto* range = Child(hero, "AttackRange", {0.f, 0.f, 0.f});
    // No radius is set here; the view receives the collider through rangeCollider. The sender goes
    // on the same object as the trigger whose events it relays.
    auto& trigger = range->AddComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    auto& sender = range->AddComponent<TriggerEventsSender>();

    auto* ring = Child(hero, "RangeRing", {0.f, 0.02f, 0.f});
    auto& ringLook = ring->AddComponent<engine::Renderer>();
    ringLook.shape = engine::PrimitiveShape::Cylinder;
    // 2 across means a radius of 1 at unit scale, so a scale of 5 would draw a radius of 5.
    ringLook.size = {2.f, 0.01f, 2.f};
    ringLook.color = {1.f, 1.f, 1.f, 0.15f};

    // The view's references default to null, so one added there must also be wired here, before
    // the hero is activated.
    auto& view = hero->AddComponent<PlayerCharacterView>();
    view.playerRigidbody = &body;
    view.animator = &characterAnimator;
    view.playerBody = &turning->transform();
    view.payPoint = &payPoint->transform();
    view.triggerEventsSender = &sender;
    view.attackRangeObject = ring;
    view.rangeCollider = &trigger;
    view.playerRenderer = &look;
    view.hitpointsBar = &bar;
    view.levelObjectsContainer = &levelObjects->transform();
    view.defaultPackBackItemObject = defaultPack;
    view.starterPackBackItemObject = starterPack;
    view.weaponParentTransforms = {&mount->transform()};

    hero->SetActive(true);
    return hero;
}

} // namespace

void RegisterPlayerTemplates() {
    engine::Resources::RegisterTemplate(PlayerCharacterTemplatePath, BuildHero);
}
