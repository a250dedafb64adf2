#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/advertising/Advertising.h"
#include "economy/advertising/RewardedVideoOffer.h"
#include "engine/Engine.h"
#include "engine/testing/ConsoleCapture.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

namespace economy::testing {

/// The game as the advertising rules read it, set by the test.
class FakeAdvertisingGame final : public Tarnby::Advertising::IAdvertisingGame
{
public:
    // Null until the rig's constructor fills it in; the fake does not own the user state.
    const UserState* GetUserState() const override { return m_userState; }
    bool IsOnline() const override { return m_online; }
    std::int64_t GetServerTime() const override { return m_serverTime; }
    bool IsLowDevice() const override { return m_low; }
    // Hands out a plain pointer to the owned profile, so resetting m_profile plays a game without
    // one.
    CloudSaveManager::Profile* GetProfile() const override { return m_profile.get(); }

    UserState* m_userState = nullptr;
    bool m_online = true;
    // Stands still between frames; a test that needs a later time assigns it.
    std::int64_t m_serverTime = 1'700'000'000;
    bool m_low = false;
    std::unique_ptr<CloudSaveManager::Profile> m_profile = std::make_unique<CloudSaveManager::Profile>(std::int64_t{1});
};

/// A provider that answers as scripted and notes what it was asked.
class FakeProvider final : public Tarnby::Advertising::AdvertisingProvider
{
public:
    using CacheAdResponse = Tarnby::Advertising::CacheAdResponse;
    using Banner = Tarnby::Advertising::Banner;
    using Interstitial = Tarnby::Advertising::Interstitial;
    using Video = Tarnby::Advertising::Video;

    using AdvertisingProvider::AdvertisingProvider;

    // The add and remove pairs pass straight through to the events below, so a test reaches the
    // facade's handlers by raising the matching event.
    engine::ListenerId AddInterstitialReady(Handler h) override { return m_interstitialReady.Add(std::move(h)); }
    void RemoveInterstitialReady(engine::ListenerId id) override { m_interstitialReady.Remove(id); }
    engine::ListenerId AddVideoReady(Handler h) override { return m_videoReady.Add(std::move(h)); }
    void RemoveVideoReady(engine::ListenerId id) override { m_videoReady.Remove(id); }
    engine::ListenerId AddRewardedVideoRewarded(RewardedHandler h) override { return m_rewarded.Add(std::move(h)); }
    void RemoveRewardedVideoRewarded(engine::ListenerId id) override { m_rewarded.Remove(id); }
    engine::ListenerId AddOfferwallOpened(Handler h) override { return m_offerwallOpened.Add(std::move(h)); }
    void RemoveOfferwallOpened(engine::ListenerId id) override { m_offerwallOpened.Remove(id); }
    engine::ListenerId AddOfferwallClosed(Handler h) override { return m_offerwallClosed.Add(std::move(h)); }
    void RemoveOfferwallClosed(engine::ListenerId id) override { m_offerwallClosed.Remove(id); }
    engine::ListenerId AddOfferwallAdCredited(CreditedHandler h) override { return m_credited.Add(std::move(h)); }
    void RemoveOfferwallAdCredited(engine::ListenerId id) override { m_credited.Remove(id); }

    // The session and consent calls share one list, so a test can check their order, for example
    // that consent was passed on before Initialise.
    void Initialise() override { m_calls.push_back("Initialise"); }
    void StartSession() override { m_calls.push_back("StartSession"); }
    void EndSession() override { m_calls.push_back("EndSession"); }
    std::string GetVersion() override { return "fake"; }
    // Ignores the requested position and size and gives the same object as GetExistingBanner.
    // Resetting m_banner makes both return null.
    Banner* LoadBanner(Banner::AdPosition, Banner::AdSize, const std::string&) override { return m_banner.get(); }
    Banner* GetExistingBanner() override { return m_banner.get(); }
    // Answers from the field and leaves no trace in m_calls; video requests, by contrast, are
    // noted by placement.
    CacheAdResponse CacheInterstitial(const std::string&) override { return m_interstitialAnswer; }
    bool IsInterstitialReady(const std::string&) override { return m_interstitialReadyFlag; }
    Interstitial* GetInterstitial(const std::string&) override { return m_interstitial.get(); }
    bool CanRequestVideos() override { return true; }
    CacheAdResponse CacheVideo(const std::string& placementId) override
    {
        // Noted whatever the answer will be, so refused requests count too, and repeated
        // placements appear once per request.
        m_videoPlacements.push_back(placementId);
        return m_videoAnswer;
    }
    Video* GetVideo(const std::string&) override { return m_video.get(); }
    bool IsVideoAvailable(const std::string&) override { return m_videoAvailable; }
    // The offerwall is reported as unavailable and cannot be shown, yet its events can still be
    // raised by hand.
    bool ShowOfferwall(const std::string&) override { return false; }
    void LoadOfferCredits() override {}
    bool IsOfferwallAvailable() override { return false; }
    void SetUserId(const std::string&) override {}
    void SetConsentedToPersonalisedAds(bool consented) override
    {
        // The value and the call are kept apart: the field holds the latest choice, m_calls shows
        // when and how often it came.
        m_consent = consented;
        m_calls.push_back("Consent");
    }
    void SetDoNotSell(bool doNotSell) override
    {
        m_doNotSell = doNotSell;
        m_calls.push_back("DoNotSell");
    }

