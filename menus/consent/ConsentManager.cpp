/*
 * Finds out whether the player has agreed to personalised ads, asks when the backend requires it,
 * and passes the answer to advertising. DoConsentRoutine loads any unsent answer and runs
 * UpdateConsentStatus, which waits for login, checks the backend and then resends, prompts, opts
 * in automatically or simply passes on the existing answer. An answer is kept in preferences as
 * pending until the backend accepts it, then stored as confirmed. The routines return no values,
 * so they communicate through members such as m_connectedToOrvane, m_pendingConsentAction and
 * m_pendingContext. The links and analytics at the end read the same backend record.
 */
#include "menus/consent/ConsentManager.h"

#include <cmath>
#include <cstdio>

#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "engine/App.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "platform/analytics/AnalyticEvent.h"
#include "platform/device/LinksConfig.h"
#include "platform/device/Parameters.h"

using Tarnby::Orvane::Services::ConsentAdsInteraction;
using Tarnby::Orvane::Services::ConsentHelpers;
using Tarnby::Orvane::Services::ConsentStatus;
using Tarnby::Orvane::Services::UserConsentActionType;
using PromptResult = ConsentManager::PendingConsentContext::PromptResult;

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

bool Reachable() { return engine::App::InternetReachability() != engine::NetworkReachability::NotReachable; }

const char* ToString(engine::NetworkReachability reachability)
{
    switch (reachability)
    {
    case engine::NetworkReachability::NotReachable: return "NotReachable";
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "Unknown";
}

// Query values come from the device and the backend: escape all but the unreserved characters so
// none of them can add or change a parameter.
std::string PercentEncode(std::string_view text)
{
    std::string out;
    // The bytes must be unsigned: a negative char would be widened to a negative int and print as
    // more than two hex digits. A space becomes %20 and the byte C3 becomes %C3.
    for (const unsigned char c : text)
    {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~')
        {
            out += static_cast<char>(c);
        }
        else
        {
            // Exactly a percent sign, two hex digits and the terminator.
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, "%%%02X", c);
            out += buffer;
        }
    }
    return out;
}

// The backend can request an interaction either as the main one or among the extras, so both
// places are searched.
bool Asks(const ConsentManager::Consent& consent, ConsentAdsInteraction interaction)
{
    if (consent.AdsInteraction() == interaction)
        return true;
    for (ConsentAdsInteraction option : consent.ExtraOptions())
        if (option == interaction)
            return true;
    return false;
}

// Parses a member name or number; anything else is no answer.
ConsentManager::ConsentAction ParseStoredAction(const std::string& text)
{
    using Action = ConsentManager::ConsentAction;
    // Each action matches by its name or its decimal number. Unknown text, including an empty
    // string, falls through to None.
    for (Action action : {Action::Rejected, Action::OptIn, Action::OptOut, Action::None})
        if (text == ToString(action) || text == std::to_string(static_cast<int>(action)))
            return action;
    return Action::None;
}

}  // namespace

const char* ToString(PromptResult result)
{
    switch (result)
    {
    case PromptResult::ATTFlowActioned: return "ATTFlowActioned";
    case PromptResult::Accepted: return "Accepted";
    case PromptResult::Rejected: return "Rejected";
    }
    return "Unknown";
}

engine::Routine ConsentManager::DoConsentRoutine()
{
    Log::Info(LogID::CONSENT, "[ConsentManager] DoConsentRoutine");
    LoadPendingConsentAction();
    co_yield UpdateConsentStatus();
}

void ConsentManager::LoadPendingConsentAction()
{
    // An empty optional means preferences have not been read yet, while None means they were read
    // and nothing is pending. Reading only once keeps a newer answer in memory from being
    // overwritten.
    if (m_pendingConsentAction)
        return;
    m_pendingConsentAction = ParseStoredAction(engine::Preferences::GetString(PP_PENDING_CONSENT_KEY, "None"));
}

