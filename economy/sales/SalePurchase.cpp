/*
 * Decides whether a purchase may start and finds the product to buy; a refusal sets the shared
 * error key and opens the error popup.
 */
#include "economy/sales/SalePurchase.h"

#include <algorithm>
#include <string>

#include "app/navigation/UITransitionManager.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/store/StoreManager.h"
#include "services/AccountSession.h"
#include "services/ServerManagerLinks.h"

StoreManager* SalePurchase::ReadyToBuy(std::string_view offlineKey, std::string_view disabledKey)
{
    StoreManager* store = FindSingleton<StoreManager>();
    const IContentServerManager* server = FindSingleton<IContentServerManager>();
    const bool initialised = store && store->IsInitialized();
    if (initialised && server && server->IsOnline())
        return store;
    // A missing store counts as not initialised and a missing server as offline; the key is set
    // before the popup opens, so the popup can show it.
    AccountSession::ErrorKey()->SetValue(std::string(initialised ? offlineKey : disabledKey));
    if (UITransitionManager* navigation = FindSingleton<UITransitionManager>())
        navigation->ShowPopup(StoreManager::ERROR_POPUP);
    return nullptr;
}

std::shared_ptr<const ZunStoreProduct> SalePurchase::ProductOfBundle(const std::vector<std::shared_ptr<ZunStoreProduct>>& products,
                                                                    int bundle)
{
    // Null entries are skipped, and with ids 2, 3, 3 a search for 3 returns the second entry.
    const auto found = std::find_if(products.begin(), products.end(),
                                    [bundle](const auto& product) { return product && product->flash_sale_id == bundle; });
    return found != products.end() ? *found : nullptr;
}
