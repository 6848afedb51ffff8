/*
 * Turns a line-based script into a list of steps and plays it against a running game through a
 * host interface. ParseScript checks the whole text up front, so the runner gets either
 * well-formed steps with resolved if/end jumps or nothing but an error message. Update is meant to
 * run once a frame: it first lets the registered "on" answers tap their buttons, then plays steps
 * from the current index, calling Begin once per step and Advance until it reports the step
 * finished. The two share the elapsed time and the state of one virtual finger, which walking and
 * collecting hold down like a stick.
 */
#include "app/script/Script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/Log.h"

namespace ironcamp {

namespace {

// A finite number no larger than kMaxScriptNumber (nan, inf and 1e30 are not).
bool Number(const std::string& word, float& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    // The whole word must be the number: "5s" stops at the "s" and is refused. The value may
    // already be written to `out` when this returns false, so callers go by the result.
    return ec == std::errc() && ptr == end && std::isfinite(out) && std::fabs(out) <= kMaxScriptNumber;
}

constexpr float kTapReadyTimeout = 30.f; // seconds a tap waits for the loading to end
constexpr float kStickRadius = 160.f;    // pixels between where the finger went down and where it is held
constexpr float kPickUpDistance = 0.5f;  // collect: how near the hero walks to a pile's middle

// Reads "COND [or COND]..." from w[at]; `at` ends on the first word after them.
bool ParseConditions(const std::vector<std::string>& w, std::size_t& at, std::vector<ScriptCondition>& out) {
    using K = ScriptCondition::Kind;
    while (at < w.size()) {
        ScriptCondition c;
        const std::string& word = w[at++];
        if (word == "flag-open") {
            c.kind = K::FlagOpen;
        } else if (word == "defenders-left") {
            c.kind = K::DefendersLeft;
        } else if (word == "no-enemies") {
            c.kind = K::NoEnemies;
        } else if (word == "no-popup") {
            c.kind = K::NoPopup;
        } else if (word == "popup" || word == "shown") {
            if (at >= w.size()) return false;
            c.kind = word == "popup" ? K::Popup : K::Shown;
            // The next word is taken as the name whatever it is, even "or".
            c.name = w[at++];
        } else {
            return false;
        }
        out.push_back(std::move(c));
        // Any other word ends the list without an error and is left at w[at] for the caller, which
        // reads its own "timeout" or "tap" from there.
        if (at >= w.size() || w[at] != "or") return true;
        if (++at >= w.size()) return false; // "or" with nothing after it
    }
    // Reached only when there was no word to read at all, as in a bare "if".
    return false;
}

// Shown in error messages only; a condition added to ParseConditions has to be added here by hand.
const char* kConditionWords = "flag-open, defenders-left, no-enemies, no-popup, popup NAME or shown NAME";

} // namespace

// Stops at the first bad line, with `error` set and no steps returned. A text of only blank lines
// and comments gives an empty list, which is not an error.
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, std::string& error) {
    std::vector<ScriptStep> steps;
    std::vector<std::size_t> openIfs;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // The comment is cut before the line is split into words, so no name can contain a "#",
        // nor a space. Cut lines still count in lineNo.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        if (w.empty()) continue;
        ScriptStep step;
        step.line = lineNo;
        const std::string& cmd = w[0];
        // Sets the message and yields nullopt, so each use has to be returned for the parsing to
        // stop.
        auto bad = [&](const std::string& why) {
            error = "script line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        auto nums = [&](std::size_t from, std::size_t count, float* out) {
            // Checked before any word is read, so a line that is too short fails here instead of
            // reading past the end of w.
            if (w.size() < from + count) return false;
            for (std::size_t i = 0; i < count; ++i)
                if (!Number(w[from + i], out[i])) return false;
            return true;
        };
        float v[5] = {};
        if (cmd == "wait") {
            if (w.size() != 2 || !nums(1, 1, v) || v[0] < 0) return bad("wait SECONDS");
            step.kind = ScriptStep::Kind::Wait;
            step.seconds = v[0];
        } else if (cmd == "tap") {
            if (w.size() != 2) return bad("tap BUTTON_NAME");
            step.kind = ScriptStep::Kind::Tap;
            step.name = w[1];
        } else if (cmd == "tap-at") {
            if (w.size() != 3 || !nums(1, 2, v)) return bad("tap-at X Y");
            step.kind = ScriptStep::Kind::TapAt;
            step.from = {v[0], v[1]};
        } else if (cmd == "drag") {
            if (w.size() != 6 || !nums(1, 5, v) || v[4] < 0) return bad("drag X0 Y0 X1 Y1 SECONDS");
            step.kind = ScriptStep::Kind::Drag;
            step.from = {v[0], v[1]};
            step.to = {v[2], v[3]};
            step.seconds = v[4];
        } else if (cmd == "walk-to") {
            if (w.size() < 2) return bad("walk-to OBJECT_NAME [within DISTANCE] [timeout SECONDS]");
            step.kind = ScriptStep::Kind::WalkTo;
            step.name = w[1];
            step.seconds = 30.f;
            // Options come as word and value pairs in any order, and a repeated one overrides the
            // earlier. In "walk-to Flag within 2 timeout 10", i is 2 and then 4.
            for (std::size_t i = 2; i < w.size(); i += 2) {
                float x = 0;
                if (i + 1 >= w.size() || !Number(w[i + 1], x) || x <= 0) return bad("walk-to: bad " + w[i]);
                if (w[i] == "within")
                    step.within = x;
                else if (w[i] == "timeout")
                    step.seconds = x;
                else
                    return bad("walk-to: unknown word " + w[i]);
            }
        } else if (cmd == "key") {
            if (w.size() != 2) return bad("key back");
            step.kind = ScriptStep::Kind::Key;
            step.name = w[1];
        } else if (cmd == "screenshot") {
            if (w.size() != 2) return bad("screenshot FILE");
            step.kind = ScriptStep::Kind::Screenshot;
            step.name = w[1];
        } else if (cmd == "popup") {
            if (w.size() != 2) return bad("popup POPUP_NAME");
            step.kind = ScriptStep::Kind::Popup;
            step.name = w[1];
        } else if (cmd == "quit") {
            step.kind = ScriptStep::Kind::Quit;
        } else if (cmd == "wait-until") {
            step.kind = ScriptStep::Kind::WaitUntil;
            step.seconds = 60.f;
            std::size_t at = 1;
            if (!ParseConditions(w, at, step.anyOf))
                return bad(
                    std::string("wait-until CONDITION [or CONDITION]... [timeout SECONDS]; conditions: ") +
                    kConditionWords);
            // For "wait-until no-enemies or popup Win timeout 5", `at` is 5 and w has 7 words, so
            // exactly one number follows "timeout". nums leaves that 5 in v[0] for the next line.
            if (at < w.size() &&
                (w[at] != "timeout" || w.size() != at + 2 || !nums(at + 1, 1, v) || v[0] <= 0))
                return bad("wait-until: bad words after the conditions");
            if (at < w.size()) step.seconds = v[0];
        } else if (cmd == "collect") {
            step.kind = ScriptStep::Kind::Collect;
            step.seconds = 20.f;
            if (w.size() != 1 && (w.size() != 3 || w[1] != "timeout" || !nums(2, 1, v) || v[0] <= 0))
                return bad("collect [timeout SECONDS]");
            if (w.size() == 3) step.seconds = v[0];
        } else if (cmd == "if") {
            step.kind = ScriptStep::Kind::If;
            std::size_t at = 1;
            if (!ParseConditions(w, at, step.anyOf) || at != w.size())
                return bad(std::string("if CONDITION [or CONDITION]...; conditions: ") + kConditionWords);
            // The step is pushed after this chain, so steps.size() is the index it is about to
            // get. The indices form a stack, which lets blocks nest.
            openIfs.push_back(steps.size());
        } else if (cmd == "on") {
            step.kind = ScriptStep::Kind::On;
            std::size_t at = 1;
            // The count is tested before w[at] is read, so a line that ends after its conditions
            // is refused without reading past the end.
            if (!ParseConditions(w, at, step.anyOf) || at + 2 != w.size() || w[at] != "tap")
                return bad(std::string("on CONDITION [or CONDITION]... tap BUTTON_NAME; conditions: ") +
                           kConditionWords);
            step.name = w[at + 1];
        } else if (cmd == "end") {
            if (w.size() != 1 || openIfs.empty()) return bad("end without its if");
            step.kind = ScriptStep::Kind::End;
            // Points the innermost open "if" at this "end" step's own index. With the "if" at 2
            // and two steps inside, `end` is 5, and a skipped block continues at 6.
            steps[openIfs.back()].end = steps.size();
            openIfs.pop_back();
        } else {
            return bad("unknown command " + cmd);
        }
        steps.push_back(std::move(step));
    }
    if (!openIfs.empty()) {
        // Names the innermost block still open, which is the last "if" opened.
        error = "script line " + std::to_string(steps[openIfs.back()].line) + ": if without its end";
        return std::nullopt;
    }
    return steps;
}

