#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

class AutoPlayPlayerState;
class AutoPlayResults;
class IntVariable;

/// How the auto-play scenes are built.
struct AutoPlaySettings
{
    /// Each round seeds the engine's generator from this and the round number before its match is
    /// built, so a run replays with the same frame step; without it the generator runs on.
    std::optional<std::uint32_t> m_seed;
    /// Off: the simulated match has no windows, effects or sounds.
    bool m_presentation = false;
};

/// The harness's scenes "simulationMenu" and "MatchSimulation", and what they share across the
/// reloads of a run: the rounds to play, the current round, the results and the player's save as
/// the run found it.
class AutoPlayScenes
{
public:
    static constexpr std::string_view MENU_SCENE = "simulationMenu";
    static constexpr std::string_view SIMULATION_SCENE = "MatchSimulation";

    /// Registers both builders; a later call replaces the settings and starts fresh shared state.
    static void Register(AutoPlaySettings settings = {});
    static const AutoPlaySettings& Settings();
    static std::shared_ptr<IntVariable> RoundsToPlay();
    static std::shared_ptr<IntVariable> CurrentRound();
    static std::shared_ptr<AutoPlayResults> Results();
    static std::shared_ptr<AutoPlayPlayerState> PlayerState();
    /// Loads the simulation scene at the harness's play speed, which its first frame already uses.
    static void LoadSimulation();
    /// The generator's seed for a round of a seeded run.
    static int RoundSeed(std::uint32_t seed, int round);
};
