/*
 * Drives the scheduler with hand-picked frame numbers and times, without an engine. A table of
 * waits checks which update resumes a routine; the other tests use string logs, reference counts
 * and counts of live frames to check nesting, stopping, errors and the reuse of nodes. Starting a
 * routine runs its first step at once, so the expectations right after a start already include it.
 */
#include "core/async/RoutineScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/async/AsyncOperation.h"
#include "core/util/Exceptions.h"
#include "engine/Routine.h"

namespace {

struct Update
{
    int m_frame;
    float m_time;
};

// One row of the table: the wait is yielded at m_start, then m_updates are played in order until
// the routine resumes.
struct WaitCase
{
    const char* m_name;
    engine::WaitValue m_wait;
    Update m_start;
    std::vector<Update> m_updates;
    // Index of the first update that runs the second step; -1 for none.
    int m_resumesAt;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.m_name; }

engine::Routine YieldOnce(engine::WaitValue wait, int* steps)
{
    ++*steps;
    co_yield std::move(wait);
    ++*steps;
}

class SchedulerWaitTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(SchedulerWaitTest, ResumesAtTheFirstUpdateWhoseFrameOrTimeHasCome)
{
    const WaitCase& c = GetParam();
    RoutineScheduler scheduler;
    // With no routines yet, this merely sets the frame and time from which the wait is counted.
    scheduler.UpdateAllRoutines(c.m_start.m_frame, c.m_start.m_time);
    int steps = 0;
    scheduler.StartRoutine(YieldOnce(c.m_wait, &steps));
    ASSERT_EQ(steps, 1);
    int resumedAt = -1;
    for (std::size_t i = 0; i < c.m_updates.size() && resumedAt < 0; ++i) {
        scheduler.UpdateAllRoutines(c.m_updates[i].m_frame, c.m_updates[i].m_time);
        if (steps == 2)
            resumedAt = static_cast<int>(i);
    }
    EXPECT_EQ(resumedAt, c.m_resumesAt);
    // The routine ends right after its second step, so the scheduler is empty exactly when the
    // wait was over.
    EXPECT_EQ(scheduler.HasRoutines(), c.m_resumesAt < 0);
}

// Three frames from frame 10 are due at 13, the update with index 2; a jump from 12 to 20 is late
// but still resumes. Half a second from 2.0 is due at 2.5, so 2.2 and 2.4 are too early. Five
// frames from frame 1 are due at 6, which updates 2 and 5 never reach, hence -1.
INSTANTIATE_TEST_SUITE_P(
    Waits, SchedulerWaitTest,
    ::testing::Values(
        WaitCase{"ThreeFramesAtFrame10", engine::WaitFrames{3}, {10, 0}, {{11, 0}, {12, 0}, {13, 0}, {14, 0}}, 2},
        WaitCase{"ThreeFramesSkippedTo20", engine::WaitFrames{3}, {10, 0}, {{12, 0}, {20, 0}}, 1},
        WaitCase{"HalfSecondAtTwo", engine::WaitForSeconds{0.5f}, {1, 2.0f}, {{2, 2.2f}, {3, 2.4f}, {4, 2.5f}}, 2},
        WaitCase{"HalfSecondLate", engine::WaitForSeconds{0.5f}, {1, 2.0f}, {{2, 2.4f}, {3, 9.0f}}, 1},
        WaitCase{"NothingIsTheNextFrame", engine::NextFrame, {5, 0}, {{5, 0}, {6, 0}}, 1},
        // A 0 wait asks for a frame or time that has come already: it goes on at the next update,
        // also at frame 0 and time 0, where the frame and time tests alone never fire.
        WaitCase{"ZeroFramesAtFrame0", engine::WaitFrames{0}, {0, 0}, {{0, 0}}, 0},
        WaitCase{"ZeroFramesAtFrame7", engine::WaitFrames{0}, {7, 1}, {{7, 1}}, 0},
        WaitCase{"NegativeFrames", engine::WaitFrames{-4}, {2, 0}, {{2, 0}}, 0},
        WaitCase{"ZeroSecondsAtTime0", engine::WaitForSeconds{0.0f}, {0, 0}, {{0, 0}}, 0},
        WaitCase{"ZeroSecondsAtTime3", engine::WaitForSeconds{0.0f}, {3, 3.0f}, {{3, 3.0f}}, 0},
        WaitCase{"NeverBeforeItsFrame", engine::WaitFrames{5}, {1, 0}, {{2, 0}, {5, 0}}, -1}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.m_name); });

// Counts how many of its routines' frames are alive.
struct Alive
{
    explicit Alive(int* count) : m_count(count) { ++*m_count; }
    ~Alive() { --*m_count; }
    int* m_count;
};

engine::Routine Forever(int* alive)
{
    // Lives in the coroutine frame; as the loop has no end, the count falls when the frame is
    // destroyed.
    Alive guard(alive);
    for (;;)
        co_yield engine::NextFrame;
}

