#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "backend/Error.h"
#include "engine/Routine.h"
#include "services/ErrorContext.h"
#include "services/ServiceRequest.h"

/// Runs a request with retries: a failure is judged by its backend error code and the device's
/// connectivity; a time-out waits a random, growing delay; at most three attempts, none started
/// after the first ten seconds. A request that does not expose its backend operation gets a
/// single attempt. Without a connection the run waits for the player's choice in the no-connection
/// dialog: retry tries again, cancel ends the run.
///
/// Held by std::shared_ptr; a run keeps the handler and its request alive. Main thread only.
class AutoRetryRequestHandler : public std::enable_shared_from_this<AutoRetryRequestHandler>
{
public:
    static constexpr std::int32_t c_maxRetryCount = 3;
    static constexpr float c_maxRetryDuration = 10.0f;
    static constexpr float c_retryDelayBase = 2.5f;
    static constexpr float c_retryDelayMax = 30.0f;

    AutoRetryRequestHandler(std::shared_ptr<ServiceRequest> request, const std::vector<Tarnby::Orvane::Error>& errorsToIgnore);

    /// The spinner, input-blocking and darkening flags are stored only.
    void Configure(bool showSpinner, bool blockInput, bool darkenate, bool showPopup,
                   std::optional<ErrorContext> errorContext, bool ignoreErrors);
    /// The caller runs it to its end, then reads IsSuccessful.
    engine::Routine Run(ServiceRequest::Parameters parameters);
    /// The retry action of the no-connection dialog.
    void NoInternetRetryRequest();
    /// The cancel action of the no-connection dialog: no further attempt.
    void CancelRequestRun();

    bool IsSuccessful() const { return m_request && m_request->IsSuccessful(); }
    const std::shared_ptr<ServiceRequest>& Request() const { return m_request; }
    bool RetryingConnection() const { return m_retryingConnection; }
    bool RetryingRequest() const { return m_retryingRequest; }
    std::int32_t RetryCount() const { return m_retryCount; }
    bool ShowSpinner() const { return m_showSpinner; }
    bool BlockInput() const { return m_blockInput; }
    bool Darkenate() const { return m_darkenate; }
    bool ShowPopup() const { return m_showPopup; }
    bool IgnoreErrors() const { return m_ignoreErrors; }

private:
    static engine::Routine RunRoutine(std::shared_ptr<AutoRetryRequestHandler> self, ServiceRequest::Parameters parameters);
    /// Raises the no-connection dialog for a failure with `code`.
    void AskForConnection(Tarnby::Orvane::Error code);

    std::shared_ptr<ServiceRequest> m_request;
    std::set<Tarnby::Orvane::Error> m_errorCodesToIgnore;
    bool m_showSpinner = true;
    bool m_blockInput = true;
    bool m_darkenate = true;
    bool m_showPopup = false;
    std::optional<ErrorContext> m_errorContext;
    bool m_ignoreErrors = false;
    bool m_retryingConnection = false;
    bool m_retryingRequest = false;
    std::int32_t m_retryCount = c_maxRetryCount;
};
