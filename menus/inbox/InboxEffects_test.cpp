#include "rules/inbox/InboxManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/content/DWKAssetBundleManager.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/ImageConversion.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TestBundle.h"
#include "backend/Reward.h"
#include "core/game/SharedVariables.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Button.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "rules/challenges/ChallengeInstance.h"
#include "rules/challenges/ChallengeManager.h"
#include "rules/challenges/ChallengeManagerSave.h"
#include "rules/inbox/InboxLinks.h"
#include "rules/inbox/InboxManagerSave.h"
#include "menus/inbox/InboxPopulator.h"
#include "menus/inbox/InboxPresenter.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/testing/AnalyticsTestRig.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "services/MatchUpServices.h"
#include "services/testing/TransactionRig.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/profile/CloudSaveManager.h"
#include "storage/testing/FakePlayerStateServices.h"
#include "storage/SaveManager.h"
#include "storage/testing/KillHarness.h"

namespace {

using services::testing::TransactionRig;
using E = InboxItemEffect;
using Tarnby::Orvane::Error;
using Tarnby::Orvane::RequestStatus;
using Tarnby::Orvane::Reward;

/// The managers built after the inbox, recording each call.
class RecordingEffectLinks : public engine::Behaviour,
                             public IInboxDailyCup,
                             public IInboxTours,
                             public IInboxDrafts,
                             public IInboxNewUserSale,
                             public IInboxPartitionedRewards,
                             public IInboxTournamentPrizePopup
{
public:
    void ExpireCup() override { m_calls.push_back("ExpireCup"); }
    void ExpireAllTours() override { m_calls.push_back("ExpireAllTours"); }
    void DraftAdCampaign() override { m_calls.push_back("DraftAdCampaign"); }
    // The source flag becomes part of the recorded text, so a launch from elsewhere would not
    // match an expected "LaunchSale OfficeMenu inbox".
    void LaunchSale(const std::string& destination, bool fromInbox) override
    {
        m_calls.push_back("LaunchSale " + destination + (fromInbox ? " inbox" : ""));
    }
    // Ignores the text and hands out m_partitioned, so a test must fill that field to match the
    // text it awards. It reports success in every case.
    bool ParsePartitionedRewards(const std::string&, PartitionedRewards& rewards) override
    {
        rewards = m_partitioned;
        return true;
    }
    void SetFinalTournamentRank(int rank) override { m_calls.push_back("rank " + std::to_string(rank)); }
    void SetFinalTournamentTier(int tier) override { m_calls.push_back("tier " + std::to_string(tier)); }
    void SetFinalTournamentPartition(int partition) override { m_calls.push_back("partition " + std::to_string(partition)); }
    void SetCardReward(const std::vector<int>& ids) override { m_calls.push_back("cards " + Text(ids)); }
    void SetPremiumCurrencyReward(int amount) override { m_calls.push_back("premium " + std::to_string(amount)); }
    void SetFriendPointsReward(int amount) override { m_calls.push_back("fp " + std::to_string(amount)); }
    void SetInventoryItemsReward(const std::vector<int>& ids) override { m_calls.push_back("items " + Text(ids)); }
    void SetDraftTokensReward(const std::vector<int>& ids) override { m_calls.push_back("tokens " + Text(ids)); }

    // Joins the ids with commas in the order given, without sorting, so an expected "3,5,5" proves
    // that the inbox passed them on in that order.
    static std::string Text(const std::vector<int>& ids)
    {
        std::string text;
        for (int id : ids)
            text += (text.empty() ? "" : ",") + std::to_string(id);
        return text;
    }

    // Calls in the order they came, across all the interfaces. Tests compare whole vectors, so an
    // extra or reordered call fails them.
    std::vector<std::string> m_calls;
    PartitionedRewards m_partitioned;
};

/// An inbox whose backend claims wait for the test and whose subscription claimability is set.
class ClaimingInbox : public InboxManager
{
public:
    // One open claim. Keeping the completion lets a test choose the answer, its timing and the
    // order in which overlapping claims are answered.
    struct Claim
    {
        std::string m_rewardGuid;
        RewardClaimed m_completed;
    };

    // Answered claims stay in the list, so the second claim of a test is at index 1 even after the
    // first has been completed.
    std::vector<Claim> m_claims;
    bool m_claimable = false;

protected:
    // Returns without calling the completion. The claim therefore stays pending until the test
    // invokes m_completed itself.
    bool SendRewardClaim(const std::string& rewardGuid, RewardClaimed completed) override
    {
        m_claims.push_back({rewardGuid, std::move(completed)});
        return true;
    }
    bool SubscriptionRewardsClaimable() const override { return m_claimable; }
};

// Builds an answer from a backend error code. The HTTP status follows from it: code 0 gives 200
// and every other code 400, so Status(503) is error code 503 with HTTP status 400.
RequestStatus Status(std::int32_t code)
{
    return RequestStatus(static_cast<Error>(code), "", code == 0 ? 200 : 400);
}

// Builds a claim's reward with one item for each text, the text stored under "data". Two texts
// give two items, which lets one answer mix a readable prize with an unreadable one.
std::shared_ptr<Reward> RewardWith(const std::vector<std::string>& texts)
{
    auto reward = std::make_shared<Reward>();
    for (const std::string& text : texts) {
        JsonDictionary item;
        item.Set("type", JsonValue(1));
        item.Set("amount", JsonValue(1));
        item.Set("data", JsonValue(text));
        reward->AddItem(item);
    }
    return reward;
}

/// A player state with a server manager's transactions, a claiming inbox, the recording links
/// and a sequence manager.
struct EffectsRig
{
    // Wires the inbox to its record and error key and sets known starting values. The table's
    // expectations are written against these numbers, for example energy 10 -> 15 and vip 30 ->
    // 34, so changing one here means changing the cases too.
    EffectsRig()
    {
        m_inbox = engine::SceneObject::Create("Inbox")->AddComponent<ClaimingInbox>();
        // The presenter sits on the inbox's own scene object, not on one of its own.
        m_inbox->GetSceneObject()->AddComponent<InboxPresenter>();
        m_inbox->SetInboxManagerSave(m_record);
        m_inbox->SetMessaging(nullptr);
        m_inbox->SetErrorKey(m_errorKey);
        m_links = engine::SceneObject::Create("Links")->AddComponent<RecordingEffectLinks>();
        m_sequences = engine::SceneObject::Create("Sequences")->AddComponent<UIAnimSequenceManager>();
        UserStateSave& state = State();
        // Energy starts well below its maximum so that an energy gift has room. Tests of the full
        // state raise Energy to MaxEnergy themselves.
        state.MaxEnergy = 100;
        state.Energy = 10;
        state.TimeLastEnergy = 12345;
        state.MaxDeckSize = 50;
        state.ChampionRings = 2;
        state.FameLevel = 1;
        state.IapPoints = 30;
    }

    // A reference to the live save record. Tests write through it to set a balance directly,
    // without going through the grant methods of UserState.
    UserStateSave& State() { return *m_rig.User().GetUserStateSave(); }
    std::size_t CardCount() const
    {
        std::vector<CardCollection::CardPtr> cards;
        m_rig.m_decks.m_collection->GetAllCards(cards);
        return cards.size();
    }

