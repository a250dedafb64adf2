/*
 * Drives the store popup through its real scene and checks what a player would see: the product on
 * each buy button, prices, stickers, the running animation and the sale state written back to the
 * player's record. A test first sets the record's sale and flags, then builds a store manager over
 * a JSON catalogue, then opens the popup; the order matters because the popup fills itself when it
 * is created. A second fixture skips the store and attaches the popup to a bare object, to check
 * the video and offerwall buttons against sandbox mediation. Work is spread over frames, so the
 * helpers step the engine before results are read.
 */
#include "economy/store/StorePopup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/animation/UIAnimationComp.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/game/SharedVariables.h"
#include "economy/advertising/MediationProvider.h"
#include "economy/advertising/RewardedVideoOffer.h"
#include "economy/store/StoreManager.h"
#include "economy/store/StoreProduct.h"
#include "economy/store/StoreScenes.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "economy/testing/AdvertisingRig.h"
#include "platform/ads/SandboxMediationService.h"
#include "platform/purchasing/SandboxPurchasingService.h"
#include "services/AccountSession.h"
#include "services/testing/TransactionRig.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;
using services::testing::TransactionRig;

// One catalogue row. The id doubles as the external id with "com." in front, so "std1" becomes
// "com.std1", the form the expected product lists use.
struct Pack
{
    const char* m_id;
    const char* m_category;
    int m_premium;
    // Kept as text because it goes into the JSON twice: bare as the currency value, and with "$"
    // as the localised price.
    const char* m_price;
};

// Slot 2's regular product is std1 (500); the bonus sale gives 650 for the same money, the
// standard sale 500 for less.
constexpr Pack PACKS[] = {
    {"std0", "STANDARD", 100, "0.99"},  {"std1", "STANDARD", 500, "4.99"},  {"std2", "STANDARD", 1200, "9.99"},
    {"std3", "STANDARD", 2600, "19.99"}, {"sale0", "SALE", 500, "2.99"},     {"sale1", "SALE", 1200, "4.99"},
    {"sale2", "SALE", 2600, "9.99"},     {"bonus0", "BONUS", 650, "4.99"},   {"bonus1", "BONUS", 1560, "9.99"},
    {"bonus2", "BONUS", 3380, "19.99"},  {"first", "FIRST_TIME", 800, "1.99"},
};

// Builds the catalogue JSON from PACKS in table order, skipping the ids in leaveOut so that a test
// can make one category too short.
std::string Catalogue(const std::vector<std::string>& leaveOut = {})
{
    std::string products;
    for (const Pack& pack : PACKS) {
        if (std::find(leaveOut.begin(), leaveOut.end(), pack.m_id) != leaveOut.end())
            continue;
        // Each pack ends with a comma. That stays valid JSON even if packs are left out, because
        // the subscription entry always follows as the last element.
        products += R"({"name": "[ID_PACK]", "product_id": ")" + std::string(pack.m_id) + R"(", "category": ")" + pack.m_category +
                    R"(", "external_product_id": "com.)" + pack.m_id + R"(", "value_premium": ")" + std::to_string(pack.m_premium) +
                    R"(", "iap_points_value": "7", "currency_value": ")" + pack.m_price + R"(", "localised_price_string": "$)" +
                    pack.m_price + R"(", "is_consumable": "1"},)";
    }
    // The subscription has no price fields, so its price can come only from the purchasing
    // service.
    return R"({"products": [)" + products +
           R"({"name": "[ID_SUBSCRIPTION]", "product_id": "subscription", "category": "SUBSCRIPTION", "external_product_id": "s"}]})";
}

// Counts how often the object it sits on is enabled, which makes an effect being switched on again
// observable.
struct EnableCounter : engine::Behaviour
{
    // Shared by all instances and kept between tests, so a test must reset it before counting.
    static inline int s_count = 0;
    void OnEnable() override { ++s_count; }
};

