#include "backend/tasks/ServerTask.h"

namespace Tarnby::Orvane::Tasks {

void ServerTask::Start(ServerTaskMachine& /*machine*/) { m_currentState = State::Active; }

void ServerTask::Update(ServerTaskMachine& /*machine*/) {}

void ServerTask::Finish(ServerTaskMachine& /*machine*/) { m_currentState = State::Inactive; }

}  // namespace Tarnby::Orvane::Tasks
