#pragma once

#include <string>

#include "engine/Clock.h"

/// Times a scope and logs "{name} took {seconds}s" at Verbose when it ends (or on Dispose).
/// With no engine running the text goes to the console directly, whatever the category.
class StopwatchLog
{
public:
    /// `category` defaults to LogID::CORE.
    explicit StopwatchLog(std::string name);
    StopwatchLog(std::string name, int category);
    ~StopwatchLog() { Dispose(); }
    StopwatchLog(const StopwatchLog&) = delete;
    StopwatchLog& operator=(const StopwatchLog&) = delete;

    /// Stops the watch and logs once; later calls do nothing.
    void Dispose();

private:
    std::string m_name;
    int m_category;
    engine::Stopwatch m_stopwatch;
    bool m_disposed = false;
};
