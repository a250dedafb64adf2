/*
 * Checks the analytics events by calling an operation and reading what a recording provider
 * received. Most tests share a fixture that installs a fake backend and the analytics rig, then go
 * through SendOne, which empties the record, makes the call and returns the single event. A table
 * pairs operations with their event name and attribute names and is run signed out, then signed
 * in; further tests check values, consent, load times and purchases. The reward and campaign tests
 * need deck or language data, so they build their own hub with a recorder instead of using that
 * fixture.
 */
#include "services/DWKAnalytics.h"
#include "services/GameServiceLinks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/Consent.h"
#include "backend/ConsentService.h"
#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "engine/SceneObject.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "services/EndGameData.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/testing/AnalyticsTestRig.h"
#include "platform/localisation/LocalisationManager.h"
#include "platform/localisation/testing/LocalisationFixture.h"

using platform::testing::AttributeOf;
using Tarnby::Orvane::Services::Consent;
using Tarnby::Orvane::Services::ConsentAction;
using Tarnby::Orvane::Services::ConsentService;
using Tarnby::Orvane::Services::UserConsentActionType;
using Tarnby::Orvane::Services::UserService;

namespace {

/// The backend's registry with a user service and a consent service, installed while it lives.
class BackendServices final : public Tarnby::Orvane::IOnlineServiceManager
{
public:
    // Both services already exist when this body publishes the object, since members are
    // initialised before it runs.
    BackendServices() { Tarnby::Orvane::CoreObjectManager::SetServiceManager(this); }
    // Clears the global pointer so that nothing later reaches a destroyed registry. It sets null
    // and does not restore an earlier manager, so two of these should not overlap.
    ~BackendServices() override { Tarnby::Orvane::CoreObjectManager::SetServiceManager(nullptr); }
    BackendServices(const BackendServices&) = delete;
    BackendServices& operator=(const BackendServices&) = delete;

    // The caller's predicate decides which service fits. Returning shared pointers keeps a service
    // alive for as long as the caller holds it.
    std::shared_ptr<Tarnby::Orvane::OnlineService> FindFirstService(const ServiceMatch& matches) const override
    {
        // Users are tried before consents, so a predicate that accepted both would get the user
        // service.
        if (matches(*m_users))
            return m_users;
        // A null result tells the caller that the registry has no such service.
        return matches(*m_consents) ? m_consents : nullptr;
    }
    // Ignored on purpose: the registry offers just the two services it was built with.
    void AddServiceObject(std::shared_ptr<Tarnby::Orvane::OnlineService>) override {}

    // Replaces the current user. There is no matching sign-out, so a test that needs the
    // signed-out state must check it before calling this.
    void SignIn(std::int64_t orvaneId)
    {
        // The three texts are placeholders; the tests look only at the numeric id set next.
        auto user = std::make_shared<Tarnby::Orvane::User>("guid", "device-id", "token");
        user->SetOrvaneID(orvaneId);
        m_users->SetCurrentUser(std::move(user));
    }
    // Sets the answer and the kind of question together, because whether tracking is allowed
    // depends on the pair: no answer means yes where the user can opt out and no where they must
    // opt in.
    void SetConsent(ConsentAction action, UserConsentActionType type)
    {
        Consent consent;
        consent.SetUserAction(action);
        consent.SetUserActionType(type);
        m_consents->SetCurrentConsent(consent);
    }

    // Public so that a test can reach a state the helpers do not offer, such as clearing the
    // consent altogether.
    std::shared_ptr<UserService> m_users = std::make_shared<UserService>();
    std::shared_ptr<ConsentService> m_consents = std::make_shared<ConsentService>();
};

// Collects attribute names in the order the event yields them, so comparing the result checks
// order as well as content.
std::vector<std::string> NamesOf(const AnalyticEvent& e)
{
    std::vector<std::string> names;
    for (const auto& [name, value] : e.Attributes())
        names.push_back(name);
    return names;
}

// Google Test builds a new fixture for each test, so a sign-in, a consent or a stored load start
// does not carry over into the next one.
class DWKAnalyticsTest : public ::testing::Test
{
protected:
    DWKAnalyticsTest()
    {
        // Runs after the rig and the backend members have been constructed, so both are in place
        // before the component exists.
        m_analytics = engine::SceneObject::Create("DWKAnalytics")->AddComponent<DWKAnalytics>();
    }

