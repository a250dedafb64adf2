/*
 * Records what it is asked and answers through a queue of closures, each with a frame countdown.
 * Loads, shows and availability reports go through Post, and DispatchPending later runs the
 * closures that raise the callbacks. The scripted outcome is read when the request is made, so
 * changing the script does not alter answers already queued.
 */
#include "platform/ads/SandboxMediationService.h"

#include <utility>

void SandboxMediationService::Init(const std::string& appKey, const std::vector<std::string>& adUnits)
{
    ++m_initCount;
    m_appKey = appKey;
    m_adUnits = adUnits;
}

void SandboxMediationService::LoadBanner(MediationBannerSize size, MediationBannerPosition position,
                                         const std::string& placement)
{
    m_bannerRequests.push_back({size, position, placement});
    // The error is copied into the closure, so a later FailBannerLoads affects later loads only.
    if (m_bannerLoadError)
        Post([this, error = *m_bannerLoadError] { m_callbacks.BannerLoadFailed.Raise(error); });
    else
        Post([this] { m_callbacks.BannerLoaded.Raise(); });
}

void SandboxMediationService::LoadInterstitial()
{
    ++m_interstitialLoads;
    if (m_interstitialLoadError)
        Post([this, error = *m_interstitialLoadError] { m_callbacks.InterstitialLoadFailed.Raise(error); });
    else
        Post([this] { m_callbacks.InterstitialReady.Raise(); });
}

void SandboxMediationService::ShowInterstitial(const std::string& placement)
{
    m_interstitialShows.push_back(placement);
    // Opened and succeeded share one closure, so they arrive in the same dispatch and in this
    // order. The close is queued with a count of 2 and follows one dispatch later.
    Post([this] {
        m_callbacks.InterstitialOpened.Raise();
        m_callbacks.InterstitialShowSucceeded.Raise();
    });
    Post([this] { m_callbacks.InterstitialClosed.Raise(); }, 2);
}

void SandboxMediationService::ShowRewardedVideo(const std::string& placement)
{
    m_videoShows.push_back(placement);
    switch (m_videoOutcome) {
    case VideoOutcome::Reward:
        // The reward is due at the first dispatch and the close at the second, so listeners hear
        // the reward before the close. Name and amount are captured by value, as scripted at the
        // time of the show.
        Post([this, placement, name = m_rewardName, amount = m_rewardAmount] {
            m_callbacks.RewardedVideoRewarded.Raise(placement, name, amount);
        });
        Post([this] { m_callbacks.RewardedVideoClosed.Raise(); }, 2);
        break;
    case VideoOutcome::Skip:
        // The close keeps its count of 2, so it comes on the same frame as after a reward.
        Post([this] { m_callbacks.RewardedVideoClosed.Raise(); }, 2);
        break;
    case VideoOutcome::Fail:
        // A failed show queues no close; the failure is its one report.
        Post([this, error = m_videoError] { m_callbacks.RewardedVideoShowFailed.Raise(error); });
        break;
    }
}

void SandboxMediationService::DispatchPending()
{
    std::vector<std::function<void()>> due;
    std::vector<Pending> later;
    // Sorts the queue before running any report, because a report may call Post and change
    // m_pending during the walk. A report posted with 3 frames counts 2, 1, 0 and is run by the
    // third dispatch.
    for (Pending& pending : m_pending) {
        if (--pending.m_frames <= 0)
            due.push_back(std::move(pending.m_report));
        else
            later.push_back(std::move(pending));
    }
    // Must come before the reports run: what they post is appended to this new queue, and
    // assigning it afterwards would discard those posts.
    m_pending = std::move(later);
    for (auto& report : due)
        report();
}

void SandboxMediationService::Post(std::function<void()> report, int frames)
{
    // Counts below 1 are stored as 1, so the earliest delivery is the next dispatch, never the
    // call itself.
    m_pending.push_back({frames < 1 ? 1 : frames, std::move(report)});
}

void SandboxMediationService::ReportVideoAvailability(bool available)
{
    Post([this, available] {
        if (available)
            m_callbacks.RewardedVideoAvailable.Raise();
        else
            m_callbacks.RewardedVideoUnavailable.Raise();
    });
}

void SandboxMediationService::SetVideoOutcome(VideoOutcome outcome, MediationError error, std::string rewardName,
                                              int rewardAmount)
{
    m_videoOutcome = outcome;
    m_videoError = std::move(error);
    m_rewardName = std::move(rewardName);
    m_rewardAmount = rewardAmount;
}

std::optional<std::string> SandboxMediationService::MetaData(const std::string& key) const
{
    const auto it = m_metaData.find(key);
    if (it == m_metaData.end())
        return std::nullopt;
    return it->second;
}
