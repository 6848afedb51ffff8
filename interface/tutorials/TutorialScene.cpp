/*
 * Assembles the tutorial objects in code, puts a view component on each and fills its public
 * fields, so that the views need no knowledge of the scene data. The builders that read a section
 * work from their key paths in a Where, which names the place of a bad value in the log.
 * Activation order matters: the hint arrow and the upgrade canvas stay inactive until their views
 * are filled, and only then are switched on. Each builder returns the view it added, which lives
 * on the object just created.
 */
#include "interface/tutorials/TutorialScene.h"

#include "core/hints/NavigationHint.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "interface/SceneDataValues.h"
#include "interface/tutorials/BasicTutorialEffectView.h"
#include "interface/tutorials/HandTutorial.h"
#include "interface/tutorials/HintDirectionArrowView.h"
#include "interface/tutorials/UpgradeTutorialEffectView.h"

using engine::ui::RectOf;
using scene_data::Point;
using scene_data::Value;
using scene_data::Where;

HintDirectionArrowView& BuildHintArrow(const json::Json& section, engine::Transform* hero,
                                       const std::string& file) {
    const Where where{"TutorialScene", file, "Tutorials.HintArrow"};
    // Anything but a JSON object is read as an empty one, so the keys below simply keep their
    // defaults.
    const json::Json& j = section.is_object() ? section : json::Json::object();
    // Built inactive: the arrow wakes hidden and shows with its first target.
    auto* root = engine::GameObject::Create("HintDirectionArrow", nullptr, false);
    auto* lineObject = engine::GameObject::Create("Line", root);
    lineObject->transform().SetLocalPosition({0.f, 0.05f, 0.f});
    auto& line = lineObject->AddComponent<engine::LineRenderer>();
    Value(j, "lineWidth", line.width, where);
    std::vector<float> color{1.f, 0.9f, 0.25f};
    Value(j, "color", color, where);
    // Fewer than three numbers leave the material's own colour; a fourth is ignored, as alpha is
    // set to 1 here.
    if (color.size() >= 3) line.material().color = {color[0], color[1], color[2], 1.f};
    auto* arrow = engine::GameObject::Create("Arrow", root);
    // The box takes its colour from the line's material, so this has to come after the colour has
    // been read.
    engine::AddLook(arrow, engine::PrimitiveShape::Box, {0.35f, 0.2f, 2.f}, line.material().color,
                    {0.f, 1.f, 1.5f});
    auto& view = root->AddComponent<HintDirectionArrowView>();
    view.lineRenderer = &line;
    view.arrow = arrow;
    view.follow = hero;
    Value(j, "scalingTime", view.scalingTime, where);
    Value(j, "hidingDistance", view.hidingDistance, where);
    Value(j, "fadingTime", view.fadingTime, where);
    Value(j, "distanceBeforeTarget", view.distanceBeforeTarget, where);
    // Placed at the hero before the first activation; from then on the view's own FollowHero keeps
    // it there.
    if (hero) root->transform().SetPosition(hero->position());
    // Awake registers the view; it hides itself until it has a target.
    root->SetActive(true);
    root->SetActive(false);
    return view;
}

BasicTutorialEffectView& BuildBasicTutorial(const json::Json& section,
                                            const std::vector<NavigationHint*>& hints,
                                            const std::string& file) {
    const Where where{"TutorialScene", file, "Tutorials.BasicTutorial"};
    const json::Json& j = section.is_object() ? section : json::Json::object();
    auto* root = engine::GameObject::Create("BasicTutorial");
    auto* point = engine::GameObject::Create("InitCurrencyPoint", root);
    // A missing key is silent, while a value that is no point is logged. Either way the point
    // object exists, so the view's pointer below is set.
    if (auto it = j.find("initCurrencyPoint"); it != j.end()) {
        if (auto p = Point(*it))
            point->transform().SetPosition(*p);
        else
            where.Bad("initCurrencyPoint");
    }
    auto& view = root->AddComponent<BasicTutorialEffectView>();
    view.initCurrencyPoint = &point->transform();
    std::vector<std::string> ids;
    Value(j, "navigationHints", ids, where);
    // The order of the ids is the order of the steps. An unknown id closes up the list: from a, b,
    // c with no hint b, the view gets a and c, and c becomes step 1 counting from 0.
    for (const auto& id : ids) {
        NavigationHint* found = nullptr;
        // The search does not stop at a match, so if two hints share an id the later one is taken;
        // null entries are skipped.
        for (NavigationHint* hint : hints)
            if (hint && hint->id == id) found = hint;
        if (found)
            view.navigationHints.push_back(found);
        else
            engine::Log::Error("TutorialScene -> " + file +
                               " -> Tutorials.BasicTutorial.navigationHints: no hint " + id +
                               "; its step is left out");
    }
    return view;
}

