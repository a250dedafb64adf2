#pragma once

#include <functional>
#include <string>
#include <string_view>

// What the team manager asks of managers above the card model. Each is implemented by a
// component of its owner and found through the singleton registry by interface; while none is
// live, the team manager skips the step that needs it (and reads the game as offline).

/// The game's backend session.
class ITeamServer
{
public:
    virtual ~ITeamServer() = default;
    /// The backend client is ready and the connectivity ping works.
    virtual bool IsOnline() const = 0;
    /// Sends the team name, strip number and colour set id to the game server; `callback` runs
    /// when that call completes.
    virtual bool SaveCustomisations(const std::string& teamName, int teamStrip, int teamColours, bool inNuf,
                                    std::function<void()> callback) = 0;
};

/// The HUD's texts.
class ITeamHud
{
public:
    virtual ~ITeamHud() = default;
    /// Shows the stored backend user id as the player's alias.
    virtual void UpdateUserAlias() = 0;
    /// Refreshes the currencies, team name, energy, fame and VIP texts.
    virtual void UpdateUITexts() = 0;
};

/// One-shot sound events.
class ITeamAudio
{
public:
    virtual ~ITeamAudio() = default;
    virtual void PlaySoundEvent(std::string_view eventPath) = 0;
};

/// The sound events the card screens' state plays.
struct TeamAudioEvents
{
    static constexpr std::string_view SFX_MENU_BUTTON_PRESS = "event:/master/sfx/ui/menu_navigation/menu_button_press";
    static constexpr std::string_view SFX_MENU_CLOSE = "event:/master/sfx/ui/menu_navigation/menu_close";
};
