#include "backend/tasks/ServerTaskMachineRunner.h"

#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace Tarnby::Orvane::Tasks {

ServerTaskMachineRunner* ServerTaskMachineRunner::Instance()
{
    if (!s_instance)
    {
        ServerTaskMachineRunner* found = engine::Object::FindObjectOfType<ServerTaskMachineRunner>();
        if (found == nullptr)
            found = engine::SceneObject::Create("Server Task Machine Runner")->AddComponent<ServerTaskMachineRunner>();
        s_instance = found;
    }
    ServerTaskMachineRunner* runner = s_instance.Get();
    if (runner != nullptr)
        engine::Object::DontDestroyOnLoad(runner);
    return runner;
}

bool ServerTaskMachineRunner::IsDone(const std::shared_ptr<ServerTaskMachine>& machine)
{
    return machine == nullptr || machine->TaskResult() != ServerTaskMachine::Result::Undetermined;
}

void ServerTaskMachineRunner::RunTaskMachine(std::shared_ptr<ServerTaskMachine> machine)
{
    if (machine != nullptr)
        m_machines.push_back(std::move(machine));
}

void ServerTaskMachineRunner::Update()
{
    bool anyDone = false;
    // By index against the current length: machines begun during the walk join it.
    for (std::size_t i = 0; i < m_machines.size(); ++i)
    {
        const std::shared_ptr<ServerTaskMachine> machine = m_machines[i];
        if (machine != nullptr)
            machine->Update();
        anyDone = anyDone || IsDone(machine);
    }
    if (anyDone)
        std::erase_if(m_machines, IsDone);
}

}  // namespace Tarnby::Orvane::Tasks
