/*
 * Tests the static calls of Advertising against fake providers and a rig that holds the game
 * state: clock, player record, profile and connection. Apart from the merge test, a test calls
 * Start first, then edits that state or raises provider events and checks the answers. Tests about
 * consent, sessions or relayed provider events also call Initialise, because those reach across
 * only from then on. Time is a plain number of seconds in m_serverTime, so the daily limit is
 * tested without waiting.
 */
#include "economy/advertising/Advertising.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/testing/AdvertisingRig.h"
#include "engine/App.h"

namespace {

using Tarnby::Advertising::Advertising;
using Tarnby::Advertising::Banner;
using Tarnby::Advertising::CacheAdResponse;
using Tarnby::Advertising::Interstitial;
using Tarnby::Advertising::Video;
using economy::testing::AdvertisingRig;
using economy::testing::FakeProvider;

// Length of a viewing period in seconds: a full count still blocks at start + 86399 and is dropped
// at start + 86400.
constexpr int DAY = 86400;

// The rig is built but not started, so a test can still change the game or the provider before it
// calls Start.
class AdvertisingTest : public ::testing::Test
{
protected:
    // Must stay declared above m_rig: members are initialised in declaration order, and the rig's
    // initialiser reads this pointer.
    std::shared_ptr<FakeProvider> m_provider = std::make_shared<FakeProvider>("Fake");
    AdvertisingRig m_rig{{m_provider}};
};

// One row of the gating table: a change to an eligible player and the answers expected after it.
struct GatingCase
{
    const char* name;
    // Runs after Start, so a row also shows that the answers follow the current state and not a
    // copy taken at start.
    std::function<void(AdvertisingRig&)> setUp;
    bool banner;
    bool interstitial;
    bool video;
    // Separate from banner, since loading is refused in fewer cases than showing. One team match
    // forbids showing, yet the banner still loads; a purchase, a VIP point or tutorial step 5
    // stops both.
    bool bannerLoads;
};

TEST(AdvertisingGatingTest, GatingFollowsThePlayerTheMatchesPlayedAndTheConnection)
{
    // The team match rows mark the thresholds: with 1 match no format may be shown, with 2
    // interstitials and videos may but banners may not. Payers and players in the tutorial keep
    // rewarded videos and lose the other two formats. Without a profile only videos are refused.
    const std::vector<GatingCase> cases = {
        {"eligible", [](AdvertisingRig&) {}, true, true, true, true},
        {"bought once", [](AdvertisingRig& r) { r.Record().HasBoughtIap = true; }, false, false, true, false},
        {"one VIP point", [](AdvertisingRig& r) { r.Record().IapPoints = 1; }, false, false, true, false},
        {"tutorial at 5", [](AdvertisingRig& r) { r.Record().NUFPathProgress[0] = 5; }, false, false, true, false},
        {"two team matches", [](AdvertisingRig& r) { r.Record().TeamMatchesPlayed = 2; }, false, true, true, true},
        {"one team match", [](AdvertisingRig& r) { r.Record().TeamMatchesPlayed = 1; }, false, false, false, true},
        {"offline", [](AdvertisingRig& r) { r.m_game->m_online = false; }, false, false, false, true},
        {"no player state", [](AdvertisingRig& r) { r.m_game->m_userState = nullptr; }, false, false, false, true},
        {"no profile", [](AdvertisingRig& r) { r.m_game->m_profile.reset(); }, true, true, false, true},
    };
    for (const GatingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig for each row, so a banner loaded or a record changed by one row can't reach
        // the next.
        AdvertisingRig rig{{std::make_shared<FakeProvider>("Fake")}};
        rig.Start();
        c.setUp(rig);
        EXPECT_EQ(Advertising::CanShowBanner(), c.banner);
        EXPECT_EQ(Advertising::CanShowInterstitial(), c.interstitial);
        EXPECT_EQ(Advertising::CanShowVideo(), c.video);
        EXPECT_EQ(Advertising::IsVideoAvailable("DefaultRewardedVideo"), c.video);
        EXPECT_EQ(Advertising::LoadBanner(Banner::AdPosition::Top, Banner::AdSize::Size_320x50, "DefaultBanner") != nullptr,
                  c.bannerLoads);
        // Depends on the LoadBanner call just above: it is that banner which is found here, or
        // none if the load was refused.
        EXPECT_EQ(Advertising::GetExistingBanner() != nullptr, c.bannerLoads);
        EXPECT_EQ(Advertising::GetInterstitial("DefaultInterstitial") != nullptr, c.bannerLoads);
        // Only the refusal is compared. An allowed request may give any other answer, which is up
        // to the provider.
        EXPECT_EQ(Advertising::CacheInterstitial("") == CacheAdResponse::NotSupported, !c.bannerLoads);
    }
}

TEST_F(AdvertisingTest, FiveViewsADayThenTheCountStartsAgainAfterThePeriod)
{
    m_rig.Start();
    const std::int64_t start = m_rig.m_game->m_serverTime;
    // The views fall at start, +60, +120, +180 and +240, so the period start can be told apart
    // from the time of the last view.
    for (int view = 1; view <= 5; ++view) {
        EXPECT_TRUE(Advertising::CanShowVideo()) << view;
        EXPECT_NE(Advertising::GetVideo("DefaultRewardedVideo"), nullptr);
        m_rig.m_game->m_serverTime += 60;
    }
    EXPECT_EQ(m_rig.Views(), 5);
    EXPECT_EQ(m_rig.PeriodStart(), start) << "the period starts with its first view";
    EXPECT_FALSE(Advertising::CanShowVideo());

    m_rig.m_game->m_serverTime = start + DAY - 1;
    EXPECT_FALSE(Advertising::CanShowVideo());
    m_rig.m_game->m_serverTime = start + DAY;
    EXPECT_TRUE(Advertising::CanShowVideo());
    // CanShowVideo itself clears an expired period. Both values stay 0 until the next view opens a
    // new one.
    EXPECT_EQ(m_rig.Views(), 0);
    EXPECT_EQ(m_rig.PeriodStart(), 0);
}

TEST_F(AdvertisingTest, AClockMovedBackOrADamagedCountStartsANewPeriod)
{
    m_rig.Start();
    auto& profile = *m_rig.m_game->m_profile;
    // Five views at the same second fill the limit, so only the clock change below can allow
    // another.
    for (int i = 0; i < 5; ++i)
        Advertising::GetVideo("DefaultRewardedVideo");
    // The period now starts one second in the future, which is taken as a clock moved back and not
    // as a running period.
    m_rig.m_game->m_serverTime -= 1;
    EXPECT_TRUE(Advertising::CanShowVideo());
    EXPECT_EQ(m_rig.Views(), 0);

    // The date is valid here, so the negative count alone must cause the reset.
    profile.Set("video_ad_views", std::int32_t{-3});
    profile.Set("video_ad_last_reset_date", static_cast<std::int32_t>(m_rig.m_game->m_serverTime));
    EXPECT_TRUE(Advertising::CanShowVideo());
    EXPECT_EQ(m_rig.PeriodStart(), 0);

    // The reverse case: a count that would block by itself, with a start date that can't be valid.
    profile.Set("video_ad_views", std::int32_t{5});
    profile.Set("video_ad_last_reset_date", std::int32_t{-1});
    EXPECT_TRUE(Advertising::CanShowVideo());
}

// The view is counted when the video is asked for, not when it plays, so a null answer uses up one
// of the five.
TEST_F(AdvertisingTest, AViewIsCountedEvenWithoutAVideo)
{
    m_rig.Start();
    m_provider->m_video.reset();
    EXPECT_EQ(Advertising::GetVideo("DefaultRewardedVideo"), nullptr);
    EXPECT_EQ(m_rig.Views(), 1);
}

TEST(AdvertisingLowDeviceTest, NoProviderIsActiveAndTheAnswersSayNothingIsThere)
{
    auto provider = std::make_shared<FakeProvider>("Fake");
    AdvertisingRig rig{{provider}};
    // Set before Start, so the low device is already known when the providers are taken up.
    rig.m_game->m_low = true;
    Advertising& advertising = rig.Start();
    EXPECT_TRUE(advertising.Providers().empty());
    EXPECT_EQ(Advertising::GetVideo("DefaultRewardedVideo"), nullptr);
    // Unlike a provider that has no video, a device without active providers does not use up a
    // view.
    EXPECT_EQ(rig.Views(), 0);
    EXPECT_EQ(Advertising::CacheInterstitial(""), CacheAdResponse::NotSupported);
    EXPECT_EQ(Advertising::CacheVideo(""), CacheAdResponse::SendingRequest);
    EXPECT_FALSE(Advertising::IsInterstitialReady("DefaultInterstitial"));
    EXPECT_FALSE(Advertising::IsVideoAvailable("DefaultRewardedVideo"));
    EXPECT_EQ(Advertising::LoadBanner(Banner::AdPosition::Top, Banner::AdSize::Size_320x50, ""), nullptr);
}

// Covers two separate brakes: the skip run after an interstitial, which needs two skipped
// opportunities, and the just watched flag after a paid video, which needs one.
TEST_F(AdvertisingTest, AfterAnInterstitialTwoOpportunitiesAreSkippedAndAPaidVideoSkipsOne)
{
    Advertising& advertising = m_rig.Start();
    advertising.Initialise();
    // Shown: the screen starts a skip run.
    ASSERT_TRUE(Advertising::CanShowInterstitial());
    Advertising::SetSkipInterstitial(true);
    EXPECT_FALSE(Advertising::CanShowInterstitial());
    Advertising::SkippedInterstitial();
    EXPECT_FALSE(Advertising::CanShowInterstitial());
    Advertising::SkippedInterstitial();
    EXPECT_TRUE(Advertising::CanShowInterstitial()) << "the third opportunity shows one";

    // Arrives only because Initialise was called above; it hooks Advertising up to the provider's
    // events.
    m_provider->m_rewarded.Raise("DefaultRewardedVideo", "gold", 5);
    EXPECT_TRUE(Advertising::VideoJustWatched());
    EXPECT_FALSE(Advertising::CanShowInterstitial());
    // This one call clears the just watched flag, and the counter of the skip run stays at 0.
    Advertising::SkippedInterstitial();
    EXPECT_EQ(Advertising::InterstitialsSkipped(), 0) << "outside a skip run nothing is counted";
    EXPECT_TRUE(Advertising::CanShowInterstitial());
}

TEST(AdvertisingMergeTest, AnswersMergeByTheirRank)
{
    using R = CacheAdResponse;
    struct Row
    {
        R a, b, merged;
    };
    // Together the rows fix the rank from low to high: NotSupported, RequestStillInProgress,
    // AdAlreadyCached, SendingRequest. The higher one wins.
    const std::vector<Row> rows = {
        {R::NotSupported, R::NotSupported, R::NotSupported},
        {R::NotSupported, R::SendingRequest, R::SendingRequest},
        {R::AdAlreadyCached, R::SendingRequest, R::SendingRequest},
        {R::RequestStillInProgress, R::AdAlreadyCached, R::AdAlreadyCached},
        {R::NotSupported, R::RequestStillInProgress, R::RequestStillInProgress},
        {R::NotSupported, R::AdAlreadyCached, R::AdAlreadyCached},
        {R::RequestStillInProgress, R::RequestStillInProgress, R::RequestStillInProgress},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Advertising::Merge(row.a, row.b), row.merged);
        // The swapped call shows that the order of the providers can't change a merged answer.
        EXPECT_EQ(Advertising::Merge(row.b, row.a), row.merged);
    }
}

