/*
 * Checks the geometry of SwipeThrough for targets above, beside, below and on the ball. Each case
 * computes one stroke and tests its length, its rise, and where the ball lies along it; the aim is
 * compared only where the target is high enough to be followed directly.
 */
#include "devtools/MatchPlayPath.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

namespace {

constexpr float SCREEN_HEIGHT = 960.0f;

struct SwipeCase
{
    const char* m_name;
    engine::Vector2 m_ball;
    engine::Vector2 m_target;
};

class MatchPlayPathSwipeTest : public ::testing::TestWithParam<SwipeCase> {};

// The swipe must cross the ball (a defender's swipe is judged by its distance to the ball), rise
// on screen and be long enough to count as a swipe.
TEST_P(MatchPlayPathSwipeTest, TheSwipeCrossesTheBallRisingTowardTheTarget)
{
    const SwipeCase& c = GetParam();
    const MatchPlayPath::Stroke stroke = MatchPlayPath::SwipeThrough(c.m_ball, c.m_target, SCREEN_HEIGHT);
    const engine::Vector2 along = stroke.m_to - stroke.m_from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // The stroke spans 0.06 + 0.22 of the height, 268.8 pixels here, against a required 144.
    EXPECT_GE(length, 0.15f * SCREEN_HEIGHT) << c.m_name;
    EXPECT_GT(along.y, 0.0f) << c.m_name;
    // The ball lies on the segment, between its ends.
    const engine::Vector2 toBall = c.m_ball - stroke.m_from;
    // Divided by the length, the cross product is the ball's distance in pixels from the stroke's
    // line.
    const float cross = along.x * toBall.y - along.y * toBall.x;
    EXPECT_NEAR(cross / length, 0.0f, 0.5f) << c.m_name;
    // The ball's place along the stroke, 0 at its start and 1 at its end; about 0.06 / 0.28 = 0.21
    // is expected.
    const float t = (along.x * toBall.x + along.y * toBall.y) / (length * length);
    EXPECT_GT(t, 0.0f) << c.m_name;
    EXPECT_LT(t, 1.0f) << c.m_name;
    // Flatter targets have their direction lifted, so their aim is not compared. The strict
    // comparison also leaves out the target on the ball (0 > 0 is false), whose zero aim length
    // would otherwise be a divisor.
    const bool targetAbove = c.m_target.y - c.m_ball.y > 0.5f * std::fabs(c.m_target.x - c.m_ball.x);
    if (targetAbove) {
        // Aimed at the target: the direction is the ball-to-target direction.
        const engine::Vector2 aim = c.m_target - c.m_ball;
        const float aimLength = std::sqrt(aim.x * aim.x + aim.y * aim.y);
        EXPECT_NEAR((along.x * aim.x + along.y * aim.y) / (length * aimLength), 1.0f, 1e-4f) << c.m_name;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, MatchPlayPathSwipeTest,
                         ::testing::Values(SwipeCase{"hoop straight above", {270, 100}, {270, 700}},
                                           SwipeCase{"hoop up and to the left", {300, 90}, {120, 640}},
                                           SwipeCase{"target level with the ball", {200, 400}, {500, 400}},
                                           SwipeCase{"target below the ball", {270, 600}, {270, 200}},
                                           SwipeCase{"target on the ball", {270, 300}, {270, 300}}),
                         [](const ::testing::TestParamInfo<SwipeCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names: "hoop straight above" becomes "hoop_straight_above".
                             std::string name = info.param.m_name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

}  // namespace
