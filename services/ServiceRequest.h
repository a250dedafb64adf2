#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/AsyncOrvaneOperation.h"
#include "backend/RequestStatus.h"
#include "engine/Routine.h"

namespace Tarnby::Orvane {
class User;
}

/// A retryable backend request: each run is one attempt, a routine over one asynchronous backend
/// operation. Requests are held by std::shared_ptr; their routines keep the request alive, so a
/// stopped caller leaves nothing dangling. Main thread only.
class ServiceRequest : public std::enable_shared_from_this<ServiceRequest>
{
public:
    using Parameters = std::vector<std::any>;
    using Operation = Tarnby::Orvane::AsyncOrvaneOperation<std::shared_ptr<Tarnby::Orvane::User>>;

    virtual ~ServiceRequest() = default;

    /// Runs one attempt (ProcessRequest) to its end, passing on what it waits for.
    virtual engine::Routine Run(Parameters parameters);
    /// The routine of one attempt; it sets IsSuccessful.
    virtual engine::Routine ProcessRequest(Parameters parameters) = 0;
    void Reset() {}

    /// The backend operation of the current attempt, through which a retry can judge the failure;
    /// none unless a subclass exposes it.
    const std::shared_ptr<Operation>& Request() const { return m_request; }
    /// The status of Request's backend request; none without one.
    std::optional<Tarnby::Orvane::RequestStatus> Status() const;
    bool IsSuccessful() const { return m_isSuccessful; }
    void IsSuccessful(bool successful) { m_isSuccessful = successful; }

    /// The parameter as text; empty when it is missing or not text.
    static std::string TextParameter(const Parameters& parameters, std::size_t index);

protected:
    std::shared_ptr<Operation> m_request;

private:
    static engine::Routine RunAttempt(std::shared_ptr<ServiceRequest> self, Parameters parameters);

    bool m_isSuccessful = false;
};

/// Logs in to the backend account linked to a social account (parameters: the service type
/// "facebook" or "google", then its token), stores the account's keys and reloads its private
/// user state. Restores run one at a time.
class OrvaneRestoreUserRequest final : public ServiceRequest
{
public:
    engine::Routine ProcessRequest(Parameters parameters) override;
    /// The restore profile service's completion: the cloud-save step, then success.
    void OnRestoreProfile();

    /// A restore is between its login and its end.
    static bool Busy() { return s_busy; }
    /// Clears the busy flag when this request holds it; every ending of an attempt calls it.
    void ReleaseBusy();

private:
    static engine::Routine Process(std::shared_ptr<OrvaneRestoreUserRequest> self, Parameters parameters);
    void Fail();

    static inline bool s_busy = false;
    bool m_holdsBusy = false;
    bool m_loginFinished = false;
    std::string m_authServiceId;
    std::string m_token;
};

/// Links a social account to the current anonymous backend account (parameters as for the
/// restore); the backend user stays the same. Upgrades run one at a time.
class OrvaneUpgradeUserRequest final : public ServiceRequest
{
public:
    engine::Routine ProcessRequest(Parameters parameters) override;

    static bool Busy() { return s_busy; }
    /// Clears the busy flag when this request holds it; every ending of an attempt calls it.
    void ReleaseBusy();

private:
    static engine::Routine Process(std::shared_ptr<OrvaneUpgradeUserRequest> self, Parameters parameters);

    static inline bool s_busy = false;
    bool m_holdsBusy = false;
};
