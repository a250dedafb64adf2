#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "backend/tasks/ServerTaskMachine.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Tarnby::Orvane::Tasks {

/// Advances every machine handed to it once per frame and drops the finished ones in the same
/// frame. A machine begun during the walk (by an on-finished callback, say) is updated in that
/// same walk.
class ServerTaskMachineRunner : public engine::Behaviour
{
public:
    /// The one runner: the held one, else one found in the loaded scenes, else a new one on a new
    /// object "Server Task Machine Runner". Its object is kept across scene loads. Needs a running
    /// engine.
    static ServerTaskMachineRunner* Instance();

    void RunTaskMachine(std::shared_ptr<ServerTaskMachine> machine);
    const std::vector<std::shared_ptr<ServerTaskMachine>>& Machines() const { return m_machines; }

protected:
    void Update() override;

private:
    static inline engine::Ref<ServerTaskMachineRunner> s_instance;
    static bool IsDone(const std::shared_ptr<ServerTaskMachine>& machine);

    std::vector<std::shared_ptr<ServerTaskMachine>> m_machines;
};

}  // namespace Tarnby::Orvane::Tasks
