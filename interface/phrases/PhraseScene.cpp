/*
 * Builds the phrase objects from scene data. Under one root object, AddFamily creates a child with
 * a trigger component for each family and reads its records, the common fields first and then the
 * family's own through an overload of ReadOwn. BuildPanel assembles the bubble under the hero. At
 * the end the raw pointers to both go into the options, while the game objects keep the
 * components. Nothing is connected to game signals here; that takes a later Init on each family,
 * once its records are in place.
 */
#include "interface/phrases/PhraseScene.h"

#include "core/options/CharacterPhrasesOptions.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/SceneDataValues.h"
#include "interface/phrases/CharacterPhrasesPanel.h"
#include "interface/phrases/PhraseEvents.h"

namespace {

using scene_data::Value;
using scene_data::Where;

// Fields shared by all phrases. AddFamily calls this before ReadOwn, both with the same entry and
// the same location for messages.
void ReadPhrase(const json::Json& j, PhraseEvent& p, const Where& w) {
    Value(j, "Id", p.Id, w);
    Value(j, "ShowOnce", p.ShowOnce, w);
    Value(j, "Priority", p.Priority, w);
    Value(j, "Text", p.Text, w);
    Value(j, "ShowingChance", p.ShowingChance, w);
    scene_data::Vec2(j, "MinMaxDuration", p.MinMaxDuration, w);
}

void ReadOwn(const json::Json& j, EnemyKilledPhraseEvent& r, const Where& w) {
    Value(j, "KillStreak", r.KillStreak, w);
    Value(j, "AllTypes", r.AllTypes, w);
    // The JSON holds plain numbers, so they are read as ints and cast one by one. The list matters
    // only when AllTypes is false.
    std::vector<int> types;
    Value(j, "Types", types, w);
    for (int t : types)
        r.Types.push_back(static_cast<EnemyType>(t));
}
void ReadOwn(const json::Json& j, CurrencyCollectedPhraseEvent& r, const Where& w) {
    // Read through an int so the range can be checked before the cast. A number below 0 or above
    // Ticket goes to w.Bad and the record keeps the currency it had, Soft by default.
    int type = static_cast<int>(r.currencyType);
    Value(j, "currencyType", type, w);
    if (type >= 0 && type <= static_cast<int>(CurrencyType::Ticket))
        r.currencyType = static_cast<CurrencyType>(type);
    else
        w.Bad("currencyType");
    Value(j, "collectedAmount", r.collectedAmount, w);
}
void ReadOwn(const json::Json& j, AttackStartedPhraseEvent& r, const Where& w) {
    Value(j, "enemyStateNum", r.enemyStateNum, w);
}
void ReadOwn(const json::Json& j, CampDamagedPhraseEvent& r, const Where& w) {
    scene_data::Vec2(j, "hitpointsInterval", r.hitpointsInterval, w);
    Value(j, "useStateNumber", r.useStateNumber, w);
    Value(j, "stateNumber", r.stateNumber, w);
}
void ReadOwn(const json::Json& j, PlayerDeathEvent& r, const Where& w) {
    Value(j, "useStateNumber", r.useStateNumber, w);
    Value(j, "stateNumber", r.stateNumber, w);
    Value(j, "usePlayerLevel", r.usePlayerLevel, w);
    Value(j, "playerLevel", r.playerLevel, w);
}
void ReadOwn(const json::Json& j, StateWinPhraseEvent& r, const Where& w) {
    Value(j, "stateNumber", r.stateNumber, w);
}
void ReadOwn(const json::Json& j, TowerUpgradeEvent& r, const Where& w) {
    Value(j, "towerId", r.towerId, w);
}

// Creates the family's object and component, then fills its records from the "Events" array under
// `key`. The key serves as object name, JSON section and message location alike.
template <class Family>
Family& AddFamily(engine::GameObject* root, const json::Json& section, const char* key, const Where& where) {
    auto& family = engine::GameObject::Create(key, root)->AddComponent<Family>();
    const json::Json& j = scene_data::Section(section, key);
    const Where w = where.Nested(key);
    auto it = j.find("Events");
    // A family without events is still created and returned, so its place in the options list is
    // filled and its streak delay can be set.
    if (it == j.end()) return family;
    if (!it->is_array()) {
        w.Bad("Events");
        return family;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json::Json& e = (*it)[i];
        // Puts the entry's index into the location, so a problem in the third entry is reported
        // under "Events[2]".
        const Where ew = w.Nested("Events[" + std::to_string(i) + "]");
        if (!e.is_object()) {
            ew.Bad("");
            // A bad entry is left out and the rest are still read, so positions in `records` may
            // differ from those in the JSON.
            continue;
        }
        // This reference is good only until the next emplace_back, which may move the records.
        // That does no harm here because nothing points into the list or listens to the signals
        // yet.
        auto& record = family.records.emplace_back();
        ReadPhrase(e, record, ew);
        // The record's type picks the ReadOwn overload at compile time; a new family needs its own
        // overload.
        ReadOwn(e, record, ew);
    }
    return family;
}

// Makes two levels because the panel's LateUpdate turns its parent: the holder sits over the hero
// and rotates, and the panel below it carries the graphics. Without a hero the holder is created
// with no parent.
CharacterPhrasesPanel& BuildPanel(const json::Json& j, engine::Transform* hero, const Where& where) {
    // The holder turns to the camera; the panel fades.
    auto* holder = engine::GameObject::Create("CharacterPhrasesHolder", hero ? &hero->gameObject() : nullptr);
    // Starting value for the height above the hero's origin, used for the local position below.
    float height = 3.2f;
    Value(j, "height", height, where);
    holder->transform().SetLocalPosition({0.f, height, 0.f});
    // Created inactive and switched on at the end, so the panel component has its group, layout
    // and text before it goes live.
    auto* panelObject = engine::GameObject::Create("CharacterPhrasesPanel", holder, false);
    // Shrinks canvas units to world size: the 330 by 70 panel comes to 11.55 by 2.45 units in the
    // holder's space.
    panelObject->transform().SetLocalScale(glm::vec3(0.035f));
    panelObject->AddComponent<engine::ui::Canvas>().renderMode = engine::ui::RenderMode::WorldSpace;
    auto& rect = panelObject->AddComponent<engine::ui::RectTransform>();
    rect.sizeDelta = {330.f, 70.f};
    auto& group = panelObject->AddComponent<engine::ui::CanvasGroup>();
    // Begins invisible, which is where the first Show starts its fade.
    group.alpha = 0.f;
    // The bubble hangs over the playing field, so it must not catch pointer input.
    group.blocksRaycasts = false;
    panelObject->AddComponent<engine::ui::Image>().color = {1.f, 1.f, 1.f, 0.92f};
    auto& layout = panelObject->AddComponent<engine::ui::HorizontalLayoutGroup>();
    auto* textObject = engine::GameObject::Create("PhraseText", panelObject);
    textObject->AddComponent<engine::ui::RectTransform>().sizeDelta = {320.f, 64.f};
    auto& text = textObject->AddComponent<engine::ui::Text>();
    text.fontSize = 26.f;
    text.alignment = engine::ui::TextAnchor::MiddleCenter;
    text.color = {0.1f, 0.1f, 0.12f, 1.f};
    auto& panel = panelObject->AddComponent<CharacterPhrasesPanel>();
    // Show and Hide work through these pointers; the components belong to the panel object and its
    // text child.
    panel.panelGroup = &group;
    panel.layoutGroup = &layout;
    panel.phraseText = &text;
    Value(j, "fadingSpeed", panel.fadingSpeed, where);
    panelObject->SetActive(true);
    return panel;
}

} // namespace

