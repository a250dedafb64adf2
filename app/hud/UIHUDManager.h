#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/navigation/NavigationLinks.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "gamedata/teams/TeamManagerLinks.h"
#include "services/GameServiceLinks.h"
#include "storage/SaveManagerLinks.h"

class UIAnimationComp;
class LocaliseText;
class UITransitionManager;
class UserState;
namespace engine {
class SceneObject;
class Sprite;
namespace ui {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

/// The sprites the ad-campaign bundle may replace on the trays.
struct UISwapData
{
    std::shared_ptr<engine::Sprite> InboxIconNews;
    std::shared_ptr<engine::Sprite> BannerBG;
    std::shared_ptr<engine::Sprite> MenuTopGradient;
    std::shared_ptr<engine::Sprite> MenuButtonUp;
};

enum class HUDForeground
{
    None = 0,
    Office = 1,
    Team = 2,
    Draft = 3,
    Play = 4,
};

/// The bottom tray's four tabs and their selected markers.
class BottomMenuTray : public engine::Behaviour
{
public:
    struct HUDTabConfig
    {
        engine::Ref<engine::ui::Button> Button;
        engine::Ref<engine::SceneObject> SelectedTab;
        engine::Ref<engine::ui::Image> MenuButtonUp;
    };

    HUDTabConfig Office, Team, Draft, Play;
    HUDForeground ForegroundOnEnable = HUDForeground::None;

    void SetTab(HUDForeground tab);
    void HideAllSelectedTabs();

protected:
    void Awake() override;

private:
    std::array<engine::Ref<engine::SceneObject>, 4> m_selectedTabs;
};

/// The persistent HUD trays: currencies, energy, the fame roundel, the store button's sale and
/// VIP looks, badges and the navigation tabs. Other code tells it when to refresh; the sale timer
/// and the fame ring run every frame. Every reference is set up with the component and may be
/// none, in which case the part it drives is skipped. Managers are found through the registry.
class UIHUDManager : public engine::Behaviour, public ISaveHud, public ITeamHud, public INavigationHUD, public IRewardHud
{
public:
    using Foreground = HUDForeground;
    static constexpr int TOP_SORTING_ORDER = 4;
    static constexpr int MAX_FAME_LEVEL = 149;
    static constexpr float RING_SPEED = 0.5f;
    /// The inbox messages the badge counts.
    static constexpr int INBOX_MESSAGE_TYPE = 1;

    engine::Ref<BottomMenuTray> m_bottomMenuTray;
    engine::Ref<engine::SceneObject> BottomNotch, TopNotch, TopMenuTray, NotchDarkinator, m_energyBar;
    engine::Ref<engine::ui::Image> m_menuTopGradient;
    engine::Ref<engine::ui::CanvasGroup> m_topTrayCanvasGroup, m_bottomTrayCanvasGroup;
    engine::Ref<engine::ui::Button> m_storeButton, m_storeSaleButton;
    engine::Ref<engine::ui::Text> m_cash, m_gold, m_friendPoints, m_fame, m_energy, m_nextEnergyTime;
    engine::Ref<engine::SceneObject> m_energyBonusText;
    engine::Ref<engine::ui::Text> m_nextEnergyLabel;
    engine::Ref<engine::SceneObject> m_clockEnergyObject;
    engine::Ref<engine::ui::Text> m_userAlias, m_teamName, m_numSaleTime;
    engine::Ref<engine::ui::Image> m_radialSilverFame, m_radialCurrentFame;
    engine::Ref<UIAnimationComp> m_radialCircleAnim;
    engine::Ref<UIAnimationComp> m_btnStore;
    engine::Ref<engine::SceneObject> m_burst, m_saleBar, m_vipNode;
    engine::Ref<LocaliseText> m_vipLevelText;
    engine::Ref<engine::ui::Text> m_friendPointsAmountUp, m_cashAmountUp;
    std::array<engine::Ref<engine::SceneObject>, 5> m_championRings;
    engine::Ref<engine::SceneObject> m_inboxNotifications, m_teamMenuNotifications, m_playMenuNotifications,
        m_draftFreeNotifications;
    engine::Ref<engine::ui::Text> m_inboxNotificationsText, m_teamMenuNotificationsText, m_playMenuNotificationsText;
    engine::Ref<UIAnimationComp> m_draftButtonAimComp, TryValuesAnimComp, m_energybarAnim;
    engine::Ref<engine::SceneObject> m_fameDailyBonus, m_eneryDailyBonus;
    engine::Ref<engine::ui::Canvas> m_menuRoundelCanvas;
    /// The sprites UpdateUIFromPayload puts on the trays.
    std::shared_ptr<UISwapData> m_uiSwapData;

