#include "backend/tasks/ServerTaskMachine.h"

#include <gtest/gtest.h>

#include "backend/tasks/ServerTaskMachineRunner.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"

namespace Tarnby::Orvane::Tasks {
namespace {

/// A step that ends inside Start with a set outcome (or stays active), writing its name to the
/// shared log at each hook.
class ScriptedTask : public ServerTask
{
public:
    ScriptedTask(std::string name, std::vector<std::string>& log, std::optional<State> outcome)
        : m_name(std::move(name)), m_log(log), m_outcome(outcome)
    {
    }

    void Start(ServerTaskMachine& machine) override
    {
        ServerTask::Start(machine);
        m_log.push_back("start " + m_name);
        if (m_outcome)
            SetCurrentState(*m_outcome);
    }
    void Finish(ServerTaskMachine& machine) override
    {
        ServerTask::Finish(machine);
        m_log.push_back("finish " + m_name);
        machine.SetValue("last", m_name);
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    std::optional<State> m_outcome;
};

using State = ServerTask::State;

std::shared_ptr<ScriptedTask> Step(std::string name, std::vector<std::string>& log, std::optional<State> outcome)
{
    return std::make_shared<ScriptedTask>(std::move(name), log, outcome);
}

TEST(ServerTaskMachineTest, AStepEndingInStartAdvancesOnTheNextUpdate)
{
    std::vector<std::string> log;
    ServerTaskMachine machine;
    auto a = Step("a", log, State::Success);
    auto b = Step("b", log, State::Success);
    machine.AddLinearSuccessServerTasks({a, b});
    int finished = 0;
    machine.Begin([&](ServerTaskMachine&) { ++finished; }, nullptr, false);
    EXPECT_EQ(log, (std::vector<std::string>{"start a"}));
    EXPECT_EQ(machine.TaskResult(), ServerTaskMachine::Result::Undetermined);
    EXPECT_EQ(machine.CurrentTask(), a.get());

    machine.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"start a", "finish a", "start b"}));
    EXPECT_EQ(finished, 0);
    machine.Update();
    EXPECT_EQ(machine.TaskResult(), ServerTaskMachine::Result::Success);
    EXPECT_EQ(machine.CurrentTask(), nullptr);
    EXPECT_EQ(finished, 1);
    machine.Update();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(log.size(), 4u);
}

TEST(ServerTaskMachineTest, ALinearMachineEndsAtTheFirstFailure)
{
    std::vector<std::string> log;
    ServerTaskMachine machine;
    machine.AddLinearSuccessServerTasks(
        {Step("a", log, State::Success), Step("b", log, State::Failure), Step("c", log, State::Success)});
    machine.Begin({}, nullptr, false);
    for (int i = 0; i < 5; ++i)
        machine.Update();
    EXPECT_EQ(machine.TaskResult(), ServerTaskMachine::Result::Failure);
    EXPECT_EQ(log, (std::vector<std::string>{"start a", "finish a", "start b", "finish b"}));
}

TEST(ServerTaskMachineTest, FailureLinksAreFollowedAndAnActiveStepWaits)
{
    std::vector<std::string> log;
    ServerTaskMachine machine;
    auto a = Step("a", log, State::Failure);
    auto b = Step("b", log, std::nullopt);
    machine.AddServerTasks({a, b});
    ServerTaskMachine::LinkServerTask(*a, nullptr, b.get());
    machine.Begin({}, nullptr, false);
    machine.Update();
    machine.Update();
    machine.Update();
    EXPECT_EQ(machine.TaskResult(), ServerTaskMachine::Result::Undetermined);
    b->SetCurrentState(State::Success);
    machine.Update();
    EXPECT_EQ(machine.TaskResult(), ServerTaskMachine::Result::Success);
}

TEST(ServerTaskMachineTest, MetadataIsFreshWithoutADictionaryAndSharedWithOne)
{
    std::vector<std::string> log;
    ServerTaskMachine fresh;
    fresh.AddServerTask(Step("a", log, State::Success));
    fresh.Begin({}, nullptr, false);
    fresh.Update();
    std::string last;
    EXPECT_TRUE(fresh.TryGetTypedValue("last", last));
    EXPECT_EQ(last, "a");
    int wrongType = 7;
    EXPECT_FALSE(fresh.TryGetTypedValue("last", wrongType));
    EXPECT_EQ(wrongType, 0);

    auto given = std::make_shared<ServerTaskMachine::MetaData>();
    ServerTaskMachine shared;
    shared.AddServerTask(Step("b", log, State::Success));
    shared.Begin({}, given, false);
    shared.Update();
    EXPECT_EQ(std::any_cast<std::string>(given->at("last")), "b");
}

TEST(ServerTaskMachineTest, BeginWithoutStepsFailsAtOnce)
{
    engine::testing::ConsoleCapture capture;
    ServerTaskMachine machine;
    int finished = 0;
    machine.Begin([&](ServerTaskMachine&) { ++finished; }, nullptr, false);
    EXPECT_EQ(machine.TaskResult(), ServerTaskMachine::Result::Failure);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Error, "without any task"));
}

TEST(ServerTaskMachineRunnerTest, RunsMachinesEachFrameAndDropsThemWhenDone)
{
    engine::Engine engine;
    std::vector<std::string> log;
    auto first = std::make_shared<ServerTaskMachine>();
    first->AddLinearSuccessServerTasks({Step("a", log, State::Success), Step("b", log, State::Success)});
    auto second = std::make_shared<ServerTaskMachine>();
    second->AddServerTask(Step("c", log, State::Success));

    // The second machine is begun by the first's end and joins the same walk.
    int secondFinishedFrame = -1;
    first->Begin([&](ServerTaskMachine&) {
        second->Begin([&](ServerTaskMachine&) { secondFinishedFrame = static_cast<int>(log.size()); }, nullptr, true);
    }, nullptr, true);
    ServerTaskMachineRunner* runner = ServerTaskMachineRunner::Instance();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->GetSceneObject()->Name(), "Server Task Machine Runner");
    EXPECT_EQ(runner->Machines().size(), 1u);

    engine.Step(0.1f);  // the runner starts and updates: a -> b
    EXPECT_EQ(runner->Machines().size(), 1u);
    EXPECT_EQ(first->CurrentTask(), first->AllTasks()[1].get());
    // b ends the first machine; its callback begins the second, whose step ends inside Start and
    // is finished when the same walk reaches that machine. Both are dropped in this frame.
    engine.Step(0.1f);
    EXPECT_EQ(first->TaskResult(), ServerTaskMachine::Result::Success);
    EXPECT_EQ(second->TaskResult(), ServerTaskMachine::Result::Success);
    EXPECT_TRUE(runner->Machines().empty());
    EXPECT_NE(secondFinishedFrame, -1);
}

TEST(ServerTaskMachineRunnerTest, TheRunnerSurvivesSceneLoads)
{
    engine::Engine engine;
    engine::SceneManager::RegisterScene("TaskRunnerTestNext", [](engine::Scene) {});
    engine::Ref<ServerTaskMachineRunner> runner = ServerTaskMachineRunner::Instance();
    engine::SceneManager::LoadScene("TaskRunnerTestNext");
    engine.Step(0.1f);
    ASSERT_TRUE(runner);
    EXPECT_EQ(ServerTaskMachineRunner::Instance(), runner.Get());
}

}  // namespace
}  // namespace Tarnby::Orvane::Tasks
