#pragma once

#include <array>
#include <memory>

#include "engine/Behaviour.h"

class BoolVariable;

/// A developer panel's handlers: each line-up handler replaces the player's team with five fixed
/// cards, each a new owned card added to the collection, and saves; the cards the team held stay
/// in the collection. Nothing in the game calls it; a debug panel's buttons do.
class DebugDecks : public engine::Behaviour
{
public:
    static constexpr int LINE_UP_SIZE = 5;
    using LineUp = std::array<int, LINE_UP_SIZE>;

    static constexpr int BRONZE_LEVEL = 1;
    static constexpr int GOLD_LEVEL = 20;
    static constexpr int OP_LEVEL = 20;

    void setBronzeTeam() { SetTeam(BronzeDeckIds, BRONZE_LEVEL); }
    void setGoldTeam() { SetTeam(GoldDeckIds, GOLD_LEVEL); }
    void setOPTeam() { SetTeam(OPDeckIds, OP_LEVEL); }
    /// Inverts the power-play debug switch; nothing without one.
    void TogglePowerPlayDebug();

    /// The power-play debug switch, set up in the scene.
    std::shared_ptr<BoolVariable> m_powerPLayDebug;
    LineUp BronzeDeckIds = {342, 332, 308, 362, 113};
    LineUp GoldDeckIds = {9322, 8298, 7914, 9610, 3210};
    LineUp OPDeckIds = {12037, 11741, 11812, 11548, 11500};

private:
    /// An id the card database does not know empties its slot and adds nothing. Without the
    /// collection, database, server manager or a deck it logs an error and changes nothing.
    static void SetTeam(const LineUp& cardIds, int level);
};
