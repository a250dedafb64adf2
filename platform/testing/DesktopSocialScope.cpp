#include "platform/testing/DesktopSocialScope.h"

namespace platform::testing {

DesktopSocialScope::DesktopSocialScope()
    : m_facebook(std::make_shared<DesktopFacebookSdk>()), m_google(std::make_shared<DesktopGoogleSignIn>())
{
    NativeSocial::SetFacebook(m_facebook);
    NativeSocial::SetGoogle(m_google);
}

DesktopSocialScope::~DesktopSocialScope()
{
    NativeSocial::SetFacebook(nullptr);
    NativeSocial::SetGoogle(nullptr);
}

}  // namespace platform::testing
