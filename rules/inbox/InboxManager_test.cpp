/*
 * Runs the inbox manager against a fake message backend and checks what it lists, applies,
 * forwards, marks as read and saves. Most tests queue messages on the fake, ask for a refresh,
 * complete it by hand, and then compare the live list with the saved record, which must hold the
 * same items in the same order. A restart is imitated by loading the saved record again into the
 * same manager. Applied effects and calls to other managers are recorded as short texts, so their
 * order is checked too. The last tests use real game services instead of recorded calls.
 */
#include "rules/inbox/InboxManager.h"

#include "core/singletons/SingletonsManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "app/content/DWKAssetBundleManager.h"
#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/TimeService.h"
#include "core/json/Json.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/ImageConversion.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/content/ContentBundle.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TestBundle.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "rules/inbox/InboxManagerSave.h"
#include "rules/testing/InboxTestRig.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/testing/AnalyticsTestRig.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "services/PvpSeasonServices.h"
#include "services/testing/TransactionRig.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "model/DailyBoostData.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

using menus::testing::FakeInboxMessaging;
using menus::testing::RecordingInbox;
using menus::testing::RecordingInboxLinks;
using Tarnby::Orvane::Services::Message;

// The fixture's server time starts at this value, so an expiry written as NOW + 10 lies ahead
// until a test moves m_serverTime forward.
constexpr std::int64_t NOW = 1'700'000'000;

JsonDictionary Data(std::string_view json) { return JSON::Deserialise(json).AsDictionary(); }

std::vector<std::string> Guids(const std::vector<InboxItem>& items)
{
    std::vector<std::string> guids;
    for (const InboxItem& item : items)
        guids.push_back(item.Guid());
    return guids;
}

// Wires a recording inbox to a saved record, a boost record and a fake messaging service. It gives
// the manager no player state; a test that needs one calls GiveUserState.
class InboxManagerTest : public ::testing::Test
{
protected:
    InboxManagerTest()
    {
        m_services.m_serverTime = NOW;
        m_inbox = engine::SceneObject::Create("Inbox")->AddComponent<RecordingInbox>();
        m_inbox->SetInboxManagerSave(m_record);
        m_inbox->SetDailyBoost(m_boost);
        m_inbox->SetMessaging(m_messaging);
        // These events are static and outlive the fixture, and the callbacks capture `this`. The
        // destructor therefore has to remove both listeners, or a later test would call into a
        // destroyed fixture.
        m_refreshed = InboxManager::m_MessagesRefreshed.Add([this] { ++m_refreshes; });
        m_uiUpdated = InboxManager::m_UpdateInboxUi.Add([this] { ++m_uiUpdates; });
    }
    ~InboxManagerTest() override
    {
        InboxManager::m_MessagesRefreshed.Remove(m_refreshed);
        InboxManager::m_UpdateInboxUi.Remove(m_uiUpdated);
    }

    // Sends the request and answers it in one step. A test that needs to look at the time in
    // between calls RefreshMessages and Complete itself. A failed ASSERT_TRUE leaves this helper
    // only; the calling test goes on.
    void Refresh(bool success = true)
    {
        m_inbox->RefreshMessages();
        ASSERT_TRUE(m_messaging->Complete(success));
    }
    std::vector<std::string> Live() const { return Guids(m_inbox->InboxItems()); }
    /// The live list, after checking that the stored one matches it.
    std::vector<std::string> Lists() const
    {
        EXPECT_EQ(m_record->InboxItems, m_inbox->InboxItems()) << "the stored list follows the live one";
        return Live();
    }
    // The list grows over the whole test, so a message marked again after a second delivery
    // appears twice.
    std::vector<std::string>& Marked() { return m_messaging->m_markRead->m_marked; }
    // Creates a player state component and makes it the one the fake services hand out. The
    // returned reference belongs to the component's save, so it must not be used after that object
    // is destroyed.
    UserStateSave& GiveUserState()
    {
        m_user = engine::SceneObject::Create("User")->AddComponent<UserState>();
        m_user->SetUserStateSave(std::make_shared<UserStateSave>());
        m_services.m_userState = m_user;
        return *m_user->GetUserStateSave();
    }
    // Adds an item of message type 1 with fixed texts. The inbox makes up the guids itself, and in
    // a fresh fixture they run guid_1, guid_2 and so on in the order of the calls, which the tests
    // below rely on.
    void AddLocal(InboxItemType type, std::int64_t expiry, InboxItemEffect effect = InboxItemEffect::INBOX_ITEM_EFFECT_NONE)
    {
        m_inbox->DebugAddItem(1, "t", "b", "", "", "", "", effect, 0, "", expiry, "", type);
    }

    // Members are built in this order and destroyed in reverse, so the engine exists before the
    // scene objects made in the constructor and outlives the other members.
    engine::Engine m_engine;
    engine::testing::ConsoleCapture m_console;
    storage::testing::FakePlayerStateServices m_services;
    std::shared_ptr<InboxManagerSave> m_record = std::make_shared<InboxManagerSave>();
    std::shared_ptr<DailyBoostData> m_boost = std::make_shared<DailyBoostData>();
    std::shared_ptr<FakeInboxMessaging> m_messaging = std::make_shared<FakeInboxMessaging>();
    // Not owned here: the components sit on scene objects, and the fixture keeps plain pointers to
    // reach them.
    RecordingInbox* m_inbox = nullptr;
    UserState* m_user = nullptr;
    engine::ListenerId m_refreshed{};
    engine::ListenerId m_uiUpdated{};
    int m_refreshes = 0;
    int m_uiUpdates = 0;
};

