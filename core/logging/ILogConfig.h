#pragma once

#include <memory>
#include <string>

#include "core/logging/LogLevel.h"

/// The configuration of one logger of a category.
class ILogConfig
{
public:
    virtual ~ILogConfig() = default;
    virtual const std::string& CategoryName() const = 0;
    virtual LogLevel EnabledLogLevels() const = 0;
    /// A configuration written in code, which one from the configuration asset replaces.
    virtual bool PlaceHolder() const = 0;
    virtual std::unique_ptr<ILogConfig> Clone() const = 0;
};
