#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "backend/Request.h"
#include "engine/Routine.h"

namespace Tarnby::Orvane {

/// What a service call returns: complete with a result once the service has processed the reply.
/// Successful when its bound request succeeded (the data plays no part). Services hand it out as a
/// std::shared_ptr.
template <class T>
class AsyncOrvaneOperation : public std::enable_shared_from_this<AsyncOrvaneOperation<T>>
{
public:
    /// `baseRequest` may be none, for operations that are not one request.
    explicit AsyncOrvaneOperation(std::shared_ptr<Request> baseRequest) : m_orvaneRequest(std::move(baseRequest)) {}
    virtual ~AsyncOrvaneOperation() = default;

    bool IsComplete() const { return m_isComplete; }
    const T& Data() const { return m_data; }
    T& Data() { return m_data; }
    void SetData(T data) { m_data = std::move(data); }

    virtual bool IsSuccessful() const
    {
        return m_isComplete && (m_orvaneRequest == nullptr || m_orvaneRequest->IsSuccessful());
    }
    virtual std::shared_ptr<Request> GetRequest() const { return m_orvaneRequest; }

    /// Stores the result and marks the handle complete; a second call replaces the data.
    void Complete(T data)
    {
        m_data = std::move(data);
        m_isComplete = true;
    }

    /// A routine that ends in the first step that finds the handle complete (at once when it
    /// already is). A handle owned by a std::shared_ptr is kept alive by the routine; any other
    /// must outlive it. It cannot be reset.
    engine::Routine Wait()
    {
        std::shared_ptr<const AsyncOrvaneOperation> keepAlive = this->weak_from_this().lock();
        return WaitUntilComplete(this, std::move(keepAlive));
    }

private:
    static engine::Routine WaitUntilComplete(const AsyncOrvaneOperation* operation,
                                             std::shared_ptr<const AsyncOrvaneOperation> /*keepAlive*/)
    {
        while (!operation->IsComplete())
            co_yield engine::NextFrame;
    }

    std::shared_ptr<Request> m_orvaneRequest;
    bool m_isComplete = false;
    T m_data{};
};

/// The handle of a service call made of several requests: successful when complete and every
/// request, in order, succeeded.
template <class T>
class MultiPartAsyncOrvaneOperation : public AsyncOrvaneOperation<T>
{
public:
    explicit MultiPartAsyncOrvaneOperation(std::shared_ptr<Request> firstRequest) : AsyncOrvaneOperation<T>(nullptr)
    {
        m_requests.push_back(std::move(firstRequest));
    }

    void AddRequest(std::shared_ptr<Request> request) { m_requests.push_back(std::move(request)); }
    const std::vector<std::shared_ptr<Request>>& Requests() const { return m_requests; }

    /// The first request, or none when there is none.
    std::shared_ptr<Request> GetRequest() const override
    {
        return m_requests.empty() ? nullptr : m_requests.front();
    }

    bool IsSuccessful() const override
    {
        for (const auto& request : m_requests)
            if (request == nullptr || !request->IsSuccessful())
                return false;
        return this->IsComplete();
    }

private:
    std::vector<std::shared_ptr<Request>> m_requests;
};

}  // namespace Tarnby::Orvane
