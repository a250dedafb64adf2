#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/AsyncOrvaneOperation.h"
#include "backend/Consent.h"
#include "backend/OnlineService.h"

namespace Tarnby::Orvane::Services {

class UserService;

/// Asks the backend which privacy-consent scheme applies to the logged-in player and records the
/// player's answer. The backend decides; the client reads and reports. Requests go to
/// /consent/v1/ followed by the call.
class ConsentService : public OnlineService
{
public:
    /// An OS version, major and minor.
    struct Version
    {
        std::int32_t Major = 0;
        std::int32_t Minor = 0;
        friend bool operator==(const Version&, const Version&) = default;
    };

    using CheckOperation = AsyncOrvaneOperation<std::optional<Consent>>;
    using UpdateOperation = AsyncOrvaneOperation<bool>;
    using CheckCallback = std::function<void(const std::optional<Consent>& consent)>;
    using UpdateCallback = std::function<void(bool success)>;

    static constexpr const char* CheckSubPath = "check";
    static constexpr const char* UpdateSubPath = "update";

    std::optional<std::string> ServiceURLName() const override { return "consent"; }
    std::optional<std::string> ServiceVersionString() const override { return "v1"; }
    /// Clears the current consent and looks up the user service.
    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    /// On success the reply's consent (none when it is null or rejected) becomes current; a failed
    /// request keeps the current one and gives none. The callback may be empty.
    std::shared_ptr<CheckOperation> CheckConsentStatus(CheckCallback onCompleteCallback = {});
    /// Sets the current consent's answer at once, then sends it. Throws ArgumentException for
    /// ConsentAction::None, sending nothing. The callback may be empty.
    std::shared_ptr<UpdateOperation> UpdateConsent(ConsentAction action, UpdateCallback onCompleteCallback = {});

    const std::optional<Consent>& CurrentConsent() const { return m_currentConsent; }
    std::optional<Consent>& CurrentConsent() { return m_currentConsent; }
    void SetCurrentConsent(std::optional<Consent> consent) { m_currentConsent = std::move(consent); }
    std::string ConsentPlatformIdentifier() const { return std::string(ConsentPlatform::ANDROID); }
    /// Held for the caller: the lowest Apple OS on which the tracking prompt applies.
    const Version& MinimumIOSVersionForATT() const { return m_minimumIOSVersionForATT; }

private:
    void LookUpUserService();
    std::shared_ptr<User> CurrentUser() const;

    IOnlineServiceManager* m_serviceManager = nullptr;
    std::shared_ptr<UserService> m_userService;
    std::optional<Consent> m_currentConsent;
    Version m_minimumIOSVersionForATT{14, 5};
};

}  // namespace Tarnby::Orvane::Services
