#pragma once

#include <memory>
#include <string_view>
#include <vector>

class StoreManager;
class ZunStoreProduct;

/// The sale screens' one rule for buying: only online with the store initialised.
struct SalePurchase
{
    /// The store when a purchase may start; otherwise none, with `offlineKey` (store initialised,
    /// game offline) or `disabledKey` (store not initialised) in the shared error text and
    /// "ErrorPopup" opened.
    static StoreManager* ReadyToBuy(std::string_view offlineKey, std::string_view disabledKey);
    /// The first of `products` selling that bundle (its flash_sale_id); none without one.
    static std::shared_ptr<const ZunStoreProduct> ProductOfBundle(const std::vector<std::shared_ptr<ZunStoreProduct>>& products,
                                                                  int bundle);
};
