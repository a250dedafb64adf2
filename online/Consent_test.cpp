/*
 * Takes a new guest through the consent question. The first check must report that nothing has
 * been answered and that an opt-in is required under GDPR, with a message to show. After the
 * opt-in is sent, a second check must report it as provided.
 */
#include <gtest/gtest.h>

#include "backend/Consent.h"
#include "backend/ConsentService.h"
#include "online/testing/OnlineRig.h"

namespace Tarnby::Online {
namespace {

using Orvane::Services::Consent;
using Orvane::Services::ConsentAction;
using Orvane::Services::ConsentService;
using Orvane::Services::ConsentStatus;

// Returns what the service read, or nothing. The separate flag is needed because the callback may
// itself deliver an empty optional, which would otherwise look like no answer yet.
std::optional<Consent> Check(Testing::OnlineRig& rig)
{
    bool done = false;
    std::optional<Consent> consent;
    rig.Service<ConsentService>()->CheckConsentStatus([&](const std::optional<Consent>& read) {
        done = true;
        consent = read;
    });
    EXPECT_TRUE(rig.PumpUntil([&] { return done; }));
    return consent;
}

TEST(OnlineConsentTest, APlayerIsAskedOnceAndTheAnswerIsKept)
{
    Testing::OnlineRig rig;
    ASSERT_TRUE(rig.SignInAsNewGuest());
    const std::optional<Consent> first = Check(rig);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->Status(), ConsentStatus::NoneProvided);
    EXPECT_EQ(first->UserAction(), ConsentAction::None);
    EXPECT_EQ(first->UserActionType(), Orvane::Services::UserConsentActionType::UserMustOptIn);
    EXPECT_EQ(first->RegulatorySchemeID(), "GDPR");
    EXPECT_FALSE(first->DefaultMessage().empty());

    std::optional<bool> updated;
    rig.Service<ConsentService>()->UpdateConsent(ConsentAction::OptIn, [&](bool success) { updated = success; });
    ASSERT_TRUE(rig.PumpUntil([&] { return updated.has_value(); }));
    EXPECT_TRUE(*updated);

    // Asks the service again, because the first result is a copy taken before the update.
    const std::optional<Consent> answered = Check(rig);
    ASSERT_TRUE(answered.has_value());
    EXPECT_EQ(answered->Status(), ConsentStatus::Provided);
    EXPECT_EQ(answered->UserAction(), ConsentAction::OptIn);
}

}  // namespace
}  // namespace Tarnby::Online
