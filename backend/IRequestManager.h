#pragma once

#include <memory>
#include <string_view>

namespace Tarnby::Orvane {

class Request;

/// What services send their requests through: the manager, or the transport beneath it.
class IRequestManager
{
public:
    virtual ~IRequestManager() = default;

    virtual bool IsReady() const = 0;
    /// Per-send time-out, seconds.
    virtual float RequestTimeout() const = 0;
    virtual void SetRequestTimeout(float seconds) = 0;
    /// The request's callback is called exactly once, possibly before this returns.
    virtual void SendRequest(std::shared_ptr<Request> request) = 0;
    virtual void UpdateRequests() = 0;
    /// An empty text sends no "Accept-Language" header at all.
    virtual void SetLanguageAcceptHeader(std::string_view content) = 0;
};

}  // namespace Tarnby::Orvane