    std::vector<std::string> m_calls;
    std::vector<std::string> m_videoPlacements;
    // By default a request is merely under way, while the readiness flags below already say yes. A
    // test for an ad that is not loaded has to change the flag as well.
    CacheAdResponse m_interstitialAnswer = CacheAdResponse::SendingRequest;
    CacheAdResponse m_videoAnswer = CacheAdResponse::SendingRequest;
    bool m_interstitialReadyFlag = true;
    bool m_videoAvailable = true;
    // Owned here and lent out as plain pointers, so the provider must outlive whoever holds the
    // banner, interstitial or video.
    std::unique_ptr<Banner> m_banner = std::make_unique<Banner>(Banner::AdPosition::Top, Banner::AdSize::Size_320x50);
    std::unique_ptr<Interstitial> m_interstitial = std::make_unique<Interstitial>();
    std::unique_ptr<Video> m_video = std::make_unique<Video>();
    // Empty until the setter is called, which separates a choice of false from never having been
    // told.
    std::optional<bool> m_consent;
    std::optional<bool> m_doNotSell;

    engine::Event<> m_interstitialReady;
    engine::Event<> m_videoReady;
    engine::Event<std::string, std::string, int> m_rewarded;
    engine::Event<> m_offerwallOpened;
    engine::Event<> m_offerwallClosed;
    engine::Event<int, int> m_credited;
};

/// What a rewarded video did to the game: "mute", "restore", "pay <amount>", in order.
class RecordingVideoEffects final : public Tarnby::Advertising::IRewardedVideoEffects
{
public:
    void Mute() override { m_events.push_back("mute"); }
    void RestoreMuting() override { m_events.push_back("restore"); }
    // The amount becomes part of the entry, so Pay(50) adds "pay 50" and one comparison covers
    // both order and sum.
    void Pay(int amount) override { m_events.push_back("pay " + std::to_string(amount)); }
    std::vector<std::string> m_events;
};

/// An engine with the advertising facade on its object, the fake game installed and a player
/// who may see every kind of ad: tutorial done, three team matches, online, with a profile.
/// The run state of the facade is cleared on both ends.
class AdvertisingRig
{
public:
    explicit AdvertisingRig(std::vector<std::shared_ptr<Tarnby::Advertising::AdvertisingProvider>> providers);
    ~AdvertisingRig();
    // Not copyable, because the facade's installed game and run state are static: a copy's
    // destructor would clear them under the original.
    AdvertisingRig(const AdvertisingRig&) = delete;
    AdvertisingRig& operator=(const AdvertisingRig&) = delete;

    /// Adds the facade and runs a frame, so that it starts.
    Tarnby::Advertising::Advertising& Start();
    // One frame at 60 per second, about 16.7 ms, so waiting out a longer timer takes many calls.
    void Step() { m_engine.Step(1.0f / 60.0f); }
    // Gives the live save record, so a test can undo the constructor's eligibility, for example by
    // setting TeamMatchesPlayed to 0.
    UserStateSave& Record() { return *m_user->GetUserStateSave(); }
    // Reads the counter from the profile without a null check, so neither this nor PeriodStart may
    // be called after a test has reset m_profile.
    int Views() const { return m_game->m_profile->GetInt("video_ad_views"); }
    int PeriodStart() const { return m_game->m_profile->GetInt("video_ad_last_reset_date"); }

    // Declared first, so the engine exists before the constructor body creates scene objects and
    // is destroyed after the other members.
    engine::Engine m_engine;
    engine::testing::ConsoleCapture m_console;
    std::shared_ptr<FakeAdvertisingGame> m_game = std::make_shared<FakeAdvertisingGame>();
    // Shared with the test, which can keep its own pointer to a FakeProvider and script it after
    // handing it over.
    std::vector<std::shared_ptr<Tarnby::Advertising::AdvertisingProvider>> m_providers;
    UserState* m_user = nullptr;
    // Null until Start has run; not owned by the rig.
    Tarnby::Advertising::Advertising* m_advertising = nullptr;
};

}  // namespace economy::testing
