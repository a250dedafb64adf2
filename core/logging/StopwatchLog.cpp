/*
 * Starts a stopwatch on construction and reports the elapsed seconds on the first Dispose, which
 * the destructor calls as well.
 */
#include "core/logging/StopwatchLog.h"

#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "core/util/StringUtils.h"
#include "engine/App.h"
#include "engine/Console.h"

StopwatchLog::StopwatchLog(std::string name)
    : StopwatchLog(std::move(name), LogID::CORE)
{
}

StopwatchLog::StopwatchLog(std::string name, int category)
    : m_name(std::move(name))
    , m_category(category)
{
    m_stopwatch.Start();
}

void StopwatchLog::Dispose()
{
    if (m_disposed)
        return;
    // Set before anything is written, so if logging throws from an explicit Dispose, the
    // destructor does not try again.
    m_disposed = true;
    m_stopwatch.Stop();
    // Divided as a double to keep fractions: 1'000'000 ns gives 0.001.
    const double seconds = static_cast<double>(m_stopwatch.ElapsedNanoseconds()) / 1e9;
    if (engine::App::IsPlaying())
        Log::Verbose(m_category, "{0} took {1}s", m_name, seconds);
    else
        engine::Console::Info(StringUtils::Format("{0} took {1}s", m_name, seconds));  // no game running: straight to the console
}
