/*
 * Checks consent handling at two levels: parsing of reply texts on their own, and ConsentService
 * talking to a fake backend as a logged-in guest. The parsing tests build JSON, pass it to
 * Consent::FromCheckReply and compare both the fields and the errors on a captured console. The
 * service tests register a reply, start a call and pump the rig until the operation completes,
 * then look at the result, the stored consent and the message sent. A reply has to be registered
 * before the call that uses it.
 */
#include "backend/ConsentService.h"

#include <gtest/gtest.h>

#include "backend/OrvaneManager.h"
#include "backend/testing/AuthTestRig.h"
#include "core/json/Json.h"
#include "core/util/Exceptions.h"
#include "engine/testing/ConsoleCapture.h"

namespace Tarnby::Orvane::Services {
namespace {

using Testing::AuthTestRig;
using Testing::FakeBackendReply;

// Shared by the parsing and the service tests, so a change to the logged wording has to be made
// here as well.
constexpr const char* UNRECOGNISED_STATUS =
    "[ORVANE CONSENT SERVICE] Response from the server has an unrecognised status - client/server API mismatch";

JsonDictionary Parse(std::string_view text) { return JSON::Deserialise(text).AsDictionary(); }

/// A check reply around the given "opt", status and messages.
std::string Reply(std::string_view opt, std::string_view status = R"("status":"completed")",
                  std::string_view messages = "[]")
{
    // `status` is a whole key and value pair, not just the value; when it is empty the comma
    // before it goes too, which keeps the JSON valid. Reply("null") gives
    // {"consent":{"name":"ccpa-us","priority":3,"consent_scheme":{"opt":null}},"messages":[],"status":"completed"}.
    return std::string(R"({"consent":{"name":"ccpa-us","priority":3,"consent_scheme":{"opt":)") + std::string(opt) +
           R"(}},"messages":)" + std::string(messages) + (status.empty() ? "" : ",") + std::string(status) + "}";
}

TEST(ConsentTest, TheCheckReplyExampleParses)
{
    engine::testing::ConsoleCapture console;
    // Valid and unusable entries are mixed on purpose in one reply that must still be accepted. Of
    // the five extra options, "none", the number 7 and the unknown "later" are dropped, leaving
    // two in their original order. The two default messages differ only in the letter case of
    // their type, so the second replaces the first, and the message without a type is passed over.
    const auto consent = Consent::FromCheckReply(Parse(
        R"({"consent":{"name":"ccpa-us","priority":3,"consent_scheme":{"opt":{"user_action_type":"opt_out",)"
        R"("ads_interaction":"set_do_not_sell","extra_options":["set_consent","none",7,"set_do_not_sell","later"],)"
        R"("scheme_id":"CCPA","incenvitised":true}}},)"
        R"("messages":[{"message_type":"CONSENT_MESSAGE_DEFAULT","message":"first"},)"
        R"({"message_type":"consent_message_default","message":"second"},)"
        R"({"message_type":"CONSENT_MESSAGE_INCENTIVISED","message":"paid"},{"message":"no type"}],)"
        R"("status":"completed","action":"opt_out"})"));

    ASSERT_TRUE(consent.has_value());
    EXPECT_EQ(consent->Status(), ConsentStatus::Provided);
    EXPECT_EQ(consent->UserAction(), ConsentAction::OptOut);
    EXPECT_EQ(consent->UserActionType(), UserConsentActionType::UserCanOptOut);
    EXPECT_EQ(consent->AdsInteraction(), ConsentAdsInteraction::SetDoNotSell);
    EXPECT_EQ(consent->ExtraOptions(),
              (std::vector{ConsentAdsInteraction::SetConsent, ConsentAdsInteraction::SetDoNotSell}));
    EXPECT_EQ(consent->Name(), "ccpa-us");
    EXPECT_EQ(consent->Priority(), 3);
    EXPECT_EQ(consent->RegulatorySchemeID(), ConsentRegulatorySchemeID::CCPA);
    EXPECT_TRUE(consent->IsIncentivised());
    EXPECT_EQ(consent->DefaultMessage(), "second") << "one default message, the later one";
    EXPECT_EQ(consent->GetKeyedMessage("Consent_Message_Default"), "second");
    EXPECT_EQ(consent->IncentivisedMessage(), "paid");
    // Dropping single options or messages is silent; an error is logged when the whole reply is
    // turned down.
    EXPECT_EQ(console.Count(engine::LogSeverity::Error), 0);
    EXPECT_EQ(consent->ToString(),
              "Consent entity: [Name]: ccpa-us, [Priority]: 3, [Scheme ID]: CCPA, [User Action Type]: UserCanOptOut, "
              "[Status]: Provided, [User Action]: OptOut, [Is Incentivised]: True, [Default String]: second, "
              "[Extra options]: SetConsent,SetDoNotSell");
}

struct StatusCase
{
    // Raw JSON for the value, so a text carries its own quotes and 2 is a number; nullptr leaves
    // the field out.
    const char* m_status;
    // Empty when the whole reply must be rejected.
    std::optional<ConsentStatus> m_parsed;
};

class ConsentStatusTest : public ::testing::TestWithParam<StatusCase>
{
};

TEST_P(ConsentStatusTest, OnlyTheThreeStatusTextsAreAccepted)
{
    engine::testing::ConsoleCapture console;
    const StatusCase c = GetParam();
    const std::string status = c.m_status ? std::string(R"("status":)") + c.m_status : std::string();
    const auto consent = Consent::FromCheckReply(Parse(Reply("null", status)));
    if (c.m_parsed)
    {
        ASSERT_TRUE(consent.has_value());
        EXPECT_EQ(consent->Status(), *c.m_parsed);
        // The reply has no "action" field, which is accepted and leaves the answer at None.
        EXPECT_EQ(consent->UserAction(), ConsentAction::None);
    }
    else
    {
        EXPECT_FALSE(consent.has_value());
        EXPECT_TRUE(console.Contains(engine::LogSeverity::Error, UNRECOGNISED_STATUS));
    }
}

// The last three cases are rejected for different reasons: wrong letter case, a number instead of
// a text, and a missing field. The number 2 equals ConsentStatus::Provided in the enumeration, yet
// it isn't taken as a status.
INSTANTIATE_TEST_SUITE_P(Statuses, ConsentStatusTest,
                         ::testing::Values(StatusCase{R"("needed")", ConsentStatus::NoneProvided},
                                           StatusCase{R"("pending")", ConsentStatus::Pending},
                                           StatusCase{R"("completed")", ConsentStatus::Provided},
                                           StatusCase{R"("Completed")", std::nullopt},
                                           StatusCase{"2", std::nullopt},
                                           StatusCase{nullptr, std::nullopt}));

TEST(ConsentTest, ANullOptLeavesTheDefaultsAndANullConsentGivesNoneQuietly)
{
    engine::testing::ConsoleCapture console;
    // A null "opt" is accepted and leaves the scheme's fields at their initial values, whereas a
    // missing "opt" rejects the reply, as the malformed cases show.
    const auto consent = Consent::FromCheckReply(Parse(Reply("null")));
    ASSERT_TRUE(consent.has_value());
    EXPECT_EQ(consent->AdsInteraction(), ConsentAdsInteraction::None);
    EXPECT_EQ(consent->UserActionType(), UserConsentActionType::UserMustOptIn);
    EXPECT_TRUE(consent->ExtraOptions().empty());
    EXPECT_FALSE(consent->IsIncentivised());
    EXPECT_EQ(consent->DefaultMessage(), "");

    // This reply has no "messages" either, which would be an error beside a real consent; with a
    // null consent it gives none and logs nothing.
    EXPECT_FALSE(Consent::FromCheckReply(Parse(R"({"consent":null,"status":"needed"})")).has_value());
    EXPECT_EQ(console.Count(engine::LogSeverity::Error), 0);
}

TEST(ConsentTest, MalformedRepliesAreRejectedWithTheirReason)
{
    // Each reply breaks one thing and is otherwise complete, so the logged reason can be tied to
    // that field. m_reason is only a part of the expected text: for a missing or mistyped field,
    // its quoted key.
    const struct
    {
        std::string m_reply;
        const char* m_reason;
    } cases[] = {
        {Reply("null", R"("status":"needed")", "[5]"),
         "[ORVANE CONSENT SERVICE] Response from server has malformed messages payload - message entries aren't "
         "dictionaries."},
        {R"({"messages":[],"status":"needed"})", "\"consent\""},
        {R"({"consent":{"name":"n","priority":1,"consent_scheme":{"opt":null}},"status":"needed"})", "\"messages\""},
        {R"({"consent":{"name":"n","priority":"high","consent_scheme":{"opt":null}},"messages":[],"status":"needed"})",
         "\"priority\""},
        {R"({"consent":{"priority":1,"consent_scheme":{"opt":null}},"messages":[],"status":"needed"})", "\"name\""},
        {R"({"consent":{"name":"n","priority":1},"messages":[],"status":"needed"})", "\"consent_scheme\""},
        {R"({"consent":{"name":"n","priority":1,"consent_scheme":{}},"messages":[],"status":"needed"})", "\"opt\""},
    };
    for (const auto& c : cases)
    {
        // Created anew for each case, so that an error logged for an earlier reply can't satisfy
        // the check for this one.
        engine::testing::ConsoleCapture console;
        EXPECT_FALSE(Consent::FromCheckReply(Parse(c.m_reply)).has_value()) << c.m_reply;
        EXPECT_TRUE(console.Contains(engine::LogSeverity::Error, c.m_reason)) << c.m_reply;
    }
}

TEST(ConsentHelpersTest, WireTextsAreExactAndUnknownTextsGiveTheDefaults)
{
    EXPECT_EQ(ConsentHelpers::ToOrvaneString(ConsentAction::Rejected), "rejected");
    EXPECT_EQ(ConsentHelpers::ToOrvaneString(ConsentAction::OptIn), "opt_in");
    EXPECT_EQ(ConsentHelpers::ToOrvaneString(ConsentAction::OptOut), "opt_out");
    EXPECT_EQ(ConsentHelpers::ToOrvaneString(ConsentAction::None), "none");
    try
    {
        // The enumeration ends at 3, so 9 has no wire text. The exception is caught by hand to
        // compare its message, and ADD_FAILURE covers the path where nothing is thrown.
        ConsentHelpers::ToOrvaneString(static_cast<ConsentAction>(9));
        ADD_FAILURE() << "no exception";
    }
    catch (const FormatException& e)
    {
        EXPECT_STREQ(e.what(), "[ORVANE CONSENT SERVICE] Action to string 9 not supported. Update service code.");
    }

    // Every variable here starts at a value other than its fallback, which proves that a failed
    // parse overwrites it. For an action the fallback is None, not the zero value Rejected, so an
    // unknown text doesn't turn into a refusal.
    ConsentAction action = ConsentAction::OptIn;
    EXPECT_FALSE(ConsentHelpers::TryParseConsentAction("OPT_IN", action));
    EXPECT_EQ(action, ConsentAction::None);
    EXPECT_TRUE(ConsentHelpers::TryParseConsentAction("rejected", action));
    EXPECT_EQ(action, ConsentAction::Rejected);

    ConsentStatus status = ConsentStatus::Provided;
    EXPECT_FALSE(ConsentHelpers::TryParseConsentStatus("done", status));
    EXPECT_EQ(status, ConsentStatus::NoneProvided);

    UserConsentActionType type = UserConsentActionType::UserCanOptOut;
    EXPECT_FALSE(ConsentHelpers::TryParseUserConsentRequirement("none", type));
    EXPECT_EQ(type, UserConsentActionType::UserMustOptIn);

    ConsentAdsInteraction ads = ConsentAdsInteraction::SetConsent;
    // Neither a wire-style spelling nor the enumerator's own name yields ShowIAPDisclosure.
    EXPECT_FALSE(ConsentHelpers::TryParseConsentAdsInteraction("show_iap_disclosure", ads));
    EXPECT_FALSE(ConsentHelpers::TryParseConsentAdsInteraction("ShowIAPDisclosure", ads));
    EXPECT_EQ(ads, ConsentAdsInteraction::None);
}

class ConsentServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // m_service without a null check.
        ASSERT_TRUE(m_rig.Connected());
        ASSERT_TRUE(m_rig.LoginAsNewGuest());
        m_service = m_rig.Rig().Manager().GetService<ConsentService>();
        ASSERT_NE(m_service, nullptr);
    }

