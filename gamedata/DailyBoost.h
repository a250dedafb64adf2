#pragma once

#include <cstdint>
#include <string>

/// The boost in force for a day; what each changes is up to the subsystem that applies it.
enum class DailyBoostEffect : std::int32_t
{
    BOOST_EFFECT_NOT_SET = 0,
    BOOST_EFFECT_SOCIAL = 1,
    BOOST_EFFECT_EVO_DRAFT = 2,
    BOOST_EFFECT_FAME = 3,
    BOOST_EFFECT_ENERGY_TIME = 4,
    BOOST_EFFECT_XP = 5,
    BOOST_EFFECT_CASH_DRAFT = 6,
    BOOST_EFFECT_EXTRA_SILVER_FOR_MATCHES = 7,
    BOOST_EFFECT_TOURNAMENT_LAST_DAY = 8,
    /// One past the last effect.
    BOOST_EFFECT_END = 9,
};

/// One boost definition: its effect, its factor and the name of its icon.
struct DailyBoost
{
    DailyBoost(DailyBoostEffect boostEffect, float boostValue, std::string boostIcon)
        : BoostEffect(boostEffect)
        , BoostValue(boostValue)
        , BoostIcon(std::move(boostIcon))
    {
    }

    DailyBoostEffect BoostEffect;
    float BoostValue;
    std::string BoostIcon;
};