    /// The player's state and the links' calls, one field a line, for a before/after diff.
    std::vector<std::string> Snapshot()
    {
        UserState& user = m_rig.User();
        const UserStateSave& s = State();
        // The position of a line matters because Diff compares by index, and the order here is the
        // order of the parts in an expected text. Energy precedes fame level, hence "energy 10 ->
        // energy 18; fame level 1 -> fame level 4". The token line reads 0 while the token list
        // has fewer than two entries.
        std::vector<std::string> lines = {
            "cash " + std::to_string(user.GetCash()),
            "gold " + std::to_string(user.GetPremiumCurrency()),
            "energy " + std::to_string(user.GetEnergy()),
            "fp " + std::to_string(user.GetFriendshipPoints()),
            "fame level " + std::to_string(user.GetFameLevel()),
            "vip " + std::to_string(user.GetNumVIPPoints()),
            "deck " + std::to_string(user.GetMaxDeckSize()),
            "rings " + std::to_string(user.GetChampionshipRings()),
            "item 7 " + std::to_string(user.GetNumInventoryItem(7)),
            "item 3 " + std::to_string(user.GetNumInventoryItem(3)),
            "token 1 " + std::to_string(s.DraftTokens.size() > 1 ? s.DraftTokens[1] : 0),
            "cards " + std::to_string(CardCount()),
            "bought iap " + std::to_string(s.HasBoughtIap),
            "guid saves " + std::to_string(s.GuidCloudSavesEnabled),
            "energy time " + std::to_string(s.TimeLastEnergy),
            "error " + m_errorKey->sVal,
            std::string("sequence ") + (m_sequences->GetSequenceByName("launching_store_popup") ? "yes" : "no"),
        };
        // Present when the grudge match service is found. Its lines come before the calls so that
        // a growing call list does not shift them.
        if (auto* grudge = FindGameService<BuildGrudgeMatchService>())
            lines.push_back("rival " + std::to_string(grudge->m_opponentId) + " " + std::to_string(grudge->m_pointsStolen) +
                            " " + grudge->m_opponentPublicUserState);
        // Calls come last because their number grows during a test. Placed earlier, a new call
        // would push the later fields to other indexes and make them look changed.
        for (const std::string& call : m_links->m_calls)
            lines.push_back("call " + call);
        return lines;
    }

    // Compares the snapshots line by line and joins the differences with "; ". A changed field
    // reads "cash 10000 -> cash 10250", while a new call reads "call ExpireCup", with no old
    // value. Equal snapshots give an empty text. The walk follows the later snapshot, so it relies
    // on lines being changed or appended, not removed.
    static std::string Diff(const std::vector<std::string>& before, const std::vector<std::string>& after)
    {
        std::string diff;
        for (std::size_t i = 0; i < after.size(); ++i) {
            // An index past the end of the earlier snapshot counts as different, which is how
            // appended calls get reported.
            const bool same = i < before.size() && before[i] == after[i];
            // The old value is left out when there is none or when the old line is itself a call,
            // since one call does not turn into another.
            if (!same)
                diff += (diff.empty() ? "" : "; ") + (i < before.size() && before[i].rfind("call", 0) != 0 ? before[i] + " -> " : std::string()) + after[i];
        }
        return diff;
    }

    /// A local message of type 1 carrying the effect and, when given, a reward guid.
    std::string AddMessage(E effect, int param0, const std::string& param1, const std::string& rewardGuid = "",
                           const std::string& body = "")
    {
        m_inbox->DebugAddItem(1, "title", body, "", "", "", rewardGuid, effect, param0, param1, 0, "",
                              InboxItemType::INBOX_ITEM_TYPE_LOCAL);
        // Takes the guid from the last item, so this depends on DebugAddItem putting the new
        // message at the end of the list.
        return m_inbox->InboxItems().back().Guid();
    }

    // Makes a new row on each call and gives it nothing but the message guid. Two rows for the
    // same guid therefore stand for the same message.
    InboxEntry& Row(const std::string& guid)
    {
        InboxEntry* row = engine::SceneObject::Create("Row")->AddComponent<InboxEntry>();
        row->SetNodeMessageGuid(guid);
        return *row;
    }

