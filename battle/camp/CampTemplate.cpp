/*
 * Assembles the player's camp: a body with roof and pole, a trigger zone over it, a pay pad with
 * its own zone, icons and fill disc, a world-space canvas with two labels, and two tower points.
 * The parts are made first, then PlayerCampView is added and handed pointers to them, and only
 * then is the camp switched on. From there on the bar's fill amount drives the disc on the pad.
 */
#include "battle/camp/CampTemplate.h"

#include <algorithm>

#include "battle/camp/PlayerCampView.h"
#include "battle/hpbar/HitpointsBarTemplate.h"
#include "core/services/TriggerEventsSender.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;
using engine::PrimitiveShape;

// The position is relative to the parent, so moving the camp carries its parts along.
GameObject* At(const char* name, GameObject* parent, glm::vec3 local, bool active = true) {
    auto* o = GameObject::Create(name, parent, active);
    o->transform().SetLocalPosition(local);
    return o;
}

// Grows the pad's disc with the fill of the waiting bar.
class CampFillDisc : public engine::Component {
public:
    engine::ui::Image* bar = nullptr;
    void LateUpdate() override {
        // The floor keeps the scale off zero, which would leave the disc's matrix without an
        // inverse. At a fill of 0.5 the 2.6 wide disc is drawn 1.3 wide.
        const float f = bar ? std::max(bar->fillAmount(), 0.001f) : 0.001f;
        transform().SetLocalScale(glm::vec3(f, 1.f, f));
    }
};

engine::ui::Text& Label(GameObject* canvas, const char* name, glm::vec2 at, float size, glm::vec4 color) {
    auto* object = GameObject::Create(name, canvas);
    auto& rect = object->AddComponent<engine::ui::RectTransform>();
    rect.sizeDelta = {320.f, 70.f};
    rect.SetAnchoredPosition(at);
    auto& text = object->AddComponent<engine::ui::Text>();
    text.fontSize = size;
    text.alignment = engine::ui::TextAnchor::MiddleCenter;
    text.color = {color.r, color.g, color.b, color.a};
    return text;
}

} // namespace

