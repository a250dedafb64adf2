#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class CardInstance;
class FamePopUpData;
class LocaliseText;
class MatchSetupManager;
class UIAnimationComp;
class UIAnimSequence;
class UIShowHUD;
struct MatchResultsdata;

namespace engine {
class SceneObject;
class Template;
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

namespace Tarnby::Advertising {
class RewardedVideoOffer;
}

/// The "ResultMenu" screen after every match: the score, a victory or defeat intro, the match's
/// fame (and the level-up popup), experience for the MVP card after a win, the rewards, and the
/// rewarded video, retry and share buttons. The rewards were granted as one save when the match
/// ended (or, without a match end, when the screen opens); the steps only show them. Everything shown comes from match setup's results
/// record; match setup, the team manager and the services are found when a step needs them, and
/// a step whose manager is missing is logged and skipped. The level-up popup holds the screen
/// until it closes; without navigation the screen goes straight on.
class UIResultsManager : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE_NAME = "ResultMenu";
    static constexpr std::string_view FAME_POPUP = "FameLevelupPopup";
    static constexpr std::string_view MATCH_SCENE = "MatchPrototype";
    static constexpr std::string_view DEFAULT_REWARDED_VIDEO = "DefaultRewardedVideo";
    static constexpr float ADVANCE_IMMEDIATELY = -1.0f;
    static constexpr int MAX_STORED_FAME_LEVEL = 149;
    static constexpr float DIMMED_ALPHA = 0.5f;

    static constexpr std::string_view NEXT_KEY_WON = "btn_next";
    static constexpr std::string_view NEXT_KEY_LOST = "GIVE_UP";
    static constexpr std::string_view XP_KEY = "txt_xp";
    static constexpr std::string_view MAX_XP_KEY = "max_xp";

    static constexpr std::string_view SFX_POWER_PLAY_BOOM = "event:/master/sfx/game/match_play/power_play/power_play_boom";
    static constexpr std::string_view SFX_WIN_FAN_FARE = "event:/master/sfx/game/match_play/match_over_sounds/win_fan_fair";
    static constexpr std::string_view SFX_LOSS = "event:/master/sfx/game/match_play/match_over_sounds/loss_sound";
    static constexpr std::string_view MENU_MUSIC = "event:/master/music/music_no_lyrics";

    static constexpr std::string_view RATE_GAME_POPUP = "RateGamePopup";
    static constexpr std::string_view NOTIFICATION_POPUP = "NotificationPopup";
    static constexpr std::string_view LEADERBOARD_SCREEN = "LeaderboardMenu";
    static constexpr std::string_view DAILY_CUP_SCREEN = "DailyCupMatchSelectMenu";
    static constexpr std::string_view CAMPAIGN_SCENE = "SinglePlayerCampaign";
    static constexpr std::string_view PLAY_MENU = "PlayMenu";
    static constexpr std::string_view LOST_TIP_KEY_FORMAT = "GAME_LOST_TIPS_%02d";
    static constexpr std::string_view LOST_TIP_PROFILE_KEY = "game_lost_tip_id";
    static constexpr int RATE_PROMPT_PATH = 3;
    static constexpr float CAMPAIGN_DELAY = 0.1f;

    /// The tip key for tip number n: "GAME_LOST_TIPS_" and n written with at least two digits.
    static std::string LostTipKey(int n);

    /// Raised when the rewards animation has ended; outlives the screen, listeners remove themselves.
    static inline engine::Event<> RewardsAnimationFinished;

    /// One of the two reward layouts (with and without won cards).
    struct RewardLayout
    {
        engine::Ref<engine::SceneObject> m_root;
        engine::Ref<engine::SceneObject> m_goldNode;
        engine::Ref<engine::SceneObject> m_friendPointsNode;
        engine::Ref<engine::ui::Text> m_pointsLabel;
        engine::Ref<engine::ui::Text> m_silverLabel;
    };

