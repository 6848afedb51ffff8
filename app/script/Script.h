// Scripted input for repeatable runs (--script FILE): timed taps on named buttons, drags of the finger
// to a screen point or towards a named object, waits, screenshots. One command a line; '#' starts a comment.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace ironcamp {

// Something a player can see on the screen: a script waits for it or plays a block only while it holds.
struct ScriptCondition {
    enum class Kind {
        FlagOpen,      // "flag-open": the flag of the region under attack can be taken
        DefendersLeft, // "defenders-left": every wave is out and only the flag's defenders are left
        NoEnemies,     // "no-enemies": no living enemy on the field
        NoPopup,       // "no-popup": no popup is open
        Popup,         // "popup NAME": the popup scene NAME is open
        Shown,         // "shown NAME": a button NAME that can be tapped, or an active object NAME
    };
    Kind kind = Kind::FlagOpen;
    std::string name;
};

struct ScriptStep {
    enum class Kind {
        Wait,
        Tap,
        TapAt,
        Drag,
        WalkTo,
        Key,
        Screenshot,
        Popup,
        Quit,
        WaitUntil,
        Collect,
        If,
        End,
        On
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string name; // button, object, key or file
    glm::vec2 from{0.f}, to{0.f};
    float seconds = 0.f;                // wait length, drag length, walk, wait-until or collect time-out
    float within = 0.75f;               // walk-to: arrival distance in world units
    std::vector<ScriptCondition> anyOf; // wait-until, if and on: one of them holding is enough
    std::size_t end = 0;                // if: the index of its matching end
};

// The largest script file the program reads.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{1} << 20;
// The largest time or coordinate a script may give: a run that long is no test run.
inline constexpr float kMaxScriptNumber = 1e6f;

// Parses a script; on a bad line (a number that is not finite or beyond kMaxScriptNumber included)
// returns nothing and names the line in `error`.
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, std::string& error);

// What the runner needs from the running game.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual void PointerDown(glm::vec2 screen) = 0;
    virtual void PointerMove(glm::vec2 screen) = 0;
    virtual void PointerUp(glm::vec2 screen) = 0;
    virtual bool TapButton(const std::string& name) = 0;
    virtual std::optional<glm::vec3> WorldPositionOf(const std::string& objectName) = 0;
    virtual std::optional<glm::vec3> HeroPosition() = 0;
    virtual glm::vec2 ScreenSize() = 0;
    virtual bool Screenshot(const std::string& path) = 0;
    virtual bool Key(const std::string& key) = 0; // false: no such key
    // Asks the popup manager for the popup scene NAME, as the game's own buttons do; false when the
    // game has no such popup or is not running.
    virtual bool ShowPopup(const std::string&) { return false; }
    virtual void Quit() = 0;
    virtual bool Holds(const ScriptCondition& condition) = 0;
    // The nearest coin pile on the ground that has not been picked up yet.
    virtual std::optional<glm::vec3> NearestCoinPile() = 0;
    // The loading has ended and the game's context runs (a tap waits for it).
    virtual bool IsReady() { return true; }
};

class ScriptRunner {
public:
    ScriptRunner(std::vector<ScriptStep> steps, ScriptHost& host) : steps(std::move(steps)), host(host) {}
    // Advances by one frame of `seconds` of real (unscaled) time.
    void Update(float seconds);
    bool Done() const { return index >= steps.size(); }
    int Failures() const { return failures; }

private:
    void Begin(const ScriptStep& step);
    bool Advance(const ScriptStep& step, float seconds); // true when the step is finished
    // Steers the held finger so that the hero walks towards `target`; true once within `within`.
    bool Steer(glm::vec3 hero, glm::vec3 target, float within);
    void Lift();
    void Fail(const ScriptStep& step, const std::string& what);

    // Runs the standing answers ("on ... tap BUTTON") whose condition holds and whose button can be tapped.
    void Answer();

    std::vector<ScriptStep> steps;
    std::vector<const ScriptStep*> answers;
    ScriptHost& host;
    std::size_t index = 0;
    bool begun = false;
    float elapsed = 0.f;
    glm::vec2 pressAt{0.f};
    bool pressed = false;
    int failures = 0;
};

} // namespace ironcamp
