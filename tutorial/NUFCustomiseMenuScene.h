#pragma once

#include <memory>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "tutorial/NUFController.h"

class StripColors;
class TeamManager;
class UIAnimationComp;
namespace engine {
struct Color;
class SceneObject;
namespace ui {
class InputField;
}
}  // namespace engine

/// The opponent's side of the uniform skinning data, as the team-naming step dresses the first
/// match's opponent.
class INUFOpponentSkin
{
public:
    virtual ~INUFOpponentSkin() = default;
    virtual void SetCurOponentStripIdx(int stripIdx) = 0;
    virtual void SetOponentColors(const engine::Color& primary, const engine::Color& secondary) = 0;
    virtual void UpdateOpponentUniform() = 0;
};

/// The new-user flow's script of the team customisation screen, the very first step: the player
/// names the team, and Play (once the name is stored) goes straight into the first match. Main
/// thread only.
class NUFCustomiseMenuScene : public NUFController<NUFCustomiseMenuScene>
{
public:
    static constexpr const char* OBJECT_NAME = "NUFCustomiseMenuScene";
    static constexpr const char* PLAY_SHEEN = "anglebtn_sheen";
    static constexpr const char* WINDOW_OUTRO = "customise_menu_out";
    static constexpr const char* FIRST_MATCH_LEVEL = "DWK";
    static constexpr const char* STRIP_PREFIX = "player_strip_";

    static bool ShouldPerformEditTeamStep() { return CurrentSinglePlayerProgress() == SinglePlayerProgress::EditTeam; }

    /// What the screen hands the script; any part may be none.
    struct ScreenParts
    {
        engine::ui::InputField* m_name = nullptr;
        engine::SceneObject* m_teamSetup = nullptr;
        engine::SceneObject* m_play = nullptr;
        /// Says why Play did not go on while the name is empty.
        engine::SceneObject* m_noName = nullptr;
        UIAnimationComp* m_windowAnimations = nullptr;
        UIAnimationComp* m_playAnimations = nullptr;
        std::shared_ptr<INUFOpponentSkin> m_skin;
        std::shared_ptr<StripColors> m_colours;
        engine::Event<>* m_introFinished = nullptr;
    };
    /// The script under the screen's root, wired to its parts; call from the scene's builder.
    static NUFCustomiseMenuScene* AddToCustomiseMenu(engine::SceneObject& root, const ScreenParts& parts);

    /// The main menu's way into the match: no progress is set.
    static void GACustomisePlayOnClick();

    void PlayOnClick();
    void OnWindowIntroAnimFinished();
    void OnTeamNameChange();
    void DoPlayOnClick();
    void CustomisePlayOnClick();
    void OnWindowOutroAnimFinished();

    bool IsNameChange() const { return m_isNameChange; }
    bool IsPlayPressed() const { return m_isPlayPressed; }

    // Set up with the screen.
    engine::Ref<engine::ui::InputField> m_playerTeamName;
    engine::Ref<engine::SceneObject> m_teamSetup;
    engine::Ref<engine::SceneObject> m_playBtn;
    engine::Ref<engine::SceneObject> m_noNameReason;
    engine::Ref<UIAnimationComp> m_windowAnimations;
    engine::Ref<UIAnimationComp> m_playBtnAnimations;
    std::shared_ptr<INUFOpponentSkin> m_skinData;
    std::shared_ptr<StripColors> m_teamColors;
    /// The screen's class-wide intro-finished event; none leaves the focus to the Play press.
    engine::Event<>* m_windowIntroFinished = nullptr;

protected:
    void Start() override;
    void Update() override;
    void RemoveListeners() override;

private:
    bool NameIsEmpty() const;
    void Refocus();
    /// An empty name's press shows why nothing happened; typing a name takes it away.
    void ShowNoNameReason(bool shown);
    void SkinOpponent();

    engine::Ref<TeamManager> m_teams;
    bool m_isNameChange = false;
    bool m_isPlayPressed = false;
};
