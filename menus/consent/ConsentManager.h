#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/startup/AppStartLinks.h"
#include "backend/Consent.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "menus/consent/ConsentLinks.h"

class AnalyticEvent;

/// Settles the player's privacy consent once per app start: waits for the network and the backend
/// user, asks the backend which record applies, re-sends an answer that did not arrive last time,
/// asks the player where the record wants an answer, reports it, keeps it in two preference keys
/// and hands the personalised-ads and do-not-sell flags to advertising before initialising it.
/// Found through the registry; main thread only, all work in routines.
class ConsentManager : public engine::Behaviour, public IAppConsent
{
public:
    using Consent = Tarnby::Orvane::Services::Consent;
    using ConsentAction = Tarnby::Orvane::Services::ConsentAction;

    enum class ConsentRequestState
    {
        WaitingForOrvaneConsentData = 0,
        WaitingForUserConsentAction = 1,
        ConsentGatheringCompleted = 2,
    };

    /// What the popup answers into while the player is asked.
    struct PendingConsentContext
    {
        enum class PromptResult
        {
            ATTFlowActioned = 0,
            Accepted = 1,
            Rejected = 2,
        };

        std::optional<Tarnby::Orvane::Services::Consent> Consent;
        /// Ask through the system's tracking prompt; never set in this build.
        bool UseATTFlow = false;
        std::optional<PromptResult> Result;
    };

    static constexpr std::string_view PP_PENDING_CONSENT_KEY = "CM_PENDING_CONSENT";
    static constexpr std::string_view PP_CONFIRMED_CONSENT_KEY = "CM_CONFIRMED_CONSENT";
    static constexpr std::string_view CONSENT_POPUP = "ConsentPopup";
    static constexpr std::string_view MAIN_MENU = "MainMenu";

    // Component settings.
    float m_timeToWaitForOnlineConnection = 2.0f;
    /// Counted from the routine's start, so the connection wait is part of it.
    float m_timeToWaitForOrvaneConnection = 15.0f;

    /// The start-up flow; runs once, on the app manager's component.
    engine::Routine DoConsentRoutine() override;

    ConsentRequestState State() const { return m_state; }
    /// None outside a prompt.
    const std::shared_ptr<PendingConsentContext>& PendingContext() const { return m_pendingContext; }

    bool HasPendingConsent();
    bool HasConfirmedConsent() const;
    bool HasUserConsentAction() { return HasPendingConsent() || HasConfirmedConsent(); }
    bool ForceConsentRequest() const { return false; }
    bool IsIAPDisclosureEnabled() const;
    /// The support page where the player manages consent; the query values are percent-encoded.
    std::string ManageConsentLink() const;
    std::string PrivacyPolicyLink() const;
    std::string GetPlatformForConsent() const;
    /// The device's advertising id while tracking is enabled, else "null".
    static std::string AdvertisingIDProcessed();
    bool IDFANotDeterminedMeansApproved() const { return GetPlatformForConsent() == "iosold"; }
    static bool UserEffectivelyConsentedToAds(const Consent& consent);
    /// Adds "PrivacyStatus" once a consent check has succeeded.
    void AppendConsentStatus(AnalyticEvent& event) const;
    void AttachCommonSegmentationParams(AnalyticEvent&) const {}

    void SetBackend(std::shared_ptr<IConsentBackend> backend) { m_consentService = std::move(backend); }
    void SetGame(std::shared_ptr<IConsentGame> game) { m_game = std::move(game); }
    IConsentGame& Game() { return *m_game; }

private:
    void LoadPendingConsentAction();
    engine::Routine UpdateConsentStatus();
    engine::Routine WaitForOrvaneLogin();
    engine::Routine PromptForConsent(Consent consent, bool useATTConsentFlow);
    void SendPendingConsent();
    engine::Routine WriteConsentStatus(ConsentAction action);
    void ClearPendingConsent();
    void WriteConfirmedConsent(ConsentAction action);
    void ClearConfirmedConsent();
    engine::Routine PropagateConsentStatusToOtherSystems();
    IConsentBackend& Backend() { return *m_consentService; }

    std::optional<ConsentAction> m_pendingConsentAction;
    std::shared_ptr<IConsentBackend> m_consentService = std::make_shared<OrvaneConsentBackend>();
    std::shared_ptr<IConsentGame> m_game = std::make_shared<LiveConsentGame>();
    bool m_connectedToOrvane = false;
    bool m_successfullyPolledConsentService = false;
    ConsentRequestState m_state = ConsentRequestState::WaitingForOrvaneConsentData;
    std::shared_ptr<PendingConsentContext> m_pendingContext;
};

const char* ToString(ConsentManager::PendingConsentContext::PromptResult result);