// Counts and logs the failure but does not stop the script; the step that failed decides how to go
// on.
void ScriptRunner::Fail(const ScriptStep& step, const std::string& what) {
    ++failures;
    engine::Log::Error("Script -> line " + std::to_string(step.line) + " -> " + what);
}

void ScriptRunner::Answer() {
    for (const ScriptStep* answer : answers) {
        bool any = false;
        for (const auto& c : answer->anyOf)
            any = any || host.Holds(c);
        // Asking for Shown first makes an absent button a reason to wait, not a failure. An answer
        // is never removed, so it taps again on each Update while its condition and button last.
        if (any && host.Holds({ScriptCondition::Kind::Shown, answer->name}) && !host.TapButton(answer->name))
            Fail(*answer, "no active button named " + answer->name);
    }
}

void ScriptRunner::Update(float seconds) {
    // Runs before the steps, so an "on" reached in this call first answers in the next one. It
    // also keeps answering after the last step, as long as Update is called.
    Answer();
    // Instant steps run back to back within one frame; timed ones hold the frame.
    while (!Done()) {
        const ScriptStep& step = steps[index];
        if (step.kind == ScriptStep::Kind::On) {
            // From here on, the script answers whenever the condition comes, whatever step it is at.
            answers.push_back(&step);
            ++index;
            continue;
        }
        if (step.kind == ScriptStep::Kind::If) {
            // The block plays only when one of its conditions holds as the script reaches it.
            bool any = false;
            for (const auto& c : step.anyOf)
                any = any || host.Holds(c);
            // A skipped block jumps past its "end", so an "on" inside it is not registered.
            index = any ? index + 1 : step.end + 1;
            continue;
        }
        if (!begun) {
            begun = true;
            elapsed = 0.f;
            Begin(step);
            // Advancing by zero lets an instant step, or a condition that already holds, finish in
            // the frame it starts. The frame's time is counted from the next Update on.
            if (Advance(step, 0.f)) {
                ++index;
                begun = false;
                continue;
            }
            return;
        }
        if (!Advance(step, seconds)) return;
        ++index;
        begun = false;
        // What is left of the frame is dropped: "wait 1" at 0.4 s a frame ends at 1.2 s, and the
        // next step starts from zero.
        seconds = 0.f;
    }
}

