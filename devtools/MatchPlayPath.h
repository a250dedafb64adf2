#pragma once

#include <string>

#include "engine/Routine.h"
#include "engine/math/Vector2.h"

/// Plays a match on screen as a plain player would, through the engine's input queue at the
/// widgets' screen positions: in a duel it taps its offered card with the best stat for its side
/// (attack when attacking, defence when defending), it takes every clutch as a power play, in a
/// power play it swipes through the ball toward the hoop, and it taps the buttons the match shows
/// between (continue, skip). What it does is printed with the player path's prefix; at the match's
/// end it prints the score and "won" or "lost". Main thread only.
class MatchPlayPath
{
public:
    /// The campaign match (from 0) of the harder walk: the first of the map's middle zone.
    static constexpr int LATER_CAMPAIGN_MATCH = 16;

    /// Plays until the scene `after` has loaded or `frames` frames have passed; the match's random
    /// stream starts from a fixed seed. Given `lessonFailure`, a lesson's power play is swiped only
    /// as its drawn finger shows, and one that waits with no finger drawn ends the play with the
    /// reason written there.
    static engine::Routine Play(std::string after, int frames, std::string* lessonFailure = nullptr);

    /// Where a swipe starts and ends to send the ball from `ball` toward `target` (screen pixels):
    /// it passes through the ball, rising when the target is level with it.
    struct Stroke
    {
        engine::Vector2 m_from;
        engine::Vector2 m_to;
    };
    static Stroke SwipeThrough(const engine::Vector2& ball, const engine::Vector2& target, float screenHeight);
};