// Holds the player, the console log and the scene navigation for the tests that open the real
// popup. The transitions and store pointers do not own their components; those belong to scene
// objects.
class StorePopupTest : public ::testing::Test
{
protected:
    StorePopupTest()
    {
        // Empty builders are enough here: the tests ask only which popup is on top, not what it
        // contains.
        for (const char* name : {"ErrorPopup", "VipNextLevelUnlockedPopup"})
            engine::SceneManager::RegisterScene(name, [](engine::Scene) {});
        // Has to run before the registration below, which replaces the builder for one scene name.
        StoreScenes::Register();
        // The layout's own builder would make the real level-up popup.
        engine::SceneManager::RegisterScene(std::string(StoreManager::VIP_LEVEL_POPUP), [](engine::Scene) {});
        m_transitions = engine::SceneObject::Create("AppManager")->AddComponent<UITransitionManager>();
        (void)m_transitions->History();
        // The clip names equal the popup's three animation constants, so a test can tell by name
        // which one is playing.
        engine::Resources::AddText("UIAnim/StorePopupVip/Window", R"({"clips": [{"name": "store_popup_standard", "end": 1},
            {"name": "store_popup_tokensale", "end": 1}, {"name": "store_popup_specialoffer", "end": 1}]})");
        // Read once, so that sale expiries are offsets from one fixed moment rather than from a
        // moving clock.
        m_now = PlayerStateServices::ServerTime();
        // A player who has had the first-time offer and bought nothing.
        Record().HasHadNufSale = true;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine::Engine::Current()->Step(1.0f / 60.0f);
    }
    UserStateSave& Record() { return *m_rig.User().GetUserStateSave(); }
    // Puts a sale in the player's record, ending fromNow seconds after the fixture's start; a
    // negative value gives one that has already expired. Call it before Open, since the popup does
    // not follow later changes.
    void Sale(SaleType type, std::int64_t fromNow)
    {
        Record().CurrentSaleType = type;
        Record().SaleExpiry = m_now + fromNow;
    }
    /// The store manager over `catalogue`, its service with prices of its own unless it fails to start.
    void MakeStore(const std::string& catalogue, bool serviceStarts = true, bool servicePriceList = true)
    {
        auto sandbox = std::make_shared<SandboxPurchasingService>();
        if (!serviceStarts)
            sandbox->SetInitFailure(InitializationFailureReason::PurchasingUnavailable);
        // The service says "USD 4.99" where the catalogue says "$4.99", so the text on a button
        // shows which source supplied it.
        for (const Pack& pack : PACKS)
            if (servicePriceList)
                sandbox->SetPrice(std::string("com.") + pack.m_id, {std::string("USD ") + pack.m_price, 0.0, "USD"});
        sandbox->SetPrice(std::string(StoreProduct::SUBSCRIPTION_EXTERNAL_ID), {"USD 7.99", 7.99, "USD"});
        m_store = engine::SceneObject::Create("Store")->AddComponent<StoreManager>();
        m_store->SetPurchasingService(sandbox);
        // The source captures its own copy of the text, because it may be called after this
        // function's parameter is gone.
        m_store->SetCatalogueSource([catalogue] { return std::optional<std::string>(catalogue); });
        // Service and catalogue source must both be set by now. The frames that follow let the
        // start-up finish before a popup asks for products.
        m_store->initCatalog();
        Frames(3);
    }
    // Shows the popup and looks it up by type after three frames. The lookup does not say which
    // popup it finds, so an earlier one must be gone before the next call.
    StorePopup* Open()
    {
        m_transitions->ShowPopup(StorePopup::SCENE_NAME);
        Frames(3);
        return engine::Object::FindObjectOfType<StorePopup>();
    }
    static std::string Text(const StorePopup& popup, int slot, int node) { return popup.m_SaleText[slot].TextUI[node].Get()->GetText(); }
    // Reads the object's own flag; a hidden parent does not make this false.
    static bool Shown(const engine::ui::Text* text) { return text->GetSceneObject()->ActiveSelf(); }
    static bool NodeShown(const StorePopup& popup, int slot, int node) { return Shown(popup.m_SaleText[slot].TextUI[node].Get()); }
    // A sticker is hidden as a whole, so the flag to read is on the ancestor StickerOf finds, not
    // on the text node. Node 5 carries the extra percentage and node 6 the percentage off.
    static bool StickerShown(const StorePopup& popup, int slot, int node)
    {
        return StorePopup::StickerOf(*popup.m_SaleText[slot].TextUI[node].Get()->GetSceneObject())->ActiveSelf();
    }
    // The struck price is switched through the parent of node 1, so node 1's own flag would not
    // show whether it is visible.
    static bool StruckShown(const StorePopup& popup, int slot)
    {
        return popup.m_SaleText[slot].TextUI[1].Get()->GetSceneObject()->GetTransform()->Parent()->GetSceneObject()->ActiveSelf();
    }
    // Lists the external ids in slot order. An empty button gives "none", so an unfilled popup can
    // be compared like a filled one.
    static std::vector<std::string> ButtonProducts(const StorePopup& popup)
    {
        std::vector<std::string> ids;
        for (const auto& button : popup.m_storeButton)
            ids.push_back(button.Get()->GetProduct() ? button.Get()->GetProduct()->GetExternalProductID() : "none");
        return ids;
    }

    TransactionRig m_rig;
    engine::testing::ConsoleCapture m_console;
    UITransitionManager* m_transitions = nullptr;
    StoreManager* m_store = nullptr;
    std::int64_t m_now = 0;
};