// Reports through m_connectedToOrvane, which is set on every way out. Both time limits count from
// the same start, so they overlap instead of adding up: with limits of 5 and 10 seconds, a
// connection found after 4 leaves 6 for the user.
engine::Routine ConsentManager::WaitForOrvaneLogin()
{
    const float start = engine::Time::RealtimeSinceStartup();
    IConsentBackend& backend = Backend();
    if (!backend.HasUserService())
    {
        Log::Info(LogID::CONSENT, "[ConsentManager] No user service. Exit.");
        m_connectedToOrvane = false;
        co_return;
    }
    // Checked before reachability, so a user who is already logged in passes even while offline.
    if (backend.HasCurrentUser())
    {
        Log::Info(LogID::CONSENT, "[ConsentManager] Already have user. Early out.");
        m_connectedToOrvane = true;
        co_return;
    }
    if (!Reachable())
    {
        Log::Info(LogID::CONSENT, "[ConsentManager] Wait for connection");
        const float deadline = start + m_timeToWaitForOnlineConnection;
        while (!Reachable() && engine::Time::RealtimeSinceStartup() <= deadline)
            co_yield engine::NextFrame;
        Log::Info(LogID::CONSENT, "[ConsentManager] Connection: {0}, Waited: {1}/{2}",
                  ToString(engine::App::InternetReachability()),
                  std::fabs(deadline - engine::Time::RealtimeSinceStartup()), m_timeToWaitForOnlineConnection);
        // The loop ends on a connection or on the deadline, so reachability decides which it was.
        if (!Reachable())
        {
            m_connectedToOrvane = false;
            co_return;
        }
    }
    Log::Info(LogID::CONSENT, "[ConsentManager] Wait for User");
    const float deadline = start + m_timeToWaitForOrvaneConnection;
    // If the deadline has already passed, the loop is skipped and the current user alone decides
    // the result.
    while (!Backend().HasCurrentUser() && engine::Time::RealtimeSinceStartup() <= deadline)
        co_yield engine::NextFrame;
    m_connectedToOrvane = Backend().HasCurrentUser();
    Log::Info(LogID::CONSENT, "[ConsentManager] User: {0}, Waited: {1}/{2}", TrueFalse(m_connectedToOrvane),
              std::fabs(deadline - engine::Time::RealtimeSinceStartup()), m_timeToWaitForOrvaneConnection);
}

engine::Routine ConsentManager::UpdateConsentStatus()
{
    Log::Info(LogID::CONSENT, "[ConsentManager] [UpdateConsentStatus] Starting consent");
    Log::Info(LogID::CONSENT, "[ConsentManager] await WaitForOrvaneLogin();");
    m_connectedToOrvane = false;
    co_yield WaitForOrvaneLogin();
    if (!m_connectedToOrvane)
    {
        Log::Info(LogID::CONSENT, "[ConsentManager] No Orvane. Stop.");
        co_return;
    }

    Log::Info(LogID::CONSENT, "[ConsentManager] m_consentService.CheckConsentStatus() | ConsentPlatformIdentifier: {0}",
              Backend().PlatformIdentifier());
    ConsentRequestPoll check = Backend().CheckConsentStatus();
    // A value of false also ends the wait: it means the request finished without success.
    while (!check().has_value())
        co_yield engine::NextFrame;
    m_successfullyPolledConsentService = *check();

    const Consent* current = m_successfullyPolledConsentService ? Backend().CurrentConsent() : nullptr;
    if (current == nullptr)
    {
        m_state = ConsentRequestState::ConsentGatheringCompleted;
        // Only a successful check that found no record stores None. HasConfirmedConsent tests
        // whether the key exists, so this still counts as confirmed.
        if (m_successfullyPolledConsentService)
            engine::Preferences::SetString(PP_CONFIRMED_CONSENT_KEY, ToString(ConsentAction::None));
        Log::Info(LogID::CONSENT, "[ConsentManager] [UpdateConsentStatus] Already have consent. Stop");
        co_return;
    }
    // A copy: the record changes under us once an answer is sent.
    const Consent consent = *current;
    // The backend has no answer on record, so a confirmation stored locally is out of date.
    if (consent.Status() == ConsentStatus::NoneProvided && HasConfirmedConsent())
        ClearConfirmedConsent();
    // An answer held by the backend wins over an unsent local one. This has to run before
    // HasPendingConsent is tested below, or the old answer would be sent over the newer record.
    if (consent.UserAction() != ConsentAction::None)
        ClearPendingConsent();
    Log::Info(LogID::CONSENT,
              "[ConsentManager] HasPendingConsent: {0}, ForceConsentRequest: {1}, UserConsentActionType.{2}, "
              "ConsentAction.{3}",
              TrueFalse(HasPendingConsent()), TrueFalse(ForceConsentRequest()), ToString(consent.UserActionType()),
              ToString(consent.UserAction()));

    const bool unanswered = consent.UserAction() == ConsentAction::None;
    // Tested first so that an answer the player already gave is sent again instead of being asked
    // for again.
    if (HasPendingConsent())
    {
        Log::Info(LogID::CONSENT,
                  "[ConsentManager] [UpdateConsentStatus] PropagateConsentStatusToOtherSystems - Has Pending Consent");
        // Starts the write without waiting for it. UpdateConsent sets the record's answer at once,
        // so the propagation that follows can use it while the request is still running.
        SendPendingConsent();
        co_yield PropagateConsentStatusToOtherSystems();
    }
    else if (unanswered && consent.UserActionType() == UserConsentActionType::UserMustOptIn)
    {
        Log::Info(LogID::CONSENT, "[ConsentManager] [UpdateConsentStatus] Prompting for consent");
        m_state = ConsentRequestState::WaitingForUserConsentAction;
        co_yield PromptForConsent(consent, false);
        Log::Info(LogID::CONSENT,
                  "[ConsentManager] [UpdateConsentStatus] PropagateConsentStatusToOtherSystems - User choice");
        co_yield PropagateConsentStatusToOtherSystems();
        Log::Info(LogID::CONSENT, "[ConsentManager] [UpdateConsentStatus] Done");
    }
    else if (unanswered && consent.UserActionType() == UserConsentActionType::UserCanOptOut)
    {
        Log::Info(LogID::CONSENT,
                  "[ConsentManager] [UpdateConsentStatus] PropagateConsentStatusToOtherSystems - Auto OptIn");
        // In an opt-out scheme silence counts as agreement. UserEffectivelyConsentedToAds treats
        // the unanswered record the same way, so advertising gets the same value before and after
        // this write.
        m_pendingConsentAction = ConsentAction::OptIn;
        SendPendingConsent();
        co_yield PropagateConsentStatusToOtherSystems();
    }
    else
    {
        Log::Info(LogID::CONSENT, "[ConsentManager] [UpdateConsentStatus] PropagateConsentStatusToOtherSystems - "
                                  "Already received consent");
        co_yield PropagateConsentStatusToOtherSystems();
    }
}