// Follows two messages from raw data to stored items. Numbers may arrive as texts ("1", "5") and
// texts as numbers (7 becomes "7"), the effect may be a name, and the body comes from the key
// "text". The empty message m2 shows what is used for missing keys.
TEST_F(InboxManagerTest, BackendMessagesAreReadTypedAndStoredInBothLists)
{
    m_messaging->Add("m1", 1,
                     Data(R"({"version":"1","title":"[ID_T]","text":"ID_B","body_param_0":"x","The Reward":"rw",)"
                          R"("effect":"INBOX_ITEM_EFFECT_ENERGY","param_0":"5","param_1":"a","param_2":7})"),
                     NOW + 500);
    m_messaging->Add("m2", 2, Data("{}"));
    m_inbox->Initialize();
    m_inbox->Initialize();
    // The flag is up between the request and its answer, which is why this test completes the
    // request by hand.
    ASSERT_TRUE(m_inbox->IsInboxUpdating());
    ASSERT_TRUE(m_messaging->Complete(true));

    EXPECT_EQ(m_messaging->m_platforms, std::vector<std::string>{"android"}) << "Initialize runs once";
    EXPECT_FALSE(m_inbox->IsInboxUpdating());
    ASSERT_EQ(Lists(), (std::vector<std::string>{"m1", "m2"}));
    const InboxItem m1 = m_inbox->GetMessageByGUID("m1");
    EXPECT_EQ(m1.version, 1);
    EXPECT_EQ(m1.messageType, 1);
    EXPECT_EQ(m1.titleString, "[ID_T]");
    EXPECT_EQ(m1.bodyString, "ID_B");
    EXPECT_EQ(m1.bodyParam0, "x");
    EXPECT_EQ(m1.bodyParam1, std::nullopt);
    EXPECT_EQ(m1.rewardGuid, "rw");
    EXPECT_EQ(m1.effect, InboxItemEffect::INBOX_ITEM_EFFECT_ENERGY);
    EXPECT_EQ(m1.effectParam0, 5);
    EXPECT_EQ(m1.effectParam1, "a");
    EXPECT_EQ(m1.effectParam2, "7");
    EXPECT_EQ(m1.itemType, InboxItemType::INBOX_ITEM_TYPE_ENERGY_EFFECT);
    EXPECT_EQ(m1.expiryDate, NOW + 500);
    const InboxItem m2 = m_inbox->GetMessageByGUID("m2");
    EXPECT_EQ(m2.version, InboxManager::MESSAGE_VERSION_NOT_SET);
    EXPECT_EQ(m2.effect, InboxItemEffect::INBOX_ITEM_EFFECT_NONE);
    EXPECT_EQ(m2.titleString, std::nullopt);
    // The two messages have types 1 and 2, so receiving them lists them and leaves their effects
    // to be collected later.
    EXPECT_TRUE(m_inbox->m_applied.empty()) << "only type 0 is applied on receipt";
    EXPECT_EQ(m_refreshes, 1);
}

struct TypingCase
{
    const char* m_data;
    InboxItemType m_type;
    std::optional<std::string> m_title;
};

// Rows carry several competing keys to fix the order of the rules: a campaign name wins over a
// support message, which wins over Reward with Rank, which wins over the effect number. Without
// any of these, effects 1 and 14 give the currency type, 3 cards and 4 energy, and effect 6 ends
// as a plain CS message. An empty title is replaced by a header text for support and tournament
// messages, but a missing title stays unset.
TEST_F(InboxManagerTest, TheItemTypeIsTheFirstRuleThatApplies)
{
    using T = InboxItemType;
    const TypingCase cases[] = {
        {R"({"ad_campaign":"Summer","support_msg":1,"title":"","effect":"3"})", T::INBOX_ITEM_TYPE_AD_CAMPAIGN, ""},
        {R"({"support_msg":1,"title":"","Reward":"r","Rank":1})", T::INBOX_ITEM_TYPE_CS_MESSAGE, "[ID_INBOX_MESSAGE_COMPENSATION_HEADER]"},
        {R"({"support_msg":1})", T::INBOX_ITEM_TYPE_CS_MESSAGE, std::nullopt},
        {R"({"Reward":"r","Rank":"3","title":"","effect":"2"})", T::INBOX_ITEM_TYPE_TOURNAMENT_REWARD, "[ID_MULTIPLAYER_REWARD_MESSAGE_HEADER]"},
        {R"({"The Reward":"r","Rank":"3","title":"Prize"})", T::INBOX_ITEM_TYPE_CS_MESSAGE, "Prize"},
        {R"({"effect":"1"})", T::INBOX_ITEM_TYPE_CURRENCY_EFFECT, std::nullopt},
        {R"({"effect":"INBOX_ITEM_EFFECT_PREMIUM_CURRENCY"})", T::INBOX_ITEM_TYPE_CURRENCY_EFFECT, std::nullopt},
        {R"({"effect":"14"})", T::INBOX_ITEM_TYPE_CURRENCY_EFFECT, std::nullopt},
        {R"({"effect":"3"})", T::INBOX_ITEM_TYPE_CARD_EFFECT, std::nullopt},
        {R"({"effect":"4"})", T::INBOX_ITEM_TYPE_ENERGY_EFFECT, std::nullopt},
        {R"({"effect":"6","title":""})", T::INBOX_ITEM_TYPE_CS_MESSAGE, ""},
    };
    for (const TypingCase& c : cases) {
        // The messages share the guid "g" and pile up in the fake, which does no harm because the
        // conversion is called directly and no refresh delivers them.
        const auto message = m_messaging->Add("g", 1, Data(c.m_data));
        const InboxItem item = m_inbox->GetInboxMessageFromOrvaneMessage(*message);
        EXPECT_EQ(item.itemType, c.m_type) << c.m_data;
        EXPECT_EQ(item.titleString, c.m_title) << c.m_data;
    }
    const auto campaign = m_messaging->Add("g", 1, Data(R"({"ad_campaign":"Summer"})"));
    EXPECT_EQ(m_inbox->GetInboxMessageFromOrvaneMessage(*campaign).adCampaignName, "Summer");

    // The effect by name or by number gives the same item.
    const auto byName = m_messaging->Add("g", 1, Data(R"({"effect":"INBOX_ITEM_EFFECT_ENERGY","param_0":"3"})"));
    // The first parameter differs in form as well, "3" against 3, so equality also proves that
    // both spellings read alike.
    const auto byNumber = m_messaging->Add("g", 1, Data(R"({"effect":"4","param_0":3})"));
    EXPECT_EQ(m_inbox->GetInboxMessageFromOrvaneMessage(*byName), m_inbox->GetInboxMessageFromOrvaneMessage(*byNumber));
}

