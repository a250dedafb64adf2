#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "rules/challenges/ChallengeLinks.h"

class ChallengeInstance;
class ChallengePopUp;
class ChallengeReward;
class LocaliseText;
class UIAnimationComp;
class UICardHolder;

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

/// One challenge row of the challenges popup. Every reference is set up with the row and may be
/// none; the part it drives is then skipped. Main thread.
class ChallengeTemplete : public engine::Behaviour
{
public:
    static constexpr const char* PULSE_ANIMATION = "button_send_to_inbox_anim";
    /// The reward area's icons, by name.
    static constexpr std::string_view REWARD_ICONS[] = {"cash", "gold", "card_coin", "card", "xp_card", "token"};

    /// The claim button: claims the slot (0-3), then redraws the popup.
    void OnRewardClaimed(int slot);
    void SetRewardValueText(int amount);

    engine::Ref<engine::SceneObject> CompleteNode, ChallengeNode;
    engine::Ref<UICardHolder> CardHolder;
    engine::Ref<ChallengePopUp> ChallengePopup;
    engine::Ref<LocaliseText> Description;
    engine::Ref<engine::SceneObject> ClaimButton, Proggress, ProgressBarFill;
    engine::Ref<engine::ui::Text> ProggressText;
    engine::Ref<UIAnimationComp> UiAnimComp;
    std::string m_collectAnimation;
    engine::Ref<engine::SceneObject> Reward;
    std::vector<engine::Ref<engine::ui::Text>> RewardTexts;
    std::vector<engine::Ref<engine::ui::Text>> Timers;
};

/// The challenges popup "ChallengesPopup", whose root is named "challenges": the two daily
/// challenges with one countdown, the weekly and the monthly one, and the way to the
/// achievements list. Main thread.
class ChallengePopUp : public engine::Behaviour, public IChallengePopup
{
public:
    static constexpr const char* SCENE_NAME = "ChallengesPopup";
    static constexpr const char* DESCRIPTION_KEY = "CHALLENGE_%i_DESC";
    static constexpr std::string_view CLIPS = "UIAnim/ChallengesPopup/Row";

    void UpdateUI() override;
    void UpdateTimers();
    void UpdateDailyChallenges();
    void UpdateWeeklyChallenges();
    void UpdateMontlyChallenges();
    void SetDebugButtonsEnabled();
    void PopulateChallengeUI(ChallengeTemplete& row, const ChallengeInstance& challenge);
    void PopulateDailyChallengeUI(ChallengeTemplete& row, const ChallengeInstance& challenge);
    void SetReward(ChallengeTemplete& row, const ChallengeReward& reward);
    static void UpdateTimerForChallenge(ChallengeTemplete& row, std::int32_t timeRemaining);
    static engine::SceneObject* GetFirstChildWithTag(const std::string& name, engine::SceneObject* parent);

    static void Register();
    /// The clips the popup plays that its clip file lacks, one line each.
    static std::vector<std::string> CheckContent();

    engine::Ref<ChallengeTemplete> m_dailyChallenge1, m_dailyChallenge2;
    engine::Ref<engine::SceneObject> m_dailyChallTimer, m_dailyCompleted, dayOneTick, dayTwoTick;
    engine::Ref<ChallengeTemplete> m_weeklyChallenge, m_monthlyChallenge;
    std::vector<engine::Ref<engine::SceneObject>> m_debugNodes;
    engine::Ref<engine::ui::Button> achievementButton;

protected:
    void Start() override;
    void Update() override;
};
