/*
 * Checks that trigger contacts of a zone reach a listener on another object, but not while the
 * zone is inactive or once the listener is destroyed. The first part moves a collider through the
 * zone and lets the engine report contacts; the rest calls the sender directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/TriggerEventsSender.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"

namespace {

// Writes down each call with the other collider's name, so that the order can be compared.
struct CampListener : engine::Component, ITriggerEventsListener {
    std::vector<std::string> heard;
    void OnTriggerEnterSent(engine::Collider& other) override { heard.push_back("enter " + other.name()); }
    void OnTriggerStaySent(engine::Collider& other) override { heard.push_back("stay " + other.name()); }
    void OnTriggerExitSent(engine::Collider& other) override { heard.push_back("exit " + other.name()); }
};

TEST(TriggerEventsSenderTest, ForwardsContactsWhileActiveToALiveListener) {
    engine::Engine engine;
    auto* camp = engine::GameObject::Create("Camp");
    auto& listener = camp->AddComponent<CampListener>();
    auto* zone = engine::GameObject::Create("PayZone", camp);
    auto& trigger = zone->AddComponent<engine::SphereCollider>();
    trigger.radius = 1.f;
    trigger.isTrigger = true;
    auto& sender = zone->AddComponent<TriggerEventsSender>();

    auto* hero = engine::GameObject::Create("Hero");
    hero->transform().SetLocalPosition({-5, 0, 0});
    auto& body = hero->AddComponent<engine::SphereCollider>();
    body.radius = 0.5f;

    // Moves the hero and runs one frame, in which the contacts are worked out.
    auto stepAt = [&](float x) {
        hero->transform().SetLocalPosition({x, 0.f, 0.f});
        engine.Frame(0.02f);
    };
    stepAt(0.f); // no listener yet: nothing to forward to
    sender.SetListener(&listener);
    // The radii add up to 1.5, so at 0.2 the hero is still inside and at 5 he is out. The enter
    // happened before there was a listener and is not sent later, so the list starts with a stay.
    stepAt(0.2f);
    stepAt(5.f);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"stay Hero", "exit Hero"}));

    // A contact on an inactive sender object reaches no listener.
    listener.heard.clear();
    zone->SetActive(false);
    sender.OnTriggerEnter(body);
    EXPECT_TRUE(listener.heard.empty());
    zone->SetActive(true);
    sender.OnTriggerEnter(body);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"enter Hero"}));

    // A destroyed listener is never called.
    auto* other = engine::GameObject::Create("Tower");
    auto& gone = other->AddComponent<CampListener>();
    sender.SetListener(&gone);
    engine::Destroy(other);
    // The destruction takes effect at the end of the frame, while the sender still has its
    // listener set.
    engine.StepFrames(1);
    sender.OnTriggerEnter(body);
    // The one entry is the earlier enter; the replaced listener hears nothing more.
    EXPECT_EQ(listener.heard.size(), 1u);
}

} // namespace