struct ValidationCase
{
    const char* m_guid;
    int m_type;
    const char* m_data;
    bool m_accepted;
};

// The rows test both sides of each limit: version 1 passes and 2 does not, types 3 and -1 fail,
// effect 30 passes and 31 does not. A code is refused only when another held item already has it
// with effect 14.
TEST_F(InboxManagerTest, ValidationRejectsNewerVersionsUnknownTypesAndEffectsAndRepeatedCodes)
{
    // These two items become guid_1 and guid_2 and hold the codes that the rows collide with. The
    // row with guid "guid_1" repeats CODE1 and is accepted, because an item does not clash with
    // itself. An empty code, the code for a missing ad id and the same text under effect 2 are
    // accepted too.
    m_inbox->DebugAddItem(1, "", "", "", "", "", "", InboxItemEffect::INBOX_ITEM_EFFECT_CODE_PREMIUM_CURRENCY, 50, "CODE1", 0,
                          "", InboxItemType::INBOX_ITEM_TYPE_LOCAL);
    m_inbox->DebugAddItem(1, "", "", "", "", "", "", InboxItemEffect::INBOX_ITEM_EFFECT_CODE_PREMIUM_CURRENCY, 50,
                          InboxManager::CODE_WITHOUT_AD_ID, 0, "", InboxItemType::INBOX_ITEM_TYPE_LOCAL);
    const ValidationCase cases[] = {
        {"g", 1, R"({"version":"2"})", false},
        {"g", 1, R"({"version":"1"})", true},
        {"g", 1, R"({})", true},
        {"g", 3, R"({})", false},
        {"g", -1, R"({})", false},
        {"g", 0, R"({"effect":"30"})", true},
        {"g", 0, R"({"effect":"31"})", false},
        {"g", 0, R"({"effect":"14","param_1":"CODE1"})", false},
        {"guid_1", 0, R"({"effect":"14","param_1":"CODE1"})", true},
        {"g", 0, R"({"effect":"14","param_1":"CODE2"})", true},
        {"g", 0, R"({"effect":"14","param_1":"PC_NO_ADID"})", true},
        {"g", 0, R"({"effect":"14","param_1":""})", true},
        {"g", 0, R"({"effect":"2","param_1":"CODE1"})", true},
    };
    for (const ValidationCase& c : cases) {
        const auto message = m_messaging->Add(c.m_guid, c.m_type, Data(c.m_data));
        EXPECT_EQ(m_inbox->ValidateInboxMessage(m_inbox->GetInboxMessageFromOrvaneMessage(*message)), c.m_accepted)
            << c.m_guid << " " << c.m_type << " " << c.m_data;
    }
}

// Three messages are dropped for three separate reasons: no guid, already read, and a version
// above the supported one. "ok" has equally empty data, so it shows that missing keys are no
// reason to drop a message.
TEST_F(InboxManagerTest, MessagesWithoutGuidAlreadyReadOrInvalidAreNotStored)
{
    m_messaging->Add("", 1, Data("{}"));
    m_messaging->Add("read", 1, Data("{}"))->SetIsRead(true);
    m_messaging->Add("v2", 1, Data(R"({"version":2})"));
    m_messaging->Add("ok", 1, Data("{}"));
    Refresh();
    EXPECT_EQ(Lists(), std::vector<std::string>{"ok"});
}

// Bad messages are mixed between good ones, so an error that ended the loop would lose good2. A
// message with an unreadable effect name, version or number is dropped whole, while an error in
// one dispatched key costs that key alone.
TEST_F(InboxManagerTest, AMalformedMessageIsLoggedAndSkippedAndTheRefreshGoesOn)
{
    GiveUserState().PvpLeaderboardName = InboxManager::DEFAULT_PVP_LEADERBOARD;
    auto* links = engine::SceneObject::Create("Links")->AddComponent<RecordingInboxLinks>();
    m_messaging->Add("good1", 1, Data("{}"));
    m_messaging->Add("effect", 1, Data(R"({"effect":"INBOX_ITEM_EFFECT_BOGUS"})"));
    m_messaging->Add("version", 1, Data(R"({"version":"one"})"));
    m_messaging->Add("param", 0, Data(R"({"effect":"2","param_0":"1.5"})"));
    // Has a LeaderboardName but not the RewardTiers that the season messages further down carry.
    // That key fails, yet FriendSale of the same message is still forwarded, with the message's
    // expiry of 0.
    m_messaging->Add("tiers", 0, Data(R"({"effect":"-1","LeaderboardName":"Season_9","FriendSale":"4"})"));
    m_messaging->Add("good2", 0, Data(R"({"effect":"6","param_0":"3"})"));
    Refresh();

    EXPECT_EQ(Lists(), (std::vector<std::string>{"good1", "tiers"}));
    // A recorded effect reads "effect:param_0:param_1", so 6:3: is effect 6 with amount 3 and an
    // empty text. good2 is missing from the list above because a type-0 message leaves it once
    // applied.
    EXPECT_EQ(m_inbox->m_applied, std::vector<std::string>{"6:3:"});
    for (const char* guid : {"effect", "version", "param"})
        EXPECT_TRUE(m_console.Contains(std::string("Inbox: message ") + guid + " cannot be read")) << guid;
    EXPECT_TRUE(m_console.Contains("Inbox: the key LeaderboardName of message tiers cannot be dispatched"));
    EXPECT_EQ(links->m_calls, std::vector<std::string>{"FriendSale tiers 0 4"}) << "the message's other keys still go";
    EXPECT_EQ(m_refreshes, 1);
}

