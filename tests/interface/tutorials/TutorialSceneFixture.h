// The real main scene with a saved record written first, and the tutorial objects it builds.
#pragma once
#include <string>
#include <vector>

#include "core/save/SaveSystem.h"
#include "engine/FileSystem.h"
#include "interface/tutorials/BasicTutorialEffectMediator.h"
#include "interface/tutorials/BasicTutorialEffectView.h"
#include "interface/tutorials/HintDirectionArrowMediator.h"
#include "interface/tutorials/HintDirectionArrowView.h"
#include "support/MainSceneFixture.h"

// Call Seed() before LoadMainScene(), and the accessors only after it: they search the scene
// afresh on each call, and at(0) throws if the object has not been built. The search includes
// inactive objects, so a hidden arrow or a finished tutorial can still be examined.
class TutorialSceneFixture : public MainSceneFixture {
protected:
    // `fields` are extra members of the saved record, e.g. "\"DoneTutorials\":[2]".
    void Seed(const std::string& fields) {
        // A failed assertion here returns from Seed() only; the test is marked as failed but its
        // caller carries on.
        ASSERT_TRUE(SaveSystem::Init());
        ASSERT_TRUE(engine::FileSystem::WriteAllText(SaveSystem::Path(), "{" + fields + "}"));
    }
    HintDirectionArrowView& Arrow() { return *engine.FindObjectsOfTypeAll<HintDirectionArrowView>().at(0); }
    HintDirectionArrowMediator& ArrowQueue() {
        return *Arrow().gameObject().GetComponent<HintDirectionArrowMediator>();
    }
    BasicTutorialEffectView& Tutorial() {
        return *engine.FindObjectsOfTypeAll<BasicTutorialEffectView>().at(0);
    }
    BasicTutorialEffectMediator* TutorialSteps() {
        return Tutorial().gameObject().GetComponent<BasicTutorialEffectMediator>();
    }
    // Gives "-" both when there is no target and when the arrow is hidden, so a name means that
    // the arrow is really showing.
    std::string ArrowTarget() {
        auto* t = Arrow().TargetTransform();
        return t && Arrow().gameObject().activeInHierarchy() ? t->gameObject().name() : std::string("-");
    }
    std::vector<std::string> RequestIds() {
        std::vector<std::string> ids;
        for (auto* h : ArrowQueue().Requests())
            ids.push_back(h->id);
        return ids;
    }
    // The tutorial steps reported so far, as "Start 1", "Complete 0", "Fail 1".
    static std::vector<std::string> Steps() {
        std::vector<std::string> out;
        // Events of other kinds are passed over. A missing step number appears as -99 in the text,
        // so it fails the comparison instead of throwing.
        for (const auto& e : sdk::Analytics::Events())
            if (e.value("kind", "") == "tutorial")
                out.push_back(e.value("status", "") + " " + std::to_string(e.value("step", -99)));
        return out;
    }
};