    // Must be declared before m_locator, whose initializer takes the user from it. Members are
    // destroyed in reverse, so the locator also goes before the user it refers to.
    TransactionRig m_rig;
    storage::testing::UserStateLocatorScope m_locator{m_rig.User()};
    // The record handed to the inbox. Tests read it to check that the stored items follow the live
    // ones, and the kill tests bind it into the save tree.
    std::shared_ptr<InboxManagerSave> m_record = std::make_shared<InboxManagerSave>();
    // Shared with the inbox, and in some tests with the populator, so errors from either are read
    // in the same place.
    std::shared_ptr<StringVar> m_errorKey = std::make_shared<StringVar>();
    ClaimingInbox* m_inbox = nullptr;
    RecordingEffectLinks* m_links = nullptr;
    UIAnimSequenceManager* m_sequences = nullptr;
};

// Inheriting the rig lets tests use its members unqualified. GoogleTest builds a new fixture for
// each test, so balances and messages do not carry over between tests.
class InboxEffectsTest : public ::testing::Test, public EffectsRig
{
};

// One row of the effect tables: the arguments for ApplyEffect, the subscription answer to set
// beforehand, and the outcome.
struct EffectCase
{
    E m_effect;
    int m_param0;
    const char* m_param1;
    const char* m_param2;
    bool m_subscriptionClaimable;
    // The exact text expected from Diff. An effect that should change nothing has an empty text
    // here, and an unlisted side effect on a snapshot field fails the row.
    const char* m_changes;
};

// Serializes a challenge worth 40 silver, 6 gold and two of item 3. The challenge row of the table
// expects these same amounts as cash +40, gold +6 and item 3 from 0 to 2.
std::string ChallengeText()
{
    ChallengeInstance challenge;
    challenge.Type = static_cast<ChallengeType>(3);
    challenge.Slot = static_cast<ChallengeSlot>(1);
    challenge.Reward.SilverReward = 40;
    challenge.Reward.GoldReward = 6;
    challenge.Reward.InvItemsReward = {3, 3};
    return challenge.Serialize();
}

// One bad entry refuses the whole list: "7,x,7" must not grant the two valid 7s. An empty entry,
// as in "7,,7", and a trailing comma count as bad too.
TEST(InboxEffectTableTest, AMalformedIdListGrantsNothingAndLogsAnError)
{
    const EffectCase cases[] = {
        {E::INBOX_ITEM_EFFECT_ADD_INVENTORY_ITEMS, 0, "7,x,7", "", false, ""},
        {E::INBOX_ITEM_EFFECT_ADD_INVENTORY_ITEMS, 0, "7,,7", "", false, ""},
        {E::INBOX_ITEM_EFFECT_ADD_INVENTORY_ITEMS, 0, "7,7,", "", false, ""},
        {E::INBOX_ITEM_EFFECT_ADD_DRAFT_TOKENS, 0, "1,x", "", false, ""},
        {E::INBOX_ITEM_EFFECT_ADD_CARDS, 0, "100,x", "", false, ""},
    };
    for (const EffectCase& c : cases) {
        // A new capture for each list, so that an error logged for an earlier case cannot satisfy
        // the check for this one.
        engine::testing::ConsoleCapture console;
        EffectsRig fresh;
        const std::vector<std::string> before = fresh.Snapshot();
        fresh.m_inbox->ApplyEffect(c.m_effect, c.m_param0, c.m_param1, c.m_param2);
        EXPECT_EQ(EffectsRig::Diff(before, fresh.Snapshot()), "") << c.m_param1;
        // The log must quote the rejected list, which ties the error to this input and not to some
        // other malformed one.
        EXPECT_TRUE(console.Contains(engine::LogSeverity::Error, std::string("\"") + c.m_param1 + "\" is malformed"))
            << c.m_param1;
    }
}

// Runs the effects directly, without a message, so nothing is removed from the inbox and no reward
// is claimed. The expected texts also cover side effects, such as the energy that comes with a new
// fame level.
TEST(InboxEffectTableTest, EveryEffectChangesWhatItNames)
{
    // Held in a named string because its table row keeps the pointer from c_str(). The string has
    // to outlive the loop that uses it.
    const std::string challenge = ChallengeText();
    // Some rows pin edge cases. The card list "100,999" adds one card and skips the other id. A
    // points floor of 20 leaves 30 points alone, while a floor of 45 lifts them to 45. Setting
    // fame level 5 ends at level 4. A challenge text that is not JSON grants nothing.
    const EffectCase cases[] = {
        {E::INBOX_ITEM_EFFECT_NOT_SET, 5, "7", "", false, ""},
        {E::INBOX_ITEM_EFFECT_NONE, 5, "7", "", false, ""},
        {E::INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY, 250, "", "", false, "cash 10000 -> cash 10250"},
        {E::INBOX_ITEM_EFFECT_PREMIUM_CURRENCY, 15, "", "", false, "gold 1000 -> gold 1015"},
        {E::INBOX_ITEM_EFFECT_ADD_CARDS, 0, "100,999", "", false, "cards 0 -> cards 1"},
        {E::INBOX_ITEM_EFFECT_ENERGY, 5, "", "", false, "energy 10 -> energy 15"},
        {E::INBOX_ITEM_EFFECT_ADD_RIVAL, 40, "77", "{\"team\":1}", false, "rival -1 -1  -> rival 77 40 {\"team\":1}"},
        {E::INBOX_ITEM_EFFECT_ADD_FP, 9, "", "", false, "fp 1000 -> fp 1009"},
        {E::INBOX_ITEM_EFFECT_NO_ADS, 0, "", "", false, "bought iap 0 -> bought iap 1"},
        {E::INBOX_ITEM_EFFECT_SET_FAME_LEVEL, 5, "", "", false, "energy 10 -> energy 18; fame level 1 -> fame level 4"},
        {E::INBOX_ITEM_EFFECT_RESET_TIMER, 0, "", "", false, "energy time 12345 -> energy time 0; call ExpireCup"},
        {E::INBOX_ITEM_EFFECT_TOGGLE_GUID_CLOUD_SAVES, 1, "", "", false, "guid saves 0 -> guid saves 1"},
        {E::INBOX_ITEM_EFFECT_ADD_INVENTORY_ITEMS, 0, "7,7", "", false, "item 7 0 -> item 7 2"},
        {E::INBOX_ITEM_EFFECT_ADD_DRAFT_TOKENS, 0, "1,1", "", false, "token 1 0 -> token 1 2"},
        {E::INBOX_ITEM_EFFECT_REDEEM_CODE, 5, "", "", false, ""},
        {E::INBOX_ITEM_EFFECT_CODE_PREMIUM_CURRENCY, 20, "CODE", "", false, "gold 1000 -> gold 1020"},
        {E::INBOX_ITEM_EFFECT_ADD_IAP_POINTS, 0, "", "", false, ""},
        {E::INBOX_ITEM_EFFECT_ADD_IAP_POINTS, 4, "", "", false, "vip 30 -> vip 34"},
        {E::INBOX_ITEM_EFFECT_ANALYTICS_SWITCH, 1, "", "", false, ""},
        {E::INBOX_ITEM_EFFECT_SET_IAP_POINTS_FLOOR, 20, "", "", false, ""},
        {E::INBOX_ITEM_EFFECT_SET_IAP_POINTS_FLOOR, 45, "", "", false, "vip 30 -> vip 45"},
        {E::INBOX_ITEM_EFFECT_ADD_PVP_RECORD, 1, "", "", false, ""},
        {E::INBOX_ITEM_EFFECT_EXPIRE_TOURS, 0, "", "", false, "call ExpireAllTours"},
        {E::INBOX_ITEM_EFFECT_NEW_USER_SALE, 0, "", "", false, ""},
        {E::INBOX_ITEM_EFFECT_AD_CAMPAIGN, 0, "", "", false, ""},
        {E::INBOX_ITEM_EFFECT_AD_CAMPAIGN_DEEPLINK, 0, "", "", false, ""},
        {E::INBOX_ITEM_EFFECT_AD_CAMPAIGN_GIFT, 0, "", "", false, "call DraftAdCampaign"},
        {E::INBOX_ITEM_EFFECT_ADD_INVENTORY_SPACE, 5, "", "", false, "deck 50 -> deck 55"},
        {E::INBOX_ITEM_EFFECT_ADD_INVENTORY_SPACE, 0, "", "", false, ""},
        {E::INBOX_ITEM_EFFECT_SUBSCRIPTION_REWARD, 200, "", "", false, "error  -> error SUBSCRIPTION_REWARD_UNCLAIMABLE"},
        {E::INBOX_ITEM_EFFECT_SUBSCRIPTION_REWARD, 200, "", "", true, "gold 1000 -> gold 1200"},
        {E::INBOX_ITEM_EFFECT_SUBSCRIPTION_BONUS, 100, "", "", false, "gold 1000 -> gold 1100"},
        {E::INBOX_ITEM_EFFECT_SUBSCRIPTION_NOTIFICATION, 0, "", "", false, "sequence no -> sequence yes"},
        {E::INBOX_ITEM_EFFECT_CHALLENGE_REWARD, 0, challenge.c_str(), "", false,
         "cash 10000 -> cash 10040; gold 1000 -> gold 1006; item 3 0 -> item 3 2"},
        {E::INBOX_ITEM_EFFECT_CHALLENGE_REWARD, 0, "not json", "", false, ""},
        {E::INBOX_ITEM_EFFECT_CHAMPION_RINGS, 3, "", "", false, "rings 2 -> rings 5"},
        {E::INBOX_ITEM_EFFECT_CODE_SHARE_ENABLE, 1, "", "", false, ""},
        {E::INBOX_ITEM_EFFECT_COUNT, 1, "", "", false, ""},
    };
    engine::testing::ConsoleCapture console;
    for (const EffectCase& c : cases) {
        // A new rig for each row keeps the starting values true. With a shared one, the second
        // gold row would no longer begin at 1000.
        EffectsRig fresh;
        // Must be set before the effect runs, since the subscription reward asks for it: false
        // leads to an error key and true to 200 gold.
        fresh.m_inbox->m_claimable = c.m_subscriptionClaimable;
        const std::vector<std::string> before = fresh.Snapshot();
        fresh.m_inbox->ApplyEffect(c.m_effect, c.m_param0, c.m_param1, c.m_param2);
        EXPECT_EQ(EffectsRig::Diff(before, fresh.Snapshot()), c.m_changes) << "effect " << static_cast<int>(c.m_effect);
    }
}

}  // namespace

namespace {

// Awards the same kinds of prize through both text forms. The first spells out its fields as JSON
// and is read by the inbox, while the second passes through ParsePartitionedRewards of the
// recording links.
TEST_F(InboxEffectsTest, APrizeTextInEitherFormAddsItsCardsItemsTokensAndCurrency)
{
    engine::testing::ConsoleCapture console;
    const int gold = m_rig.User().GetPremiumCurrency();
    ASSERT_TRUE(m_inbox->AwardRewards(
        R"({"Cards":"15","InventoryItems":"5,3,5","PremiumCurrency":10,"FriendPoints":"many","DraftTokens":"2,2"})"));
    EXPECT_EQ(m_rig.User().GetNumInventoryItem(3), 1);
    EXPECT_EQ(m_rig.User().GetNumInventoryItem(5), 2);
    EXPECT_EQ(m_rig.User().GetPremiumCurrency(), gold + 10);
    // The bad count does not reject the text: the other fields are still granted, and the balance
    // keeps the rig's 1000.
    EXPECT_EQ(m_rig.User().GetFriendshipPoints(), 1000) << "a count that is no integer counts as 0";
    EXPECT_EQ(State().DraftTokens.at(2), 2);
    std::vector<CardCollection::CardPtr> cards;
    m_rig.m_decks.m_collection->GetAllCards(cards);
    // The prize names one athlete, so exactly one card must arrive, and it arrives at its maximum
    // level.
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->GetID(), 120) << "the first card of athlete 15's block (base id 120)";
    EXPECT_EQ(cards[0]->GetLevel(), cards[0]->GetCardData().GetMaxLevel());
    // Items reach the popup sorted, "5,3,5" becoming "3,5,5". There is no "fp" entry because the
    // unreadable friend point count became 0.
    EXPECT_EQ(m_links->m_calls, (std::vector<std::string>{"cards 120", "premium 10", "items 3,5,5", "tokens 2,2"}));
    EXPECT_TRUE(console.Contains("T reward test: adding inventory item 5 2times"));

