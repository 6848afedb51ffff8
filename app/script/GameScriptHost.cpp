#include "app/script/GameScriptHost.h"

#include "battle/currency/CurrencyContainerView.h"
#include "battle/enemy/BaseEnemyView.h"
#include "battle/flag/StateFlag.h"
#include "core/model/IEnemy.h"
#include "core/model/IGameModel.h"
#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "core/views/SceneViewType.h"
#include "core/views/ViewsManager.h"
#include "di/Context.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/backends/Backend.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

namespace ironcamp {

namespace {
constexpr int kFinger = engine::InputFeed::kMouseFingerId;

// The first active object (in scene order) under the root `o` tagged `tag`. Going down from an active
// object, a child is active in the hierarchy exactly when it is active itself.
engine::GameObject* FindByTag(engine::GameObject* o, const std::string& tag) {
    if (!o->activeSelf()) return nullptr;
    if (o->CompareTag(tag)) return o;
    for (auto& c : o->children())
        if (auto* f = FindByTag(c, tag)) return f;
    return nullptr;
}
} // namespace

void GameScriptHost::PointerDown(glm::vec2 p) {
    engine::InputFeed::TouchDown(kFinger, p.x, p.y);
}
void GameScriptHost::PointerMove(glm::vec2 p) {
    engine::InputFeed::TouchMove(kFinger, p.x, p.y);
}
void GameScriptHost::PointerUp(glm::vec2 p) {
    engine::InputFeed::TouchUp(kFinger, p.x, p.y);
}

bool GameScriptHost::TapButton(const std::string& name) {
    return engine::ui::UiInput::TapButton(name);
}

// NAME is an active object's name, or a path "Parent/Child/..." from such an object down to a
// descendant, for names that several objects share (each region has its own "Flag").
std::optional<glm::vec3> GameScriptHost::WorldPositionOf(const std::string& objectName) {
    const auto slash = objectName.find('/');
    engine::GameObject* o = engine::GameObject::Find(objectName.substr(0, slash));
    for (auto at = slash; o && at != std::string::npos;) {
        const auto next = objectName.find('/', at + 1);
        o = o->FindInChildren(objectName.substr(at + 1, next == std::string::npos ? next : next - at - 1));
        at = next;
    }
    if (o && o->activeInHierarchy()) return o->transform().position();
    return std::nullopt;
}

bool GameScriptHost::IsReady() {
    auto* engine = engine::Engine::TryCurrent();
    return engine && !engine->Scenes().GetSceneByName("LoadingScene") && di::Context::Current();
}

std::optional<glm::vec3> GameScriptHost::HeroPosition() {
    // Until loading has ended and the context runs, nobody listens to the finger.
    if (!IsReady()) return std::nullopt;
    auto* engine = engine::Engine::TryCurrent();
    for (auto* scene : engine->Scenes().AllScenes())
        for (auto* root : scene->GetRootGameObjects())
            if (auto* hero = FindByTag(root, "Player")) return hero->transform().position();
    return std::nullopt;
}

glm::vec2 GameScriptHost::ScreenSize() {
    return {static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
}

bool GameScriptHost::Screenshot(const std::string& path) {
    return backend.Screenshot(path);
}

bool GameScriptHost::Key(const std::string& key) {
    if (key != "back" && key != "escape") return false;
    engine::InputFeed::KeyDown(engine::KeyCode::Escape);
    engine::InputFeed::KeyUp(engine::KeyCode::Escape);
    return true;
}

bool GameScriptHost::ShowPopup(const std::string& name) {
    auto* context = di::Context::Current();
    auto* views = context ? context->injectionBinder().TryGet<ViewsManager>() : nullptr;
    if (!views) return false;
    for (int value = 0; value <= static_cast<int>(SceneViewType::TryWeaponPopup); ++value) {
        const auto type = static_cast<SceneViewType>(value);
        if (SceneViewTypeName(type) != name) continue;
        views->ShowDialogPopup(type);
        return true;
    }
    return false;
}

bool GameScriptHost::Holds(const ScriptCondition& condition) {
    using K = ScriptCondition::Kind;
    // While the game loads nothing is on the field and no popup is up.
    if (!IsReady()) return false;
    auto* engine = &engine::Engine::Current();
    auto& in = di::Context::Current()->injectionBinder();
    switch (condition.kind) {
    case K::FlagOpen: {
        auto* states = in.TryGet<StatesManager>();
        IEnemyState* region = states ? states->CurrentEnemyState() : nullptr;
        return region && region->Flag().IsCapturingAllowed();
    }
    case K::DefendersLeft: {
        auto* model = in.TryGet<IGameModel>();
        if (!model || !model->EnemySpawningBarracks().empty()) return false;
        bool any = false;
        for (auto& h : model->AttackingEnemies())
            if (IEnemy* enemy = h.Get(); enemy && !enemy->IsDead()) {
                if (enemy->IsAttackingCamp()) return false;
                any = true;
            }
        return any;
    }
    case K::NoEnemies:
        for (auto* enemy : engine->FindObjectsOfType<BaseEnemyView>())
            if (!enemy->IsDead()) return false;
        return true;
    case K::NoPopup:
    case K::Popup: {
        auto* views = in.TryGet<ViewsManager>();
        if (!views) return condition.kind == K::NoPopup;
        if (condition.kind == K::NoPopup) return views->ActiveSceneViews.empty();
        for (auto& info : views->ActiveSceneViews)
            if (SceneViewTypeName(info->Type) == condition.name) return true;
        return false;
    }
    case K::Shown:
        if (auto* button = engine::ui::UiInput::FindButton(condition.name)) return button->IsInteractable();
        // Else an element on a canvas: a world object of the same name (a tower point's helper) is no
        // part of what the player is shown.
        return engine->FindObjectOfType<engine::ui::RectTransform>([&](engine::ui::RectTransform* element) {
            return element->gameObject().name() == condition.name;
        }) != nullptr;
    }
    return false;
}

void GameScriptHost::Quit() {
    engine::Application::Quit();
}

std::optional<glm::vec3> GameScriptHost::NearestCoinPile() {
    auto hero = HeroPosition();
    if (!hero) return std::nullopt;
    std::optional<glm::vec3> best;
    float bestDistance = 0.f;
    for (auto* pile : engine::Engine::Current().FindObjectsOfType<CurrencyContainerView>()) {
        if (pile->IsCollected() || pile->CurrencyAmount() <= 0) continue; // flying in, or nothing to take
        const glm::vec3 at = pile->transform().position();
        const float d = glm::distance(glm::vec2(at.x, at.z), glm::vec2(hero->x, hero->z));
        if (!best || d < bestDistance) best = at, bestDistance = d;
    }
    return best;
}

} // namespace ironcamp
