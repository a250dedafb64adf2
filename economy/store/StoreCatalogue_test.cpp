/*
 * Tests how StoreManager reads, replaces and hands out its catalogue, and what
 * CheckProductCatalogue reports. The fixture feeds the manager JSON from a string in place of the
 * asset bundle, so each test sets its text, triggers a read and looks at the resulting list, state
 * and console. The catalogue check is tested apart from the fixture, once with the project's own
 * file and once with a deliberately thin text.
 */
#include "economy/store/StoreManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/store/ProductCatalogueCheck.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/io/Files.h"
#include "engine/testing/ConsoleCapture.h"
#include "platform/testing/TempDeviceStorage.h"

namespace {

using ::testing::ElementsAre;
using Products = std::vector<std::shared_ptr<ZunStoreProduct>>;

std::vector<std::string> Ids(const Products& products)
{
    std::vector<std::string> ids;
    for (const auto& product : products)
        ids.push_back(product->m_productId);
    return ids;
}

// The members are built in the order declared and destroyed in reverse, so the engine goes down
// while the console capture and the temporary storage still exist.
class StoreCatalogueTest : public ::testing::Test
{
protected:
    StoreCatalogueTest()
    {
        m_store = engine::SceneObject::Create("Store")->AddComponent<StoreManager>();
        // The source reads m_text anew at each call, so a test changes the catalogue by assigning
        // the string and causing another read.
        m_store->SetCatalogueSource([this] { return m_text; });
    }
    // Takes only the elements of the list, separated by commas, and wraps them in the object with
    // the "products" key that the reader looks for.
    void Read(std::string products)
    {
        m_text = "{\"products\": [" + std::move(products) + "]}";
        m_store->UpdateProductCatalogueFromServer();
    }

