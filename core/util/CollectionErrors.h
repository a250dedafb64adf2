#pragma once

#include <stdexcept>
#include <string>

#include "core/util/Exceptions.h"

// Collection errors beside the general kinds of core/util/Exceptions.h.
namespace Tarnby::Core::Collections {

/// A change asked of a collection that does not allow it.
class NotSupportedException : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

class NotImplementedException : public std::logic_error
{
public:
    NotImplementedException() : std::logic_error("The method or operation is not implemented.") {}
    explicit NotImplementedException(const std::string& message) : std::logic_error(message) {}
};

class KeyNotFoundException : public std::runtime_error
{
public:
    KeyNotFoundException() : std::runtime_error("The given key was not present in the dictionary.") {}
};

}  // namespace Tarnby::Core::Collections
