/*
 * Assembles tower points in code from primitive shapes, trigger spheres, texts and a view
 * component, and registers the builders that make them on demand. One template function lays out
 * the parts for both kinds of view and hands back a point that is still inactive; its callers then
 * fill in the stage list and sell price and switch it on. Region points are built at once at a
 * world position, while camp points and the upgrade flash are registered under their prefab's
 * description and built when that template is instantiated.
 */
#include "battle/towerpoints/TowerPointTemplates.h"

#include <algorithm>

#include "battle/towerpoints/TowerPointViews.h"
#include "battle/towers/ITower.h"
#include "battle/towers/TowerInfoPanelTemplate.h"
#include "core/balance/GameAssets.h"
#include "core/prefabs/EnumHelper.h"
#include "core/prefabs/Prefabs.h"
#include "core/prefabs/TowerType.h"
#include "core/services/TriggerEventsSender.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tween/Tweens.h"

namespace {

using engine::GameObject;
using engine::PrimitiveShape;

// The position is an offset from the parent, so moving the root later carries the whole layout
// with it.
GameObject* Local(const char* name, GameObject* parent, glm::vec3 local, bool active = true) {
    auto* o = GameObject::Create(name, parent, active);
    o->transform().SetLocalPosition(local);
    return o;
}

// Grows a disc on the pad with the fill of the point's bar, so the waiting shows on the ground.
class PointFillDisc : public engine::Component {
public:
    // Borrowed from the same point; while it is null the disc stays at its smallest size.
    engine::ui::Image* bar = nullptr;
    void LateUpdate() override {
        // The floor of 0.001 keeps the scale from reaching zero, which would leave the transform
        // without an inverse. A fill of 0.5 halves the disc's width, so it covers a quarter of its
        // full area.
        const float f = bar ? std::max(bar->fillAmount(), 0.001f) : 0.001f;
        transform().SetLocalScale(glm::vec3(f, 1.f, f));
    }
};

// The collider and sender go on a child of their own, so the sender's transform parent is the
// visible object passed in here. RegisterCampPoint relies on that to find the upgrade button.
TriggerEventsSender& Trigger(GameObject* parent, float radius) {
    auto* object = Local("Trigger", parent, {0.f, 0.f, 0.f});
    auto& sphere = object->AddComponent<engine::SphereCollider>();
    sphere.radius = radius;
    sphere.isTrigger = true;
    return object->AddComponent<TriggerEventsSender>();
}

// A coin text over the point, tilted like the camera so it reads from above.
engine::ui::Text& CoinsText(GameObject* canvasObject, const char* name, glm::vec4 color) {
    auto* object = GameObject::Create(name, canvasObject);
    auto& rect = object->AddComponent<engine::ui::RectTransform>();
    rect.sizeDelta = {160.f, 60.f};
    auto& text = object->AddComponent<engine::ui::Text>();
    text.fontSize = 48.f;
    text.alignment = engine::ui::TextAnchor::MiddleCenter;
    text.color = {color.r, color.g, color.b, color.a};
    return text;
}

// Returns the view with its root still inactive: the caller must set the stages and sell price
// first and activate the object last.
template <class View> View& BuildPoint(const char* name, GameObject* parent, glm::vec4 padColor) {
    // Built inactive, so that the view wakes with its parts in place.
    auto* root = GameObject::Create(name, parent, false);
    engine::AddLook(root, PrimitiveShape::Box, {2.4f, 0.1f, 2.4f}, padColor, {0.f, 0.05f, 0.f});

    // The buy circle and the icon hang under the same object as the build trigger, so all three
    // move and switch together with it.
    auto* build = Local("BuildTrigger", root, {0.f, 0.f, 0.f});
    auto& buildSender = Trigger(build, 1.3f);
    auto* circle = Local("BuyCircle", build, {0.f, 0.06f, 0.f});
    engine::AddLook(circle, PrimitiveShape::Cylinder, {2.6f, 0.03f, 2.6f}, {1.f, 1.f, 1.f, 0.35f});
    auto* icon = Local("TowerIcon", build, {0.f, 0.6f, 0.f});
    engine::AddLook(icon, PrimitiveShape::Cone, {0.5f, 0.6f, 0.5f}, {1.f, 1.f, 1.f, 0.6f});

    // The upgrade button sits in front of the pad, towards the camp.
    auto* button = Local("UpgradeButton", root, {0.f, 0.f, -2.2f});
    engine::AddLook(button, PrimitiveShape::Cylinder, {1.6f, 0.05f, 1.6f}, {0.25f, 0.75f, 0.95f, 0.8f});
    // The radius of 0.9 and the build trigger's 1.3 add up to the 2.2 between their centres, so
    // the two spheres only touch. Enlarging either one, or moving the button closer, would let the
    // hero stand in both at once.
    auto& upgradeSender = Trigger(button, 0.9f);

    auto* barObject = Local("FillBar", root, {0.f, 0.f, 0.f});
    // The image sits outside the coin canvas; its fill amount is the value that the disc below
    // reads.
    auto& bar = barObject->AddComponent<engine::ui::Image>();
    bar.type = engine::ui::Image::Type::Filled;
    bar.SetFillAmount(0.f);
    auto* disc = Local("FillDisc", root, {0.f, 0.08f, 0.f});
    engine::AddLook(disc, PrimitiveShape::Cylinder, {2.4f, 0.03f, 2.4f}, {1.f, 0.8f, 0.1f, 0.9f});
    disc->AddComponent<PointFillDisc>().bar = &bar;

    auto* canvasObject = Local("CoinsCanvas", root, {0.f, 2.6f, 0.f});
    // Canvas units shrink to world size here: 200 by 80 becomes 2.4 by 0.96, as wide as the pad.
    canvasObject->transform().SetLocalScale(glm::vec3(0.012f));
    canvasObject->transform().SetEulerAngles({55.f, 0.f, 0.f});
    canvasObject->AddComponent<engine::ui::Canvas>().renderMode = engine::ui::RenderMode::WorldSpace;
    canvasObject->AddComponent<engine::ui::RectTransform>().sizeDelta = {200.f, 80.f};
    auto& buildText = CoinsText(canvasObject, "BuildCoinsText", {1.f, 0.9f, 0.2f, 1.f});
    auto& upgradeText = CoinsText(canvasObject, "UpgradeCoinsText", {0.6f, 0.9f, 1.f, 1.f});

    auto* towers = Local("Towers", root, {0.f, 0.1f, 0.f});
    auto* coinTarget = Local("CoinTarget", root, {0.f, 0.3f, 0.f});
    auto* coinTargetTower = Local("CoinTargetTower", root, {0.f, 1.6f, 0.f});
    auto* fxPoint = Local("UpgradeFxPoint", root, {0.f, 1.f, 0.f});

    auto& view = root->template AddComponent<View>();
    view.fillProgressBar = &bar;
    view.towersContainer = &towers->transform();
    view.upgradeFxPoint = &fxPoint->transform();
    view.buildCoinsText = &buildText;
    view.upgradeCoinsText = &upgradeText;
    view.coinTarget = &coinTarget->transform();
    view.coinTargetTower = &coinTargetTower->transform();
    view.upgradeTrigger = &upgradeSender;
    view.buildTrigger = &buildSender;
    view.towerIcon = icon;
    view.buyCircleTrigger = {circle};
    view.towerInfoPanel = &BuildTowerInfoPanel(*root, 4.2f);
    // Takes the first three towers, in asset order, with a showing level of at most 1, skipping
    // null entries. The view keeps raw pointers, so the assets must be loaded before the point is
    // built and must outlive it.
    for (const auto& tower : GameAssets::Towers())
        if (tower && tower->ShowingLevel <= 1 && view.pointStartTowers.size() < 3)
            view.pointStartTowers.push_back(tower.get());
    return view;
}

// The camp's own points: a fixed stage list each.
void RegisterCampPoint(Prefabs type, std::vector<TowerUpgradingStageInfo> stages, glm::vec4 color) {
    // The lambda captures by value because it runs after this function has returned, and it copies
    // the stages into each point it builds.
    engine::Resources::RegisterTemplate(
        EnumHelper::ToDescription(type), [type, stages, color](GameObject* parent) {
            auto& view = BuildPoint<CampTowerPointView>("CampTowerPoint", parent, color);
            view.pointType = type;
            // The trigger's parent is the button itself, so turning this transform moves the
            // button's look and its collider together.
            view.upgradePointTransform =
                view.upgradeTrigger ? view.upgradeTrigger->transform().parent() : nullptr;
            view.upgradingStages = stages;
            view.sellPrice = 50;
            // Activation comes last so that the view wakes with its type, stages and price already
            // set.
            view.gameObject().SetActive(true);
            return &view.gameObject();
        });
}

} // namespace

