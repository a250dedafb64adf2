#include "core/logging/StopwatchLog.h"

#include "core/logging/Log.h"
#include "core/logging/LogID.h"

StopwatchLog::StopwatchLog(std::string name)
    : StopwatchLog(std::move(name), LogID::CORE)
{
}

StopwatchLog::StopwatchLog(std::string name, int category)
    : m_name(std::move(name))
    , m_category(category)
    , m_start(std::chrono::steady_clock::now())
{
}

void StopwatchLog::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    Log::Verbose(m_category, "{0} took {1}s", m_name, seconds);
}