    // The one-entry form is read by the event reward manager.
    m_links->m_calls.clear();
    // These values repeat the text below by hand because the recording double does not parse it.
    m_links->m_partitioned.m_inventoryItems = {5, 3, 5};
    m_links->m_partitioned.m_premiumCurrency = 10;
    ASSERT_TRUE(m_inbox->AwardRewards(R"({"Prize":"I:5,3,5|P:10"})"));
    // Both awards add up on the same player: item 3 goes from 1 to 2, item 5 from 2 to 4, and gold
    // rises by another 10.
    EXPECT_EQ(m_rig.User().GetNumInventoryItem(3), 2);
    EXPECT_EQ(m_rig.User().GetNumInventoryItem(5), 4);
    EXPECT_EQ(m_rig.User().GetPremiumCurrency(), gold + 20);
    // The second prize has neither cards nor tokens, and kinds that are absent must not be
    // reported to the popup at all.
    EXPECT_EQ(m_links->m_calls, (std::vector<std::string>{"premium 10", "items 3,5,5"}));
}

// Covers two levels: a single text is awarded whole or not at all, while an answer with several
// texts awards the readable ones and keeps the message.
TEST_F(InboxEffectsTest, APrizeTextThatCannotBeReadIsLoggedAndGrantsNothing)
{
    engine::testing::ConsoleCapture console;
    const int gold = m_rig.User().GetPremiumCurrency();
    // The third text is valid JSON with a readable 10 gold next to a bad item list. The gold must
    // not be granted, so the text has to be read completely before anything is given.
    for (const char* text : {"not json", "[1,2]", R"({"InventoryItems":"3,x","PremiumCurrency":10})"}) {
        EXPECT_FALSE(m_inbox->AwardRewards(text)) << text;
        EXPECT_TRUE(console.Contains("cannot be awarded")) << text;
    }
    EXPECT_EQ(m_rig.User().GetPremiumCurrency(), gold);
    EXPECT_EQ(m_rig.User().GetNumInventoryItem(3), 0);

    // A confirmed claim whose text could not be awarded keeps its message.
    const std::string guid = AddMessage(E::INBOX_ITEM_EFFECT_NONE, 0, "", "reward-1");
    m_inbox->RequestClaimMessageReward(guid);
    // One answer with two items. The first is worth 3 gold and the second cannot be read, so the
    // gold is granted but the message is kept although the status is success.
    m_inbox->m_claims.back().m_completed(Status(0), RewardWith({R"({"PremiumCurrency":3,"FriendPoints":0})", "not json"}));
    EXPECT_TRUE(m_inbox->GetMessageExists(guid));
    EXPECT_EQ(m_rig.User().GetPremiumCurrency(), gold + 3) << "the readable text is still awarded";
    EXPECT_TRUE(console.Contains("could not be awarded; the message stays"));
}

// The ring needs a rank of 25 or better, tier 0 and partition 4 together, and it raises the
// profile's badge counter along with the ring count.
TEST_F(InboxEffectsTest, AChampionRingComesWithATopTwentyFiveGoldPrizeOfTheFourthPartition)
{
    struct Case
    {
        int m_rank;
        int m_tier;
        int m_partition;
        // Rings expected after the award, starting from 2: a value of 3 means that one was
        // granted.
        int m_rings;
    };
    // The first case sits on the boundary and meets the three conditions. The others break one
    // each: rank 26, tier 1, partition 3.
    for (const Case& c : {Case{25, 0, 4, 3}, Case{26, 0, 4, 2}, Case{1, 1, 4, 2}, Case{1, 0, 3, 2}}) {
        // The cases share one rig, so the ring count and the badge are reset. Without this, the
        // ring from the first case would show up in the later ones.
        State().ChampionRings = 2;
        m_rig.CloudSave().LocalProfile()->Set(InboxManager::RING_INFO_BADGE_KEY, std::int32_t{0});
        // Rank, tier and partition must be set before the award because the prize text itself does
        // not carry them.
        m_inbox->SetClaimingTournamentReward(true, c.m_rank, c.m_tier, c.m_partition);
        m_inbox->AwardRewards(R"({"PremiumCurrency":100,"FriendPoints":5})");
        EXPECT_EQ(m_rig.User().GetChampionshipRings(), c.m_rings) << "rank " << c.m_rank;
        // The badge counts new rings, so it equals the ring count minus the starting 2: 1 for the
        // first case and 0 for the rest.
        EXPECT_EQ(m_rig.CloudSave().LocalProfile()->GetInt(InboxManager::RING_INFO_BADGE_KEY), c.m_rings - 2);
    }
    // The call list is not cleared between cases, so its first three entries belong to the first
    // case, rank 25.
    EXPECT_EQ(m_links->m_calls.at(0), "rank 25");
    EXPECT_EQ(m_links->m_calls.at(1), "tier 0");
    EXPECT_EQ(m_links->m_calls.at(2), "partition 4");
}

// Success removes the message. Codes 30010 and 30011 keep it and each set their own error key,
// while 503 keeps it without setting one.
TEST_F(InboxEffectsTest, TheClaimsAnswerDecidesWhetherTheMessageGoes)
{
    struct Case
    {
        std::int32_t m_code;
        bool m_stays;
        const char* m_error;
    };
    for (const Case& c : {Case{0, false, ""}, Case{30010, true, "INVALID_REWARD_ERROR"},
                          Case{30011, true, "REWARD_ALREADY_CLAIMED_ERROR"}, Case{503, true, ""}}) {
        // Cleared for each case, since the 503 case expects no key and would otherwise see the one
        // left by 30011.
        m_errorKey->SetValue("");
        const std::string guid = AddMessage(E::INBOX_ITEM_EFFECT_NONE, 0, "", "reward-" + std::to_string(c.m_code));
        m_inbox->RequestClaimMessageReward(guid);
        ASSERT_FALSE(m_inbox->m_claims.empty());
        EXPECT_EQ(m_inbox->m_claims.back().m_rewardGuid, "reward-" + std::to_string(c.m_code));
        // The answer carries no reward, even for code 0. A confirmed claim without a reward still
        // removes its message.
        m_inbox->m_claims.back().m_completed(Status(c.m_code), nullptr);
        EXPECT_EQ(m_inbox->GetMessageExists(guid), c.m_stays) << c.m_code;
        EXPECT_EQ(m_errorKey->sVal, c.m_error) << c.m_code;
        EXPECT_EQ(m_inbox->m_pendingMessageGuid.empty(), !c.m_stays) << "only a confirmed claim ends it";
    }
}

