// Every save record reports its changes, so a save writes only those that changed. Each case
// changes one record through the path the game uses, in a started game, and a save must store the
// record's new text while every record the change did not touch reports nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/BannerManager.h"
#include "economy/drafts/TimedCardPackManager.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/tables/EventRewardTier.h"
#include "model/MatchUp.h"
#include "multiplayer/EventRewardManager.h"
#include "multiplayer/MatchUpManager.h"
#include "multiplayer/dailycup/DailyCupManager.h"
#include "multiplayer/social/SocialGiftingManager.h"
#include "progression/tours/TourManager.h"
#include "root/testing/OfflineGameRig.h"
#include "rules/achievements/AchievementsManager.h"
#include "services/DWKServerManager.h"
#include "store/KeyValueStorage.h"
#include "storage/SaveManager.h"

namespace {

using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::Value;

const std::filesystem::path CONTENT = std::filesystem::path(DWK_SOURCE_DIR) / "content";

// Throws instead of asserting, because it returns a reference and has nothing to return for a
// missing manager; googletest reports the exception as a failure of the running test.
template <class T>
T& Live()
{
    T* found = FindSingleton<T>();
    if (!found)
        throw std::logic_error("the started game has no such manager");
    return *found;
}

CardCollection::CardPtr FirstOwnedCard()
{
    // Looks the card up afresh on each call. The experience case calls it twice, once to read and
    // once to set, and both must reach the same instance.
    return Live<CardCollection>().GetCard(0);
}

// One row of the table at the end: a change, the key of the record it must reach and the other
// keys that may report along with it. m_change runs inside the test, after the game has started,
// so it may use Live.
struct ReportCase
{
    const char* m_name;
    /// The record the change is made in.
    std::string m_key;
    std::function<void()> m_change;
    /// Records that may report it too: the cards' and decks' reports reach every record holding
    /// cards or decks.
    std::set<std::string> m_alsoReporting = {};
};

// Googletest finds this by name and prints the case's name instead of the bytes of the struct.
void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.m_name; }

class RecordReportsTest : public ::testing::TestWithParam<ReportCase>
{
protected:
    // As a release build saves: only what was reported is serialised, so a change without its
    // report is not stored.
    RecordReportsTest() { SaveManager::SetReportCheck(SaveManager::ReportCheck::Off); }
    ~RecordReportsTest() override { SaveManager::SetReportCheck(m_was); }

    // A member initialiser runs before the constructor body, so this holds the mode from before it
    // was switched Off, and the destructor gives it back for later tests.
    const SaveManager::ReportCheck m_was = SaveManager::GetReportCheck();
};

TEST_P(RecordReportsTest, ASaveStoresTheChangedRecordAndNoOtherReportsAChange)
{
    OfflineGameRig game(CONTENT);
    ASSERT_GT(game.StepToMainMenu(), 0);
    SaveManager& saves = Live<SaveManager>();
    // This first save takes care of what start-up itself changed, so the counts and text read next
    // are a baseline for what m_change does.
    saves.SaveUserData();
    std::vector<std::uint64_t> before;
    for (const NamedSaveRecord& binding : saves.ObjectsToSave) {
        ASSERT_TRUE(binding.recordToSave->ReportsChanges()) << binding.key << " does not report its changes";
        // Kept by position: before[i] belongs to ObjectsToSave[i] in the loop at the end, which
        // relies on the list keeping its order.
        before.push_back(binding.recordToSave->Changes());
    }
    const ReportCase& change = GetParam();
    const std::string stored = KeyValueStorage::GetValue(change.m_key, Value(std::string())).ToText();

    change.m_change();
    saves.SaveUserData();

    const auto StoredText = [](const std::string& key) { return KeyValueStorage::GetValue(key, Value(std::string())).ToText(); };
    // The text must differ, so a change that leaves the record's text as it was fails the case
    // even if it was reported.
    EXPECT_NE(StoredText(change.m_key), stored) << change.m_key << " was not stored";
    for (std::size_t i = 0; i < saves.ObjectsToSave.size(); ++i) {
        const NamedSaveRecord& binding = saves.ObjectsToSave[i];
        // A record that may report is checked by content: its stored text must equal a fresh
        // Save(), so a change in it that went unreported shows as stale text. The others are
        // checked by their change count, which must not have moved.
        if (binding.key == change.m_key || change.m_alsoReporting.contains(binding.key))
            EXPECT_EQ(StoredText(binding.key), binding.recordToSave->Save()) << binding.key;
        else
            EXPECT_EQ(binding.recordToSave->Changes(), before[i]) << binding.key << " reported a change it did not have";
    }
}

// Nothing in the lambdas runs while the table is built; each runs in a started game of its own. A
// new row needs a change whose saved text differs from the one start-up leaves, and the card rows
// name the deck key too because decks hold cards.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordReportsTest,
    ::testing::Values(
        ReportCase{"a card added to the collection", "DWK:cc",
                   [] {
                       (void)Live<CardCollection>().AddCardInstance(Live<DWKServerManager>().GetNextInventoryID(),
                                                                    DWKConstants::INITIAL_CARD_0);
                   },
                   {"DWK:nii", "DWK:dm"}},
        // Cards are handed out by pointer: one changed through it reports itself.
        ReportCase{"an owned card given experience through its pointer", "DWK:cc",
                   [] { FirstOwnedCard()->SetExp(FirstOwnedCard()->GetExp() + 17); }, {"DWK:dm"}},
        ReportCase{"the team renamed through its deck", "DWK:dm",
                   [] { Live<DeckManager>().GetDeck(DeckManager::DEFAULT_DECK)->SetTeamName("RECORD HERONS"); }},
        ReportCase{"a grudge match added", "DWK:mm",
                   [] {
                       MatchUp grudge;
                       grudge.m_matchId = 41;
                       grudge.m_playerId = "rival";
                       Live<MatchUpManager>().AddGrudgeMatch(grudge);
                   }},
        ReportCase{"an event reward tier added", "DWK:er", [] { Live<EventRewardManager>().AddRewardTier(EventRewardTier()); }},
        ReportCase{"a sale banner received", "DWK:bm", [] { Live<BannerManager>().SaleBannerReceived(4102444800000); }},
        ReportCase{"the tour offer flag flipped", "DWK:trs",
                   [] { Live<TourManager>().SetShouldShowOffer(!Live<TourManager>().ShouldShowOffer()); }},
        ReportCase{"an achievement advanced", "DWK:ach",
                   [] { AchievementsManager::Find()->IncrementAchievementValue(AchievementsManager::TreeIds().front()); }},
        ReportCase{"the daily cup expired", "DWK:dcm", [] { Live<DailyCupManager>().ExpireCup(); }},
        ReportCase{"a gift cooldown begun", "DWK:sg", [] { Live<SocialGiftingManager>().BeginCooldownForFriend("friend-1"); }},
        ReportCase{"the timed pack validated", "DWK:TCP", [] { Live<TimedCardPackManager>().AttemptValidate(); }}));

}  // namespace
