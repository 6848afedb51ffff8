#include "battle/states/FakeEnemyTemplates.h"

#include <string>
#include <string_view>

#include "battle/enemy/EnemyTemplates.h"

#include "battle/states/FakeEnemy.h"
#include "core/prefabs/FakeEnemyType.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"

void RegisterFakeEnemyTemplates() {
    for (const auto& member : EnumMembers<FakeEnemyType>::All()) {
        // A placed enemy stands in the look of the enemy kind of the same name, which takes its place.
        EnemyType type = EnemyType::Default;
        for (const auto& kind : EnumMembers<EnemyType>::All())
            if (std::string_view(kind.name) == member.name) type = kind.value;
        engine::Resources::RegisterTemplate(
            std::string(member.description), [type](engine::GameObject* parent) {
                auto* object = engine::GameObject::Create("PlacedEnemy", parent);
                AddEnemyLook(*object, type);
                object->AddComponent<FakeEnemy>().Type = type;
                return object;
            });
    }
}
