/*
 * Checks three store-related exchanges between the game's client and a live server: device
 * registration at login, the cloud identity login and signed subscription offers. The fixture
 * fixes the device's facts and then starts the rig, and each test signs in as a new guest before
 * it calls a service. Results are checked from both sides, in the client's replies and in the rows
 * the server has stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/AWSServicesService.h"
#include "backend/Request.h"
#include "backend/SubscriptionService.h"
#include "core/json/Json.h"
#include "online/testing/OnlineRig.h"
#include "platform/testing/DesktopDeviceScope.h"
#include "server/Router.h"
#include "server/SubscriptionOffers.h"

namespace Tarnby::Online {
namespace {

using Orvane::Services::AWSServicesService;
using Orvane::Services::Subscription::SubscriptionService;

/// The device's facts are read once per run, so they are set before the rig starts.
class OnlineStoreTest : public ::testing::Test
{
protected:
    OnlineStoreTest()
    {
        DesktopDevice::Facts& facts = m_device->GetFacts();
        facts.m_androidId = "a1b2c3";
        facts.m_device = "Maker Model X";
        facts.m_sdkVersion = "33";
        facts.m_locale = "de_DE";
        facts.m_carrier = "Carrier One";
        // The rig is optional so that its start can wait until this point, after the facts are
        // filled in.
        m_rig.emplace();
    }

    // The account's devices as the server keeps them: key "<id type>/<id>/<account>".
    std::vector<std::pair<std::string, JsonDictionary>> ServerDevices()
    {
        std::vector<std::pair<std::string, JsonDictionary>> devices;
        // The leading slash makes the suffix match a whole part of the key, so an account key of
        // 12 would not pick up a row that ends in 112.
        const std::string account = "/" + Server::AccountKey(m_rig->CurrentUser()->OrvaneID());
        m_rig->Server().Storage().Transact([&](Server::StoreTransaction& store) {
            for (const auto& [key, value] : store.List("device", ""))
                if (key.ends_with(account))
                    devices.emplace_back(key, JSON::Deserialise(std::string_view(value)).AsDictionary());
        });
        return devices;
    }

    // Declared before the rig, so it is built first and destroyed last, and the facts stay in
    // place for as long as the rig runs.
    platform::testing::DesktopDeviceScope m_device;
    std::optional<Testing::OnlineRig> m_rig;
};

TEST_F(OnlineStoreTest, ALoginRegistersTheDeviceWithTheServerForThatAccount)
{
    ASSERT_TRUE(m_rig->SignInAsNewGuest());
    // The device row can arrive after the sign-in has returned, so the server's storage is read
    // again until it appears.
    ASSERT_TRUE(m_rig->PumpUntil([&] { return !ServerDevices().empty(); }));
    const auto devices = ServerDevices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_TRUE(devices[0].first.starts_with("odin1_id/a1b2c3/")) << devices[0].first;
    EXPECT_EQ(Server::Field::Text(devices[0].second, "device"), "Maker Model X");
    EXPECT_EQ(Server::Field::Text(devices[0].second, "carrier"), "Carrier One");
}

TEST_F(OnlineStoreTest, ACloudIdentityLoginGivesNoDetailsAndSaysWhy)
{
    ASSERT_TRUE(m_rig->SignInAsNewGuest());
    auto* service = m_rig->Service<AWSServicesService>();
    ASSERT_NE(service, nullptr);
    // Tells a callback that brought no details from one that never ran; the empty optional alone
    // would look the same.
    bool called = false;
    std::optional<Orvane::RequestStatus> status;
    std::optional<AWSServicesService::CognitoAuthDetails> details;
    auto op = service->LoginToCognito([&](const auto& d, const auto& s) {
        called = true;
        details = d;
        status = s;
    });
    ASSERT_NE(op, nullptr);
    ASSERT_TRUE(m_rig->PumpUntil([&] { return op->IsComplete(); }));
    EXPECT_TRUE(called);
    EXPECT_FALSE(details);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->OrvaneError(), Orvane::Error::AWSError);
}

TEST_F(OnlineStoreTest, ASubscriptionOfferIsSignedUnderTheServersKeyAndAGoldPackIsRefused)
{
    ASSERT_TRUE(m_rig->SignInAsNewGuest());
    // The test adds this service to the manager itself before using it.
    auto* service = m_rig->Manager().AddService(std::make_shared<SubscriptionService>());
    ASSERT_NE(service, nullptr);

    std::optional<JsonDictionary> reply;
    auto op = service->RequestPaymentDiscountInfo("com.tarnby.dwk.play.subscription", "winback_1", "com.tarnby.dwk",
                                                  [&](Orvane::Request& request) {
                                                      // The reply is copied because the request is only
                                                      // lent to the callback, and the checks run after it
                                                      // has returned.
                                                      if (request.ResponseData())
                                                          reply = *request.ResponseData();
                                                  });
    ASSERT_TRUE(m_rig->PumpUntil([&] { return op->IsComplete(); }));
    EXPECT_TRUE(op->Data());
    ASSERT_TRUE(reply);
    std::string keyId;
    // The expected key id is read from the server's own settings row, so the reply is compared
    // with what the server holds and not with itself.
    m_rig->Server().Storage().Transact([&](Server::StoreTransaction& store) {
        const auto row = store.Get(Server::SubscriptionOffers::SETTING_KIND, Server::SubscriptionOffers::KEY_ROW);
        keyId = Server::Field::Text(JSON::Deserialise(*row).AsDictionary(), "key_id");
    });
    EXPECT_EQ(Server::Field::Text(*reply, "key_id"), keyId);
    EXPECT_EQ(Server::Field::Text(*reply, "signature").size(), 64u);
    EXPECT_EQ(Server::Field::Text(*reply, "offer"), "winback_1");

    // Only the product differs from the accepted call. The refused operation still completes, so
    // the refusal shows in its empty data.
    op = service->RequestPaymentDiscountInfo("com.tarnby.dwk.play.gold_0", "winback_1", "com.tarnby.dwk");
    ASSERT_TRUE(m_rig->PumpUntil([&] { return op->IsComplete(); }));
    EXPECT_FALSE(op->Data());
}

}  // namespace
}  // namespace Tarnby::Online