// Guards against paying twice. Applying a type-0 message also stores its guid in the record, and
// that stored guid, not the backend's read mark, decides whether a second delivery pays.
TEST_F(InboxManagerTest, ATypeZeroMessageIsAppliedOnceEvenWhenItsReadMarkIsLost)
{
    m_messaging->Add("grant", 0, Data(R"({"effect":"2","param_0":"100"})"));
    Refresh();
    EXPECT_EQ(m_inbox->m_applied, std::vector<std::string>{"2:100:"});
    EXPECT_TRUE(Lists().empty());
    EXPECT_EQ(Marked(), std::vector<std::string>{"grant"});
    EXPECT_EQ(m_record->RedeemedAppMessageGuids, std::vector<std::string>{"grant"});

    // The backend never got the mark and sends the message again, unread, after a restart.
    m_messaging->m_messages.clear();
    m_messaging->Add("grant", 0, Data(R"({"effect":"2","param_0":"100"})"));
    // Stands for the restart: the manager takes its lists from the saved record again, so the
    // protection has to come from what was saved.
    m_inbox->LoadSavedData();
    Refresh();
    EXPECT_EQ(m_inbox->m_applied.size(), 1u);
    EXPECT_TRUE(Lists().empty());
    // The second delivery is marked as read again though nothing is paid, which gives the backend
    // another chance to stop sending it.
    EXPECT_EQ(Marked(), (std::vector<std::string>{"grant", "grant"}));
}

// Here the guid was claimed in an earlier run and is present only in the saved record. The message
// is of type 1, which would otherwise be listed for the player to collect.
TEST_F(InboxManagerTest, AClaimedAppWideMessageDeliveredAgainIsRemovedAtOnce)
{
    m_record->RedeemedAppMessageGuids = {"claimed"};
    m_inbox->LoadSavedData();
    m_messaging->Add("claimed", 1, Data(R"({"Reward":"rw"})"));
    Refresh();
    EXPECT_TRUE(Lists().empty());
    EXPECT_EQ(Marked(), std::vector<std::string>{"claimed"});
}

// Some effects do not finish a type-0 message: with -1 or 22 it stays in the list, is not marked
// as read, and its work is repeated on each refresh. Two refreshes therefore give two banner calls
// and two records of effect 22, but one list entry each. Such messages are kept out of what the
// player is shown.
TEST_F(InboxManagerTest, ATypeZeroMessageWithoutAnAppliedEffectStaysAndIsDispatchedOnEveryRefresh)
{
    auto* links = engine::SceneObject::Create("Links")->AddComponent<RecordingInboxLinks>();
    m_messaging->Add("notset", 0, Data(R"({"effect":"-1","BannerType":"Sale"})"), NOW + 50);
    m_messaging->Add("deeplink", 0, Data(R"({"effect":"22","param_1":"link"})"));
    Refresh();
    Refresh();
    EXPECT_EQ(Lists(), (std::vector<std::string>{"notset", "deeplink"})) << "listed once";
    EXPECT_EQ(links->m_calls, (std::vector<std::string>{"SaleBanner 1700000050", "SaleBanner 1700000050"}));
    EXPECT_EQ(m_inbox->m_applied, (std::vector<std::string>{"22:0:link", "22:0:link"}));
    EXPECT_TRUE(Marked().empty());
    std::vector<InboxItem> shown;
    m_inbox->GetInboxMessagesToShow(shown);
    EXPECT_TRUE(shown.empty());
}

// Each message aims at one data key and its receiver. b4 has a banner type without a receiver and
// causes no call, and "shown" has type 1, so its keys are ignored and it stays in the list.
TEST_F(InboxManagerTest, TypeZeroDataKeysGoToTheirManagers)
{
    UserStateSave& state = GiveUserState();
    // The player starts on the default leaderboard with event guid "season8". The message with
    // guid season9 therefore counts as a new season and clears the matchups before its two tiers
    // are sent, while season8 matches the current event and just sends its one tier.
    state.PvpLeaderboardName = InboxManager::DEFAULT_PVP_LEADERBOARD;
    state.PvpEventGuid = "season8";
    auto* links = engine::SceneObject::Create("Links")->AddComponent<RecordingInboxLinks>();
    m_messaging->Add("b1", 0, Data(R"({"BannerType":"Sale"})"), 500);
    m_messaging->Add("b2", 0, Data(R"({"BannerType":"Inbox"})"));
    m_messaging->Add("b3", 0, Data(R"({"BannerType":"AdCampaign"})"));
    m_messaging->Add("b4", 0, Data(R"({"BannerType":"Elsewhere","FeaturedSale":"1"})"));
    m_messaging->Add("shown", 1, Data(R"({"BannerType":"Sale","FriendSale":"1"})"));
    // The expiry is 2^32 + 600, and the recorded call gets 600: the friend sale receives the low
    // 32 bits of the time.
    m_messaging->Add("f1", 0, Data(R"({"FriendSale":"3"})"), 4'294'967'296 + 600);
    m_messaging->Add("season9", 0, Data(R"({"LeaderboardName":"Season_9","RewardTiers":[{},{}]})"));
    m_messaging->Add("season8", 0, Data(R"({"LeaderboardName":"Season_8","RewardTiers":[{}]})"));
    m_messaging->Add("r1", 0, Data(R"({"effect":"INBOX_ITEM_EFFECT_ADD_PVP_RECORD"})"));
    m_messaging->Add("d1", 0, Data(R"({"DailyBoostEffect":"7"})"), 700);
    m_messaging->Add("p1", 0, Data(R"({"UpdatePayloads":true})"));
    Refresh();

    EXPECT_EQ(links->m_calls, (std::vector<std::string>{"SaleBanner 500", "NewBanner b2", "AdCampaignBanner b3",
                                                         "FriendSale f1 600 3", "ClearMatchups", "RewardTiers 2",
                                                         "RewardTiers 1", "PvpRecord r1"}));
    // Ten type-0 messages were delivered. r1 goes to the PvP record instead, which leaves nine.
    EXPECT_TRUE(m_inbox->m_applied.size() == 9u) << "every type-0 message but the PvP record is applied";
    EXPECT_EQ(Lists(), std::vector<std::string>{"shown"});
    EXPECT_EQ(m_boost->CurrentEffect, DailyBoostEffect::BOOST_EFFECT_TOURNAMENT_LAST_DAY);
    EXPECT_EQ(m_boost->ExpiryTime, 700);
    // The value kept is the guid of the message that carried UpdatePayloads, not anything from its
    // data, and it goes into both the manager and the saved record.
    EXPECT_EQ(m_inbox->LastUpdatePayloadGuid(), "p1");
    EXPECT_EQ(m_record->LastUpdatePayloadGuid, "p1");

    // Without a player state neither the season nor the sale keys do anything.
    links->m_calls.clear();
    // The pointer is cleared before the object is destroyed, so the services do not hand out a
    // dead player state in between.
    m_services.m_userState = nullptr;
    engine::Object::DestroyImmediate(m_user->GetSceneObject());
    m_messaging->m_messages.clear();
    m_messaging->Add("season10", 0, Data(R"({"LeaderboardName":"Season_10","RewardTiers":[{}]})"));
    Refresh();
    EXPECT_TRUE(links->m_calls.empty());
}

// A failed answer still brings in the messages the service holds and still raises the refreshed
// event. The successful refresh after it delivers m1 again and must not list it twice, which is
// why the list has one entry after two refreshes.
TEST_F(InboxManagerTest, AFailedRefreshIsLoggedAndTheHeldListIsReceivedAgain)
{
    m_messaging->Add("m1", 1, Data("{}"));
    Refresh(false);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "Successful: False"));
    EXPECT_EQ(Lists(), std::vector<std::string>{"m1"});
    Refresh(true);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "Successful: True"));
    EXPECT_EQ(Lists(), std::vector<std::string>{"m1"});
    EXPECT_EQ(m_refreshes, 2);

    // Without a messaging service nothing waits on a reply.
    m_inbox->SetMessaging(nullptr);
    // With no service there would be no answer to clear the updating flag, so the flag must not be
    // left raised.
    m_inbox->RefreshMessages();
    EXPECT_FALSE(m_inbox->IsInboxUpdating());
}

