/*
 * Backend calls on InputFeed become queued events, which one shared InputSystem applies at the
 * start of a frame and which the Input functions then read as state. An event that conflicts with
 * a change already made this frame stays at the head of the queue and holds back those behind it,
 * so order is kept and a quick press and release show up in two successive frames. Feeding and
 * reading both go through Attach, which registers the system with the current engine and drops
 * state left from an earlier one.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/input/InputFeed.h"

namespace engine {

namespace {

constexpr int kButtons = 3;
// A KeyCode's value is its index in the key array, so Count has to stay above every real key.
constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

enum class EventKind { MouseDown, MouseMove, MouseUp, TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Cancel };

struct InputEvent {
    EventKind kind;
    int id = 0; // button, finger or key
    glm::vec2 position{0.f};
};

// frameStart is where the finger stood when the frame began; deltaPosition is measured from it, so
// several moves in one frame add up to one total.
struct Finger {
    Touch touch;
    glm::vec2 frameStart{0.f};
    float lastChange = 0.f;
    bool changed = false; // its phase was set by an event this frame
};

// `changed` allows one transition a frame, so `down` and `up` are never both set. `held` carries
// over between frames.
struct Switch {
    bool held = false, down = false, up = false, changed = false;
    void NewFrame() { down = up = changed = false; }
};

// Applies queued events once a frame, before anything else runs.
class InputSystem final : public EngineSystem {
public:
    InputSystem() { order = -1000; }
    void OnFrameStart() override;

    void Attach();
    void SyncWithEngine(bool atFrameStart);
    void Clear();

    std::vector<InputEvent> queue;
    // Kept in the order the fingers went down, which is the order GetTouch indexes.
    std::vector<Finger> fingers;
    std::array<Switch, kButtons> buttons{};
    std::array<Switch, kKeys> keys{};
    glm::vec2 mouse{0.f};
    long lastFrame = 0;

private:
    bool Apply(const InputEvent& e); // false: conflicts with this frame's changes, wait a frame
    // Like Apply, these return false when the event must wait, and then leave the state untouched,
    // because the same event is tried again next frame.
    bool Press(Switch& s);
    bool Release(Switch& s);
    Finger* FindFinger(int id);
    bool FingerDown(int id, glm::vec2 at);
    bool FingerMove(int id, glm::vec2 at);
    bool FingerUp(int id, glm::vec2 at, TouchPhase phase);
};

// Built on first use and alive until the program ends, so it can outlast an engine that was given
// its address.
InputSystem& System() {
    static InputSystem system;
    return system;
}

void InputSystem::Attach() {
    SyncWithEngine(false);
    if (auto* e = Engine::TryCurrent()) e->AddSystem(this); // a no-op once attached
}

// Time restarts with every engine; state from an earlier engine must not leak into the next one.
void InputSystem::SyncWithEngine(bool atFrameStart) {
    // Between frame starts an equal count is normal, but at a frame start the count must have
    // grown. With lastFrame at 500, a new engine at frame 0 is stale either way.
    const bool stale = atFrameStart ? Time::frameCount <= lastFrame : Time::frameCount < lastFrame;
    if (stale) {
        // Clear would empty the queue too, so events still waiting are set aside and survive the
        // change of engine.
        auto pending = std::move(queue);
        Clear();
        queue = std::move(pending);
    }
}

void InputSystem::Clear() {
    queue.clear();
    fingers.clear();
    buttons = {};
    keys = {};
    mouse = glm::vec2(0.f);
    lastFrame = 0;
    Input::multiTouchEnabled = true;
}

void InputSystem::OnFrameStart() {
    SyncWithEngine(true);
    lastFrame = Time::frameCount;

    // An ended or cancelled finger stays for the rest of its frame so that game code can see it,
    // and goes here, before new events can reuse its id.
    std::erase_if(fingers, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (auto& f : fingers) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = glm::vec2(0.f);
        f.frameStart = f.touch.position;
        f.changed = false;
    }
    for (auto& b : buttons)
        b.NewFrame();
    for (auto& k : keys)
        k.NewFrame();

    // Stops at the first refusal. With the change marks just cleared the first event is always
    // accepted, so the queue moves on every frame. Down and up queued together give Began in this
    // frame and Ended in the next.
    std::size_t used = 0;
    while (used < queue.size() && Apply(queue[used]))
        ++used;
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(used));

    // deltaTime is taken before lastChange moves on; the other way round a changed finger would
    // always read 0. One that changed at 2.0 s and moves at 2.5 s reports 0.5.
    for (auto& f : fingers)
        f.touch.deltaTime = Time::unscaledTime - f.lastChange;
    for (auto& f : fingers)
        if (f.changed) f.lastChange = Time::unscaledTime;
}

bool InputSystem::Press(Switch& s) {
    if (s.changed) return false;
    if (s.held) return true; // key repeat
    s.held = s.down = s.changed = true;
    return true;
}

bool InputSystem::Release(Switch& s) {
    if (s.changed) return false;
    if (!s.held) return true;
    s.held = false;
    s.up = s.changed = true;
    return true;
}

Finger* InputSystem::FindFinger(int id) {
    for (auto& f : fingers)
        if (f.touch.fingerId == id) return &f;
    return nullptr;
}

bool InputSystem::FingerDown(int id, glm::vec2 at) {
    if (Finger* f = FindFinger(id)) {
        // If the finger went up this frame, the new touch waits until the old one has been removed
        // and then starts with Began.
        if (f->changed) return false;
        return FingerMove(id, at); // already down: a missed release, treat as a move
    }
    // The event is used up, not postponed; later moves and the release for this id find no finger
    // and pass without effect.
    if (!Input::multiTouchEnabled && !fingers.empty()) return true;
    Finger f;
    f.touch.fingerId = id;
    f.touch.position = f.frameStart = at;
    f.touch.phase = TouchPhase::Began;
    f.lastChange = Time::unscaledTime;
    f.changed = true;
    fingers.push_back(f);
    return true;
}

bool InputSystem::FingerMove(int id, glm::vec2 at) {
    Finger* f = FindFinger(id);
    if (!f) return true;
    // Moves merge with one another, but a move must not overwrite a Began, Ended or Canceled that
    // nobody has read yet.
    if (f->changed && f->touch.phase != TouchPhase::Moved) return false;
    if (at == f->touch.position) return true;
    f->touch.position = at;
    f->touch.deltaPosition = at - f->frameStart;
    // Going from 10 to 15 and back to 10 within a frame ends as Stationary with a zero delta, and
    // the finger counts as unchanged again.
    f->touch.phase = at == f->frameStart ? TouchPhase::Stationary : TouchPhase::Moved;
    f->changed = f->touch.phase == TouchPhase::Moved;
    return true;
}

bool InputSystem::FingerUp(int id, glm::vec2 at, TouchPhase phase) {
    Finger* f = FindFinger(id);
    if (!f) return true;
    // A release after a move in the same frame waits too, so the Moved phase is seen before Ended.
    if (f->changed) return false;
    f->touch.position = at;
    f->touch.deltaPosition = at - f->frameStart;
    f->touch.phase = phase;
    f->changed = true;
    return true;
}

bool InputSystem::Apply(const InputEvent& e) {
    // The index is not checked here; ValidKey and ValidButton have filtered the ids before they
    // were queued.
    const auto key = [&]() -> Switch& { return keys[static_cast<std::size_t>(e.id)]; };
    switch (e.kind) {
    case EventKind::MouseDown: {
        Switch& b = buttons[static_cast<std::size_t>(e.id)];
        // The result of FingerDown is ignored below, so a conflict on either the button or its
        // finger has to be caught before anything changes.
        if (b.changed || (e.id == 0 && FindFinger(InputFeed::kMouseFingerId) &&
                          FindFinger(InputFeed::kMouseFingerId)->changed))
            return false;
        mouse = e.position;
        if (e.id == 0 && !b.held) FingerDown(InputFeed::kMouseFingerId, e.position);
        return Press(b);
    }
    case EventKind::MouseMove:
        // The left button doubles as a finger, which moves only while the button is held; the
        // pointer position follows in any case.
        if (buttons[0].held) {
            if (!FingerMove(InputFeed::kMouseFingerId, e.position)) return false;
        }
        mouse = e.position;
        return true;
    case EventKind::MouseUp: {
        Switch& b = buttons[static_cast<std::size_t>(e.id)];
        // Checked before FingerUp, which would otherwise end the finger although the button's
        // release is then refused.
        if (b.changed) return false;
        if (e.id == 0 && b.held && !FingerUp(InputFeed::kMouseFingerId, e.position, TouchPhase::Ended))
            return false;
        mouse = e.position;
        return Release(b);
    }
    case EventKind::TouchDown:
        return FingerDown(e.id, e.position);
    case EventKind::TouchMove:
        return FingerMove(e.id, e.position);
    case EventKind::TouchUp:
        return FingerUp(e.id, e.position, TouchPhase::Ended);
    case EventKind::KeyDown:
        return Press(key());
    case EventKind::KeyUp:
        return Release(key());
    case EventKind::Cancel: {
        // Waits for a frame without changes, so that no FingerUp or Release below can be refused
        // and everything is let go at once.
        const bool busy =
            std::any_of(fingers.begin(), fingers.end(), [](const Finger& f) { return f.changed; }) ||
            std::any_of(buttons.begin(), buttons.end(), [](const Switch& s) { return s.changed; }) ||
            std::any_of(keys.begin(), keys.end(), [](const Switch& s) { return s.changed; });
        if (busy) return false;
        for (auto& f : fingers)
            FingerUp(f.touch.fingerId, f.touch.position, TouchPhase::Canceled);
        for (auto& b : buttons)
            Release(b);
        for (auto& k : keys)
            Release(k);
        return true;
    }
    }
    return true;
}

void Push(EventKind kind, int id, float x = 0.f, float y = 0.f) {
    auto& s = System();
    // Attaching first clears stale state before the new event joins the queue.
    s.Attach();
    s.queue.push_back({kind, id, {x, y}});
}

bool ValidButton(int button) {
    return button >= 0 && button < kButtons;
}
bool ValidKey(KeyCode key) {
    return key > KeyCode::None && key < KeyCode::Count;
}

const InputSystem& Read() {
    auto& s = System();
    s.Attach();
    return s;
}

// Reported fingers: all of them, or only the first with multi-touch off.
std::size_t ReportedCount(const InputSystem& s) {
    // Turning multi-touch off hides the later fingers already down but still tracks them.
    return Input::multiTouchEnabled ? s.fingers.size() : std::min<std::size_t>(s.fingers.size(), 1);
}

} // namespace

void InputFeed::MouseDown(float x, float y, int button) {
    if (ValidButton(button)) Push(EventKind::MouseDown, button, x, y);
}
void InputFeed::MouseMove(float x, float y) {
    Push(EventKind::MouseMove, 0, x, y);
}
void InputFeed::MouseUp(float x, float y, int button) {
    if (ValidButton(button)) Push(EventKind::MouseUp, button, x, y);
}
void InputFeed::TouchDown(int fingerId, float x, float y) {
    Push(EventKind::TouchDown, fingerId, x, y);
}
void InputFeed::TouchMove(int fingerId, float x, float y) {
    Push(EventKind::TouchMove, fingerId, x, y);
}
void InputFeed::TouchUp(int fingerId, float x, float y) {
    Push(EventKind::TouchUp, fingerId, x, y);
}
void InputFeed::KeyDown(KeyCode key) {
    if (ValidKey(key)) Push(EventKind::KeyDown, static_cast<int>(key));
}
void InputFeed::KeyUp(KeyCode key) {
    if (ValidKey(key)) Push(EventKind::KeyUp, static_cast<int>(key));
}
// Queued like the rest, so events fed earlier take effect before the cancel.
void InputFeed::CancelAll() {
    Push(EventKind::Cancel, 0);
}
std::size_t InputFeed::PendingEvents() {
    return Read().queue.size();
}

int Input::touchCount() {
    return static_cast<int>(ReportedCount(Read()));
}

Touch Input::GetTouch(int index) {
    const auto& s = Read();
    if (index < 0 || static_cast<std::size_t>(index) >= ReportedCount(s)) return {};
    return s.fingers[static_cast<std::size_t>(index)].touch;
}

glm::vec3 Input::mousePosition() {
    const auto& s = Read();
    return {s.mouse, 0.f};
}

bool Input::GetMouseButton(int button) {
    // The range check comes first and guards the array access; an unknown button reads as not
    // held.
    return ValidButton(button) && Read().buttons[button].held;
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && Read().buttons[button].down;
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && Read().buttons[button].up;
}

bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && Read().keys[static_cast<std::size_t>(key)].held;
}
bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && Read().keys[static_cast<std::size_t>(key)].down;
}
bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && Read().keys[static_cast<std::size_t>(key)].up;
}

// Mouse buttons count as keys here, touches do not.
bool Input::anyKey() {
    const auto& s = Read();
    return std::any_of(s.keys.begin(), s.keys.end(), [](const Switch& k) { return k.held; }) ||
           std::any_of(s.buttons.begin(), s.buttons.end(), [](const Switch& b) { return b.held; });
}

// Unlike a change of engine, this drops the waiting events as well, and it turns multi-touch back
// on.
void Input::Reset() {
    System().Clear();
}

} // namespace engine