engine::Routine WaitsOnNested(int* alive, std::vector<std::string>* log)
{
    Alive guard(alive);
    log->push_back("outer starts");
    co_yield Forever(alive);
    log->push_back("outer resumed");
}

TEST(RoutineSchedulerTest, StoppingARoutineStopsTheOneItWaitsOnAndMarksBothInterrupted)
{
    RoutineScheduler scheduler;
    int alive = 0;
    std::vector<std::string> log;
    RoutineNode* outer = scheduler.StartRoutine(WaitsOnNested(&alive, &log));
    ASSERT_NE(outer, nullptr);
    RoutineNode* nested = outer->WaitForRoutine();
    ASSERT_NE(nested, nullptr);
    // One guard in the outer frame and one in the nested frame, which was started within the same
    // call.
    EXPECT_EQ(alive, 2);
    // Held so both can be read after the stop.
    outer->AddReference();
    nested->AddReference();
    // Steps the nested routine, which waits for frame 1, and leaves the outer one waiting, so the
    // log gains nothing.
    scheduler.UpdateAllRoutines(1, 0.1f);
    scheduler.StopRoutine(outer);
    EXPECT_TRUE(outer->Interrupted);
    EXPECT_TRUE(nested->Interrupted);
    EXPECT_FALSE(scheduler.HasRoutines());
    EXPECT_EQ(log, (std::vector<std::string>{"outer starts"}));
    // After the stop the nested node has two references left, this one and the outer node's wait.
    // Releasing it here leaves one, and the outer node's last release drops that one too,
    // destroying both frames.
    nested->Release();
    outer->Release();
    EXPECT_EQ(alive, 0);
}

engine::Routine Steps(int count, std::vector<std::string>* log, std::string name)
{
    for (int i = 0; i < count; ++i) {
        log->push_back(name + " " + std::to_string(i));
        co_yield engine::NextFrame;
    }
    log->push_back(name + " ends");
}

engine::Routine Outer(std::vector<std::string>* log)
{
    log->push_back("outer before");
    co_yield Steps(2, log, "inner");
    log->push_back("outer after");
}

TEST(RoutineSchedulerTest, ANestedRoutineRunsToItsEndAndItsWaiterGoesOnInTheSameUpdate)
{
    RoutineScheduler scheduler;
    std::vector<std::string> log;
    bool called = false;
    scheduler.StartRoutine(Outer(&log), [&] { called = true; });
    EXPECT_EQ(log, (std::vector<std::string>{"outer before", "inner 0"}));
    scheduler.UpdateAllRoutines(1, 0);
    // The inner routine ends in this pass and, being newer, is visited before the outer one, which
    // finds it finished and goes on at once.
    scheduler.UpdateAllRoutines(2, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"outer before", "inner 0", "inner 1", "inner ends", "outer after"}));
    EXPECT_TRUE(called);
    EXPECT_FALSE(scheduler.HasRoutines());
}

engine::Routine WaitsOnNode(RoutineNode* node, std::vector<std::string>* log)
{
    co_yield *node;
    log->push_back("node finished");
}

TEST(RoutineSchedulerTest, ARoutineCanWaitOnAnotherRoutinesNode)
{
    RoutineScheduler scheduler;
    std::vector<std::string> log;
    RoutineNode* worker = scheduler.StartRoutine(Steps(1, &log, "worker"));
    scheduler.StartRoutine(WaitsOnNode(worker, &log));
    // The waiter is newer and so is visited first, while the worker has yet to end; it therefore
    // resumes one update later. Its reference keeps the worker's node from being reused in
    // between.
    scheduler.UpdateAllRoutines(1, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"worker 0", "worker ends"}));
    scheduler.UpdateAllRoutines(2, 0);
    EXPECT_EQ(log.back(), "node finished");
    EXPECT_FALSE(scheduler.HasRoutines());
}

engine::Routine EndsAtOnce() { co_return; }

engine::Routine WaitsOnQuickOne(bool* resumed)
{
    co_yield EndsAtOnce();
    *resumed = true;
}

TEST(RoutineSchedulerTest, ANestedRoutineThatEndsInItsFirstStepLetsTheWaiterGoOnAtTheNextUpdate)
{
    RoutineScheduler scheduler;
    scheduler.UpdateAllRoutines(0, 0);
    bool resumed = false;
    // The nested routine ends inside its own start, so its node is already back in the pool with
    // no references. The waiter is marked for the next update instead, and a repeat of frame 0 is
    // enough to resume it.
    scheduler.StartRoutine(WaitsOnQuickOne(&resumed));
    EXPECT_FALSE(resumed);
    scheduler.UpdateAllRoutines(0, 0);
    EXPECT_TRUE(resumed);
}