// A sale with the external ids expected in slots 0 to 3 and the window animation that should play.
struct SaleCase
{
    SaleType m_sale;
    std::vector<std::string> m_products;
    const char* m_animation;
};

class StorePopupSaleTest : public StorePopupTest, public ::testing::WithParamInterface<SaleCase>
{
};

TEST_P(StorePopupSaleTest, EachSaleShowsItsColumnOfTheGridAndSlotOneNeverChanges)
{
    const SaleCase& sale = GetParam();
    // The fixture's player has already had this offer, so the flag is taken back for the one case
    // that needs it unused.
    if (sale.m_sale == SaleType::SALE_FIRST_TIME_OFFER)
        Record().HasHadNufSale = false;
    Sale(sale.m_sale, 3'600);
    MakeStore(Catalogue());
    StorePopup* popup = Open();
    ASSERT_TRUE(popup && popup->IsFilled());
    EXPECT_EQ(popup->GetSaleType(), sale.m_sale);
    EXPECT_EQ(ButtonProducts(*popup), sale.m_products);
    EXPECT_TRUE(popup->storeVipAnim.Get()->IsAnimationPlaying(sale.m_animation));
    EXPECT_EQ(popup->m_firstTimeOfferNode.Get()->ActiveSelf(), sale.m_sale == SaleType::SALE_FIRST_TIME_OFFER);
    EXPECT_TRUE(popup->m_firstTimeOfferTimeLocalise.Get()->GetSceneObject()->ActiveSelf()) << "an hour remains";
    EXPECT_EQ(popup->m_subscriptionText.Get()->GetText(), "USD 7.99");
    EXPECT_EQ(popup->m_SubsstoreButton.Get()->GetProduct()->GetExternalProductID(), StoreProduct::SUBSCRIPTION_EXTERNAL_ID);
}

// Slot 0 takes the last pack of a list and slots 2 and 3 the earlier ones. For the bonus sale that
// is bonus2, then bonus0 and bonus1, with std0 staying in slot 1. The first-time offer changes
// slot 0 alone and leaves std1 and std2 in place.
INSTANTIATE_TEST_SUITE_P(
    Sales, StorePopupSaleTest,
    ::testing::Values(SaleCase{SaleType::SALE_NONE, {"com.std3", "com.std0", "com.std1", "com.std2"}, "store_popup_standard"},
                      SaleCase{SaleType::SALE_STANDARD, {"com.sale2", "com.std0", "com.sale0", "com.sale1"}, "store_popup_standard"},
                      SaleCase{SaleType::SALE_BONUS, {"com.bonus2", "com.std0", "com.bonus0", "com.bonus1"}, "store_popup_tokensale"},
                      SaleCase{SaleType::SALE_FIRST_TIME_OFFER, {"com.first", "com.std0", "com.std1", "com.std2"},
                               "store_popup_specialoffer"}));

TEST_F(StorePopupTest, WithoutASaleNoSlotHasAStruckPriceOrASticker)
{
    MakeStore(Catalogue());
    const StorePopup* popup = Open();
    ASSERT_TRUE(popup->IsFilled());
    for (int slot = 0; slot < StoreScenes::PACK_SLOTS; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(NodeShown(*popup, slot, 0));
        EXPECT_FALSE(StruckShown(*popup, slot));
        EXPECT_FALSE(StickerShown(*popup, slot, 5));
        EXPECT_FALSE(StickerShown(*popup, slot, 6));
        EXPECT_FALSE(NodeShown(*popup, slot, 4));
        // Both nodes get the price text, but without a sale only node 0 is visible.
        EXPECT_EQ(Text(*popup, slot, 0), Text(*popup, slot, 7));
        EXPECT_FALSE(NodeShown(*popup, slot, 7)) << "one price per button";
    }
    // Slot 0 sells std3, whose 2600 is shown with a thousands separator.
    EXPECT_EQ(Text(*popup, 0, 2), "2,600");
}

TEST_F(StorePopupTest, ABonusSaleShowsTheLargerAmountBesideTheRegularOneWithItsExtraSticker)
{
    Sale(SaleType::SALE_BONUS, 3'600);
    MakeStore(Catalogue());
    const StorePopup* popup = Open();
    // Bonus0 gives 650 against std1's 500: 150 ÷ 500 is the 30% on the sticker below. Both cost
    // 4.99, so nothing is taken off the price.
    EXPECT_EQ(Text(*popup, 2, 2), "650");
    EXPECT_EQ(Text(*popup, 2, 4), "500");
    EXPECT_TRUE(NodeShown(*popup, 2, 4));
    // The extra word is the translation, here of a key no table holds.
    EXPECT_THAT(Text(*popup, 2, 5), StartsWith("30% "));
    EXPECT_TRUE(StickerShown(*popup, 2, 5));
    EXPECT_FALSE(StickerShown(*popup, 2, 6)) << "the same money";
    EXPECT_TRUE(NodeShown(*popup, 2, 0));
    EXPECT_FALSE(StruckShown(*popup, 2));
    EXPECT_FALSE(StickerShown(*popup, 1, 5)) << "slot 1 sells the regular pack";
}

TEST_F(StorePopupTest, AStandardSaleStrikesTheRegularPriceAndShowsWhatItTakesOff)
{
    Sale(SaleType::SALE_STANDARD, 3'600);
    MakeStore(Catalogue());
    const StorePopup* popup = Open();
    // With a struck price the button changes layout: node 0 is hidden, node 1 shows the regular
    // price and node 7 the price to pay.
    EXPECT_FALSE(NodeShown(*popup, 2, 0));
    EXPECT_TRUE(StruckShown(*popup, 2));
    EXPECT_EQ(Text(*popup, 2, 1), "USD 4.99");
    EXPECT_EQ(Text(*popup, 2, 7), "USD 2.99");
    EXPECT_TRUE(NodeShown(*popup, 2, 7)) << "the sale price takes the regular one's place on the button";
    // (4.99 - 2.99) / 4.99 in single precision is 40.08 percent.
    EXPECT_TRUE(StickerShown(*popup, 2, 6));
    EXPECT_FALSE(StickerShown(*popup, 2, 5));
    EXPECT_EQ(StorePopup::OffPercent(2.99f, 4.99f), 40);
}

// The offer ended ten seconds before the fixture's start. Opening the popup must clear the sale in
// the record and mark the offer as had, or the player would count as new and could be given it
// again.
TEST_F(StorePopupTest, AnExpiredFirstTimeOfferIsEndedAndNotShown)
{
    Record().HasHadNufSale = false;
    Sale(SaleType::SALE_FIRST_TIME_OFFER, -10);
    MakeStore(Catalogue());
    const StorePopup* popup = Open();
    EXPECT_EQ(popup->GetSaleType(), SaleType::SALE_NONE);
    EXPECT_EQ(Record().CurrentSaleType, SaleType::SALE_NONE);
    EXPECT_TRUE(Record().HasHadNufSale);
    EXPECT_FALSE(popup->m_firstTimeOfferNode.Get()->ActiveSelf());
    EXPECT_FALSE(popup->m_firstTimeOfferTimeLocalise.Get()->GetSceneObject()->ActiveSelf());
    // Once the first offer has been had, the second tab is available in its unselected look.
    EXPECT_TRUE(popup->m_TabsOff[1].Get()->ActiveSelf());
}

TEST_F(StorePopupTest, ANonBuyersFirstVisitStartsTheFortyEightHourOfferAndShowsIt)
{
    Record().HasHadNufSale = false;
    MakeStore(Catalogue());
    const StorePopup* popup = Open();
    EXPECT_EQ(Record().CurrentSaleType, SaleType::SALE_FIRST_TIME_OFFER);
    // 48 hours are 172,800 seconds. The expiry is set when the popup opens, slightly after m_now
    // was read, hence the five seconds of tolerance.
    EXPECT_NEAR(static_cast<double>(Record().SaleExpiry - m_now), 48 * 3'600.0, 5.0);
    EXPECT_EQ(popup->GetSaleType(), SaleType::SALE_FIRST_TIME_OFFER);
    EXPECT_TRUE(popup->m_firstTimeOfferNode.Get()->ActiveSelf());
    EXPECT_TRUE(popup->m_priceNormal.Get()->ActiveSelf());
    EXPECT_FALSE(popup->m_priceSale.Get()->ActiveSelf());
    EXPECT_FALSE(popup->m_TabsOff[1].Get()->ActiveSelf()) << "no offers tab before the first sale has been had";
}

// Same start as the test above except for one earlier purchase, which alone must keep the offer
// from starting.
TEST_F(StorePopupTest, ABuyersFirstVisitStartsNoOffer)
{
    Record().HasHadNufSale = false;
    Record().HasBoughtIap = true;
    MakeStore(Catalogue());
    EXPECT_EQ(Open()->GetSaleType(), SaleType::SALE_NONE);
    EXPECT_EQ(Record().CurrentSaleType, SaleType::SALE_NONE);
}

// No sale is running here, yet a short sale list still blocks filling: the grid needs the products
// of all the sales, not just the current one. Nothing may be half filled, so buttons, texts and
// animation must all stay untouched.
TEST_F(StorePopupTest, ListsShorterThanTheGridLeaveThePopupUnfilledAndSaySo)
{
    struct Case
    {
        std::vector<std::string> m_leaveOut;
        // The error expected in the log, or null where the test does not check the log.
        const char* m_logged;
    };
    for (const Case& shortList : {Case{{"std3"}, "3 \"STANDARD\" products, 4 needed"}, Case{{"bonus2"}, "2 \"BONUS\" products, 3 needed"},
                                  Case{{"first"}, nullptr}}) {
        SCOPED_TRACE(shortList.m_leaveOut.front());
        MakeStore(Catalogue(shortList.m_leaveOut));
        const StorePopup* popup = Open();
        ASSERT_TRUE(popup);
        EXPECT_FALSE(popup->IsFilled());
        EXPECT_THAT(ButtonProducts(*popup), ElementsAre("none", "none", "none", "none"));
        EXPECT_EQ(Text(*popup, 0, 0), "");
        EXPECT_FALSE(popup->storeVipAnim.Get()->IsAnimationPlaying("store_popup_standard"));
        if (shortList.m_logged) {
            EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, shortList.m_logged));
        }
        // Close the popup and destroy the store before the next round, so that neither its lookup
        // nor its catalogue meets leftovers from this one.
        m_transitions->BackPressed();
        engine::Object::DestroyImmediate(m_store->GetSceneObject());
        Frames(3);
    }
}

TEST_F(StorePopupTest, BeforeTheServiceHasPricesTheCatalogueTextShowsNeverAMadeUpOne)
{
    Sale(SaleType::SALE_STANDARD, 3'600);
    // The service fails to start, so its "USD" prices, though set, must not appear.
    MakeStore(Catalogue(), false);
    ASSERT_FALSE(m_store->IsInitialized());
    const StorePopup* popup = Open();
    // Node 0 holds the price to pay, from sale0, and node 1 the regular one, from std1; both are
    // catalogue texts.
    EXPECT_EQ(Text(*popup, 2, 0), "$2.99");
    EXPECT_EQ(Text(*popup, 2, 1), "$4.99");
    EXPECT_TRUE(StruckShown(*popup, 2));
    EXPECT_EQ(Text(*popup, 1, 0), "$0.99");
    EXPECT_EQ(popup->m_subscriptionText.Get()->GetText(), "") << "the subscription has no catalogue price";
}

// Differs from the test above in that the service does start but knows no pack prices. Being
// initialised must not lead to blank or invented prices.
TEST_F(StorePopupTest, ASandboxWithoutAPriceListSellsEachPackAtItsCataloguePrice)
{
    MakeStore(Catalogue(), true, false);
    ASSERT_TRUE(m_store->IsInitialized());
    const StorePopup* popup = Open();
    ASSERT_TRUE(popup->IsFilled());
    const char* prices[] = {"$19.99", "$0.99", "$4.99", "$9.99"};
    for (int slot = 0; slot < StoreScenes::PACK_SLOTS; ++slot)
        EXPECT_EQ(Text(*popup, slot, 0), prices[slot]) << slot;
}

TEST_F(StorePopupTest, BuyingOfflineOpensTheErrorPopupWithTheOfflineText)
{
    MakeStore(Catalogue());
    StorePopup* popup = Open();
    // The text is already in the shared variable once the popup is open, before any button is
    // pressed.
    ASSERT_EQ(AccountSession::ErrorKey()->sVal, "PURCHASE_OFFLINE");
    popup->m_storeButton[2].Get()->OnButtonPressed();
    Frames(3);
    EXPECT_EQ(m_transitions->CurrentPopUpName(), "ErrorPopup");
    EXPECT_EQ(AccountSession::ErrorKey()->sVal, "PURCHASE_OFFLINE");
    EXPECT_EQ(m_store->GetSelectedProduct(), nullptr) << "nothing was bought";
}

TEST_F(StorePopupTest, APurchaseReplaysTheCoinEffectAndTheVipFlagOpensTheLevelUpPopup)
{
    MakeStore(Catalogue());
    StorePopup* popup = Open();
    engine::SceneObject* coins = popup->m_effectCoins.Get();
    coins->AddComponent<EnableCounter>();
    // Reset after the component is added, because adding it to an active object can itself trigger
    // OnEnable.
    EnableCounter::s_count = 0;
    StoreManager::OnPurchaseEvent.Raise();
    EXPECT_EQ(EnableCounter::s_count, 1);

    // Set before the tab press. Afterwards the flag must be down again, or the level-up popup
    // could open a second time.
    m_transitions->m_shouldShowVipPopup(true);
    popup->TabPressed(2);
    Frames(3);
    EXPECT_FALSE(m_transitions->m_shouldShowVipPopup());
    EXPECT_EQ(m_transitions->CurrentPopUpName(), "VipNextLevelUnlockedPopup");
    EXPECT_TRUE(popup->m_TabsOn[2].Get()->ActiveSelf());
    EXPECT_FALSE(popup->m_TabsOff[2].Get()->ActiveSelf());
    EXPECT_FALSE(popup->m_TabsOn[0].Get()->ActiveSelf());
}

// Calls the two static helpers directly, without a popup. A smaller amount gives a negative extra:
// (400 − 500) ÷ 500 is −20%.
TEST(StorePopupPercentTest, PercentagesAreTruncatedAndZeroWithoutABase)
{
    EXPECT_EQ(StorePopup::ExtraPercent(650, 500), 30);
    EXPECT_EQ(StorePopup::ExtraPercent(1560, 1200), 30);
    EXPECT_EQ(StorePopup::ExtraPercent(500, 0), 0);
    EXPECT_EQ(StorePopup::ExtraPercent(400, 500), -20);
    // The plain formula would give 100% for a sale price of 0; a missing price must not look like
    // a full discount.
    EXPECT_EQ(StorePopup::OffPercent(0.0f, 4.99f), 0);
    EXPECT_EQ(StorePopup::OffPercent(2.99f, 0.0f), 0) << "no regular price: no sticker rather than an infinite one";
}

}  // namespace

namespace {

using Outcome = SandboxMediationService::VideoOutcome;

using RecordingEffects = economy::testing::RecordingVideoEffects;

/// The popup's video and offerwall buttons over the sandbox mediation, without a store.
class StorePopupVideoTest : public ::testing::Test
{
protected:
    // The mediation service is installed before the rig starts, so that the provider finds it when
    // it initialises.
    StorePopupVideoTest()
    {
        MediationServices::SetService(m_service);
        m_rig.m_providers = {std::make_shared<Tarnby::Advertising::MediationProvider>()};
        m_rig.Start().Initialise();
        engine::SceneObject* root = engine::SceneObject::Create("StorePopupVip");
        // Kept inactive while the components and references are put in place, so the popup's
        // start-up code does not run until the buttons and the offer are set.
        root->SetActive(false);
        m_popup = root->AddComponent<StorePopup>();
        auto* offer = root->AddComponent<Tarnby::Advertising::RewardedVideoOffer>();
        offer->SetEffects(m_effects);
        m_popup->m_videoOffer = engine::Ref<Tarnby::Advertising::RewardedVideoOffer>(offer);
        m_popup->m_rewardedVideo = Group("VideoButton");
        m_popup->m_hotDealsBtn = Group("HotDealsButton");
        root->SetActive(true);
        Frames(1);
    }
    // The service is held globally, so it is cleared here to keep this test's instance out of the
    // next one.
    ~StorePopupVideoTest() override { MediationServices::SetService(nullptr); }

    static engine::Ref<engine::ui::CanvasGroup> Group(const std::string& name)
    {
        return engine::Ref<engine::ui::CanvasGroup>(engine::SceneObject::Create(name)->AddComponent<engine::ui::CanvasGroup>());
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_rig.Step();
    }
    // A button's state as one pair: whether it can be pressed, and its opacity. Comparing exactly
    // is fine because 0.5 and 1.0 have exact float values.
    static std::pair<bool, float> Look(const engine::Ref<engine::ui::CanvasGroup>& group)
    {
        return {group.Get()->Interactable(), group.Get()->Alpha()};
    }

    // Declared before the rig, so it is created first and outlives it.
    std::shared_ptr<SandboxMediationService> m_service = std::make_shared<SandboxMediationService>();
    economy::testing::AdvertisingRig m_rig{{}};
    std::shared_ptr<RecordingEffects> m_effects = std::make_shared<RecordingEffects>();
    StorePopup* m_popup = nullptr;
};

TEST_F(StorePopupVideoTest, TheButtonsAreDimmedUntilAVideoIsReady)
{
    EXPECT_EQ(Look(m_popup->m_rewardedVideo), std::make_pair(false, 0.5f));
    EXPECT_EQ(Look(m_popup->m_hotDealsBtn), std::make_pair(false, 0.5f));
    m_service->ReportVideoAvailability(true);
    // One frame is needed for the report to reach the popup and update the button.
    Frames(1);
    EXPECT_EQ(Look(m_popup->m_rewardedVideo), std::make_pair(true, 1.0f));
}

TEST_F(StorePopupVideoTest, TheSoundComesBackWhetherOrNotTheVideoPays)
{
    m_service->ReportVideoAvailability(true);
    Frames(1);
    // Both rounds use the same popup and one availability report. The expected order also matters:
    // the reward is paid while the game is still muted, and the sound returns last.
    for (const auto& [outcome, events] : {std::pair{Outcome::Skip, std::vector<std::string>{"mute", "restore"}},
                                          std::pair{Outcome::Reward, std::vector<std::string>{"mute", "pay 5", "restore"}}}) {
        // The recorder keeps adding to its list, so it is emptied to leave just this round's
        // events.
        m_effects->m_events.clear();
        m_service->SetVideoOutcome(outcome);
        m_popup->GAWatchVideoAd();
        Frames(3);
        EXPECT_EQ(m_effects->m_events, events);
    }
}

}  // namespace
