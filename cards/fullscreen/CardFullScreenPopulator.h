#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/CardSkillNode.h"
#include "app/cards/CardWidgetLinks.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/teams/TeamTypes.h"

class CardData;
class CardInstance;
class CardLargeRenderer;
class LocaliseText;
class SmallCardsRenderer;
class UIAnimationComp;
class UIChangeSceneButton;
class UILargeCard;

/// The flash sale a trade-up result leads to; the sales implement it on their manager.
class ICardFullScreenFlashSale
{
public:
    static constexpr int FLASH_SALE_BUNDLE_ONE = 0;

    virtual ~ICardFullScreenFlashSale() = default;
    virtual void LaunchSale(int saleIndex, std::shared_ptr<CardInstance> displayCard, bool doAnimIn,
                            const std::string& returnWindow) = 0;
};

/// The "CardFullScreen" popup: one card large, an athlete with its stats, level, XP bar, team
/// value, height, bio and skills, or an inventory item with its description. What it shows is
/// read from the team manager when it opens. The feed, evolve and trade-up result animations
/// are not built yet: those modes show the resulting card at once.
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

    /// Set by a gallery card's tap; any other tap clears it first.
    static inline bool s_galleryWarning = false;
    /// Held by the new-user flow's feed step: the popup does not close meanwhile.
    static inline bool WaitForFeedNUFStory = false;
    static inline engine::Event<> CLoseFullScreen;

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
    void GAShareScreenshotOnClick();
    void Toggle3DTouch(bool show);
    /// Hands the consumed card widgets to the small-cards renderer.
    void CreateRenderTextures();
    void ShowHidenPlayer();

    FULLSCREEN_MODE GetFullScreenMode() const { return m_fullScreenMode; }
    const std::shared_ptr<CardInstance>& GetFullscreenCardInstance() const { return m_cardInstance; }
    std::shared_ptr<CardInstance> FullscreenCardInstance() const override { return m_cardInstance; }
    bool IsScreenShotModeOn() const override { return m_screenShotMode; }
    ::CardSkillNode& GetCardSkillNode() { return m_cardSkillNode; }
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

protected:
    void Start() override;
    void OnDisable() override;

private:
    UIAnimationComp* PopupAnimations() const;
    void Play(const char* clip) const;
    void ShowInventoryCard();
    void SetSkillFrame(int index) const;
    engine::Routine CloseAfter(std::string clip, bool toFlashSale);
    engine::Routine ShareScreenshot();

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
};
