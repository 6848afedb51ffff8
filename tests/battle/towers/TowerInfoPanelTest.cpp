/*
 * Drives a panel built from its template and checks the texts it writes for a stat and its next
 * gain, then the alpha fade behind Show and Hide. The fixture swaps in plain formats, so a row of
 * numbers maps straight to a string. The fade advances as frames are stepped, so each wait is a
 * frame count chosen to end after the fade or in the middle of it.
 */
#include <gtest/gtest.h>

#include "battle/towers/TowerInfoPanel.h"
#include "battle/towers/TowerInfoPanelTemplate.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

class TowerInfoPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* point = engine::GameObject::Create("TowerPoint");
        panel = &BuildTowerInfoPanel(*point, 3.f);
        body = panel->panelBody;
        damage = panel->damageStatText;
        fireRate = panel->fireRateStatText;
        level = panel->levelText;
        // Plain formats, so the texts read without the colour tags.
        panel->statTextFormat = "{0} +{1}";
        panel->statTextAsPercentFormat = "{0} +{1}%";
        panel->noChangeStatTextFormat = "{0}{1}";
        panel->maxStatTextFormat = "{0} MAX";
        panel->levelFormat = "LVL {0}";
    }

    engine::Engine engine;
    TowerInfoPanel* panel = nullptr;
    engine::ui::CanvasGroup* body = nullptr;
    engine::ui::Text *damage = nullptr, *fireRate = nullptr, *level = nullptr;
};

TEST_F(TowerInfoPanelTest, ShowsWhatTheNextUpgradeAdds) {
    // A percentage is the gain over the current value: 2 on 10 reads +20%. Picking the plain or
    // the MAX format takes both gains: fire rate 2.86 gaining nothing reads 2.9 while damage still
    // grows, but both stats read MAX once both gains are zero.
    struct Row {
        float damage, fireRate, addDamage, addFireRate;
        bool percent;
        const char *damageText, *fireRateText;
    } rows[] = {
        {10.f, 2.f, 2.f, 0.5f, true, "10 +20%", "2 +25%"},
        {10.f, 2.86f, 2.5f, 0.f, false, "10 +2.5", "2.9"},   // a stat that gains nothing
        {12.5f, 4.f, 0.f, 0.f, true, "12.5 MAX", "4 MAX"},   // nothing left to gain
        {0.f, 0.f, 5.f, 1.f, true, "0 +5", "0 +1"},          // no percentage of nothing
    };
    for (const Row& r : rows) {
        panel->UpdateValues(3, r.damage, r.fireRate, r.addDamage, r.addFireRate, r.percent);
        EXPECT_EQ(damage->text, r.damageText);
        EXPECT_EQ(fireRate->text, r.fireRateText);
        EXPECT_EQ(level->text, "LVL 3");
    }
}

TEST_F(TowerInfoPanelTest, FadesInAndOutOnceAndAShowDuringAHideKeepsItUp) {
    EXPECT_FALSE(panel->gameObject().activeSelf());
    panel->Hide(); // hidden already: nothing
    panel->Show();
    panel->Show();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    engine.StepFrames(20);
    EXPECT_FLOAT_EQ(body->alpha, 1.f) << "a quarter second at 4 a second";
    panel->Hide();
    // At 60 frames a second this is a twelfth of a second, about a third of the fade, so the Show
    // below must turn around a hide that is still running.
    engine.StepFrames(5);
    EXPECT_TRUE(panel->gameObject().activeSelf()) << "still fading";
    panel->Show();
    engine.StepFrames(20);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(body->alpha, 1.f);
    panel->Hide();
    engine.StepFrames(20);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(body->alpha, 0.f);
}

} // namespace
