#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class FriendStore;
class LocaliseText;
class UIAnimationComp;
class UICardHolder;

namespace engine {
class SceneObject;
class Template;
namespace ui {
class Text;
}
}  // namespace engine

/// One item slot of the friend store popup.
struct FriendStoreNode
{
    using Node = engine::Ref<engine::SceneObject>;

    Node ClaimedTick, ClaimedTex, ClaimedDark;
    Node BuyButton;
    engine::Ref<engine::ui::Text> TxtValue;
    engine::Ref<UICardHolder> CardHolder;
    /// The widget made in the holder; none until the slot shows an item.
    Node CardObject;
};

/// The friend store popup "FriendStorePopup" over the draft menu: the friend drafts and the
/// current sale's items, bought with friendship points. The draft menu's card cycling pauses
/// behind it. Main thread only.
class UIFriendStorePopup : public engine::Behaviour
{
public:
    using Node = engine::Ref<engine::SceneObject>;

    static constexpr std::string_view FRIEND_ODDS_POPUP = "FriendOddsPopup";
    static constexpr std::string_view OFFLINE_KEY = "FRIEND_STORE_OFFLINE";
    static constexpr std::string_view COMING_SOON_KEY = "FRIEND_STORE_COMING_SOON";
    static constexpr std::string_view ANIM_LOOP = "friends_store_popup_loop";
    static constexpr std::string_view ANIM_CLAIMING = "special_deals_claiming";
    static constexpr float INBOX_POLL_SECONDS = 60.0f;
    static constexpr float CARD_SCALE = 0.8f;

    void GAFriendStoreDraftFriendOnClick();
    void GAFriendStoreDraftFiveFriendOnClick();
    void Buy(int index);
    void ShowConfettiAndEnableStore(int index);
    void GoBackDraftMenu();
    void ShowFriendOddsPopup();
    void UnPauseCycleSeq();
    void CleanupCards();
    void RefreshUi();
    void UpdateUI();
    void UpdateButtonStatus();
    void LoadCard(int id, int cardDataId, int inventoryId);
    void RefreshTimer();

    std::shared_ptr<const engine::Template> m_cardSmallTemplate;
    Node m_btnDailyFree, m_btnFriend;
    engine::Ref<LocaliseText> m_txtValueDailyfree;
    engine::Ref<engine::ui::Text> m_txtValueFriend;
    engine::Ref<LocaliseText> m_txtValueFiveFriend;
    engine::Ref<engine::ui::Text> m_timerTextNode;
    Node m_icon;
    engine::Ref<LocaliseText> m_messageLocaliseTxt;
    std::vector<FriendStoreNode> m_cardNodes;
    engine::Ref<UIAnimationComp> m_menuAnimation;
    std::vector<Node> m_effectConfetti;
    std::vector<engine::Ref<UIAnimationComp>> m_holdersAnimComp;
    Node m_DisableStore;
    float m_timeToCheckMessages = INBOX_POLL_SECONDS;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// What a slot's widget shows, so an unchanged slot keeps its widget.
    struct DECK_UI_CARD
    {
        int m_cardDataId = -1;
        int m_inventoryId = -1;
    };

    FriendStore* Store() const;
    void PollInbox();

    std::vector<DECK_UI_CARD> m_cardInfo;
    engine::Ref<FriendStore> m_store;
    engine::ListenerId m_updateListener = 0;
    engine::ListenerId m_draftEndListener = 0;
};
