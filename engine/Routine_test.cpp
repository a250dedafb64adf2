/*
 * Drives coroutine bodies by hand: a MoveNext resumes the body up to its next co_yield, and
 * Current then tells what it waits for. The small bodies leave traces, a list of steps or a count
 * of destructor runs, from which the tests read how far a body got and when its frame was
 * destroyed. No engine or clock runs here, so the waits are inspected and not waited out.
 */
#include "engine/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

Routine Counting(std::vector<int>& steps)
{
    steps.push_back(1);
    co_yield NextFrame;
    steps.push_back(2);
    co_yield WaitForSeconds{0.5f};
    steps.push_back(3);
}

TEST(RoutineTest, BodyStartsAtFirstMoveNextAndReportsEachWait)
{
    std::vector<int> steps;
    // The frame keeps a reference to steps, so the vector must outlive the routine.
    Routine routine = Counting(steps);
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(routine.Done());

    ASSERT_TRUE(routine.MoveNext());
    EXPECT_EQ(routine.Current().Kind(), WaitKind::NextFrame);
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_EQ(routine.Current().Kind(), WaitKind::Seconds);
    EXPECT_FLOAT_EQ(routine.Current().Seconds(), 0.5f);
    // The third call runs the last push_back and falls off the end: false means there is no
    // further wait, not that nothing ran.
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_TRUE(routine.Done());
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
}

struct Guard
{
    int* m_count;
    ~Guard() { ++*m_count; }
};

Routine Guarded(int* destroyed)
{
    Guard guard{destroyed};
    co_yield NextFrame;
    co_yield NextFrame;
}

TEST(RoutineTest, DestroyingASuspendedRoutineRunsItsLocalsDestructors)
{
    int destroyed = 0;
    {
        // The inner block ends while the body is suspended at its first co_yield, so guard can
        // only be destroyed along with the frame.
        Routine routine = Guarded(&destroyed);
        ASSERT_TRUE(routine.MoveNext());
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(RoutineTest, MovedRoutineKeepsItsFrame)
{
    int destroyed = 0;
    Routine first = Guarded(&destroyed);
    ASSERT_TRUE(first.MoveNext());
    Routine second = std::move(first);
    // A moved-from routine has no frame left and reads as done, while the count of 0 shows that
    // the frame was handed over and not destroyed.
    EXPECT_TRUE(first.Done());
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(second.MoveNext());
    EXPECT_FALSE(second.MoveNext());
    EXPECT_EQ(destroyed, 1);
}

Routine Throwing()
{
    co_yield NextFrame;
    throw std::runtime_error("broken step");
}

TEST(RoutineTest, ExceptionFromTheBodyPassesOnceThenTheRoutineIsOver)
{
    Routine routine = Throwing();
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_THROW(routine.MoveNext(), std::runtime_error);
    EXPECT_TRUE(routine.Done());
    EXPECT_FALSE(routine.MoveNext());
}

TEST(RoutineTest, ResetIsRefused)
{
    std::vector<int> steps;
    Routine routine = Counting(steps);
    EXPECT_THROW(routine.Reset(), std::logic_error);
}

struct NeverDone : CustomYieldInstruction
{
    bool KeepWaiting() override { return true; }
};

Routine YieldsEveryKind(std::shared_ptr<IRoutine> shared, NeverDone& borrowed)
{
    co_yield nullptr;
    co_yield WaitFrames{3};
    co_yield WaitForSecondsRealtime{2.0f};
    co_yield WaitForEndOfFrame;
    co_yield WaitUntil{[] { return true; }};
    co_yield WaitWhile{[] { return false; }};
    co_yield borrowed;
    co_yield std::make_shared<NeverDone>();
    co_yield shared;
    std::vector<int> steps;
    // steps lives in this body's frame, so the reference inside the nested routine stays good
    // while this body is suspended here.
    co_yield Counting(steps);
}

TEST(RoutineTest, EveryWaitValueKeepsItsKind)
{
    std::vector<int> steps;
    auto shared = std::make_shared<Routine>(Counting(steps));
    NeverDone borrowed;
    Routine routine = YieldsEveryKind(shared, borrowed);

    const std::vector<WaitKind> expected = {WaitKind::NextFrame, WaitKind::Frames,    WaitKind::SecondsRealtime,
                                            WaitKind::EndOfFrame, WaitKind::Until,    WaitKind::While,
                                            WaitKind::Custom,    WaitKind::Custom,    WaitKind::Routine,
                                            WaitKind::Routine};
    std::vector<WaitKind> kinds;
    while (routine.MoveNext()) {
        const WaitValue wait = routine.Current();
        kinds.push_back(wait.Kind());
        if (wait.Kind() == WaitKind::Frames) {
            EXPECT_EQ(wait.Frames(), 3);
        }
        // The count is taken after push_back, so it is the position from 1: the 7th wait is
        // borrowed, the 9th is shared and the 10th is the temporary Counting routine.
        if (kinds.size() == 7) {
            EXPECT_EQ(wait.Custom().get(), &borrowed);
        }
        if (kinds.size() == 9) {
            EXPECT_EQ(wait.Nested(), shared);
        }
        if (kinds.size() == 10) {
            EXPECT_NE(wait.Nested(), nullptr);
        }
    }
    EXPECT_EQ(kinds, expected);
}

}  // namespace
}  // namespace engine
