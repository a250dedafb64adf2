/*
 * Runs MediationProvider against a SandboxMediationService to pin down session start,
 * interstitials, banners and rewarded videos. The fixture registers the service with
 * MediationServices, and Begin configures a provider and opens its session. Requests go from the
 * provider to the service, and outcomes come back through the service's callbacks as the rig steps
 * frames, so tests ask, call Frames and then check. One test goes through the static Advertising
 * calls instead, and the last one checks which platform gets the provider.
 */
#include "economy/advertising/MediationProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/advertising/Advertising.h"
#include "economy/testing/AdvertisingRig.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "platform/ads/SandboxMediationService.h"

namespace {

using Tarnby::Advertising::Advertising;
using Tarnby::Advertising::Banner;
using Tarnby::Advertising::CacheAdResponse;
using Tarnby::Advertising::Interstitial;
using Tarnby::Advertising::MediationProvider;
using Tarnby::Advertising::Video;
using economy::testing::AdvertisingRig;

class MediationProviderTest : public ::testing::Test
{
protected:
    MediationProviderTest() { MediationServices::SetService(m_service); }
    // The destructor body runs before the members go, so the global registration is cleared first.
    // m_provider, declared last, is then destroyed ahead of the rig and the service.
    ~MediationProviderTest() override { MediationServices::SetService(nullptr); }

    /// The first session, with the formats given.
    MediationProvider& Begin(std::vector<MediationProvider::AdUnit> formats = {MediationProvider::AdUnit::RewardedVideo})
    {
        // Key and formats are assigned before StartSession because the first session initialises
        // the service from them. A second Begin replaces the provider, so a reference from an
        // earlier call should not be kept.
        m_provider = std::make_shared<MediationProvider>();
        m_provider->m_appKey = "0a1b2c3d";
        m_provider->m_adFormatsToInitialise = std::move(formats);
        m_provider->StartSession();
        return *m_provider;
    }
    void Frames(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            m_rig.Step();
    }
    /// A video handed out for the placement, once the service has one.
    Video* ReadyVideo(const std::string& placement)
    {
        m_service->ReportVideoAvailability(true);
        Frames();
        return m_provider->GetVideo(placement);
    }