UpgradeTutorialEffectView&
BuildUpgradeTutorial(const json::Json& section,
                     const std::function<engine::GameObject*(const std::string&)>& find,
                     const std::string& file) {
    const Where where{"TutorialScene", file, "Tutorials.UpgradeTutorial"};
    const json::Json& j = section.is_object() ? section : json::Json::object();
    // Above the popups (50): the overlay covers an open upgrade popup too.
    auto* canvas = engine::ui::CreateCanvas("UpgradeTutorialCanvas", 60);
    // Switched off while it is filled, so that the view added below wakes with its fields in place
    // when the canvas is switched on at the end.
    canvas->SetActive(false);
    auto* overlay = engine::ui::CreateUiObject("UpgradeTutorialOverlay", canvas);
    RectOf(*overlay).Stretch();
    auto& group = overlay->AddComponent<engine::ui::CanvasGroup>();
    // Starts transparent: stage 0 has no fade-out of its own and only raises the alpha from here.
    group.alpha = 0.f;
    overlay->SetActive(false); // shown while the tutorial runs
    // A bare rect with nothing drawn in it. The background uses it as its cutout, and
    // ChangeMaskPosition moves and sizes it for each stage.
    auto* mask = engine::ui::CreateUiObject("UpgradeTutorialMask", overlay);
    auto* background = engine::ui::CreateUiObject("UpgradeTutorialBackground", overlay);
    RectOf(*background).Stretch();
    auto& dark = background->AddComponent<engine::ui::Image>();
    dark.color = {0.f, 0.f, 0.f, 0.7f};
    dark.cutout = &RectOf(*mask); // drawn and hit everywhere but the hole
    auto* description = engine::ui::CreateUiObject("UpgradeTutorialDescription", overlay, {900.f, 140.f});
    // A backing of its own keeps the text readable over whatever the darkening layer covers.
    auto& backing = description->AddComponent<engine::ui::Image>();
    backing.color = {0.05f, 0.05f, 0.08f, 0.9f};
    // Neither this backing nor the text takes pointer hits, so the description itself blocks no
    // press on what lies under it.
    backing.raycastTarget = false;
    auto& text = description->AddComponent<engine::ui::Text>();
    text.fontSize = 56.f;
    text.alignment = engine::ui::TextAnchor::MiddleCenter;
    text.raycastTarget = false;

    auto& view = canvas->AddComponent<UpgradeTutorialEffectView>();
    view.fadingGroup = &group;
    view.maskImage = &RectOf(*mask);
    view.background = &RectOf(*background);
    view.descriptionText = &text;
    Value(j, "fadingSpeed", view.fadingSpeed, where);
    // Tells a path that was not given from one that leads nowhere: an empty path gives null
    // without a word, while a path that finds no object, or a missing find function, is logged
    // under the given key.
    auto resolve = [&](const std::string& path, const char* key) -> engine::GameObject* {
        if (path.empty()) return nullptr;
        engine::GameObject* o = find ? find(path) : nullptr;
        if (!o)
            engine::Log::Error("TutorialScene -> " + file + " -> " + where.path + "." + key + ": no object " +
                               path);
        return o;
    };
    // No stages at all is accepted silently and leaves the list empty; only a value of the wrong
    // type is reported.
    if (auto it = j.find("stages"); it != j.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json::Json& stage = (*it)[i];
            // The index goes into the key path, so a bad field in the second entry is logged under
            // stages[1].
            const Where sw = where.Nested("stages[" + std::to_string(i) + "]");
            TutorialStepInfo info;
            std::string target;
            Value(stage, "target", target, sw);
            Value(stage, "childNum", info.ChildNum, sw);
            Value(stage, "description", info.Description, sw);
            // An unresolved target leaves the rect null, but the stage is still added, so later
            // stages keep their numbers. The mediator refuses to start without a control for stage
            // 0, while the control of a later stage can still be supplied from the opened popup.
            if (auto* o = resolve(target, "stages.target")) info.MaskTargetRect = &RectOf(*o);
            view.tutorialStepInfos.push_back(info);
        }
    } else if (j.contains("stages")) {
        where.Bad("stages");
    }
    std::string buttonGroup;
    Value(j, "buttonGroup", buttonGroup, where);
    if (auto* button = resolve(buttonGroup, "buttonGroup")) {
        auto* g = button->GetComponent<engine::ui::CanvasGroup>();
        // A group already on the button is reused, so its fade acts on the same alpha that other
        // code on the button sees; one is added only where there is none.
        view.upgradeButtonGroup = g ? g : &button->AddComponent<engine::ui::CanvasGroup>();
    }
    canvas->SetActive(true);
    return view;
}

HandTutorialView& BuildHandTutorial(engine::GameObject& parent) {
    auto* root = engine::ui::CreateUiObject("HandTutorial", &parent);
    RectOf(*root).Stretch();
    // A swipe up the lower screen, where the stick is dragged.
    auto* trajectory = engine::ui::CreateUiObject("HandTrajectory", root, {24.f, 360.f});
    RectOf(*trajectory).SetAnchoredPosition({0.f, -420.f});
    auto& line = trajectory->AddComponent<engine::ui::Image>();
    line.color = {1.f, 1.f, 1.f, 0.45f};
    // The strip and the hand are only pictures: with raycasts off, a drag over them reaches
    // whatever lies beneath.
    line.raycastTarget = false;
    auto* hand = engine::ui::CreateUiObject("Hand", root, {120.f, 120.f});
    // With centred pivots the 360-high strip around -420 spans -600 to -240, so the hand begins at
    // its lower end.
    RectOf(*hand).SetAnchoredPosition({0.f, -600.f});
    auto& palm = hand->AddComponent<engine::ui::Image>();
    palm.sprite = "Hand";
    palm.color = {1.f, 0.86f, 0.7f, 0.95f};
    palm.raycastTarget = false;
    auto& view = root->AddComponent<HandTutorialView>();
    view.hand = hand;
    view.trajectory = trajectory;
    return view;
}
