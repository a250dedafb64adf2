#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "backend/Request.h"

namespace Tarnby::Orvane {

class IOnlineServiceManager;
class IRequestManager;

/// The base of every backend service. The manager creates the services, then starts each with
/// itself as request sender and service registry; the services live as long as the manager.
class OnlineService
{
public:
    virtual ~OnlineService() = default;

    /// None for services that write whole paths.
    virtual std::optional<std::string> ServiceURLName() const { return std::nullopt; }
    virtual std::optional<std::string> ServiceVersionString() const { return std::nullopt; }
    /// Called once after every service is created. Overrides look up their sibling services here.
    virtual void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager);

    /// "/name/version/subPart", "/name/subPart" without a version, or `subPart` as it stands
    /// without a name.
    std::string GetServiceURL(std::string_view subPart) const;

protected:
    /// Hands the request to the manager, or fails it at once as not ready before Start.
    void Send(const std::shared_ptr<Request>& request) const;

    /// Sends the request; when it completes, `read` makes the result from it, which completes the
    /// returned operation (while anyone still holds it) and then goes to `callback` (when set).
    /// `read` may return a reference to state the service keeps.
    template <class Operation, class Read, class Callback>
    std::shared_ptr<Operation> SendOperation(const std::shared_ptr<Request>& request, Read read,
                                             Callback callback) const;
    /// The same for a callback that takes other arguments: `call(callback, result, request)` calls it.
    template <class Operation, class Read, class Callback, class Call>
    std::shared_ptr<Operation> SendOperation(const std::shared_ptr<Request>& request, Read read, Callback callback,
                                             Call call) const;

    /// Set by Start; valid as long as the manager that started the service.
    IRequestManager* m_requestManager = nullptr;
};

template <class Operation, class Read, class Callback>
std::shared_ptr<Operation> OnlineService::SendOperation(const std::shared_ptr<Request>& request, Read read,
                                                        Callback callback) const
{
    return SendOperation<Operation>(request, std::move(read), std::move(callback),
                                    [](const Callback& onDone, const auto& result, Request&) { onDone(result); });
}

template <class Operation, class Read, class Callback, class Call>
std::shared_ptr<Operation> OnlineService::SendOperation(const std::shared_ptr<Request>& request, Read read,
                                                        Callback callback, Call call) const
{
    auto operation = std::make_shared<Operation>(request);
    // The operation holds the request; a strong hold back would keep both alive for good.
    std::weak_ptr<Operation> weakOperation = operation;
    request->SetCompleteCallback([weakOperation, read = std::move(read), callback = std::move(callback),
                                  call = std::move(call)](Request& r) {
        decltype(auto) result = read(r);
        if (auto op = weakOperation.lock())
            op->Complete(result);
        if (callback)
            call(callback, result, r);
    });
    Send(request);
    return operation;
}

}  // namespace Tarnby::Orvane
