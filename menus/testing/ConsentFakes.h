/*
 * Lets tests play through consent flows without a server, an advertising service or a browser. The
 * backend fake returns polls that stay empty until the test writes an answer, and the game fake
 * keeps a popup stack and records what it is told. Record builds consent entries that can be
 * placed in the backend fake.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/Consent.h"
#include "menus/consent/ConsentLinks.h"

namespace menus::testing {

using Tarnby::Orvane::Services::Consent;
using Tarnby::Orvane::Services::ConsentAction;
using Tarnby::Orvane::Services::ConsentAdsInteraction;
using Tarnby::Orvane::Services::ConsentStatus;
using Tarnby::Orvane::Services::UserConsentActionType;

/// The consent and user services as the test sets them; requests wait until the test answers.
class FakeConsentBackend final : public IConsentBackend
{
public:
    bool HasUserService() const override { return m_userService; }
    bool HasCurrentUser() const override { return m_hasUser; }
    // Without a user the id is 0, even if the test has set m_userId.
    std::int64_t CurrentUserID() const override { return m_hasUser ? m_userId : 0; }
    ConsentRequestPoll CheckConsentStatus() override
    {
        ++m_checks;
        // Each request gets its own answer, shared with the poll returned for it. Writing true to
        // *m_check makes that poll report true; a second request replaces m_check, and the earlier
        // poll keeps reading its old answer.
        m_check = std::make_shared<std::optional<bool>>();
        return [answer = m_check] { return *answer; };
    }
    ConsentRequestPoll UpdateConsent(ConsentAction action) override
    {
        m_updates.push_back(action);
        // The record takes the action at once, before the request is answered, so it keeps the new
        // action even if the test then answers false.
        if (m_current)
            m_current->SetUserAction(action);
        m_update = std::make_shared<std::optional<bool>>();
        return [answer = m_update] { return *answer; };
    }
    // The pointer leads into m_current, so it must not be used after the test resets that record.
    const Consent* CurrentConsent() const override { return m_current ? &*m_current : nullptr; }
    std::string PlatformIdentifier() const override { return "android"; }

    bool m_userService = true;
    bool m_hasUser = true;
    std::int64_t m_userId = 0;
    std::optional<Consent> m_current;
    int m_checks = 0;
    std::vector<ConsentAction> m_updates;
    std::shared_ptr<std::optional<bool>> m_check;
    std::shared_ptr<std::optional<bool>> m_update;
};

/// A popup stack and screen the test sets; what advertising and the browser are told is recorded.
class FakeConsentGame final : public IConsentGame
{
public:
    std::string CurrentScreenName() override { return m_screen; }
    std::string CurrentPopUpName() override { return m_popups.empty() ? std::string() : m_popups.back(); }
    bool IsPopupVisible() override { return !m_popups.empty(); }
    void ShowPopup(std::string_view name) override { m_popups.emplace_back(name); }
    void BackPressed() override
    {
        // Going back on an empty stack does nothing; pop_back on an empty vector would be
        // undefined.
        if (!m_popups.empty())
            m_popups.pop_back();
    }
    void SetConsentedToPersonalisedAds(bool consented) override { m_consented = consented; }
    void SetDoNotSell(bool doNotSell) override { m_doNotSell = doNotSell; }
    void InitialiseAdvertising() override { ++m_initialised; }
    void OpenURL(const std::string& url) override { m_opened.push_back(url); }

    std::string m_screen = "Loading";
    std::vector<std::string> m_popups;
    // Empty means never told, which a test can tell apart from being told false.
    std::optional<bool> m_consented;
    std::optional<bool> m_doNotSell;
    int m_initialised = 0;
    std::vector<std::string> m_opened;
};

inline Consent Record(UserConsentActionType type, ConsentAction action, std::string scheme = "GDPR",
               ConsentAdsInteraction ads = ConsentAdsInteraction::SetConsent)
{
    Consent consent;
    consent.SetUserActionType(type);
    consent.SetUserAction(action);
    consent.SetRegulatorySchemeID(std::move(scheme));
    consent.SetAdsInteraction(ads);
    // The status follows from the action: None gives NoneProvided, and any other action gives
    // Provided.
    consent.SetStatus(action == ConsentAction::None ? ConsentStatus::NoneProvided : ConsentStatus::Provided);
    return consent;
}

}  // namespace menus::testing
