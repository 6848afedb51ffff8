/*
 * Runs the flag's capture as tween sequences started by the hero entering and leaving a trigger.
 * Entering lowers the enemy flag, swaps it for the player's at the bottom, marks the capture and
 * raises the new flag; leaving before the mark cancels that sequence. SetCapturingAllowed opens or
 * closes the process by switching the trigger collider, and fades the ground circle to match.
 * Progress is kept in the cloth's position and in which flag is shown, so a new attempt continues
 * from there.
 */
#include "battle/flag/StateFlag.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/debug/Debugger.h"
#include "core/services/RandomService.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "tween/Tweens.h"

namespace {

// A speed that is not above 0 (or not a number) is a data fault: it is named once and replaced by 1 world
// unit per second, so the flag still moves and the capture still takes time.
float TravelTime(float distance, float& speed, const char* name) {
    // Written as a negated comparison so that NaN, which fails every comparison, is caught too;
    // infinity needs the second test.
    if (!(speed > 0.f) || !std::isfinite(speed)) {
        Debugger::LogError(std::string("StateFlag -> ") + name + " must be above 0, not " +
                           std::to_string(speed) + "; using 1");
        // The speed is a reference to the flag's own field, so the correction stays and later
        // calls pass the test. A distance of 3 then takes 3 seconds.
        speed = 1.f;
    }
    return distance / speed;
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// A missing object counts as hidden.
bool IsShown(engine::GameObject* object) {
    return object && object->activeSelf();
}

} // namespace

void StateFlag::Awake() {
    SetCapturingAllowed(false);
}

// The tween callbacks hold a pointer to this flag, so none may run after it is gone.
void StateFlag::OnDestroy() {
    capturingSequence.Kill();
    uncapturingSequence.Kill();
    fadingTweener.Kill();
}

void StateFlag::SetCapturingAllowed(bool allowed) {
    capturingAllowed = allowed;
    if (capturingSphere) capturingSphere->SetEnabled(allowed);
    // The old fade is stopped first, or two tweens would write the same alpha. The new one starts
    // from the current alpha, so reversing halfway causes no jump.
    fadingTweener.Kill();
    fadingTweener = tween::To<float>(
        *this, [this] { return spriteAlpha; },
        [this](const float& a) {
            spriteAlpha = a;
            if (capturingSprite) capturingSprite->color.a = a;
        },
        allowed ? fadingValue : 0.f, fadingTime);
    SetShown(ringAnimation, allowed);
}

// Draws editor points at random and removes each one drawn, so no two defenders share an entry;
// null entries are dropped and the draw repeats. Once the list is empty, it picks a random spot in
// the capture circle, as often as asked.
glm::vec3 StateFlag::GetEnemyDefencePoint() {
    auto& random = RandomService::Shared();
    while (!enemyPoints.empty()) {
        int index = random.Range(0, static_cast<int>(enemyPoints.size()));
        engine::Transform* point = enemyPoints[index];
        enemyPoints.erase(enemyPoints.begin() + index);
        if (point) return point->position();
    }
    float r = random.Value();
    float angle = glm::radians(random.Range(0.f, 360.f));
    glm::quat turn = glm::angleAxis(angle, glm::vec3(0, 1, 0));
    float radius = 0.f;
    if (capturingSphere)
        radius = capturingSphere->WorldSize(capturingSphere->transform().lossyScale()).extents.x;
    // With a radius of 4, r of 0.5 and a turn of 90 degrees, the point lies 2 units along x from
    // the flag. As r scales the distance directly, points gather towards the centre. Without a
    // sphere the radius is 0 and the flag's own position is returned.
    return transform().position() + turn * (glm::vec3(0, 0, 1) * r * radius);
}

// Raises none of the flag's events, so listeners do not take a restored region for a new capture.
void StateFlag::SetCaptured() {
    SetCapturingAllowed(false);
    SetShown(enemyFlag, false);
    SetShown(playerFlag, true);
    if (flagTransform && topFlagPoint) flagTransform->SetPosition(topFlagPoint->position());
}

void StateFlag::StartCapturingSequence() {
    if (!flagTransform || !topFlagPoint || !bottomFlagPoint) return;
    // Both sequences move the same cloth, so the running one has to stop before another is built.
    uncapturingSequence.Kill();
    capturingSequence.Kill();
    capturingSequence = tween::Sequence::Create();
    capturingSequence.SetLink(*this);
    const glm::vec3 bottom = bottomFlagPoint->position();
    const glm::vec3 top = topFlagPoint->position();
    // If the player's flag is already up on the cloth, there is nothing to lower. Otherwise the
    // time is measured from where the cloth is now: 1.5 units above the bottom at speed 1 takes
    // 1.5 seconds.
    if (!IsShown(playerFlag)) {
        float down = TravelTime(glm::distance(flagTransform->position(), bottom), capturingSpeedEnemyFlag,
                                "capturingSpeedEnemyFlag");
        capturingSequence.Append(tween::Move(*flagTransform, bottom, down));
        capturingSequence.AppendCallback([this] {
            SetShown(playerFlag, true);
            SetShown(enemyFlag, false);
        });
    }
    capturingSequence.AppendCallback([this] {
        // Set before the event so that listeners already see the flag as captured. From here the
        // trigger handlers return early, so the raising goes on even if the hero walks away.
        isCaptured = true;
        OnFlagCaptured.Invoke();
    });
    capturingSequence.Append(tween::Move(
        *flagTransform, top,
        TravelTime(glm::distance(bottom, top), capturingSpeedPlayerFlag, "capturingSpeedPlayerFlag")));
    capturingSequence.AppendCallback([this] {
        // The circle is closed before OnFlagUp, so its listeners find capturing no longer allowed.
        SetCapturingAllowed(false);
        OnFlagUp.Invoke();
    });
    capturingSequence.Play();
    OnStartCapturingFlag.Invoke();
}

void StateFlag::StartUncapturingSequence() {
    if (!flagTransform || !topFlagPoint || !bottomFlagPoint) return;
    capturingSequence.Kill();
    uncapturingSequence.Kill();
    const glm::vec3 top = topFlagPoint->position();
    // The full bottom-to-top time, however far the flag had sunk.
    float up = TravelTime(glm::distance(bottomFlagPoint->position(), top), capturingSpeedEnemyFlag,
                          "capturingSpeedEnemyFlag");
    uncapturingSequence = tween::Sequence::Create();
    uncapturingSequence.SetLink(*this);
    uncapturingSequence.Append(tween::Move(*flagTransform, top, up));
    uncapturingSequence.AppendCallback([this] { OnFlagUp.Invoke(); });
}

void StateFlag::OnTriggerEnter(engine::Collider& other) {
    if (isCaptured || !other.CompareTag("Player")) return;
    StartCapturingSequence();
}

void StateFlag::OnTriggerExit(engine::Collider& other) {
    if (isCaptured || !other.CompareTag("Player")) return;
    StartUncapturingSequence();
}
