/*
 * Runs the rating prompt: it opens the store page or the support site, reports the answers to
 * analytics and closes the popup. Rating sets a flag that lasts through the visit to the store;
 * regaining focus with it set closes the popup, and closing reads the same flag to decide whether
 * a refusal still has to be reported. The support link is made in two steps, first collecting
 * device and account values, then joining them into an escaped query. Two smaller popups follow,
 * one that quits the app and one that shows the VIP points missing for elite mode.
 */
#include "menus/settings/UIRateGame.h"

#include <exception>

#include "app/animation/UIAnimCleaner.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "backend/User.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/Console.h"
#include "engine/HeapStats.h"
#include "engine/SceneObject.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "platform/device/LinksConfig.h"
#include "platform/device/Parameters.h"
#include "platform/device/UrlEscaping.h"
#include "menus/NUFPathIndex.h"
#include "services/AccountSession.h"
#include "services/DWKAnalytics.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

using Tarnby::Localisation::FormatParameters;

void UIRateGame::ShowRateGame()
{
    // Set before the store opens, so the focus event on return finds it.
    m_hasShowRate = true;
    engine::App::OpenURL(std::string(STORE_PAGE_PREFIX) + engine::App::Identifier());
    SendChoice(CHOICE_RATED);
    // This sends a choice as well, so a rating is reported as 2 followed by 0.
    GARateGameDisable();
}

void UIRateGame::GARateGameDisable()
{
    SendChoice(CHOICE_NOT_RATED);
    // Without a live user state the choice is still sent, but no progress is stored.
    if (UserState* user = PlayerStateServices::FindLiveUserState())
        user->SetNUFPathProgress(static_cast<int>(NUFPathIndex::PathRateGame), 1);
}

void UIRateGame::OnApplicationFocus(bool hasFocus)
{
    // Back from the store page.
    if (hasFocus && m_hasShowRate)
        CloseRateGame();
}

void UIRateGame::CloseRateGame()
{
    // After ShowRateGame the answers have already gone out, so only a popup closed without rating
    // reports the 0 here.
    if (!m_hasShowRate)
        SendChoice(CHOICE_NOT_RATED);
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->BackPressed();
    RateGameClosed.Raise();
    if (UIAnimCleaner* cleaner = m_animCleaner.Get())
        cleaner->OnClean();
}

void UIRateGame::SwitchCurrentPanel(engine::SceneObject* panel)
{
    // Hiding comes before showing, so passing the panel that is already current leaves it visible.
    // A null panel hides the current one and leaves none.
    if (CurrentPanel)
        CurrentPanel->SetActive(false);
    if (panel)
        panel->SetActive(true);
    CurrentPanel = engine::Ref<engine::SceneObject>(panel);
}

// Logged as a different analytics event from the one SendChoice uses.
void UIRateGame::UserChoisesAnalytics(int choice)
{
    if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
        analytics->LogUserRateChoices(std::to_string(choice));
}

void UIRateGame::SendChoice(int choice)
{
    if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
        analytics->LogRateGameChoice(std::to_string(choice));
}

void UIRateGame::OpenSupport()
{
    std::string url = AppendCRMParam(LinksConfig::Current()->SupportSite);
    // Handles spaces in the configured address itself; the parameter values are already
    // percent-encoded by then.
    StringUtils::ReplaceAll(url, " ", "%20");
    engine::App::OpenURL(url);
}

std::string UIRateGame::AppendCRMParam(const std::string& url)
{
    CRMParams parameters;
    // An exception keeps what was collected so far and the link is still built. If reading the
    // account throws, for example, the query has the platform values and the time but no account
    // id or memory figures.
    try {
        const auto addPlatform = [&parameters](const char* name, const std::string& value) {
            // An empty platform value is left out entirely instead of appearing as "name=".
            if (!value.empty())
                parameters.emplace_back(name, value);
        };
        addPlatform("os", Parameters::OS());
        addPlatform("osversion", Parameters::OsVersion());
        addPlatform("device", Parameters::DeviceName());
        addPlatform("locale", Parameters::Locale());
        addPlatform("appname", Parameters::AppName());
        addPlatform("bundleversion", Parameters::AppVersion());
        parameters.emplace_back("datetime", std::to_string(engine::Clock::UtcNowFileTime()));
        const auto user = AccountSession::CurrentUser();
        if (user && user->IsAuthenticated())
            parameters.emplace_back("currentid", std::to_string(user->OrvaneID()));
        const engine::HeapStats heap = engine::ReadHeapStats();
        parameters.emplace_back("memused", std::to_string(heap.m_inUse));
        parameters.emplace_back("memfree", std::to_string(heap.m_free));
        parameters.emplace_back("totalmemused", std::to_string(heap.m_total));
    } catch (const std::exception& error) {
        engine::Console::Error(std::string("couldn't add some parameter: ") + error.what() + " UIRateGame");
    }

    const auto user = AccountSession::CurrentUser();
    const char* social = "none";
    // Facebook is tested first, so a player with both services is reported as "facebook".
    if (user && user->HasAuthService("facebook"))
        social = "facebook";
    else if (user && user->HasAuthService("google"))
        social = "google";
    return JoinCRMParams(url, parameters, social);
}

std::string UIRateGame::JoinCRMParams(const std::string& url, const CRMParams& parameters, std::string_view social)
{
    // Values are escaped: a device or locale name must not add query parameters of its own.
    std::string result = url + "?";
    // Each pair brings its own "&", so the closing parameter needs no separator, and an empty list
    // gives "?facebook_connected=none" after the address when there is no social sign-in.
    for (const auto& [name, value] : parameters)
        result += name + "=" + UrlEscaping::EscapeDataString(value) + "&";
    return result + "facebook_connected=" + std::string(social);
}

void UIPermissionDenied::QuitGame() { engine::App::Quit(); }

void EliteModeRulesUI::Start()
{
    if (LocaliseText* label = NextVIPLevelText.Get())
        label->SetText("VIP_ELITE MODE_UNLOCK_MESSAGE_TEMPLATE", FormatParameters{ELITE_VIP_LEVEL});
    LocaliseText* points = pointsNextLevelText.Get();
    const VIPPerksDataResource* perks = CardModelServices::Current().m_vipPerksDataResource;
    const VIPPerksData* row = perks ? perks->GetVIPPerksData(ELITE_VIP_LEVEL) : nullptr;
    if (points == nullptr || row == nullptr)
        return;
    const UserState* user = PlayerStateServices::FindLiveUserState();
    // A requirement of 100 with 40 points held leaves 60, and the text receives 60 and 2. Without
    // a live user state the points count as 0, so the whole requirement is shown.
    const int missing = row->RequiredPoints - (user ? user->GetNumVIPPoints() : 0);
    // The texts name the level after the points, as the VIP popup's do.
    if (missing == 1)
        points->SetText("VIP_POINT_TO_NEXT_LEVEL", FormatParameters{ELITE_VIP_LEVEL});
    else
        points->SetText("VIP_POINTS_TILL_NEXT_LEVEL", FormatParameters{missing, ELITE_VIP_LEVEL});
}
