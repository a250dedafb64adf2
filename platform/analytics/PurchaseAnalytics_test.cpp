/*
 * Checks purchase reporting from the call through to what providers receive, what storage keeps
 * and what later events carry. Each test gets a fresh rig with two recording providers, makes
 * purchases through the helpers, then inspects the recordings, the stored totals or the captured
 * log. The returned purchase event stays unsent unless a test sends it, so m_sent and
 * m_monetisations are separate evidence.
 */
#include "platform/analytics/PurchaseAnalytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/analytics/Analytics.h"
#include "platform/analytics/IAnalyticsStorage.h"
#include "platform/analytics/testing/AnalyticsTestRig.h"

namespace {

using platform::testing::AttributeOf;

class PurchaseAnalyticsTest : public ::testing::Test
{
protected:
    // Carries a second member beside the id, so a comparison of the recorded data shows that the
    // whole dictionary was passed on.
    static JsonDictionary Transaction(std::string id)
    {
        JsonDictionary data;
        data.Set("Receipt", "receipt-text");
        data.Set("TransactionId", std::move(id));
        return data;
    }

    // Purchases made here are always verified; the test for the unverified status calls
    // ProductPurchasedEvent directly.
    std::optional<AnalyticEvent> Purchase(const std::string& product, float price, const JsonDictionary* data)
    {
        return PurchaseAnalytics::ProductPurchasedEvent(product, "gems", price, "$" + std::to_string(price), "USD",
                                                        "receipt-text", true, data, "FirstTime");
    }

    platform::testing::AnalyticsTestRig m_rig;
};

TEST_F(PurchaseAnalyticsTest, TwoPurchasesAreTotalledInEveryLaterEvent)
{
    const JsonDictionary first = Transaction("t-1");
    const JsonDictionary second = Transaction("t-2");
    std::optional<AnalyticEvent> firstEvent = Purchase("gems_small", 0.99f, &first);
    std::optional<AnalyticEvent> secondEvent = Purchase("gems_large", 1.99f, &second);
    ASSERT_TRUE(firstEvent && secondEvent);

    // The first event is deliberately not sent. Both events sent from here on follow two
    // purchases, so each must show a count of 2.
    secondEvent->Send();
    AnalyticEvent later = Analytics::Event("Match End", true);
    later.Send();

    for (const AnalyticEvent& sent : m_rig.m_first->m_sent) {
        // AttributeOf gives none for an attribute of another type, so these lines check the stored
        // type as well as the value.
        EXPECT_EQ(AttributeOf<std::int32_t>(sent, "ov:PurchaseCount"), 2) << sent.Name();
        // Exact equality holds because the expected value repeats the same float addition in the
        // same order; the next check compares with the decimal total within a tolerance.
        EXPECT_EQ(AttributeOf<float>(sent, "ov:PurchaseAmount"), 0.99f + 1.99f) << sent.Name();
        EXPECT_FLOAT_EQ(*AttributeOf<float>(sent, "ov:PurchaseAmount"), 2.98f);
        EXPECT_EQ(AttributeOf<std::string>(sent, "ov:PurchaseCurrency"), "USD") << sent.Name();
    }
    // Without this check the loop above would also pass if nothing had been sent.
    EXPECT_EQ(m_rig.m_first->m_sent.size(), 2u);

    // The restart disposes of the key-value store, so the count must come back from what the
    // purchases flushed. The recording providers live on in the rig, hence the look at the last
    // event sent.
    m_rig.Restart();
    AnalyticEvent nextRun = Analytics::Event("Match End", true);
    nextRun.Send();
    EXPECT_EQ(AttributeOf<std::int32_t>(m_rig.m_first->m_sent.back(), "ov:PurchaseCount"), 2);
}

TEST_F(PurchaseAnalyticsTest, ThePurchaseEventCarriesThePurchaseAndEveryProviderHearsOfIt)
{
    const JsonDictionary data = Transaction("t-1");
    std::optional<AnalyticEvent> e = Purchase("gems_small", 0.99f, &data);
    ASSERT_TRUE(e);

    EXPECT_EQ(e->Name(), "Real Purchase Success");
    EXPECT_TRUE(e->IncludeCommonSegmentation());
    std::vector<std::string> names;
    for (const auto& [name, value] : e->Attributes())
        names.push_back(name);
    // Compares names in order, so adding, dropping or moving a parameter fails here. It also shows
    // that the totals are not yet on an unsent event.
    EXPECT_EQ(names, (std::vector<std::string>{"IAP_Name", "Price", "CurrencyCode", "Receipt", "TransactionId",
                                               "Details", "VerifiedStatus"}));
    EXPECT_EQ(AttributeOf<float>(*e, "Price"), 0.99f);
    EXPECT_EQ(AttributeOf<std::string>(*e, "TransactionId"), "t-1");
    EXPECT_EQ(AttributeOf<std::string>(*e, "Details"), "FirstTime");
    EXPECT_EQ(AttributeOf<std::string>(*e, "VerifiedStatus"), "True");
    // Reporting the purchase must not send the event; that is left to the caller.
    EXPECT_TRUE(m_rig.m_first->m_sent.empty());

    for (const auto* provider : {m_rig.m_first.get(), m_rig.m_second.get()}) {
        ASSERT_EQ(provider->m_monetisations.size(), 1u);
        const auto& m = provider->m_monetisations[0];
        EXPECT_EQ(m.m_type, "gems_small");
        EXPECT_EQ(m.m_price, 0.99f);
        EXPECT_EQ(m.m_currencyCode, "USD");
        // std::to_string writes six decimals, so both sides read "$0.990000".
        EXPECT_EQ(m.m_formattedPrice, "$" + std::to_string(0.99f));
        EXPECT_EQ(m.m_quantity, 1);
        EXPECT_EQ(m.m_transactionData, data);
    }
}

TEST_F(PurchaseAnalyticsTest, WithoutATransactionIdTheEventLacksItAndOneErrorIsLogged)
{
    JsonDictionary data;
    data.Set("Receipt", "receipt-text");
    std::optional<AnalyticEvent> e = PurchaseAnalytics::ProductPurchasedEvent("gems_small", "gems", 0.99f, "$0.99",
                                                                              "USD", "receipt", false, &data, "Renewal");
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->Attributes().ContainsKey("TransactionId"));
    EXPECT_EQ(AttributeOf<std::string>(*e, "VerifiedStatus"), "Unknown");
    EXPECT_TRUE(m_rig.m_console.Contains(engine::LogSeverity::Error, "TransactionId value was null"));
    // Counted before the second purchase below, so that only the missing id can account for the
    // error.
    EXPECT_EQ(m_rig.m_console.Count(engine::LogSeverity::Error), 1);

