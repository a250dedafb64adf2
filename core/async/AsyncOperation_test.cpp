/*
 * Steps a routine runner by hand and checks in which frame a waiter on an asynchronous operation
 * resumes. Waiter and Work write frame numbers to a shared log, so a test can compare the whole
 * sequence. The cases cover operations that wrap a routine, plain ones completed by hand, and
 * completion from another thread.
 */
#include "core/async/AsyncOperation.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/async/AsyncEnumerator.h"
#include "engine/Routine.h"
#include "engine/RoutineRunner.h"

namespace {

// Drives an engine routine runner one frame at a time, as the frame loop does. A routine started
// between frames, as these are, first resumes in the second frame after.
class Frames
{
public:
    engine::RoutineHandle Start(engine::Routine routine) { return m_runner.Start(std::move(routine), this, this); }
    // The frame number goes up before the routines resume, so what they log is the frame they run
    // in. It also serves as both time values, which makes a frame one unit long.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            ++m_frame;
            m_runner.ResumeAfterUpdate(static_cast<float>(m_frame), static_cast<float>(m_frame));
            m_runner.ResumeEndOfFrame();
        }
    }
    bool IsRunning(engine::RoutineHandle handle) const { return m_runner.IsRunning(handle); }
    int Frame() const { return m_frame; }

private:
    engine::RoutineRunner m_runner;
    int m_frame = 0;
};

// Holds the operation by shared pointer, so it stays alive for as long as the wait lasts.
engine::Routine Waiter(std::shared_ptr<AsyncOperation<bool>> operation, std::vector<std::string>* log, const Frames* frames)
{
    log->push_back("wait at " + std::to_string(frames->Frame()));
    co_yield operation;
    log->push_back(std::string("done at ") + std::to_string(frames->Frame()) + " with " + (operation->Data() ? "true" : "false"));
}

// Takes a plain pointer because the operation owns this routine; a shared pointer back to it would
// keep both alive for ever.
engine::Routine Work(AsyncOperation<bool>* operation, bool complete, std::vector<std::string>* log, const Frames* frames)
{
    log->push_back("work at " + std::to_string(frames->Frame()));
    co_yield engine::NextFrame;
    log->push_back("last step at " + std::to_string(frames->Frame()));
    if (complete)
        operation->CompleteWithData(true);
}

TEST(AsyncEnumeratorTest, AWaiterReadsTheDataRightAfterTheRoutinesLastStep)
{
    Frames frames;
    std::vector<std::string> log;
    auto operation = std::make_shared<AsyncEnumerator<bool>>();
    operation->SetEnumerator(Work(operation.get(), true, &log, &frames));
    EXPECT_FALSE(operation->IsComplete());
    frames.Start(Waiter(operation, &log, &frames));
    frames.Step(3);
    // Starting the waiter runs it and the nested work at once, in frame 0. The work resumes in
    // frame 2 and completes the operation, and the waiter goes on in that same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"wait at 0", "work at 0", "last step at 2", "done at 2 with true"}));
    EXPECT_TRUE(operation->IsComplete());
    EXPECT_TRUE(operation->Data());
}

TEST(AsyncEnumeratorTest, ARoutineThatEndsWithoutCompletingKeepsItsWaiterWaiting)
{
    Frames frames;
    std::vector<std::string> log;
    auto operation = std::make_shared<AsyncEnumerator<bool>>();
    operation->SetEnumerator(Work(operation.get(), false, &log, &frames));
    const engine::RoutineHandle waiter = frames.Start(Waiter(operation, &log, &frames));
    // The work ends in frame 2 without a result; the remaining frames show that its end alone does
    // not release the waiter.
    frames.Step(20);
    EXPECT_TRUE(frames.IsRunning(waiter));
    EXPECT_FALSE(operation->IsComplete());
    EXPECT_FALSE(operation->Data());
    EXPECT_EQ(log.back(), "last step at 2");

    operation->CompleteWithData(true);
    frames.Step();
    EXPECT_FALSE(frames.IsRunning(waiter));
    EXPECT_EQ(log.back(), "done at 21 with true");
}