TEST(AdvertisingProvidersTest, CacheAnswersAreMergedAndAReadyUnitOfAnyProviderIsPreferred)
{
    auto first = std::make_shared<FakeProvider>("First");
    auto second = std::make_shared<FakeProvider>("Second");
    AdvertisingRig rig{{first, second}};
    rig.Start();
    first->m_interstitialAnswer = CacheAdResponse::NotSupported;
    second->m_interstitialAnswer = CacheAdResponse::RequestStillInProgress;
    EXPECT_EQ(Advertising::CacheInterstitial(""), CacheAdResponse::RequestStillInProgress);
    first->m_videoAnswer = CacheAdResponse::AdAlreadyCached;
    second->m_videoAnswer = CacheAdResponse::NotSupported;
    EXPECT_EQ(Advertising::CacheVideo(""), CacheAdResponse::AdAlreadyCached);
    EXPECT_EQ(first->m_videoPlacements.back(), "DefaultRewardedVideo") << "an empty placement asks for the default";

    // Either provider could answer; the second is chosen because its unit is Ready.
    second->m_interstitial->SetState(Interstitial::AdState::Ready);
    EXPECT_EQ(Advertising::GetInterstitial("DefaultInterstitial"), second->m_interstitial.get());
    second->m_interstitial->SetState(Interstitial::AdState::Invalid);
    EXPECT_EQ(Advertising::GetInterstitial("DefaultInterstitial"), second->m_interstitial.get()) << "else the last answer";
    // The ready unit now belongs to the first provider, so picking the last answer regardless of
    // state would fail here.
    first->m_video->SetState(Video::AdState::Ready);
    EXPECT_EQ(Advertising::GetVideo("DefaultRewardedVideo"), first->m_video.get());
}

