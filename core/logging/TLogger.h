/*
 * Stores a typed copy of the configuration and answers level checks from it, leaving Log and
 * IsPlaceHolder to the derived logger.
 */
#pragma once

#include <string>
#include <typeinfo>

#include "core/logging/ILogConfig.h"
#include "core/logging/ILogger.h"
#include "core/util/Exceptions.h"

/// Base of loggers whose configuration is a `TConfig`.
template <class TConfig>
class TLogger : public ILogger
{
public:
    void Initialize(const ILogConfig& config) override
    {
        // The pointer form of the cast gives null on a mismatch, so m_config keeps its old value
        // when this throws.
        const TConfig* typed = dynamic_cast<const TConfig*>(&config);
        if (typed == nullptr)
            throw ArgumentException(std::string("A logger configuration of the wrong class: ") + typeid(config).name());
        // Copied, so the caller may pass a temporary.
        m_config = *typed;
    }

    bool CanLog(LogLevel level) const override { return HasAny(level, m_config.EnabledLogLevels()); }

    const TConfig& Config() const { return m_config; }

protected:
    TConfig m_config;
};
