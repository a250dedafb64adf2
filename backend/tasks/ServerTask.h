#pragma once

#include <memory>

namespace Tarnby::Orvane::Tasks {

class ServerTaskMachine;

/// One step of a task machine: it ends in success or failure, and each outcome may link to the
/// next step. The machine owns its steps, so the links are plain pointers into the same machine.
/// Completion callbacks of a step hold it weakly: a step that is gone ignores a late answer.
class ServerTask : public std::enable_shared_from_this<ServerTask>
{
public:
    enum class State { Inactive = 0, Active = 1, Success = 2, Failure = 3 };

    virtual ~ServerTask() = default;

    State CurrentState() const { return m_currentState; }
    void SetCurrentState(State state) { m_currentState = state; }
    /// None ends the machine when this step succeeds.
    ServerTask* OnSuccess() const { return m_onSuccess; }
    void SetOnSuccess(ServerTask* task) { m_onSuccess = task; }
    /// None ends the machine when this step fails.
    ServerTask* OnFailure() const { return m_onFailure; }
    void SetOnFailure(ServerTask* task) { m_onFailure = task; }

    /// Sets Active. A step ends by setting Success or Failure, here or later from a callback.
    virtual void Start(ServerTaskMachine& machine);
    /// Each frame while the step is Active.
    virtual void Update(ServerTaskMachine& machine);
    /// Once, when the machine leaves the step; sets Inactive. Steps pass their results on here.
    virtual void Finish(ServerTaskMachine& machine);

private:
    State m_currentState = State::Inactive;
    ServerTask* m_onSuccess = nullptr;
    ServerTask* m_onFailure = nullptr;
};

}  // namespace Tarnby::Orvane::Tasks
