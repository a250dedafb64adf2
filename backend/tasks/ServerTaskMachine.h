#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/RequestStatus.h"
#include "backend/tasks/ServerTask.h"

namespace Tarnby::Orvane::Tasks {

/// A small graph of steps run one link at a time. It ends when the finished step has no link for
/// its outcome; that outcome is the machine's result. The steps share the metadata dictionary:
/// "user" (a std::shared_ptr<User>), "service" and "token" (std::string).
///
/// Update moves at most one link: a step that ends inside its own Start is left on the next
/// Update, and the on-finished callback runs once, in the Update that finishes the last step.
class ServerTaskMachine : public std::enable_shared_from_this<ServerTaskMachine>
{
public:
    enum class Result { Success = 0, Failure = 1, Undetermined = 2 };

    using MetaData = std::map<std::string, std::any>;
    using TaskMachineResult = std::function<void(ServerTaskMachine& machine)>;

    /// Appends the step; the first step ever added is the one Begin starts.
    void AddServerTask(std::shared_ptr<ServerTask> task);
    /// Appends in order; element 0 becomes the first step when there is none yet. Links untouched.
    void AddServerTasks(const std::vector<std::shared_ptr<ServerTask>>& tasks);
    /// AddServerTasks, then each step's success links to the next; no failure links.
    void AddLinearSuccessServerTasks(const std::vector<std::shared_ptr<ServerTask>>& tasks);
    /// Sets both links of `source` (either may be none).
    static void LinkServerTask(ServerTask& source, ServerTask* success, ServerTask* failure);

    /// Starts the first step. Without `machineMetaData` a fresh dictionary is used; with one the
    /// steps write into the caller's. `systemRun` hands the machine to the runner (the machine must
    /// then be owned by a std::shared_ptr); otherwise the caller calls Update. A machine without
    /// steps logs an error and ends at once with Failure.
    void Begin(TaskMachineResult taskMachineResult, std::shared_ptr<MetaData> machineMetaData, bool systemRun);
    /// One step of the machine; a finished machine does nothing.
    void Update();

    Result TaskResult() const { return m_taskResult; }
    /// None before Begin.
    const std::shared_ptr<MetaData>& MachineMetaData() const { return m_machineMetaData; }
    /// The status the last finished backend step left: its failure, or none after a success.
    const std::optional<RequestStatus>& RelevantRequestStatus() const { return m_relevantRequestStatus; }
    void SetRelevantRequestStatus(std::optional<RequestStatus> status) { m_relevantRequestStatus = std::move(status); }

    ServerTask* CurrentTask() const { return m_currentTask; }
    const std::vector<std::shared_ptr<ServerTask>>& AllTasks() const { return m_allTasks; }

    /// The metadata value under `key` when it holds a T; false and no value otherwise.
    template <class T>
    bool TryGetTypedValue(const std::string& key, T& outValue) const
    {
        outValue = T{};
        if (m_machineMetaData == nullptr)
            return false;
        const auto found = m_machineMetaData->find(key);
        if (found == m_machineMetaData->end())
            return false;
        const T* value = std::any_cast<T>(&found->second);
        if (value == nullptr)
            return false;
        outValue = *value;
        return true;
    }
    /// Writes a metadata value (a fresh dictionary is made before Begin if needed).
    void SetValue(const std::string& key, std::any value);

private:
    void End();

    ServerTask* m_firstTask = nullptr;
    std::vector<std::shared_ptr<ServerTask>> m_allTasks;
    ServerTask* m_currentTask = nullptr;
    TaskMachineResult m_onFinished;
    Result m_taskResult = Result::Undetermined;
    std::shared_ptr<MetaData> m_machineMetaData;
    std::optional<RequestStatus> m_relevantRequestStatus;
};

}  // namespace Tarnby::Orvane::Tasks
