// A small scene component that carries out the save's pending write when the app is paused, loses focus
// or quits, or when its scene goes, so that progress is not lost when the phone ends the app.
#pragma once
#include <functional>

#include "engine/Component.h"

class SaveGuard : public engine::Component {
public:
    std::function<void()> flush;

    void OnApplicationPause(bool paused) override {
        if (paused) Flush();
    }
    void OnApplicationFocus(bool focused) override {
        if (!focused) Flush();
    }
    void OnApplicationQuit() override { Flush(); }
    void OnDestroy() override { Flush(); }

private:
    void Flush() {
        if (flush) flush();
    }
};
