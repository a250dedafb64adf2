/*
 * Checks how the hub's traffic comes out of the cloud provider as calls to the analytics client.
 * The parameterised cases work on AddEventString alone, with no hub or client. The fixture's tests
 * send through the hub or the provider and then read back the sandbox library's file, in which a
 * client call is one line of JSON with a "call" member. Creating the client is such a line too, so
 * a first event or session change leaves two lines and a later one adds one. The library is a
 * shared setting, which the fixture resets before and after each test.
 */
#include "platform/analytics/AmazonAnalyticsProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "engine/App.h"
#include "engine/io/Files.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/MobileAnalyticsClient.h"
#include "platform/analytics/PurchaseAnalytics.h"
#include "platform/analytics/testing/AnalyticsTestRig.h"

namespace {

struct PieceCase
{
    // Number of one-byte letters in the text, which is also its number of UTF-16 units.
    std::size_t m_length;
    // The expected attributes in order, each as its name and the length of its value.
    std::vector<std::pair<std::string, std::size_t>> m_pieces;
};

class AddEventStringTest : public ::testing::TestWithParam<PieceCase>
{
};

TEST_P(AddEventStringTest, LongTextIsCutIntoNumberedPiecesOf255Characters)
{
    std::string text;
    // The alphabet repeats every 26 letters, which does not divide 255, so pieces start on
    // different letters: offset 255 gives 'v' and offset 510 gives 'q'. Pieces in the wrong order
    // therefore fail the comparison.
    for (std::size_t i = 0; i < GetParam().m_length; ++i)
        text += static_cast<char>('a' + i % 26);
    MobileAnalyticsCustomEvent customEvent("Feedback");
    AmazonAnalyticsProvider::AddEventString(customEvent, "name", text);

    // Asserted, not just expected: the loop below indexes the attributes by the case's pieces.
    ASSERT_EQ(customEvent.Attributes().size(), GetParam().m_pieces.size());
    std::size_t offset = 0;
    for (std::size_t i = 0; i < GetParam().m_pieces.size(); ++i) {
        const auto& [name, length] = GetParam().m_pieces[i];
        EXPECT_EQ(customEvent.Attributes()[i].first, name);
        EXPECT_EQ(customEvent.Attributes()[i].second, text.substr(offset, length));
        offset += length;
    }
}

// 255 is the longest text kept whole under the plain name; 256 is the shortest that is cut, as 255
// + 1; 600 gives 255 + 255 + 90.
INSTANTIATE_TEST_SUITE_P(Lengths, AddEventStringTest,
                         ::testing::Values(PieceCase{255, {{"name", 255}}},
                                           PieceCase{256, {{"name0", 255}, {"name1", 1}}},
                                           PieceCase{600, {{"name0", 255}, {"name1", 255}, {"name2", 90}}}));

TEST(AddEventStringRulesTest, AnEmptyNameAddsNothingAndLengthsCountUtf16Units)
{
    MobileAnalyticsCustomEvent customEvent("Feedback");
    // The event is used again below, so it must still be empty for the accented text to become
    // attribute 0.
    AmazonAnalyticsProvider::AddEventString(customEvent, "", "text");
    EXPECT_TRUE(customEvent.Attributes().empty());

    // 255 two-byte characters are 255 units: one attribute.
    std::string accented;
    // The text is 510 bytes long, so a count of bytes would pass the limit and cut it into "note0"
    // and "note1".
    for (int i = 0; i < 255; ++i)
        accented += "\xC3\xA9";
    AmazonAnalyticsProvider::AddEventString(customEvent, "note", accented);
    ASSERT_EQ(customEvent.Attributes().size(), 1u);
    EXPECT_EQ(customEvent.Attributes()[0].first, "note");
}

/// The rig's hub with a cloud provider in front of the recording ones, over a fresh sandbox.
class AmazonAnalyticsProviderTest : public ::testing::Test
{
protected:
    // Puts the cloud provider ahead of the recording ones, so that those show whether the hub's
    // walk went on after it.
    AmazonAnalyticsProviderTest()
    {
        // Drops any library set before, so that the calls go to the sandbox whose file Lines
        // reads.
        MobileAnalyticsLibrary::Set(nullptr);
        m_cloud->MobileAnalyticsApplicationIdentifier = "app-under-test";
        auto& providers = m_rig.Hub().m_providers;
        providers.insert(providers.begin(), m_cloud);
    }
    // A FailingLibrary set by a test would otherwise stay in place for the tests that follow.
    ~AmazonAnalyticsProviderTest() override { MobileAnalyticsLibrary::Set(nullptr); }