    // Layout, set by the scene builder.
    engine::Ref<engine::ui::Text> m_playerName, m_opponentName, m_playerScore, m_opponentScore;
    std::vector<engine::Ref<LocaliseText>> m_txtNext;
    engine::Ref<engine::ui::Text> m_retryCostGold, m_retryCostGrey, m_videoRewardText;
    std::vector<engine::Ref<engine::SceneObject>> m_winCardHolders;
    engine::Ref<engine::SceneObject> m_noCardsNode;
    /// The card widget layouts; without one no card widget is made (the holder still shows).
    std::shared_ptr<const engine::Template> m_rewardCardTemplate, m_mvpCardTemplate;
    engine::Ref<engine::SceneObject> m_mvpHolder;
    engine::Ref<engine::ui::Text> m_mvpText;
    RewardLayout m_layoutCards, m_layoutNoCards;
    engine::Ref<engine::SceneObject> m_fameSkillBonus, m_fameDailyBonus, m_mvpSkillBonus;
    std::vector<engine::Ref<engine::SceneObject>> m_friendSkillMessages, m_friendDailyMessages;
    std::vector<engine::Ref<engine::SceneObject>> m_currencySkillMessages, m_currencyDailyMessages;
    engine::Ref<engine::SceneObject> m_energyButton, m_watchVideoButton, m_goldRetryButton, m_greyRetryButton,
        m_videoButton, m_buttonsNode;
    engine::Ref<engine::SceneObject> m_sparkEffect, m_confettiEffect, m_chunksEffect, m_victoryBurst;
    engine::Ref<engine::ui::CanvasGroup> m_rewardedVideoGroup;
    engine::Ref<engine::SceneObject> m_googleBadge, m_iosBadge;
    engine::Ref<UIShowHUD> m_hudConfig;
    /// Plays the screen's intro, loop, MVP, share and reward clips.
    engine::Ref<UIAnimationComp> m_screenAnim;
    engine::Ref<UIAnimationComp> m_watchVideoAnim;
    engine::Ref<UIAnimationComp> m_cameraAnim;
    engine::Ref<Tarnby::Advertising::RewardedVideoOffer> m_videoOffer;

    /// Whether the game is online for the routes out; the server manager's answer unless set.
    std::function<bool()> m_isOnline;

    // State.
    bool m_playerWon = false;
    bool m_opponentBlocksCaptainSkills = false;
    /// The MVP panel is up; the next Continue dismisses it.
    bool m_mvpNextPending = false;
    std::string m_loopAnimName;
    bool m_rateGameDidShow = false;
    std::shared_ptr<FamePopUpData> m_famePopUpData;

    /// False at stored level 149; else whether fame + extraFame reaches the next level's need.
    bool GAWillFameLevelUp(int extraFame) const;
    void GACheckForFameLevelUp(float previousFameProgress);
    void OnPopupClosed(const std::string& popupName);
    void EnableVideoButton();
    void GAWatchVideoAd();
    void RetryLevel();
    void CheckEnergy();
    void PlayEnergyBarFlash();
    void GAShareScreenshotOnClick();
    void ShowReplayKitShareButton() {}
    void GAStopRecording() {}
    void GAShareRecording() {}
    void CreateVictorySparks();
    void CreateVictoryEffects();
    void CreateDefeatChunks();
    void GAResultsContinueOnClick();
    /// Dismisses the MVP panel when it is up; true when it did.
    bool ResultsContinueOnClick();
    /// Opens the rate prompt when due; true when it did.
    bool ShowRateGame();
    /// Opens the notification upsell when due, once per screen; true when it did.
    bool showNotificationPopup();
    /// Leaves the screen by the kind of match just played.
    void GAOnResultsFinished();
    void GoToLeaderboard();
    void GoToDailyCup();
    void ReturnToMenu();

    // The steps, in their order; public for the screen's tests.
    void StartResultsAnims();
    void StartFameIncrease();
    void StartMVPAnimation();
    void StartRewardsAnimation();

    /// The step reached last, for tests and diagnostics: "intro", "fame", "fame_popup", "mvp",
    /// "rewards", "rewards_done".
    const std::vector<std::string>& Steps() const { return m_steps; }
    /// Any athlete card or inventory item was won in the match.
    bool WonCards() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    MatchSetupManager* Setup() const;
    const MatchResultsdata* Results() const;
    void StartSequence();
    void SetBonusVisibility();
    void PopulateResultsText();
    void ProcessResultsScreenRewardCards();
    void ResultsAnimsCont(bool willLevelUp);
    void AfterFame();
    /// The energy the retry costs and whether the player has it.
    int RetryCost() const;
    bool HasRetryEnergy() const;
    std::shared_ptr<UIAnimSequence> NewSequence(const std::string& name) const;
    void AddAnim(UIAnimSequence& sequence, const std::string& clip, float duration) const;
    void PlayScreenAnim(const std::string& clip) const;

    void ShowLostTip();
    /// The route by the kind of match; none without a match setup but "PlayMenu".
    void Route(MatchSetupManager* setup);
    engine::Routine EnterCampaign();

    std::vector<std::string> m_steps;
    bool m_notificationOffered = false;
    // Set once the player has left the results: a second tap on Next leaves nothing again.
    bool m_left = false;
    engine::ListenerId m_rateListener = 0;
    engine::ListenerId m_storyListener = 0;
    bool m_waitingForFamePopup = false;
    engine::ListenerId m_popupListener = 0;
    engine::ListenerId m_videoListener = 0;
};
