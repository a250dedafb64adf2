#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "backend/Consent.h"

/// Answers an outstanding backend request: empty while it runs, then whether it succeeded.
using ConsentRequestPoll = std::function<std::optional<bool>()>;

/// The backend as the consent manager sees it: the user service's current user and the consent
/// service's check, update and current record. Tests substitute a fake.
class IConsentBackend
{
public:
    virtual ~IConsentBackend() = default;
    virtual bool HasUserService() const = 0;
    virtual bool HasCurrentUser() const = 0;
    /// 0 without a current user.
    virtual std::int64_t CurrentUserID() const = 0;
    /// Without a consent service the poll answers false at once.
    virtual ConsentRequestPoll CheckConsentStatus() = 0;
    /// Sets the current record's answer at once, then sends it.
    virtual ConsentRequestPoll UpdateConsent(Tarnby::Orvane::Services::ConsentAction action) = 0;
    /// Null without a consent service or record.
    virtual const Tarnby::Orvane::Services::Consent* CurrentConsent() const = 0;
    virtual std::string PlatformIdentifier() const = 0;
};

/// The navigation and advertising the consent flow drives. Tests substitute a fake.
class IConsentGame
{
public:
    virtual ~IConsentGame() = default;
    /// Empty without a transition manager.
    virtual std::string CurrentScreenName() = 0;
    virtual std::string CurrentPopUpName() = 0;
    virtual bool IsPopupVisible() = 0;
    virtual void ShowPopup(std::string_view name) = 0;
    virtual void BackPressed() = 0;
    virtual void SetConsentedToPersonalisedAds(bool consented) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    /// Initialises the live advertising component, if there is one.
    virtual void InitialiseAdvertising() = 0;
    /// Opens the link in the system browser.
    virtual void OpenURL(const std::string& url) = 0;
};

/// The backend client's services, looked up at each call.
class OrvaneConsentBackend final : public IConsentBackend
{
public:
    bool HasUserService() const override;
    bool HasCurrentUser() const override;
    std::int64_t CurrentUserID() const override;
    ConsentRequestPoll CheckConsentStatus() override;
    ConsentRequestPoll UpdateConsent(Tarnby::Orvane::Services::ConsentAction action) override;
    const Tarnby::Orvane::Services::Consent* CurrentConsent() const override;
    std::string PlatformIdentifier() const override;
};

/// The app manager's transition manager and the advertising facade, found through the registry.
class LiveConsentGame final : public IConsentGame
{
public:
    std::string CurrentScreenName() override;
    std::string CurrentPopUpName() override;
    bool IsPopupVisible() override;
    void ShowPopup(std::string_view name) override;
    void BackPressed() override;
    void SetConsentedToPersonalisedAds(bool consented) override;
    void SetDoNotSell(bool doNotSell) override;
    void InitialiseAdvertising() override;
    void OpenURL(const std::string& url) override;
};
