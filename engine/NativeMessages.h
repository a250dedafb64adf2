#pragma once

#include <string>
#include <string_view>

namespace engine {

/// A component that the device's native side can call by handler name ("OnAlertResponse", say)
/// with one text argument, empty for handlers that take none.
class IMessageReceiver
{
public:
    virtual ~IMessageReceiver() = default;
    /// Runs the handler and answers true, or answers false when this component has none of that name.
    virtual bool ReceiveMessage(std::string_view handler, const std::string& argument) = 0;
};

/// How native code reaches the game: by the name of a scene object and of a handler on it.
/// Main thread only; a platform layer that hears from another thread hands the call over first.
class NativeMessages
{
public:
    /// Calls the handler on every component of the first active object of that name that has one
    /// (in component order). No object, or no component with the handler, logs a warning and
    /// answers false. A handler that throws is logged as an error.
    static bool Send(std::string_view objectName, std::string_view handler, const std::string& argument = {});
};

}  // namespace engine
