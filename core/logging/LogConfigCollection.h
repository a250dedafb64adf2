#pragma once

#include <utility>
#include <vector>

#include "core/logging/ConsoleLogConfig.h"

/// The log configuration asset: per-category console settings applied at start-up, which
/// replace the placeholders that code writes.
class LogConfigCollection
{
public:
    LogConfigCollection() = default;
    explicit LogConfigCollection(std::vector<ConsoleLogConfig> allConfigs) : m_allConfigs(std::move(allConfigs)) {}

    const std::vector<ConsoleLogConfig>& AllConfigs() const { return m_allConfigs; }
    void SetAllConfigs(std::vector<ConsoleLogConfig> allConfigs) { m_allConfigs = std::move(allConfigs); }

private:
    std::vector<ConsoleLogConfig> m_allConfigs;
};
