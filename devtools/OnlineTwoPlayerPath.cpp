#include "devtools/OnlineTwoPlayerPath.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "devtools/MatchPlayPath.h"
#include "devtools/PlayerPath.h"
#include "devtools/WalkText.h"
#include "engine/ImageConversion.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Texture2D.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "core/singletons/SingletonsManager.h"
#include "gamedata/teams/TeamManager.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

using WalkText::Buttons;
using WalkText::Loaded;
using WalkText::Lower;
using WalkText::Trimmed;

constexpr int MOUSE_FINGER = 0;
// Fame levels count from 0 in the save; multiplayer opens at the fourth.
constexpr std::int32_t MULTIPLAYER_FAME_LEVEL = 3;
// Team names no built-in team has, one a device, so each player's team is told from the other's.
constexpr const char* TEAM_A = "Harbour Hawks";
constexpr const char* TEAM_B = "Valley Stags";

void Say(const std::string& line)
{
    std::printf("[player path] %s\n", line.c_str());
    std::fflush(stdout);
}

std::string PathOf(const engine::SceneObject& object)
{
    std::string path = object.Name();
    for (const engine::Transform* t = object.GetTransform()->Parent(); t; t = t->Parent())
        path = t->GetSceneObject()->Name() + "/" + path;
    return path;
}

// The labels a player can read now, with where they are, for the trace.
std::vector<std::pair<std::string, std::string>> ShownTexts()
{
    std::vector<std::pair<std::string, std::string>> shown;
    for (const engine::ui::Text* text : engine::Object::FindObjectsOfType<engine::ui::Text>())
        if (text->IsActiveAndEnabled() && !Trimmed(text->GetText()).empty())
            shown.emplace_back(PathOf(*text->GetSceneObject()), Trimmed(text->GetText()));
    std::sort(shown.begin(), shown.end());
    return shown;
}

// The first shown label whose text contains `wanted`, as "path 'text'".
std::optional<std::pair<std::string, std::string>> ShownContaining(const std::string& wanted)
{
    for (auto& item : ShownTexts())
        if (item.second.find(wanted) != std::string::npos)
            return item;
    return std::nullopt;
}

struct Walker
{
    std::string m_walk;
    std::string* m_failure;
    std::string m_lastTap;

    bool Done() const { return !m_failure->empty(); }