// Unlike the camp points, this one is built straight away, without a registered template.
BaseTowerPointView& BuildTowerPoint(GameObject* parent, glm::vec3 position,
                                    std::vector<TowerUpgradingStageInfo> stages, int sellPrice) {
    auto& view = BuildPoint<TowerPointView>("TowerPoint", parent, {0.6f, 0.6f, 0.65f, 1.f});
    view.transform().SetPosition(position);
    view.upgradingStages = std::move(stages);
    view.sellPrice = sellPrice;
    view.gameObject().SetActive(true);
    return view;
}

// Each stage pairs a price with a tower type stored as an int, in building order. The default
// point costs 80, 160 and 300, or 540 in all; the Tesla point has two stages, 380 in all. Must run
// before either template is instantiated.
void RegisterTowerPointTemplates() {
    RegisterCampPoint(Prefabs::CampTowerPoint_Default,
                      {{80, static_cast<int>(TowerType::Default)},
                       {160, static_cast<int>(TowerType::Upgraded_1)},
                       {300, static_cast<int>(TowerType::Upgraded_2)}},
                      {0.55f, 0.6f, 0.7f, 1.f});
    RegisterCampPoint(
        Prefabs::CampTowerPoint_Tesla,
        {{120, static_cast<int>(TowerType::DefaultTesla)}, {260, static_cast<int>(TowerType::Tesla_1)}},
        {0.6f, 0.55f, 0.75f, 1.f});
}

void RegisterTowerUpgradeFxTemplate() {
    // The upgrade flash: a short-lived gold puff (the point destroys it after a second).
    const std::string fxPath = EnumHelper::ToDescription(Prefabs::TowerUpgradeFx);
    engine::Resources::RegisterTemplate(fxPath, [](GameObject* parent) {
        auto* fx = GameObject::Create("TowerUpgradeFx", parent);
        engine::AddLook(fx, PrimitiveShape::Sphere, glm::vec3(1.8f), {1.f, 0.85f, 0.2f, 0.45f});
        // The tween starts as the puff is created and works on its transform, so it has to end
        // before the point destroys the object.
        tween::Scale(fx->transform(), 0.2f, 0.9f);
        return fx;
    });
}