engine::Routine ConsentManager::PromptForConsent(Consent consent, bool useATTConsentFlow)
{
    Log::Info(LogID::CONSENT, "[ConsentManager] PromptForConsent consent {0} useATTConsentFlow {1}", consent.ToString(),
              TrueFalse(useATTConsentFlow));
    co_yield engine::NextFrame;

    // Created before the popup is shown, so the context is there for the answer to be written
    // into. The routine then polls its Result.
    m_pendingContext = std::make_shared<PendingConsentContext>();
    m_pendingContext->Consent = consent;
    m_pendingContext->UseATTFlow = useATTConsentFlow;
    // There is no time limit on this or the following waits: the routine stays here until the
    // player reaches the main menu, other popups close and an answer arrives.
    while (Game().CurrentScreenName() != MAIN_MENU)
        co_yield engine::NextFrame;

    // Every unanswered opt-in record is asked, whatever its scheme: accepting on the player's
    // behalf would record a consent never given.
    while (Game().IsPopupVisible())
        co_yield engine::NextFrame;
    Game().ShowPopup(CONSENT_POPUP);
    while (Game().CurrentPopUpName() != CONSENT_POPUP)
        co_yield engine::NextFrame;
    // A reference of its own keeps the context alive while waiting, even if the member is reset or
    // replaced.
    std::shared_ptr<PendingConsentContext> context = m_pendingContext;
    while (!context->Result.has_value())
        co_yield engine::NextFrame;

    Log::Info(LogID::CONSENT, "[ConsentManager] PromptForConsent Result {0}", ToString(*context->Result));
    // Only an explicit acceptance becomes an opt-in; every other result is recorded as Rejected.
    m_pendingConsentAction = *context->Result == PromptResult::Accepted ? ConsentAction::OptIn : ConsentAction::Rejected;
    StartCoroutine(WriteConsentStatus(*m_pendingConsentAction));
    m_pendingContext.reset();
}

void ConsentManager::SendPendingConsent()
{
    // With nothing loaded this sends None, which the live backend refuses with an immediate
    // failure.
    StartCoroutine(WriteConsentStatus(m_pendingConsentAction.value_or(ConsentAction::None)));
}

// The answer is saved as pending before it is sent. If the request fails or the app closes midway,
// the key remains and the next run sends it again. Only success removes it and writes the
// confirmed key.
engine::Routine ConsentManager::WriteConsentStatus(ConsentAction action)
{
    m_pendingConsentAction = action;
    engine::Preferences::SetString(PP_PENDING_CONSENT_KEY, ToString(action));
    ConsentRequestPoll update = Backend().UpdateConsent(action);
    while (!update().has_value())
        co_yield engine::NextFrame;
    if (*update())
    {
        ClearPendingConsent();
        WriteConfirmedConsent(action);
        Log::Info(LogID::CONSENT, "[ConsentManager] WriteConsentStatus success {0}", ToString(action));
    }
    else
    {
        Log::Info(LogID::CONSENT, "[ConsentManager] WriteConsentStatus failed {0}", ToString(action));
    }
}

void ConsentManager::ClearPendingConsent()
{
    engine::Preferences::DeleteKey(PP_PENDING_CONSENT_KEY);
    // Set to None instead of emptied, so that LoadPendingConsentAction does not go back to
    // preferences.
    m_pendingConsentAction = ConsentAction::None;
}

