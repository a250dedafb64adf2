#include "economy/advertising/Advertising.h"

#include <algorithm>
#include <cstdint>

#include "app/startup/AppManager.h"
#include "core/singletons/SingletonsManager.h"
#include "services/DWKServerManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace Tarnby::Advertising {

namespace {

std::shared_ptr<IAdvertisingGame>& InstalledGame()
{
    static std::shared_ptr<IAdvertisingGame> s_game;
    return s_game;
}

const std::vector<ProviderRef>& NoProviders()
{
    static const std::vector<ProviderRef> s_none;
    return s_none;
}

std::string VideoPlacement(const std::string& placementId)
{
    return placementId.empty() ? std::string(Advertising::DEFAULT_REWARDED_VIDEO) : placementId;
}

}  // namespace

const UserState* RegistryAdvertisingGame::GetUserState() const { return FindSingleton<UserState>(); }

bool RegistryAdvertisingGame::IsOnline() const
{
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    return server && server->IsOnline();
}

std::int64_t RegistryAdvertisingGame::GetServerTime() const
{
    if (const DWKServerManager* server = FindSingleton<DWKServerManager>())
        return server->GetServerTime();
    return PlayerStateServices::ServerTime();
}

bool RegistryAdvertisingGame::IsLowDevice() const
{
    AppManager* app = FindSingleton<AppManager>();
    return app && app->GetDeviceCategory() == AppManager::DeviceCategory::Low;
}

CloudSaveManager::Profile* RegistryAdvertisingGame::GetProfile() const
{
    CloudSaveManager* saves = CloudSaveManager::Instance();
    return saves ? saves->LocalProfile() : nullptr;
}

void Advertising::SetGame(std::shared_ptr<IAdvertisingGame> game) { InstalledGame() = std::move(game); }

const IAdvertisingGame& Advertising::Game()
{
    auto& game = InstalledGame();
    if (!game)
        game = std::make_shared<RegistryAdvertisingGame>();
    return *game;
}

void Advertising::ResetRunState()
{
    s_interstitialsSkipped = 0;
    s_skipInterstitial = false;
    s_videoJustWatched = false;
    s_userConsentedToPersonalisedAds.reset();
    s_userSetDoNotSell.reset();
}

const std::vector<ProviderRef>& Advertising::LiveProviders()
{
    const Advertising* live = Instance();
    return live ? live->m_providers : NoProviders();
}

void Advertising::Start()
{
    if (!Game().IsLowDevice())
        m_providers = ProviderCollection.GetCurrentPlatformEntries();
    if (m_initOnStart)
        Initialise();
}

void Advertising::Initialise()
{
    m_isInitialised = true;
    for (const ProviderRef& provider : m_providers) {
        if (!provider)
            continue;
        if (s_userConsentedToPersonalisedAds)
            provider->SetConsentedToPersonalisedAds(*s_userConsentedToPersonalisedAds);
        if (s_userSetDoNotSell)
            provider->SetDoNotSell(*s_userSetDoNotSell);
    }
    StartSession();
    for (const ProviderRef& provider : m_providers) {
        if (!provider)
            continue;
        provider->AddInterstitialReady([] { InterstitialReady.Raise(); });
        provider->AddVideoReady([] { VideoReady.Raise(); });
        provider->AddRewardedVideoRewarded([](std::string placement, std::string reward, int amount) {
            RewardedVideoRewarded.Raise(placement, reward, amount);
            s_videoJustWatched = true;
        });
        provider->AddOfferwallOpened([] { OfferwallOpened.Raise(); });
        provider->AddOfferwallClosed([] { OfferwallClosed.Raise(); });
        provider->AddOfferwallAdCredited([](int credits, int total) { OfferwallAdCredited.Raise(credits, total); });
        provider->Initialise();
    }
}

void Advertising::OnApplicationPause(bool paused)
{
    if (!m_isInitialised)
        return;
    if (paused)
        EndSession();
    else
        StartSession();
}

void Advertising::StartSession()
{
    for (const ProviderRef& provider : LiveProviders())
        if (provider)
            provider->StartSession();
}