    platform::testing::TempDeviceStorage m_storage;
    engine::testing::ConsoleCapture m_console;
    engine::Engine m_engine;
    std::optional<std::string> m_text;
    StoreManager* m_store = nullptr;
};

// The two subscription names override the ids given in the text: "x" and "y" are replaced by the
// fixed ones. The last product shows that a missing external id reads as empty text and does not
// reject the product.
TEST_F(StoreCatalogueTest, ProductsReadTheirKeysAndTheSubscriptionRule)
{
    Read(R"({"name": "[ID_SUBSCRIPTION]", "external_product_id": "x", "product_id": "y", "category": "SUBSCRIPTION"},
            {"name": "[ID_RESUBSCRIBE]", "external_product_id": "x2", "product_id": "y2"},
            {"name": "[ID_PACK]", "external_product_id": "com.p", "product_id": "p", "category": "STANDARD",
             "value_premium": "500", "iap_points_value": 10, "currency_value": "4.99", "localised_price_string": "$4.99",
             "server_payload_timestamp": "20", "payload_timestamp": 10, "has_payload": "yes", "image_resource_name": "pic"},
            {"category": "STANDARD"})");
    const Products& products = m_store->GetStoreProducts();
    ASSERT_EQ(products.size(), 4u);
    EXPECT_EQ(products[0]->GetExternalProductID(), "com.tarnby.dwk.play.subscription");
    EXPECT_EQ(products[0]->m_externalProductId, "com.tarnby.dwk.play.subscription");
    EXPECT_EQ(products[0]->m_productId, "subscription");
    EXPECT_EQ(products[1]->GetExternalProductID(), "com.tarnby.dwk.play.subscription_renewal");
    EXPECT_EQ(products[1]->m_productId, "subscription_renewal");
    const ZunStoreProduct& pack = *products[2];
    EXPECT_EQ(pack.GetExternalProductID(), "com.p");
    // The text "500" reads as a number, and the value is expected in both premium fields.
    EXPECT_EQ(pack.value_premium, 500);
    EXPECT_EQ(pack.m_valuePremium, 500);
    EXPECT_EQ(pack.iap_points_value, 10);
    EXPECT_FLOAT_EQ(pack.GetCurrencyValue(), 4.99f);
    EXPECT_EQ(pack.GetImageName(), "pic");
    // The server's timestamp 20, given as text, is above the payload's own 10, so a newer payload
    // is reported.
    EXPECT_TRUE(pack.m_gamePayload.IsThereANewerPayload());
    // The pack has no flash_sale_id, and -1 keeps it apart from bundle 0, which is a real one.
    EXPECT_EQ(pack.GetFlashSaleId(), -1);
    EXPECT_EQ(products[3]->GetExternalProductID(), "");
    EXPECT_EQ(m_store->GetCatalogueState(), StoreManager::StoreCatalogueState::FinishedUpdateFromBrumeServer);
}

TEST_F(StoreCatalogueTest, FlagsReadTheirTextForms)
{
    // A JSON true reads as true too, as a catalogue author would mean it.
    Read(R"({"name": "a", "is_consumable": true}, {"name": "b", "is_consumable": "true"}, {"name": "c", "is_consumable": 1},
            {"name": "d", "is_consumable": "0"}, {"name": "e", "is_consumable": false}, {"name": "f", "is_consumable": "no"})");
    std::vector<bool> consumable;
    for (const auto& product : m_store->GetStoreProducts())
        consumable.push_back(product->IsConsumable());
    // The number 1 and the text "true" count as true, while "0", "no" and a JSON false do not.
    EXPECT_THAT(consumable, ElementsAre(true, true, true, false, false, false));
}

// Four of the six elements fail, at positions 1, 2, 3 and 5: no name, a premium value that is no
// number, a null currency code, and a bare 7. Only "a" and "d" remain, and "old" is gone from the
// list.
TEST_F(StoreCatalogueTest, AMalformedProductIsLoggedAndSkippedAndTheRestReplaceTheListAtOnce)
{
    Read(R"({"name": "old", "product_id": "old"})");
    const std::shared_ptr<ZunStoreProduct> handedOut = m_store->GetStoreProducts().front();
    Read(R"({"name": "a", "product_id": "a"}, {"product_id": "no name"}, {"name": "b", "value_premium": "lots"},
            {"name": "c", "currency_code": null}, {"name": "d", "product_id": "d"}, 7)");
    EXPECT_THAT(Ids(m_store->GetStoreProducts()), ElementsAre("a", "d"));
    EXPECT_EQ(m_console.Count(engine::LogSeverity::Error), 4);
    EXPECT_TRUE(m_console.Contains("catalogue product 2 skipped"));
    // The pointer taken before the second read still owns its product, so replacing the list does
    // not invalidate it.
    EXPECT_EQ(handedOut->m_productId, "old");
}

TEST_F(StoreCatalogueTest, ACatalogueThatIsMissingOrNoObjectKeepsTheList)
{
    Products list;
    m_store->GetProductsByCategory(list, "STANDARD");
    EXPECT_TRUE(list.empty());
    // The lookup tried to read the catalogue, but there was no text yet, so the state has not
    // moved and a later lookup would try again.
    EXPECT_EQ(m_store->GetCatalogueState(), StoreManager::StoreCatalogueState::Uninitialised);

    Read(R"({"name": "a", "product_id": "a"})");
    // The four cases are no text at all, JSON that is no object, an object without "products", and
    // broken JSON. In each the earlier product "a" has to survive.
    for (std::optional<std::string> text : {std::optional<std::string>(), std::optional<std::string>("[1]"),
                                            std::optional<std::string>("{\"items\": []}"), std::optional<std::string>("{")}) {
        m_text = text;
        m_store->UpdateProductCatalogueFromServer();
        EXPECT_THAT(Ids(m_store->GetStoreProducts()), ElementsAre("a"));
    }
}

TEST_F(StoreCatalogueTest, CategoryLookupsAppendAndProductsAreFreshCopies)
{
    m_text = R"({"products": [{"name": "a", "product_id": "a", "category": "SALE", "external_product_id": "same"},
                              {"name": "b", "product_id": "b", "category": "BONUS", "external_product_id": "other"},
                              {"name": "c", "product_id": "c", "category": "SALE", "external_product_id": "same"}]})";
    Products list;
    // The first lookup reads the catalogue itself.
    m_store->GetProductsByCategory(list, "SALE");
    m_store->GetProductsByCategory(list, "SALE");
    // The second call adds to the same vector instead of clearing it, so both "SALE" products
    // appear twice, in catalogue order.
    EXPECT_THAT(Ids(list), ElementsAre("a", "c", "a", "c"));

    std::unique_ptr<ZunStoreProduct> first = m_store->GetProduct("same");
    std::unique_ptr<ZunStoreProduct> second = m_store->GetProduct("same");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    // Two products share the id "same"; the first in catalogue order is the one returned.
    EXPECT_EQ(first->m_productId, "a");
    first->value_premium = 99;
    first->SetIsNew(true);
    // The change to the copy must not reach the manager's own list, where the product still has
    // the default 0.
    EXPECT_EQ(m_store->GetStoreProducts()[0]->value_premium, 0);
    EXPECT_FALSE(m_store->GetProduct("missing"));
}

TEST_F(StoreCatalogueTest, EnterStoreClearsTheNewMarks)
{
    Read(R"({"name": "a", "is_new": "1"})");
    m_store->EnterStore();
    EXPECT_FALSE(m_store->GetStoreProducts()[0]->IsNew());
}

TEST(ProductCatalogueCheckTest, TheBuiltInCatalogueIsSound)
{
    const auto text = engine::io::ReadAllText(std::filesystem::path(DWK_SOURCE_DIR) /
                                              "content/DWK/Android/coredata_android.bundle/tables/product_catalogue_android.json");
    // On failure the matcher prints the problem texts themselves, which a bare check for emptiness
    // would not.
    EXPECT_THAT(CheckProductCatalogue(text), ElementsAre());
}

// Product 1 repeats the id "x" and product 2 has no name, which gives 2. One "STANDARD" product
// and none in the other three lists gives 4, the two absent subscriptions 2. Only bundle 2 is
// present, so 0, 1, 3, 4 and 5 give 5, which makes 13 in all.
TEST(ProductCatalogueCheckTest, AThinCatalogueIsReportedPerProblem)
{
    const std::string text = R"({"products": [{"name": "a", "category": "STANDARD", "external_product_id": "x"},
        {"name": "b", "category": "FLASH_SALE", "external_product_id": "x", "flash_sale_id": "2"}, {"product_id": "p"}]})";
    const std::vector<std::string> problems = CheckProductCatalogue(text);
    EXPECT_EQ(problems.size(), 2u + 4u + 2u + 5u);
    EXPECT_THAT(CheckProductCatalogue(std::nullopt), ElementsAre("product_catalogue_android: missing"));
}

}  // namespace
