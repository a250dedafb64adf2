#include "devtools/OnlineTwoPlayerPath.h"

#include <algorithm>
#include <optional>

#include "devtools/MatchPlayPath.h"
#include "devtools/PlayerPath.h"
#include "devtools/WalkSteps.h"
#include "devtools/WalkText.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "core/singletons/SingletonsManager.h"
#include "gamedata/teams/TeamManager.h"
#include "multiplayer/social/FacebookFriendHolder.h"
#include "multiplayer/social/SocialGiftingManager.h"
#include "backend/User.h"
#include "platform/social/DesktopSocial.h"
#include "platform/social/NativeSocial.h"
#include "services/AccountSession.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

using WalkText::Buttons;
using WalkText::Loaded;
using WalkText::Lower;
using WalkText::Trimmed;
using WalkSteps::ButtonWait;
using WalkSteps::OnScreen;
using WalkSteps::PathOf;
using WalkSteps::PointText;
using WalkSteps::Say;
using WalkSteps::TapPoint;

// Fame levels count from 0 in the save; multiplayer opens at the fourth.
constexpr std::int32_t MULTIPLAYER_FAME_LEVEL = 3;
// Team names no built-in team has, one a device, so each player's team is told from the other's.
constexpr const char* TEAM_A = "Harbour Hawks";
constexpr const char* TEAM_B = "Valley Stags";
// A's second device, before A's account comes to it.
constexpr const char* TEAM_C = "Orchard Owls";

// A number read off the screen, or "?" when none shows.
std::string NumberText(const std::optional<long long>& value) { return value ? std::to_string(*value) : std::string("?"); }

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

struct Walker
{
    std::string m_walk;
    std::string* m_failure;
    std::string m_lastTap;

    bool Done() const { return !m_failure->empty(); }

    // A picture of the next drawn frame into DWK_PATH_SHOTS, if set.
    void Shot(const std::string& name)
    {
        const std::string folder = WalkSteps::ShotFolder();
        if (!folder.empty())
            WalkSteps::Picture(folder + "/" + m_walk + "-" + name + ".png");
    }
    void Fail(const std::string& why)
    {
        if (Done())
            return;
        *m_failure = why;
    }
    std::string Screen() const { return engine::SceneManager::GetActiveScene().Name(); }

    engine::Routine TapAt(engine::SceneObject& button)
    {
        const engine::Vector2 point = *PlayerPath::ScreenPoint(button);
        m_lastTap = button.Name();
        Say("on \"" + Screen() + "\" tap " + PathOf(button) + " at " + PointText(point));
        co_yield TapPoint(point);
    }

    // Taps the first of the buttons (names or labels) once it shows and stands still.
    engine::Routine Tap(std::vector<std::string> buttons, int frames = 600)
    {
        ButtonWait wait(buttons);
        for (int frame = 0; frame < frames && !Done() && !wait.Ready(); ++frame)
            co_yield engine::NextFrame;
        if (Done())
            co_return;
        if (!wait.Found()) {
            Fail(WalkSteps::NoButton(Screen(), buttons.front()));
            co_return;
        }
        co_yield TapAt(*wait.Found());
    }

