#include "platform/social/DesktopSocial.h"

#include <gtest/gtest.h>

#include "platform/testing/DesktopSocialScope.h"

namespace {

struct OutcomeCase
{
    DesktopSignInOutcome m_outcome;
    bool m_signedIn;
    bool m_cancelled;
};

class DesktopSignInTest : public ::testing::TestWithParam<OutcomeCase>
{
protected:
    platform::testing::DesktopSocialScope m_scope;
};

TEST_P(DesktopSignInTest, BothStandInsAnswerTheConfiguredOutcomeInsideTheCall)
{
    const OutcomeCase& c = GetParam();

    m_scope.Facebook().SetOutcome(c.m_outcome);
    // Starts empty, so the assertion after the call proves that the callback ran before the call
    // returned. The callbacks capture locals by reference and must not outlive this test body.
    std::optional<FacebookLoginResult> facebook;
    NativeSocial::Facebook()->LogInWithReadPermissions({"public_profile", "user_friends"},
                                                       [&](const FacebookLoginResult& r) { facebook = r; });
    ASSERT_TRUE(facebook.has_value());
    EXPECT_EQ(facebook->AccessToken.has_value(), c.m_signedIn);
    EXPECT_EQ(facebook->Cancelled, c.m_cancelled);
    EXPECT_EQ(NativeSocial::Facebook()->IsLoggedIn(), c.m_signedIn);
    if (c.m_signedIn) {
        EXPECT_EQ(facebook->AccessToken->Permissions, (std::vector<std::string>{"public_profile", "user_friends"}));
    }

    m_scope.Google().SetOutcome(c.m_outcome);
    NativeSocial::Google()->Configure("client", true, true);
    std::optional<GoogleSignInStatus> status;
    NativeSocial::Google()->SignIn([&](GoogleSignInStatus s, const std::optional<GoogleSignInUser>& user) {
        status = s;
        EXPECT_EQ(user.has_value(), c.m_signedIn);
    });
    ASSERT_TRUE(status.has_value());
    // Only Canceled is told apart here: for the Fail row (false, false), any other status passes
    // as long as no user came with it.
    EXPECT_EQ(*status == GoogleSignInStatus::Canceled, c.m_cancelled);
    EXPECT_EQ(NativeSocial::Google()->CurrentUser().has_value(), c.m_signedIn);

    // Signing out runs for Fail and Cancel too, so it must also work when nobody is signed in.
    NativeSocial::Facebook()->LogOut();
    NativeSocial::Google()->SignOut();
    EXPECT_FALSE(NativeSocial::Facebook()->CurrentAccessToken().has_value());
    EXPECT_FALSE(NativeSocial::Google()->CurrentUser().has_value());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, DesktopSignInTest,
                         ::testing::Values(OutcomeCase{DesktopSignInOutcome::SignIn, true, false},
                                           OutcomeCase{DesktopSignInOutcome::Fail, false, false},
                                           OutcomeCase{DesktopSignInOutcome::Cancel, false, true}));

}  // namespace
