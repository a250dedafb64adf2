#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/MediationService.h"

/// The desktop stand-in for the mediation service: it keeps what it was asked, and answers as a
/// tester scripts it (fill, cap, reward, skip or fail with a given code). Every answer comes back
/// through DispatchPending a frame or more later, as the real service's does.
class SandboxMediationService final : public IMediationService
{
public:
    enum class VideoOutcome { Reward, Skip, Fail };

    struct BannerRequest
    {
        MediationBannerSize m_size;
        MediationBannerPosition m_position;
        std::string m_placement;
    };

    // IMediationService
    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    void SetAdaptersDebug(bool enabled) override { m_adaptersDebug = enabled; }
    void ShouldTrackNetworkState(bool track) override { m_tracksNetworkState = track; }
    void ValidateIntegration() override { ++m_integrationChecks; }
    void OnApplicationPause(bool paused) override { m_pauseNotices.push_back(paused); }
    std::string PluginVersion() const override { return "sandbox-1.0"; }
    void LoadBanner(MediationBannerSize size, MediationBannerPosition position, const std::string& placement) override;
    void DisplayBanner() override { ++m_bannerDisplays; }
    void HideBanner() override { ++m_bannerHides; }
    void DestroyBanner() override { ++m_bannerDestroys; }
    bool IsBannerPlacementCapped(const std::string& placement) const override { return m_cappedBanners.contains(placement); }
    void LoadInterstitial() override;
    void ShowInterstitial(const std::string& placement) override;
    bool IsInterstitialPlacementCapped(const std::string& placement) const override
    {
        return m_cappedInterstitials.contains(placement);
    }
    void ShowRewardedVideo(const std::string& placement) override;
    bool IsRewardedVideoPlacementCapped(const std::string& placement) const override
    {
        return m_cappedVideos.contains(placement);
    }
    void SetUserId(const std::string& userId) override { m_userId = userId; }
    void SetDynamicUserId(const std::string& userId) override { m_dynamicUserId = userId; }
    void SetConsent(bool consented) override { m_consent = consented; }
    void SetMetaData(const std::string& key, const std::string& value) override { m_metaData[key] = value; }
    MediationCallbacks& Callbacks() override { return m_callbacks; }
    /// Delivers the reports whose frame has come; reports made while delivering wait for a later
    /// frame.
    void DispatchPending() override;

    // Scripting.
    /// Queues a report, delivered by the `frames`-th DispatchPending from now.
    void Post(std::function<void()> report, int frames = 1);
    /// Reports rewarded-video availability a frame later.
    void ReportVideoAvailability(bool available);
    void CapBanner(const std::string& placement) { m_cappedBanners.insert(placement); }
    void CapInterstitial(const std::string& placement) { m_cappedInterstitials.insert(placement); }
    void CapVideo(const std::string& placement) { m_cappedVideos.insert(placement); }
    /// Loads from now on fail with this error; none fills them again.
    void FailBannerLoads(std::optional<MediationError> error) { m_bannerLoadError = std::move(error); }
    void FailInterstitialLoads(std::optional<MediationError> error) { m_interstitialLoadError = std::move(error); }
    /// How the next shown videos end: a reward of `rewardAmount` (then closed), a close without
    /// reward, or a show failure with `error`.
    void SetVideoOutcome(VideoOutcome outcome, MediationError error = {}, std::string rewardName = "Reward",
                         int rewardAmount = 1);

    // What it was asked.
    const std::string& AppKey() const { return m_appKey; }
    const std::vector<std::string>& InitialisedAdUnits() const { return m_adUnits; }
    int InitCount() const { return m_initCount; }
    bool AdaptersDebug() const { return m_adaptersDebug; }
    bool TracksNetworkState() const { return m_tracksNetworkState; }
    int IntegrationChecks() const { return m_integrationChecks; }
    const std::vector<bool>& PauseNotices() const { return m_pauseNotices; }
    const std::vector<BannerRequest>& BannerRequests() const { return m_bannerRequests; }
    int BannerDisplays() const { return m_bannerDisplays; }
    int BannerHides() const { return m_bannerHides; }
    int BannerDestroys() const { return m_bannerDestroys; }
    int InterstitialLoads() const { return m_interstitialLoads; }
    const std::vector<std::string>& InterstitialShows() const { return m_interstitialShows; }
    const std::vector<std::string>& VideoShows() const { return m_videoShows; }
    const std::string& UserId() const { return m_userId; }
    const std::string& DynamicUserId() const { return m_dynamicUserId; }
    std::optional<bool> Consent() const { return m_consent; }
    /// The value under the key, or none.
    std::optional<std::string> MetaData(const std::string& key) const;
    std::size_t PendingReports() const { return m_pending.size(); }

private:
    struct Pending
    {
        int m_frames;
        std::function<void()> m_report;
    };

    MediationCallbacks m_callbacks;
    std::vector<Pending> m_pending;
    std::string m_appKey;
    std::vector<std::string> m_adUnits;
    int m_initCount = 0;
    bool m_adaptersDebug = false;
    bool m_tracksNetworkState = false;
    int m_integrationChecks = 0;
    std::vector<bool> m_pauseNotices;
    std::vector<BannerRequest> m_bannerRequests;
    int m_bannerDisplays = 0;
    int m_bannerHides = 0;
    int m_bannerDestroys = 0;
    int m_interstitialLoads = 0;
    std::vector<std::string> m_interstitialShows;
    std::vector<std::string> m_videoShows;
    std::set<std::string> m_cappedBanners;
    std::set<std::string> m_cappedInterstitials;
    std::set<std::string> m_cappedVideos;
    std::optional<MediationError> m_bannerLoadError;
    std::optional<MediationError> m_interstitialLoadError;
    VideoOutcome m_videoOutcome = VideoOutcome::Reward;
    MediationError m_videoError;
    std::string m_rewardName = "Reward";
    int m_rewardAmount = 1;
    std::string m_userId;
    std::string m_dynamicUserId;
    std::optional<bool> m_consent;
    std::map<std::string, std::string> m_metaData;
};