// There are two waits: the one for an open inbox is over after a single frame at the start, the
// one for the background is not. UpdateInbox starts the count again.
TEST_F(InboxManagerTest, ThePollTimerCountsFramesAndRestartsWithUpdateInbox)
{
    EXPECT_FALSE(m_inbox->ShouldUpdateInbox());
    m_engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(m_inbox->ShouldUpdateInbox());
    EXPECT_FALSE(m_inbox->ShouldUpdateInboxInBackground());
    m_inbox->UpdateInbox();
    EXPECT_FALSE(m_inbox->ShouldUpdateInbox());
    EXPECT_TRUE(m_inbox->IsInboxUpdating());
    m_messaging->Complete(true);
    // Takes 601 frames, enough to pass the background wait.
    for (int frame = 0; frame < 601; ++frame)
        m_engine.Step(1.0f);
    EXPECT_TRUE(m_inbox->ShouldUpdateInboxInBackground());
    m_inbox->UpdateMessages();
    EXPECT_FALSE(m_inbox->IsInboxUpdating());
    // Two requests have gone out by now, yet the updating flag is down after UpdateMessages, so
    // that call does not report itself the way UpdateInbox does.
    EXPECT_EQ(m_messaging->m_platforms.size(), 2u);
}

// The frame count first runs past both waits with an empty list, then an item is added. Expiry
// must still be noticed from then on, so the per-frame work must not stop once the waits are over.
TEST_F(InboxManagerTest, LongPastBothWaitsWithNothingToExpireAnItemStillExpiresAndUpdateInboxCountsAgain)
{
    for (int frame = 0; frame < 601; ++frame)
        m_engine.Step(1.0f);
    EXPECT_TRUE(m_inbox->ShouldUpdateInboxInBackground());
    AddLocal(InboxItemType::INBOX_ITEM_TYPE_LOCAL, NOW + 10);
    m_engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Lists().size(), 1u);
    // The item is gone when the server time equals its expiry, not one second later.
    m_services.m_serverTime = NOW + 10;
    m_engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(Lists().empty());

    // After the reset the count has to climb past both waits once more. If it stayed stopped from
    // the first run, neither check below would come true again.
    m_inbox->UpdateInbox();
    m_messaging->Complete(true);
    for (int frame = 0; frame < 601; ++frame)
        m_engine.Step(1.0f);
    EXPECT_TRUE(m_inbox->ShouldUpdateInbox());
    EXPECT_TRUE(m_inbox->ShouldUpdateInboxInBackground()) << "the count went on from the reset";
}

// Three expiries cover the cases: 0 means no expiry, NOW is already over, and NOW + 10 is over
// later. Removal happens in the frame step, so nothing changes until the engine is stepped.
TEST_F(InboxManagerTest, ExpiredItemsLeaveBothListsInTheNextFrameButNotDuringARefresh)
{
    AddLocal(InboxItemType::INBOX_ITEM_TYPE_LOCAL, 0);
    AddLocal(InboxItemType::INBOX_ITEM_TYPE_LOCAL, NOW);
    AddLocal(InboxItemType::INBOX_ITEM_TYPE_LOCAL, NOW + 10);
    m_engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Lists(), (std::vector<std::string>{"guid_1", "guid_3"}));
    EXPECT_EQ(m_uiUpdates, 1);

    m_services.m_serverTime = NOW + 10;
    // The request is left open on purpose. guid_3 is over by now, but the frame step leaves the
    // lists alone until the answer has arrived.
    m_inbox->RefreshMessages();
    m_engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Lists(), (std::vector<std::string>{"guid_1", "guid_3"})) << "the lists wait for the refresh";
    m_messaging->Complete(true);
    m_engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Lists(), std::vector<std::string>{"guid_1"}) << "an expiry of 0 never expires";
    EXPECT_EQ(m_uiUpdates, 2);
    m_engine.Step(1.0f / 60.0f);
    // A further frame with nothing to remove must not raise the UI event again, or the screen
    // would be rebuilt in each frame.
    EXPECT_EQ(m_uiUpdates, 2);
}

