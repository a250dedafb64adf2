#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "match/PopupShare.h"

class FamePopUpData;
class LocaliseText;
class UIAnimationComp;

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

/// The "FameLevelupPopup" after a fame level-up: fills the fame roundel from the old progress to
/// full (one roundel a second), switches to the new level, fills it to the new progress, then
/// shows the old and new level, energy cap and team value cap and the mode the level unlocks.
/// It grants nothing; the stored level has already risen when it opens. The close button stays
/// off until the final stage, and while `WaitForNUFPopupToClose` is set until "StoryPopup" closes.
class FameLevelUpPopUpManager : public engine::Behaviour, public PopupShareHandlers<FameLevelUpPopUpManager>
{
public:
    static constexpr std::string_view SCENE_NAME = "FameLevelupPopup";
    static constexpr std::string_view SHARE_SEQUENCE = "FameLevelUpShare";
    static constexpr std::string_view STORY_POPUP = "StoryPopup";
    static constexpr std::string_view ANIM_FAME_STAT_UP = "fame_stat_up";
    static constexpr std::string_view ANIM_FAME_ROUNDEL_LEVEL_UP = "fame_roundel_levelup";
    static constexpr std::string_view ANIM_FAME_ROUNDEL_FLASH = "roundel_fill_new";
    static constexpr std::string_view MODE_UNLOCKED_KEY = "MODE_UNLOCKED";
    static constexpr std::string_view FULL_SUFFIX = " FULL";
    static constexpr std::string_view SFX_PAGE_SLIDE = "event:/master/sfx/game/match_play/match_over_sounds/fame_page_slide";
    static constexpr std::string_view SFX_STAT_UP = "event:/master/sfx/game/match_play/match_over_sounds/max_level_up_sound";

    /// Set by the new-user flow's results scene; cleared once "StoryPopup" has closed.
    static inline bool WaitForNUFPopupToClose = false;
    /// Raised when the level-up animation has ended.
    static inline engine::Event<> FamePopupAnimationEnd;

    /// The mode key a displayed level unlocks, or empty; level 4 only before any multiplayer match.
    static std::string_view UnlockedModeKey(int displayedLevel, int multiplayerMatchesPlayed);

    // Layout, set by the scene builder.
    engine::Ref<engine::ui::Text> m_levelLabel;
    engine::Ref<engine::ui::Image> m_currentFame, m_silverFame, m_newSlice, m_glowSlice;
    engine::Ref<engine::ui::Text> m_prevLevel, m_newLevel, m_prevEnergy, m_newEnergy, m_prevTeamValue, m_newTeamValue;
    engine::Ref<LocaliseText> m_unlockedMode;
    engine::Ref<engine::SceneObject> m_fameSkillBonus;
    engine::Ref<engine::ui::Button> m_closeButton;
    engine::Ref<UIAnimationComp> m_windowAnim, m_roundelAnim, m_fameUpAnim, m_energyUpAnim, m_teamValueUpAnim, m_shareAnim;
    engine::Ref<engine::SceneObject> m_googleBadge, m_iosBadge;

    // State.
    float m_newFameProgress = 0.0f;
    bool m_startAnim = false;
    bool m_hasChangedFameLevel = false;
    bool m_isAnimationfinish = false;
    bool m_isModeUnlocked = false;
    bool m_storyClosed = false;
    float m_fameT = 0.0f, m_fameFrom = 0.0f, m_fameTo = 1.0f;

    void OnFameLevelUpEnter();
    void SetFameBonusSkillVisibility();
    void OnStoryWindowClosed();
    void OnPopupClosed(const std::string& popupName);
    PopupShare Share() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartRoundel();
    void SetFill(float fill);
    void AnimStart();
    void AnimFinish();
    void Unsubscribe();

    std::shared_ptr<FamePopUpData> m_data;
    engine::ListenerId m_storyListener = 0;
    engine::ListenerId m_popupListener = 0;
};
