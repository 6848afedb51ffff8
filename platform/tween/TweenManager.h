// Runs every tween once a frame, after routines. It attaches itself to the running engine the first time
// a tween is made under it, and drops everything when that engine shuts down.
#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/SmallBlocks.h"
#include "tween/TweenCore.h"

namespace tween {

class TweenManager : public engine::EngineSystem {
public:
    // The one manager, attached to the current engine (if any).
    static TweenManager& Current();

    // Takes a new tween; it plays from the next update.
    void Add(std::shared_ptr<detail::Core> tween);

    // Advances every playing tween: game-time tweens by `deltaTime`, real-time ones by `unscaledDeltaTime`.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Each returns how many top-level tweens it killed.
    std::size_t Kill(const void* target, bool complete = false);
    std::size_t KillById(std::string_view id, bool complete = false);
    std::size_t KillAll(bool complete = false);
    std::size_t Complete(const void* target);
    bool IsTweening(const void* target) const;
    // Live top-level tweens (sequences count once, with what they hold).
    std::size_t ActiveCount() const;
    // Entries the lists hold, dead ones not yet squeezed out included (at most a third more than live).
    std::size_t Listed() const { return tweens.size() + added.size(); }

    // Room reserved up front, so that bursts of tweens do not grow the lists mid-game.
    void SetTweensCapacity(std::size_t tweeners, std::size_t sequences);

    // Multiplies every tween's time (game and real).
    float timeScale = 1.f;

    void OnAfterRoutines() override;
    void OnEngineShutdown() override;

private:
    TweenManager();
    void AttachIfNeeded();
    template <class Match> std::size_t KillWhere(Match&& match, bool complete);
    void Compact();

    // The lists grow with the battle's peak from the small blocks' room.
    using List = engine::small_blocks::Vector<std::shared_ptr<detail::Core>>;
    List tweens;
    List added; // made while the list is being walked
    // While a walk runs, the lists own every tween it may be calling: entries leave them only when no walk
    // runs (Compact), so the walks call through plain pointers. A shutdown in mid-walk parks them here.
    List retired;
    engine::Engine* attached = nullptr;
    int updating = 0;
    std::size_t goneSeen = 0; // dead (or sequenced) entries the last update passed over
};

} // namespace tween
