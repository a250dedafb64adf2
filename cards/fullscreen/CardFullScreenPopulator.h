#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/CardSkillNode.h"
#include "app/cards/CardButtonProperties.h"
#include "app/cards/CardWidgetLinks.h"
#include "economy/sales/FlashSaleLinks.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/math/Vector3.h"
#include "gamedata/teams/TeamTypes.h"

class CardData;
class CardInstance;
class CardLargeRenderer;
class LocaliseText;
class SmallCardsRenderer;
class UIAnimSequence;
class UIAnimationComp;
class UIChangeSceneButton;
class UILargeCard;
namespace engine {
class Animator;
class Camera;
class Renderer;
}  // namespace engine

/// Where the evolve result's presentation stands; the popup enters -1 and 8 to 15.
enum class EvoState
{
    EvoNone = -1,
    EvoStart = 0,
    EvoFullscreenIn = 7,
    EvoFullscreenPlaying = 8,
    EvoStartEvoUp = 9,
    EvoUpPlaying = 10,
    EvoStartStar = 11,
    EvoPlayingStar = 12,
    EvoFinishedStar = 13,
    EvoSkillsPlaying = 14,
    EvoComplete = 15,
};

/// The "CardFullScreen" popup: one card large, an athlete with its stats, level, XP bar, team
/// value, height, bio and skills, or an inventory item with its description. What it shows is
/// read from the team manager when it opens. Opened in feed, evolve or merge mode it first plays
/// the operation's result: a 3D effect with the consumed cards, then the card's own presentation
/// (the XP bar and stats through the levels gained, the new star and skills, the trade-up
/// result); the exit button skips it.
class CardFullScreenPopulator : public engine::Behaviour, public ICardFullScreenView
{
public:
    static constexpr const char* SCENE_NAME = "CardFullScreen";
    static constexpr const char* UNDERGLOW = "card_fullscreen_underglow";
    static constexpr const char* IN = "card_fullscreen_in";
    static constexpr const char* IN_CAPTAIN = "card_fullscreen_in_captain_skill";
    static constexpr const char* OUT = "card_fullscreen_out";
    static constexpr const char* EVOCASH_IN = "card_fullscreen_evocash_in";
    static constexpr const char* EVOCASH_OUT = "card_fullscreen_evocash_out";
    static constexpr const char* SHARE_FLASH = "card_fullscreen_share_flash";
    static constexpr const char* SHARE_ON = "card_fullscreen_share_on_nocode";
    static constexpr const char* SHARE_OFF = "card_fullscreen_share_off";
    static constexpr const char* FLASH_SALE_RETURN = "FuseMenu";
    static constexpr const char* EVOIN = "card_fullscreen_evoin";
    static constexpr const char* EVOIN_NO_SKILLS = "card_fullscreen_evoin_no_skills";
    static constexpr const char* EVOIN_CAPTAIN = "card_fullscreen_evoin_captain_skill";
    static constexpr const char* LEVELUP_START = "card_levelup_start";
    static constexpr const char* LEVELUP_BUMP = "card_levelup_bump";
    static constexpr const char* LEVELUP_DONE = "card_levelup_done";
    static constexpr const char* SHARE_IN = "card_fullscreen_share_in";
    static constexpr const char* STAR_BURST = "star_burst";
    static constexpr const char* SKILL_CAPTAIN_IN = "card_fullscreen_evo_skill_captain_in";
    static constexpr const char* SKILL_CAPTAIN_OUT = "card_fullscreen_evo_skill_captain_out";
    static constexpr const char* SKILL_0_IN = "card_fullscreen_evo_skill_0_in";
    static constexpr const char* SKILL_0_OUT = "card_fullscreen_evo_skill_0_out";
    static constexpr const char* SKILL_1_IN = "card_fullscreen_evo_skill_1_in";
    static constexpr const char* SKILL_1_OUT = "card_fullscreen_evo_skill_1_out";
    static constexpr const char* FEED_START_STATE = "feed_start_animSource2";
    static constexpr const char* FEED_TOP_STATE = "feed_top_animSource1";
    static constexpr const char* FEED_SIDE_STATE = "feed_side_animSource1";
    static constexpr const char* FEED_BOTTOM_STATE = "feed_bottom_animSource1";
    static constexpr const char* EVOLVE_STATE = "animSource";
    static constexpr float EFFECT_DELAY = 0.35f;
    static constexpr float FIRST_SKILL_DELAY = 1.4f;
    static constexpr float SECOND_SKILL_DELAY = 0.4f;
    static constexpr float SKIPPED_SKILL_SCALE = 0.2f;
    static constexpr float STAT_LERP_RATE = 0.5f;
    static constexpr float FEED_CAMERA_FOV = 33.6f;
    static constexpr float FEED_CAMERA_FAR = 6000.0f;
    static constexpr int MAX_SMALL_CARDS = 6;