    /// The current screen's outro, registered by its window component; a tab change uses it once.
    engine::Ref<UIAnimationComp> TransitionAnimComp;
    std::string SceneOutroAnimName;

    BottomMenuTray* GetBottomMenuTray() const { return m_bottomMenuTray.Get(); }

    bool Interactable() const;
    void Interactable(bool value);
    bool TopTrayInteractable() const;
    void TopTrayInteractable(bool value);
    bool BottomTrayInteractable() const;
    void BottomTrayInteractable(bool value);
    bool ShowTopHUD() const { return m_topHUDVisible; }
    void ShowTopHUD(bool value);
    bool ShowNavigationHUD() const { return m_navigationHUDVisible; }
    void ShowNavigationHUD(bool value);
    bool ShowEnergyBar() const { return m_energyBarVisible; }
    void ShowEnergyBar(bool value);
    Foreground CurrentNavigationTab() const { return m_currentTab; }
    void CurrentNavigationTab(Foreground value);

    void UpdateUITexts() override;
    void UpdateFame() override;
    void UpdateSliceFame();
    void UpdateNotifications();
    void InitializeNotifications() { UpdateNotifications(); }
    void UpdateUserAlias() override;
    void UpdateUIFromPayload();
    void RefreshTeamText();
    void RefreshVIPText();
    void ShowChampionRing();
    void PlayTrayAnimations();
    void StopTrayAnimations();
    void SetEnergyText(int amount);
    void SetEnergyTime(const std::string& displayText);
    void SetActiveEnergyBonus(bool value);
    void SetDailyBonusOn(bool enabled);
    void StartFameAnim();
    void AnimateEnergyBar();
    void AnimateEnergyBarFlash();

    void BringTopFrameToFront() override;
    void BringTopFrameToDefaultZDepth() override;
    void BringEnergyBarToFront() override;
    void BringEnergyToBarDefaultZDepth() override;
    void BringFameRoundelToFront();
    void BringFameRoundelToBack();

    void GATrayOfficeOnClick() { TabClicked("OfficeMenu"); }
    void GATrayTeamOnClick() { TabClicked("TeamMenu"); }
    void GATrayDraftOnClick() { TabClicked("DraftMenu"); }
    void GATrayPlayOnClick() { TabClicked("PlayMenu"); }
    void GATrayChangeWindow(const std::string& destination, const std::string& tag);
    void PlayOutroAnim(const std::string& scene);
    void LeaveTourWindow(const std::string& destination);
    void LeaveSelectPlayers(const std::string& destination) { LeaveTourWindow(destination); }
    void GAStoreOnClick();
    void GAPlayFrameBumpAnimations(int friendship_points, int cash);

    bool SaleTimerRunning() const { return m_showSaleTimer; }
    bool FameAnimRunning() const { return m_startAnim; }
    int VipLevel() const { return m_vipLevel; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void TabClicked(const std::string& destination);
    bool DraftBadgeShown() const;
    void OnSceneChance(const std::string& sceneName);
    /// A screen (a scene loaded alone) takes its own trays, never the last screen's.
    void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
    /// Sale expiry minus server time in 32-bit seconds; 0 without a user state or server clock.
    int SaleTimeRemaining() const;
    /// The fame label and the ring's target; false without a user state.
    bool FameTarget(float& target);
    void FameAnimStep(float deltaTime);
    void StopFameAnim();

    bool m_topHUDVisible = false;
    bool m_navigationHUDVisible = false;
    bool m_energyBarVisible = false;
    bool m_showSaleTimer = false;
    Foreground m_currentTab = Foreground::None;
    engine::Ref<engine::ui::Canvas> m_TopHUDParentCanvas, m_TopNotchCanvas, m_bottomEnergyCanvas;
    int m_vipLevel = 0;
    int m_previusCash = 0;
    int m_previusFriendPoints = 0;
    std::vector<int> m_excludedEffects;
    bool m_startAnim = false;
    bool m_hasLevelUp = false;
    engine::Ref<UITransitionManager> m_listenedManager;
};
