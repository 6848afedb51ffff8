// Tuning of the hero, paying at the camp and tower points, and the weapons he can own (the first is the
// weapon of a new save).
#pragma once
#include "core/services/MinMax.h"
#include <vector>

#include "core/options/BaseOptions.h"

namespace engine {
class Transform;
}
class WeaponInfo;

class PlayerOptions : public BaseOptions {
public:
    static inline PlayerOptions* Instance = nullptr;

    std::vector<WeaponInfo*> Weapons; // the scene data names them by id
    float DamageHitRadius = 0.f;
    float EnemyAttackRadius = 0.f;
    float EnemyFollowRadius = 0.f;
    float AttackRangeRadiusRatio = 0.f;
    float AccelerationSpeed = 0.f;
    float DirectionChangingSpeed = 0.f;
    float TowerInfoShowingDistance = 0.f;
    float MinMovingTouchShift = 0.f;
    float FlagArrowShootHidingTime = 0.f;
    float MovingAimingSpeed = 0.f;
    float StayingAimingSpeed = 0.f;
    int DefaultGoldAmount = 0;
    MinMax<int> MinMaxPayCoinStep;
    float PayCoinSpeed = 0.f;
    float PayCoinDelay = 0.f;
    float DeathDelay = 0.f;
    MinMax<float> CoinsSoundDelayMinMax;
    int MaxCoinSounds = 0;
    engine::Transform* CoinsTargetPoint = nullptr;
    engine::Transform* RespawnPoint = nullptr;

    ~PlayerOptions() override;
    void OnBinding(di::Injector& binder) override;
    const char* SectionName() const override { return "PlayerOptions"; }
    void ReadSceneData(const json::Json& s, const json::Reader& r) override;
};