    /// Set by a gallery card's tap; any other tap clears it first.
    static inline bool& s_galleryWarning = CardButtonProperties::s_galleryWarning;
    /// Held by the new-user flow's feed step: the popup does not close meanwhile.
    static inline bool WaitForFeedNUFStory = false;
    static inline engine::Event<> CLoseFullScreen;
    /// Raised when a feed's presentation has finished; the new-user flow's feed step listens.
    static inline engine::Event<> FeedFinished;

    /// "{0}'{1}''" in the three regions that read feet and inches, else `heightFormat` (the
    /// translated "HEIGHT") with "%i" replaced by centimetres (a decimal number, or its integer
    /// part when `integerCm`).
    static std::string HeightText(float heightMetres, const std::string& regionCode, bool integerCm,
                                  const std::string& heightFormat);
    /// The skill frame's index: the non-empty skill and captain slots of the card's last
    /// evolution, plus one for a captain skill while below 3.
    static int FullSkillCount(const CardData& card);
    /// The XP bar's fill for the card at its level.
    static float XpBarFill(const CardInstance& card);

    void DoFullscreenCard(bool maxStats, bool update_card) override;
    void GAFullscreenCardCloseOnClick();
    void OnClickClose();
    void DoBackNuf();
    /// Plays the share look, then has the screenshot service take the whole screen and share it;
    /// the look goes off when the service reports the share done.
    void GAShareScreenshotOnClick();
    void OnScreenshotOn();
    void EndScreenshotAnimation();
    void Toggle3DTouch(bool show);
    /// Hands the consumed card widgets to the small-cards renderer.
    void CreateRenderTextures();
    void ShowHidenPlayer();

    /// The feed result: values, 3D effect, the effect's end, the card's presentation, per frame.
    void SetFeedValues();
    void SetUpFeedEffect();
    void On3DFeedFinished();
    void DoFeedAnimation();
    void FeedUpdate(float delta);
    void DoSkipFeed();
    /// Puts the next consumed card's texture on the feed effect's small card `j`.
    void SetMaterialTexture(int j);
    /// The evolve result.
    void SetEvolveValues();
    void SetUpEvolveEffect();
    void DoFullScreenEvolve();
    void EvoUpdate(float delta);
    void DoSkipEvolve();
    /// The trade-up result.
    void SetUpMergeEffect();
    void DoMergeFullscreenCard();
    void DoSkipFuse();

    EvoState GetEvoState() const { return m_evoState; }
    bool IsFeedDone() const { return m_feedDone; }
    bool IsFeedEffectFinished() const { return m_feedEffectFinished; }
    bool IsEvolveEffectFinished() const { return m_evolveEffectFinished; }
    int RenderCounter() const { return m_renderCounter; }
    /// The feed effect's side steps as drawn (1 top, 2 side, 3 bottom).
    const std::vector<int>& FeedSides() const { return m_feedSides; }

