#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "match/PauseSoundSwitches.h"

class GamePauseData;

/// The power-play pause popup "PauseGamePopup": both team names and the score from the HUD's
/// pause record, and the music and sound switches.
class PauseGame : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "PauseGamePopup";

    /// Registers the popup's scene, built from its layout template.
    static void Register();

    /// The resume button: resumes the match through the scene controller.
    void ResumeGame();
    void MusicOnClick() { m_sound.MusicOnClick(); }
    void SFXOnClick() { m_sound.SFXOnClick(); }

    engine::Ref<engine::ui::Text> m_opponentNameText;
    engine::Ref<engine::ui::Text> m_playerNameText;
    engine::Ref<engine::ui::Text> m_opponentScoreText;
    engine::Ref<engine::ui::Text> m_playerScoreText;
    /// The shared record while none is set.
    std::shared_ptr<GamePauseData> m_gamePauseData;
    PauseSoundSwitches m_sound;

protected:
    void Start() override;
};