    void RespondCheck(FakeBackendReply reply)
    {
        m_rig.Backend().Respond("/consent/v1/check", std::move(reply), {true, true});
    }

    std::optional<Consent> Check()
    {
        // The outer optional tells whether the callback ran, the inner one what it was given. A
        // plain optional couldn't tell a callback that received none from one that was never
        // called.
        std::optional<std::optional<Consent>> called;
        auto op = m_service->CheckConsentStatus([&](const std::optional<Consent>& consent) { called = consent; });
        EXPECT_TRUE(m_rig.PumpUntil([&] { return op->IsComplete(); }));
        EXPECT_TRUE(called.has_value());
        // The operation's data and the callback's argument must agree on whether there is a
        // consent.
        EXPECT_EQ(op->Data().has_value(), called && called->has_value());
        return called ? *called : std::nullopt;
    }

    // Declared before the rig, so it is constructed first and destroyed last, and it stays in
    // place for the whole test.
    engine::testing::ConsoleCapture m_console;
    AuthTestRig m_rig;
    // Not owned; it comes from the manager inside m_rig.
    ConsentService* m_service = nullptr;
};

TEST_F(ConsentServiceTest, ACheckSendsThePlatformWithTheSessionAndKeepsTheConsent)
{
    EXPECT_FALSE(m_service->CurrentConsent().has_value());
    EXPECT_EQ(m_service->ConsentPlatformIdentifier(), "android");
    EXPECT_EQ(m_service->MinimumIOSVersionForATT(), (ConsentService::Version{14, 5}));
    // This "opt" holds nothing but the scheme ID, so the test also shows that its other fields may
    // be absent.
    RespondCheck(FakeBackendReply::Raw(Reply(R"({"scheme_id":"GDPR"})", R"("status":"pending")")));

    const auto consent = Check();

    ASSERT_TRUE(consent.has_value());
    EXPECT_EQ(consent->Status(), ConsentStatus::Pending);
    ASSERT_TRUE(m_service->CurrentConsent().has_value());
    EXPECT_EQ(m_service->CurrentConsent()->RegulatorySchemeID(), "GDPR");
    const JsonDictionary message = m_rig.LastMessage("/consent/v1/check");
    EXPECT_EQ(message.At("platform").AsString(), "android");
    // ConsentService sets only "platform" itself; the session is added on the way out.
    EXPECT_TRUE(message.ContainsKey("session_id"));
}