    FULLSCREEN_MODE GetFullScreenMode() const { return m_fullScreenMode; }
    const std::shared_ptr<CardInstance>& GetFullscreenCardInstance() const { return m_cardInstance; }
    std::shared_ptr<CardInstance> FullscreenCardInstance() const override { return m_cardInstance; }
    bool IsScreenShotModeOn() const override { return m_screenShotMode; }
    bool IsClosing() const { return m_closingCardFullScreen; }
    /// The card shown with the full-stats toggle; built on first use.
    const std::shared_ptr<CardInstance>& MaxStatsCard() const { return m_maxStatsCard; }
    /// The inventory widget of the inventory path, or none.
    engine::SceneObject* InventoryCard() const { return m_inventoryCard.Get(); }

    engine::Ref<UILargeCard> m_cardInfo;
    engine::Ref<UILargeCard> m_uILargeCard;
    engine::Ref<engine::SceneObject> m_inventoryCardHolder;
    engine::Ref<engine::ui::Text> m_playerQuote;
    engine::Ref<engine::ui::Text> m_height;
    engine::Ref<engine::ui::Text> m_salary;
    engine::Ref<engine::ui::Text> m_level;
    engine::Ref<engine::ui::Text> m_maxLevel;
    engine::Ref<engine::SceneObject> m_galleryWarning;
    engine::Ref<engine::ui::Image> m_xpBar;
    engine::Ref<LocaliseText> m_inventoryHeader;
    engine::Ref<LocaliseText> m_inventoryBody;
    engine::Ref<engine::ui::Button> m_exitButton;
    ::CardSkillNode m_cardSkillNode;
    engine::Ref<engine::SceneObject> m_skill0;
    engine::Ref<engine::SceneObject> m_skill1;
    engine::Ref<engine::SceneObject> m_cardInfoObject;
    engine::Ref<engine::SceneObject> m_inventoryInfoObject;
    /// No skills, one, two, captain.
    std::array<engine::Ref<engine::SceneObject>, 4> m_skillFrames;
    std::array<engine::Ref<engine::SceneObject>, 4> m_skillFills;
    engine::Ref<engine::ui::Button> m_fullStatsButton;
    engine::Ref<engine::SceneObject> m_fullStatsInfo;
    engine::Ref<CardLargeRenderer> m_largeCardRenderer;
    engine::Ref<SmallCardsRenderer> m_smallCardsRenderer;
    engine::Ref<UIChangeSceneButton> m_closeButton;
    engine::Ref<engine::SceneObject> m_googlePlayBadge;
    engine::Ref<engine::SceneObject> m_otherPlatformBadge;
    engine::Ref<engine::Camera> m_perspectiveCamera;
    engine::Vector3 m_perspectiveCameraPosition{0.0f, 146.0f, -3347.0f};
    engine::Ref<engine::Animator> m_feedEffect;
    engine::Ref<engine::Animator> m_evolveAnimator;
    /// The small cards' mesh groups of one to six evolution items (m_evoOne ... m_evoSix).
    std::array<std::vector<engine::Ref<engine::Renderer>>, MAX_SMALL_CARDS> m_evoGroups;
    /// The small-card group objects, one per count 1 to 6.
    std::array<engine::Ref<engine::SceneObject>, MAX_SMALL_CARDS> m_evolveSmallCardsType;
    std::vector<engine::Ref<engine::SceneObject>> m_stars;
    engine::Ref<engine::SceneObject> m_starBurst;
    engine::Ref<UIAnimationComp> m_starBurstAnimation;
    engine::Ref<engine::SceneObject> m_startExplosion;
    engine::Ref<engine::SceneObject> m_underglow;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    UIAnimationComp* PopupAnimations() const;
    void Play(const char* clip) const;
    void ShowInventoryCard();
    void SetSkillFrame(int index) const;
    void CloseOnClick();
    engine::Routine CloseAfter(std::string clip, bool toFlashSale);
    UIAnimationComp* LevelUpAnimations() const;
    void PlayLevelUp(const char* clip) const;
    bool IsPlaying(const UIAnimationComp* animations, const char* clip) const;
    bool AnyEvoinPlaying(const UIAnimationComp* animations) const;
    void SetExitTappable(bool tappable) const;
    void ShowAnimatedCard(bool shown) const;
    void ShowStats(int attack, int defence) const;
    void SetXpBar(float fill) const;
    int LevelSpan(int level) const;
    std::shared_ptr<UIAnimSequence> NewSequence(const std::string& name) const;
    void DropSequence(std::shared_ptr<UIAnimSequence>& sequence);
    void ShowEvolveEffectCards(int count);
    void StopEffect(const engine::Ref<engine::Animator>& effect);
    void FinishEvolveEffect();
    void RevealNewSkills(const std::shared_ptr<CardInstance>& newCard);
    void SkipEvolveToComplete();
    std::shared_ptr<CardInstance> LastCollectionCard() const;
    std::shared_ptr<CardInstance> NextEvolutionOwned() const;
    /// The XP bar's step for input `m`: progress, level shown and whether the bar is full.
    struct BarStep
    {
        float m_progress = 0.0f;
        int m_level = 0;
        bool m_finished = false;
    };
    BarStep ProgressStep(float m);

