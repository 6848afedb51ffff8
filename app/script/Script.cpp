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
    return ec == std::errc() && ptr == end && std::isfinite(out) && std::fabs(out) <= kMaxScriptNumber;
}

constexpr float kTapReadyTimeout = 30.f; // seconds a tap waits for the loading to end
constexpr float kStickRadius = 160.f; // pixels between where the finger went down and where it is held

} // namespace

std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, std::string& error) {
    std::vector<ScriptStep> steps;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        ScriptStep step;
        step.line = lineNo;
        const std::string& cmd = w[0];
        auto bad = [&](const std::string& why) {
            error = "script line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        auto nums = [&](std::size_t from, std::size_t count, float* out) {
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
        } else {
            return bad("unknown command " + cmd);
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

void ScriptRunner::Fail(const ScriptStep& step, const std::string& what) {
    ++failures;
    engine::Log::Error("Script -> line " + std::to_string(step.line) + " -> " + what);
}

void ScriptRunner::Update(float seconds) {
    // Instant steps run back to back within one frame; timed ones hold the frame.
    while (!Done()) {
        const ScriptStep& step = steps[index];
        if (!begun) {
            begun = true;
            elapsed = 0.f;
            Begin(step);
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
        seconds = 0.f;
    }
}

void ScriptRunner::Begin(const ScriptStep& step) {
    using K = ScriptStep::Kind;
    switch (step.kind) {
    case K::Tap:
    case K::Popup: break;
    case K::TapAt:
        host.PointerDown(step.from);
        host.PointerUp(step.from);
        break;
    case K::Drag:
        host.PointerDown(step.from);
        break;
    case K::WalkTo: {
        const glm::vec2 size = host.ScreenSize();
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
    case K::Quit: host.Quit(); break;
    case K::Wait: break;
    }
}

bool ScriptRunner::Advance(const ScriptStep& step, float seconds) {
    using K = ScriptStep::Kind;
    elapsed += seconds;
    switch (step.kind) {
    case K::Wait: return elapsed + 1e-6f >= step.seconds;
    case K::Tap:
        // The game's buttons exist once the loading has ended.
        if (!host.IsReady() && elapsed < kTapReadyTimeout) return false;
        if (!host.TapButton(step.name)) Fail(step, "no active button named " + step.name);
        return true;
    case K::Popup:
        // As a tap: the popup manager runs once the loading has ended.
        if (!host.IsReady() && elapsed < kTapReadyTimeout) return false;
        if (!host.ShowPopup(step.name)) Fail(step, "no popup named " + step.name);
        return true;
    case K::Drag: {
        const float t = step.seconds <= 0.f ? 1.f : std::min(elapsed / step.seconds, 1.f);
        const glm::vec2 p = step.from + (step.to - step.from) * t;
        if (seconds > 0.f || t >= 1.f) host.PointerMove(p);
        if (t < 1.f) return false;
        host.PointerUp(p);
        return true;
    }
    case K::WalkTo: {
        auto hero = host.HeroPosition();
        auto target = host.WorldPositionOf(step.name);
        if (!hero || !target) {
            // The scene may still be loading: wait for both until the time-out.
            if (elapsed < step.seconds) return false;
            if (pressed) host.PointerUp(pressAt);
            Fail(step, !hero ? "no hero to walk" : "no object named " + step.name);
            return true;
        }
        if (!pressed) {
            host.PointerDown(pressAt);
            pressed = true;
            return false;
        }
        // The camera has no yaw: screen x follows world x, screen y follows world z.
        glm::vec2 d{target->x - hero->x, target->z - hero->z};
        const float distance = glm::length(d);
        if (distance <= step.within) {
            host.PointerUp(pressAt);
            return true;
        }
        if (elapsed >= step.seconds) {
            host.PointerUp(pressAt);
            Fail(step, "walk-to " + step.name + " timed out " + std::to_string(distance) + " away");
            return true;
        }
        host.PointerMove(pressAt + d / distance * kStickRadius);
        return false;
    }
    default: return true;
    }
}

} // namespace ironcamp
