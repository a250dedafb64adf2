#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/CardSkillNode.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class FriendStore;
class IntVariable;
class LocaliseText;
class TimeCardPackageManagement;
class TimedCardPackManager;
class UIAnimCleaner;
class UIAnimationComp;
class UILargeCard;
class UITransitionManager;

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

/// The draft menu "DraftMenu": the friend, premium and super drafts with their prices or the
/// tokens that pay for them, the featured card cycling between the card of the week and the
/// platinum showcase cards, the timed free pack's and the friend store's countdowns, and the
/// openers of the friend store and the odds popup. Main thread only.
class UIDraftMenu : public engine::Behaviour
{
public:
    using Node = engine::Ref<engine::SceneObject>;

    static constexpr std::string_view SCENE_NAME = "DraftMenu";
    static constexpr std::string_view ATHLETES_ODDS_POPUP = "AthletesOddsPopup";
    static constexpr std::string_view CARD_FULL_SCREEN = "CardFullScreen";
    static constexpr std::string_view FREE_BUTTON_KEY = "DRAFT_FREE_BUTTON_TEXT";
    static constexpr std::string_view TOKEN_BUTTON_KEY = "DRAFT_TOKEN_BUTTON_TEXT";
    static constexpr std::string_view ANIM_MENU = "draft_menu_anim";
    static constexpr std::string_view ANIM_CYCLE_INTRO = "draft_menu_card_cycle_intro";
    static constexpr std::string_view ANIM_CYCLE_COTW_OUTRO = "draft_menu_card_cycle_cotw_outro";
    static constexpr std::string_view ANIM_CYCLE_PLAT_OUTRO = "draft_menu_card_cycle_plat_outro";
    static constexpr std::string_view ANIM_3_SKILLS = "draft_menu_3skills";
    static constexpr std::string_view ANIM_2_SKILLS = "draft_menu_2skills";
    static constexpr std::string_view ANIM_FRIEND_STORE_PING = "draft_friend_store_button_ping";
    static constexpr std::string_view PRE_CYCLE_SEQUENCE = "preCycleSeq";
    static constexpr std::string_view CYCLE_SEQUENCE = "draft_card_cycling";
    /// The first featured-card change while the friend store is open over the menu.
    static constexpr float PRE_CYCLE_DELAY_UNDER_FRIEND_STORE = 0.1f;

    void OnDraftMenuEnter();
    void ProcessDraftTokens();
    void UpdateLimitedCardUI();
    void StartLimitedCardCycle();
    /// The first active button of the draft, in the order of its looks; none when none is active.
    engine::SceneObject* GetVisibleDraftButton(bool superDraft) const;

    void DraftFriendOnClick();
    void DraftPremiumOnClick();
    void DraftSuperOnClick();
    void OnShowFriendStorePopup();
    void ShowAthletesOddsPopup();
    void RefreshDraftTokens() { ProcessDraftTokens(); }
    void CleanAnims();
    void OnDraftMenuExit() {}
    void OnDraftResultEnter() {}
    void OnDraftResultExit() {}
    void ReleaseCards() {}

    /// The plain-integer and group-separated forms of the price labels.
    static std::string PlainPrice(int value);
    static std::string GroupedPrice(int value);

    std::shared_ptr<TimeCardPackageManagement> m_timedCardPackManagement;
    Node m_fameBonusDaily;
    Node m_btnDailyFree;
    Node m_btnfriend;
    engine::Ref<engine::ui::Text> m_newDealsTimer;
    std::vector<engine::Ref<engine::ui::Text>> m_timedPackTimer;
    Node m_btnDraft, m_btnDraftFree, m_btnDraftFreeGold;
    Node m_btnSuperdraft, m_btnSuperdraftBlue, m_btnSuperdraftFree, m_btnSuperdraftBlueFree;
    engine::Ref<LocaliseText> m_txtDailydraft;
    std::vector<engine::Ref<LocaliseText>> m_premiumCostTexts;
    std::vector<engine::Ref<LocaliseText>> m_superCostTexts;
    Node m_draftGold, m_draftTorney, m_draftCardPremium;
    engine::Ref<UILargeCard> m_largeCard;
    std::shared_ptr<IntVariable> m_largeCardId;
    std::shared_ptr<IntVariable> m_largeCardlvl;
    engine::Ref<LocaliseText> m_featuredPlayerTitle;
    engine::Ref<LocaliseText> m_featuredPlayerSubHeader;
    CardSkillNode m_cardSkillNode;
    engine::Ref<UIAnimationComp> m_MenuAnimation;
    engine::Ref<UIAnimCleaner> m_animCleaner;

    bool m_hasHadDailyFreeFriendDraft = true;
    int m_premiumDraftCost = 250;
    int m_superDraftCost = 1000;
    int m_draftCardCycleLength = 6;
    /// Hidden while the full-screen card is open; the root of the menu unless set.
    Node m_parentCanvas;
    /// Tests answer whether the backend is there and online; none asks the server manager.
    std::function<bool()> m_onlineCheck;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnSceneChanged(const std::string& scene);
    void OnPopupClosed(const std::string& popup);
    bool IsOnline() const;
    void SetTokenText(LocaliseText& label, std::string_view tag, int count);
    void UpdateTimers();

    engine::Ref<UITransitionManager> m_transitions;
    engine::Ref<FriendStore> m_friendStore;
    engine::Ref<TimedCardPackManager> m_timedPacks;
    engine::ListenerId m_sceneChangedListener = 0;
    engine::ListenerId m_popupClosedListener = 0;
    engine::ListenerId m_animCleanerListener = 0;
    engine::ListenerId m_freePackListener = 0;
    engine::ListenerId m_draftEndListener = 0;
};