    FULLSCREEN_MODE m_fullScreenMode = FULLSCREEN_MODE::FULLSCREEN_DISPLAY;
    /// The mode the popup opened in, kept after the team manager's goes back to none.
    FULLSCREEN_MODE m_openedMode = FULLSCREEN_MODE::FULLSCREEN_DISPLAY;
    std::shared_ptr<CardInstance> m_cardInstance;
    std::shared_ptr<CardInstance> m_maxStatsCard;
    bool m_isPlayer = true;
    int m_variableXpCardId = 0;
    int m_inventoryId = 0;
    std::string m_regionCode;
    bool m_screenShotMode = false;
    bool m_closingCardFullScreen = false;
    engine::Ref<engine::SceneObject> m_inventoryCard;

    std::shared_ptr<CardInstance> m_feedBaseCard;
    std::shared_ptr<CardInstance> m_previousBaseCard;
    int m_renderCounter = 0;
    /// The cards the operation consumed, counted before their lists are cleared.
    std::size_t m_consumedCount = 0;
    std::vector<int> m_feedSides;
    bool m_feedSkipped = false;
    bool m_feedDone = false;
    bool m_barFinished = false;
    bool m_introPlayed = false;
    bool m_levelUpStarted = false;
    bool m_lerpDone = false;
    bool m_levelUpDonePlayed = false;
    float m_statLerp = 0.0f;
    int m_previousLevel = 0;
    int m_oldLevel = 0;
    float m_oldProgress = 0.0f;
    float m_speedFactor = 1.0f;
    int m_oldAttack = 0;
    int m_oldDefence = 0;
    int m_maxLevelValue = 0;
    // The feed's values.
    std::shared_ptr<CardInstance> m_initialCard;
    std::shared_ptr<CardInstance> m_finalCard;
    int m_initialXp = 0;
    int m_finalXp = 0;
    int m_initialLevel = 0;
    int m_finalLevel = 0;
    int m_currentLevel = 0;
    int m_nextLevelXp = 1;
    int m_feedMaxLevel = 0;
    float m_previousInput = 0.0f;
    bool m_lastLerp = false;
    // The evolve result's.
    EvoState m_evoState = EvoState::EvoNone;
    float m_evoTimer = 0.0f;
    float m_evoLerp = 0.0f;
    bool m_evoSkip = false;
    bool m_feedEffectFinished = false;
    bool m_evolveEffectFinished = false;
    bool m_pendingShareIn = true;
    std::shared_ptr<UIAnimSequence> m_feedSequence;
    std::shared_ptr<UIAnimSequence> m_evolveSequence;
};
