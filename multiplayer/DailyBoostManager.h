#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/hud/HUDLinks.h"
#include "core/singletons/ComponentSingleton.h"
#include "powerplay/MatchLinks.h"
#include "menus/playmenu/PlayMenuLinks.h"
#include "gamedata/DailyBoost.h"

class DailyBoostData;

/// The day's boost: its effect and expiry come from the DailyBoostData record (the inbox writes
/// them), its factor and icon from the built-in table "PayloadData/daily_boosts", whose list
/// serves effect e at position e. Main thread only.
class DailyBoostManager : public ComponentSingleton,
                          public IHudDailyBoost,
                          public IMatchDailyBoost,
                          public IPlayMenuDailyBoost
{
public:
    static constexpr const char* TABLE = "PayloadData/daily_boosts";

    /// Set up with the scene; the save manager's record when not set.
    mutable std::shared_ptr<DailyBoostData> m_dailyBoostData;

    /// Reads the table again (on start and on every enabling).
    void Initialise();

    DailyBoostEffect GetActiveBoostEffect() const override;
    /// The factor of the table's entry for the record's effect; 0 beyond the table.
    float GetActiveBoostValue() const override;
    /// The factor of the extra-silver entry (7), which match rewards use on effects 7 and 8.
    float GetExtraSilverValue() const override;
    /// Empty beyond the table.
    std::string GetBoostIconForEffect(DailyBoostEffect effect) const;
    const std::vector<std::int32_t>& GetEnabledBoosts() const { return m_enabledBoosts; }
    const std::vector<DailyBoost>& GetDailyBoosts() const { return m_dailyBoosts; }
    DailyBoostData& GetDailyBoostData() const;
    /// The built-in table read as the game reads it (its loader's errors go to the console), and
    /// what the game's look-ups would miss in it: one line a problem.
    static std::vector<std::string> CheckContent();

    // The HUD's and the play menu's view of the same.
    int GetActiveBoostEffectNumber() const override { return static_cast<int>(GetActiveBoostEffect()); }
    DailyBoostEffect CurrentEffect() const override { return GetActiveBoostEffect(); }
    std::int64_t ExpiryTime() const override;

protected:
    void Start() override { Initialise(); }
    void OnEnable() override { Initialise(); }

private:
    const DailyBoost* Entry(int position) const;

    DailyBoostEffect m_currentEffect = DailyBoostEffect::BOOST_EFFECT_NOT_SET;
    std::vector<DailyBoost> m_dailyBoosts;
    std::vector<std::int32_t> m_enabledBoosts;
};
