#include "backend/tasks/ServerTaskMachine.h"

#include "backend/LogID.h"
#include "backend/tasks/ServerTaskMachineRunner.h"
#include "core/logging/Log.h"

namespace Tarnby::Orvane::Tasks {

void ServerTaskMachine::AddServerTask(std::shared_ptr<ServerTask> task)
{
    if (task == nullptr)
        return;
    if (m_firstTask == nullptr)
        m_firstTask = task.get();
    m_allTasks.push_back(std::move(task));
}

void ServerTaskMachine::AddServerTasks(const std::vector<std::shared_ptr<ServerTask>>& tasks)
{
    for (const auto& task : tasks)
        AddServerTask(task);
}

void ServerTaskMachine::AddLinearSuccessServerTasks(const std::vector<std::shared_ptr<ServerTask>>& tasks)
{
    AddServerTasks(tasks);
    for (std::size_t i = 0; i + 1 < tasks.size(); ++i)
        if (tasks[i] != nullptr)
            tasks[i]->SetOnSuccess(tasks[i + 1].get());
}

void ServerTaskMachine::LinkServerTask(ServerTask& source, ServerTask* success, ServerTask* failure)
{
    source.SetOnSuccess(success);
    source.SetOnFailure(failure);
}

void ServerTaskMachine::SetValue(const std::string& key, std::any value)
{
    if (m_machineMetaData == nullptr)
        m_machineMetaData = std::make_shared<MetaData>();
    (*m_machineMetaData)[key] = std::move(value);
}

void ServerTaskMachine::Begin(TaskMachineResult taskMachineResult, std::shared_ptr<MetaData> machineMetaData,
                              bool systemRun)
{
    m_onFinished = std::move(taskMachineResult);
    m_taskResult = Result::Undetermined;
    m_machineMetaData = machineMetaData ? std::move(machineMetaData) : std::make_shared<MetaData>();
    if (m_firstTask == nullptr)
    {
        Log::Error(LogID::ORVANE, "A task machine was begun without any task");
        m_taskResult = Result::Failure;
        End();
        return;
    }
    m_currentTask = m_firstTask;
    m_firstTask->Start(*this);
    if (!systemRun)
        return;
    if (std::shared_ptr<ServerTaskMachine> self = weak_from_this().lock())
        ServerTaskMachineRunner::Instance()->RunTaskMachine(std::move(self));
    else
        Log::Error(LogID::ORVANE, "Only a task machine held by a shared pointer can be run by the runner");
}

void ServerTaskMachine::Update()
{
    if (m_currentTask == nullptr)
        return;
    // The on-finished callback may drop the owner's last reference.
    const std::shared_ptr<ServerTaskMachine> keepAlive = weak_from_this().lock();
    ServerTask* task = m_currentTask;
    if (task->CurrentState() == ServerTask::State::Active)
        task->Update(*this);

    const ServerTask::State state = task->CurrentState();
    if (state == ServerTask::State::Success || state == ServerTask::State::Failure)
    {
        const bool succeeded = state == ServerTask::State::Success;
        ServerTask* next = succeeded ? task->OnSuccess() : task->OnFailure();
        if (next != nullptr)
        {
            task->Finish(*this);
            m_currentTask = next;
            next->Start(*this);
        }
        else
        {
            m_taskResult = succeeded ? Result::Success : Result::Failure;
            task->Finish(*this);
            m_currentTask = nullptr;
        }
    }
    if (m_currentTask == nullptr)
        End();
}

void ServerTaskMachine::End()
{
    if (m_onFinished)
    {
        const TaskMachineResult callback = m_onFinished;
        callback(*this);
    }
}

}  // namespace Tarnby::Orvane::Tasks