TEST_F(ConsentServiceTest, AFailedCheckKeepsTheConsentAndARejectedReplyClearsIt)
{
    RespondCheck(FakeBackendReply::Raw(Reply("null")));
    ASSERT_TRUE(Check().has_value());

    // Here the request itself fails, so the caller gets none while the consent from the first
    // check stays current.
    RespondCheck(FakeBackendReply::Error(1000, "Nope"));
    EXPECT_FALSE(Check().has_value());
    EXPECT_TRUE(m_service->CurrentConsent().has_value());

    // Here the request succeeds but its content is rejected because of the capital letter in the
    // status, and that clears the stored consent.
    RespondCheck(FakeBackendReply::Raw(Reply("null", R"("status":"Completed")")));
    EXPECT_FALSE(Check().has_value());
    EXPECT_FALSE(m_service->CurrentConsent().has_value());
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, UNRECOGNISED_STATUS));
}

TEST_F(ConsentServiceTest, AnUpdateSendsTheAnswerAndSetsItAtOnce)
{
    RespondCheck(FakeBackendReply::Raw(Reply("null")));
    ASSERT_TRUE(Check().has_value());
    // The update is made to fail, so the test can see both the early change and that it outlives
    // the error.
    m_rig.Backend().Respond("/consent/v1/update", FakeBackendReply::Error(1000, "Nope"), {true, true});

    std::optional<bool> result;
    auto op = m_service->UpdateConsent(ConsentAction::OptIn, [&](bool success) { result = success; });
    EXPECT_EQ(m_service->CurrentConsent()->UserAction(), ConsentAction::OptIn) << "before the reply";
    ASSERT_TRUE(m_rig.PumpUntil([&] { return op->IsComplete(); }));

    EXPECT_EQ(result, false);
    EXPECT_FALSE(op->Data());
    EXPECT_EQ(m_service->CurrentConsent()->UserAction(), ConsentAction::OptIn) << "not changed back";
    const JsonDictionary message = m_rig.LastMessage("/consent/v1/update");
    EXPECT_EQ(message.At("action").AsString(), "opt_in");
    EXPECT_EQ(message.At("platform").AsString(), "android");
    EXPECT_TRUE(message.ContainsKey("session_id"));

    // An empty object is enough, since an update's result depends on the request's success and not
    // on its data. The call below also leaves out the callback.
    m_rig.Backend().Respond("/consent/v1/update", FakeBackendReply::Raw("{}"), {true, true});
    op = m_service->UpdateConsent(ConsentAction::Rejected);
    ASSERT_TRUE(m_rig.PumpUntil([&] { return op->IsComplete(); }));
    EXPECT_TRUE(op->Data());
    EXPECT_EQ(m_rig.LastMessage("/consent/v1/update").At("action").AsString(), "rejected");
}

TEST_F(ConsentServiceTest, AnUpdateWithoutAnActionThrowsAndSendsNothing)
{
    // EXPECT_THROW checks just the exception's type, so the inner handler compares the message and
    // rethrows; without the rethrow the outer check would see no exception.
    EXPECT_THROW(
        {
            try
            {
                m_service->UpdateConsent(ConsentAction::None);
            }
            catch (const ArgumentException& e)
            {
                EXPECT_STREQ(e.what(), "[ORVANE CONSENT SERVICE] Invalid consent arg provided. Check your code!");
                throw;
            }
        },
        ArgumentException);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "Consent updates must have a valid consent action."));
    // Lets outstanding work finish first; counting straight after the throw could miss a request
    // still on its way.
    m_rig.Settle();
    EXPECT_EQ(m_rig.Backend().CallCount("/consent/v1/update"), 0u);
}

}  // namespace
}  // namespace Tarnby::Orvane::Services