// A link's claim uses the same backend call as a message's but has no message to remove. Its
// refusal still has to reach the error key.
TEST_F(InboxEffectsTest, ALinksRewardIsAwardedWhenClaimedAndItsErrorsShow)
{
    const int gold = m_rig.User().GetPremiumCurrency();
    // An unrelated message with a reward of its own, there to show that a confirmed link claim
    // does not take it away.
    const std::string message = AddMessage(E::INBOX_ITEM_EFFECT_NONE, 0, "", "reward-x");
    m_inbox->ClaimLinkReward("link-1");
    ASSERT_EQ(m_inbox->m_claims.size(), 1u);
    EXPECT_EQ(m_inbox->m_claims[0].m_rewardGuid, "link-1");
    m_inbox->m_claims[0].m_completed(Status(0), RewardWith({R"({"PremiumCurrency":40,"FriendPoints":0})"}));
    EXPECT_EQ(m_rig.User().GetPremiumCurrency(), gold + 40);
    EXPECT_TRUE(m_inbox->GetMessageExists(message)) << "no message belongs to a link";
    EXPECT_EQ(m_errorKey->sVal, "");

    m_inbox->ClaimLinkReward("link-1");
    // Claiming the same link again sends a second request, which is at index 1. The backend's
    // refusal, not a local check, is what stops a second award here.
    m_inbox->m_claims[1].m_completed(Status(30011), nullptr);
    EXPECT_EQ(m_rig.User().GetPremiumCurrency(), gold + 40);
    EXPECT_EQ(m_errorKey->sVal, "REWARD_ALREADY_CLAIMED_ERROR");
}

// The second request goes out before the first is answered. Removal must therefore follow the guid
// of the answered claim: going by the latest request would delete the second message on the first
// answer.
TEST_F(InboxEffectsTest, OverlappingClaimsEachRemoveTheirOwnMessage)
{
    const std::string first = AddMessage(E::INBOX_ITEM_EFFECT_NONE, 0, "", "reward-a");
    const std::string second = AddMessage(E::INBOX_ITEM_EFFECT_NONE, 0, "", "reward-b");
    const std::string other = AddMessage(E::INBOX_ITEM_EFFECT_NONE, 0, "", "reward-c");
    m_inbox->RequestClaimMessageReward(first);
    m_inbox->RequestClaimMessageReward(second);
    ASSERT_EQ(m_inbox->m_claims.size(), 2u);
    m_inbox->m_claims[0].m_completed(Status(0), RewardWith({R"({"PremiumCurrency":1,"FriendPoints":0})"}));
    EXPECT_FALSE(m_inbox->GetMessageExists(first));
    EXPECT_TRUE(m_inbox->GetMessageExists(second));
    // The second answer has no prize, yet it still removes its own message and leaves the third in
    // place.
    m_inbox->m_claims[1].m_completed(Status(0), nullptr);
    EXPECT_FALSE(m_inbox->GetMessageExists(second));
    EXPECT_TRUE(m_inbox->GetMessageExists(other));
    // Both removals must reach the stored record too, or the messages would return when it is
    // loaded again.
    EXPECT_EQ(m_record->InboxItems, m_inbox->InboxItems());
}

// The message carries a gift of its own, 15 gold, and a backend reward. The gift is granted at the
// first collect, and if the claim then fails, a retry must not grant it again.
TEST_F(InboxEffectsTest, CollectingAgainAfterAFailedClaimOnlyClaimsTheRewardAgain)
{
    InboxPopulator* populator = engine::SceneObject::Create("Populator")->AddComponent<InboxPopulator>();
    const int gold = m_rig.User().GetPremiumCurrency();
    // The tier text in the body makes the collect count as a tournament claim, which the flag
    // checked after IBDoClaim confirms.
    const std::string guid = AddMessage(E::INBOX_ITEM_EFFECT_PREMIUM_CURRENCY, 15, "", "reward-1",
                                        "[ID_MULTIPLAYER_REWARD_MESSAGE_TIER_1]");
    InboxEntry& row = Row(guid);
    populator->IBDoClaim(row);
    ASSERT_EQ(m_inbox->m_claims.size(), 1u);
    EXPECT_TRUE(m_inbox->m_claimingTournamentReward);
    // The failed claim keeps the message and ends the tournament claim, so the flag does not leak
    // into a later, ordinary award.
    m_inbox->m_claims[0].m_completed(Status(503), nullptr);
    EXPECT_TRUE(m_inbox->GetMessageExists(guid));
    EXPECT_FALSE(m_inbox->m_claimingTournamentReward);
    EXPECT_EQ(m_record->InboxItems.at(0).effect, E::INBOX_ITEM_EFFECT_NONE) << "the stored item forgets the effect too";

    populator->IBDoClaim(row);
    ASSERT_EQ(m_inbox->m_claims.size(), 2u);
    // Still 15 above the start after the second collect, which shows that the gift was not granted
    // twice.
    EXPECT_EQ(m_rig.User().GetPremiumCurrency(), gold + 15);
    // Tiers in the body count from 1 and the stored tier from 0, so TIER_1 becomes 0.
    EXPECT_EQ(m_inbox->m_currentTournamentTier, 0);
    // The retried claim adds its 5 gold to the earlier 15, for 20 in total, and now the message
    // goes.
    m_inbox->m_claims[1].m_completed(Status(0), RewardWith({R"({"PremiumCurrency":5,"FriendPoints":0})"}));
    EXPECT_FALSE(m_inbox->GetMessageExists(guid));
    EXPECT_EQ(m_rig.User().GetPremiumCurrency(), gold + 20);
}

// A grant that would push the balance too high is refused as a whole: it is not cut down to what
// fits, and the message stays.
TEST_F(InboxEffectsTest, AGiftWhoseGrantIsRefusedStaysInTheInboxAndIsLogged)
{
    InboxPopulator* populator = engine::SceneObject::Create("Populator")->AddComponent<InboxPopulator>();
    // Adding the largest 32-bit value, 2,147,483,647, to either balance passes the range of a
    // 32-bit integer, so both grants have to be refused.
    State().PremiumCurrency = 99'999'000;
    State().Cash = 999'999'000;
    const std::string gold = AddMessage(E::INBOX_ITEM_EFFECT_PREMIUM_CURRENCY, std::numeric_limits<std::int32_t>::max(), "");
    const std::string cash = AddMessage(E::INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY, std::numeric_limits<std::int32_t>::max(), "");
    const std::string rewarded =
        AddMessage(E::INBOX_ITEM_EFFECT_PREMIUM_CURRENCY, std::numeric_limits<std::int32_t>::max(), "", "reward-1");
    for (const std::string& guid : {gold, cash, rewarded}) {
        // Captured anew for each message, so each of the three refusals must log its own warning.
        engine::testing::ConsoleCapture console;
        populator->IBDoClaim(Row(guid));
        EXPECT_TRUE(m_inbox->GetMessageExists(guid)) << guid;
        EXPECT_TRUE(console.Contains(engine::LogSeverity::Warning, "was refused")) << guid;
    }
    EXPECT_TRUE(m_inbox->m_claims.empty()) << "a refused gift claims no reward either";
    EXPECT_EQ(m_rig.User().GetPremiumCurrency(), 99'999'000);
    EXPECT_EQ(m_rig.User().GetCash(), 999'999'000);
    // A refused gift must not be noted as redeemed, or a later attempt to collect it could be
    // turned away.
    EXPECT_TRUE(m_record->RedeemedAppMessageGuids.empty());
}

