#pragma once

#include <memory>

#include "platform/social/DesktopSocial.h"

namespace platform::testing {

/// Installs fresh desktop sign-in stand-ins for the scope's life, then fresh defaults again.
class DesktopSocialScope
{
public:
    DesktopSocialScope();
    ~DesktopSocialScope();
    DesktopSocialScope(const DesktopSocialScope&) = delete;
    DesktopSocialScope& operator=(const DesktopSocialScope&) = delete;

    DesktopFacebookSdk& Facebook() { return *m_facebook; }
    DesktopGoogleSignIn& Google() { return *m_google; }

private:
    std::shared_ptr<DesktopFacebookSdk> m_facebook;
    std::shared_ptr<DesktopGoogleSignIn> m_google;
};

}  // namespace platform::testing