    /// The sandbox's lines so far.
    std::vector<JsonDictionary> Lines() const
    {
        std::vector<JsonDictionary> lines;
        const auto text =
            engine::io::ReadAllText(engine::App::PersistentDataPath() / SandboxMobileAnalyticsLibrary::FILE_NAME);
        // A file that cannot be read counts as no calls so far.
        if (!text)
            return lines;
        std::size_t start = 0;
        while (start < text->size()) {
            const std::size_t end = text->find('\n', start);
            lines.push_back(JSON::Deserialise(std::string_view(*text).substr(start, end - start)).AsDictionary());
            start = end + 1;
        }
        return lines;
    }

    static std::string CallOf(const JsonDictionary& line) { return line.At("call").AsString(); }

    platform::testing::AnalyticsTestRig m_rig;
    // Shared with the hub's provider list, so a test can call it directly while the hub also sends
    // through it.
    std::shared_ptr<AmazonAnalyticsProvider> m_cloud = std::make_shared<AmazonAnalyticsProvider>();
};

TEST_F(AmazonAnalyticsProviderTest, AnEventBecomesACustomEventWithMetricsForNumbersAndAttributesForTheRest)
{
    // Made without common segmentation, so the recorded attributes are exactly those added here.
    AnalyticEvent e = Analytics::Event("Match End", false);
    e.Add("Score", 21).Add("Minutes", std::int64_t{48}).Add("Ratio", 0.5f).Add("Won", true).Add("Opponent", "Rivals");
    e.Send();

    const std::vector<JsonDictionary> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(CallOf(lines[0]), "CreateClient");
    EXPECT_EQ(lines[0].At("applicationId").AsString(), "app-under-test");
    EXPECT_EQ(lines[0].At("region").AsString(), "us-east-1");
    EXPECT_TRUE(lines[0].At("allowUseDataNetwork").AsBool());
    EXPECT_EQ(lines[0].At("sessionTimeoutSeconds").AsInt64(), 60);

    const JsonDictionary& recorded = lines[1];
    EXPECT_EQ(CallOf(recorded), "RecordEvent");
    EXPECT_EQ(recorded.At("eventType").AsString(), "Match End");
    // The bool arrives as the text "True", and both groups keep the order of the Add calls.
    EXPECT_EQ(JSON::Serialise(recorded.At("attributes"), false, true), R"({"Won":"True","Opponent":"Rivals"})");
    EXPECT_EQ(JSON::Serialise(recorded.At("metrics"), false, true), R"({"Score":21,"Minutes":48,"Ratio":0.5})");

    EXPECT_NE(m_rig.Hub().GetComponent<MobileAnalyticsInitializer>(), nullptr);
    EXPECT_EQ(m_rig.m_first->m_sent.size(), 1u);
}

TEST_F(AmazonAnalyticsProviderTest, APurchaseIsRecordedOnlyWithATransactionId)
{
    JsonDictionary withoutId;
    withoutId.Set("Receipt", "receipt-text");
    PurchaseAnalytics::ProductPurchasedEvent("gems_small", "gems", 0.99f, "$0.99", "USD", "receipt", true, &withoutId,
                                             "FirstTime");
    // Null transaction data is the second way of having no id, tried here without the purchase
    // helper.
    m_cloud->MonetisationEvent("gems_small", 0.99f, "USD", "$0.99", 1, nullptr);
    for (const JsonDictionary& line : Lines())
        EXPECT_NE(CallOf(line), "RecordMonetizationEvent");

    JsonDictionary withId = withoutId;
    withId.Set("TransactionId", "t-1");
    PurchaseAnalytics::ProductPurchasedEvent("gems_small", "gems", 0.99f, "$0.99", "USD", "receipt", true, &withId,
                                             "FirstTime");
    // Copied, since Lines returns a temporary list. The purchase must be the last call recorded.
    const JsonDictionary purchase = Lines().back();
    EXPECT_EQ(CallOf(purchase), "RecordMonetizationEvent");
    EXPECT_EQ(purchase.At("productId").AsString(), "gems_small");
    // The price goes from float to JSON and back as a double, so it is narrowed and compared with
    // a small tolerance.
    EXPECT_FLOAT_EQ(static_cast<float>(purchase.At("itemPrice").AsDouble()), 0.99f);
    EXPECT_EQ(purchase.At("formattedItemPrice").AsString(), "$0.99");
    EXPECT_EQ(JSON::Serialise(purchase.At("quantity"), false, true), "1");
    EXPECT_EQ(purchase.At("currency").AsString(), "USD");
    EXPECT_EQ(purchase.At("transactionId").AsString(), "t-1");
    EXPECT_EQ(purchase.At("store").AsString(), "Google Play");

    // An id that is no text is sent as none.
    withId.Set("TransactionId", 77);
    m_cloud->MonetisationEvent("gems_small", 0.99f, "USD", "$0.99", 1, &withId, "None", "42");
    // Also shows that the purchase was recorded: without a new line, the last one would still hold
    // "t-1".
    EXPECT_TRUE(Lines().back().At("transactionId").IsNull());
}

TEST_F(AmazonAnalyticsProviderTest, FocusChangesReachTheClientsSession)
{
    engine::App::SetFocused(false);
    engine::App::SetFocused(true);
    const std::vector<JsonDictionary> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(CallOf(lines[1]), "PauseSessions");
    EXPECT_EQ(CallOf(lines[2]), "ResumeSessions");
}

// Never yields a client: each request is counted and then throws.
class FailingLibrary final : public IMobileAnalyticsLibrary
{
public:
    void UseEngineWebRequests() override {}
    std::shared_ptr<IMobileAnalyticsClient> GetOrCreateClient(const std::string&, const IdentityPoolCredentials&,
                                                              const std::string&,
                                                              const MobileAnalyticsClientConfiguration&) override
    {
        ++m_attempts;
        throw std::runtime_error("no identity pool");
    }
    int m_attempts = 0;
};

TEST_F(AmazonAnalyticsProviderTest, WithoutAClientNothingIsSentAndTheNextOperationTriesAgain)
{
    auto library = std::make_shared<FailingLibrary>();
    MobileAnalyticsLibrary::Set(library);
    AnalyticEvent e = Analytics::Event("Match End", false);
    // The failed set-up leaves no client behind, so the second send asks the library again and the
    // count reaches 2.
    e.Send();
    e.Send();

    EXPECT_EQ(library->m_attempts, 2);
    EXPECT_EQ(m_cloud->Manager(), nullptr);
    EXPECT_TRUE(m_rig.m_console.Contains(engine::LogSeverity::Error,
                                         "The cloud analytics client could not be made: no identity pool"));
    // The failure stays with the cloud provider: the recorder behind it gets both events.
    EXPECT_EQ(m_rig.m_first->m_sent.size(), 2u);
}

TEST_F(AmazonAnalyticsProviderTest, SettingsAreConfigurationLoadedFromJson)
{
    // Stands outside the hub; the rig is needed here only for its console, which catches the
    // logged errors.
    AmazonAnalyticsProvider provider;
    EXPECT_TRUE(provider.AccountIdentifier.empty());
    EXPECT_TRUE(provider.IdentityPoolIdentifier.empty());
    EXPECT_TRUE(provider.LoadSettings(
        R"({"AccountIdentifier":"acct","IdentityPoolIdentifier":"pool","MobileAnalyticsRegion":"eu-west-1"})", "test"));
    EXPECT_EQ(provider.AccountIdentifier, "acct");
    EXPECT_EQ(provider.IdentityPoolIdentifier, "pool");
    EXPECT_EQ(provider.MobileAnalyticsRegion, "eu-west-1");
    EXPECT_EQ(provider.CognitoRegion, "us-east-1");

    // The account is valid but the role is a number, so neither is taken and "acct" stays.
    EXPECT_FALSE(provider.LoadSettings(R"({"AccountIdentifier":"other","AuthenticatedRole":5})", "broken"));
    EXPECT_EQ(provider.AccountIdentifier, "acct");
    EXPECT_TRUE(m_rig.m_console.Contains(engine::LogSeverity::Error, "broken: AuthenticatedRole is no text"));
    EXPECT_FALSE(provider.LoadSettingsFromFile(DWK_SOURCE_DIR "/missing.json"));
    EXPECT_TRUE(provider.LoadSettingsFromFile(DWK_SOURCE_DIR "/platform/analytics/CloudAnalyticsSettings.example.json"));
}

}  // namespace
