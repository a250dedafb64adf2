/*
 * Takes the player off the results screen. A Continue press first dismisses the MVP panel, then
 * may open the rate prompt or the notification upsell, then after a loss shows a coach tip; the
 * screen leaves when none of these takes the press. The rate prompt's close event comes back in as
 * another Continue press, while the tip's continue event goes straight to leaving. Leaving happens
 * once per screen: it drops the tip listener, posts the player's state and picks the next screen
 * by cup index, clearing the match results on the way when there is a match setup.
 */
#include <cstdint>
#include <optional>
#include <string>

#include "app/DWKUtils.h"
#include "app/audio/AudioManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/startup/AppManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "gamedata/StoryManager.h"
#include "match/MatchResultsdata.h"
#include "match/MatchSetupManager.h"
#include "economy/ResultsLinks.h"
#include "menus/results/UIResultsManager.h"
#include "platform/device/NetworkState.h"
#include "platform/localisation/LocalisationManager.h"
#include "services/DWKServerManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/profile/CloudSaveManager.h"

namespace {

constexpr int NUF_PATH = 0;
constexpr int NOTIFICATION_UPSELL_PROGRESS = 6;
constexpr int NOTIFICATION_UPSELL_WINS = 6;
// With a marker m of zero or below, the prompt needs 10 - 30 * m wins: 10 at 0, 40 at -1, 70 at
// -2.
constexpr int RATE_FIRST_WINS = 10;
constexpr int RATE_WINS_STEP = 30;
// Puts the next threshold above the present win count. 10 wins give 30 / -30 = -1; 55 wins give 75
// / -30, cut to -2, so the next prompt waits for 70.
constexpr int RATE_STORE_OFFSET = 20;

UITransitionManager* Navigation() { return FindSingleton<UITransitionManager>(); }

void ChangeTo(std::string_view screen)
{
    if (UITransitionManager* transitions = Navigation())
        transitions->ChangeToScreen(screen, false, false);
    else
        engine::Console::Warning("UIResultsManager: no navigation; \"" + std::string(screen) + "\" is not opened");
}

void ShowPopup(std::string_view popup)
{
    if (UITransitionManager* transitions = Navigation())
        transitions->ShowPopup(popup);
}

CloudSaveManager::Profile* PlayerProfile()
{
    CloudSaveManager* saves = FindSingleton<CloudSaveManager>();
    return saves ? saves->LocalProfile() : nullptr;
}

// Without a localisation manager each key counts as missing, which keeps the lost tips at number
// 0.
bool HasText(const std::string& key)
{
    using Tarnby::Localisation::LocalisationManager;
    return LocalisationManager::Exists() && LocalisationManager::Instance()->TryTranslate(key).has_value();
}

/// The sale's answer; false (the route goes on) while no sale manager is registered.
bool SaleOpened(std::string_view nextScene)
{
    IResultsNewUserSale* sale = FindSingleton<IResultsNewUserSale>();
    return sale && sale->AttemptLaunch(std::string(nextScene), false);
}

}  // namespace

std::string UIResultsManager::LostTipKey(int n)
{
    std::string number = std::to_string(n);
    // Pads by hand because to_string does not: 7 becomes "07", while 10 and 123 stay as they are.
    if (n >= 0 && n < 10)
        number.insert(0, "0");
    std::string key(LOST_TIP_KEY_FORMAT);
    // The format must contain "%02d"; otherwise find gives npos and replace throws.
    key.replace(key.find("%02d"), 4, number);
    return key;
}

void UIResultsManager::GAResultsContinueOnClick()
{
    // The || stops at the first step that takes the press, so one press never opens two popups,
    // and a popup is not considered while the MVP panel is still up.
    if (ResultsContinueOnClick() || ShowRateGame() || showNotificationPopup())
        return;
    // Reached when no popup took this press, so the rate prompt is over. Its handler goes now, or
    // a later close event would press Continue again.
    if (m_rateGameDidShow && m_rateListener != 0) {
        if (IResultsRateGame* rate = FindSingleton<IResultsRateGame>())
            rate->RateGameClosed().Remove(m_rateListener);
        m_rateListener = 0;
    }
    const MatchSetupManager* setup = Setup();
    // A tie counts as lost here, as it does when the screen opens.
    const bool won = setup && setup->GetPlayerScore() > setup->GetOpponentScore();
    // A loss whose tip was already asked for leaves at once. Without a match setup there is no
    // score to judge, so no tip is shown either.
    if (won || (setup && setup->GetShowedLostTip()) || !setup) {
        GAOnResultsFinished();
        return;
    }
    ShowLostTip();
}

bool UIResultsManager::ShowRateGame()
{
    UserState* user = PlayerStateServices::FindLiveUserState();
    const MatchSetupManager* setup = Setup();
    if (!user || !setup)
        return false;
    const int marker = user->GetNUFPathProgress(RATE_PROMPT_PATH);
    // Widened before the addition so that the two counts are summed in 64 bits.
    const long long wins = static_cast<long long>(user->GetSinglePlayerMatchesWon()) + user->GetMultiPlayerMatchesWon();
    const bool won = setup->GetPlayerScore() > setup->GetOpponentScore();
    if (marker > 0 || !won || wins < RATE_FIRST_WINS - static_cast<long long>(RATE_WINS_STEP) * marker)
        return false;
    // The id check keeps a second prompt on the same screen from adding a second handler, which
    // would turn one close into two presses.
    if (IResultsRateGame* rate = FindSingleton<IResultsRateGame>(); rate && m_rateListener == 0)
        m_rateListener = rate->RateGameClosed().Add(this, &UIResultsManager::GAResultsContinueOnClick);
    // Stored when the prompt opens, not when it closes: the close presses Continue again, and that
    // call must already find the higher threshold or it would prompt once more.
    user->SetNUFPathProgress(RATE_PROMPT_PATH, static_cast<std::int32_t>((wins + RATE_STORE_OFFSET) / -RATE_WINS_STEP));
    ShowPopup(RATE_GAME_POPUP);
    m_rateGameDidShow = true;
    return true;
}

