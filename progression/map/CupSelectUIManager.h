#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "model/CampaignMapLinks.h"
#include "model/MapState.h"

class SinglePlayerMatchesDataResource;
class StringVar;
struct SinglePlayerMatch;
class LocaliseText;
class MapScrolling;
class UIAnimationComp;
class UIMap;
class UICupFlag;
class UserState;
class PostMatchInterstitial;
namespace engine {
class Camera;
class SceneObject;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

/// The campaign map screen "SinglePlayerCampaign": shows the map of the chosen mode, switches
/// between normal and elite, and after a campaign match animates the map from the pre-match state
/// to the new one, then leads on to the cup story and the cup-complete screen. The flags, zone
/// models and their path animation are the scene's; until their widgets exist the state's display
/// calls change nothing here. Handlers on static events are removed when the screen is disabled.
/// Main thread only.
class CupSelectUIManager : public engine::Behaviour, public ICampaignMapScreen
{
public:
    static constexpr std::string_view SCENE_NAME = "SinglePlayerCampaign";
    static constexpr std::string_view MUST_COMPLETE_NORMAL_FIRST = "MUST_COMPLETE_NORMAL_FIRST";
    static constexpr std::string_view VIP_ELITE_RULES_POPUP = "VipEliteModeRulesPopup";
    static constexpr std::string_view CUP_COMPLETE_POPUP = "CupCompletePopup";
    static constexpr std::string_view CUP_COMPLETE_POPUP_ELITE = "CupCompletePopupElite";
    static constexpr int ELITE_NORMAL_MATCHES_NEEDED = 44;
    static constexpr int ELITE_VIP_POINTS_NEEDED = 4;
    static constexpr int MAX_FOCUS_PROGRESS = 123;
    static constexpr int MAX_FOCUS_CUP = 30;
    static constexpr float CAMERA_HALF_WIDTH = 3.75f;

    /// The campaign mode chosen on the map; outlives the screen.
    static inline bool& EliteModeStatic = CampaignMapMode::EliteModeStatic;

    // Set up with the scene; each may be empty.
    engine::Ref<engine::Camera> m_mainCamera;
    engine::Ref<MapScrolling> m_mapScroll;
    /// The flag widgets by cup id; PlaceUI puts them in cup order into the two flag lists.
    std::vector<engine::Ref<UICupFlag>> m_normalFlagsObject;
    std::vector<engine::Ref<UICupFlag>> m_eliteFlagsObject;
    engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;
    engine::Ref<engine::SceneObject> m_normalModeButton;
    engine::Ref<engine::SceneObject> m_eliteModeButton;
    engine::Ref<engine::SceneObject> m_eliteLockedButton;
    engine::Ref<engine::SceneObject> m_normalFlagsParent;
    engine::Ref<engine::SceneObject> m_eliteFlagsParent;
    std::vector<engine::Ref<UICupFlag>> m_normalFlags;
    std::vector<engine::Ref<UICupFlag>> m_eliteFlags;
    /// One per zone in zone order; the elite map uses the same.
    std::vector<engine::Ref<UIMap>> m_normalZoneModels;
    /// The last zone drawn complete once the whole campaign is finished.
    int unlocked_blocks = 0;
    /// Index z sits between zone z and zone z + 1.
    std::vector<engine::Ref<UIAnimationComp>> m_normalSeparators;
    std::vector<engine::Ref<UIAnimationComp>> m_eliteSeparators;
    /// One per zone.
    std::vector<engine::Ref<engine::SceneObject>> m_normalIcons;
    std::vector<engine::Ref<engine::SceneObject>> m_eliteIcons;
    /// The elite separators' labels before zones 2 and 3.
    engine::Ref<LocaliseText> zone2separatorTxt;
    engine::Ref<LocaliseText> zone3separatorTxt;
    /// The error popup's text variable; the transition manager's when unset.
    std::shared_ptr<StringVar> m_errorKey;
    /// Tools and tests hand their own table; the data controller's otherwise. Not owned.
    const SinglePlayerMatchesDataResource* m_matchesTable = nullptr;

    /// Registers the screen's scene under SCENE_NAME.
    static void Register();
    /// What the screen's built-in assets lack for the campaign table (layout, path states, clips).
    static std::vector<std::string> CheckContent(const SinglePlayerMatchesDataResource& matches);

