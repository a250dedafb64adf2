/*
 * Drives a request through repeated attempts as a coroutine and decides after each failure whether
 * to wait, ask the player, try again or stop. RunRoutine and the dialog's buttons talk through two
 * flags: m_retryingConnection holds the run in its frame-by-frame wait, and m_retryingRequest says
 * whether another attempt is wanted. Run resets both flags and the attempt count, so one handler
 * should serve one run at a time.
 */
#include "services/AutoRetryRequestHandler.h"

#include <algorithm>
#include <utility>

#include "core/singletons/SingletonsManager.h"
#include "engine/App.h"
#include "engine/Console.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "services/AccountLinks.h"

using Tarnby::Orvane::Error;

AutoRetryRequestHandler::AutoRetryRequestHandler(std::shared_ptr<ServiceRequest> request,
                                                 const std::vector<Error>& errorsToIgnore)
    : m_request(std::move(request)), m_errorCodesToIgnore(errorsToIgnore.begin(), errorsToIgnore.end())
{
}

void AutoRetryRequestHandler::Configure(bool showSpinner, bool blockInput, bool darkenate, bool showPopup,
                                        std::optional<ErrorContext> errorContext, bool ignoreErrors)
{
    m_showSpinner = showSpinner;
    m_blockInput = blockInput;
    m_darkenate = darkenate;
    m_showPopup = showPopup;
    m_errorContext = std::move(errorContext);
    m_ignoreErrors = ignoreErrors;
}

engine::Routine AutoRetryRequestHandler::Run(ServiceRequest::Parameters parameters)
{
    // shared_from_this needs a handler already owned by a shared_ptr. The pointer is passed by
    // value, so the coroutine keeps its own copy and the handler outlives a caller that lets go.
    return RunRoutine(shared_from_this(), std::move(parameters));
}

engine::Routine AutoRetryRequestHandler::RunRoutine(std::shared_ptr<AutoRetryRequestHandler> self,
                                                    ServiceRequest::Parameters parameters)
{
    if (!self->m_request)
        co_return;
    float previousDelay = 0.0f;
    self->m_retryCount = c_maxRetryCount;
    const float giveUpTime = engine::Time::RealtimeSinceStartup() + c_maxRetryDuration;
    self->m_retryingConnection = false;
    self->m_retryingRequest = true;

    for (;;) {
        // Counted down before the attempt, so m_retryCount is what remains: 2, 1, then 0. The
        // tests for at least 1 therefore pass after the first two attempts only.
        --self->m_retryCount;
        // The parameters are passed without a move because later attempts need them again.
        co_yield self->m_request->Run(parameters);

        if (self->m_request->IsSuccessful() || !self->m_request->Request())
            co_return;
        const auto status = self->m_request->Status();
        const Error code = status ? status->OrvaneError() : Error::Unknown;
        if (code == Error::OrvaneTimeOut) {
            if (self->m_retryCount >= 1 && engine::Time::RealtimeSinceStartup() < giveUpTime) {
                // The spread grows from the last delay: the first draw has bounds 2.5 and 0, and
                // after a 2 second delay the next has 2.5 and 6.
                const float delay = std::min(engine::Random::Range(c_retryDelayBase, previousDelay * 3.0f), c_retryDelayMax);
                previousDelay = delay;
                co_yield engine::WaitForSeconds{delay};
            }
        } else if (self->m_errorCodesToIgnore.contains(code)) {
            co_return;
        } else if (!self->m_ignoreErrors &&
                   engine::App::InternetReachability() == engine::NetworkReachability::NotReachable) {
            // Must be set before asking: without a dialog AskForConnection clears it at once, and
            // setting it afterwards would leave the loop waiting forever.
            self->m_retryingConnection = true;
            self->AskForConnection(code);
            while (self->m_retryingConnection)
                co_yield engine::NextFrame;
            // Cancel has cleared the flag by now, while retry leaves it set and still needs an
            // attempt in hand. This path does not test giveUpTime.
            self->m_retryingRequest = self->m_retryingRequest && self->m_retryCount >= 1;
            if (self->m_retryingRequest)
                continue;
            co_return;
        }

        // CancelRequestRun may have been called during the attempt or the delay.
        if (!self->m_retryingRequest)
            co_return;
        // Tested again because the delay itself may have run past the limit.
        if (self->m_retryCount >= 1 && engine::Time::RealtimeSinceStartup() < giveUpTime) {
            engine::Console::Info("Retrying request - attempts remain: " + std::to_string(self->m_retryCount));
            continue;
        }
        self->m_retryingRequest = false;
        co_return;
    }
}

void AutoRetryRequestHandler::AskForConnection(Error code)
{
    auto* dialog = FindSingleton<IErrorContextDialog>();
    if (!dialog) {
        // Nobody could answer the dialog: the wait would never end.
        engine::Console::Warning("AutoRetryRequestHandler: no error dialog to wait on, the request is cancelled");
        CancelRequestRun();
        return;
    }
    // Weak pointers keep the dialog's copy of the actions from holding the handler alive; a press
    // after it is gone does nothing.
    const std::weak_ptr<AutoRetryRequestHandler> weak = weak_from_this();
    auto retry = [weak] {
        if (auto self = weak.lock())
            self->NoInternetRetryRequest();
    };
    auto cancel = [weak] {
        if (auto self = weak.lock())
            self->CancelRequestRun();
    };
    // Works on a copy, so the configured context keeps its own buttons for the next dialog.
    ErrorContext context = m_errorContext ? *m_errorContext : ErrorContext::CreateOfflineContext({}, true, {});
    context.SetButtonActions(retry, cancel);
    if (code != Error::Unknown && code != Error::OrvaneTimeOut) {
        // Trying again cannot mend this failure: the dialog only confirms the end of the run.
        m_retryingRequest = false;
        context.ClearRetryAction();
    }
    dialog->ShowErrorContext(context);
}

void AutoRetryRequestHandler::NoInternetRetryRequest()
{
    engine::Console::Info("Retry Request");
    m_retryingConnection = false;
}

void AutoRetryRequestHandler::CancelRequestRun()
{
    engine::Console::Info("Cancel Request");
    m_retryingRequest = false;
    m_retryingConnection = false;
}
