#pragma once

#include <optional>
#include <string>

#include "core/json/JsonValue.h"
#include "platform/analytics/AnalyticEvent.h"
#include "platform/analytics/ICommonSegmentationProvider.h"

/// Real-money purchases: each one reaches every provider as a monetisation event and is added to
/// the lifetime totals in the hub's storage ("ov:PurchaseCount", "ov:PurchaseAmount",
/// "ov:PurchaseCurrency"), which this reporter then attaches to every segmented event.
class PurchaseAnalytics final : public ICommonSegmentationProvider
{
public:
    static constexpr std::string_view TRANSACTION_ID_KEY = "TransactionId";

    /// Reports the purchase and returns its "Real Purchase Success" event unsent; none, with
    /// nothing reported or stored, for an empty product id. `category` is not used;
    /// `transactionData` may be none. Without a hub nothing is reported and without its storage
    /// nothing is stored (logged); the event is returned all the same.
    static std::optional<AnalyticEvent> ProductPurchasedEvent(const std::string& productId, const std::string& category,
                                                              float price, const std::string& localisedPrice,
                                                              const std::string& currencyCode,
                                                              const std::string& receipt, bool verified,
                                                              const JsonDictionary* transactionData,
                                                              const std::string& details);

    void AttachCommonSegmentationParams(AnalyticEvent& e) override;
};