void ConsentManager::WriteConfirmedConsent(ConsentAction action)
{
    engine::Preferences::SetString(PP_CONFIRMED_CONSENT_KEY, ToString(action));
}

void ConsentManager::ClearConfirmedConsent()
{
    Log::Info(LogID::CONSENT, "[ConsentManager] ClearConfirmedConsent");
    engine::Preferences::DeleteKey(PP_CONFIRMED_CONSENT_KEY);
}

engine::Routine ConsentManager::PropagateConsentStatusToOtherSystems()
{
    // The record is read after this short wait, so that an answer whose write has just been
    // started is taken into account.
    co_yield engine::WaitForSeconds{0.01f};
    const Consent* consent = Backend().CurrentConsent();
    if (consent == nullptr)
        co_return;
    const bool consented = UserEffectivelyConsentedToAds(*consent);
    // The two settings are independent and have opposite senses. If both are requested, an opt-in
    // gives consented true and do-not-sell false, and a rejection gives the reverse. Both are set
    // before advertising is initialised, so it starts with the player's choice.
    if (Asks(*consent, ConsentAdsInteraction::SetConsent))
        Game().SetConsentedToPersonalisedAds(consented);
    if (Asks(*consent, ConsentAdsInteraction::SetDoNotSell))
        Game().SetDoNotSell(!consented);
    Game().InitialiseAdvertising();
    m_state = ConsentRequestState::ConsentGatheringCompleted;
}

bool ConsentManager::HasPendingConsent()
{
    // Loads on demand, which also guarantees that the optional below holds a value.
    LoadPendingConsentAction();
    return *m_pendingConsentAction != ConsentAction::None;
}

bool ConsentManager::HasConfirmedConsent() const { return engine::Preferences::HasKey(PP_CONFIRMED_CONSENT_KEY); }

bool ConsentManager::IsIAPDisclosureEnabled() const
{
    const Consent* consent = m_consentService->CurrentConsent();
    if (consent == nullptr)
        return false;
    for (ConsentAdsInteraction option : consent->ExtraOptions())
        if (option == ConsentAdsInteraction::ShowIAPDisclosure)
            return true;
    return false;
}

// Every value but the numeric ID is percent-encoded. The ID parameter is left out when no user is
// known: user 42 adds currentid=42, while 0 adds nothing.
std::string ConsentManager::ManageConsentLink() const
{
    std::string query = "app=" + PercentEncode(Parameters::AppShortName()) +
                        "&platform=" + PercentEncode(GetPlatformForConsent()) +
                        "&advertisingid=" + PercentEncode(AdvertisingIDProcessed());
    const std::int64_t userId = m_consentService->CurrentUserID();
    if (userId > 0)
        query += "&currentid=" + std::to_string(userId);
    return LinksConfig::Current()->SupportSite + "/privacy?" + query;
}

std::string ConsentManager::PrivacyPolicyLink() const
{
    return LinksConfig::Current()->BackendWebHost + "/privacy-policy/";
}

std::string ConsentManager::GetPlatformForConsent() const
{
    return m_consentService->PlatformIdentifier();
}

std::string ConsentManager::AdvertisingIDProcessed()
{
    // With tracking disabled the real identifier is withheld and the text null is sent, so the
    // parameter is still present in the link.
    return Parameters::IsAdvertisingTrackingEnabled() ? Parameters::AdvertisingID() : std::string("null");
}

// True for an opt-in, and for no answer where the player can opt out. No answer where the player
// must opt in is false, as are Rejected and OptOut.
bool ConsentManager::UserEffectivelyConsentedToAds(const Consent& consent)
{
    return consent.UserAction() == ConsentAction::OptIn ||
           (consent.UserAction() == ConsentAction::None &&
            consent.UserActionType() == UserConsentActionType::UserCanOptOut);
}

void ConsentManager::AppendConsentStatus(AnalyticEvent& event) const
{
    // Before a successful check the status is unknown, so nothing is added; None is reported only
    // once the backend has been asked.
    if (!m_successfullyPolledConsentService)
        return;
    const Consent* consent = m_consentService->CurrentConsent();
    if (consent == nullptr || consent->UserAction() == ConsentAction::None)
    {
        event.AddString("PrivacyStatus", "None");
        return;
    }
    const char* scheme = consent->UserActionType() == UserConsentActionType::UserMustOptIn ? "OptIn" : "OptOut";
    const char* answer = consent->UserAction() == ConsentAction::OptIn ? "Authorized" : "Rejected";
    // Joins scheme and answer, for example OptIn~Authorized. Under the opt-out scheme, both OptOut
    // and Rejected give OptOut~Rejected.
    event.AddString("PrivacyStatus", std::string(scheme) + "~" + answer);
}