TEST(RoutineSchedulerTest, WaitingOnAnOperationGoesOnOnceItIsComplete)
{
    RoutineScheduler scheduler;
    auto operation = std::make_shared<AsyncOperation<int>>();
    int steps = 0;
    scheduler.StartRoutine(YieldOnce(operation, &steps));
    scheduler.UpdateAllRoutines(1, 0);
    scheduler.UpdateAllRoutines(2, 0);
    EXPECT_EQ(steps, 1);
    // An operation is no RoutineNode, so the scheduler takes it as a nested routine. That routine
    // ends at update 3, and its waiter follows in the same pass.
    operation->CompleteWithData(4);
    scheduler.UpdateAllRoutines(3, 0);
    EXPECT_EQ(steps, 2);
}

TEST(RoutineSchedulerTest, AnUnexpectedWaitValueIsAnArgumentErrorNamingIt)
{
    RoutineScheduler scheduler;
    int steps = 0;
    try {
        // The first step runs inside this call, so the exception comes out of it and FAIL is not
        // reached.
        scheduler.StartRoutine(YieldOnce(engine::WaitForEndOfFrame, &steps));
        FAIL() << "no error";
    } catch (const ArgumentException& error) {
        EXPECT_NE(std::string(error.what()).find("WaitForEndOfFrame"), std::string::npos) << error.what();
    }
}

TEST(RoutineSchedulerTest, StopAllRoutinesEmptiesTheSchedulerAndDestroysTheRoutines)
{
    RoutineScheduler scheduler;
    int alive = 0;
    std::vector<std::string> log;
    scheduler.StartRoutine(Forever(&alive));
    scheduler.StartRoutine(WaitsOnNested(&alive, &log));
    // One frame for the first routine, two for the second and the routine nested in it.
    EXPECT_EQ(alive, 3);
    scheduler.StopAllRoutines();
    EXPECT_FALSE(scheduler.HasRoutines());
    EXPECT_EQ(alive, 0);
}

TEST(RoutineSchedulerTest, StartWithoutARoutineGivesNone)
{
    RoutineScheduler scheduler;
    EXPECT_EQ(scheduler.StartRoutine(std::shared_ptr<engine::IRoutine>()), nullptr);
    EXPECT_FALSE(scheduler.HasRoutines());
}

TEST(RoutineSchedulerTest, ARoutineThatStopsItselfInItsStepIsGoneAfterIt)
{
    RoutineScheduler scheduler;
    RoutineNode* self = nullptr;
    int alive = 0;
    // Takes all it needs as parameters, which are copied into the coroutine frame; captures would
    // stay in the lambda object.
    auto body = [](RoutineScheduler* scheduler, RoutineNode** self, int* alive) -> engine::Routine {
        Alive guard(alive);
        co_yield engine::NextFrame;
        // The body runs on to its next yield after this. The scheduler ignores that yield because
        // the node was released, and the frame goes when the step's own share of the routine does.
        scheduler->StopRoutine(*self);
        co_yield engine::NextFrame;
    };
    // Assigned after the first step has returned, which is why the body yields once before it
    // reads the pointer.
    self = scheduler.StartRoutine(body(&scheduler, &self, &alive));
    scheduler.UpdateAllRoutines(1, 0);
    EXPECT_FALSE(scheduler.HasRoutines());
    EXPECT_EQ(alive, 0);
}

TEST(RoutineNodeTest, ReleasedNodesGoBackToThePoolCleared)
{
    RoutineNode* node = RoutineNode::Get(std::make_shared<engine::Routine>(EndsAtOnce()));
    EXPECT_EQ(node->RefCount(), 1);
    node->WaitForFrame = 4;
    node->Finished = true;
    node->Release();
    EXPECT_EQ(node->RefCount(), 0);
    EXPECT_EQ(node->Fiber, nullptr);
    EXPECT_FALSE(node->Finished);
    EXPECT_EQ(node->WaitForFrame, -1);
    EXPECT_EQ(node->WaitForTime, -1.0f);
    // The pool hands the same node out again, so a field left uncleared would carry over to the
    // next routine.
    EXPECT_EQ(RoutineNode::Get(nullptr), node);
    node->Release();
}

TEST(RoutineNodeTest, AwaitedNodesHoldAReferenceForAsLongAsTheWait)
{
    RoutineNode* waiter = RoutineNode::Get(nullptr);
    RoutineNode* awaited = RoutineNode::Get(nullptr);
    waiter->SetWaitForRoutine(awaited);
    // One reference from Get and one held by the waiter. Releasing the first leaves 1, and the
    // waiter's own last release drops the other.
    EXPECT_EQ(awaited->RefCount(), 2);
    awaited->Release();
    EXPECT_EQ(awaited->RefCount(), 1);
    waiter->Release();
    EXPECT_EQ(awaited->RefCount(), 0);
}

}  // namespace