    engine::Routine Reach(std::string scene, int frames = 1800)
    {
        for (int frame = 0; frame < frames && !Loaded(scene) && !Done(); ++frame)
            co_yield engine::NextFrame;
        if (Done())
            co_return;
        if (!Loaded(scene))
            Fail(WalkSteps::NotReached(scene, m_lastTap));
        else
            Say("reached \"" + scene + "\"");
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
            for (const char* answer : {"AcceptButton", "CloseButton", "ContinueButton", "OkButton", "noCloudSaveDetectedPopup/LayoutOk"}) {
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
        const std::string team = m_walk == "two-save-a" ? TEAM_A : m_walk == "two-save-c" ? TEAM_C : TEAM_B;
        if (TeamManager* teams = FindSingleton<TeamManager>())
            teams->SetPlayersTeamName(team);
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
            team + "'");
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
        const std::string change = "gold " + NumberText(gold) + " -> " + NumberText(PlayerPath::ShownNumber("Gold/Value")) +
                                   ", friend points " + NumberText(points) + " -> " +
                                   NumberText(PlayerPath::ShownNumber("FriendPoints/Value")) + ", energy " + NumberText(energy) +
                                   " -> " + NumberText(PlayerPath::ShownNumber("EnergyBar/Energy"));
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

    // The person the desktop social stand-in is signed in as on this device: each player is one of
    // their own, and a player's second device signs in as that player.
    static void SocialPerson(const std::string& person)
    {
        if (const auto desktop = std::dynamic_pointer_cast<DesktopFacebookSdk>(NativeSocial::Facebook()))
            desktop->SetTestAccount({"desktop-facebook-token-" + person, "desktop-facebook-user-" + person, {}, "facebook", {}});
    }

    // From the main menu to the multiplayer mode select screen and its friends popup.
    engine::Routine OpenFriends()
    {
        co_yield OpenMultiplayer();
        // Before the first match the tournament opens on the rivals; their back button leads on.
        if (Loaded("MultiplayerRivalMenu")) {
            co_yield Tap(Buttons("MultiplayerRivalMenu/BackButton"));
            for (int frame = 0; frame < 120 && !Done() && Loaded("MultiplayerRivalMenu"); ++frame)
                co_yield engine::NextFrame;
        }
        co_yield Reach("MultiplayerModeSelect");
        co_yield Tap(Buttons("SocialButton"));
        co_yield Reach("MultiplayerPopupSocial");
        for (int frame = 0; frame < 120 && !Done(); ++frame)
            co_yield engine::NextFrame;
    }

    // The friends popup's invite button signs a guest in with the social network.
    engine::Routine SocialSignIn()
    {
        co_yield OpenFriends();
        if (Done())
            co_return;
        Shot("friends-before");
        for (int frame = 0; frame < 3; ++frame)
            co_yield engine::NextFrame;
        co_yield Tap(Buttons("MultiplayerPopupSocial/InviteButton"));
        for (int frame = 0; frame < 1800 && !Done() && AccountSession::PrimaryServiceType() != "facebook"; ++frame)
            co_yield engine::NextFrame;
        if (Done())
            co_return;
        if (AccountSession::PrimaryServiceType() != "facebook") {
            Fail("the invite button did not sign in with the social network (the account's sign-in is '" +
                 AccountSession::PrimaryServiceType() + "'); " + OnScreen());
            co_return;
        }
        const auto user = AccountSession::CurrentUser();
        Say("signed in with the social network as account " + (user ? std::to_string(user->OrvaneID()) : std::string("?")));
        co_yield Look(300);
    }

    // The friends popup's rows that show a friend, in row order.
    static std::vector<FacebookFriendHolder*> FriendRows()
    {
        std::vector<FacebookFriendHolder*> rows;
        for (FacebookFriendHolder* row : engine::Object::FindObjectsOfType<FacebookFriendHolder>())
            if (row->GetSceneObject()->ActiveInHierarchy() && row->FriendData() && row->UsernameText &&
                !Trimmed(row->UsernameText->GetText()).empty())
                rows.push_back(row);
        std::sort(rows.begin(), rows.end(), [](FacebookFriendHolder* x, FacebookFriendHolder* y) {
            return x->GetSceneObject()->Name() < y->GetSceneObject()->Name();
        });
        return rows;
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& part) { return part && part->ActiveInHierarchy(); }
    static std::string RowText(FacebookFriendHolder& row)
    {
        std::string text = "'" + Trimmed(row.UsernameText->GetText()) + "'";
        text += Shown(row.CheckBoxFull) ? " ticked" : Shown(row.CheckBoxEmpty) ? " not ticked" : " without a check box";
        if (Shown(row.TextResend))
            text += ", '" + PlayerPath::ShownText(PathOf(*row.TextResend)).value_or("") + " " +
                    PlayerPath::ShownText(PathOf(*row.TextResendTime)).value_or("") + "'";
        return text;
    }

    // The popup's one friend row, once the friends list has filled it.
    engine::Routine WaitForFriend(FacebookFriendHolder** found)
    {
        *found = nullptr;
        for (int frame = 0; frame < 600 && !Done() && FriendRows().empty(); ++frame)
            co_yield engine::NextFrame;
        if (Done())
            co_return;
        const auto rows = FriendRows();
        if (rows.size() != 1) {
            Fail("the friends popup shows " + std::to_string(rows.size()) + " friends, not the other player; " + OnScreen());
            co_return;
        }
        *found = rows.front();
        Say("on \"MultiplayerPopupSocial\" the friend row " + rows.front()->GetSceneObject()->Name() + " reads " + RowText(*rows.front()));
    }

    // A sends energy to B, ticked on the friends popup; A's friend points rise and the popup closes.
    engine::Routine Gift()
    {
        co_yield OpenFriends();
        FacebookFriendHolder* row = nullptr;
        co_yield WaitForFriend(&row);
        if (Done())
            co_return;
        if (!Shown(row->CheckBoxFull)) {
            co_yield TapAt(*row->GetSceneObject());
            Say("the friend row now reads " + RowText(*row));
        }
        if (!Shown(row->CheckBoxFull)) {
            Fail("the friend row does not tick: " + RowText(*row));
            co_return;
        }
        Shot("friends");
        for (int frame = 0; frame < 3; ++frame)
            co_yield engine::NextFrame;
        const auto points = PlayerPath::ShownNumber("FriendPoints/Value");
        const std::string friendId = std::to_string(row->FriendData()->OrvaneID());
        co_yield Tap(Buttons("MultiplayerPopupSocial/SendButton"));
        for (int frame = 0; frame < 600 && !Done() && Loaded("MultiplayerPopupSocial"); ++frame)
            co_yield engine::NextFrame;
        if (Done())
            co_return;
        if (Loaded("MultiplayerPopupSocial")) {
            Fail("the friends popup stayed open after the energy was sent; " + OnScreen());
            co_return;
        }
        co_yield Reach("MultiplayerModeSelect");
        for (int frame = 0; frame < 300 && !Done() && PlayerPath::ShownNumber("FriendPoints/Value") == points; ++frame)
            co_yield engine::NextFrame;
        const SocialGiftingManager* gifting = FindSingleton<SocialGiftingManager>();
        if (!points || PlayerPath::ShownNumber("FriendPoints/Value") <= points) {
            Fail("sending the energy did not add friend points on the HUD (" + NumberText(points) + " -> " +
                 NumberText(PlayerPath::ShownNumber("FriendPoints/Value")) + ")");
            co_return;
        }
        Say("the energy was sent and the popup closed: friend points " + NumberText(points) + " -> " +
            NumberText(PlayerPath::ShownNumber("FriendPoints/Value")) + "; the friend waits " +
            std::to_string(gifting ? gifting->GetCooldownTimeRemainingForFriend(friendId) : -1) + " s");
    }

    // Later, A's friends popup shows B in the cooldown: not tickable, with the time until A may send again.
    engine::Routine GiftCooldown()
    {
        co_yield OpenFriends();
        FacebookFriendHolder* row = nullptr;
        co_yield WaitForFriend(&row);
        if (Done())
            co_return;
        Shot("cooldown");
        for (int frame = 0; frame < 3; ++frame)
            co_yield engine::NextFrame;
        if (row->Enabled() || Shown(row->CheckBoxFull) || !Shown(row->TextResend) ||
            PlayerPath::ShownText(PathOf(*row->TextResendTime)).value_or("").empty()) {
            Fail("the friend gifted today is not shown waiting: " + RowText(*row));
            co_return;
        }
        // A tap on the waiting row does not tick it.
        co_yield TapAt(*row->GetSceneObject());
        if (Shown(row->CheckBoxFull)) {
            Fail("the waiting friend's row ticks: " + RowText(*row));
            co_return;
        }
        Say("on \"MultiplayerPopupSocial\" the friend gifted today waits, not tickable: " + RowText(*row));
    }

    // What a player who has played a while holds: less energy than the most, so a gift can be taken.
    engine::Routine SpendEnergy()
    {
        co_yield ClearMainMenu();
        if (Done())
            co_return;
        UserState* user = PlayerStateServices::FindLiveUserState();
        SaveManager* save = FindSingleton<SaveManager>();
        if (!user || !save) {
            Fail("no live user state to save on \"MainMenu\"");
            co_return;
        }
        user->SetEnergy(std::max(0, user->GetMaxEnergy() - 6));
        save->SaveUserData();
        for (int frame = 0; frame < 120 && !Done(); ++frame)
            co_yield engine::NextFrame;
        Say("the player's energy was spent down to " + std::to_string(user->GetEnergy()) + " of " + std::to_string(user->GetMaxEnergy()) +
            "; the HUD reads " + PlayerPath::ShownText("EnergyBar/Energy").value_or("?"));
    }

    // The Collect button of the inbox row that reads as a friend's energy gift, or none.
    static engine::SceneObject* GiftCollectButton()
    {
        for (int row = 0; row < 8; ++row) {
            const std::string part = "/List/Row" + std::to_string(row) + "/";
            bool gift = false;
            for (const auto& [path, text] : ShownTexts())
                gift = gift || (path.find(part) != std::string::npos && text.find("sent you energy") != std::string::npos);
            if (!gift)
                continue;
            for (engine::SceneObject* button : PlayerPath::FindButtons("CollectButton"))
                if (PathOf(*button).find(part) != std::string::npos)
                    return button;
        }
        return nullptr;
    }

    // B's inbox holds A's energy; Collect is tapped twice, the HUD's energy rises once.
    engine::Routine GiftCollect()
    {
        co_yield ClearMainMenu();
        co_yield Tap(Buttons("MainMenu/PlayButton"));
        co_yield Reach("PlayMenu");
        co_yield Tap(Buttons("BottomMenuTray/Office"));
        co_yield Reach("OfficeMenu");
        for (int frame = 0; frame < 900 && !Done() && !GiftCollectButton(); ++frame)
            co_yield engine::NextFrame;
        if (Done())
            co_return;
        if (!GiftCollectButton()) {
            Fail("on \"OfficeMenu\" the energy gift is not there to collect; " + OnScreen());
            co_return;
        }
        co_yield Look(1);
        Shot("inbox");
        for (int frame = 0; frame < 3; ++frame)
            co_yield engine::NextFrame;
        const auto energy = PlayerPath::ShownNumber("EnergyBar/Energy");
        engine::SceneObject* collect = GiftCollectButton();
        {
            std::string row;
            for (const auto& [path, text] : ShownTexts())
                if (path.find(PathOf(*collect->GetTransform()->Parent()->GetSceneObject()) + "/") != std::string::npos)
                    row += (row.empty() ? "'" : ", '") + text + "'";
            Say("on \"OfficeMenu\" the gift's row reads " + row);
        }
        const auto point = PlayerPath::ScreenPoint(*collect);
        co_yield TapAt(*collect);
        // The same spot again at once, as an impatient player does.
        if (point) {
            Say("the same spot is tapped again at once");
            co_yield TapPoint(*point);
        }
        for (int frame = 0; frame < 600 && !Done() && PlayerPath::ShownNumber("EnergyBar/Energy") == energy; ++frame)
            co_yield engine::NextFrame;
        for (int frame = 0; frame < 300 && !Done(); ++frame)
            co_yield engine::NextFrame;
        if (Done())
            co_return;
        const auto after = PlayerPath::ShownNumber("EnergyBar/Energy");
        if (!energy || !after || *after != *energy + 3) {
            Fail("collecting the energy gift twice took the HUD's energy from " + NumberText(energy) + " to " + NumberText(after) +
                 ", not 3 more");
            co_return;
        }
        Shot("collected");
        Say("on \"OfficeMenu\" the energy gift was collected once: energy " + NumberText(energy) + " -> " + NumberText(after));
        co_yield GiftGone(*after);
    }

    // Back in the inbox (or after a restart) the gift is not there, and the energy stays.
    engine::Routine GiftGone(std::optional<long long> energy)
    {
        if (!Loaded("OfficeMenu")) {
            co_yield ClearMainMenu();
            co_yield Tap(Buttons("MainMenu/PlayButton"));
            co_yield Reach("PlayMenu");
        } else {
            co_yield Tap(Buttons("BottomMenuTray/Play"));
            co_yield Reach("PlayMenu");
        }
        if (!energy)
            energy = PlayerPath::ShownNumber("EnergyBar/Energy");
        co_yield Tap(Buttons("BottomMenuTray/Office"));
        co_yield Reach("OfficeMenu");
        for (int frame = 0; frame < 600 && !Done(); ++frame)
            co_yield engine::NextFrame;
        if (Done())
            co_return;
        const auto now = PlayerPath::ShownNumber("EnergyBar/Energy");
        if (GiftCollectButton() || now != energy)
            Fail("on \"OfficeMenu\" the energy gift can be collected again (energy " + NumberText(now) + "); " + OnScreen());
        else
            Say("on \"OfficeMenu\" the energy gift is not there to collect again; energy " + std::to_string(now.value_or(0)));
    }

    // A signed-in player comes back to the multiplayer screens, where the game saves to the cloud.
    engine::Routine PlayOn()
    {
        co_yield OpenMultiplayer();
        co_yield Reach("MultiplayerModeSelect");
        for (int frame = 0; frame < 300 && !Done(); ++frame)
            co_yield engine::NextFrame;
        Say("on \"MultiplayerModeSelect\" as account " + std::to_string(AccountSession::CurrentUser() ? AccountSession::CurrentUser()->OrvaneID() : 0) +
            " (" + AccountSession::PrimaryServiceType() + "), team '" + PlayerPath::ShownText("TopMenuTray/TeamName").value_or("?") + "', cash " +
            PlayerPath::ShownText("Cash/Value").value_or("?"));
    }

    // A's account comes to A's second device through the social sign-in: the device's own save
    // and A's cloud save differ, the player keeps the cloud's, and the HUD then shows A's team.
    engine::Routine Restore()
    {
        co_yield ClearMainMenu();
        if (Done())
            co_return;
        const auto before = AccountSession::CurrentUser();
        const std::string guest = before ? std::to_string(before->OrvaneID()) : "?";
        Say("on \"MainMenu\" this device's own save: team '" + PlayerPath::ShownText("TopMenuTray/TeamName").value_or("?") + "', cash " +
            PlayerPath::ShownText("Cash/Value").value_or("?") + " (account " + guest + ")");
        co_yield OpenFriends();
        co_yield Tap(Buttons("MultiplayerPopupSocial/InviteButton"));
        // The social account is A's: the device signs in to it, and the popup stays until closed.
        const auto signedIn = [&guest] {
            const auto now = AccountSession::CurrentUser();
            return now && std::to_string(now->OrvaneID()) != guest && AccountSession::PrimaryServiceType() == "facebook";
        };
        for (int frame = 0; frame < 1800 && !Done() && !signedIn(); ++frame)
            co_yield engine::NextFrame;
        if (Done())
            co_return;
        if (!signedIn()) {
            Fail("the social sign-in did not bring the social account to this device (account " + guest + " stays); " + OnScreen());
            co_return;
        }
        Say("the social sign-in brought account " + std::to_string(AccountSession::CurrentUser()->OrvaneID()) + " to this device");
        co_yield Tap(Buttons("MultiplayerPopupSocial/CloseButton"));
        co_yield Reach("ProfileConflictPopup", 1800);
        if (Done())
            co_return;
        for (int frame = 0; frame < 60 && !Done(); ++frame)
            co_yield engine::NextFrame;
        const auto view = [](const std::string& side) {
            return PlayerPath::ShownText("ConflictPanel/" + side + "/Cash").value_or("?") + ", " +
                   PlayerPath::ShownText("ConflictPanel/" + side + "/Gold").value_or("?") + ", matches " +
                   PlayerPath::ShownText("ConflictPanel/" + side + "/Matches").value_or("?") + ", account " +
                   PlayerPath::ShownText("ConflictPanel/" + side + "/Id").value_or("?");
        };
        const std::string cloudCash = PlayerPath::ShownText("ConflictPanel/CloudView/Cash").value_or("");
        Say("on \"ProfileConflictPopup\" this device: " + view("LocalView") + "; the cloud: " + view("CloudView"));
        Shot("conflict");
        for (int frame = 0; frame < 3; ++frame)
            co_yield engine::NextFrame;
        co_yield Tap(Buttons("ProfileConflictPopup/ConflictPanel/CloudButton"));
        for (int frame = 0; frame < 60 && !Done(); ++frame)
            co_yield engine::NextFrame;
        Say("on \"ProfileConflictPopup\" the cloud's save is chosen: " +
            PlayerPath::ShownText("ConfirmPanel/SelectedView/Cash").value_or("?"));
        Shot("confirm");
        for (int frame = 0; frame < 3; ++frame)
            co_yield engine::NextFrame;
        co_yield Tap(Buttons("ProfileConflictPopup/ConfirmPanel/ConfirmButton"));
        for (int frame = 0; frame < 600 && !Done() && Loaded("ProfileConflictPopup"); ++frame)
            co_yield engine::NextFrame;
        co_yield Reach("MainMenu");
        if (Done())
            co_return;
        // The restore's notice is read and closed.
        for (int frame = 0; frame < 300 && !Done(); ++frame) {
            const auto ok = PlayerPath::FindButtons("ErrorPopup/CloseButton");
            if (!ok.empty()) {
                co_yield Look(1);
                Shot("restored");
                for (int wait = 0; wait < 3; ++wait)
                    co_yield engine::NextFrame;
                co_yield TapAt(*ok.front());
                break;
            }
            co_yield engine::NextFrame;
        }
        for (int frame = 0; frame < 300 && !Done() && PlayerPath::ShownText("TopMenuTray/TeamName") != std::string(TEAM_A); ++frame)
            co_yield engine::NextFrame;
        if (Done())
            co_return;
        const std::string team = PlayerPath::ShownText("TopMenuTray/TeamName").value_or("");
        const std::string cash = PlayerPath::ShownText("Cash/Value").value_or("");
        const auto user = AccountSession::CurrentUser();
        const std::string account = user ? std::to_string(user->OrvaneID()) : "?";
        if (team != TEAM_A || cloudCash.find(cash) == std::string::npos) {
            Fail("after keeping the cloud's save the HUD reads team '" + team + "', cash " + cash + " (the cloud's: " + cloudCash + ")");
            co_return;
        }
        Say("on \"MainMenu\" the kept save shows: team '" + team + "', cash " + cash + ", account " + account);
        Shot("kept");
        for (int frame = 0; frame < 3; ++frame)
            co_yield engine::NextFrame;
    }

    engine::Routine Run()
    {
        if (m_walk == "two-social-a" || m_walk == "two-gift" || m_walk == "two-gift-cooldown" || m_walk == "two-restore")
            SocialPerson("a");
        else if (m_walk == "two-social-b" || m_walk == "two-gift-collect" || m_walk == "two-gift-gone")
            SocialPerson("b");

        if (m_walk == "two-save-a" || m_walk == "two-save-b" || m_walk == "two-save-c")
            co_yield WriteSave();
        else if (m_walk == "two-first-match")
            co_yield RivalMatch("");
        else if (m_walk == "two-season-prize")
            co_yield SeasonPrize();
        else if (m_walk == "two-standings")
            co_yield Standings();
        else if (m_walk == "two-rival-match")
            co_yield RivalMatch(TEAM_A);
        else if (m_walk == "two-social-a" || m_walk == "two-social-b")
            co_yield SocialSignIn();
        else if (m_walk == "two-gift")
            co_yield Gift();
        else if (m_walk == "two-gift-cooldown")
            co_yield GiftCooldown();
        else if (m_walk == "two-spend-energy")
            co_yield SpendEnergy();
        else if (m_walk == "two-gift-collect")
            co_yield GiftCollect();
        else if (m_walk == "two-gift-gone")
            co_yield GiftGone(std::nullopt);
        else if (m_walk == "two-restore")
            co_yield Restore();
        else if (m_walk == "two-play-on")
            co_yield PlayOn();
        else
            Fail("no two-player walk \"" + m_walk + "\"");
    }
};

}  // namespace

const std::vector<std::string>& OnlineTwoPlayerPath::Walks()
{
    static const std::vector<std::string> s_walks = {"two-save-a", "two-save-b", "two-first-match", "two-rival-match", "two-standings", "two-season-prize",
                                                      "two-social-a", "two-social-b", "two-gift", "two-gift-cooldown",
                                                      "two-spend-energy", "two-gift-collect", "two-gift-gone", "two-save-c",
                                                      "two-restore", "two-play-on"};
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
