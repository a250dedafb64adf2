#pragma once

#include <stdexcept>
#include <string>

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
};

class KeyNotFoundException : public std::runtime_error
{
public:
    KeyNotFoundException() : std::runtime_error("The given key was not present in the dictionary.") {}
};

/// A key entered twice where keys must be unique.
class DuplicateKeyException : public std::invalid_argument
{
public:
    DuplicateKeyException() : std::invalid_argument("An item with the same key has already been added.") {}
};

class ArgumentOutOfRangeException : public std::out_of_range
{
public:
    explicit ArgumentOutOfRangeException(const std::string& parameter)
        : std::out_of_range("Index was out of range. Must be non-negative and less than the size of the "
                            "collection. Parameter name: " + parameter)
    {
    }
};

}  // namespace Tarnby::Core::Collections
