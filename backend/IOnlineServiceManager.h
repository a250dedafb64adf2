#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Tarnby::Orvane {

class OnlineService;

/// The registry of created services, found by class.
class IOnlineServiceManager
{
public:
    using ServiceMatch = std::function<bool(const OnlineService&)>;

    virtual ~IOnlineServiceManager() = default;

    /// The first created service that is a T (that class or derived), or none. Valid as long as the
    /// manager.
    template <class T>
    T* GetService() const
    {
        return GetServiceShared<T>().get();
    }

    /// The same as a shared handle, for holders that may outlive the manager (keep it weakly).
    template <class T>
    std::shared_ptr<T> GetServiceShared() const
    {
        return std::dynamic_pointer_cast<T>(
            FindFirstServiceOf(typeid(T), [](const OnlineService& service) { return IsA<T>(service); }));
    }

    /// Adds a service; it is started at once unless it is the first one.
    template <class T>
    T* AddService(std::shared_ptr<T> service)
    {
        T* raw = service.get();
        AddServiceObject(std::move(service));
        return raw;
    }

    template <class T>
    static bool IsA(const OnlineService& service)
    {
        if constexpr (std::is_base_of_v<T, OnlineService>)
            return true;
        else
            return dynamic_cast<const T*>(&service) != nullptr;
    }

    virtual std::shared_ptr<OnlineService> FindFirstService(const ServiceMatch& matches) const = 0;
    /// The same for a match that tests for the class `type`, so a registry may remember answers.
    virtual std::shared_ptr<OnlineService> FindFirstServiceOf(std::type_index /*type*/, const ServiceMatch& matches) const
    {
        return FindFirstService(matches);
    }
    virtual void AddServiceObject(std::shared_ptr<OnlineService> service) = 0;
};

}  // namespace Tarnby::Orvane
