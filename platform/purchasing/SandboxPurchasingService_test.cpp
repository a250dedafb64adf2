#include "platform/purchasing/SandboxPurchasingService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "engine/Engine.h"
#include "engine/crypto/CredentialStore.h"
#include "engine/io/Files.h"
#include "engine/testing/ConsoleCapture.h"
#include "platform/testing/TempDeviceStorage.h"

namespace {

using ::testing::ElementsAre;
using State = SandboxPurchasingService::LedgerState;

const std::vector<PurchaseProductDefinition> PRODUCTS = {{"gold", PurchaseProductType::Consumable},
                                                         {"sub", PurchaseProductType::Subscription}};

/// Records every answer; answers purchases with m_answer.
class RecordingListener final : public IPurchasingListener
{
public:
    void OnInitialized() override { m_calls.push_back("initialized"); }
    void OnInitializeFailed(InitializationFailureReason reason, const std::string&) override
    {
        m_calls.push_back("init failed " + std::string(ToString(reason)));
    }
    PurchaseProcessingResult ProcessPurchase(const PurchasableProduct& purchase) override
    {
        m_calls.push_back("purchase " + purchase.m_id);
        m_purchases.push_back(purchase);
        return m_answer;
    }
    void OnPurchaseFailed(const PurchasableProduct& product, PurchaseFailureReason reason) override
    {
        m_calls.push_back("failed " + product.m_id + " " + std::string(ToString(reason)));
    }
    void OnDeferred(const PurchasableProduct& product) override { m_calls.push_back("deferred " + product.m_id); }

    PurchaseProcessingResult m_answer = PurchaseProcessingResult::Complete;
    std::vector<std::string> m_calls;
    std::vector<PurchasableProduct> m_purchases;
};

class SandboxPurchasingTest : public ::testing::Test
{
protected:
    SandboxPurchasingTest() { m_service = std::make_unique<SandboxPurchasingService>(m_storage.Path()); }

    void Frame()
    {
        m_engine.Step(1.0f / 60.0f);
        m_service->Poll();
    }
    void Initialize()
    {
        m_service->Initialize(PRODUCTS, &m_listener);
        Frame();
    }
    std::vector<State> States() const
    {
        std::vector<State> states;
        for (const auto& entry : m_service->Ledger())
            states.push_back(entry.m_state);
        return states;
    }

    platform::testing::TempDeviceStorage m_storage;
    engine::testing::ConsoleCapture m_console;
    engine::Engine m_engine;
    RecordingListener m_listener;
    std::unique_ptr<SandboxPurchasingService> m_service;
};

TEST_F(SandboxPurchasingTest, AnswersComeInALaterFrameNeverInsideTheCall)
{
    m_service->SetPrice("gold", {"2,49 EUR", 2.49, "EUR"});
    m_engine.Step(1.0f / 60.0f);
    m_service->Initialize(PRODUCTS, &m_listener);
    m_service->Poll();
    EXPECT_TRUE(m_listener.m_calls.empty());
    Frame();
    EXPECT_THAT(m_listener.m_calls, ElementsAre("initialized"));
    ASSERT_TRUE(m_service->WithID("gold"));
    EXPECT_EQ(m_service->WithID("gold")->m_localizedPriceString, "2,49 EUR");
    EXPECT_EQ(m_service->WithID("sub")->m_localizedPriceString, "$0.99");

    m_service->InitiatePurchase("gold");
    m_service->Poll();
    EXPECT_EQ(m_listener.m_calls.size(), 1u);
    Frame();
    EXPECT_THAT(m_listener.m_calls, ElementsAre("initialized", "purchase gold"));
}

TEST_F(SandboxPurchasingTest, AProductSellsAtItsPriceListEntryElseAtItsListedPriceElseAtTheDefault)
{
    m_service->SetPrice("chest", {"12,99 EUR", 12.99, "EUR"});
    m_service->Initialize({{"pouch", PurchaseProductType::Consumable, "$4.99", 4.99, "USD"},
                           {"chest", PurchaseProductType::Consumable, "$9.99", 9.99, "USD"},
                           {"sub", PurchaseProductType::Subscription}},
                          &m_listener);
    Frame();
    struct Case { const char* m_id; const char* m_text; double m_price; const char* m_currency; };
    for (const Case c : {Case{"pouch", "$4.99", 4.99, "USD"}, Case{"chest", "12,99 EUR", 12.99, "EUR"}, Case{"sub", "$0.99", 0.99, "USD"}}) {
        const PurchasableProduct* product = m_service->WithID(c.m_id);
        ASSERT_NE(product, nullptr) << c.m_id;
        EXPECT_EQ(product->m_localizedPriceString, c.m_text) << c.m_id;
        EXPECT_DOUBLE_EQ(product->m_localizedPrice, c.m_price) << c.m_id;
        EXPECT_EQ(product->m_isoCurrencyCode, c.m_currency) << c.m_id;
    }
}

TEST_F(SandboxPurchasingTest, ScriptedOutcomesAreAnsweredAndLedgered)
{
    Initialize();
    m_service->SetUnavailable("sub", true);
    for (SandboxOutcome outcome : {SandboxOutcome::Fail, SandboxOutcome::Cancel, SandboxOutcome::Defer})
        m_service->QueueOutcome(outcome);
    for (int i = 0; i < 4; ++i)
        m_service->InitiatePurchase("gold");
    m_service->InitiatePurchase("sub");
    m_service->InitiatePurchase("nothing");
    Frame();
    EXPECT_THAT(m_listener.m_calls,
                ElementsAre("initialized", "failed gold PaymentDeclined", "failed gold UserCancelled", "deferred gold",
                            "purchase gold", "failed sub ProductUnavailable", "failed nothing ProductUnavailable"));
    EXPECT_THAT(States(), ElementsAre(State::Failed, State::Cancelled, State::Deferred, State::Settled));
}

TEST_F(SandboxPurchasingTest, InitialisationFailuresAndPurchasesBeforeItAreReported)
{
    m_service->InitiatePurchase("gold");
    m_service->SetInitFailure(InitializationFailureReason::PurchasingUnavailable);
    Initialize();
    EXPECT_THAT(m_listener.m_calls, ElementsAre("failed gold PurchasingUnavailable", "init failed PurchasingUnavailable"));
    EXPECT_FALSE(m_service->IsInitialized());
    EXPECT_TRUE(m_service->Ledger().empty());
}

TEST_F(SandboxPurchasingTest, AnApprovedPurchaseCarriesASignedReceiptThatAForgeryFails)
{
    Initialize();
    m_service->InitiatePurchase("gold");
    Frame();
    ASSERT_EQ(m_listener.m_purchases.size(), 1u);
    const PurchasableProduct& purchase = m_listener.m_purchases[0];
    EXPECT_FALSE(purchase.m_transactionId.empty());
    const auto receipt = SandboxReceipts::Read(purchase.m_receipt);
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->m_transactionId, purchase.m_transactionId);
    EXPECT_EQ(receipt->m_productId, "gold");
    SandboxReceipts receipts(m_storage.Path());
    EXPECT_TRUE(receipts.Verify(*receipt));