// Goes through IBHandleMessageClaim, the entry that applies checks before collecting. Full energy,
// a sale, a code and an unclaimable subscription keep their message, while a plain one is removed.
TEST_F(InboxEffectsTest, TheCollectRulesByEffect)
{
    InboxPopulator* populator = engine::SceneObject::Create("Populator")->AddComponent<InboxPopulator>();
    populator->SetErrorKey(m_errorKey);
    // Collects, then runs three frames because part of the work is queued in the sequence manager.
    // Checking straight after the call would be too early.
    const auto collect = [&](const std::string& guid) {
        populator->IBHandleMessageClaim(Row(guid));
        for (int frame = 0; frame < 3; ++frame)
            m_sequences->UpdateSequences(1.0f / 60.0f);
    };

    // With no room for energy, the collect is turned down before the gift is applied, so the
    // player can collect it later.
    State().Energy = State().MaxEnergy;
    const std::string energy = AddMessage(E::INBOX_ITEM_EFFECT_ENERGY, 5, "");
    collect(energy);
    EXPECT_EQ(m_errorKey->sVal, "ENERGY_FULL");
    EXPECT_TRUE(m_inbox->GetMessageExists(energy));

    const std::string sale = AddMessage(E::INBOX_ITEM_EFFECT_NEW_USER_SALE, 0, "");
    const std::string code = AddMessage(E::INBOX_ITEM_EFFECT_REDEEM_CODE, 0, "");
    collect(sale);
    collect(code);
    // The sale is launched by the collect path. Applying its effect alone records no call, as the
    // effect table shows.
    EXPECT_EQ(m_links->m_calls, (std::vector<std::string>{"LaunchSale OfficeMenu inbox"}));
    EXPECT_TRUE(m_inbox->GetMessageExists(sale));
    EXPECT_TRUE(m_inbox->GetMessageExists(code));

    const std::string plain = AddMessage(E::INBOX_ITEM_EFFECT_NONE, 0, "");
    collect(plain);
    EXPECT_FALSE(m_inbox->GetMessageExists(plain));

    const int gold = m_rig.User().GetPremiumCurrency();
    const std::string subscription = AddMessage(E::INBOX_ITEM_EFFECT_SUBSCRIPTION_REWARD, 200, "");
    collect(subscription);
    EXPECT_EQ(m_errorKey->sVal, "SUBSCRIPTION_REWARD_UNCLAIMABLE");
    EXPECT_TRUE(m_inbox->GetMessageExists(subscription));
    m_inbox->m_claimable = true;
    // Collects the same message again after the subscription became claimable. The total of
    // exactly 200 gold shows that the refused attempt granted nothing.
    collect(subscription);
    EXPECT_FALSE(m_inbox->GetMessageExists(subscription));
    EXPECT_EQ(m_rig.User().GetPremiumCurrency(), gold + 200);
}

// The number may have more than one digit, so TIER_12 gives 12 and not 1. A body without the tier
// text gives 0, which is distinct from the tiers that count from 1.
TEST(InboxTierTest, TheTierIsTheNumberInTheRewardMessageBody)
{
    engine::testing::ConsoleCapture console;
    EXPECT_EQ(InboxPopulator::GetTierFromString("[ID_MULTIPLAYER_REWARD_MESSAGE_TIER_1]"), 1);
    EXPECT_EQ(InboxPopulator::GetTierFromString("[ID_MULTIPLAYER_REWARD_MESSAGE_TIER_12]"), 12);
    EXPECT_EQ(InboxPopulator::GetTierFromString("Well done!"), 0);
    EXPECT_EQ(InboxPopulator::GetTierFromString(""), 0);
}

// Claims a reward held by the inbox itself and not by the backend, using the debug methods from
// adding it to removing it.
TEST_F(InboxEffectsTest, ALocalRewardCompletesThePendingClaim)
{
    const int gold = m_rig.User().GetPremiumCurrency();
    const std::string reward = m_inbox->DebugAddReward(E::INBOX_ITEM_EFFECT_PREMIUM_CURRENCY, 30, "");
    EXPECT_EQ(m_inbox->DebugGetReward(reward).param0, 30);
    // The guid returned for the local reward serves as the message's reward guid, which is how the
    // claim finds it.
    const std::string guid = AddMessage(E::INBOX_ITEM_EFFECT_NONE, 0, "", reward);
    m_inbox->RequestClaimMessageReward(guid);
    // The claim is only pending after the request. This step completes it, granting the 30 gold
    // and removing the message.
    m_inbox->DebugAdvance();
    EXPECT_EQ(m_rig.User().GetPremiumCurrency(), gold + 30);
    EXPECT_FALSE(m_inbox->GetMessageExists(guid));
    m_inbox->DebugRemoveReward(reward);
    // Looking up a removed reward yields an item with no effect instead of failing.
    EXPECT_EQ(m_inbox->DebugGetReward(reward).effect, E::INBOX_ITEM_EFFECT_NONE);
}

// The effect only queues a sequence, and the click on the tab comes from running it, so the test
// has to supply the frames.
TEST_F(InboxEffectsTest, TheSubscriptionNoticeOpensTheStoresSubscriptionTab)
{
    // The test passes no reference to this object, so its name is what lets the sequence reach it.
    // A different name would leave the click count at 0.
    engine::SceneObject* tab = engine::SceneObject::Create("tab_sub_off");
    int clicks = 0;
    // A listener needs a behaviour as its target. It counts through a pointer to the test's local
    // variable.
    struct Counter : engine::Behaviour
    {
        int* m_clicks = nullptr;
        void Clicked() { ++*m_clicks; }
    };
    Counter* counter = tab->AddComponent<Counter>();
    counter->m_clicks = &clicks;
    tab->AddComponent<engine::ui::Button>()->OnClick().AddListener(counter, &Counter::Clicked);
    m_inbox->ApplyEffect(E::INBOX_ITEM_EFFECT_SUBSCRIPTION_NOTIFICATION, 0, "", "");
    // Stops at the first click or after ten frames, so a sequence that does not reach the button
    // ends in a failed check and not an endless loop.
    for (int frame = 0; frame < 10 && clicks == 0; ++frame)
        m_sequences->UpdateSequences(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);
}

// Follows a reward from the challenge manager through the inbox to the player. Claiming it there
// posts a message, and collecting that message pays it out.
TEST_F(InboxEffectsTest, ACollectedChallengeMessageGrantsTheChallengesReward)
{
    auto record = std::make_shared<ChallengeManagerSave>();
    auto* challenges = engine::SceneObject::Create("Challenges")->AddComponent<ChallengeManager>();
    challenges->SetChallengeManagerSave(record);
    // Entry 2 of the record is the one claimed as the weekly slot below, so the index and the enum
    // value must stay in step.
    ChallengeInstance& slot = record->CurrentChallenges.at(2);
    slot.Type = ChallengeType::winXMatches;
    // Progress equals the target of 3, which makes the challenge complete and its reward
    // claimable.
    slot.X = slot.Progress = 3;
    slot.Reward.SilverReward = 70;
    slot.Reward.GoldReward = 4;
    slot.Reward.DraftTokensReward = {1, 1};
    challenges->ClaimReward(ChallengeSlot::Weekly);
    ASSERT_EQ(m_inbox->InboxItems().size(), 1u);

    // Read after the challenge was claimed and before the message is collected, so the differences
    // below come from the collect.
    const int cash = m_rig.User().GetCash();
    const int gold = m_rig.User().GetPremiumCurrency();
    InboxPopulator* populator = engine::SceneObject::Create("Populator")->AddComponent<InboxPopulator>();
    populator->IBDoClaim(Row(m_inbox->InboxItems().front().Guid()));
    EXPECT_TRUE(m_inbox->InboxItems().empty());
    EXPECT_EQ(m_rig.User().GetCash(), cash + 70);
    EXPECT_EQ(m_rig.User().GetPremiumCurrency(), gold + 4);
    EXPECT_EQ(State().DraftTokens.at(1), 2);
}

