#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CardSkillNode.h"
#include "app/animation/UIAnimationComp.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "match/PauseSoundSwitches.h"
#include "match/UICardGameLineUpNodes.h"

class CardInstance;
class UICard;

/// The card-game pause window: both line-ups with their scores and lock timers, a card's skills
/// on a first tap and the full-screen card on a second, and the music and sound switches. Its
/// elements may be absent; whether it is open is kept even then, so the rules that ask stay right.
/// The window object is `m_root`; without one the component only keeps the open state.
class UICardGameWindowPause : public engine::Behaviour, public UICardGameLineUpNodes
{
public:
    using CardList = std::vector<std::shared_ptr<CardInstance>>;
    /// The line-up slots still open to a duel for one team.
    using OneOnOneOptionsQuery = std::function<std::vector<int>(bool playersTeam)>;

    static constexpr int LINE_UP_SIZE = 5;
    /// Local x that keeps the window live but out of view while skill effects play on its cards.
    static constexpr float SKILLS_X = 2000.0f;
    static constexpr const char* WINDOW_OBJECT = "card_game_window_pause";
    static constexpr const char* PAUSE_BUTTON_OBJECT = "anglebtn_pause";
    static constexpr const char* ENTER_SEQUENCE = "pauseEnter";
    static constexpr const char* CLOSING_SEQUENCE = "pause_menu_closing";
    static constexpr const char* ANIM_PAUSE_IN = "pause_in";
    static constexpr const char* ANIM_DARKEN_ON = "card_med_darken_on";
    static constexpr const char* ANIM_DARKEN_OFF = "card_med_darken_off";
    static constexpr const char* ANIM_PLAYER_SELECTED = "pause_player_selected";
    static constexpr const char* ANIM_SELECT_CARD = "pause_select_card";
    static constexpr const char* ANIM_SELECT_ANOTHER_OUT = "pause_select_another_card_out";
    static constexpr const char* ANIM_SELECT_ANOTHER_IN = "pause_select_another_card_in";
    static constexpr const char* ANIM_PAUSE_BUTTON_TAP = "btn_angled_tap";

    struct CardClickedEventData
    {
        int CardIndex = -1;
        bool IsPlayersCard = false;
        engine::Ref<UICard> Card;
    };

    /// "pause_arrow_{player|opponent}_{slot:D2}".
    static std::string ArrowAnimName(bool playersCard, int slot);
    /// "pause_select_card_{3|2}_skills": 3 for a card with captain skills.
    static std::string SkillsAnimName(bool hasCaptainSkills);

    /// Called by the card game at set-up: keeps both line-ups and makes every card widget tap
    /// through to OnCardClick.
    void Initialise(const CardList& playerCardInstances, const CardList& opponentCardInstances);
    /// Opens (local x 0, active, then the opening) or closes the window.
    void SetActive(bool active);
    bool IsActive() const { return m_open; }
    void OnWindowEnter();
    void OnPauseMenuLaunched();
    /// The resume button: closes the window, then resumes the game through the HUD.
    void GACardGamePauseResume();
    void OnPauseMenuClosed();
    void OnCardClick(const CardClickedEventData& eventData);
    void CheckCardSelectAnimation();
    void MusicOnClick() { m_sound.MusicOnClick(); }
    void SFXOnClick() { m_sound.SFXOnClick(); }
    void SetupSoundButtons() { m_sound.SetupSoundButtons(); }
    void SetDoingPauseNuff(bool doing) { m_doingPauseNuff = doing; }
    bool DoingPauseNuff() const { return m_doingPauseNuff; }
    /// Keeps the window live out of view while a skill's effects play on its cards; only while
    /// the game runs and the window is not open.
    void SetActiveForSkills(bool active);

    int SelectedPlayerIndex() const { return m_selectedPlayerIndex; }
    bool SelectedPlayerIsPlayersTeam() const { return m_selectedPlayerIsPlayersTeam; }
    bool CalledStoryNuff() const { return m_calledStoryNuff; }

    /// Listeners set in the scene; the tutorial adds one.
    engine::Event<> PauseMenuLaunched;

    engine::Ref<engine::SceneObject> m_root;
    engine::Ref<UIAnimationComp> m_windowAnimations;
    engine::Ref<engine::ui::Text> PlayerTeamName;
    List<engine::SceneObject> PlayerHolders;
    engine::Ref<engine::ui::Text> OpponentTeamName;
    List<engine::SceneObject> OpponentHolders;
    engine::Ref<engine::ui::Text> PlayerScoreText;
    engine::Ref<engine::ui::Text> OpponentScoreText;
    CardSkillNode m_cardSkillNode;
    engine::Ref<engine::ui::Button> m_resumeButton;
    PauseSoundSwitches m_sound;
    /// Which slots are still duel options; every slot while none is set.
    OneOnOneOptionsQuery m_oneOnOneOptions;

protected:
    void OnApplicationFocus(bool focus) override;

private:
    std::vector<int> OneOnOneOptions(bool playersTeam) const;
    void SetResumeInteractable(bool interactable) const;
    void PlayOnWindow(const std::string& animation) const;
    bool IsPlayingOnWindow(const std::string& animation) const;
    void MoveTo(float x) const;

    bool m_open = false;
    int m_selectedPlayerIndex = -1;
    bool m_selectedPlayerIsPlayersTeam = false;
    CardList m_playerCardInstances;
    CardList m_opponentCardInstances;
    bool m_doingPauseNuff = false;
    bool m_calledStoryNuff = false;
    /// The pause button's clips, captured when a focus return broke off its tap.
    engine::Ref<UIAnimationComp> m_pauseAnimComp;
};
