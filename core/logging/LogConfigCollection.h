#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/logging/ConsoleLogConfig.h"
#include "engine/Asset.h"

/// The log configuration asset: per-category console settings applied at start-up, which
/// replace the placeholders that code writes.
class LogConfigCollection final : public engine::Asset
{
public:
    explicit LogConfigCollection(std::vector<ConsoleLogConfig> allConfigs = {}, std::string name = {})
        : engine::Asset(std::move(name))
        , m_allConfigs(std::move(allConfigs))
    {
    }

    const std::vector<ConsoleLogConfig>& AllConfigs() const { return m_allConfigs; }

private:
    std::vector<ConsoleLogConfig> m_allConfigs;
};
