#pragma once

#include <algorithm>

#include "engine/Random.h"

/// What the auto-play harness asks of the duel and the clutch offer. Each call uses the match's
/// own operation where the match has it (the duel's `IACanPlay1on1` flag and `OnCardClick(slot)`,
/// the manager's `GASimOnClick(true)`); where it has not, the duel has nothing to tap and a
/// clutch is decided as the automatic power play would decide it.
namespace AutoPlayDriver {

/// True (and the flag cleared) when the duel waits for the automatic player's card.
template <class Duel>
bool TakeDuelChoice(Duel& duel)
{
    if constexpr (requires { duel.IACanPlay1on1 = false; }) {
        if (!duel.IACanPlay1on1)
            return false;
        duel.IACanPlay1on1 = false;
        return true;
    } else {
        return false;
    }
}

template <class Duel>
void ClearDuelChoice(Duel& duel)
{
    if constexpr (requires { duel.IACanPlay1on1 = false; })
        duel.IACanPlay1on1 = false;
}

/// The tap on the player's card widget at `slot`, without the widget.
template <class Duel>
void TapDuelCard(Duel& duel, int slot)
{
    if constexpr (requires { duel.OnCardClick(slot); })
        duel.OnCardClick(slot);
}

/// Answers a clutch offer, the buzzer shot included, with the automatic power play.
template <class Manager>
void AnswerClutch(Manager& manager)
{
    if constexpr (requires { manager.GASimOnClick(true); }) {
        manager.GASimOnClick(true);
    } else {
        constexpr int MIN_CHANCE = 5;
        constexpr int MAX_CHANCE = 95;
        const int chance = std::clamp(manager.GetOddsPowerPlayWin(), MIN_CHANCE, MAX_CHANCE);
        const bool buzzerShot = manager.GetBuzzerShotPending();
        manager.DebugSetPowerPlayOutcome(engine::Random::Range(0, 100) < chance);
        // The match end is already queued behind a buzzer shot; any other clutch hands back to the stream.
        if (!buzzerShot)
            manager.OnEventFinished();
    }
}

}  // namespace AutoPlayDriver
