#include "interface/tutorials/TutorialScene.h"

#include "core/hints/NavigationHint.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "interface/SceneDataValues.h"
#include "interface/tutorials/BasicTutorialEffectView.h"
#include "interface/tutorials/HintDirectionArrowView.h"

using scene_data::Point;
using scene_data::Value;
using scene_data::Where;

HintDirectionArrowView& BuildHintArrow(const json::Json& section, engine::Transform* hero,
                                       const std::string& file) {
    const Where where{"TutorialScene", file, "Tutorials.HintArrow"};
    const json::Json& j = section.is_object() ? section : json::Json::object();
    // Built inactive: the arrow wakes hidden and shows with its first target.
    auto* root = engine::GameObject::Create("HintDirectionArrow", nullptr, false);
    auto* lineObject = engine::GameObject::Create("Line", root);
    lineObject->transform().localPosition = {0.f, 0.05f, 0.f};
    auto& line = lineObject->AddComponent<engine::LineRenderer>();
    Value(j, "lineWidth", line.width, where);
    std::vector<float> color{1.f, 0.9f, 0.25f};
    Value(j, "color", color, where);
    if (color.size() >= 3) line.material().color = {color[0], color[1], color[2], 1.f};
    auto* arrow = engine::GameObject::Create("Arrow", root);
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
    for (const auto& id : ids) {
        NavigationHint* found = nullptr;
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