void Advertising::EndSession()
{
    for (const ProviderRef& provider : LiveProviders())
        if (provider)
            provider->EndSession();
}

bool Advertising::AdsOffForPlayer()
{
    const UserState* user = Game().GetUserState();
    if (!user || !user->GetUserStateSave())
        return false;
    return user->HasBoughtIAP() || user->GetNumVIPPoints() > 0 || user->GetNUFPathProgress(0) <= 5;
}

int Advertising::TeamMatchesPlayed()
{
    // Without a player state nothing has been played: the delays hold.
    const UserState* user = Game().GetUserState();
    return user && user->GetUserStateSave() ? user->GetTeamMatchesPlayed() : 0;
}

Banner* Advertising::LoadBanner(Banner::AdPosition position, Banner::AdSize size, const std::string& placementId)
{
    if (Game().IsLowDevice() || AdsOffForPlayer())
        return nullptr;
    for (const ProviderRef& provider : LiveProviders())
        if (provider)
            if (Banner* banner = provider->LoadBanner(position, size, placementId))
                return banner;
    return nullptr;
}

Banner* Advertising::GetExistingBanner()
{
    if (AdsOffForPlayer())
        return nullptr;
    for (const ProviderRef& provider : LiveProviders())
        if (provider)
            if (Banner* banner = provider->GetExistingBanner())
                return banner;
    return nullptr;
}

bool Advertising::CanShowBanner()
{
    if (AdsOffForPlayer() || TeamMatchesPlayed() < m_bannerAdDelayInMatches)
        return false;
    return Game().IsOnline();
}

CacheAdResponse Advertising::Merge(CacheAdResponse a, CacheAdResponse b)
{
    if (a == b)
        return a;
    for (const CacheAdResponse winner :
         {CacheAdResponse::SendingRequest, CacheAdResponse::AdAlreadyCached, CacheAdResponse::RequestStillInProgress})
        if (a == winner || b == winner)
            return winner;
    return CacheAdResponse::NotSupported;
}

CacheAdResponse Advertising::CacheInterstitial(const std::string& placementId)
{
    if (Game().IsLowDevice() || AdsOffForPlayer())
        return CacheAdResponse::NotSupported;
    return MergedAnswers([&](AdvertisingProvider& provider) { return provider.CacheInterstitial(placementId); });
}

bool Advertising::IsInterstitialReady(const std::string& placementId)
{
    for (const ProviderRef& provider : LiveProviders())
        if (provider && provider->IsInterstitialReady(placementId))
            return true;
    return false;
}

Interstitial* Advertising::GetInterstitial(const std::string& placementId)
{
    if (Game().IsLowDevice() || AdsOffForPlayer())
        return nullptr;
    Interstitial* last = nullptr;
    for (const ProviderRef& provider : LiveProviders()) {
        if (!provider)
            continue;
        last = provider->GetInterstitial(placementId);
        if (last && last->State() == Interstitial::AdState::Ready)
            return last;
    }
    return last;
}

bool Advertising::CanShowInterstitial()
{
    return !AdsOffForPlayer() && Game().IsOnline() && TeamMatchesPlayed() >= m_interstitialAdDelayInMatches &&
           !s_videoJustWatched && !s_skipInterstitial;
}

void Advertising::SkippedInterstitial()
{
    s_videoJustWatched = false;
    if (!s_skipInterstitial)
        return;
    if (++s_interstitialsSkipped >= m_skipInterstitialInMatches) {
        s_skipInterstitial = false;
        s_interstitialsSkipped = 0;
    }
}

bool Advertising::CanRequestVideos()
{
    for (const ProviderRef& provider : LiveProviders())
        if (provider && provider->CanRequestVideos())
            return true;
    return false;
}

CacheAdResponse Advertising::CacheVideo(const std::string& placementId)
{
    const std::string placement = VideoPlacement(placementId);
    return MergedAnswers([&](AdvertisingProvider& provider) { return provider.CacheVideo(placement); });
}

CacheAdResponse Advertising::MergedAnswers(const std::function<CacheAdResponse(AdvertisingProvider&)>& ask)
{
    std::optional<CacheAdResponse> result;
    for (const ProviderRef& provider : LiveProviders()) {
        if (!provider)
            continue;
        const CacheAdResponse answer = ask(*provider);
        result = result ? Merge(*result, answer) : answer;
    }
    return result.value_or(CacheAdResponse::SendingRequest);
}