    std::shared_ptr<SandboxMediationService> m_service = std::make_shared<SandboxMediationService>();
    AdvertisingRig m_rig{{}};
    std::shared_ptr<MediationProvider> m_provider;
};

TEST_F(MediationProviderTest, TheFirstSessionInitialisesTheServiceOnceForTheFormatsGiven)
{
    MediationProvider& provider = Begin({MediationProvider::AdUnit::RewardedVideo, MediationProvider::AdUnit::Banner,
                                         MediationProvider::AdUnit::RewardedVideo});
    provider.EndSession();
    provider.StartSession();
    EXPECT_EQ(m_service->InitCount(), 1);
    EXPECT_EQ(m_service->AppKey(), "0a1b2c3d");
    // The formats keep their order and the repeated RewardedVideo is dropped: three entries in,
    // two names out.
    EXPECT_EQ(m_service->InitialisedAdUnits(), (std::vector<std::string>{"REWARDED_VIDEO", "BANNER"}));
    EXPECT_TRUE(m_service->AdaptersDebug());
    EXPECT_TRUE(m_service->TracksNetworkState());
    EXPECT_EQ(m_service->IntegrationChecks(), 1);
    // StartSession, EndSession and StartSession give one notice each, false on a start and true on
    // an end.
    EXPECT_EQ(m_service->PauseNotices(), (std::vector<bool>{false, true, false}));
    EXPECT_NE(engine::Object::FindObjectOfType<MediationEventDispatcher>(), nullptr);
    EXPECT_EQ(provider.GetVersion(), "sandbox-1.0");

    provider.SetUserId("u-7");
    provider.SetConsentedToPersonalisedAds(false);
    provider.SetDoNotSell(true);
    // One SetUserId call fills both ids at the service, and the do-not-sell choice travels as text
    // in the metadata.
    EXPECT_EQ(m_service->UserId(), "u-7");
    EXPECT_EQ(m_service->DynamicUserId(), "u-7");
    EXPECT_EQ(m_service->Consent(), false);
    EXPECT_EQ(m_service->MetaData("do_not_sell"), "true");
}

TEST_F(MediationProviderTest, WithoutTheInterstitialFormatNoInterstitialIsRequested)
{
    MediationProvider& provider = Begin();
    // Begin's default list holds RewardedVideo alone, so the provider turns the request down and
    // the service counts no load.
    EXPECT_EQ(provider.CacheInterstitial(""), CacheAdResponse::NotSupported);
    EXPECT_EQ(m_service->InterstitialLoads(), 0);
}

TEST_F(MediationProviderTest, OneInterstitialRequestAtATimeAndAFailedLoadAllowsANewOne)
{
    MediationProvider& provider = Begin({MediationProvider::AdUnit::Interstitial});
    // The failure is set before the request and arrives in the frame stepped below; until then a
    // second call answers RequestStillInProgress.
    m_service->FailInterstitialLoads(MediationError{1, "no fill"});
    EXPECT_EQ(provider.CacheInterstitial(""), CacheAdResponse::SendingRequest);
    EXPECT_EQ(provider.CacheInterstitial(""), CacheAdResponse::RequestStillInProgress);
    Frames();
    m_service->FailInterstitialLoads(std::nullopt);
    EXPECT_EQ(provider.CacheInterstitial(""), CacheAdResponse::SendingRequest);
    // Three calls made two loads: the refused one in the middle never reached the service.
    EXPECT_EQ(m_service->InterstitialLoads(), 2);

    int ready = 0;
    provider.AddInterstitialReady([&] { ++ready; });
    Frames();
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(provider.CacheInterstitial(""), CacheAdResponse::AdAlreadyCached);
    // The cap holds back the cached advert for that placement alone; DefaultInterstitial still
    // gets its unit, and asking twice returns the same pointer.
    m_service->CapInterstitial("Capped");
    EXPECT_EQ(provider.GetInterstitial("Capped"), nullptr);

    Interstitial* interstitial = provider.GetInterstitial("DefaultInterstitial");
    ASSERT_NE(interstitial, nullptr);
    EXPECT_EQ(provider.GetInterstitial("DefaultInterstitial"), interstitial);
    int finished = 0;
    interstitial->Finished.Add([&](Interstitial*) { ++finished; });
    ASSERT_TRUE(interstitial->Show());
    EXPECT_FALSE(interstitial->Show()) << "only a ready unit shows";
    EXPECT_EQ(m_service->InterstitialShows(), (std::vector<std::string>{"DefaultInterstitial"}));
    // Opening and closing take a frame each. After the first, the request state is Showing and
    // CacheInterstitial still answers AdAlreadyCached; after the second, Finished has been raised
    // once and the state is back to NoAdRequested.
    Frames();
    EXPECT_EQ(provider.GetInterstitialState(), MediationProvider::InterstitialRequestState::Showing);
    EXPECT_EQ(provider.CacheInterstitial(""), CacheAdResponse::AdAlreadyCached);
    Frames();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(interstitial->State(), Interstitial::AdState::Finished);
    EXPECT_EQ(provider.GetInterstitialState(), MediationProvider::InterstitialRequestState::NoAdRequested);
}

TEST_F(MediationProviderTest, AnInterstitialThatFailsToShowIsDroppedWithoutFinished)
{
    MediationProvider& provider = Begin({MediationProvider::AdUnit::Interstitial});
    provider.CacheInterstitial("");
    Frames();
    Interstitial* interstitial = provider.GetInterstitial("DefaultInterstitial");
    ASSERT_NE(interstitial, nullptr);
    int finished = 0;
    interstitial->Finished.Add([&](Interstitial*) { ++finished; });
    // Click and show failure are raised by hand in one posted call, so both arrive in the same
    // frame without Show having been called. The click stays recorded on the unit although the
    // failure then makes it Invalid.
    m_service->Post([this] {
        m_service->Callbacks().InterstitialClicked.Raise();
        m_service->Callbacks().InterstitialShowFailed.Raise({7, "busy"});
    });
    Frames();
    EXPECT_TRUE(interstitial->Clicked);
    EXPECT_EQ(interstitial->State(), Interstitial::AdState::Invalid);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(provider.CacheInterstitial(""), CacheAdResponse::SendingRequest);
}

TEST_F(MediationProviderTest, OneBannerAtATimeAndAFailedLoadMakesRoomForANewOne)
{
    MediationProvider& provider = Begin();
    m_service->CapBanner("Capped");
    EXPECT_EQ(provider.LoadBanner(Banner::AdPosition::Top, Banner::AdSize::Size_320x50, "Capped"), nullptr);

    m_service->FailBannerLoads(MediationError{3, "no banner"});
    Banner* failed = provider.LoadBanner(Banner::AdPosition::Bottom, Banner::AdSize::Size_320x90, "");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->State, Banner::AdState::Loading);
    // While the first banner is loading, the position and size of this call are ignored and the
    // existing unit comes back.
    EXPECT_EQ(provider.LoadBanner(Banner::AdPosition::Top, Banner::AdSize::Size_320x50, ""), failed);
    int failures = 0;
    failed->OnFailedToShow.Add([&](Banner*) { ++failures; });
    Frames();
    EXPECT_EQ(failures, 1);
    // The unit can still be read after the provider has let go of it: state and error text remain,
    // while GetExistingBanner already answers null.
    EXPECT_EQ(failed->State, Banner::AdState::Invalid);
    EXPECT_EQ(failed->Error, "no banner");
    EXPECT_EQ(provider.GetExistingBanner(), nullptr);