PlayerCampView& BuildCamp(GameObject* parent, glm::vec3 position) {
    // Built inactive, so that the view wakes with its parts in place.
    auto* camp = GameObject::Create("Camp", parent, false);
    camp->transform().SetPosition(position);

    auto* body = At("CampBody", camp, {0.f, 0.f, 0.f});
    // The object's origin is at ground level and the look is lifted by half its height, 3 / 2 =
    // 1.5, so the box ends at 3, where the roof and the pole begin.
    engine::AddLook(body, PrimitiveShape::Box, {5.f, 3.f, 4.f}, {0.25f, 0.4f, 0.75f, 1.f}, {0.f, 1.5f, 0.f});
    auto* roof = At("Roof", body, {0.f, 3.f, 0.f});
    engine::AddLook(roof, PrimitiveShape::Box, {5.4f, 0.4f, 4.4f}, {0.75f, 0.3f, 0.2f, 1.f},
                    {0.f, 0.2f, 0.f});
    auto* flagPole = At("Pole", body, {2.f, 3.f, 1.5f});
    engine::AddLook(flagPole, PrimitiveShape::Cylinder, {0.1f, 2.f, 0.1f}, {0.85f, 0.85f, 0.85f, 1.f},
                    {0.f, 1.f, 0.f});

    // Over the body and the end of the road: enemies that get this far hit the camp here.
    auto* bodyZone = At("BodyTrigger", camp, {0.f, 1.f, 0.f});
    auto& box = bodyZone->AddComponent<engine::BoxCollider>();
    // Reaches 0.5 past the walls on either side and 0.75 past them front and back; centred at
    // height 1, it spans heights 0 to 2.
    box.size = {6.f, 2.f, 5.5f};
    box.isTrigger = true;
    auto& bodySender = bodyZone->AddComponent<TriggerEventsSender>();

    // The pay pad in front of the camp, towards the regions.
    auto* pad = At("UpgradeTrigger", camp, {0.f, 0.f, 4.f});
    engine::AddLook(pad, PrimitiveShape::Cylinder, {2.6f, 0.05f, 2.6f}, {0.25f, 0.75f, 0.95f, 0.7f});
    auto* padZone = At("Zone", pad, {0.f, 0.f, 0.f});
    auto& sphere = padZone->AddComponent<engine::SphereCollider>();
    // Half of the pad's 2.6 width, so the zone ends where the drawn disc does.
    sphere.radius = 1.3f;
    sphere.isTrigger = true;
    auto& padSender = padZone->AddComponent<TriggerEventsSender>();
    auto* repair = At("RepairIcon", pad, {0.f, 0.8f, 0.f});
    engine::AddLook(repair, PrimitiveShape::Box, {0.7f, 0.25f, 0.25f}, {0.9f, 0.2f, 0.2f, 1.f});
    auto* upgrade = At("UpgradeIcon", pad, {0.f, 0.8f, 0.f});
    engine::AddLook(upgrade, PrimitiveShape::Cone, {0.6f, 0.7f, 0.6f}, {0.3f, 0.9f, 0.3f, 1.f});
    auto* barObject = At("FillBar", pad, {0.f, 0.f, 0.f});
    // Hangs under the pad, not the canvas; CampFillDisc reads its amount and shows it as the
    // disc's width.
    auto& bar = barObject->AddComponent<engine::ui::Image>();
    bar.type = engine::ui::Image::Type::Filled;
    bar.SetFillAmount(0.f);
    // Raised just clear of the pad's own disc, which would otherwise hide it.
    auto* disc = At("FillDisc", pad, {0.f, 0.06f, 0.f});
    engine::AddLook(disc, PrimitiveShape::Cylinder, {2.6f, 0.03f, 2.6f}, {1.f, 0.8f, 0.1f, 0.9f});
    disc->AddComponent<CampFillDisc>().bar = &bar;

    auto* canvasObject = At("CampCanvas", camp, {0.f, 5.6f, 0.f});
    // Brings canvas units down to world ones: 320 * 0.014 is about 4.5, a little less than the
    // body's width of 5.
    canvasObject->transform().SetLocalScale(glm::vec3(0.014f));
    canvasObject->transform().SetEulerAngles({55.f, 0.f, 0.f});
    canvasObject->AddComponent<engine::ui::Canvas>().renderMode = engine::ui::RenderMode::WorldSpace;
    canvasObject->AddComponent<engine::ui::RectTransform>().sizeDelta = {320.f, 160.f};
    auto& coins = Label(canvasObject, "CoinsText", {0.f, -40.f}, 56.f, {1.f, 0.9f, 0.2f, 1.f});
    auto& level = Label(canvasObject, "LevelText", {0.f, 40.f}, 44.f, {1.f, 1.f, 1.f, 1.f});

    auto* target = At("PayTarget", camp, {0.f, 1.5f, 0.f});
    auto& view = camp->AddComponent<PlayerCampView>();
    view.hitpointsBar = &BuildHitpointsBar(*camp, 4.9f);
    view.fillProgress = &bar;
    view.triggerEventsSenders = {&bodySender, &padSender};
    view.payTarget = &target->transform();
    // The roof and the pole are children of the body and move with it, while the trigger zones
    // hang under the camp and stay put.
    view.damageAnimTransform = &body->transform();
    view.coinsText = &coins;
    view.levelText = &level;
    view.repairIcon = repair;
    view.upgradeIcon = upgrade;
    view.upgradeTriggerTransform = &pad->transform();
    // The camp's own tower points stand on either side of its pad.
    for (float x : {-5.f, 5.f}) {
        auto* place = At("TowerPointPlace", camp, {x, 0.f, 4.5f});
        view.towerPoints.push_back(&place->transform());
    }
    camp->SetActive(true);
    return view;
}