// The saved record already uses guid_1 and guid_3. The first new guid is guid_2, and although no
// item takes it, the counter has moved on: the next one passes over guid_3 and gives guid_4.
TEST_F(InboxManagerTest, LocalGuidsSkipGuidsInUse)
{
    InboxItem kept;
    kept.guid = "guid_1";
    m_record->InboxItems = {kept};
    kept.guid = "guid_3";
    m_record->InboxItems.push_back(kept);
    m_inbox->LoadSavedData();
    EXPECT_EQ(m_inbox->GetNewDebugGuid(), "guid_2");

    // The server-facing interface takes plain numbers and texts, so this checks the conversion:
    // effect 12, amount "0" and item type 2 must arrive as the typed values below.
    IServerInbox& server = *m_inbox;
    server.DebugAddItem(1, "[ID_VIP_DRAFT_TOKEN_TITLE]", "[ID_VIP_DRAFT_TOKEN_BODY]", "", "", "", "", 12, "0", "8", 0, "", 2);
    EXPECT_EQ(Lists(), (std::vector<std::string>{"guid_1", "guid_3", "guid_4"}));
    const InboxItem added = m_inbox->GetMessageByGUID("guid_4");
    EXPECT_EQ(added.effect, InboxItemEffect::INBOX_ITEM_EFFECT_ADD_DRAFT_TOKENS);
    EXPECT_EQ(added.effectParam1, "8");
    EXPECT_EQ(added.itemType, InboxItemType::INBOX_ITEM_TYPE_LOCAL);
    EXPECT_EQ(added.messageType, 1);
    EXPECT_EQ(added.version, 0);
}

// A read message always leaves the list, but what else happens depends on its kind. Backend
// messages are marked, and those with a reward or a paying effect are also remembered as claimed.
// "plain" has neither and is just marked, the local guid_1 is just removed, and an unknown guid
// does nothing.
TEST_F(InboxManagerTest, SetMessageReadRemembersEveryClaimableBackendMessage)
{
    m_messaging->Add("app", 1, Data(R"({"Reward":"rw","effect":"-1"})"));
    m_messaging->Add("user", 1, Data(R"({"effect":"2"})"), 0, 12);
    m_messaging->Add("plain", 1, Data(R"({"effect":"-1"})"));
    Refresh();
    AddLocal(InboxItemType::INBOX_ITEM_TYPE_LOCAL, 0);
    for (const char* guid : {"user", "app", "plain", "guid_1", "missing"})
        m_inbox->SetMessageRead(guid, false);
    EXPECT_TRUE(Lists().empty());
    EXPECT_EQ(Marked(), (std::vector<std::string>{"user", "app", "plain"}));
    EXPECT_EQ(m_inbox->RedeemedAppMessageGuids(), (std::vector<std::string>{"user", "app"}));
    EXPECT_EQ(m_record->RedeemedAppMessageGuids, (std::vector<std::string>{"user", "app"}));
    m_inbox->MarkAppMessageAsRedeemed("app");
    // "app" is in the list already, so the count stays at 2: marking a guid twice does not store
    // it twice.
    EXPECT_EQ(m_record->RedeemedAppMessageGuids.size(), 2u);
}

// The same protection as for type-0 messages, for one the player collects by hand. Here the effect
// and the read mark are separate calls, and it is SetMessageRead that stores the guid which blocks
// the second delivery.
TEST_F(InboxManagerTest, ACollectedPerPlayerMessageDeliveredAgainIsRemovedAtOnceAndPaysNothing)
{
    m_messaging->Add("gift", 1, Data(R"({"effect":"2","param_0":"100"})"), 0, 12);
    Refresh();
    ASSERT_EQ(Lists(), std::vector<std::string>{"gift"});
    ASSERT_TRUE(m_inbox->ApplyMessageEffect("gift"));
    m_inbox->SetMessageRead("gift", false);
    EXPECT_EQ(m_inbox->m_applied, std::vector<std::string>{"2:100:"});

    // The read mark never reached the backend: after a restart the message comes again, unread.
    m_messaging->m_messages.clear();
    m_messaging->Add("gift", 1, Data(R"({"effect":"2","param_0":"100"})"), 0, 12);
    m_inbox->LoadSavedData();
    Refresh();
    EXPECT_TRUE(Lists().empty()) << "nothing is left to collect a second time";
    EXPECT_EQ(m_inbox->m_applied.size(), 1u);
    EXPECT_EQ(Marked(), (std::vector<std::string>{"gift", "gift"}));
}

// The campaign effect puts guid_7 first in spite of its type. Then come the CS messages, the local
// ones, energy, and the unknown type 12 last. Within a type the nearer expiry goes first, 10
// before 30, and equal items keep their order, so guid_4 stays ahead of guid_8.
TEST_F(InboxManagerTest, SortingReordersBothListsAlikeSoRemovalByPositionStaysRight)
{
    using T = InboxItemType;
    AddLocal(T::INBOX_ITEM_TYPE_ENERGY_EFFECT, 5);                                          // guid_1
    AddLocal(T::INBOX_ITEM_TYPE_LOCAL, 30);                                                 // guid_2
    AddLocal(T::INBOX_ITEM_TYPE_CS_MESSAGE, 0, InboxItemEffect::INBOX_ITEM_EFFECT_AD_CAMPAIGN_GIFT);  // guid_3
    AddLocal(T::INBOX_ITEM_TYPE_LOCAL, 10);                                                 // guid_4
    AddLocal(static_cast<T>(12), 0);                                                        // guid_5
    AddLocal(T::INBOX_ITEM_TYPE_CS_MESSAGE, 20);                                            // guid_6
    AddLocal(T::INBOX_ITEM_TYPE_LOCAL, 0, InboxItemEffect::INBOX_ITEM_EFFECT_AD_CAMPAIGN);  // guid_7
    AddLocal(T::INBOX_ITEM_TYPE_LOCAL, 10);                                                 // guid_8
    // The expiries here are small numbers such as 5 and 30, long past at NOW. With the clock at 0
    // they lie ahead.
    m_services.m_serverTime = 0;
    m_inbox->SortMessages();
    EXPECT_EQ(Lists(), (std::vector<std::string>{"guid_7", "guid_3", "guid_6", "guid_4", "guid_8", "guid_2", "guid_1",
                                                 "guid_5"}));
    // Lists() has compared both lists after the sort, and this removal checks them again. If the
    // sort had reordered one list alone, deleting by position would take a different item out of
    // the other.
    m_inbox->SetMessageRead("guid_4", false);
    EXPECT_EQ(Lists(), (std::vector<std::string>{"guid_7", "guid_3", "guid_6", "guid_8", "guid_2", "guid_1", "guid_5"}));
}