// Counts single-player wins only and, unlike the rate prompt, can also come up after a lost match.
bool UIResultsManager::showNotificationPopup()
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    // Once per screen, so that declining it still lets the player leave.
    if (m_notificationOffered || !user || user->GetNotificationUpsellState() != 0 ||
        user->GetNUFPathProgress(NUF_PATH) < NOTIFICATION_UPSELL_PROGRESS ||
        user->GetSinglePlayerMatchesWon() < NOTIFICATION_UPSELL_WINS)
        return false;
    m_notificationOffered = true;
    ShowPopup(NOTIFICATION_POPUP);
    return true;
}

void UIResultsManager::ShowLostTip()
{
    // Without a profile the tip is number 0 each time and the count is not kept.
    CloudSaveManager::Profile* profile = PlayerProfile();
    int n = profile ? profile->GetInt(LOST_TIP_PROFILE_KEY) : 0;
    // Past the last tip of the string tables the tips start again.
    if (n != 0 && !HasText(LostTipKey(n)))
        n = 0;
    // Set whether or not a story panel is found, so the next Continue leaves instead of asking for
    // a tip again.
    if (MatchSetupManager* setup = Setup())
        setup->SetShowedLostLip(true);
    if (IResultsStory* story = FindSingleton<IResultsStory>()) {
        story->LaunchStoryScreen(StoryManager::Character::Coach, StoryManager::CenterCharacterPos::CenterCenter, LostTipKey(n),
                                 true, true);
        if (m_storyListener == 0)
            m_storyListener = story->StoryContinueOnClick().Add(this, &UIResultsManager::GAOnResultsFinished);
    } else {
        engine::Console::Warning("UIResultsManager: no story panel; the tip " + LostTipKey(n) + " is not shown");
    }
    // Stores the number after the one shown, so tip 0 leaves 1. A number past the table is caught
    // by the check above on the next loss.
    if (profile)
        profile->Set(LOST_TIP_PROFILE_KEY, std::int32_t{n + 1});
}

void UIResultsManager::GAOnResultsFinished()
{
    if (m_left)
        return;
    // Set before the rest of the work, so that a call arriving while the screen is leaving returns
    // at once.
    m_left = true;
    if (m_storyListener != 0) {
        if (IResultsStory* story = FindSingleton<IResultsStory>())
            story->StoryContinueOnClick().Remove(m_storyListener);
        m_storyListener = 0;
    }
    MatchSetupManager* setup = Setup();
    // Lets a later loss on the same match setup show its tip again.
    if (setup)
        setup->SetShowedLostLip(false);
    if (IResultsDailyCup* dailyCup = FindSingleton<IResultsDailyCup>())
        dailyCup->PostPublicUserState();
    if (NetworkState::CurrentState() == NetworkState::Status::Online)
        DWKUtils::GACheckForCloudSync();
    Route(setup);
    // The results' counters, cheers and fanfares must not ring on into the next screen.
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->StopAllOnBusFadingOut(AudioManager::SFX_BUS);
}

void UIResultsManager::Route(MatchSetupManager* setup)
{
    if (!setup) {
        ChangeTo(PLAY_MENU);
        return;
    }
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    // The m_isOnline override wins when it is set; a missing server manager counts as offline.
    const bool online = m_isOnline ? m_isOnline() : server && server->IsOnline();
    // Read before the results are cleared, so the choice of route does not depend on what the
    // clear leaves behind.
    const int cup = setup->GetCurrentCupIndex();
    setup->ClearMatchResultData();
    m_steps.push_back("left");
    if (cup == MatchSetupManager::MULTIPLAYER) {
        if (online)
            GoToLeaderboard();
        else
            ChangeTo(PLAY_MENU);
    } else if (cup == MatchSetupManager::DAILY_CUP) {
        if (online)
            GoToDailyCup();
        else
            ChangeTo(PLAY_MENU);
    } else {
        ReturnToMenu();
    }
}

void UIResultsManager::GoToLeaderboard() { ChangeTo(LEADERBOARD_SCREEN); }

void UIResultsManager::GoToDailyCup()
{
    if (!SaleOpened(DAILY_CUP_SCREEN))
        ChangeTo(DAILY_CUP_SCREEN);
}

void UIResultsManager::ReturnToMenu()
{
    // An opened sale has been handed the campaign as its next scene, so the campaign must not be
    // started here as well.
    if (SaleOpened(CAMPAIGN_SCENE))
        return;
    UITransitionManager* transitions = Navigation();
    if (!transitions) {
        engine::Console::Warning("UIResultsManager: no navigation; the campaign is not opened");
        return;
    }
    // The loading calls come before the coroutine, so its 0.1 second wait passes after loading has
    // been announced.
    transitions->StartLoadingTest();
    if (AppManager* app = FindSingleton<AppManager>())
        app->ShowGenericLoadingScreenTest();
    StartCoroutine(EnterCampaign());
}

engine::Routine UIResultsManager::EnterCampaign()
{
    co_yield engine::WaitForSeconds{CAMPAIGN_DELAY};
    // Looked up again rather than kept across the wait, since the manager may be gone by then.
    if (UITransitionManager* transitions = Navigation()) {
        transitions->ContinueToCampaign();
        transitions->AddSceneToHistory(CAMPAIGN_SCENE);
    }
}