    SandboxReceipts::Receipt forged = *receipt;
    forged.m_productId = "sub";
    EXPECT_FALSE(receipts.Verify(forged));
    // Another install's key signs differently.
    platform::testing::TempDeviceStorage other;
    EXPECT_FALSE(SandboxReceipts(other.Path()).Verify(*receipt));
    EXPECT_FALSE(SandboxReceipts::Read("{\"Store\":\"Other\"}"));
    // The key is kept protected, never as its plain bytes.
    const auto stored = engine::io::ReadAllText(m_storage.Path() / SandboxReceipts::KEY_FILE_NAME);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(engine::crypto::CredentialStore::IsProtected(*stored));
}

TEST_F(SandboxPurchasingTest, AnUnsettledPurchaseIsDeliveredAgainAfterARestartUntilItSettles)
{
    Initialize();
    m_service->InitiatePurchase("gold");
    // The game stops before the answer arrives.
    m_service = std::make_unique<SandboxPurchasingService>(m_storage.Path());
    ASSERT_THAT(States(), ElementsAre(State::Pending));

    m_listener.m_answer = PurchaseProcessingResult::Pending;
    Initialize();
    EXPECT_THAT(m_listener.m_calls, ElementsAre("initialized", "initialized", "purchase gold"));
    EXPECT_THAT(States(), ElementsAre(State::Pending));

    m_listener.m_answer = PurchaseProcessingResult::Complete;
    m_service = std::make_unique<SandboxPurchasingService>(m_storage.Path());
    Initialize();
    EXPECT_THAT(States(), ElementsAre(State::Settled));
    ASSERT_EQ(m_listener.m_purchases.size(), 2u);
    EXPECT_EQ(m_listener.m_purchases[0].m_transactionId, m_listener.m_purchases[1].m_transactionId);

    m_service = std::make_unique<SandboxPurchasingService>(m_storage.Path());
    Initialize();
    EXPECT_EQ(m_listener.m_purchases.size(), 2u);
}

TEST_F(SandboxPurchasingTest, ConfirmingAPendingPurchaseSettlesIt)
{
    m_listener.m_answer = PurchaseProcessingResult::Pending;
    Initialize();
    m_service->InitiatePurchase("gold");
    Frame();
    m_service->ConfirmPendingPurchase(m_listener.m_purchases.at(0));
    EXPECT_THAT(States(), ElementsAre(State::Settled));
}

TEST_F(SandboxPurchasingTest, ADamagedLedgerIsLoggedAndSetAside)
{
    ASSERT_TRUE(engine::io::WriteAllText(m_storage.Path() / SandboxPurchasingService::LEDGER_FILE_NAME, "{\"transactions\": [1]}"));
    m_service = std::make_unique<SandboxPurchasingService>(m_storage.Path());
    EXPECT_TRUE(m_service->Ledger().empty());
    EXPECT_TRUE(m_console.Contains("the ledger could not be read"));
    EXPECT_TRUE(std::filesystem::exists(m_storage.Path() / (std::string(SandboxPurchasingService::LEDGER_FILE_NAME) + ".damaged")));
}

}  // namespace