    m_service->FailBannerLoads(std::nullopt);
    Banner* banner = provider.LoadBanner(Banner::AdPosition::Top, Banner::AdSize::Size_300x250, "DefaultBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_NE(banner, failed);
    // Of the four LoadBanner calls two reached the service, the failed one and the last.
    // Size_320x90 arrives as Large and Size_300x250 as RectangleMedium.
    ASSERT_EQ(m_service->BannerRequests().size(), 2u);
    EXPECT_EQ(m_service->BannerRequests()[0].m_size, MediationBannerSize::Large);
    EXPECT_EQ(m_service->BannerRequests()[0].m_position, MediationBannerPosition::Bottom);
    EXPECT_EQ(m_service->BannerRequests()[1].m_size, MediationBannerSize::RectangleMedium);
    EXPECT_EQ(m_service->BannerRequests()[1].m_placement, "DefaultBanner");
    Frames();
    EXPECT_EQ(banner->State, Banner::AdState::Showing);
    banner->Show();
    banner->Hide();
    EXPECT_EQ(m_service->BannerDisplays(), 1);
    EXPECT_EQ(m_service->BannerHides(), 1);
}

TEST_F(MediationProviderTest, ABannerStillLoadingIsOnlyMarkedForDestructionALoadedOneGoesAtOnce)
{
    MediationProvider& provider = Begin();
    Banner* banner = provider.LoadBanner(Banner::AdPosition::Top, Banner::AdSize::Size_320x50, "");
    ASSERT_NE(banner, nullptr);
    int destroyed = 0;
    banner->OnDestroyed.Add([&](Banner*) { ++destroyed; });
    // The load is still pending, so this call neither reaches the service nor drops the unit.
    provider.DestroyBanner();
    EXPECT_EQ(provider.GetExistingBanner(), banner);
    EXPECT_EQ(m_service->BannerDestroys(), 0);

    Frames();
    m_service->Post([this] { m_service->Callbacks().BannerClicked.Raise(); });
    Frames();
    EXPECT_TRUE(banner->Clicked);
    provider.DestroyBanner();
    EXPECT_EQ(m_service->BannerDestroys(), 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(banner->State, Banner::AdState::Invalid);
    EXPECT_EQ(provider.GetExistingBanner(), nullptr);
}

TEST_F(MediationProviderTest, VideosAreHandedOutOnlyWhileTheServiceHasOneAndThePlacementIsNotCapped)
{
    MediationProvider& provider = Begin();
    EXPECT_EQ(provider.GetVideo("DefaultRewardedVideo"), nullptr);
    EXPECT_EQ(provider.CacheVideo("DefaultRewardedVideo"), CacheAdResponse::RequestStillInProgress);
    int ready = 0;
    provider.AddVideoReady([&] { ++ready; });
    Video* video = ReadyVideo("DefaultRewardedVideo");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(video->State(), Video::AdState::Ready);
    EXPECT_EQ(provider.GetVideo("defaultrewardedvideo"), video) << "placements ignore case";
    EXPECT_EQ(provider.CacheVideo("DefaultRewardedVideo"), CacheAdResponse::AdAlreadyCached);
    m_service->CapVideo("Capped");
    // Availability is judged per placement: the service still has a video, yet the capped name
    // gets none.
    EXPECT_FALSE(provider.IsVideoAvailable("Capped"));
    EXPECT_EQ(provider.GetVideo("Capped"), nullptr);
}

TEST_F(MediationProviderTest, ShowErrors509And520InvalidateEveryVideoOtherCodesOnlyTheShowingOne)
{
    struct Row
    {
        int code;
        bool readyKept;
    };
    // Codes 509 and 520 also take away the Store video that was merely waiting; code 1 costs only
    // the Results video that failed.
    for (const Row row : {Row{509, false}, Row{520, false}, Row{1, true}}) {
        SCOPED_TRACE(row.code);
        // Each row gets its own service, registered before Begin so that the new provider starts
        // its session with it and no video carries over from the row before.
        m_service = std::make_shared<SandboxMediationService>();
        MediationServices::SetService(m_service);
        MediationProvider& provider = Begin();
        Video* waiting = ReadyVideo("Store");
        Video* showing = provider.GetVideo("Results");
        ASSERT_NE(waiting, nullptr);
        ASSERT_NE(showing, nullptr);
        m_service->SetVideoOutcome(SandboxMediationService::VideoOutcome::Fail, {row.code, "failed"});
        ASSERT_TRUE(showing->Show());
        Frames();
        EXPECT_EQ(showing->State(), Video::AdState::Invalid);
        EXPECT_EQ(provider.ActiveVideo("Results"), nullptr);
        EXPECT_EQ(waiting->State(), row.readyKept ? Video::AdState::Ready : Video::AdState::Invalid);
        EXPECT_EQ(provider.ActiveVideo("Store") != nullptr, row.readyKept);
    }
}

TEST_F(MediationProviderTest, ARewardNamedInLowerCasePaysTheStoredVideoWhichReadsFinishedOnceClosed)
{
    MediationProvider& provider = Begin();
    Video* video = ReadyVideo("DefaultRewardedVideo");
    ASSERT_NE(video, nullptr);
    std::vector<std::string> rewards;
    provider.AddRewardedVideoRewarded([&](std::string placement, std::string reward, int amount) {
        rewards.push_back(placement + "/" + reward + "/" + std::to_string(amount));
    });
    // Skip closes the video without a reward from the service itself, so the one posted below is
    // the only payment.
    m_service->SetVideoOutcome(SandboxMediationService::VideoOutcome::Skip);
    ASSERT_TRUE(video->Show());
    EXPECT_EQ(m_service->VideoShows(), (std::vector<std::string>{"DefaultRewardedVideo"}));
    // The service names the placement its own way; its close comes a frame after.
    m_service->Post([this] { m_service->Callbacks().RewardedVideoRewarded.Raise("defaultrewardedvideo", "gold", 5); });
    Frames();
    // The lower-case name finds the unit stored as DefaultRewardedVideo, while listeners receive
    // the name as the service wrote it.
    EXPECT_TRUE(video->AwardUser());
    EXPECT_EQ(rewards, (std::vector<std::string>{"defaultrewardedvideo/gold/5"}));
    EXPECT_EQ(video->State(), Video::AdState::Showing);
    Frames();
    EXPECT_EQ(video->State(), Video::AdState::Finished);
}

TEST_F(MediationProviderTest, UnavailabilityDropsReadyVideosButKeepsTheOneShowing)
{
    MediationProvider& provider = Begin();
    Video* waiting = ReadyVideo("Store");
    Video* showing = provider.GetVideo("Results");
    ASSERT_NE(showing, nullptr);
    m_service->SetVideoOutcome(SandboxMediationService::VideoOutcome::Skip);
    ASSERT_TRUE(showing->Show());
    // The Results video is already showing when the service reports none left, so one frame brings
    // opposite results: the Store unit turns Invalid and the Results unit stays Showing.
    m_service->ReportVideoAvailability(false);
    Frames();
    EXPECT_EQ(waiting->State(), Video::AdState::Invalid);
    EXPECT_EQ(provider.ActiveVideo("Store"), nullptr);
    EXPECT_EQ(showing->State(), Video::AdState::Showing);
    EXPECT_FALSE(provider.IsVideoAvailable("Results"));
    Frames();
    EXPECT_EQ(showing->State(), Video::AdState::Shown) << "closed without an outcome";
    EXPECT_FALSE(showing->AwardUser());
}

TEST_F(MediationProviderTest, ThroughTheFacadeAWatchedVideoPaysOnceAndMarksTheNextInterstitialSkipped)
{
    m_provider = std::make_shared<MediationProvider>();
    AdvertisingRig& rig = m_rig;
    rig.m_providers = {m_provider};
    Advertising& advertising = rig.Start();
    // The choice is made before the service is initialised and has to reach it afterwards, which
    // the metadata check below confirms.
    Advertising::SetDoNotSell(false);
    EXPECT_EQ(m_service->InitCount(), 0) << "the service waits for Initialise";
    advertising.Initialise();
    EXPECT_EQ(m_service->InitCount(), 1);
    EXPECT_EQ(m_service->MetaData("do_not_sell"), "false");
    EXPECT_EQ(Advertising::CacheInterstitial(""), CacheAdResponse::NotSupported);

    m_service->ReportVideoAvailability(true);
    rig.Step();
    ASSERT_TRUE(Advertising::IsVideoAvailable("DefaultRewardedVideo"));
    int paid = 0;
    const auto id = Advertising::RewardedVideoRewarded.Add([&](std::string, std::string, int) { ++paid; });
    Video* video = Advertising::GetVideo("DefaultRewardedVideo");
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(video->Show());
    rig.Step();
    rig.Step();
    // The event is static and the listener refers to the local counter, so it is taken off here
    // rather than left for later tests.
    Advertising::RewardedVideoRewarded.Remove(id);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(video->State(), Video::AdState::Finished);
    EXPECT_EQ(rig.Views(), 1);
    EXPECT_FALSE(Advertising::CanShowInterstitial()) << "a paid video skips the next interstitial";
}

}  // namespace

namespace {

TEST(MediationProviderCollectionTest, TheGameServesThisProviderOnAndroidOnly)
{
    using Tarnby::Advertising::MediationProvider;
    // The platform is global to the process. It is put back before the assertions, because a
    // failing ASSERT leaves the function at once and would otherwise keep the changed value.
    const engine::RuntimePlatform running = engine::App::Platform();
    auto collection = MediationProvider::GameProviders();
    engine::App::SetPlatform(engine::RuntimePlatform::Android);
    const auto android = collection.GetCurrentPlatformEntries();
    engine::App::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    const auto desktop = collection.GetCurrentPlatformEntries();
    engine::App::SetPlatform(running);
    ASSERT_EQ(android.size(), 1u);
    EXPECT_NE(dynamic_cast<MediationProvider*>(android.front().get()), nullptr);
    EXPECT_TRUE(desktop.empty());
}

}  // namespace