    void Show();
    /// Lets the hidden mode's flags go of their clips.
    void OnClean();
    /// Hides every zone model, both flag parents and the screen.
    void Hide();
    void HideStadium();
    void SetElite(bool elite);
    bool GetElite() const { return m_eliteMode; }
    bool GetEliteAvailable() const;
    void GADoPostMatch();
    void DoNormalPostMatchComplete() { DoPostMatchComplete(false); }
    void DoElitePostMatchComplete() { DoPostMatchComplete(true); }
    void GADoCupCompletePopup();
    void OnStoryCompleted();
    void CleanMapStates();
    int CalculateHighestPossibleMapBlock() const;
    int HighestCupIdInMapBlock(int mapBlock) const;
    int LowestCupIdInMapBlock(int mapBlock) const;
    void DoSeparatorProgress(int mapBlock);
    void SetupCameraToFitMapsInsideScreen();
    /// Places the flags, separators and icons on their locators once and keeps their world
    /// positions, which UpdateUIPositions re-projects each frame.
    void PlaceUI();
    void UpdateUIPositions();
    /// The main camera's screen point of a world position.
    engine::Vector3 LocatorToUIPosition(const engine::Vector3& locatorPosition) const;
    const std::vector<engine::Vector3>& FlagBasePositions() const { return m_flagBasePositions; }
    /// The last cup of the zone, going up, that is played or current before the first unplayed
    /// one; -1 when the first is unplayed.
    int GetHighestPlayableCupInBlock(int block, const std::vector<FlagState>& flags) const;
    int MapFocusIndex() const { return mapFocusIndex; }

    // The engine's loading settings for this screen; the headless engine loads synchronously,
    // so they are kept and change nothing.
    int m_backgroundLoadingPriority = 0;
    int m_asyncUploadTimeSlice = 0;
    int m_asyncUploadBufferSize = 0;

    // ICampaignMapScreen
    bool IsCheckPoint(int cup) const override;
    bool IsGoldCheckPoint(int cup) const override;
    void ApplyFlag(int flag, const FlagState& state) override;
    void TransitionFlag(int flag, const FlagState& from, const FlagState& to) override;
    void ApplyZone(int zone, const ZoneState& state) override { state.Apply(zone, *this); }
    void TransitionZone(int zone, const ZoneState& from, const ZoneState& to) override { from.ApplyTransition(zone, to, *this); }

    // List items for the zone and flag display; none outside the lists.
    UIMap* GetNormalZoneModel(int index) const;
    UIAnimationComp* GetNormalSeparator(int index) const;
    UIAnimationComp* GetEliteSeparator(int index) const;
    engine::SceneObject* GetZoneIcon(int index) const;
    engine::SceneObject* GetEliteZoneIcon(int index) const;
    const std::vector<engine::Ref<UICupFlag>>& NormalFlags() const { return m_normalFlags; }
    const std::vector<engine::Ref<UICupFlag>>& EliteFlags() const { return m_eliteFlags; }
    /// Draws each zone's progress path through its animator's "cup_%02dSource1" states.
    void SetProgressAnimation(bool setToEnd, const std::vector<ZoneState>& zones, const std::vector<FlagState>& flags,
                              const std::vector<FlagState>* previousFlags) override;
    float GetFlagScroll(int matchIndex) override;
    void SetNewScrollPosition(float) override {}
    void SetAllButtonsInteractable(bool interactable) override;
    void DoCameraScroll(int startMatchIndex, int endMatchIndex, float seconds) override;

    /// After a match: shows the default interstitial when one is ready and adverts may be shown,
    /// else counts the skip.
    void ShowInterstitial();
    static constexpr std::string_view DEFAULT_INTERSTITIAL = "DefaultInterstitial";

protected:
    void OnEnable() override;
    void Start() override;
    /// After the frame's updates, so that the UI follows the camera moved by the scroller.
    void LateUpdate() override;
    void OnDisable() override;

private:
    const SinglePlayerMatchesDataResource* Matches() const;
    static ICampaignMatchSetup* MatchSetup();
    MapState BuildCurrentState(bool elite) const;
    /// The screen's post-match advert, added to its object when first needed.
    PostMatchInterstitial& Interstitial();
    void DoPostMatchComplete(bool elite);
    void UpdateFocus(const UserState& user);
    void FocusOnFlag(int cup);
    bool GoldCheckpoint(const SinglePlayerMatch& record) const;

    bool m_eliteMode = false;
    float m_lastScreenWidth = -1.0f;
    float m_lastScreenHeight = -1.0f;
    int m_highestPossibleMapBlock = 0;
    int mapFocusIndex = 0;
    std::vector<engine::Vector3> m_flagBasePositions;
    std::vector<engine::Vector3> m_separatorBasePositions;
    std::vector<engine::Vector3> m_iconBasePositions;
    std::vector<bool> m_isCheckpoint;
    std::vector<bool> m_isGoldCheckpoint;
    std::unique_ptr<MapState> m_previousMapState;
    std::unique_ptr<MapState> m_currentMapState;
    float m_scrollStart = 0.0f;
    float m_scrollEnd = 0.0f;
    float m_scrollProgress = 0.0f;
    float m_scrollDuration = 0.0f;
    bool m_cameraScrollActive = false;
    engine::ListenerId m_vipListener = 0;
    engine::ListenerId m_cupCompleteListener = 0;
    engine::ListenerId m_cleanListener = 0;
    engine::ListenerId m_storyListener = 0;
};
