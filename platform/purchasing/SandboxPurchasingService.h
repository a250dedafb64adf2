#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/purchasing/NativePurchasing.h"
#include "platform/purchasing/SandboxReceipts.h"

/// What the sandbox does with the next purchase.
enum class SandboxOutcome
{
    Approve,
    Fail,
    Cancel,
    Defer,
};

/// The desktop stand-in for the purchasing service. Prices come from its price list, else from the
/// products' listed prices; every
/// purchase is written to a ledger in the persistent-data folder (transaction id, product, time,
/// state) before it is answered. An approved purchase carries a signed receipt and settles only
/// when the listener answers complete (or confirms it later); one still unsettled is delivered
/// again after the next initialisation, in this run or the next. Answers are queued and delivered
/// by Poll in a later frame. Main thread only.
class SandboxPurchasingService final : public IPurchasingService
{
public:
    static constexpr std::string_view LEDGER_FILE_NAME = "purchasing_sandbox_ledger.json";

    enum class LedgerState
    {
        Pending,
        Settled,
        Failed,
        Cancelled,
        Deferred,
    };

    struct LedgerEntry
    {
        std::string m_transactionId;
        std::string m_productId;
        std::int64_t m_time = 0;
        LedgerState m_state = LedgerState::Pending;
    };

    struct Price
    {
        std::string m_localizedPriceString;
        double m_localizedPrice = 0.0;
        std::string m_isoCurrencyCode;
    };

    /// The ledger and the receipt key live in `folder` (the persistent-data folder when empty).
    explicit SandboxPurchasingService(std::filesystem::path folder = {});

    void Initialize(const std::vector<PurchaseProductDefinition>& products, IPurchasingListener* listener) override;
    void SetListener(IPurchasingListener* listener) override { m_listener = listener; }
    bool IsInitialized() const override { return m_initialized; }
    const PurchasableProduct* WithID(std::string_view id) const override;
    void InitiatePurchase(std::string_view id) override;
    void ConfirmPendingPurchase(const PurchasableProduct& purchase) override;
    void Poll() override;
    bool HasQueuedAnswers() const override { return !m_queue.empty(); }
    void SetAnswerQueued(std::function<void()> queued) override { m_answerQueued = std::move(queued); }

    // The tester's controls.
    /// Outcomes of the next purchases, in order; once used up every purchase is approved.
    void QueueOutcome(SandboxOutcome outcome) { m_outcomes.push_back(outcome); }
    /// The next initialisations fail with this reason until cleared with none.
    void SetInitFailure(std::optional<InitializationFailureReason> reason) { m_initFailure = reason; }
    /// An unavailable product is listed but cannot be bought.
    void SetUnavailable(const std::string& id, bool unavailable);
    /// Prices by product id; a product without one sells at the price its definition lists, or
    /// "$0.99" when that is empty too.
    void SetPrice(const std::string& id, Price price) { m_prices[id] = std::move(price); }

    const std::vector<LedgerEntry>& Ledger() const { return m_ledger; }

private:
    struct Answer
    {
        int m_frame = 0;
        std::function<void()> m_deliver;
    };

    void Queue(std::function<void()> deliver);
    void DeliverPurchase(const std::string& transactionId);
    LedgerEntry* Find(const std::string& transactionId);
    void SetState(const std::string& transactionId, LedgerState state);
    void LoadLedger();
    void SaveLedger() const;
    std::int64_t Now() const;

    std::filesystem::path m_folder;
    SandboxReceipts m_receipts;
    IPurchasingListener* m_listener = nullptr;
    bool m_initialized = false;
    std::vector<PurchasableProduct> m_products;
    std::map<std::string, Price> m_prices;
    std::set<std::string> m_unavailable;
    std::deque<SandboxOutcome> m_outcomes;
    std::optional<InitializationFailureReason> m_initFailure;
    std::function<std::int64_t()> m_clock;
    std::vector<LedgerEntry> m_ledger;
    std::vector<Answer> m_queue;
    std::function<void()> m_answerQueued;
};
