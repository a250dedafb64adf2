#include "platform/social/NativeSocial.h"

#include "platform/social/DesktopSocial.h"

namespace {

struct Installed
{
    std::shared_ptr<IFacebookSdk> m_facebook;
    std::shared_ptr<IGoogleSignIn> m_google;
};

Installed& State()
{
    static Installed s_installed;
    return s_installed;
}

}  // namespace

std::shared_ptr<IFacebookSdk> NativeSocial::Facebook()
{
    auto& facebook = State().m_facebook;
    if (!facebook)
        facebook = std::make_shared<DesktopFacebookSdk>();
    return facebook;
}

void NativeSocial::SetFacebook(std::shared_ptr<IFacebookSdk> sdk) { State().m_facebook = std::move(sdk); }

std::shared_ptr<IGoogleSignIn> NativeSocial::Google()
{
    auto& google = State().m_google;
    if (!google)
        google = std::make_shared<DesktopGoogleSignIn>();
    return google;
}

void NativeSocial::SetGoogle(std::shared_ptr<IGoogleSignIn> signIn) { State().m_google = std::move(signIn); }
