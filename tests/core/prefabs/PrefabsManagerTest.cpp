/*
 * Checks how enum values become template paths and how PrefabsManager turns those paths into
 * prefabs and caches them. The first two tests need no engine: they compare EnumHelper's
 * descriptions with fixed expectations. The fixture tests register small builders in
 * engine::Resources, then load by enum value or by path and read the built object's name to see
 * which builder answered. Resources and Log are reached through static calls and outlive a single
 * test, so SetUp clears both before the manager is used.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/prefabs/FakeEnemyType.h"
#include "core/prefabs/PrefabsManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

// A set drops repeats, so two members that share a path leave it smaller than the member count.
// That is how the test below notices a duplicate.
template <class E> std::set<std::string> Paths() {
    std::set<std::string> out;
    for (const auto& m : EnumMembers<E>::All())
        out.insert(EnumHelper::ToDescription(m.value));
    return out;
}

TEST(EnumHelperTest, EveryTemplateEnumerationHasItsMembersAndDistinctPaths) {
    struct Case {
        const char* name;
        std::size_t members;
        std::set<std::string> paths;
    };
    // Members without a path of their own count too. DeathFxType gives 2 entries: the path of
    // TankExplosion and the plain text "None".
    const Case cases[] = {
        {"Prefabs", 24, Paths<Prefabs>()},          {"BulletType", 18, Paths<BulletType>()},
        {"PooledFxType", 7, Paths<PooledFxType>()}, {"ShootFxType", 6, Paths<ShootFxType>()},
        {"DeathFxType", 2, Paths<DeathFxType>()},   {"SpawnFxType", 2, Paths<SpawnFxType>()},
        {"EnemyType", 12, Paths<EnemyType>()},      {"TowerType", 16, Paths<TowerType>()},
        {"WeaponType", 9, Paths<WeaponType>()},     {"FakeEnemyType", 8, Paths<FakeEnemyType>()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.paths.size(), c.members);
    }
}

TEST(EnumHelperTest, DescriptionsNamesAndNumbers) {
    struct Case {
        std::string actual;
        std::string expected;
    };
    const Case cases[] = {
        {EnumHelper::ToDescription(Prefabs::AudioSourceObject), "Prefabs/AudioSource"},
        {EnumHelper::ToDescription(Prefabs::TowerPanel), "Prefabs/UI/TowerPanel"},
        {EnumHelper::ToDescription(BulletType::DefaultBullet_Big), "Prefabs/Bullets/DefaultBulletBig"},
        {EnumHelper::ToDescription(PooledFxType::EnemySlowingFx), "Prefabs/Fx/FreezeCloud"},
        {EnumHelper::ToDescription(ShootFxType::PlayerShootFx), "Prefabs/Fx/ShootFx/PlayerShoot"},
        {EnumHelper::ToDescription(EnemyType::Lvl_2_Armor), "Prefabs/Enemies/EnemyLvl2_1"},
        {EnumHelper::ToDescription(TowerType::UpgradeShotgunTower_3),
         "Prefabs/Towers/Shotgun/UpgradeShotgunTower_3"},
        {EnumHelper::ToDescription(WeaponType::Firethrower), "Prefabs/Weapons/Firethrower"},
        {EnumHelper::ToDescription(DeathFxType::TankExplosion), "Prefabs/Fx/DeathFx/ExplosionFx"},
        {EnumHelper::ToDescription(SpawnFxType::SpawnFx), "Prefabs/Fx/SpawnFx/SpawnFx"},
        {EnumHelper::ToDescription(FakeEnemyType::Kami),
         "Prefabs/Enemies/FakeEnemies/Fake_DefaultEnemy_Kami"},
        // No description: the member's name.
        {EnumHelper::ToDescription(DeathFxType::None), "None"},
        {EnumHelper::ToDescription(SpawnFxType::None), "None"},
        // A number that names no member: its decimal text.
        {EnumHelper::ToDescription(static_cast<BulletType>(55)), "55"},
        {EnumHelper::ToDescription(static_cast<TowerType>(-3)), "-3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

// An enumeration outside the template ones. Its number, 5, is what the error text in the test
// below has to show.
enum class Unrelated { Thing = 5 };

class PrefabsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Echo stays off for the length of the test. TearDown turns it on again because the
        // setting belongs to Log and not to the fixture.
        engine::Log::SetEcho(false);
        engine::Log::ClearBuffer();
        engine::Resources::ClearTemplates();
        Register("Prefabs/AudioSource", "Audio");
        Register("Prefabs/Fx/FreezeCloud", "Freeze");
        Register("Prefabs/Towers/Tesla/DefaultTesla", "Tesla");
    }
    void TearDown() override {
        engine::Resources::ClearTemplates();
        engine::Log::SetEcho(true);
    }
    // The builder runs long after this call returns, so it captures the name by value. Registering
    // a path again replaces its builder, which the cache test relies on.
    static void Register(const std::string& path, const std::string& objectName) {
        engine::Resources::RegisterTemplate(path, [objectName](engine::GameObject* parent) {
            return engine::GameObject::Create(objectName, parent);
        });
    }
    static std::string Built(const Prefab& prefab) {
        auto* object = prefab.Instantiate();
        return object ? object->name() : std::string("<none>");
    }
    engine::Engine engine;
    PrefabsManager manager;
};

TEST_F(PrefabsManagerTest, ValuesAndPathsLoadTheSameTemplates) {
    EXPECT_EQ(Built(manager.LoadPrefab(Prefabs::AudioSourceObject)), "Audio");
    EXPECT_EQ(Built(manager.LoadPrefab("Prefabs/AudioSource")), "Audio");
    EXPECT_EQ(Built(manager.LoadPrefab(PooledFxType::EnemySlowingFx)), "Freeze");
    EXPECT_EQ(Built(manager.LoadPrefab(std::string("Prefabs/Fx/FreezeCloud"))), "Freeze");
    EXPECT_EQ(manager.LoadPrefab(PooledFxType::EnemySlowingFx).path, "Prefabs/Fx/FreezeCloud");
    EXPECT_EQ(engine::Log::CountErrors(), 0u);
}

TEST_F(PrefabsManagerTest, MissingTemplatesAndForeignValuesLogAndGiveNothing) {
    // PlaneBomb_0 has a path, but SetUp registers nothing under it. The result is an empty Prefab
    // that tests false and instantiates to null, with one error naming the path.
    const Prefab missing = manager.LoadPrefab(BulletType::PlaneBomb_0);
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.Instantiate(), nullptr);
    EXPECT_EQ(engine::Log::CountErrors("No template at path: Prefabs/Bullets/PlaneBomb_0"), 1u);

    EXPECT_FALSE(manager.LoadPrefab(DeathFxType::None)); // "None" is not a template
    EXPECT_FALSE(manager.LoadPrefab(Unrelated::Thing));
    // Counted before the direct path lookup below, so the single error belongs to the load alone.
    EXPECT_EQ(engine::Log::CountErrors("Not found source type from prefab type object: 5"), 1u);
    // A foreign enum value has no path and gives empty text, while a string is passed through
    // unchanged even though no template exists under it.
    EXPECT_EQ(PrefabsManager::GetPrefabPathFromEnumObject(Unrelated::Thing), "");
    EXPECT_EQ(PrefabsManager::GetPrefabPathFromEnumObject("Prefabs/Any"), "Prefabs/Any");
}

TEST_F(PrefabsManagerTest, StartUpListsAreServedFromTheCache) {
    // Four values go in, but AudioSourceObject is there twice, so three paths remain: AudioSource,
    // BorderObject and DefaultTesla.
    manager.Init({Prefabs::AudioSourceObject, Prefabs::BorderObject, Prefabs::AudioSourceObject},
                 {TowerType::DefaultTesla});
    // One entry per path; the missing BorderObject is cached as nothing.
    EXPECT_EQ(manager.CachedPrefabsCount(), 3u);
    EXPECT_EQ(engine::Log::CountErrors("No template at path: Prefabs/BorderObject"), 1u);

    // Replacing the registered builders shows whether a load goes back to the resources.
    Register("Prefabs/Towers/Tesla/DefaultTesla", "TeslaReloaded");
    Register("Prefabs/BorderObject", "BorderLate");
    Register("Prefabs/Fx/FreezeCloud", "FreezeReloaded");
    // DefaultTesla was loaded by Init, so the old builder still answers. BorderObject stays empty
    // for the same reason: a failed lookup is cached like a successful one.
    EXPECT_EQ(Built(manager.LoadPrefab(TowerType::DefaultTesla)), "Tesla");
    EXPECT_FALSE(manager.LoadPrefab(Prefabs::BorderObject));
    // FreezeCloud was not in the start-up lists. This is its first load, so it reaches the
    // resources and finds the new builder.
    EXPECT_EQ(Built(manager.LoadPrefab(PooledFxType::EnemySlowingFx)), "FreezeReloaded");

    // A new context's manager starts with an empty template cache.
    PrefabsManager next;
    EXPECT_EQ(Built(next.LoadPrefab(TowerType::DefaultTesla)), "TeslaReloaded");
}

} // namespace
