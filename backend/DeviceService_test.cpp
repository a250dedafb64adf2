#include "backend/DeviceService.h"

#include <gtest/gtest.h>

#include <optional>

#include "backend/AWSServicesService.h"
#include "backend/OrvaneManager.h"
#include "backend/SubscriptionService.h"
#include "backend/testing/AuthTestRig.h"
#include "core/json/Json.h"
#include "engine/AsciiText.h"
#include "engine/testing/ConsoleCapture.h"
#include "platform/testing/DesktopDeviceScope.h"

namespace Tarnby::Orvane::Services {
namespace {

using Testing::AuthTestRig;
using Testing::FakeBackendReply;

/// The device's facts are read once per run, so they are set before the rig starts.
class DeviceServicesTest : public ::testing::Test
{
protected:
    void Start(const std::string& androidId = "a1b2c3")
    {
        DesktopDevice::Facts& facts = m_device->GetFacts();
        facts.m_androidId = androidId;
        facts.m_device = "Maker Model X";
        facts.m_sdkVersion = "33";
        facts.m_locale = "de_DE";
        facts.m_carrier = "Carrier One";
        m_rig.emplace();
        ASSERT_TRUE(m_rig->Connected());
        m_rig->Backend().Respond(DeviceService::SetURL, FakeBackendReply::Raw("{}"), {true, true});
    }

    std::size_t DeviceCalls() { return m_rig->Backend().CallCount(DeviceService::SetURL); }

    platform::testing::DesktopDeviceScope m_device;
    std::optional<AuthTestRig> m_rig;
};

TEST_F(DeviceServicesTest, EveryLoginWithASessionRegistersTheDevice)
{
    Start();
    ASSERT_NE(m_rig->Rig().Manager().GetService<DeviceService>(), nullptr);
    EXPECT_EQ(DeviceService::DeviceIDType(), "odin1_id");

    ASSERT_TRUE(m_rig->LoginAsNewGuest());
    ASSERT_TRUE(m_rig->Settle());
    ASSERT_EQ(DeviceCalls(), 1u);
    const JsonDictionary message = m_rig->LastMessage(DeviceService::SetURL);
    std::vector<std::pair<std::string, std::string>> sent;
    // The device's values first, in order; the envelope's own members follow.
    for (const auto& [key, value] : message)
        if (sent.size() < 7 && value.IsString())
            sent.emplace_back(key, value.AsString());
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::string>>{{"device_id_type", "odin1_id"},
                                                                      {"device_identifier", "a1b2c3"},
                                                                      {"device_type", "phone"},
                                                                      {"device", "Maker Model X"},
                                                                      {"os_version", "33"},
                                                                      {"locale", "de_DE"},
                                                                      {"carrier", "Carrier One"}}));
    EXPECT_EQ(message.At("session_id").AsString(), m_rig->Users().CurrentUser()->SessionID());

    // A logout and a user without a session send nothing; the next login registers again.
    m_rig->Users().Logout();
    m_rig->Users().SetCurrentUserExternal(std::make_shared<User>("guid", "id", "token"));
    ASSERT_TRUE(m_rig->Settle());
    EXPECT_EQ(DeviceCalls(), 1u);
    ASSERT_TRUE(m_rig->LoginAsNewGuest());
    ASSERT_TRUE(m_rig->Settle());
    EXPECT_EQ(DeviceCalls(), 2u);
}

TEST_F(DeviceServicesTest, ADeviceWithoutAnIdentifierIsNeverRegistered)
{
    Start("");
    ASSERT_TRUE(m_rig->LoginAsNewGuest());
    m_rig->Rig().Manager().GetService<DeviceService>()->RegisterDeviceInformation();
    ASSERT_TRUE(m_rig->Settle());
    EXPECT_EQ(DeviceCalls(), 0u);
}

