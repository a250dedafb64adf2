// The built-in cards, opponents and campaign, played against each other by the seeded auto-play
// harness (presentation off, the player's duel cards in slot order, every clutch by the automatic
// power play). Each pairing prints its win rate; the thresholds say what a player should feel.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "match/testing/BuiltInContentMatches.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

constexpr std::uint32_t SEED = 128;
// Enough for a share to within about two points either way, in a few seconds for them all.
constexpr int MATCHES = 1000;
// The starters' level after a few feeds.
constexpr int GROWN_LEVEL = 3;
// The first match of the campaign's middle zone.
constexpr int MIDDLE_OF_THE_MAP = 16;

struct Pairing
{
    std::string m_name;
    std::shared_ptr<DeckData> m_player;
    std::shared_ptr<DeckData> m_opponent;
};

// The starters with their captain, a guard, swapped for the first gold guard, as the new-user flow's
// first draft does. The captain's slot is the one the harness plays first in every match's duels.
std::shared_ptr<DeckData> StartersWithAGoldCaptain(const BuiltInContentMatches& content)
{
    const CardData* gold = content.FirstCard(3, PositionData::EAthletePosition::AthletePositionGuard);
    if (!gold)
        return nullptr;
    const std::shared_ptr<DeckData> starters = content.Starters(1);
    std::vector<BuiltInContentMatches::Card> cards = {{gold->GetID(), 1}};
    for (int slot = 1; slot < DeckData::NUM_SLOTS; ++slot)
        cards.emplace_back(starters->GetCardSlot(slot)->GetID(), 1);
    return content.LineUp(cards);
}

int TeamValue(const DeckData& deck)
{
    int value = 0;
    for (int slot = 0; slot < DeckData::NUM_SLOTS; ++slot)
        if (const std::shared_ptr<CardInstance> card = deck.GetCardSlot(slot))
            value += card->GetCardData().GetTeamValue();
    return value;
}

TEST(ContentBalanceTest, ANewPlayersTeamFitsTheFirstSalaryCapWithAnyFirstDraftAsCaptain)
{
    BuiltInContentMatches content;
    UserStateSave fresh;
    fresh.Reset();
    EXPECT_LE(TeamValue(*content.Starters(1)), fresh.MaxTeamValue);
    // The new-user flow's first draft (silver to the first platinum) makes its card the captain.
    int captains = 0;
    for (int evoLevel = 1; evoLevel <= 6; ++evoLevel)
        for (const auto position : {PositionData::EAthletePosition::AthletePositionGuard,
                                    PositionData::EAthletePosition::AthletePositionForward,
                                    PositionData::EAthletePosition::AthletePositionCenter}) {
            const CardData* drafted = content.FirstCard(evoLevel, position);
            if (!drafted)
                continue;
            const std::shared_ptr<DeckData> starters = content.Starters(1);
            std::vector<BuiltInContentMatches::Card> cards = {{drafted->GetID(), 1}};
            for (int slot = 1; slot < DeckData::NUM_SLOTS; ++slot)
                cards.emplace_back(starters->GetCardSlot(slot)->GetID(), 1);
            EXPECT_LE(TeamValue(*content.LineUp(cards)), fresh.MaxTeamValue) << "captain " << drafted->GetID();
            ++captains;
        }
    EXPECT_EQ(captains, 18) << "every draftable evolution level has a card of each position";
}

TEST(ContentBalanceTest, BuiltInTeamsWinAndLoseAsTheMapRises)
{
    BuiltInContentMatches content;
    EXPECT_TRUE(content.LoadProblems().empty()) << content.LoadProblems().front();
    const SinglePlayerMatchesDataResource& campaign = content.Campaign();
    ASSERT_GT(campaign.GetNumSinglePlayerMatches(), MIDDLE_OF_THE_MAP);
    const SinglePlayerMatch* first = campaign.GetSinglePlayerMatchData(0);
    const SinglePlayerMatch* middle = campaign.GetSinglePlayerMatchData(MIDDLE_OF_THE_MAP);
    const SinglePlayerMatch* last = campaign.GetSinglePlayerMatchData(campaign.GetNumSinglePlayerMatches() - 1);
    const std::shared_ptr<DeckData> betterCard = StartersWithAGoldCaptain(content);
    ASSERT_TRUE(first && middle && last && betterCard);

    const std::vector<Pairing> pairings = {
        {"starters v a copy of themselves", content.Starters(1), content.Starters(1)},
        {"starters v the first campaign opponent", content.Starters(1), content.Opponent(first->OpponentId)},
        {"starters v the middle of the map", content.Starters(1), content.Opponent(middle->OpponentId)},
        {"starters v the last elite opponent", content.Starters(1), content.Opponent(last->EliteOpponentId)},
        {"levelled starters v the starters", content.Starters(GROWN_LEVEL), content.Starters(1)},
        {"starters with a gold captain v the starters", betterCard, content.Starters(1)},
    };
    std::vector<double> shares;
    for (const Pairing& pairing : pairings) {
        ASSERT_TRUE(pairing.m_player && pairing.m_opponent) << pairing.m_name;
        shares.push_back(content.WinShare(*pairing.m_player, pairing.m_opponent, MATCHES, SEED));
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