// Two items have message type 1 and two have the energy effect, with guid_1 in both groups, so a
// query that filters by the wrong property gives the wrong guids or count.
TEST_F(InboxManagerTest, QueriesCountAndPickByTypeAndEffect)
{
    using E = InboxItemEffect;
    m_inbox->DebugAddItem(1, "", "", "", "", "", "", E::INBOX_ITEM_EFFECT_ENERGY, 5, "", 0, "", InboxItemType::INBOX_ITEM_TYPE_LOCAL);
    m_inbox->DebugAddItem(2, "", "", "", "", "", "", E::INBOX_ITEM_EFFECT_ENERGY, 5, "", 0, "", InboxItemType::INBOX_ITEM_TYPE_LOCAL);
    m_inbox->DebugAddItem(1, "", "", "", "", "", "", E::INBOX_ITEM_EFFECT_REDEEM_CODE, 0, "", 0, "", InboxItemType::INBOX_ITEM_TYPE_LOCAL);
    // Set straight in the saved record for guid_3. The item still counts for GetInboxMessageCount
    // but is left out of the messages to show.
    m_record->InboxItems[2].rewardPending = true;
    EXPECT_EQ(m_inbox->GetInboxMessageCount(1), 2);
    EXPECT_EQ(m_inbox->GetInboxMessageCountExcluding(1, {E::INBOX_ITEM_EFFECT_REDEEM_CODE}), 1);
    // The HUD's badge reads the same count by effect number through the registry.
    EXPECT_EQ(FindSingleton<IHudInbox>()->GetInboxMessageCountExcluding(1, std::vector<int>{13, 20, 21}), 1);
    EXPECT_EQ(m_inbox->GetMessageTypeExistsCount(E::INBOX_ITEM_EFFECT_ENERGY), 2);
    std::vector<std::string> guids;
    m_inbox->GetGUIDsOfType(E::INBOX_ITEM_EFFECT_ENERGY, guids);
    EXPECT_EQ(guids, (std::vector<std::string>{"guid_1", "guid_2"}));
    // The index counts within the message type and starts at 0: guid_1 is the first of type 1 and
    // guid_3 the second. An index past the end gives an item without a guid, while GetMessagePosid
    // counts over the whole list.
    EXPECT_EQ(m_inbox->GetMessageByIndex(1, 1).guid, "guid_3");
    EXPECT_EQ(m_inbox->GetMessageByIndex(1, 2).guid, std::nullopt);
    EXPECT_EQ(m_inbox->GetMessageByGUID("none").guid, std::nullopt);
    EXPECT_EQ(m_inbox->GetMessagePosid("guid_2"), 1);
    std::vector<InboxItem> shown;
    m_inbox->GetInboxMessagesToShow(shown);
    EXPECT_EQ(Guids(shown), std::vector<std::string>{"guid_1"}) << "type 1, reward not pending";
    // Starts with one item in it, so the empty result also shows that the query clears the
    // caller's list.
    std::vector<InboxItem> local{InboxItem{}};
    m_inbox->GetLocalInboxItems(local);
    EXPECT_TRUE(local.empty()) << "nothing sets the local flag";
}

struct CampaignCase
{
    const char* m_effect;
    const char* m_impression;
};

// Each effect number maps to one impression text, and 23 stands for the numbers without a text of
// their own. The second refresh delivers the same eight messages, so the count of eight events
// proves that a guid already in the campaign list is not reported again.
TEST_F(InboxManagerTest, ABrandCampaignMessageIsReportedOnceByItsEffect)
{
    auto recorder = std::make_shared<platform::testing::RecordingAnalyticsProvider>();
    engine::SceneObject::Create("Analytics")->AddComponent<Analytics>()->m_providers = {recorder};
    engine::SceneObject::Create("DWKAnalytics")->AddComponent<DWKAnalytics>();
    const CampaignCase cases[] = {
        {"1", "Virtual Currency Gift"}, {"2", "Premium Currency Gift"}, {"4", "Energy Gift"},
        {"6", "Friends Point Gift"},    {"11", "Inventory Gift"},       {"12", "Draft Token Gift"},
        {"13", "Code Redeem Gift"},     {"23", "Other Inbox Message"},
    };
    // The effect number doubles as the guid, such as "c13", which keeps the eight guids distinct.
    // The JSON is put together by hand, with the closing quote and brace added after the number.
    for (const CampaignCase& c : cases)
        m_messaging->Add(std::string("c") + c.m_effect, 1,
                         Data(std::string(R"({"ad_campaign":"Summer","param_1":"5,6","effect":")") + c.m_effect + "\"}"));
    Refresh();
    Refresh();
    ASSERT_EQ(recorder->m_sent.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(platform::testing::AttributeOf<std::string>(recorder->m_sent[i], "Impression Type"), cases[i].m_impression);
        EXPECT_EQ(platform::testing::AttributeOf<std::string>(recorder->m_sent[i], "Converted"), "0");
    }
    EXPECT_EQ(m_record->AdCampaignMessageGuids.size(), std::size(cases)) << "stored, so a restart does not report again";
}

// Stands apart from the fixture above because DeckModelFixture runs the engine itself and supplies
// real cards. The recording inbox only notes the effect, so any change in the collection would
// have to come from receiving the message.
TEST(InboxCampaignCardsTest, ABrandCampaignCardGiftAddsItsCardsOnlyThroughItsEffect)
{
    DeckModelFixture decks({{2728, 2, -1}, {2729, 5, -1}});  // runs the engine
    storage::testing::FakePlayerStateServices services;
    auto recorder = std::make_shared<platform::testing::RecordingAnalyticsProvider>();
    engine::SceneObject::Create("Analytics")->AddComponent<Analytics>()->m_providers = {recorder};
    engine::SceneObject::Create("DWKAnalytics")->AddComponent<DWKAnalytics>();
    auto messaging = std::make_shared<FakeInboxMessaging>();
    // The fake answers inside RefreshMessages, so no Complete call is needed here.
    messaging->m_answerAtOnce = true;
    auto* inbox = engine::SceneObject::Create("Inbox")->AddComponent<RecordingInbox>();
    inbox->SetInboxManagerSave(std::make_shared<InboxManagerSave>());
    inbox->SetMessaging(messaging);
    // Taken before the delivery, so the check below compares sizes and does not depend on how many
    // cards the fixture holds. The id 999 is not among the fixture's cards, and the list is still
    // passed on whole.
    const int cards = decks.m_collection->GetCollectionSize();
    messaging->Add("cards", 0, Data(R"({"ad_campaign":"Summer","effect":"3","param_1":"2728,999,2729"})"));
    inbox->RefreshMessages();

    EXPECT_EQ(inbox->m_applied, std::vector<std::string>{"3:0:2728,999,2729"});
    EXPECT_EQ(decks.m_collection->GetCollectionSize(), cards) << "the receipt itself adds no card";
    ASSERT_EQ(recorder->m_sent.size(), 1u);
    EXPECT_EQ(platform::testing::AttributeOf<std::string>(recorder->m_sent[0], "Impression Type"), "Athlete Card Gift");
}

}  // namespace

