/*
 * A behaviour stepped by a real engine starts a task and polls it each frame, which pins down the
 * frame in which the result arrives. A second test polls a task with no engine, where only the
 * work's completion counts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/FrameTask.h"
#include "engine/SceneObject.h"

namespace engine {
namespace {

// Starts one task in its first update and records, every frame, whether the task is due.
class TaskWatcher : public Behaviour
{
public:
    std::chrono::milliseconds m_work{0};
    std::vector<bool> m_due;
    int m_result = 0;

protected:
    void Update() override
    {
        // Get leaves the task invalid again, so the empty m_due is what limits the start to the
        // first update.
        if (!m_task.Valid() && m_due.empty())
            m_task = FrameTask(std::async(std::launch::async, [work = m_work] {
                std::this_thread::sleep_for(work);
                return 7;
            }));
        const bool due = m_task.Due();
        m_due.push_back(due);
        if (due)
            m_result = m_task.Get();
    }

private:
    FrameTask<int> m_task;
};

TEST(FrameTaskTest, WorkIsTakenInTheFrameAfterItStartedHoweverLongItRuns)
{
    // With 0 ms the work can be done before the second step; with 60 ms it outlasts the 5 ms
    // pause, so Due has to block. Both must record false, true.
    for (const int work : {0, 60}) {
        Engine engine;
        auto* watcher = SceneObject::Create("Watcher")->AddComponent<TaskWatcher>();
        watcher->m_work = std::chrono::milliseconds(work);
        engine.Step(1.0f / 60.0f);
        // A finished task is still not taken in its own frame.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine.Step(1.0f / 60.0f);
        EXPECT_EQ(watcher->m_due, (std::vector<bool>{false, true})) << work << " ms";
        EXPECT_EQ(watcher->m_result, 7);
    }
}

TEST(FrameTaskTest, OutsideAFrameWorkIsTakenOnceFinished)
{
    FrameTask<int> task(std::async(std::launch::async, [] { return 3; }));
    task.Wait();
    ASSERT_TRUE(task.Due());
    EXPECT_EQ(task.Get(), 3);
    // Get has emptied the future, so there is nothing left to be due.
    EXPECT_FALSE(task.Due());
}

}  // namespace
}  // namespace engine
