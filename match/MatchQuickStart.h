#pragma once

/// Enters the player's next campaign match straight from the main menu, set up as the play menu
/// and the confirm-match screen set it up and entered the way the confirm-match screen enters it,
/// but without its energy cost: for `dwk --play-match` and the frame-time benchmark.
class MatchQuickStart
{
public:
    /// False, with nothing changed, when the game's managers are not there yet.
    static bool EnterNextCampaignMatch();
};
