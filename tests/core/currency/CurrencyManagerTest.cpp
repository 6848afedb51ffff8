/*
 * Runs CurrencyManager against real save data and checks balances, announcements, analytics flows,
 * sounds and the record that reaches the file. WalletFixture binds the dependencies, and its
 * Wallet() installs the counting hooks. Each test calls Data().Init() first, then edits the save
 * record if it needs to, and only then calls wallet.Init(), which reads the balances. Disk checks
 * also need a stepped frame followed by FlushAndWait, because writing happens on another thread.
 */
#include <gtest/gtest.h>

#include "core/currency/CurrencyManager.h"
#include "core/options/OptimizationOptions.h"
#include "core/save/SaveFixture.h"
#include "core/services/CoroutineExecutor.h"
#include "core/services/RandomService.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

// Has no members of its own; it is added to the host object that CoroutineExecutor receives as its
// context view.
struct RunnerHost : engine::Component {};

// The wallet over a real data manager and file, with its sound and analytics hooks counted.
struct WalletFixture : SaveFixture {
    // Bindings come first, since the Get calls at the end resolve against them. Equal lower and
    // upper sound delays take the randomness out of the rattle's timing.
    WalletFixture() : SaveFixture(/*withEngine=*/true) {
        player.MaxCoinSounds = 10;
        player.CoinsSoundDelayMinMax = {0.05f, 0.05f};
        optimization.MinCoinSoundDelay = 0.25f;
        host = engine::GameObject::Create("Root");
        host->AddComponent<RunnerHost>();
        injector->BindValue<OptimizationOptions>(optimization);
        injector->BindValue<RandomService>(RandomService::Shared());
        injector->BindSingleton<CoroutineExecutor>();
        injector->BindSignal<OnCurrencyAmountUpdatedSignal>();
        injector->BindSignal<OnCurrencyAddedSignal>();
        injector->BindSingleton<CurrencyManager>();
        injector->Get<CoroutineExecutor>().SetContextView(host);
        updates =
            injector->Get<OnCurrencyAmountUpdatedSignal>().AddListener([this](CurrencyType) { ++updated; });
    }
    // Reach the manager through this call, not straight from the injector, or the hooks may be
    // unset. Flows are stored with a sign: a grant of 7 becomes 7, a spend of 20 becomes -20.
    CurrencyManager& Wallet() {
        auto& w = injector->Get<CurrencyManager>();
        w.Links().playCoinSound = [this] { ++sounds; };
        w.Links().logCurrencyFlow = [this](bool source, CurrencyType, int amount, const std::string&,
                                           const std::string&) {
            flows.push_back(source ? amount : -amount);
        };
        return w;
    }
    OptimizationOptions optimization;
    engine::GameObject* host = nullptr;
    int sounds = 0;
    int updated = 0;
    std::vector<int> flows;
    // Declared last and so destroyed first, which disconnects the listener while the counter it
    // writes to still exists.
    engine::ScopedConnection updates;
};