namespace {

/// The backend's registry holding only a time service, installed while it lives.
class TimeOnlyServices final : public Tarnby::Orvane::IOnlineServiceManager
{
public:
    // Remembers the registry that was installed before replacing it, and the destructor puts it
    // back, so later tests find the earlier state. Nested instances have to end in reverse order,
    // as scoped objects do.
    TimeOnlyServices() : m_previous(Tarnby::Orvane::CoreObjectManager::ServiceManager())
    {
        Tarnby::Orvane::CoreObjectManager::SetServiceManager(this);
    }
    ~TimeOnlyServices() override { Tarnby::Orvane::CoreObjectManager::SetServiceManager(m_previous); }
    // A copy would restore the old registry when it is destroyed, while the original is still in
    // use.
    TimeOnlyServices(const TimeOnlyServices&) = delete;
    TimeOnlyServices& operator=(const TimeOnlyServices&) = delete;

    // Leaves the choice to the caller's match test, so a search for another kind of service gets
    // null, as if it were not registered.
    std::shared_ptr<Tarnby::Orvane::OnlineService> FindFirstService(const ServiceMatch& matches) const override
    {
        return matches(*m_time) ? m_time : nullptr;
    }
    void AddServiceObject(std::shared_ptr<Tarnby::Orvane::OnlineService>) override {}

    Tarnby::Orvane::IOnlineServiceManager* m_previous;
    std::shared_ptr<Tarnby::Orvane::Services::TimeService> m_time = std::make_shared<Tarnby::Orvane::Services::TimeService>();
};

// Checks the whole way from a message to the changed player state or service fields. The sale
// steps build on each other: each one starts from the state the previous one left or sets, so
// their order matters.
TEST(InboxGameServicesTest, SaleAndSeasonMessagesStartThroughTheGameServices)
{
    services::testing::TransactionRig rig;
    auto messaging = std::make_shared<FakeInboxMessaging>();
    messaging->m_answerAtOnce = true;
    auto* inbox = engine::SceneObject::Create("Inbox")->AddComponent<RecordingInbox>();
    inbox->SetInboxManagerSave(std::make_shared<InboxManagerSave>());
    inbox->SetMessaging(messaging);
    UserStateSave& state = *rig.User().GetUserStateSave();
    state.PvpLeaderboardName = InboxManager::DEFAULT_PVP_LEADERBOARD;
    state.PvpEventGuid = "season8";
    state.HasHadNufSale = false;
    state.CurrentSaleType = SaleType::SALE_NONE;

    // Sale type 2 is refused because the player has not had the first-time offer. The next message
    // carries ForceOverFirstOffer and gets past the same rule.
    messaging->Add("bonus", 0, Data(R"({"SaleType":"2"})"), 1'900'000'000);
    inbox->RefreshMessages();
    EXPECT_EQ(state.CurrentSaleType, SaleType::SALE_NONE) << "no first-time offer had, not forced";

    // The fake hands out its whole list on each refresh, so old messages are cleared before new
    // ones are added.
    messaging->m_messages.clear();
    messaging->Add("forced", 0, Data(R"({"SaleType":"1","ForceOverFirstOffer":"1"})"), 1'900'000'000);
    messaging->Add("season9", 0, Data(R"({"LeaderboardName":"Season_9","RewardTiers":[]})"), 1'950'000'000);
    inbox->RefreshMessages();
    EXPECT_EQ(state.CurrentSaleType, SaleType::SALE_STANDARD);
    EXPECT_EQ(state.SaleExpiry, 1'900'000'000);
    const auto& season = *rig.Manager().GetService<NewPvpSeasonService>();
    EXPECT_EQ(season.m_leaderboardName, "Season_9");
    // The season's event guid is the guid of the message itself, not a value from its data.
    EXPECT_EQ(season.m_eventGuid, "season9");
    EXPECT_EQ(season.m_expiryTime, 1'950'000'000);

    // A first-time offer still running on this device's clock but over by the last synchronised
    // server time is started again by a first-time offer message.
    state.HasHadNufSale = false;
    state.CurrentSaleType = SaleType::SALE_FIRST_TIME_OFFER;
    // Ends 1000 seconds from the current server time, so the offer is still running by that clock.
    // The other time source is missing at first, and the message then leaves the expiry as it is.
    state.SaleExpiry = PlayerStateServices::ServerTime() + 1000;
    messaging->m_messages.clear();
    messaging->Add("offer", 0, Data(R"({"SaleType":"3"})"), 2'000'000'000);
    inbox->RefreshMessages();
    EXPECT_NE(state.SaleExpiry, 2'000'000'000) << "no time service, no last server time";
    TimeOnlyServices backend;
    // Sets the last synchronised time to exactly the offer's expiry, the earliest moment at which
    // the offer counts as over.
    backend.m_time->SetLastServerTimeRaw(state.SaleExpiry);
    messaging->m_messages.clear();
    // Uses a new guid because an applied type-0 message is remembered, so a repeated "offer" would
    // be taken for a second delivery and not applied.
    messaging->Add("offer2", 0, Data(R"({"SaleType":"3"})"), 2'000'000'000);
    inbox->RefreshMessages();
    EXPECT_EQ(state.CurrentSaleType, SaleType::SALE_FIRST_TIME_OFFER);
    EXPECT_EQ(state.SaleExpiry, 2'000'000'000);
}

}  // namespace