// Applying the effect of a brand campaign message sends an analytics event with a conversion mark
// and a label chosen by effect.
TEST_F(InboxEffectsTest, CollectingABrandCampaignMessageIsReportedAsConverted)
{
    auto recorder = std::make_shared<platform::testing::RecordingAnalyticsProvider>();
    engine::SceneObject::Create("Analytics")->AddComponent<Analytics>()->m_providers = {recorder};
    engine::SceneObject::Create("DWKAnalytics")->AddComponent<DWKAnalytics>();
    // Two effects have labels of their own. The third stands for those without one, which fall
    // back to "Other Inbox Message".
    const std::pair<E, const char*> cases[] = {{E::INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY, "Virtual Currency Gift"},
                                               {E::INBOX_ITEM_EFFECT_ADD_FP, "Friends Point Gift"},
                                               {E::INBOX_ITEM_EFFECT_CHAMPION_RINGS, "Other Inbox Message"}};
    for (const auto& [effect, impression] : cases) {
        m_inbox->DebugAddItem(1, "", "", "", "", "", "", effect, 1, "", 0, "", InboxItemType::INBOX_ITEM_TYPE_AD_CAMPAIGN);
        m_inbox->ApplyMessageEffect(m_inbox->InboxItems().back().Guid());
        ASSERT_FALSE(recorder->m_sent.empty());
        EXPECT_EQ(platform::testing::AttributeOf<std::string>(recorder->m_sent.back(), "Impression Type"), impression);
        EXPECT_EQ(platform::testing::AttributeOf<std::string>(recorder->m_sent.back(), "Converted"), "1");
    }
    // A local message with an effect that was reported a moment ago must leave the count
    // unchanged, which shows that the item type decides and not the effect.
    const std::size_t sent = recorder->m_sent.size();
    m_inbox->ApplyMessageEffect(AddMessage(E::INBOX_ITEM_EFFECT_ADD_FP, 1, ""));
    EXPECT_EQ(recorder->m_sent.size(), sent) << "only brand campaign messages are reported";
}

// The popup depends on whether the answer held a prize. The claiming flag and the message are
// cleared either way.
TEST_F(InboxEffectsTest, ATournamentClaimShowsThePrizePopupOnlyWhenSomethingWasAwarded)
{
    // Registers an empty scene under the popup's name, so that the transition manager has
    // something to open.
    engine::SceneManager::RegisterScene(InboxManager::TOURNAMENT_RESULTS_POPUP, [](engine::Scene) {});
    auto* transitions = engine::SceneObject::Create("AppManager")->AddComponent<UITransitionManager>();
    // The case without a prize has to run first. The popup is not closed here, so in the other
    // order it would still be on the stack and fail that check.
    for (const bool withPrize : {false, true}) {
        const std::string guid = AddMessage(E::INBOX_ITEM_EFFECT_NONE, 0, "", withPrize ? "prize" : "empty");
        // Partition 2 keeps the champion ring out of this test, since that needs partition 4.
        m_inbox->SetClaimingTournamentReward(true, 3, 0, 2);
        m_inbox->RequestClaimMessageReward(guid);
        m_inbox->m_claims.back().m_completed(
            Status(0), RewardWith({withPrize ? R"({"PremiumCurrency":50,"FriendPoints":0})" : ""}));
        EXPECT_EQ(transitions->PopupStackContains(InboxManager::TOURNAMENT_RESULTS_POPUP), withPrize);
        EXPECT_FALSE(m_inbox->m_claimingTournamentReward);
        EXPECT_FALSE(m_inbox->GetMessageExists(guid));
    }
}

// The inbox's store in a folder of its own, with the player's records and the inbox's bound
// into the save tree.
class InboxCollectKillTest : public InboxEffectsTest
{
protected:
    // Runs once the base rig and the temporary store exist. Binding the inbox's record next to the
    // player's lets one save cover both.
    InboxCollectKillTest() { m_rig.BindSaveTree({{"DWK:inb", m_record}}); }
    static std::function<std::string(const storage::testing::StoreContent&)> Records()
    {
        // The records compared after a kill. A change to a record not listed here would go
        // unnoticed, so a new one that a collect touches belongs in this list.
        return storage::testing::ReadRecords({"DWK:us", "DWK:cc", "DWK:nii", "DWK:dm", "DWK:inb"});
    }

    // Redirects the store for the life of the test. As a member of the derived class it is
    // destroyed before the rig in the base.
    storage::testing::ScopedTempStore m_tempStore;
};

// A collect changes the player's records and the inbox's together. If a kill could save one
// without the other, the gift would be lost or could be collected twice.
TEST_F(InboxCollectKillTest, ACollectKilledAtAnyWriteIsOnDiskWholeOrNotAtAll)
{
    InboxPopulator* populator = engine::SceneObject::Create("Populator")->AddComponent<InboxPopulator>();
    populator->SetErrorKey(m_errorKey);
    struct Case
    {
        const char* m_what;
        E m_effect;
        int m_param0;
        const char* m_param1;
        // Record keys that the collect has to change. Cards go to DWK:cc and currencies to DWK:us,
        // and DWK:inb changes in each case because the message or its effect goes.
        std::vector<std::string> m_changes;
        const char* m_rewardGuid = "";
    };
    const std::vector<Case> cases = {
        {"a gift of gold", E::INBOX_ITEM_EFFECT_PREMIUM_CURRENCY, 15, "", {"DWK:inb", "DWK:us"}},
        {"a gift of cash", E::INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY, 250, "", {"DWK:inb", "DWK:us"}},
        {"a gift of friend points", E::INBOX_ITEM_EFFECT_ADD_FP, 9, "", {"DWK:inb", "DWK:us"}},
        {"a gift of cards", E::INBOX_ITEM_EFFECT_ADD_CARDS, 0, "100,101", {"DWK:cc", "DWK:inb"}},
        {"a gift of draft tokens", E::INBOX_ITEM_EFFECT_ADD_DRAFT_TOKENS, 0, "1,1", {"DWK:inb", "DWK:us"}},
        // The message stays for its reward's claim; its effect is cleared with the grant.
        {"a gift of gold with a reward to claim", E::INBOX_ITEM_EFFECT_PREMIUM_CURRENCY, 15, "", {"DWK:inb", "DWK:us"}, "reward-1"},
    };
    // Raised by one for each case, so the cases use different but repeatable seeds.
    std::uint32_t seed = 17;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_what);
        const std::string guid = AddMessage(c.m_effect, c.m_param0, c.m_param1, c.m_rewardGuid);
        // Puts the uncollected message on disk first, which gives the kills a complete earlier
        // state to fall back to.
        m_rig.Saves().SaveDataTree();
        const auto collect = [&] {
            populator->IBHandleMessageClaim(Row(guid));
            for (int frame = 0; frame < 3; ++frame)
                m_sequences->UpdateSequences(1.0f / 60.0f);
        };
        // The 12 passed here comes back in the last check, where the outcomes must add up to the
        // writes plus 12.
        const storage::testing::KillOutcome outcome = storage::testing::KillOperation(collect, 12, seed++, Records());
        EXPECT_GT(outcome.m_writes, 0);
        // A superset check, so further records may change, but the listed ones must. Otherwise the
        // test could pass without saving the gift.
        EXPECT_THAT(outcome.m_changedKeys, ::testing::IsSupersetOf(c.m_changes));
        // No kill may leave some records from before the collect next to others from after it.
        EXPECT_THAT(outcome.m_mixed, ::testing::IsEmpty());
        EXPECT_GT(outcome.m_before, 0);
        // Each outcome must be wholly old or wholly new. With 3 writes, for example, the two
        // counts have to add up to 15.
        EXPECT_EQ(outcome.m_before + outcome.m_after, outcome.m_writes + 12);
    }
}

