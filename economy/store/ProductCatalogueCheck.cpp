/*
 * Checks a product catalogue text and returns one message per problem. A text that is missing, is
 * not JSON or has no product list ends the check at once with a single message; otherwise one pass
 * over the products gathers categories, external ids and bundle numbers, and the totals are judged
 * after it.
 */
#include "economy/store/ProductCatalogueCheck.h"

#include <exception>
#include <map>
#include <set>

#include "app/content/DWKAssetBundleManager.h"
#include "core/json/Json.h"
#include "economy/store/StoreManager.h"
#include "economy/store/StoreProduct.h"
#include "engine/TextAsset.h"

std::vector<std::string> CheckProductCatalogue(const std::optional<std::string>& text)
{
    const std::string table(StoreManager::CATALOGUE_ASSET);
    if (!text)
        return {table + ": missing"};
    std::vector<std::string> problems;
    JsonValue document;
    try {
        document = JSON::Deserialise(*text);
    } catch (const std::exception& error) {
        return {table + ": not JSON: " + error.what()};
    }
    const JsonValue* products = document.IsDictionary() ? document.AsDictionary().Find("products") : nullptr;
    if (!products || !products->IsList())
        return {table + ": no \"products\" list"};

    std::map<std::string, int> categories;
    std::set<std::string> externalIds;
    std::set<int> bundles;
    int index = 0;
    for (const JsonValue& element : products->AsList()) {
        // The index moves on for products that fail to read too, so a message gives the zero-based
        // position in the file.
        const std::string where = table + " product " + std::to_string(index++);
        ZunStoreProduct product;
        try {
            product.InternalReadFrom(element);
        } catch (const std::exception& error) {
            problems.push_back(where + ": " + error.what());
            // A product that does not read counts towards no category, id or bundle, so it can
            // also cause a shortage message further down.
            continue;
        }
        if (product.GetExternalProductID().empty())
            problems.push_back(where + ": no external_product_id");
        else if (!externalIds.insert(product.GetExternalProductID()).second)
            problems.push_back(where + ": external_product_id " + product.GetExternalProductID() + " is used twice");
        // Reached by products with a missing or repeated external id as well; those still count
        // here.
        ++categories[product.category];
        if (product.category == StoreManager::CATEGORY_FLASH_SALE)
            bundles.insert(product.flash_sale_id);
    }
    // The store popup's lists, in DWKConstants::STORE_CATEGORIES order.
    constexpr int MINIMUMS[] = {4, 3, 3, 1};
    // MINIMUMS is matched to the categories by position, so a category added or moved there needs
    // the same change here. A category without products is created as 0 by the map lookup and so
    // falls short.
    for (std::size_t i = 0; i < DWKConstants::STORE_CATEGORIES.size(); ++i) {
        const std::string category(DWKConstants::STORE_CATEGORIES[i]);
        if (categories[category] < MINIMUMS[i])
            problems.push_back(table + ": " + std::to_string(categories[category]) + " \"" + category + "\" products, at least " +
                               std::to_string(MINIMUMS[i]) + " needed");
    }
    for (std::string_view id : {StoreProduct::SUBSCRIPTION_EXTERNAL_ID, StoreProduct::RESUBSCRIBE_EXTERNAL_ID})
        if (!externalIds.contains(std::string(id)))
            problems.push_back(table + ": no subscription product " + std::string(id));
    for (int bundle = 0; bundle <= 5; ++bundle)
        if (!bundles.contains(bundle))
            problems.push_back(table + ": no \"FLASH_SALE\" product for bundle " + std::to_string(bundle));
    return problems;
}

std::vector<std::string> CheckProductCatalogue(DWKAssetBundleManager* bundles)
{
    // No manager and no asset both become nullopt, which the other overload reports as missing.
    const std::shared_ptr<engine::TextAsset> asset = bundles ? bundles->GetDataTextAsset(StoreManager::CATALOGUE_ASSET) : nullptr;
    return CheckProductCatalogue(asset ? std::optional<std::string>(asset->Text()) : std::nullopt);
}
