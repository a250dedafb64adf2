/*
 * Checks that seeded and restored states replay their draws, that range ends are kept, and that
 * rotations are unit length and evenly spread. The tests share one global generator, so each sets
 * the state itself before drawing.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace engine {
namespace {

// Mixes the three kinds of draw, so a change in how many steps one of them takes shifts all that
// follow.
std::vector<float> Draws(int seed)
{
    Random::InitState(seed);
    std::vector<float> draws;
    for (int i = 0; i < 20; ++i) {
        draws.push_back(static_cast<float>(Random::Range(0, 1000)));
        draws.push_back(Random::Range(-1.0f, 1.0f));
        draws.push_back(Random::Value());
    }
    return draws;
}

TEST(RandomTest, SameSeedGivesTheSameSequence)
{
    const std::vector<float> first = Draws(1234);
    // Moves the state on, so the match below can only come from reseeding.
    Random::Range(0, 10);
    EXPECT_EQ(Draws(1234), first);
    EXPECT_NE(Draws(1235), first);
}

TEST(RandomTest, SeededSequenceStaysTheSameAcrossBuilds)
{
    // Seeded replays in the game depend on this exact sequence.
    Random::InitState(42);
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i)
        draws.push_back(Random::Range(0, 100));
    // Changing the seeding, the step or the mapping to a range breaks these numbers, and with them
    // existing replays.
    EXPECT_EQ(draws, (std::vector<int>{37, 85, 27, 98, 37, 49}));
}

TEST(RandomTest, SavedStateReplays)
{
    Random::InitState(7);
    const Random::State saved = Random::GetState();
    // The wide range makes an accidental match after restoring very unlikely.
    const int a = Random::Range(0, 1 << 30);
    const float b = Random::Value();
    Random::SetState(saved);
    EXPECT_EQ(Random::Range(0, 1 << 30), a);
    EXPECT_EQ(Random::Value(), b);
}

TEST(RandomTest, IntRangeExcludesItsUpperBound)
{
    Random::InitState(99);
    bool sawLo = false;
    bool sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::Range(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 3);
        sawLo |= value == -3;
        sawTop |= value == 2;
    }
    EXPECT_TRUE(sawLo);
    EXPECT_TRUE(sawTop);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The span is 2^32 - 1, so the largest remainder is 2^32 - 2 and the largest result INT_MAX -
    // 1.
    const int wide = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
}

TEST(RandomTest, FloatRangeIncludesBothEnds)
{
    // The next draw from this state has every bit set: the top of the unit range.
    Random::SetState({0, 1, 2, 0xFFFFE000u});
    // The first word is 0, so t is 0 and the draw is 0xFFFFE000 ^ 0x1FFF = 0xFFFFFFFF. Its top 24
    // bits are 16777215, which divides to exactly 1.
    EXPECT_EQ(Random::Range(2.5f, 7.25f), 7.25f);
    // The draw above advanced the state, so it is set again.
    Random::SetState({0, 1, 2, 0xFFFFE000u});
    EXPECT_EQ(Random::Value(), 1.0f);

    Random::InitState(3);
    for (int i = 0; i < 2000; ++i) {
        const float value = Random::Range(0.1f, 0.3f);
        ASSERT_GE(value, 0.1f);
        ASSERT_LE(value, 0.3f);
    }
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, UniformRotationsAreUnitAndSpreadOverAllDirections)
{
    Random::InitState(7);
    Vector3 sum = Vector3::Zero();
    constexpr int DRAWS = 4000;
    for (int i = 0; i < DRAWS; ++i) {
        const Quaternion q = Random::RotationUniform();
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
        sum += q * Vector3::Forward();
    }
    // The mean of 4000 independent unit vectors is typically about 1 / sqrt(4000) = 0.016 long,
    // well under the limit.
    EXPECT_LT((sum / static_cast<float>(DRAWS)).Magnitude(), 0.05f) << "turned forward vectors average out";
}

}  // namespace
}  // namespace engine