    /// The one event the call sent.
    AnalyticEvent SendOne(const std::function<void(DWKAnalytics&)>& call)
    {
        // Drops what earlier calls recorded, so the count below belongs to this call alone.
        m_rig.m_first->m_sent.clear();
        call(*m_analytics);
        // EXPECT and not ASSERT, because an ASSERT can only be used in a function returning void.
        EXPECT_EQ(m_rig.m_first->m_sent.size(), 1u);
        // front() on an empty vector is undefined, so a call that sent nothing yields a nameless
        // event after the failure is noted. The event is returned as a copy and survives the next
        // clear.
        return m_rig.m_first->m_sent.empty() ? AnalyticEvent("", false) : m_rig.m_first->m_sent.front();
    }

    // Declared before the backend, so it is constructed first and destroyed last.
    platform::testing::AnalyticsTestRig m_rig;
    BackendServices m_backend;
    // Points at the component created in the constructor; the fixture does not delete it.
    DWKAnalytics* m_analytics = nullptr;
};

// One row of the operation table: the call to make and the event it should produce.
struct EventCase
{
    // Used only in failure messages, to show which row went wrong.
    const char* m_operation;
    std::function<void(DWKAnalytics&)> m_call;
    std::string m_event;
    // Names in sending order, without "OrvaneID", which the test adds for the signed-in pass.
    std::vector<std::string> m_attributes;
};

// At namespace scope, so the lambdas below can use it, and take its address, without capturing it.
const std::vector<int> IDS = {3, 7};

// Builds the table of calls. Kinds of gift message appear with either their Collected or their
// Received form, since both share a builder and should give the same attribute names; the values
// that differ are checked in a later test.
std::vector<EventCase> EveryOperation()
{
    // "Brand" is not listed because this fixture installs no campaign brand; the campaign test at
    // the end installs one and expects it.
    const std::vector<std::string> gift = {"Screen", "Placement", "Impression Count", "Impression Seconds",
                                           "Impression Type", "Converted", "Country", "Message Campaign Name", "GUID"};
    // EndGameData is filled by position, its sixteen values matching the sixteen attribute names
    // of the GAME_END row. A field added or moved in that struct would shift them.
    std::vector<EventCase> cases = {
        {"OnGameEnd", [](DWKAnalytics& a) { a.OnGameEnd(EndGameData{1, 2, 0, 1, 3, 2, 1, 4, 1, 2, 0, 400, 380, "Hawks", "Owls", 9}); },
         "GAME_END",
         {"Players Score", "Opponents Score", "Cup Index", "Match Index", "Highlights Served", "Highlights Won",
          "Highlights Skipped", "Total Single Player Wins", "Total Single Player Losses", "Total Multiplayer Wins",
          "Total Multiplayer Losses", "Player Team Value", "Opponent Team Value", "Players Name", "Opposition Name",
          "Energy Left"}},
        {"OnFeedCard", [](DWKAnalytics& a) { a.OnFeedCard(5, 100, 2, IDS); }, "Card Feed",
         {"Feed Card ID", "Feed Cost", "Feed Cards Fed"}},
        {"OnEvolveCard", [](DWKAnalytics& a) { a.OnEvolveCard(5, 100, 2); }, "Card Evolve",
         {"Evolve Card ID", "Evolve Cost", "Evolve Cards Fed"}},
        {"OnMatchReward", [](DWKAnalytics& a) { a.OnMatchReward({}); }, "Match Reward", {}},
        {"OnStaminaPurchased", [](DWKAnalytics& a) { a.OnStaminaPurchased(1, 10, 2, 12, 30); }, "Stamina Purchased",
         {"Stamina Tier", "Stamina Purchased", "Previous Stamina", "New Stamina", "Max Stamina", "Cost",
          "Current Window", "Next Match Stamina Cost"}},
        {"OnStaminaModified", [](DWKAnalytics& a) { a.OnStaminaModified(4); }, "Stamina Modified", {"Stamina amount"}},
        {"LogEnergyPurchase", [](DWKAnalytics& a) { a.LogEnergyPurchase(1, 10, 30, 5); }, "Energy Purchased",
         {"Energy Tier", "Energy Amount", "Currency Cost", "Leaderboard Position"}},
        {"LogDraftPurchase", [](DWKAnalytics& a) { a.LogDraftPurchase(5, 250); }, "Draft Purchased",
         {"Num Cards", "Currency Cost"}},
        {"LogFriendDraftPurchase", [](DWKAnalytics& a) { a.LogFriendDraftPurchase(1, 40); }, "Friend Draft Purchased",
         {"Num Cards", "Currency Cost"}},
        {"LogFriendStorePurchase", [](DWKAnalytics& a) { a.LogFriendStorePurchase(40, 2656, 12); },
         "Friend Store Purchase", {"FP Cost", "Athlete Card Id", "Inventory Card Id"}},
        {"LogIAPStoreOpened", [](DWKAnalytics& a) { a.LogIAPStoreOpened("MainMenu"); }, "IAP Store Opened", {"Screen"}},
        {"LogGameSpeed", [](DWKAnalytics& a) { a.LogGameSpeed(2.0f); }, "Game Speed", {"Game Speed"}},
        {"LogPowerPlay", [](DWKAnalytics& a) { a.LogPowerPlay(1); }, "Power Play Skip", {"Auto"}},
        {"LogPowerPlayRetried", [](DWKAnalytics& a) { a.LogPowerPlayRetried(0); }, "Power Play Retried", {"Auto"}},
        {"NUFAnalyticsStep", [](DWKAnalytics& a) { a.NUFAnalyticsStep(7); }, "New User Flow",
         {"Progression", "Description", "Funnel Version"}},
        {"NUFFameAnalyticsStep", [](DWKAnalytics& a) { a.NUFFameAnalyticsStep(3); }, "Funnel.Fame",
         {"Progression", "Funnel Version"}},
        {"LogRingsEarned", [](DWKAnalytics& a) { a.LogRingsEarned(3); }, "funnel.Rings",
         {"Progression", "Branch", "Version"}},
        {"FinishLoad", [](DWKAnalytics& a) { a.FinishLoad("Load Game Time"); }, "Load Game Time", {"Time"}},
        {"LogTournamentEntry", [](DWKAnalytics& a) { a.LogTournamentEntry(); }, "Tournament Entry", {}},
        {"LogTournamentGamePlayed", [](DWKAnalytics& a) { a.LogTournamentGamePlayed("t-1", true, 4, 9, 3, 2, 10, 5); },
         "Tournament Game Played",
         {"Tournament Guid", "Won Match", "Opponent Rank", "Player Rank", "Num Games Played This Tournament",
          "OV: Num Tournaments Played", "OV: Tournament Matches Won", "OV: Tournament Matches Lost"}},
        {"LogTournamentRewardsClaimed", [](DWKAnalytics& a) { a.LogTournamentRewardsClaimed(3, 2, 1, &IDS, nullptr, nullptr); },
         "Tournament Prize Claimed",
         {"Rank", "Partition", "Tier", "Athlete Prizes", "Inventory Prizes", "Draft Token Prizes"}},
        {"LogDailyCupEntry", [](DWKAnalytics& a) { a.LogDailyCupEntry(1); }, "Daily Cup Entered", {"Won"}},
        {"LogDailyCupGamePlayed", [](DWKAnalytics& a) { a.LogDailyCupGamePlayed(); }, "Daily Cup Game Played", {}},
        {"LogReturnChallenge", [](DWKAnalytics& a) { a.LogReturnChallenge(1, 22, 1); }, "Return Challenge",
         {"Challenge Slot", "Challenge Id", "Completion Flag"}},
        {"LogConnectUpsell", [](DWKAnalytics& a) { a.LogConnectUpsell("facebook", true, false); }, "Connect Upsell",
         {"Platform", "From Upsell", "Connected"}},
        {"LogNumFriends", [](DWKAnalytics& a) { a.LogNumFriends(12); }, "Num Friends", {"Num Friends"}},
        {"LogShareButtonClicked", [](DWKAnalytics& a) { a.LogShareButtonClicked("ResultMenu"); },
         "Share Button Clicked", {"Window"}},
        {"LogVideoAdButtonClicked", [](DWKAnalytics& a) { a.LogVideoAdButtonClicked("StoreMenu"); },
         "IVI Button Clicked", {"Window"}},
        {"LogRateGameChoice", [](DWKAnalytics& a) { a.LogRateGameChoice("Yes"); }, "Rate Game Button Clicked",
         {"Choice"}},
        {"LogUserRateChoices", [](DWKAnalytics& a) { a.LogUserRateChoices("Later"); }, "Rate Game User Choises",
         {"UserRateChoices"}},
        {"LogNotificationUpsellChoice", [](DWKAnalytics& a) { a.LogNotificationUpsellChoice("No"); },
         "Notification Upsell Clicked", {"Choice"}},
        {"LogWindowVisited", [](DWKAnalytics& a) { a.LogWindowVisited("StoreMenu"); }, "Ad Campaign Event",
         {"Screen", "Impression Count", "Impression Seconds", "Converted", "Country"}},
        {"LogPowerPlayerTime", [](DWKAnalytics& a) { a.LogPowerPlayerTime(12.5f); }, "Ad Campaign Event",
         {"Screen", "Placement", "Impression Count", "Impression Seconds", "Impression Type", "Converted", "Country"}},
        {"LogInventoryCardMessageCollected", [](DWKAnalytics& a) { a.LogInventoryCardMessageCollected(IDS, "g1", "Spring"); },
         "Ad Campaign Event", gift},
        {"LogAthleteCardMessageReceived", [](DWKAnalytics& a) { a.LogAthleteCardMessageReceived(IDS, "g1", "Spring"); },
         "Ad Campaign Event", gift},
        {"LogVirtualCurrencyMessageCollected", [](DWKAnalytics& a) { a.LogVirtualCurrencyMessageCollected(5, "g1", "Spring"); },
         "Ad Campaign Event", gift},
        {"LogPremiumCurrencyMessageReceived", [](DWKAnalytics& a) { a.LogPremiumCurrencyMessageReceived(5, "g1", "Spring"); },
         "Ad Campaign Event", gift},
        {"LogFriendPointsMessageCollected", [](DWKAnalytics& a) { a.LogFriendPointsMessageCollected(5, "g1", "Spring"); },
         "Ad Campaign Event", gift},
        {"LogEnergyMessageReceived", [](DWKAnalytics& a) { a.LogEnergyMessageReceived(5, "g1", "Spring"); },
         "Ad Campaign Event", gift},
        {"LogCodeRedeemMessageCollected", [](DWKAnalytics& a) { a.LogCodeRedeemMessageCollected(5, "g1", "Spring"); },
         "Ad Campaign Event", gift},
        {"LogDraftTokenMessageReceived", [](DWKAnalytics& a) { a.LogDraftTokenMessageReceived(IDS, "g1", "Spring"); },
         "Ad Campaign Event", gift},
        {"LogOtherMessageCollected", [](DWKAnalytics& a) { a.LogOtherMessageCollected("g1", "Spring"); },
         "Ad Campaign Event", gift},
    };
    return cases;
}

// Runs the whole table twice, so the same rows show both that the user id is added and that
// nothing else changes with it.
TEST_F(DWKAnalyticsTest, EveryOperationSendsItsEventWithItsAttributesAndTheUserId)
{
    Tarnby::Localisation::LocalisationManager::Instance();
    // Signed out has to come first, as the backend helper cannot sign a user out again.
    for (const bool signedIn : {false, true}) {
        if (signedIn)
            m_backend.SignIn(77);
        for (const EventCase& c : EveryOperation()) {
            const AnalyticEvent e = SendOne(c.m_call);
            EXPECT_EQ(e.Name(), c.m_event) << c.m_operation;
            // A copy, so that adding the id leaves the table row as it was.
            std::vector<std::string> expected = c.m_attributes;
            // The id is expected last, after the operation's own attributes. Signed out, it must
            // be absent and not present with some default value.
            if (signedIn)
                expected.emplace_back("OrvaneID");
            // Vector equality fails on a missing, extra or reordered name.
            EXPECT_EQ(NamesOf(e), expected) << c.m_operation;
            EXPECT_FALSE(e.IncludeCommonSegmentation()) << c.m_operation;
        }
        // GAME_START is kept out of the table because it stays without attributes in both passes,
        // while the table would expect "OrvaneID" when signed in.
        const AnalyticEvent start = SendOne([](DWKAnalytics& a) { a.OnGameStart(); });
        EXPECT_EQ(start.Name(), "GAME_START");
        EXPECT_EQ(start.Attributes().Count(), 0u);
    }
    // The user from the second pass is still signed in. The id is read as a 64-bit integer, the
    // type SignIn takes.
    EXPECT_EQ(AttributeOf<std::int64_t>(SendOne([](DWKAnalytics& a) { a.LogTournamentEntry(); }), "OrvaneID"), 77);
}

// Calls the static helper directly on an event that already has an id, with a different user
// signed in: 5 must stay and 77 must not replace it.
TEST_F(DWKAnalyticsTest, AnEventThatHasAUserIdKeepsIt)
{
    m_backend.SignIn(77);
    AnalyticEvent e("Any", false);
    e.Add("OrvaneID", std::int64_t{5});
    DWKAnalytics::AttachOrvaneId(e);
    EXPECT_EQ(AttributeOf<std::int64_t>(e, "OrvaneID"), 5);
}

// Walks through the consent states. Device name and advertising id must appear or vanish together,
// while the event itself and the user id are sent in each case.
TEST_F(DWKAnalyticsTest, UserInfoCarriesTheDeviceOnlyWhenConsentAllowsTracking)
{
    struct ConsentCase
    {
        const char* m_name;
        // Empty means that no consent is known at all, which differs from ConsentAction::None, a
        // known consent without an answer.
        std::optional<std::pair<ConsentAction, UserConsentActionType>> m_consent;
        bool m_tracked;
    };
    // The two rows with ConsentAction::None differ only in the action type and have opposite
    // results, so the type decides when the user has not answered.
    const std::vector<ConsentCase> cases = {
        {"no consent known", std::nullopt, false},
        {"opted in", std::pair{ConsentAction::OptIn, UserConsentActionType::UserMustOptIn}, true},
        {"not asked where opting in is needed", std::pair{ConsentAction::None, UserConsentActionType::UserMustOptIn}, false},
        {"silent where opting out is allowed", std::pair{ConsentAction::None, UserConsentActionType::UserCanOptOut}, true},
        {"opted out", std::pair{ConsentAction::OptOut, UserConsentActionType::UserCanOptOut}, false},
        {"rejected", std::pair{ConsentAction::Rejected, UserConsentActionType::UserMustOptIn}, false},
    };
    // Signed in throughout, so the check for "OrvaneID" shows that the user id does not depend on
    // consent.
    m_backend.SignIn(12);
    for (const ConsentCase& c : cases) {
        // The rows share one backend, so each sets or clears the consent; otherwise a row would
        // run under the answer of the row before it.
        if (c.m_consent)
            m_backend.SetConsent(c.m_consent->first, c.m_consent->second);
        else
            m_backend.m_consents->SetCurrentConsent(std::nullopt);
        const AnalyticEvent e = SendOne([](DWKAnalytics& a) { a.LogUserInfo(); });
        EXPECT_EQ(e.Name(), "User Info") << c.m_name;
        EXPECT_EQ(e.Attributes().ContainsKey("Device"), c.m_tracked) << c.m_name;
        // AttributeOf gives an empty optional for an absent attribute, so one comparison covers
        // both the right value and the missing one.
        EXPECT_EQ(AttributeOf<std::string>(e, "AdvertizingID"),
                  c.m_tracked ? std::optional<std::string>("ad-test") : std::nullopt)
            << c.m_name;
        EXPECT_TRUE(e.Attributes().ContainsKey("OrvaneID")) << c.m_name;
    }
}

// A desktop or a device without the platform's ad services has no advertising id: the event goes
// without one, and no error is logged for it.
TEST_F(DWKAnalyticsTest, UserInfoOfADeviceWithoutAnAdvertisingIdLogsNoError)
{
    m_backend.SignIn(12);
    // Consent is granted so that a missing advertising id can only be due to the device, not to
    // privacy.
    m_backend.SetConsent(ConsentAction::OptIn, UserConsentActionType::UserMustOptIn);
    m_rig.m_device->GetFacts().m_advertising = {"", false};
    const AnalyticEvent e = SendOne([](DWKAnalytics& a) { a.LogUserInfo(); });
    // The device name still goes out: lacking an advertising id does not suppress the rest of the
    // tracked data.
    EXPECT_TRUE(e.Attributes().ContainsKey("Device"));
    EXPECT_FALSE(e.Attributes().ContainsKey("AdvertizingID"));
    EXPECT_FALSE(m_rig.m_console.Contains(engine::LogSeverity::Error, "AdvertizingID"));
}

// The table above looks at names only; this test checks values that are derived or chosen from a
// case.
TEST_F(DWKAnalyticsTest, ValuesOfTheFunnelPrizeAndGiftEvents)
{
    const AnalyticEvent nuf = SendOne([](DWKAnalytics& a) { a.NUFAnalyticsStep(7); });
    EXPECT_EQ(AttributeOf<std::string>(nuf, "Description"), "First match : Power Play - Take control  -  Swipe the ball.");
    EXPECT_EQ(AttributeOf<std::int32_t>(nuf, "Funnel Version"), 1);
    // 39 is the last index of the forty step descriptions.
    EXPECT_EQ(AttributeOf<std::string>(SendOne([](DWKAnalytics& a) { a.NUFAnalyticsStep(39); }), "Description"),
              "Guided arrow - Choose the game mode screen - Choose multiplayer.");
    // The nearest numbers outside the range 0 to 39. The event must still be sent, as SendOne
    // expects one, but without a description.
    for (const int outside : {-1, 40})
        EXPECT_FALSE(SendOne([outside](DWKAnalytics& a) { a.NUFAnalyticsStep(outside); }).Attributes().ContainsKey("Description"));

    const std::vector<int> athletes = {10, 11};
    const std::vector<int> none;
    // Covers the three forms of a prize list in one call: filled, empty and absent. The filled one
    // becomes "10,11"; the other two both become the text "null".
    const AnalyticEvent prizes =
        SendOne([&](DWKAnalytics& a) { a.LogTournamentRewardsClaimed(3, 2, 1, &athletes, &none, nullptr); });
    EXPECT_EQ(AttributeOf<std::string>(prizes, "Athlete Prizes"), "10,11");
    EXPECT_EQ(AttributeOf<std::string>(prizes, "Inventory Prizes"), "null");
    EXPECT_EQ(AttributeOf<std::string>(prizes, "Draft Token Prizes"), "null");

    // The collected message must report "Converted" as "1", and the received one further down as
    // "0". Both are text, not numbers.
    const AnalyticEvent collected = SendOne([](DWKAnalytics& a) { a.LogInventoryCardMessageCollected(IDS, "g1", "Spring"); });
    EXPECT_EQ(AttributeOf<std::string>(collected, "Converted"), "1");
    EXPECT_EQ(AttributeOf<std::string>(collected, "Impression Type"), "Inventory Gift");
    EXPECT_EQ(AttributeOf<std::string>(collected, "GUID"), "g1");
    EXPECT_EQ(AttributeOf<std::string>(collected, "Message Campaign Name"), "Spring");
    EXPECT_EQ(AttributeOf<std::string>(SendOne([](DWKAnalytics& a) { a.LogInventoryCardMessageReceived(IDS, "g1", "Spring"); }),
                                       "Converted"),
              "0");
    // "null" is a four-letter text here, so the attribute is present.
    EXPECT_EQ(AttributeOf<std::string>(SendOne([](DWKAnalytics& a) { a.LogPowerPlayerTime(3.0f); }), "Impression Count"),
              "null");

    // SendOne cannot be used for this call because it expects exactly one event, and two windows
    // give two.
    m_rig.m_first->m_sent.clear();
    m_analytics->LogWindowsVisited({"StoreMenu", "DraftMenu"});
    // ASSERT stops the test here if an event is missing, so the index 1 below stays within the
    // vector.
    ASSERT_EQ(m_rig.m_first->m_sent.size(), 2u);
    EXPECT_EQ(AttributeOf<std::string>(m_rig.m_first->m_sent[1], "Screen"), "DraftMenu");
}

TEST_F(DWKAnalyticsTest, LoadTimeIsTheDifferenceOfTwoHourAndMinuteReadings)
{
    // Hour 14 and minute 58 make the reading 14 + 58 / 100 = 14.58.
    m_rig.m_clock.SetUtc(engine::CivilTime{2024, 3, 15, 14, 58, 0, 0});
    // StartLoad has not been called yet, so the stored start is 0 and the whole reading comes
    // back. The tolerance allows for float rounding.
    EXPECT_NEAR(*AttributeOf<float>(SendOne([](DWKAnalytics& a) { a.FinishLoad("Load Game Time"); }), "Time"), 14.58f, 1e-4);
    // Stores 14.58, as the clock has not moved since the line that set it.
    m_analytics->StartLoad();
    m_rig.m_clock.SetUtc(engine::CivilTime{2024, 3, 15, 15, 1, 0, 0});
    // 15:01 reads as 15.01, and 15.01 - 14.58 = 0.43, although three minutes have passed. The test
    // fixes this encoding, so switching to real minutes would fail here.
    EXPECT_NEAR(*AttributeOf<float>(SendOne([](DWKAnalytics& a) { a.FinishLoad("Load Game Time"); }), "Time"), 0.43f, 1e-4);
}

TEST_F(DWKAnalyticsTest, PurchaseDetailsReceiptAndUserId)
{
    m_backend.SignIn(9);
    // The receipt is JSON with a second member beside "Payload"; only the payload's text should
    // reach the event. The definition id differs from the product ids below, which shows where
    // "IAP_Name" comes from.
    const DWKAnalytics::PurchasedProductInfo purchased{R"({"Store":"GooglePlay","Payload":"signed-data"})", "tx-1",
                                                        "gold_pack", 4.99, "$4.99", "USD"};
    struct PurchaseCase
    {
        DWKAnalytics::StoreProductInfo m_product;
        bool m_fromStore;
        const char* m_details;
    };
    // The first two rows differ only in whether the purchase came from the store, which separates
    // "FirstTime" from "Renewal". The third is no subscription, so its category is passed through.
    for (const PurchaseCase& c : {PurchaseCase{{"vip_sub", "SUBSCRIPTION"}, true, "FirstTime"},
                                  PurchaseCase{{"vip_sub", "SUBSCRIPTION"}, false, "Renewal"},
                                  PurchaseCase{{"gold_1", "GOLD"}, true, "GOLD"}}) {
        const AnalyticEvent e = SendOne([&](DWKAnalytics& a) { a.RealPurchaseSuccess(c.m_product, purchased, true, c.m_fromStore); });
        EXPECT_EQ(e.Name(), "Real Purchase Success");
        EXPECT_EQ(AttributeOf<std::string>(e, "Details"), c.m_details);
        EXPECT_EQ(AttributeOf<std::string>(e, "Receipt"), "signed-data");
        EXPECT_EQ(AttributeOf<std::string>(e, "TransactionId"), "tx-1");
        EXPECT_EQ(AttributeOf<std::string>(e, "IAP_Name"), c.m_product.m_externalProductId);
        // The purchase event carries the common segmentation, whose user id replaces ours.
        EXPECT_TRUE(e.Attributes().ContainsKey("OrvaneID"));
    }
    // A receipt that cannot be parsed must not cost the purchase event: it is still sent, without
    // "Receipt", and a message is logged.
    const DWKAnalytics::PurchasedProductInfo unreadable{"not json", "tx-2", "gold_pack", 0.99, "$0.99", "USD"};
    const AnalyticEvent e = SendOne([&](DWKAnalytics& a) { a.RealPurchaseSuccess({"gold_1", "GOLD"}, unreadable, true, true); });
    EXPECT_FALSE(e.Attributes().ContainsKey("Receipt"));
    // Matches the logged text letter by letter, spelling included.
    EXPECT_TRUE(m_rig.m_console.Contains("Error proccesing recaipt"));

    // An empty external product id means that no event is sent, so this case counts the record
    // itself instead of using SendOne.
    m_rig.m_first->m_sent.clear();
    m_analytics->RealPurchaseSuccess({"", "GOLD"}, purchased, true, true);
    EXPECT_TRUE(m_rig.m_first->m_sent.empty());
}

// Stands in for two managers at once by implementing both interfaces on one component. Being a
// Behaviour, it can be added to a scene object like a real manager.
class FakeMatchCostAndSubscription : public engine::Behaviour, public IAnalyticsMatchCost, public IAnalyticsSubscription
{
public:
    // Differs from -1, the value sent when no match setup is found, so the test can tell the two
    // apart.
    int NextMatchEnergyCost() const override { return 4; }
    bool SubscriptionBoughtBefore() const override { return true; }
};

// Measures the same two events before and after the managers appear. The component is already in
// use by then, so a failed lookup must not be remembered.
TEST_F(DWKAnalyticsTest, TheNextMatchsCostAndAnEarlierSubscriptionComeFromTheirManagers)
{
    // Sends a new event on each call, so the cost is looked up again and not reused.
    const auto cost = [&] {
        return AttributeOf<int>(SendOne([](DWKAnalytics& a) { a.OnStaminaPurchased(1, 10, 2, 12, 30); }), "Next Match Stamina Cost");
    };
    // The receipt is an empty JSON object, as only "Details" matters here.
    const DWKAnalytics::PurchasedProductInfo purchased{"{}", "tx-1", "vip_sub", 4.99, "$4.99", "USD"};
    const auto details = [&] {
        return AttributeOf<std::string>(
            SendOne([&](DWKAnalytics& a) { a.RealPurchaseSuccess({"vip_sub", "SUBSCRIPTION"}, purchased, true, true); }), "Details");
    };
    EXPECT_EQ(cost(), -1) << "no match setup";
    EXPECT_EQ(details(), "FirstTime");
    // From here on both lookups can succeed; nothing is passed to the analytics component itself.
    engine::SceneObject::Create("Managers")->AddComponent<FakeMatchCostAndSubscription>();
    EXPECT_EQ(cost(), 4);
    // Same product and same store purchase as before, so the change from "FirstTime" comes from
    // the earlier subscription alone.
    EXPECT_EQ(details(), "Reactivation");
}

/// A hub on its own object that hands every event to one recording provider.
std::shared_ptr<platform::testing::RecordingAnalyticsProvider> MakeRecordingHub()
{
    auto recorder = std::make_shared<platform::testing::RecordingAnalyticsProvider>();
    // Assigning the list replaces whatever providers the hub had. The hub and the caller share
    // ownership of the recorder, so the test can read it at the end.
    engine::SceneObject::Create("Analytics")->AddComponent<Analytics>()->m_providers = {recorder};
    return recorder;
}

// Uses plain TEST and creates the deck data, the hub and the component itself, as this suite has
// no fixture class.
TEST(DWKAnalyticsRewardTest, TheRankIsTheLastKnownCardsEvolutionLevel)
{
    engine::testing::ConsoleCapture console;
    // The second number in each entry is the evolution level expected as the rank: card 2729 has 5
    // and card 2730 has 1.
    DeckModelFixture decks({{2728, 2, -1}, {2729, 5, -1}, {2730, 1, -1}});
    const auto recorder = MakeRecordingHub();
    auto* analytics = engine::SceneObject::Create("DWKAnalytics")->AddComponent<DWKAnalytics>();
    // The levels in order are 2, 5 and 1, so a rank of 1 shows that the last card counts and not
    // the highest.
    analytics->OnMatchReward({2728, 2729, 2730});
    // Card 999 is not in the deck data, so the level 5 of the card before it must stand.
    analytics->OnMatchReward({2729, 999});
    ASSERT_EQ(recorder->m_sent.size(), 2u);
    EXPECT_EQ(AttributeOf<std::int32_t>(recorder->m_sent[0], "Reward Card Rank"), 1);
    EXPECT_EQ(AttributeOf<std::int32_t>(recorder->m_sent[1], "Reward Card Rank"), 5);
}

// Adds nothing to the localisation fixture; it gives these tests a suite name of their own.
class DWKAnalyticsCampaignTest : public Tarnby::Localisation::testing::LocalisationFixture {};

TEST_F(DWKAnalyticsCampaignTest, AdCampaignEventsCarryTheLanguagesCountryAndTheCampaignsBrand)
{
    // Installs the brand text under the key that BRAND_CAMPAIGN_KEY holds, before the manager is
    // asked for below.
    InstallBaseSet({"english"}, {{"english", {{"BRAND_CAMPAIGN_NAME", "Fizz Cola"}}}});
    // Stops the test at once if there is no manager, since country and brand could not be checked
    // without one.
    ASSERT_NE(Tarnby::Localisation::LocalisationManager::Instance(), nullptr);
    const auto recorder = MakeRecordingHub();
    auto* analytics = engine::SceneObject::Create("DWKAnalytics")->AddComponent<DWKAnalytics>();
    // One window visit and one gift message, so both forms of the ad-campaign event are checked
    // for the shared country and brand.
    analytics->LogWindowVisited("StoreMenu");
    analytics->LogOtherMessageReceived("g2", "Summer");
    ASSERT_EQ(recorder->m_sent.size(), 2u);
    for (const AnalyticEvent& e : recorder->m_sent) {
        EXPECT_EQ(AttributeOf<std::string>(e, "Country"), "en-US");
        EXPECT_EQ(AttributeOf<std::string>(e, "Brand"), "Fizz Cola");
    }
}

}  // namespace
