#include "battle/states/FakeEnemyTemplates.h"

#include "battle/states/FakeEnemy.h"
#include "core/prefabs/FakeEnemyType.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/render/Renderer.h"

void RegisterFakeEnemyTemplates() {
    for (const auto& member : EnumMembers<FakeEnemyType>::All()) {
        const bool spider = member.value == FakeEnemyType::Spider_Lvl_1 || member.value == FakeEnemyType::Spider_Lvl_2;
        const float shade = 0.55f + 0.08f * static_cast<float>(static_cast<int>(member.value) % 5);
        engine::Resources::RegisterTemplate(std::string(member.description), [spider, shade](engine::GameObject* parent) {
            auto* object = engine::GameObject::Create("PlacedEnemy", parent);
            auto& look = object->AddComponent<engine::Renderer>();
            look.shape = spider ? engine::PrimitiveShape::Sphere : engine::PrimitiveShape::Capsule;
            look.size = spider ? glm::vec3(1.f, 0.6f, 1.f) : glm::vec3(0.8f, 1.8f, 0.8f);
            look.center = spider ? glm::vec3(0.f, 0.3f, 0.f) : glm::vec3(0.f, 0.9f, 0.f);
            look.color = {shade, 0.2f, 0.2f, 1.f};
            object->AddComponent<FakeEnemy>();
            return object;
        });
    }
}
