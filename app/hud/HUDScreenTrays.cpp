#include "app/hud/HUDScreenTrays.h"

#include <algorithm>

namespace {

using Tab = HUDForeground;

constexpr HUDTrays NONE{};
// A hub or a screen reached from one: both trays, the energy bar and the tab it is under.
constexpr HUDTrays Under(Tab tab) { return {true, true, true, tab}; }

}  // namespace

const std::vector<HUDScreenTrays::Entry>& HUDScreenTrays::Screens()
{
    static const std::vector<Entry> s_screens = {
        {"StartScreen", NONE},
        {"AppStart", NONE},
        {"LoadingScreen", NONE},
        {"MainMenu", Under(Tab::None)},
        {"Credits", NONE},

        {"OfficeMenu", Under(Tab::Office)},

        {"TeamMenu", Under(Tab::Team)},
        {"TeamSelect", Under(Tab::Team)},
        // The team's colours and name: the energy bar would only crowd its preview.
        {"CustomiseMenu", {true, true, false, Tab::Team}},
        {"FeedMenu", Under(Tab::Team)},
        {"EvolveMenu", Under(Tab::Team)},
        {"FuseMenu", Under(Tab::Team)},
        {"SellMenu", Under(Tab::Team)},
        {"GalleryMenu", Under(Tab::Team)},

        {"DraftMenu", Under(Tab::Draft)},
        // The pack opening shows what was spent; its own exit leads back, so no tab leaves it half done.
        {"CardRevealTest", {true, false, false, Tab::None}},

        {"PlayMenu", Under(Tab::Play)},
        {"AchievementsList", Under(Tab::Play)},
        {"SinglePlayerCampaign", Under(Tab::Play)},
        {"CupMatchSelectMenu", Under(Tab::Play)},
        {"CupMatchSelectMenuElite", Under(Tab::Play)},
        {"SelectTour", Under(Tab::Play)},
        {"SelectPlayer", Under(Tab::Play)},
        {"DailyCupMatchSelectMenu", Under(Tab::Play)},
        {"MultiplayerModeSelect", Under(Tab::Play)},
        {"MultiplayerNoTournament", Under(Tab::Play)},
        {"MultiplayerRivalMenu", Under(Tab::Play)},
        {"MultiplayerPVPRecords", Under(Tab::Play)},
        {"MultiplayerPrizes", Under(Tab::Play)},
        {"LeaderboardMenu", Under(Tab::Play)},
        {"TournamentLeaderboardMenu", Under(Tab::Play)},
        // The last step before a match: the currencies and the energy it costs, no way off but back.
        {"ConfirmMatchMenu", {true, false, true, Tab::None}},
        {"MatchPrototype", NONE},
        {"simulationMenu", NONE},
        {"MatchSimulation", NONE},
        // The results count up the currencies; the tabs wait for the screen after it.
        {"ResultMenu", {true, false, true, Tab::None}},
    };
    return s_screens;
}

const std::vector<std::string_view>& HUDScreenTrays::FullScreenPopups()
{
    static const std::vector<std::string_view> s_popups = {
        "CardFullScreen", "CupCompletePopup", "CupCompletePopupElite", "DraftTemporary", "FlashSale",
        "NewUserSale",    "ProfileConflictPopup", "StoryPopup", "TourSale",
    };
    return s_popups;
}

std::optional<HUDTrays> HUDScreenTrays::For(std::string_view screen)
{
    const auto& screens = Screens();
    const auto found = std::find_if(screens.begin(), screens.end(), [screen](const Entry& entry) { return entry.m_screen == screen; });
    if (found == screens.end())
        return std::nullopt;
    return found->m_trays;
}

void HUDScreenTrays::Apply(UIHUDManager& hud, const HUDTrays& trays)
{
    hud.ShowTopHUD(trays.m_top);
    hud.ShowNavigationHUD(trays.m_navigation);
    hud.ShowEnergyBar(trays.m_energyBar);
    hud.CurrentNavigationTab(trays.m_tab);
}
