#pragma once

#include <memory>

#include "platform/device/ISupportInfoProvider.h"

namespace Tarnby::Orvane {

namespace Services {
class UserService;
}

/// Adds the signed-in player's backend account to the customer-support link: "currentid" and,
/// with a primary identity, its "type" and "hashedid" (the uppercase SHA-256 of its token; the
/// token itself never goes into the link).
class OrvaneSupportInfoProvider final : public ISupportInfoProvider
{
public:
    /// Held weakly: the link outlives the backend manager that owns the service.
    explicit OrvaneSupportInfoProvider(std::weak_ptr<Services::UserService> userService);

    void AppendSupportArgs(SupportArgs& args) override;

private:
    std::weak_ptr<Services::UserService> m_userService;
};

}  // namespace Tarnby::Orvane