// The same guarantee for the backend's answer, where the prize and the removal of the message must
// be saved together.
TEST_F(InboxCollectKillTest, AClaimedRewardsAnswerKilledAtAnyWriteIsOnDiskWholeOrNotAtAll)
{
    const std::string guid = AddMessage(E::INBOX_ITEM_EFFECT_NONE, 0, "", "reward-1");
    m_inbox->RequestClaimMessageReward(guid);
    ASSERT_EQ(m_inbox->m_claims.size(), 1u);
    // Saved after the request and before the answer, so the operation under test is the answer
    // alone.
    m_rig.Saves().SaveDataTree();

    // The prize and the message's removal arrive with the backend's answer.
    const storage::testing::KillOutcome outcome = storage::testing::KillOperation(
        [this] { m_inbox->m_claims.back().m_completed(Status(0), RewardWith({R"({"PremiumCurrency":40,"FriendPoints":5})"})); }, 12,
        31, Records());
    EXPECT_GT(outcome.m_writes, 0);
    EXPECT_THAT(outcome.m_changedKeys, ::testing::IsSupersetOf({"DWK:inb", "DWK:us"}));
    EXPECT_THAT(outcome.m_mixed, ::testing::IsEmpty());
    EXPECT_GT(outcome.m_before, 0);
    EXPECT_EQ(outcome.m_before + outcome.m_after, outcome.m_writes + 12);
}

// Compares the raw journal, which is stricter than comparing balances: even a write that repeats
// the old values would fail.
TEST_F(InboxCollectKillTest, ARefusedCollectASecondCollectOrARefusedClaimLeavesTheSaveFileAsItWas)
{
    InboxPopulator* populator = engine::SceneObject::Create("Populator")->AddComponent<InboxPopulator>();
    populator->SetErrorKey(m_errorKey);
    // High enough that the largest gift is refused, while the ordinary gift of 15 still fits and
    // can be collected further down.
    State().PremiumCurrency = 99'999'000;
    State().Energy = State().MaxEnergy;
    const std::string overflowing = AddMessage(E::INBOX_ITEM_EFFECT_PREMIUM_CURRENCY, std::numeric_limits<std::int32_t>::max(), "");
    const std::string energy = AddMessage(E::INBOX_ITEM_EFFECT_ENERGY, 5, "");
    const std::string gold = AddMessage(E::INBOX_ITEM_EFFECT_PREMIUM_CURRENCY, 15, "");
    const std::string rewarded = AddMessage(E::INBOX_ITEM_EFFECT_NONE, 0, "", "reward-1");
    m_rig.Saves().SaveDataTree();
    const auto collect = [&](const std::string& guid) {
        populator->IBHandleMessageClaim(Row(guid));
        for (int frame = 0; frame < 3; ++frame)
            m_sequences->UpdateSequences(1.0f / 60.0f);
    };

    // The baseline is read after the save and is read again below whenever a step is allowed to
    // write.
    std::vector<std::uint8_t> journal = storage::testing::FlushedJournal();
    collect(overflowing);
    collect(energy);
    EXPECT_EQ(storage::testing::FlushedJournal(), journal) << "a refused gift";

    // This collect succeeds and may write, so the journal is read again before the second attempt.
    collect(gold);
    journal = storage::testing::FlushedJournal();
    // Collects by guid a message that has already gone. It must be turned away without a write.
    populator->IBDoClaim(gold);
    EXPECT_EQ(storage::testing::FlushedJournal(), journal) << "a gift collected already";

    // Two requests for one message are both sent, which gives one claim to refuse and one to
    // answer with a text that cannot be read.
    m_inbox->RequestClaimMessageReward(rewarded);
    m_inbox->RequestClaimMessageReward(rewarded);
    ASSERT_EQ(m_inbox->m_claims.size(), 2u);
    // Read after the requests, so the check covers only what the two answers do.
    journal = storage::testing::FlushedJournal();
    m_inbox->m_claims[0].m_completed(Status(30011), nullptr);
    m_inbox->m_claims[1].m_completed(Status(0), RewardWith({"not json"}));
    EXPECT_EQ(storage::testing::FlushedJournal(), journal) << "a claim refused or answered unreadably";
    EXPECT_TRUE(m_inbox->GetMessageExists(rewarded));
}

}  // namespace

namespace {

// Builds a bundle holding just a banner sprite, loads it through the bundle manager and checks
// that the HUD takes what is there and keeps the rest.
TEST(InboxCampaignDataTest, TheHudTakesTheCampaignBundlesSprites)
{
    engine::Engine engine;
    engine::testing::TempFolder content;
    engine::Texture2D texture(2, 2, engine::TextureFormat::RGBA32);
    const std::vector<std::uint8_t> png = engine::ImageConversion::EncodeToPNG(texture);
    // The folder path and file name must match where the manager looks below the content path. The
    // manifest ties the asset name BannerBG to the image file.
    engine::testing::WriteBundleFolder(
        content.Path() / "DWK/Android" / DWKAssetBundleManager::AD_CAMPAIGN_FILE,
        {{"bundle.xml", engine::testing::MakeBundleManifest(DWKAssetBundleManager::AD_CAMPAIGN_FILE, "1",
                                                            {{"BannerBG", "sprite", "banner.png"}})},
         {"banner.png", std::string(png.begin(), png.end())}});
    // The content path is global to the process, so it is kept here and put back at the end for
    // the tests that follow.
    const std::filesystem::path previousContent = engine::App::ContentPath();
    engine::App::SetContentPath(content.Path());
    // The manager keeps loaded bundles in static state. Resetting it first makes sure that the
    // bundle found below was loaded by this test.
    DWKAssetBundleManager::ResetForNewRun();
    auto* bundles = engine::SceneObject::Create("Bundles")->AddComponent<DWKAssetBundleManager>();
    bundles->DownloadAsset(DWKAssetBundleManager::AD_CAMPAIGN_RESOURCE);
    // Loading takes a number of frames, so this steps the engine until the bundle appears. The
    // limit of 500 turns a failed load into a failed check, and the short sleep gives work outside
    // the frame loop time to finish.
    for (int frame = 0; frame < 500 && !DWKAssetBundleManager::GetAssetBundle(DWKAssetBundleManager::AD_CAMPAIGN_FILE); ++frame) {
        engine.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(DWKAssetBundleManager::GetAssetBundle(DWKAssetBundleManager::AD_CAMPAIGN_FILE), nullptr);

    auto* hud = engine::SceneObject::Create("HUD")->AddComponent<UIHUDManager>();
    hud->m_uiSwapData = std::make_shared<UISwapData>();
    // Put in place beforehand so that the last check can compare pointers. A HUD that overwrote
    // sprites absent from the bundle would lose this one.
    const auto gradient = std::make_shared<engine::Sprite>("Gradient", std::make_shared<engine::Texture2D>(1, 1),
                                                           engine::Rect(0, 0, 1, 1), engine::Vector2(0.5f, 0.5f), 100.0f,
                                                           engine::Vector4(0, 0, 0, 0));
    hud->m_uiSwapData->MenuTopGradient = gradient;
    auto* inbox = engine::SceneObject::Create("Inbox")->AddComponent<InboxManager>();
    inbox->GetSceneObject()->AddComponent<InboxPresenter>();
    // Called directly in place of the download's completion, since the bundle is already loaded by
    // now.
    inbox->DownloadCampaingDataComplete();
    ASSERT_NE(hud->m_uiSwapData->BannerBG, nullptr);
    EXPECT_EQ(hud->m_uiSwapData->BannerBG->Name(), "BannerBG");
    EXPECT_EQ(hud->m_uiSwapData->MenuTopGradient, gradient) << "the bundle has no gradient";
    // Drops the loaded bundle from the static state, so that later tests do not find it.
    DWKAssetBundleManager::ResetForNewRun();
    engine::App::SetContentPath(previousContent);
}

}  // namespace