// With an empty provider list both cache calls give SendingRequest, while on a low device
// CacheInterstitial gives NotSupported.
TEST(AdvertisingProvidersTest, WithoutAProviderCacheRequestsAnswerSendingRequest)
{
    AdvertisingRig rig{{}};
    rig.Start();
    EXPECT_EQ(Advertising::CacheInterstitial(""), CacheAdResponse::SendingRequest);
    EXPECT_EQ(Advertising::CacheVideo(""), CacheAdResponse::SendingRequest);
    EXPECT_FALSE(Advertising::ShowOfferwall("DefaultOfferWall"));
    EXPECT_EQ(Advertising::GetInterstitial("DefaultInterstitial"), nullptr);
}

TEST_F(AdvertisingTest, ConsentGivenBeforeInitialiseArrivesThereAndAfterItAtOnce)
{
    Advertising& advertising = m_rig.Start();
    Advertising::SetConsentedToPersonalisedAds(true);
    Advertising::SetDoNotSell(false);
    EXPECT_FALSE(m_provider->m_consent.has_value());
    advertising.Initialise();
    // The order matters: both privacy choices must be with the provider before its session starts.
    EXPECT_EQ(m_provider->m_calls,
              (std::vector<std::string>{"Consent", "DoNotSell", "StartSession", "Initialise"}));
    Advertising::SetConsentedToPersonalisedAds(false);
    Advertising::SetDoNotSell(true);
    EXPECT_EQ(m_provider->m_consent, false);
    EXPECT_EQ(m_provider->m_doNotSell, true);
}

