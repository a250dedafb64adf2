// The built-in cards, opponents and campaign, played against each other by the seeded auto-play
// harness in the game as dwk starts it (presentation off, the player's duel cards in slot order,
// every clutch by the automatic power play). Each match is set up through the match setup as the
// menus set up a player's, on the player's own save; the harness puts the save back after every
// round, so a pairing measures the team it started with. Each pairing prints its win rate; the
// thresholds say what a player should feel.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/content/DWKDataController.h"
#include "core/game/DWKConstants.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Engine.h"
#include "gamedata/athletes/PositionData.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/decks/OpponentManager.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "gamedata/teams/TeamManager.h"
#include "model/CampaignMapLinks.h"
#include "match/MatchSetupManager.h"
#include "match/autoplay/AutoPlayResults.h"
#include "match/autoplay/AutoPlayScenes.h"
#include "root/testing/OfflineGameRig.h"
#include "services/DWKServerManager.h"
#include "services/transactions/CardTransactions.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/UserState.h"

namespace {

const std::filesystem::path CONTENT = std::filesystem::path(DWK_SOURCE_DIR) / "content";
constexpr std::uint32_t SEED = 128;
// Enough for a share to within about two points either way.
constexpr int MATCHES = 1000;
// Far more frames than any match takes at the harness's five-fold speed.
constexpr long FRAMES_PER_MATCH = 20000;
// The starters' level after a few feeds.
constexpr int GROWN_LEVEL = 3;
// The first match of the campaign's middle zone.
constexpr int MIDDLE_OF_THE_MAP = 16;

const std::vector<int> STARTERS = {DWKConstants::INITIAL_CARD_0, DWKConstants::INITIAL_CARD_1, DWKConstants::INITIAL_CARD_2,
                                   DWKConstants::INITIAL_CARD_3, DWKConstants::INITIAL_CARD_4};

MatchSetupManager& Setup() { return *FindSingleton<MatchSetupManager>(); }
TeamManager& Teams() { return *FindSingleton<TeamManager>(); }
const CardDatabase& Database() { return *FindSingleton<CardDatabase>(); }

const SinglePlayerMatchesDataResource& Campaign()
{
    return *FindSingleton<DWKDataController>()->GetSinglePlayerMatchesDataResource();
}

/// The first card of this evolution level with this position, in file order; none without one.
const CardData* FirstCard(int evoLevel, PositionData::EAthletePosition position)
{
    for (int index = 0; index < Database().GetNumCards(); ++index)
        if (const auto card = Database().GetCardDataByIndex(index))
            if (card->GetEvoLevel() == evoLevel && card->GetAthletePosition() == position)
                return card.get();
    return nullptr;
}

/// The player's own line-up after the change, saved as the team screens save it.
void ChangeLineUp(const std::function<void(DeckData&)>& change)
{
    DeckData* deck = FindSingleton<DeckManager>()->GetDeck(DeckManager::DEFAULT_DECK);
    ASSERT_TRUE(deck);
    change(*deck);
    Teams().ReloadTeams(true);
    FindSingleton<SaveManager>()->SaveUserData();
}

/// Campaign match `id` as the map's match list and the confirm-match screen set it up; an elite id
/// is the campaign id plus the elite offset, with the map in elite mode.
void SetUpCampaignMatch(int id, bool elite)
{
    const SinglePlayerMatch* row = Campaign().GetSinglePlayerMatchData(elite ? id - MatchSetupManager::ELITE_MATCH_ID_OFFSET : id);
    ASSERT_TRUE(row);
    Teams().SetOpponent(FindSingleton<OpponentManager>()->GetOpponentByIndex(elite ? row->EliteOpponentId : row->OpponentId));
    CampaignMapMode::EliteModeStatic = elite;
    Setup().m_selectedMatchID->SetValue(id);
    Setup().SetCup(0);
    Setup().RefreshEnergyCost();
    Setup().SetSinglePlayerCupMatchIndex(id);
    Setup().EnterMatch();
}

/// A matchup against these five cards at level 1, as the multiplayer screens set it up.
void SetUpMatchUp(const std::vector<int>& cardIds)
{
    auto deck = std::make_shared<DeckData>();
    deck->SetTeamName("Mirror");
    for (int slot = 0; slot < DeckData::NUM_SLOTS; ++slot) {
        const std::unique_ptr<CardInstance> card =
            Database().InstantiateCard(cardIds[static_cast<std::size_t>(slot)], std::to_string(slot + 1), 1);
        deck->SetCardSlot(card.get(), slot);
    }
    Setup().SetCup(MatchSetupManager::MULTIPLAYER);
    Teams().SetOpponent(deck);
    Teams().ReloadTeams(false);
    Setup().RefreshEnergyCost();
    Setup().EnterMatch();
}

struct Pairing
{
    std::string m_name;
    /// Changes the fresh save's line-up, if at all, and sets the match up.
    std::function<void()> m_setUp;
};

/// The player's share of MATCHES seeded harness matches set up by the pairing, on a fresh save;
/// below 0 when the matches did not end.
double WinShare(const Pairing& pairing)
{
    OfflineGameRig game(CONTENT);
    if (game.StepToMainMenu() < 0 || !game.NameTeam("Copper Herons"))
        return -1.0;
    pairing.m_setUp();
    CampaignMapMode::EliteModeStatic = false;
    const int fameLevel = FindSingleton<UserState>()->GetFameLevel();

    AutoPlayScenes::Register({SEED, false});
    AutoPlayScenes::RoundsToPlay()->SetValue(MATCHES);
    AutoPlayScenes::CurrentRound()->SetValue(0);
    AutoPlayScenes::LoadSimulation();
    const AutoPlayResults& results = *AutoPlayScenes::Results();
    const auto last = static_cast<std::size_t>(MATCHES - 1);
    const auto finished = [&] {
        return AutoPlayScenes::CurrentRound()->Value == MATCHES - 1 && results.PlayerResults.size() > last &&
               results.PlayerResults[last] + results.OponentResults[last] > 0;
    };
    for (long frame = 0; frame < MATCHES * FRAMES_PER_MATCH && !finished(); ++frame)
        game.Engine().Step(OfflineGameRig::FRAME);
    if (!finished())
        return -1.0;
    EXPECT_EQ(FindSingleton<UserState>()->GetFameLevel(), fameLevel) << pairing.m_name << ": the team grew";
    int wins = 0;
    for (std::size_t round = 0; round <= last; ++round)
        wins += results.PlayerResults[round] > results.OponentResults[round] ? 1 : 0;
    return static_cast<double>(wins) / MATCHES;
}

TEST(ContentBalanceTest, BuiltInTeamsWinAndLoseAsTheMapRises)
{
    const std::vector<Pairing> pairings = {
        {"starters v a copy of themselves", [] { SetUpMatchUp(STARTERS); }},
        {"starters v the first campaign opponent", [] { SetUpCampaignMatch(0, false); }},
        {"starters v the middle of the map", [] { SetUpCampaignMatch(MIDDLE_OF_THE_MAP, false); }},
        {"starters v the last elite opponent",
         [] {
             SetUpCampaignMatch(Campaign().GetNumSinglePlayerMatches() - 1 + MatchSetupManager::ELITE_MATCH_ID_OFFSET, true);
         }},
        {"levelled starters v the starters",
         [] {
             SetCardLevelService* levels = FindGameService<SetCardLevelService>();
             ASSERT_TRUE(levels);
             for (const std::shared_ptr<CardInstance>& card : Teams().GetAllCardInstancesInTeam(true))
                 ASSERT_TRUE(card && levels->SetCardLevel(card->GetInstanceID(), GROWN_LEVEL, 0));
             SetUpMatchUp(STARTERS);
         }},
        // The captain, a guard, swapped for the first gold guard, as the new-user flow's first
        // draft does. The captain's slot is the one the harness plays first in every match's duels.
        {"starters with a gold captain v the starters",
         [] {
             const CardData* gold = FirstCard(3, PositionData::EAthletePosition::AthletePositionGuard);
             ASSERT_TRUE(gold);
             const std::shared_ptr<CardInstance> card = FindSingleton<CardCollection>()->AddCardInstance(
                 FindSingleton<DWKServerManager>()->GetNextInventoryID(), gold->GetID());
             ASSERT_TRUE(card);
             ChangeLineUp([&card](DeckData& deck) { deck.SetCardSlot(card.get(), 0); });
             SetUpMatchUp(STARTERS);
         }},
    };
    std::vector<double> shares;
    for (const Pairing& pairing : pairings) {
        shares.push_back(WinShare(pairing));
        std::cout << "[ balance  ] " << pairing.m_name << ": " << static_cast<int>(shares.back() * 100 + 0.5) << " % of "
                  << MATCHES << " matches\n";
        ASSERT_GE(shares.back(), 0.0) << pairing.m_name << ": the matches did not end";
    }
    const double equal = shares[0];
    // Equal teams: neither side may be favoured much (a duel's tie goes to the player).
    EXPECT_GE(equal, 0.35);
    EXPECT_LE(equal, 0.65);
    // A new player wins the first cups most of the time with the starters alone.
    EXPECT_GE(shares[1], 0.70);
    // The middle of the map needs a grown collection.
    EXPECT_LE(shares[2], 0.30);
    // The elite cups need evolved cards: the starters hardly ever win there.
    EXPECT_LE(shares[3], 0.10);
    // Feeding the team or drafting a better card is felt at once: at least ten points more.
    EXPECT_GE(shares[4], equal + 0.10);
    EXPECT_GE(shares[5], equal + 0.10);
}

}  // namespace