void Advertising::UpdateVideoReset()
{
    CloudSaveManager::Profile* profile = Game().GetProfile();
    if (!profile)
        return;
    const std::int32_t views = profile->GetInt(VIDEO_AD_VIEWS_KEY);
    if (views == 0)
        return;
    bool reset = views < 0;
    if (!reset) {
        const auto now = static_cast<std::int32_t>(Game().GetServerTime());
        const std::int32_t last = profile->GetInt(VIDEO_AD_LAST_RESET_KEY);
        reset = last < 0 || now < last || std::int64_t{now} - last >= m_videoAdResetPeriod;
    }
    if (reset) {
        profile->Set(VIDEO_AD_VIEWS_KEY, std::int32_t{0});
        profile->Set(VIDEO_AD_LAST_RESET_KEY, std::int32_t{0});
    }
}

bool Advertising::CanShowVideo()
{
    if (TeamMatchesPlayed() < m_videoAdDelayInMatches || !Game().IsOnline())
        return false;
    UpdateVideoReset();
    const CloudSaveManager::Profile* profile = Game().GetProfile();
    return profile && std::max(0, profile->GetInt(VIDEO_AD_VIEWS_KEY)) < m_videoAdMaxViews;
}

bool Advertising::IsVideoAvailable(const std::string& placementId)
{
    if (!CanShowVideo())
        return false;
    for (const ProviderRef& provider : LiveProviders())
        if (provider && provider->IsVideoAvailable(placementId))
            return true;
    return false;
}

Video* Advertising::GetVideo(const std::string& placementId)
{
    if (Game().IsLowDevice())
        return nullptr;
    Video* last = nullptr;
    for (const ProviderRef& provider : LiveProviders()) {
        if (!provider)
            continue;
        last = provider->GetVideo(placementId);
        if (last && last->State() == Video::AdState::Ready)
            break;
    }
    if (CloudSaveManager::Profile* profile = Game().GetProfile()) {
        std::int32_t views = profile->GetInt(VIDEO_AD_VIEWS_KEY);
        if (views <= 0) {
            profile->Set(VIDEO_AD_LAST_RESET_KEY, static_cast<std::int32_t>(Game().GetServerTime()));
            views = 0;
        }
        profile->Set(VIDEO_AD_VIEWS_KEY, views + 1);
    }
    return last;
}

bool Advertising::ShowOfferwall(const std::string& placementId)
{
    for (const ProviderRef& provider : LiveProviders())
        if (provider && provider->ShowOfferwall(placementId))
            return true;
    return false;
}

bool Advertising::IsOfferwallAvailable()
{
    for (const ProviderRef& provider : LiveProviders())
        if (provider && provider->IsOfferwallAvailable())
            return true;
    return false;
}

void Advertising::LoadOfferCredits()
{
    for (const ProviderRef& provider : LiveProviders())
        if (provider)
            provider->LoadOfferCredits();
}

void Advertising::SetUserId(const std::string& userId)
{
    for (const ProviderRef& provider : LiveProviders())
        if (provider)
            provider->SetUserId(userId);
}

void Advertising::PassToInitialisedProviders(const std::function<void(AdvertisingProvider&)>& pass)
{
    const Advertising* live = Exists() ? Instance() : nullptr;
    if (!live || !live->m_isInitialised)
        return;
    for (const ProviderRef& provider : live->m_providers)
        if (provider)
            pass(*provider);
}

void Advertising::SetConsentedToPersonalisedAds(bool consented)
{
    s_userConsentedToPersonalisedAds = consented;
    PassToInitialisedProviders([&](AdvertisingProvider& provider) { provider.SetConsentedToPersonalisedAds(consented); });
}

void Advertising::SetDoNotSell(bool doNotSell)
{
    s_userSetDoNotSell = doNotSell;
    PassToInitialisedProviders([&](AdvertisingProvider& provider) { provider.SetDoNotSell(doNotSell); });
}

}  // namespace Tarnby::Advertising