TEST(CurrencyManager, SavedBalancesAreRestoredWhateverStepTheFirstTutorialStandsAt) {
    // Saved coins are never lost: not before the tutorial's gold is collected, nor after an attack
    // started without it.
    struct Case {
        const char* name;
        std::vector<TutorialType> done;
    };
    const Case cases[] = {
        {"gold not collected yet", {}},
        {"gold collected", {TutorialType::Basic_CurrencyCollecting}},
        {"attack started without the gold", {TutorialType::Basic}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WalletFixture f;
        f.Data().Init();
        auto& save = f.Data().GetSaveInfo();
        save.SoftCount = 120;
        save.HardCount = 4;
        save.TicketCount = 2;
        save.DoneTutorials = c.done;
        auto& wallet = f.Wallet();
        wallet.Init();
        EXPECT_EQ(wallet.Balance(CurrencyType::Soft), 120);
        EXPECT_EQ(wallet.Balance(CurrencyType::Hard), 4);
        EXPECT_EQ(wallet.Balance(CurrencyType::Ticket), 2);
        // One update for each of the three currencies; the listener was connected in the fixture's
        // constructor, before Init.
        EXPECT_EQ(f.updated, 3);
    }
}

TEST(CurrencyManager, RemoveSpendsOrRefusesWithNothingChanged) {
    struct Case {
        const char* name;
        int balance, amount;
        bool spent;
        int left;
    };
    const Case cases[] = {
        {"exact balance", 50, 50, true, 0},
        {"less than the balance", 50, 20, true, 30},
        {"short", 50, 51, false, 50},
        {"negative", 50, -5, false, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WalletFixture f;
        f.Data().Init();
        f.Data().GetSaveInfo().DoneTutorials.push_back(TutorialType::Basic_CurrencyCollecting);
        f.Data().GetSaveInfo().SoftCount = c.balance;
        f.Data().SaveCurrentInfo();
        auto& wallet = f.Wallet();
        wallet.Init();
        // Writes caused by the start are finished before the log and counter are reset, so what is
        // counted below comes from RemoveCurrency alone.
        f.engine->StepFrames(1);
        f.Data().FlushAndWait(); // any write of the start is done
        engine::Log::ClearBuffer();
        f.updated = 0;
        EXPECT_EQ(wallet.RemoveCurrency(CurrencyType::Soft, c.amount, true), c.spent);
        f.engine->StepFrames(1);
        f.Data().FlushAndWait(); // the writer thread has written what the frame handed over
        EXPECT_EQ(wallet.Balance(CurrencyType::Soft), c.left);
        EXPECT_EQ(f.sounds, c.spent ? 1 : 0);
        EXPECT_EQ(f.flows.size(), c.spent ? 1u : 0u);
        EXPECT_EQ(engine::Log::Count("Save to file"), c.spent ? 1u : 0u);
        EXPECT_EQ(f.updated, c.spent ? 1 : 0);
        // A refusal leaves the file alone as well: asking for 51 of 50 keeps 50 on disk, while
        // spending 20 leaves 30.
        EXPECT_EQ(SaveFixture::FileRecord()->SoftCount, c.spent ? c.left : c.balance);
    }
}

TEST(CurrencyManager, AddSavesAnnouncesAndReportsASourceFlow) {
    WalletFixture f;
    f.Data().Init();
    auto& wallet = f.Wallet();
    wallet.Init();
    int addedFx = 0;
    auto c = f.injector->Get<OnCurrencyAddedSignal>().AddListener([&](CurrencyType t, int n) {
        EXPECT_EQ(t, CurrencyType::Soft);
        addedFx += n;
    });
    wallet.AddCurrencyWithFx(CurrencyType::Soft, 7, true);
    wallet.AddCurrency(CurrencyType::Hard, 3, false);
    f.engine->StepFrames(1);
    EXPECT_EQ(addedFx, 7);
    EXPECT_EQ(f.flows, (std::vector<int>{7, 3}));
    f.Data().FlushAndWait(); // the writer thread has written what the frame handed over
    auto onDisk = SaveFixture::FileRecord();
    EXPECT_EQ(onDisk->SoftCount, 7);
    // The grant of 3 was made before the frame that hands over the write, yet it is absent from
    // the file: the saved record does not pick up later unsaved changes.
    EXPECT_EQ(onDisk->HardCount, 0) << "the hard grant asked for no save";
    wallet.AddCurrency(CurrencyType::Soft, -4);
    EXPECT_EQ(wallet.Balance(CurrencyType::Soft), 7) << "a negative grant is refused";
}

TEST(CurrencyManager, TicketsCountOnlyWhileTheRemoteFlagAllowsThem) {
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        WalletFixture f;
        f.remote.enableTockens = flag;
        f.Data().Init();
        f.Data().GetSaveInfo().TicketCount = 5;
        auto& wallet = f.Wallet();
        wallet.Init();
        // With 5 tickets, a request for 5 depends on the flag alone, and 6 fails either way.
        // IsEnoughCurrency looks at the balance and ignores the flag.
        EXPECT_EQ(wallet.TicketsAvaliable(5), flag);
        EXPECT_FALSE(wallet.TicketsAvaliable(6));
        EXPECT_TRUE(wallet.IsEnoughCurrency({CurrencyType::Ticket, 5, false}));
    }
}

TEST(CurrencyManager, CoinSoundsRattleUpToTheCapAndSingleCoinsAreSpaced) {
    WalletFixture f;
    f.Data().Init();
    auto& wallet = f.Wallet();
    wallet.Init();
    // 60 frames are one second, well beyond the 0.25 s minimum, so the first coin is free to
    // sound.
    f.engine->StepFrames(60); // past the minimum delay from the start
    wallet.AddCurrency(CurrencyType::Soft, 1, false, true);
    wallet.AddCurrency(CurrencyType::Soft, 1, false, true);
    EXPECT_EQ(f.sounds, 1) << "two single coins within the minimum delay";

    f.engine->StepFrames(60);
    f.sounds = 0;
    // 50 coins are capped at 10 sounds. After the 0.2 s start delay they come 0.05 s apart, about
    // 0.7 s in all, so the 120 frames (2 s) below are ample.
    wallet.AddCurrency(CurrencyType::Soft, 50, false, true, 0.2f);
    EXPECT_EQ(wallet.CoinSounds(), 10);
    f.engine->StepFrames(6); // 0.1 s: still in the initial delay
    EXPECT_EQ(f.sounds, 0);
    f.engine->StepFrames(120);
    EXPECT_EQ(f.sounds, 10);
    EXPECT_FALSE(wallet.IsRattling());
}

} // namespace
