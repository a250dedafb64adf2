// The built-in cards against a new player's salary cap. The pairings of built-in teams played
// against each other are in root/ContentBalance_test.cpp, where each match is set up as a
// player's is.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "match/testing/BuiltInContentMatches.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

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
    EXPECT_TRUE(content.LoadProblems().empty()) << content.LoadProblems().front();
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

}  // namespace