void ScriptRunner::Begin(const ScriptStep& step) {
    using K = ScriptStep::Kind;
    switch (step.kind) {
    case K::Tap:
    case K::Popup:
        // Nothing happens yet, because both may have to wait for loading and so act in Advance.
        break;
    case K::TapAt:
        host.PointerDown(step.from);
        host.PointerUp(step.from);
        break;
    case K::Drag:
        host.PointerDown(step.from);
        break;
    case K::WalkTo:
    case K::Collect: {
        const glm::vec2 size = host.ScreenSize();
        // The stick's origin; on a 1000 by 2000 screen it is (500, 600).
        pressAt = {size.x * 0.5f, size.y * 0.3f};
        pressed = false; // the finger goes down once the hero and the target are there
        break;
    }
    case K::Key:
        if (!host.Key(step.name)) Fail(step, "no key named " + step.name + " (known: back)");
        break;
    case K::Screenshot:
        if (!host.Screenshot(step.name)) Fail(step, "no screenshot written to " + step.name);
        break;
    case K::Quit:
        host.Quit();
        break;
    default:
        break;
    }
}

void ScriptRunner::Lift() {
    // Does nothing when the finger is already up, so it can be called on every frame.
    if (pressed) host.PointerUp(pressAt);
    pressed = false;
}