TEST_F(AdvertisingTest, OnceInitialisedProviderEventsAreReRaisedAndPausesEndSessions)
{
    Advertising& advertising = m_rig.Start();
    engine::App::SetPaused(true);
    engine::App::SetPaused(false);
    EXPECT_TRUE(m_provider->m_calls.empty()) << "no session before Initialise";

    advertising.Initialise();
    int ready = 0;
    std::string rewardedPlacement;
    int credits = 0;
    // The events are static and outlive this test, while the handlers capture locals by reference.
    // They must be removed before the test returns.
    const auto readyId = Advertising::VideoReady.Add([&] { ++ready; });
    const auto rewardId = Advertising::RewardedVideoRewarded.Add(
        [&](std::string placement, std::string, int) { rewardedPlacement = placement; });
    const auto creditId = Advertising::OfferwallAdCredited.Add([&](int c, int total) { credits = c + total; });
    m_provider->m_videoReady.Raise();
    m_provider->m_rewarded.Raise("DefaultRewardedVideo", "gold", 5);
    m_provider->m_credited.Raise(2, 3);
    Advertising::VideoReady.Remove(readyId);
    Advertising::RewardedVideoRewarded.Remove(rewardId);
    Advertising::OfferwallAdCredited.Remove(creditId);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(rewardedPlacement, "DefaultRewardedVideo");
    EXPECT_EQ(credits, 5);

    // Drops the calls made by Initialise, so that only those caused by the pause and the resume
    // are compared.
    m_provider->m_calls.clear();
    engine::App::SetPaused(true);
    engine::App::SetPaused(false);
    EXPECT_EQ(m_provider->m_calls, (std::vector<std::string>{"EndSession", "StartSession"}));
}

}  // namespace
