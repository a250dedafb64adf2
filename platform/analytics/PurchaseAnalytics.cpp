/*
 * Reports a real-money purchase to the analytics providers, adds it to stored totals and builds an
 * event describing it. The three steps run in that order, and a provider's exception or a lack of
 * storage does not stop the later ones. The totals are the state shared with
 * AttachCommonSegmentationParams, which reads them back from the hub's storage when an event is
 * being filled.
 */
#include "platform/analytics/PurchaseAnalytics.h"

#include <exception>
#include <memory>
#include <vector>

#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AnalyticsIDs.h"
#include "platform/analytics/AnalyticsProvider.h"
#include "platform/analytics/IAnalyticsStorage.h"
#include "store/SaveRecord.h"

namespace {

using Overall = ParameterIDs::OverallIDs;

// Null covers two cases, no hub and a hub without storage, so callers need one check.
IAnalyticsStorage* HubStorage()
{
    Analytics* hub = Analytics::Instance();
    return hub != nullptr ? hub->Storage() : nullptr;
}

// A member without a value reads as the empty text, which the event then leaves out.
std::string TransactionId(const JsonDictionary* transactionData)
{
    if (transactionData == nullptr)
        return {};
    const JsonValue* id = transactionData->Find(PurchaseAnalytics::TRANSACTION_ID_KEY);
    if (id == nullptr || id->IsNull())
        return {};
    return SaveRecord::ValueText(*id);
}

}  // namespace

std::optional<AnalyticEvent> PurchaseAnalytics::ProductPurchasedEvent(
    const std::string& productId, const std::string& /*category*/, float price, const std::string& localisedPrice,
    const std::string& currencyCode, const std::string& receipt, bool verified, const JsonDictionary* transactionData,
    const std::string& details)
{
    if (productId.empty())
        return std::nullopt;

    if (Analytics* hub = Analytics::Instance()) {
        // This is a copy of the list, so a provider that changes the hub's list during its call
        // cannot disturb the loop, and the shared pointers keep each provider alive.
        const std::vector<std::shared_ptr<AnalyticsProvider>> providers = hub->Providers();
        for (const auto& provider : providers) {
            if (!provider)
                continue;
            // Each provider has its own try block, so one that throws does not keep the purchase
            // from the next.
            try {
                provider->MonetisationEvent(productId, price, currencyCode, localisedPrice, 1, transactionData);
            } catch (const std::exception& e) {
                Log::Error(LogID::ANALYTICS, "Analytics | Could not send MonetisationEvent with provider. Error: {0}",
                           e.what());
            } catch (...) {
                Log::Error(LogID::ANALYTICS, "Analytics | Could not send MonetisationEvent with provider. Error: {0}",
                           "unknown error");
            }
        }
    }

    if (IAnalyticsStorage* storage = HubStorage()) {
        // Amount and count accumulate, while the currency is overwritten by the latest purchase.
        // Purchases of 0.99 and 1.99 leave an amount of about 2.98 and a count of 2.
        storage->IncrementFloat(Overall::OV_PURCHASE_AMOUNT, price);
        storage->SetString(Overall::OV_PURCHASE_CURRENCY, currencyCode);
        storage->IncrementInt(Overall::OV_PURCHASE_COUNT, 1);
        storage->Flush();
    } else {
        Log::Warning(LogID::ANALYTICS, "Analytics has no storage: the purchase of {0} is left out of the totals",
                     productId);
    }

    // The true flag asks for the common segmentation. The totals are already updated here, so they
    // include this purchase when the event is sent.
    AnalyticEvent purchase = Analytics::Event(std::string(EventIDs::REAL_PURCHASE_SUCCESS), true);
    purchase.Add(ParameterIDs::IAP_NAME, productId)
        .Add(ParameterIDs::PRICE, price)
        .Add(ParameterIDs::CURRENCY_CODE, currencyCode)
        .Add(ParameterIDs::RECEIPT, receipt)
        .Add(ParameterIDs::TRANSACTION_ID, TransactionId(transactionData))
        .Add(ParameterIDs::DETAILS, details)
        .Add(ParameterIDs::VERIFIED_STATUS, verified ? "True" : "Unknown");
    return purchase;
}

void PurchaseAnalytics::AttachCommonSegmentationParams(AnalyticEvent& e)
{
    IAnalyticsStorage* storage = HubStorage();
    if (storage == nullptr)
        return;
    // The zero defaults put count and amount on events even before the first purchase; the
    // currency has no such default and is left out while empty.
    e.Add(Overall::OV_PURCHASE_COUNT, storage->GetInt(Overall::OV_PURCHASE_COUNT, 0));
    e.Add(Overall::OV_PURCHASE_AMOUNT, storage->GetFloat(Overall::OV_PURCHASE_AMOUNT, 0.0f));
    const std::string currency = storage->GetString(Overall::OV_PURCHASE_CURRENCY, {});
    if (!currency.empty())
        e.Add(Overall::OV_PURCHASE_CURRENCY, currency);
}
