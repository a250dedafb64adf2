/*
 * Plays the rewarded-video button through Advertising and a MediationProvider on top of the
 * sandbox service, with recorded effects in place of real sound and currency. Each test sets the
 * service's outcome, calls Watch, steps frames and compares the recorded order of mute, pay and
 * restore.
 */
#include "economy/advertising/RewardedVideoOffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/advertising/Advertising.h"
#include "economy/advertising/MediationProvider.h"
#include "economy/testing/AdvertisingRig.h"
#include "engine/SceneObject.h"
#include "platform/ads/SandboxMediationService.h"

namespace {

using Tarnby::Advertising::Advertising;
using Tarnby::Advertising::MediationProvider;
using Tarnby::Advertising::RewardedVideoOffer;
using economy::testing::AdvertisingRig;
using Outcome = SandboxMediationService::VideoOutcome;

using RecordingEffects = economy::testing::RecordingVideoEffects;

class RewardedVideoOfferTest : public ::testing::Test
{
protected:
    RewardedVideoOfferTest()
    {
        // The service has to be registered before Initialise, which starts the provider on it.
        MediationServices::SetService(m_service);
        m_rig.m_providers = {std::make_shared<MediationProvider>()};
        m_rig.Start().Initialise();
        m_offer = engine::SceneObject::Create("VideoButton")->AddComponent<RewardedVideoOffer>();
        m_offer->SetEffects(m_effects);
        // Assigned after AddComponent, so the report made on enable is not recorded; the first
        // test therefore expects exactly one entry, true.
        m_offer->AvailabilityChanged = [this](bool available) { m_available.push_back(available); };
    }
    ~RewardedVideoOfferTest() override { MediationServices::SetService(nullptr); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_rig.Step();
    }

    std::shared_ptr<SandboxMediationService> m_service = std::make_shared<SandboxMediationService>();
    AdvertisingRig m_rig{{}};
    std::shared_ptr<RecordingEffects> m_effects = std::make_shared<RecordingEffects>();
    RewardedVideoOffer* m_offer = nullptr;
    std::vector<bool> m_available;
};

TEST_F(RewardedVideoOfferTest, WithoutAVideoTheButtonAsksForOneAndNothingIsMuted)
{
    EXPECT_FALSE(m_offer->Watch());
    EXPECT_TRUE(m_effects->m_events.empty());
    EXPECT_EQ(m_rig.Views(), 0);
    m_service->ReportVideoAvailability(true);
    Frames(1);
    EXPECT_EQ(m_available, (std::vector<bool>{true})) << "the screen hears of the new video";
}

TEST_F(RewardedVideoOfferTest, TheSoundComesBackHoweverTheVideoEndsAndOnlyARewardPays)
{
    struct Row
    {
        const char* name;
        Outcome outcome;
        std::vector<std::string> events;
    };
    // The service is told to reward 1, yet "pay 5" is expected, because the offer ignores the
    // network's amount. A rewarded video restores once, not again on its close. The skipped row
    // leaves its reward listener behind, and the next Watch reuses it.
    const std::vector<Row> rows = {
        {"reward", Outcome::Reward, {"mute", "pay 5", "restore"}},
        {"closed without reward", Outcome::Skip, {"mute", "restore"}},
        {"failed to show", Outcome::Fail, {"mute", "restore"}},
    };
    m_service->ReportVideoAvailability(true);
    Frames(1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_effects->m_events.clear();
        m_service->SetVideoOutcome(row.outcome, {1, "failed"}, "Reward", 1);
        // Watch answers true even in the failing row, since the failure arrives only in a later
        // frame.
        ASSERT_TRUE(m_offer->Watch());
        EXPECT_TRUE(m_offer->Watching());
        Frames(3);
        EXPECT_EQ(m_effects->m_events, row.events);
        EXPECT_FALSE(m_offer->Watching());
    }
    EXPECT_EQ(m_rig.Views(), 3);
}

TEST_F(RewardedVideoOfferTest, ARewardArrivingAfterTheCloseStillPaysOnce)
{
    m_service->ReportVideoAvailability(true);
    Frames(1);
    m_service->SetVideoOutcome(Outcome::Skip);
    ASSERT_TRUE(m_offer->Watch());
    Frames(3);
    // The video closed unpaid, giving "mute" and "restore", but the reward listener is still
    // there. The first reward adds "pay 5" and "restore" and removes it, so the second, posted
    // with a delay of 2, changes nothing.
    m_service->Post([this] { m_service->Callbacks().RewardedVideoRewarded.Raise("DefaultRewardedVideo", "gold", 5); });
    m_service->Post([this] { m_service->Callbacks().RewardedVideoRewarded.Raise("DefaultRewardedVideo", "gold", 5); }, 2);
    Frames(3);
    EXPECT_EQ(m_effects->m_events, (std::vector<std::string>{"mute", "restore", "pay 5", "restore"}));
}

}  // namespace
