/*
 * Collects the setup work of the multiplayer list screens and popups in two static entry points.
 * One passes registration on to each screen's own class, and the other checks a table of clip
 * files against the clip names expected in them. Neither keeps state, and the check does not
 * depend on registration having run. A clip renamed in a screen's code has to be renamed in this
 * table too, unless the table uses that screen's constant.
 */
#include "multiplayer/screens/MultiplayerScreenScenes.h"

#include "app/ui/ScreenParts.h"
#include "multiplayer/screens/MatchupsListPopulator.h"
#include "multiplayer/screens/PVPRecordsPopulator.h"
#include "multiplayer/screens/PrizeListPopulator.h"
#include "multiplayer/screens/TournamentPopups.h"

void MultiplayerScreenScenes::Register()
{
    MatchupsListPopulator::Register();
    PrizeListPopulator::Register();
    PVPRecordsPopulator::Register();
    TournamentNewPopupPopulator::Register();
    RingsInfoPopupLuaFunctions::Register();
    TournamentRewardPopupLuaFunctions::Register();
}

std::vector<std::string> MultiplayerScreenScenes::CheckContent()
{
    struct Screen
    {
        const char* m_file;
        std::vector<std::string> m_clips;
        const char* m_name;
    };
    // These names are joined by the league clips built in the loop below before the list is copied
    // into the table.
    std::vector<std::string> leagueClips{"tournament_new_promoted", "tournament_new_in_league", "tournament_new_popup_share_flash",
                                         "tournament_new_popup_share_on_nocode", "tournament_new_popup_share_off"};
    // Adds tournament_new_league_00 to tournament_new_league_05. The zero is part of the fixed
    // text, so this pattern suits single-digit leagues only.
    for (int league = 0; league <= 5; ++league)
        leagueClips.push_back("tournament_new_league_0" + std::to_string(league));
    const Screen screens[] = {
        {"UIAnim/MultiplayerRivalMenu/Window", {MatchupsListPopulator::OUT_CLIP}, "rival menu"},
        {"UIAnim/MultiplayerPrizes/Window", {PrizeListPopulator::OUT_CLIP}, "prize list"},
        {"UIAnim/TournamentNew/Window", leagueClips, "new tournament screen"},
        {"UIAnim/RingsInfoPopup/Window", {"rings_info_popup_share_flash", "rings_info_popup_share_on", "rings_info_popup_share_off"},
         "rings popup"},
        {"UIAnim/TournamentResultsPopup/Window",
         {"tournament_results_setpos_first", "tournament_results_setpos_gold", "tournament_results_setpos_silver",
          "tournament_results_setpos_bronze", "tournament_results_setpos_place", "tournament_results_popup_share_flash",
          "tournament_results_popup_share_on_nocode", "tournament_results_popup_share_off"},
         "tournament results popup"},
    };
    std::vector<std::string> problems;
    // Problems from all the files are gathered in table order rather than stopping at the first,
    // so one run reports everything.
    for (const Screen& screen : screens)
        for (std::string& problem : ScreenParts::MissingClips(screen.m_file, screen.m_clips, screen.m_name))
            problems.push_back(std::move(problem));
    return problems;
}
