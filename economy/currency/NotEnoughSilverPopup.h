#pragma once

#include <string_view>

#include "engine/Behaviour.h"

/// The popup "NotEnoughSilverPopup": opened instead of a feed, a trade-up or a matchup refresh
/// that the player's silver (cash) does not cover. It says so and closes with OK; nothing is
/// bought or charged from it.
class NotEnoughSilverPopup : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE_NAME = "NotEnoughSilverPopup";
    static constexpr std::string_view TITLE_KEY = "NOT_ENOUGH_SILVER_TITLE";
    static constexpr std::string_view MESSAGE_KEY = "NOT_ENOUGH_SILVER_MESSAGE";
    static constexpr std::string_view OK_KEY = "OK";

    static void Register();

    /// Closes the popup through the navigation.
    void OkOnClick();
};