TEST(AsyncEnumeratorTest, SetEnumeratorTwoFramesAfterWaitingBeganRunsTheRoutineThen)
{
    Frames frames;
    std::vector<std::string> log;
    auto operation = std::make_shared<AsyncEnumerator<bool>>();
    frames.Start(Waiter(operation, &log, &frames));
    frames.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"wait at 0"}));
    operation->SetEnumerator(Work(operation.get(), true, &log, &frames));
    frames.Step(3);
    // The waiter polls once a frame and finds the routine in frame 3. Started within a frame this
    // time, the work resumes in the very next one, so it ends in frame 4.
    EXPECT_EQ(log, (std::vector<std::string>{"wait at 0", "work at 3", "last step at 4", "done at 4 with true"}));
}

engine::Routine TwoSteps(int* steps)
{
    ++*steps;
    co_yield engine::NextFrame;
    ++*steps;
}

engine::Routine WaitOn(AsyncOperation<>* operation, bool* resumed)
{
    // Waits on the operation by reference, so the caller has to keep it alive until the wait is
    // over.
    co_yield *operation;
    *resumed = true;
}

TEST(AsyncEnumeratorTest, TheUntypedOperationIsCompleteOnceItsRoutineEnds)
{
    Frames frames;
    int steps = 0;
    bool resumed = false;
    AsyncEnumerator<> operation;
    operation.SetEnumerator(TwoSteps(&steps));
    frames.Start(WaitOn(&operation, &resumed));
    frames.Step();
    // The first step ran at Start, and a routine started between frames does not resume in the
    // first frame after it.
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(operation.IsComplete());
    frames.Step();
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(operation.IsComplete());
    EXPECT_TRUE(resumed);
}

TEST(AsyncEnumeratorTest, AnUntypedOperationWithoutARoutineCompletesAFrameLater)
{
    Frames frames;
    bool resumed = false;
    AsyncEnumerator<> operation;
    frames.Start(WaitOn(&operation, &resumed));
    frames.Step();
    EXPECT_FALSE(resumed);
    frames.Step();
    EXPECT_TRUE(resumed);
}

TEST(AsyncOperationTest, WaitsUntilCompletedAndKeepsTheData)
{
    Frames frames;
    std::vector<std::string> log;
    auto operation = std::make_shared<AsyncOperation<bool>>();
    const engine::RoutineHandle waiter = frames.Start(Waiter(operation, &log, &frames));
    frames.Step(5);
    EXPECT_TRUE(frames.IsRunning(waiter));
    EXPECT_EQ(&operation->CompleteWithData(true), operation.get());
    frames.Step();
    EXPECT_FALSE(frames.IsRunning(waiter));
    // Five frames pass idle, so completion is noticed in frame 6.
    EXPECT_EQ(log.back(), "done at 6 with true");
    EXPECT_TRUE(operation->IsComplete());
    EXPECT_TRUE(operation->Data());
}

TEST(AsyncOperationTest, CompletionFromAnotherThreadIsSeenByTheMainThread)
{
    Frames frames;
    auto operation = std::make_shared<AsyncOperation<std::string>>();
    bool resumed = false;
    frames.Start(WaitOn(operation.get(), &resumed));
    std::thread worker([operation] { operation->CompleteWithData("loaded"); });
    // The loop is bounded so that a completion that never becomes visible fails the test and does
    // not hang it. Yielding gives the worker a chance to run.
    for (int i = 0; i < 1000 && !resumed; ++i) {
        frames.Step();
        std::this_thread::yield();
    }
    worker.join();
    // After the join the operation is certainly complete, so one more frame releases a waiter that
    // the loop left waiting.
    frames.Step();
    EXPECT_TRUE(resumed);
    EXPECT_EQ(operation->Data(), "loaded");
}

TEST(AsyncOperationTest, ResettingTheOperationDoesNothingButItsRoutineCannotBeReset)
{
    AsyncOperation<int> operation;
    operation.Reset();
    // The first MoveNext creates the routine, which then asks for a wait of 0 frames because the
    // operation is not complete.
    EXPECT_TRUE(operation.MoveNext());
    EXPECT_EQ(operation.Current().Kind(), engine::WaitKind::Frames);
    EXPECT_EQ(operation.Current().Frames(), 0);
    EXPECT_THROW(operation.Wait().Reset(), std::logic_error);
    operation.Complete();
    // The routine sees the flag when it resumes, leaves its loop and ends.
    EXPECT_FALSE(operation.MoveNext());
}

}  // namespace
