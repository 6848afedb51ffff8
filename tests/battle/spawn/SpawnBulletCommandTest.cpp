/*
 * Checks that dispatching the spawn-bullet signal gives a pooled bullet its damage, source,
 * position and way of flying, and puts a muzzle flash beside it. A recording bullet stands behind
 * the default bullet's prefab path, so what the command asked of it can be read back from its
 * fields. A model without a target makes the bullet fly along the muzzle's forward direction; one
 * with a target makes it home in.
 */
#include <optional>

#include "battle/BattleFixture.h"
#include "battle/spawn/SpawnBulletModel.h"
#include "core/pools/BulletsPool.h"
#include "core/pools/IBullet.h"

namespace {

// A bullet that only records how it was fired.
struct RecordingBullet : engine::Component, IBullet {
    std::string id = "bullet";
    BalanceBulletInfo info;
    // Starts as a source that no shot here uses, so finding Tower later shows that the command set
    // it.
    DamageSourceType source = DamageSourceType::Enemy;
    float damage = 5.f;
    // Stays empty until a straight shot is ordered, which tells a bullet that was never sent
    // straight from one sent in some direction.
    std::optional<glm::vec3> direction;
    IEnemy* target = nullptr;
    bool ignoreY = false;

    const std::string& BalanceId() const override { return id; }
    const BalanceBulletInfo& BalanceInfo() const override { return info; }
    void SetBalanceInfo(const BalanceBulletInfo& value) override { info = value; }
    engine::Transform& Transform() const override { return transform(); }
    DamageSourceType SourceType() const override { return source; }
    void SetSourceType(DamageSourceType value) override { source = value; }
    DamageEffectType DamageEffect() const override { return DamageEffectType::None; }
    float EffectAmount() const override { return 0.f; }
    float EffectDuration() const override { return 0.f; }
    float AppliedDamage() const override { return damage; }
    int TargetsInSequence() const override { return 1; }
    void ShootToDirection(const glm::vec3& d) override { direction = d; }
    void ShootToTarget(IEnemy& t, bool ignore) override {
        target = &t;
        ignoreY = ignore;
    }
    void SetCustomDamage(float value) override { damage = value; }
    // A reused bullet must not carry over the damage or the aim of its last shot, so the damage
    // goes back to its own 5.
    void Reset() override {
        damage = 5.f;
        direction.reset();
        target = nullptr;
    }
};

class SpawnBulletCommandTest : public BattleFixture {
protected:
    void SetUp() override {
        // Comes first, because the lines below already use the context it prepares.
        BattleFixture::SetUp();
        // Registered before the bullets pool is initialised, so the pool's default bullets are
        // built from this template.
        engine::Resources::RegisterTemplate("Prefabs/Bullets/DefaultBullet", [](engine::GameObject* parent) {
            auto* object = engine::GameObject::Create("Bullet", parent);
            object->AddComponent<RecordingBullet>();
            return object;
        });
        bulletsContainer = &engine::GameObject::Create("Bullets")->transform();
        In().Get<CommonOptions>().BulletsContainer = bulletsContainer;
        In().Get<BulletsPool>().Init(bulletsContainer);
        muzzle = engine::GameObject::Create("Muzzle");
        muzzle->transform().SetPosition({0.f, 1.f, 0.f});
        // Raised by 1 and facing +z, so both the position and the direction of a shot can be told
        // from default values.
        muzzle->transform().SetForward({0.f, 0.f, 1.f});
    }

    // Fires one shot and returns the bullet found in the scene. With several present the last one
    // found wins, so the loop in the test switches its bullet off before firing again.
    RecordingBullet& Fire(const SpawnBulletModel& model) {
        In().Get<SpawnBulletSignal>().Dispatch(model);
        RecordingBullet* last = nullptr;
        for (auto* b : engine::Engine::Current().FindObjectsOfType<RecordingBullet>())
            last = b;
        EXPECT_NE(last, nullptr);
        return *last;
    }

    engine::Transform* bulletsContainer = nullptr;
    engine::GameObject* muzzle = nullptr;
};

TEST_F(SpawnBulletCommandTest, StraightAndHomingShotsWithTheirDamage) {
    struct Case {
        const char* name;
        float customDamage;
        float damage;
    };
    // A negative custom damage means none was given, so the bullet keeps its own 5. Zero is a real
    // value and makes the shot harmless, and 12 replaces the 5.
    const Case cases[] = {{"own damage", -1.f, 5.f}, {"harmless", 0.f, 0.f}, {"custom", 12.f, 12.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& bullet =
            Fire(SpawnBulletModel(BulletType::DefaultBullet, ShootFxType::PlayerShootFx, nullptr,
                                  &muzzle->transform(), DamageSourceType::Tower, c.customDamage, true));
        EXPECT_FLOAT_EQ(bullet.damage, c.damage);
        EXPECT_EQ(bullet.source, DamageSourceType::Tower);
        ASSERT_TRUE(bullet.direction.has_value());
        EXPECT_EQ(*bullet.direction, glm::vec3(0.f, 0.f, 1.f));
        EXPECT_EQ(bullet.transform().position(), glm::vec3(0.f, 1.f, 0.f));
        // Keeps this bullet from being mistaken for the one fired next.
        bullet.gameObject().SetActive(false);
    }

    // At the muzzle's height and 3 units along x, so the way to it is exactly (1, 0, 0), which the
    // flash is checked against below.
    auto& enemy = TakeEnemy(EnemyType::Default, {3.f, 1.f, 0.f});
    auto& homing = Fire(SpawnBulletModel(BulletType::DefaultBullet, ShootFxType::PlayerShootFx,
                                         engine::Handle<IEnemy>(static_cast<IEnemy*>(&enemy)),
                                         &muzzle->transform(), DamageSourceType::Player, -1.f, false));
    EXPECT_EQ(homing.target, static_cast<IEnemy*>(&enemy));
    // A homing shot must not be given a straight direction as well.
    EXPECT_FALSE(homing.direction.has_value());

    // The muzzle flash faces the target and sits in the bullets container until it goes home.
    auto& flashes = In().Get<FxPool>().ShootFxPools.at(ShootFxType::PlayerShootFx);
    ASSERT_GT(bulletsContainer->childCount(), 0);
    engine::Transform* flash = nullptr;
    // The container is shared with the bullets, so the flash is picked out by its IFx component.
    for (int i = 0; i < bulletsContainer->childCount(); ++i)
        if (bulletsContainer->GetChild(i)->gameObject().GetComponent<IFx>())
            flash = bulletsContainer->GetChild(i);
    ASSERT_NE(flash, nullptr);
    EXPECT_NEAR(glm::distance(flash->forward(), glm::vec3(1.f, 0.f, 0.f)), 0.f, 1e-4f);
    Seconds(0.35f);
    // One flash for each of the four shots, three straight and one homing, and all are back after
    // 0.35 s.
    EXPECT_EQ(flashes.CountIdle(), 4u);
}

} // namespace