    // An id that is present but null takes a different branch from a missing one and must end the
    // same way.
    data.Set("TransactionId", JsonValue());
    EXPECT_FALSE(PurchaseAnalytics::ProductPurchasedEvent("gems_small", "gems", 0.99f, "$0.99", "USD", "receipt", false,
                                                          &data, "")
                     ->Attributes()
                     .ContainsKey("TransactionId"));
}

TEST_F(PurchaseAnalyticsTest, AnEmptyProductIdGivesNoEventAndChangesNothing)
{
    const JsonDictionary data = Transaction("t-1");
    // The empty id must be refused before the first side effect, so both the provider's record and
    // the stored count are checked.
    EXPECT_FALSE(Purchase("", 0.99f, &data));
    EXPECT_TRUE(m_rig.m_first->m_monetisations.empty());
    EXPECT_EQ(m_rig.Hub().Storage()->GetInt("ov:PurchaseCount", 0), 0);
}

TEST_F(PurchaseAnalyticsTest, AProviderThatFailsThePurchaseIsLoggedAndTheNextStillHearsOfIt)
{
    // The first provider throws before it records, and the second is reached only if the loop goes
    // on after the exception.
    m_rig.m_first->m_failing = true;
    const JsonDictionary data = Transaction("t-1");
    EXPECT_TRUE(Purchase("gems_small", 0.99f, &data));
    EXPECT_EQ(m_rig.m_second->m_monetisations.size(), 1u);
    EXPECT_TRUE(m_rig.m_console.Contains(engine::LogSeverity::Error,
                                         "Analytics | Could not send MonetisationEvent with provider. Error: provider down"));
    // The purchase counts once in the totals even though one provider failed.
    EXPECT_EQ(m_rig.Hub().Storage()->GetInt("ov:PurchaseCount", 0), 1);
}

TEST_F(PurchaseAnalyticsTest, BeforeAnyPurchaseTheTotalsAreZeroAndNoCurrencyIsSent)
{
    AnalyticEvent e = Analytics::Event("Match End", true);
    e.Send();
    const AnalyticEvent& sent = m_rig.m_first->m_sent.at(0);
    // Zero must be sent as a real value here: a missing attribute would read as none and fail the
    // comparison.
    EXPECT_EQ(AttributeOf<std::int32_t>(sent, "ov:PurchaseCount"), 0);
    EXPECT_EQ(AttributeOf<float>(sent, "ov:PurchaseAmount"), 0.0f);
    EXPECT_FALSE(sent.Attributes().ContainsKey("ov:PurchaseCurrency"));
}

}  // namespace
