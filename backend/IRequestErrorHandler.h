#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "backend/Error.h"

namespace Tarnby::Orvane {

class Request;

/// A callback on a finished request. Copies are the same handler: removing one copy removes a
/// registration made with another.
class HandleRequestError
{
public:
    HandleRequestError() = default;
    template <class F>
        requires std::is_invocable_v<F&, Request&> && (!std::is_same_v<std::decay_t<F>, HandleRequestError>)
    HandleRequestError(F function) : m_function(std::make_shared<const std::function<void(Request&)>>(std::move(function)))
    {
    }

    void operator()(Request& request) const
    {
        if (m_function && *m_function)
            (*m_function)(request);
    }
    explicit operator bool() const { return m_function && *m_function; }
    bool operator==(const HandleRequestError& other) const { return m_function == other.m_function; }

private:
    std::shared_ptr<const std::function<void(Request&)>> m_function;
};

/// Runs the handlers registered for a finished request's backend code and then its HTTP status.
class IRequestErrorHandler
{
public:
    virtual ~IRequestErrorHandler() = default;

    virtual void HandleErrors(Request& request) = 0;
    virtual void AddErrorHandler(Error error, HandleRequestError handler) = 0;
    virtual void AddErrorHandler(std::int64_t httpStatusCode, HandleRequestError handler) = 0;
    virtual void RemoveErrorHandler(Error error, const HandleRequestError& handler) = 0;
    virtual void RemoveErrorHandler(std::int64_t httpStatusCode, const HandleRequestError& handler) = 0;
};

}  // namespace Tarnby::Orvane
