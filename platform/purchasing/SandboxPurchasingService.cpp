#include "platform/purchasing/SandboxPurchasingService.h"

#include <chrono>
#include <exception>

#include "core/json/Json.h"
#include "engine/App.h"
#include "engine/Console.h"
#include "engine/Time.h"
#include "engine/crypto/Crypto.h"
#include "engine/io/Files.h"

namespace {

constexpr std::string_view STATE_NAMES[] = {"pending", "settled", "failed", "cancelled", "deferred"};

std::string_view StateName(SandboxPurchasingService::LedgerState state) { return STATE_NAMES[static_cast<int>(state)]; }

std::optional<SandboxPurchasingService::LedgerState> StateFromName(std::string_view name)
{
    for (std::size_t i = 0; i < std::size(STATE_NAMES); ++i)
        if (STATE_NAMES[i] == name)
            return static_cast<SandboxPurchasingService::LedgerState>(i);
    return std::nullopt;
}

}  // namespace

SandboxPurchasingService::SandboxPurchasingService(std::filesystem::path folder)
    : m_folder(folder.empty() ? engine::App::PersistentDataPath() : std::move(folder)), m_receipts(m_folder)
{
    LoadLedger();
}

std::int64_t SandboxPurchasingService::Now() const
{
    if (m_clock)
        return m_clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void SandboxPurchasingService::Queue(std::function<void()> deliver)
{
    m_queue.push_back({engine::Time::FrameCount(), std::move(deliver)});
    if (m_answerQueued)
        m_answerQueued();
}

void SandboxPurchasingService::Poll()
{
    const int frame = engine::Time::FrameCount();
    std::vector<Answer> due;
    std::vector<Answer> later;
    for (Answer& answer : m_queue)
        (answer.m_frame < frame ? due : later).push_back(std::move(answer));
    m_queue = std::move(later);
    for (Answer& answer : due)
        answer.m_deliver();
}

void SandboxPurchasingService::Initialize(const std::vector<PurchaseProductDefinition>& products, IPurchasingListener* listener)
{
    m_listener = listener;
    Queue([this, products] {
        if (m_initFailure) {
            if (m_listener)
                m_listener->OnInitializeFailed(*m_initFailure, "the sandbox was told to fail");
            return;
        }
        m_products.clear();
        for (const PurchaseProductDefinition& definition : products) {
            PurchasableProduct product;
            product.m_id = definition.m_id;
            product.m_type = definition.m_type;
            product.m_localizedTitle = definition.m_id;
            const auto price = m_prices.find(definition.m_id);
            const Price listed = price != m_prices.end()                 ? price->second
                                 : !definition.m_listedPriceString.empty() ? Price{definition.m_listedPriceString, definition.m_listedPrice,
                                                                                 definition.m_listedCurrencyCode}
                                                                           : Price{"$0.99", 0.99, "USD"};
            product.m_localizedPriceString = listed.m_localizedPriceString;
            product.m_localizedPrice = listed.m_localizedPrice;
            product.m_isoCurrencyCode = listed.m_isoCurrencyCode;
            product.m_availableToPurchase = !m_unavailable.contains(definition.m_id);
            m_products.push_back(std::move(product));
        }
        m_initialized = true;
        if (m_listener)
            m_listener->OnInitialized();
        // Purchases approved but never settled (the game stopped, or answered pending) come again.
        for (const LedgerEntry& entry : m_ledger)
            if (entry.m_state == LedgerState::Pending && WithID(entry.m_productId))
                DeliverPurchase(entry.m_transactionId);
    });
}

const PurchasableProduct* SandboxPurchasingService::WithID(std::string_view id) const
{
    for (const PurchasableProduct& product : m_products)
        if (product.m_id == id)
            return &product;
    return nullptr;
}

void SandboxPurchasingService::SetUnavailable(const std::string& id, bool unavailable)
{
    if (unavailable)
        m_unavailable.insert(id);
    else
        m_unavailable.erase(id);
    for (PurchasableProduct& product : m_products)
        if (product.m_id == id)
            product.m_availableToPurchase = !unavailable;
}

void SandboxPurchasingService::InitiatePurchase(std::string_view id)
{
    const PurchasableProduct* known = m_initialized ? WithID(id) : nullptr;
    PurchasableProduct product;
    if (known)
        product = *known;
    else
        product.m_id = std::string(id);
    if (!m_initialized || !known || !known->m_availableToPurchase) {
        const PurchaseFailureReason reason = m_initialized ? PurchaseFailureReason::ProductUnavailable
                                                           : PurchaseFailureReason::PurchasingUnavailable;
        Queue([this, product, reason] {
            if (m_listener)
                m_listener->OnPurchaseFailed(product, reason);
        });
        return;
    }
    const SandboxOutcome outcome = m_outcomes.empty() ? SandboxOutcome::Approve : m_outcomes.front();
    if (!m_outcomes.empty())
        m_outcomes.pop_front();
    static constexpr LedgerState STATES[] = {LedgerState::Pending, LedgerState::Failed, LedgerState::Cancelled,
                                             LedgerState::Deferred};
    LedgerEntry entry{engine::crypto::NewGuid(), product.m_id, Now(), STATES[static_cast<int>(outcome)]};
    const std::string transactionId = entry.m_transactionId;
    m_ledger.push_back(std::move(entry));
    // Written before anything is answered, so a purchase the game never hears of is not lost.
    SaveLedger();
    switch (outcome) {
    case SandboxOutcome::Approve:
        Queue([this, transactionId] { DeliverPurchase(transactionId); });
        break;
    case SandboxOutcome::Fail:
    case SandboxOutcome::Cancel: {
        const PurchaseFailureReason reason = outcome == SandboxOutcome::Fail ? PurchaseFailureReason::PaymentDeclined
                                                                             : PurchaseFailureReason::UserCancelled;
        Queue([this, product, reason] {
            if (m_listener)
                m_listener->OnPurchaseFailed(product, reason);
        });
        break;
    }
    case SandboxOutcome::Defer:
        Queue([this, product] {
            if (m_listener)
                m_listener->OnDeferred(product);
        });
        break;
    }
}

void SandboxPurchasingService::DeliverPurchase(const std::string& transactionId)
{
    const LedgerEntry* entry = Find(transactionId);
    const PurchasableProduct* known = entry ? WithID(entry->m_productId) : nullptr;
    if (!entry || !known || entry->m_state != LedgerState::Pending || !m_listener)
        return;
    PurchasableProduct purchase = *known;
    purchase.m_transactionId = transactionId;
    purchase.m_receipt = m_receipts.Make(transactionId, entry->m_productId, entry->m_time);
    if (m_listener->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete)
        SetState(transactionId, LedgerState::Settled);
}

void SandboxPurchasingService::ConfirmPendingPurchase(const PurchasableProduct& purchase)
{
    const LedgerEntry* entry = Find(purchase.m_transactionId);
    if (entry && entry->m_state == LedgerState::Pending)
        SetState(purchase.m_transactionId, LedgerState::Settled);
}

SandboxPurchasingService::LedgerEntry* SandboxPurchasingService::Find(const std::string& transactionId)
{
    for (LedgerEntry& entry : m_ledger)
        if (entry.m_transactionId == transactionId)
            return &entry;
    return nullptr;
}

void SandboxPurchasingService::SetState(const std::string& transactionId, LedgerState state)
{
    if (LedgerEntry* entry = Find(transactionId)) {
        entry->m_state = state;
        SaveLedger();
    }
}

void SandboxPurchasingService::LoadLedger()
{
    m_ledger.clear();
    const std::optional<std::string> text = engine::io::ReadAllText(m_folder / LEDGER_FILE_NAME);
    if (!text)
        return;
    try {
        const JsonValue document = JSON::Deserialise(*text);
        const JsonValue* list = document.IsDictionary() ? document.AsDictionary().Find("transactions") : nullptr;
        if (!list || !list->IsList())
            throw std::runtime_error("no transaction list");
        for (const JsonValue& item : list->AsList()) {
            const JsonDictionary& fields = item.AsDictionary();
            const std::optional<LedgerState> state = StateFromName(fields.At("state").AsString());
            if (!state)
                throw std::runtime_error("unknown state");
            m_ledger.push_back({fields.At("transaction_id").AsString(), fields.At("product_id").AsString(),
                                fields.At("time").AsInt64(), *state});
        }
    } catch (const std::exception& error) {
        // Kept aside rather than overwritten, so a tester can look at what went wrong.
        engine::Console::Error(std::string("Purchasing sandbox: the ledger could not be read and is set aside: ") + error.what());
        m_ledger.clear();
        engine::io::Move(m_folder / LEDGER_FILE_NAME, m_folder / (std::string(LEDGER_FILE_NAME) + ".damaged"));
    }
}

void SandboxPurchasingService::SaveLedger() const
{
    JsonList list;
    for (const LedgerEntry& entry : m_ledger) {
        JsonDictionary fields;
        fields.Set("transaction_id", JsonValue(entry.m_transactionId));
        fields.Set("product_id", JsonValue(entry.m_productId));
        fields.Set("time", JsonValue(entry.m_time));
        fields.Set("state", JsonValue(StateName(entry.m_state)));
        list.push_back(JsonValue(std::move(fields)));
    }
    JsonDictionary document;
    document.Set("transactions", JsonValue(std::move(list)));
    if (!engine::io::WriteAllText(m_folder / LEDGER_FILE_NAME, JSON::Serialise(JsonValue(std::move(document)), true, true)))
        engine::Console::Error("Purchasing sandbox: the ledger could not be written");
}
