#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/BindableEvent.h"

class CurrentlySelectedTour;
class LocaliseText;
class StringVar;
class Tour;
class UIAnimCleaner;
class UIAnimationComp;
class UICardHolder;

namespace engine {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

/// One slot of the slots screen.
struct TourNode
{
    /// The XP and silver start buttons.
    std::vector<engine::Ref<engine::SceneObject>> m_buttons;
    engine::Ref<engine::SceneObject> m_bar;
    engine::Ref<engine::SceneObject> m_complete;
    engine::Ref<engine::SceneObject> m_xpIconInProgress, m_silverIconInProgress, m_xpIconCompleted, m_silverIconCompleted;
};

/// The tour slots screen "SelectTour": each slot shows its start buttons, a running tour's bar and
/// countdown, or a finished tour's collect button; a start button leads to the team selection,
/// a collect button validates the tours and opens the reward popup. Main thread.
class TourLuaFunctions : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE_NAME = "SelectTour";
    static constexpr std::string_view TEAM_SELECTION_SCENE = "SelectPlayer";
    static constexpr std::string_view CLIPS = "UIAnim/SelectTour/Window";
    static constexpr std::string_view COMPLETE_CLIPS = "UIAnim/SelectTour/Complete";
    static constexpr const char* SELECT_OUT_CLIP = "select_tour_out";
    static constexpr const char* CYCLING_CLIP = "cycling_text";
    static constexpr const char* ALL_IN_PROGRESS_KEY = "COACH_TOURS_ALL_IN_PROGRESS";
    static constexpr const char* INSTRUCTIONS_KEY = "COACH_INSTRUCTIONS";
    static constexpr const char* TIME_INVALID_KEY = "TOUR_TIME_INVALID";

    void OnXPTwoClick() { GAOnTourSelectClick("xp", 2, 0); }
    void OnXPFourClick() { GAOnTourSelectClick("xp", 4, 1); }
    void OnXPEightClick() { GAOnTourSelectClick("xp", 8, 2); }
    void OnSilverTwoClick() { GAOnTourSelectClick("silver", 2, 0); }
    void OnSilverFourClick() { GAOnTourSelectClick("silver", 4, 1); }
    void OnSilverEightClick() { GAOnTourSelectClick("silver", 8, 2); }
    void OnTourCollectTwo() { AttemptClaim(0); }
    void OnTourCollectFour() { AttemptClaim(1); }
    void OnTourCollectEight() { AttemptClaim(2); }
    void GAOnTourCollectClick(int tourLength, int tourSlot);

    /// Over the card limit the card-limit popup opens instead.
    void GAOnTourSelectClick(const std::string& type, int tourLength, int tourSlot);
    void TourSelectClick(const std::string& type, int tourLength, int tourSlot);
    /// Ignored while a claim runs.
    void AttemptClaim(int tourSlot);
    void DelayedClaim();
    void DelayedAttemptClaim(int tourSlot);
    void UpdateTourSelectUI();
    void UpdateTourSelectUI(int tourSlot);
    void UpdateTourSelectProgress();
    void CleanAnims();

    std::array<TourNode, 3> m_tourNode;
    engine::Ref<UIAnimationComp> m_generalAnimComp;
    std::array<engine::Ref<UIAnimationComp>, 3> m_completedNodeAnimComp;
    engine::Ref<engine::SceneObject> m_notification;
    engine::Ref<LocaliseText> m_CoachtxtSpeechLocalise;
    std::shared_ptr<CurrentlySelectedTour> m_currentlySelectedTour;
    std::shared_ptr<StringVar> m_errorPopupErrorKey;
    engine::Ref<UIAnimCleaner> m_animCleaner;
    std::array<engine::Ref<engine::ui::Image>, 3> m_tourProgressBarsFills;
    std::array<engine::Ref<engine::ui::Image>, 3> m_tourProgressBarsWhite;
    std::array<engine::Ref<engine::ui::Text>, 3> m_tourProgressTimers;

    static void Register();
    /// The clips the screens play that their clip files lack, one line each.
    static std::vector<std::string> CheckContent();
    /// The text keys the screens show.
    static std::vector<std::string> Keys();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::ListenerId m_tourChanged = 0;
    engine::ListenerId m_cleaner = 0;
};

/// The reward popup "TourReward" over the slots screen: the silver or the XP prize card and the
/// bonus gold of the chosen slot; its close button collects and unloads it half a second later.
class TourRewardLuaFunctions : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE_NAME = "TourReward";
    static constexpr std::string_view CLIPS = "UIAnim/TourReward/Window";
    static constexpr const char* CASH_CLIP = "tour_reward_cash";
    static constexpr const char* XP_CLIP = "tour_reward_xp";
    /// The variable-XP card.
    static constexpr int VARIABLE_XP_ITEM = 34;
    static constexpr float UNLOAD_DELAY = 0.5f;

    void PopulatePrizeCollect(const Tour& tour);
    void GATourRewardPopupClose();
    void DoCollect();
    void RestoreTopTrayCanvas();
    void EndAnimationCallback();

    std::shared_ptr<CurrentlySelectedTour> m_currentlySelectedTour;
    engine::Ref<UIAnimationComp> m_animationComponent;
    engine::Ref<engine::SceneObject> m_cashPrizeObj, m_xpPrizeObj, m_goldObj, m_noGoldObj, m_lineGoldObj;
    engine::Ref<engine::ui::Text> m_numSilverTxt, m_numberCardsTxt, m_cardHolderText, m_numberGoldTxt, m_numberNoGoldTxt;
    engine::Ref<UICardHolder> m_cardHolder;

protected:
    void Awake() override;
    void Start() override;

private:
    bool m_collecting = false;
};

/// Wraps a tour button: the press goes through only while the collection is within its limit;
/// otherwise the button's press animation is reset.
class TourButtonChecker : public engine::Behaviour
{
public:
    static constexpr const char* PRESSED_CLIP = "btn_pressed";

    void CheckButtonPressed();

    engine::ui::BindableEvent<> m_onClickChecked;
};