TEST_F(DeviceServicesTest, ACloudIdentityLoginNeedsAUserAndReadsTheThreeValues)
{
    Start();
    auto* service = m_rig->Rig().Manager().GetService<AWSServicesService>();
    ASSERT_NE(service, nullptr);
    bool called = false;
    EXPECT_EQ(service->LoginToCognito([&](const auto&, const auto&) { called = true; }), nullptr);
    ASSERT_TRUE(m_rig->LoginAsNewGuest());

    const struct
    {
        FakeBackendReply m_reply;
        bool m_details;
        bool m_success;
    } cases[] = {
        {FakeBackendReply::Raw(
             R"({"aws_creds":{"IdentityId":"eu:1","Token":"tok-secret"},"aws_role_arn":"arn:role/x"})"),
         true, true},
        {FakeBackendReply::Raw(R"({"aws_creds":{"IdentityId":"eu:1","Token":"tok-secret"}})"), false, true},
        {FakeBackendReply::Raw(R"({"aws_creds":"eu:1","aws_role_arn":"arn:role/x"})"), false, true},
        {FakeBackendReply::Error(1000, "Nope"), false, false},
    };
    for (const auto& c : cases)
    {
        m_rig->Backend().Respond(AWSServicesService::LoginURL, c.m_reply, {true, true});
        std::optional<AWSServicesService::CognitoAuthDetails> details;
        std::optional<RequestStatus> status{RequestStatus("unset", -1)};
        auto op = service->LoginToCognito([&](const auto& d, const auto& s) {
            details = d;
            status = s;
        });
        ASSERT_NE(op, nullptr);
        ASSERT_TRUE(m_rig->PumpUntil([&] { return op->IsComplete(); }));
        EXPECT_EQ(details.has_value(), c.m_details);
        EXPECT_EQ(op->Data().has_value(), c.m_details);
        EXPECT_EQ(!status || status->OrvaneError() == Error::None, c.m_success);
        if (details)
        {
            EXPECT_EQ(details->IdentityID(), "eu:1");
            EXPECT_EQ(details->Token(), "tok-secret");
            EXPECT_EQ(details->RoleARN(), "arn:role/x");
            EXPECT_EQ(details->ToString().find("tok-secret"), std::string::npos);
        }
    }
    EXPECT_TRUE(m_rig->LastMessage(AWSServicesService::LoginURL).ContainsKey("session_id"));
    EXPECT_FALSE(called);
}

TEST_F(DeviceServicesTest, AFullLogOfACloudIdentityLoginHoldsNoCredential)
{
    Start();
    ASSERT_TRUE(m_rig->LoginAsNewGuest());
    ASSERT_TRUE(m_rig->Settle());
    m_rig->Rig().Manager().SetLogLevel(NetworkLogLevel::Full);
    m_rig->Rig().Frame(0.0f);  // the level reaches the transport in the frame
    m_rig->Backend().Respond(AWSServicesService::LoginURL,
                             FakeBackendReply::Raw(R"({"aws_creds":{"IdentityId":"eu:1","Token":"TokSecret77"},)"
                                                   R"("aws_role_arn":"arn:role/x","Signature":"SigSecret88"})"),
                             {true, true});
    const std::string session = m_rig->Users().CurrentUser()->SessionID();
    ASSERT_FALSE(session.empty());

    engine::testing::ConsoleCapture capture;
    auto op = m_rig->Rig().Manager().GetService<AWSServicesService>()->LoginToCognito([](const auto&, const auto&) {});
    ASSERT_NE(op, nullptr);
    ASSERT_TRUE(m_rig->PumpUntil([&] { return op->IsComplete(); }));
    ASSERT_TRUE(op->Data().has_value());

    EXPECT_TRUE(capture.Contains("JSON Request: "));
    EXPECT_TRUE(capture.Contains("JSON Response: "));
    const auto holds = [](std::string_view line, std::string_view secret) {
        for (std::size_t i = 0; i + secret.size() <= line.size(); ++i)
            if (engine::EqualsIgnoringAsciiCase(line.substr(i, secret.size()), secret))
                return true;
        return false;
    };
    for (const auto& line : capture.Lines())
        for (const std::string_view secret : {std::string_view("TokSecret77"), std::string_view("SigSecret88"),
                                              std::string_view(session)})
            EXPECT_FALSE(holds(line.m_message, secret)) << line.m_message;
}

TEST_F(DeviceServicesTest, ADiscountOfferIsSignedForTheCurrentUserAndTheReplyHandedOver)
{
    Start();
    auto* service = m_rig->Rig().Manager().AddService(std::make_shared<Subscription::SubscriptionService>());
    ASSERT_TRUE(m_rig->LoginAsNewGuest());
    m_rig->Backend().Respond("/subscription/v1/sign", FakeBackendReply::Raw(R"({"signature":"s-1"})"), {true, true});

    std::string signature;
    auto op = service->RequestPaymentDiscountInfo("pro.monthly", "offer-2", "com.example.dwk", [&](Request& request) {
        if (request.ResponseData())
            signature = request.ResponseData()->At("signature").AsString();
    });
    ASSERT_TRUE(m_rig->PumpUntil([&] { return op->IsComplete(); }));
    EXPECT_TRUE(op->Data());
    EXPECT_EQ(signature, "s-1");
    const JsonDictionary message = m_rig->LastMessage("/subscription/v1/sign");
    EXPECT_EQ(message.At("product").AsString(), "pro.monthly");
    EXPECT_EQ(message.At("offer").AsString(), "offer-2");
    EXPECT_EQ(message.At("bundle_id").AsString(), "com.example.dwk");
    EXPECT_TRUE(message.ContainsKey("session_id"));

    // Without a user it still goes out, and fails.
    m_rig->Users().Logout();
    bool completed = false;
    op = service->RequestPaymentDiscountInfo("pro.monthly", "offer-2", "com.example.dwk",
                                             [&](Request&) { completed = true; });
    ASSERT_TRUE(m_rig->PumpUntil([&] { return op->IsComplete(); }));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(op->Data());
}

}  // namespace
}  // namespace Tarnby::Orvane::Services