void BuildCharacterPhrases(const json::Json& section, engine::Transform* hero,
                           CharacterPhrasesOptions* options, const std::string& file) {
    const Where where{"PhraseScene", file, "CharacterPhrases"};
    auto* root = engine::GameObject::Create("CharacterPhrases");
    auto& killed = AddFamily<EnemyKilledPhraseEvents>(root, section, "EnemyKilled", where);
    // The streak delay sits beside "Events" in the family's section, so it is read here and not by
    // the generic AddFamily.
    Value(scene_data::Section(section, "EnemyKilled"), "maxKillstreakDelay", killed.maxKillstreakDelay,
          where.Nested("EnemyKilled"));
    auto& collected = AddFamily<CurrencyCollectedPhraseEvents>(root, section, "CurrencyCollected", where);
    Value(scene_data::Section(section, "CurrencyCollected"), "maxCollectingStreakDelay",
          collected.maxCollectingStreakDelay, where.Nested("CurrencyCollected"));
    // Listed in the order of PhraseEventType's values, from EnemyKilled 0 to AttackStarted 6. The
    // two families with a delay were built above and only take their places here.
    std::vector<IPhraseEventsFamily*> families{
        &killed,
        &AddFamily<TowerUpgradePhraseEvents>(root, section, "TowerUpgraded", where),
        &AddFamily<StateWinPhraseEvents>(root, section, "StateWin", where),
        &AddFamily<PlayerDeathPhraseEvents>(root, section, "PlayerDeath", where),
        &AddFamily<CampDamagedPhraseEvents>(root, section, "CampDamaged", where),
        &collected,
        &AddFamily<AttackStartedPhraseEvents>(root, section, "AttackStarted", where),
    };
    auto& panel = BuildPanel(scene_data::Section(section, "Panel"), hero, where.Nested("Panel"));
    // Without options the objects still exist in the scene, but nothing receives the pointers to
    // them.
    if (!options) return;
    options->PhraseEvents = families;
    options->PhrasesPanel = &panel;
}