bool ScriptRunner::Steer(glm::vec3 hero, glm::vec3 target, float within) {
    // The camera has no yaw: screen x follows world x, screen y follows world z.
    const glm::vec2 d{target.x - hero.x, target.z - hero.z};
    const float distance = glm::length(d);
    // Height is ignored. Returning here also keeps a zero distance away from the division below,
    // provided `within` is not negative.
    if (distance <= within) return true;
    if (!pressed) {
        host.PointerDown(pressAt);
        pressed = true;
        // The press and the first move fall in separate calls, so the stick has its origin before
        // it is pulled.
        return false;
    }
    // Only the direction matters, not how far the target is. An offset of (3, 4) has length 5 and
    // gives (0.6, 0.8) * 160 = (96, 128), so from (500, 600) the finger is held at (596, 728).
    host.PointerMove(pressAt + d / distance * kStickRadius);
    return false;
}

bool ScriptRunner::Advance(const ScriptStep& step, float seconds) {
    using K = ScriptStep::Kind;
    elapsed += seconds;
    switch (step.kind) {
    case K::Wait:
        // The small margin covers a sum of frame times that rounds to just under the target.
        return elapsed + 1e-6f >= step.seconds;
    case K::Tap:
        // The game's buttons exist once the loading has ended.
        if (!host.IsReady() && elapsed < kTapReadyTimeout) return false;
        // After kTapReadyTimeout the tap is tried even if the game is not ready, so a stuck
        // loading cannot hold the script for ever.
        if (!host.TapButton(step.name)) Fail(step, "no active button named " + step.name);
        return true;
    case K::Popup:
        // As a tap: the popup manager runs once the loading has ended.
        if (!host.IsReady() && elapsed < kTapReadyTimeout) return false;
        if (!host.ShowPopup(step.name)) Fail(step, "no popup named " + step.name);
        return true;
    case K::Drag: {
        // A drag of zero seconds goes straight to its end, which also avoids dividing by zero.
        // Halfway through the time, the finger is halfway along the line.
        const float t = step.seconds <= 0.f ? 1.f : std::min(elapsed / step.seconds, 1.f);
        const glm::vec2 p = step.from + (step.to - step.from) * t;
        // Skips the move in the starting frame, where the finger has just gone down at `from`.
        if (seconds > 0.f || t >= 1.f) host.PointerMove(p);
        if (t < 1.f) return false;
        host.PointerUp(p);
        return true;
    }
    case K::WalkTo: {
        auto hero = host.HeroPosition();
        // Both positions are read afresh each frame, so a moving target is followed.
        auto target = host.WorldPositionOf(step.name);
        if (!hero || !target) {
            // The scene may still be loading: wait for both until the time-out.
            if (elapsed < step.seconds) return false;
            if (pressed) host.PointerUp(pressAt);
            Fail(step, !hero ? "no hero to walk" : "no object named " + step.name);
            return true;
        }
        // Arrival is tested before the time-out, so reaching the target on the last frame counts
        // as success.
        if (Steer(*hero, *target, step.within)) {
            Lift();
            return true;
        }
        if (elapsed >= step.seconds) {
            Lift();
            const float distance = glm::length(glm::vec2{target->x - hero->x, target->z - hero->z});
            Fail(step, "walk-to " + step.name + " timed out " + std::to_string(distance) + " away");
            return true;
        }
        return false;
    }
    case K::Collect: {
        // Walks over the piles one after another, nearest first, until none is left or time is up.
        auto hero = host.HeroPosition();
        auto pile = hero ? host.NearestCoinPile() : std::nullopt;
        // Neither case is a failure, unlike a timed-out walk-to. With no hero there is no pile
        // either, so this step ends at once instead of waiting for him.
        if (!pile || elapsed >= step.seconds) {
            Lift();
            return true;
        }
        // Lifting clears `pressed`, so the walk to the next pile starts with a new press.
        if (Steer(*hero, *pile, kPickUpDistance)) Lift(); // stands on it until it is picked up
        return false;
    }
    case K::WaitUntil: {
        // The conditions are tested before the time-out. The game's host reports none as holding
        // while it loads, so even "no-popup" waits for the loading to end.
        for (const auto& c : step.anyOf)
            if (host.Holds(c)) return true;
        if (elapsed < step.seconds) return false;
        Fail(step, "wait-until timed out after " + std::to_string(step.seconds) + " s");
        return true;
    }
    default:
        // Steps whose whole work was done in Begin end here, as does an "end" reached by playing
        // through its block.
        return true;
    }
}

} // namespace ironcamp