    // A picture of the next drawn frame into DWK_PATH_SHOTS, if set (only a drawn frame is read back).
    void Shot(const std::string& name)
    {
        const char* folder = std::getenv("DWK_PATH_SHOTS");
        if (!folder || !*folder)
            return;
        const std::string path = std::string(folder) + "/" + m_walk + "-" + name + ".png";
        engine::Screen::ReadPixels(engine::Rect{0.0f, 0.0f, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())},
                                   [path](std::shared_ptr<engine::Texture2D> image) {
                                       if (!image)
                                           return;
                                       const std::vector<std::uint8_t> png = engine::ImageConversion::EncodeToPNG(*image);
                                       std::ofstream(path, std::ios::binary | std::ios::trunc)
                                           .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
                                   });
    }
    void Fail(const std::string& why)
    {
        if (Done())
            return;
        *m_failure = why;
    }
    std::string Screen() const { return engine::SceneManager::GetActiveScene().Name(); }
    std::string OnScreen() const
    {
        return "on screen: " + PlayerPath::Tappables() + "; not tappable: " + PlayerPath::Untappables();
    }

    engine::Routine TapAt(engine::SceneObject& button)
    {
        const engine::Vector2 point = *PlayerPath::ScreenPoint(button);
        m_lastTap = button.Name();
        Say("on \"" + Screen() + "\" tap " + PathOf(button) + " at (" + std::to_string(static_cast<int>(point.x)) + ", " +
            std::to_string(static_cast<int>(point.y)) + ")");
        engine::Input::QueueMousePosition(point);
        engine::Input::QueueMouseButtonDown(0);
        engine::Input::QueueTouch(MOUSE_FINGER, point, engine::TouchPhase::Began);
        co_yield engine::NextFrame;
        engine::Input::QueueMousePosition(point);
        engine::Input::QueueMouseButtonUp(0);
        engine::Input::QueueTouch(MOUSE_FINGER, point, engine::TouchPhase::Ended);
        co_yield engine::NextFrame;
        co_yield engine::NextFrame;
    }

    // Taps the first of the buttons (names or labels) once it shows and stands still.
    engine::Routine Tap(std::vector<std::string> buttons, int frames = 600)
    {
        engine::SceneObject* found = nullptr;
        std::optional<engine::Vector2> last;
        int seen = 0;
        for (int frame = 0; frame < frames && !Done(); ++frame) {
            found = nullptr;
            for (const std::string& name : buttons) {
                const auto list = PlayerPath::FindButtons(name);
                if (!list.empty()) {
                    found = list.front();
                    break;
                }
            }
            const auto point = found ? PlayerPath::ScreenPoint(*found) : std::nullopt;
            if (point && last && ((*point - *last).SqrMagnitude() < 0.25f || ++seen > 60))
                break;
            last = point;
            co_yield engine::NextFrame;
        }
        if (Done())
            co_return;
        if (!found) {
            Fail("on \"" + Screen() + "\" no tappable button \"" + buttons.front() + "\"; " + OnScreen());
            co_return;
        }
        co_yield TapAt(*found);
    }

    engine::Routine Reach(std::string scene, int frames = 1800)
    {
        for (int frame = 0; frame < frames && !Loaded(scene) && !Done(); ++frame)
            co_yield engine::NextFrame;
        if (Done())
            co_return;
        if (!Loaded(scene))
            Fail("\"" + scene + "\" was not reached" + (m_lastTap.empty() ? "" : " after the tap on " + m_lastTap) + " (on \"" +
                 Screen() + "\"); " + OnScreen());
        else
            Say("reached \"" + scene + "\"");
    }

    // Waits until a shown label contains `wanted`; fails naming what shows instead.
    engine::Routine SeeText(std::string wanted, std::string what, int frames = 1200)
    {
        std::optional<std::pair<std::string, std::string>> seen;
        for (int frame = 0; frame < frames && !Done() && !(seen = ShownContaining(wanted)); ++frame)
            co_yield engine::NextFrame;
        if (Done())
            co_return;
        if (!seen) {
            std::string texts;
            for (const auto& [path, text] : ShownTexts())
                texts += (texts.empty() ? "" : ", ") + path + " '" + text + "'";
            Fail("on \"" + Screen() + "\" " + what + " does not show \"" + wanted + "\"; it reads: " + texts);
            co_return;
        }
        Say("on \"" + Screen() + "\" " + what + ": " + seen->first + " '" + seen->second + "'");
    }

    // Popups a returning player meets on the main menu (the consent question, news) are answered
    // as a player would, until the main menu's own buttons take taps.
    engine::Routine ClearMainMenu()
    {
        // The consent question comes once the backend has answered: the menu counts as free
        // once it has taken taps for a few seconds.
        int free = 0;
        for (int frame = 0; frame < 3600 && !Done(); ++frame) {
            free = Loaded("MainMenu") && !PlayerPath::FindButtons("MainMenu/PlayButton").empty() ? free + 1 : 0;
            if (free > 240)
                co_return;
            for (const char* answer : {"AcceptButton", "CloseButton", "ContinueButton", "OkButton"}) {
                const auto found = PlayerPath::FindButtons(answer);
                if (!found.empty() && PlayerPath::ScreenPoint(*found.front())) {
                    co_yield TapAt(*found.front());
                    break;
                }
            }
            co_yield engine::NextFrame;
        }
        Fail("the main menu's PlayButton never took taps; " + OnScreen());
    }

    engine::Routine WriteSave()
    {
        // Signed in first (the consent question comes after the sign-in), so the new team name
        // goes to the backend as the player's name, as the customise screen's would.
        co_yield ClearMainMenu();
        if (Done())
            co_return;
        UserState* user = PlayerStateServices::FindLiveUserState();
        SaveManager* save = FindSingleton<SaveManager>();
        if (!user || !save) {
            Fail("no live user state to save on \"MainMenu\"");
            co_return;
        }
        // What a player who has played a while holds: the fame that opens multiplayer.
        if (user->GetFameLevel() < MULTIPLAYER_FAME_LEVEL)
            user->SetFameLevel(MULTIPLAYER_FAME_LEVEL);
        if (TeamManager* teams = FindSingleton<TeamManager>())
            teams->SetPlayersTeamName(m_walk == "two-save-a" ? TEAM_A : TEAM_B);
        const std::string team = m_walk == "two-save-a" ? TEAM_A : TEAM_B;
        // The name shows once the backend has answered.
        for (int frame = 0; frame < 300; ++frame)
            co_yield engine::NextFrame;
        if (PlayerPath::ShownText("TopMenuTray/TeamName") != team) {
            Fail("the team name '" + team + "' does not show: the HUD reads '" +
                 PlayerPath::ShownText("TopMenuTray/TeamName").value_or("") + "'");
            co_return;
        }
        save->SaveUserData();
        Say(std::string("a multiplayer player's save was written: fame level ") + std::to_string(user->GetFameLevel() + 1) + ", team '" +
            (m_walk == "two-save-a" ? TEAM_A : TEAM_B) + "'");
        co_return;
    }

    // What shows now, for the trace.
    engine::Routine Look(int frames)
    {
        for (int frame = 0; frame < frames && !Done(); ++frame)
            co_yield engine::NextFrame;
        std::string texts;
        for (const auto& [path, text] : ShownTexts())
            texts += (texts.empty() ? "" : ", ") + path + " '" + text + "'";
        Say("on \"" + Screen() + "\" " + OnScreen() + "; reads: " + texts);
    }

    // The inbox: the tournament's start message is read and its button taken, which enters the
    // player in the running season.
    engine::Routine JoinTournament()
    {
        co_yield ClearMainMenu();
        co_yield Tap(Buttons("OfficeButton"));
        co_yield Reach("OfficeMenu");
        co_yield Look(300);
    }

    // From the main menu to the tournament's mode select hub.
    engine::Routine OpenMultiplayer()
    {
        co_yield ClearMainMenu();
        co_yield Tap(Buttons("MainMenu/PlayButton"));
        co_yield Reach("PlayMenu");
        // The play menu finds the running tournament (its start message comes to the inbox) and
        // then opens its entry.
        co_yield Tap(Buttons("Multiplayer/Tournament", "Multiplayer/GrandTournament", "Multiplayer/NoTournament"), 3600);
        co_yield Look(600);
    }

    // The rival row (Rival1..Rival4) whose team name reads `team` (any case), or 0.
    static int RivalRow(const std::string& team)
    {
        for (int row = 1; row <= 4; ++row) {
            const auto shown = PlayerPath::ShownText("Rival" + std::to_string(row) + "/TeamName");
            if (shown && Lower(*shown) == Lower(team))
                return row;
        }
        return 0;
    }

    // The tournament's rivals; with `team`, that team's row is found there; its match is played
    // to the results.
    engine::Routine RivalMatch(std::string team)
    {
        co_yield OpenMultiplayer();
        co_yield Reach("MultiplayerRivalMenu");
        if (Done())
            co_return;
        int row = 1;
        if (!team.empty()) {
            row = 0;
            for (int frame = 0; frame < 1200 && !(row = RivalRow(team)); ++frame)
                co_yield engine::NextFrame;
            if (!row) {
                std::string names;
                for (int other = 1; other <= 4; ++other)
                    if (const auto shown = PlayerPath::ShownText("Rival" + std::to_string(other) + "/TeamName"))
                        names += (names.empty() ? "'" : ", '") + *shown + "'";
                Fail("on \"MultiplayerRivalMenu\" no rival reads '" + team + "'; the rivals are " + (names.empty() ? "none" : names));
                co_return;
            }
        }
        // Any rival will do for the first match: one whose energy cost is more than the player
        // holds is passed over (back to the list, the next row).
        for (int tries = 0;; ++tries) {
            const std::string rival = "Rival" + std::to_string(row);
            Shot("rivals");
            for (int frame = 0; frame < 3; ++frame)
                co_yield engine::NextFrame;
            Say("on \"MultiplayerRivalMenu\" the rival " + rival + " is '" + PlayerPath::ShownText(rival + "/TeamName").value_or("") + "'");
            co_yield Tap(Buttons(rival + "/PlayButton"));
            co_yield Reach("ConfirmMatchMenu");
            for (int frame = 0; frame < 120 && !Done() && PlayerPath::FindButtons("ConfirmGold").empty(); ++frame)
                co_yield engine::NextFrame;
            if (Done() || !PlayerPath::FindButtons("ConfirmGold").empty() || !team.empty() || tries == 3)
                break;
            Say("on \"ConfirmMatchMenu\" the match costs more energy than the player holds");
            co_yield Tap(Buttons("BackButton"));
            co_yield Reach("MultiplayerRivalMenu");
            for (int frame = 0; frame < 120 && !Done(); ++frame)
                co_yield engine::NextFrame;
            row = row % 4 + 1;
        }
        co_yield Tap(Buttons("ConfirmGold"));
        co_yield Reach("MatchPrototype");
        if (Done())
            co_return;
        // Ten minutes of game time: a match takes less.
        co_yield MatchPlayPath::Play("ResultMenu", 60 * 60 * 10);
        co_yield Reach("ResultMenu", 1);
        if (Done())
            co_return;
        // The results name the rival that was played.
        const std::string played = PlayerPath::ShownText("OpponentTeamName").value_or("");
        if (!team.empty() && Lower(played) != Lower(team)) {
            Fail("on \"ResultMenu\" the opponent reads '" + played + "', not '" + team + "'");
            co_return;
        }
        Shot("results");
        Say("on \"ResultMenu\" the results of the match against '" + played + "': " + PlayerPath::ShownText("PlayerScore").value_or("?") +
            "-" + PlayerPath::ShownText("OpponentScore").value_or("?"));
    }

    // Both players' rows on the season's standings, each with its rank.
    engine::Routine Standings()
    {
        co_yield OpenMultiplayer();
        co_yield Reach("MultiplayerModeSelect");
        co_yield Tap(Buttons("LeaderboardButton"));
        co_yield Reach("LeaderboardMenu");
        // The rows around the player's own: each a team name and a rank.
        const auto rankOf = [](const std::string& team) -> std::optional<std::string> {
            for (int row = 0; row < 20; ++row) {
                const std::string peer = "Peers/Peer" + std::to_string(row);
                if (const auto name = PlayerPath::ShownText(peer + "/Details/TeamName"); name && Lower(*name) == Lower(team))
                    return PlayerPath::ShownText(peer + "/Rank").value_or("");
            }
            return std::nullopt;
        };
        for (int frame = 0; frame < 1200 && !Done() && !(rankOf(TEAM_A) && rankOf(TEAM_B)); ++frame)
            co_yield engine::NextFrame;
        if (Done())
            co_return;
        for (const char* team : {TEAM_A, TEAM_B}) {
            const auto rank = rankOf(team);
            if (!rank || rank->empty() || (*rank)[0] != '#' || rank->find('-') != std::string::npos) {
                Fail(std::string("on \"LeaderboardMenu\" no ranked row for '") + team + "'" + (rank ? " (rank '" + *rank + "')" : ""));
                co_return;
            }
            Say(std::string("on \"LeaderboardMenu\" the row of '") + team + "' reads rank " + *rank);
        }
        Shot("leaderboard");
        for (int frame = 0; frame < 3; ++frame)
            co_yield engine::NextFrame;
    }

    // After the season's end: the play menu closes the tournament, and the inbox holds its prize,
    // which is collected once.
    engine::Routine SeasonPrize()
    {
        co_yield ClearMainMenu();
        Say("on \"MainMenu\" the player holds " + PlayerPath::ShownText("Gold/Value").value_or("?") + " gold");
        co_yield Tap(Buttons("MainMenu/PlayButton"));
        co_yield Reach("PlayMenu");
        for (int frame = 0; frame < 300 && !Done(); ++frame)
            co_yield engine::NextFrame;
        co_yield Tap(Buttons("BottomMenuTray/Office"));
        co_yield Reach("OfficeMenu");
        co_yield CollectOnce("the season's prize");
    }

    // Collects the inbox's one message to collect; the gold or friend points it adds show, and
    // back in the inbox later there is nothing more to collect.
    engine::Routine CollectOnce(std::string what)
    {
        for (int frame = 0; frame < 900 && !Done() && PlayerPath::FindButtons("CollectButton").empty(); ++frame)
            co_yield engine::NextFrame;
        if (Done())
            co_return;
        if (PlayerPath::FindButtons("CollectButton").empty()) {
            Fail("on \"OfficeMenu\" " + what + " is not there to collect; " + OnScreen());
            co_return;
        }
        const auto gold = PlayerPath::ShownNumber("Gold/Value");
        const auto points = PlayerPath::ShownNumber("FriendPoints/Value");
        const auto energy = PlayerPath::ShownNumber("EnergyBar/Energy");
        co_yield Tap(Buttons("CollectButton"));
        // A tournament's prize opens its results popup, read and closed before the HUD counts it.
        for (int frame = 0; frame < 120 && !Done() && !Loaded("TournamentResultsPopup"); ++frame)
            co_yield engine::NextFrame;
        if (Loaded("TournamentResultsPopup")) {
            for (int frame = 0; frame < 300 && !PlayerPath::ShownText("TournamentResultsPopup/CurrencyWon"); ++frame)
                co_yield engine::NextFrame;
            Say("on \"TournamentResultsPopup\" '" + PlayerPath::ShownText("TournamentResultsPopup/LayoutTitle").value_or("") + "': rank " +
                PlayerPath::ShownText("TournamentResultsPopup/Rank").value_or("?") + ", won " +
                PlayerPath::ShownText("TournamentResultsPopup/CurrencyWon").value_or("?"));
            Shot("season-results");
            for (int frame = 0; frame < 3; ++frame)
                co_yield engine::NextFrame;
            co_yield Tap(Buttons("TournamentResultsPopup/CloseButton"));
        }
        for (int frame = 0; frame < 600 && !Done() && PlayerPath::ShownNumber("Gold/Value") == gold &&
                            PlayerPath::ShownNumber("FriendPoints/Value") == points && PlayerPath::ShownNumber("EnergyBar/Energy") == energy;
             ++frame)
            co_yield engine::NextFrame;
        if (Done())
            co_return;
        const auto show = [](const std::optional<long long>& value) { return value ? std::to_string(*value) : std::string("?"); };
        const std::string change = "gold " + show(gold) + " -> " + show(PlayerPath::ShownNumber("Gold/Value")) + ", friend points " +
                                   show(points) + " -> " + show(PlayerPath::ShownNumber("FriendPoints/Value")) + ", energy " + show(energy) +
                                   " -> " + show(PlayerPath::ShownNumber("EnergyBar/Energy"));
        if (PlayerPath::ShownNumber("Gold/Value") == gold && PlayerPath::ShownNumber("FriendPoints/Value") == points &&
            PlayerPath::ShownNumber("EnergyBar/Energy") == energy) {
            Fail("on \"OfficeMenu\" collecting " + what + " changed nothing on screen (" + change + ")");
            co_return;
        }
        Say("on \"OfficeMenu\" " + what + " was collected: " + change);
        Shot("collected");
        const auto after = PlayerPath::ShownNumber("Gold/Value");
        const auto pointsAfter = PlayerPath::ShownNumber("FriendPoints/Value");
        // Away and back: the inbox reads again from the backend.
        co_yield Tap(Buttons("BottomMenuTray/Play"));
        co_yield Reach("PlayMenu");
        co_yield Tap(Buttons("BottomMenuTray/Office"));
        co_yield Reach("OfficeMenu");
        for (int frame = 0; frame < 300 && !Done(); ++frame)
            co_yield engine::NextFrame;
        if (Done())
            co_return;
        if (!PlayerPath::FindButtons("CollectButton").empty() || PlayerPath::ShownNumber("Gold/Value") != after ||
            PlayerPath::ShownNumber("FriendPoints/Value") != pointsAfter)
            Fail("on \"OfficeMenu\" " + what + " can be collected again; " + OnScreen());
        else
            Say("on \"OfficeMenu\" back in the inbox " + what + " is not there to collect again");
    }

    engine::Routine Run()
    {
        if (m_walk == "two-save-a" || m_walk == "two-save-b")
            co_yield WriteSave();
        else if (m_walk == "two-first-match")
            co_yield RivalMatch("");
        else if (m_walk == "two-season-prize")
            co_yield SeasonPrize();
        else if (m_walk == "two-standings")
            co_yield Standings();
        else if (m_walk == "two-rival-match")
            co_yield RivalMatch(TEAM_A);
        else
            Fail("no two-player walk \"" + m_walk + "\"");
    }
};

}  // namespace

const std::vector<std::string>& OnlineTwoPlayerPath::Walks()
{
    static const std::vector<std::string> s_walks = {"two-save-a", "two-save-b", "two-first-match", "two-rival-match", "two-standings", "two-season-prize"};
    return s_walks;
}

bool OnlineTwoPlayerPath::Has(const std::string& walk)
{
    const auto& walks = Walks();
    return std::find(walks.begin(), walks.end(), walk) != walks.end();
}

engine::Routine OnlineTwoPlayerPath::Walk(std::string walk, std::string* failure)
{
    Walker walker;
    walker.m_walk = std::move(walk);
    walker.m_failure = failure;
    co_yield walker.Run();
}
