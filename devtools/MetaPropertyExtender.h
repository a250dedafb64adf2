#pragma once

#include <any>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

/// Named values attached to any object without changing its type. A host is identified by its
/// address; since C++ cannot see an arbitrary object go away, whoever destroys a host that may
/// carry properties calls ReleaseHost, which disposes its values (destroys them) at once.
/// Safe to call from any thread.
class MetaPropertyExtender
{
public:
    /// Attaches `value` under `propertyName`, replacing (and disposing) any value of that name.
    template <class T>
    static void SetMetaProperty(const T* host, std::string_view propertyName, std::any value)
    {
        SetMetaPropertyOf(HostKey(host), propertyName, std::move(value));
    }

    /// A copy of the value under `propertyName`; fails when the host carries no properties at all
    /// or not that one.
    template <class T>
    static std::any GetMetaProperty(const T* host, std::string_view propertyName)
    {
        return GetMetaPropertyOf(HostKey(host), propertyName);
    }

    /// True and the value when the host carries that property; false and an empty value if not.
    template <class T>
    static bool TryGetMetaProperty(const T* host, std::string_view propertyName, std::any& value)
    {
        return TryGetMetaPropertyOf(HostKey(host), propertyName, value);
    }

    /// The host has gone: its holder and every value on it are dropped.
    template <class T>
    static void ReleaseHost(const T* host)
    {
        ReleaseHostOf(HostKey(host));
    }

private:
    template <class T>
    static const void* HostKey(const T* host)
    {
        if (host == nullptr)
            throw std::invalid_argument("Host object to extend cannot be null.");
        if constexpr (!std::is_class_v<T>)
            throw std::invalid_argument("Only classes can be extended.");
        return host;
    }

    static void SetMetaPropertyOf(const void* host, std::string_view propertyName, std::any value);
    static std::any GetMetaPropertyOf(const void* host, std::string_view propertyName);
    static bool TryGetMetaPropertyOf(const void* host, std::string_view propertyName, std::any& value);
    static void ReleaseHostOf(const void* host);
};
