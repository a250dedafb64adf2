#pragma once

#include <stdexcept>
#include <string>

// The error kinds the core helpers raise for programming errors and malformed format input.
// Callers catch them by kind, as they would the platform's own exceptions.

/// A composite format string or a format specifier that cannot be read.
class FormatException : public std::runtime_error
{
public:
    FormatException() : std::runtime_error("Input string was not in a correct format.") {}
    explicit FormatException(const std::string& message) : std::runtime_error(message) {}
};

/// An argument that is not valid for the call.
class ArgumentException : public std::invalid_argument
{
public:
    explicit ArgumentException(const std::string& message) : std::invalid_argument(message) {}
};

/// An argument outside its allowed range; `ParamName()` names it.
class ArgumentOutOfRangeException : public std::out_of_range
{
public:
    explicit ArgumentOutOfRangeException(std::string paramName, const std::string& message = "Specified argument was out of the range of valid values.")
        : std::out_of_range(message + " (Parameter '" + paramName + "')")
        , m_paramName(std::move(paramName))
    {
    }
    const std::string& ParamName() const { return m_paramName; }

private:
    std::string m_paramName;
};

/// A call that is not valid in the object's current state.
class InvalidOperationException : public std::logic_error
{
public:
    explicit InvalidOperationException(const std::string& message) : std::logic_error(message) {}
};
