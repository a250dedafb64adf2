/*
 * Drives StoreManager through whole purchases against a sandbox purchasing service and checks what
 * the player ends up with. The fixture installs small tables, a recorder for the store's links and
 * listeners on the store's static events, then Restart builds a store over the sandbox. Buy plays
 * a purchase frame by frame, and the tests compare currency, points, events, popups and the
 * sandbox's ledger. Restart can be called again inside a test to act out a new run over the same
 * files. The last tests repeat purchases on a bound save tree and look at what reaches the disk.
 */
#include "economy/store/StoreManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/navigation/UITransitionManager.h"
#include "app/startup/ErrorTextSetupManager.h"
#include "core/game/SharedVariables.h"
#include "economy/store/GrantedPurchasesSave.h"
#include "economy/store/StoreLinks.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/io/Files.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/DataTableSource.h"
#include "gamedata/tables/FlashSaleDataResource.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "gamedata/testing/CardModelFixture.h"
#include "rules/inbox/InboxManager.h"
#include "rules/inbox/InboxManagerSave.h"
#include "platform/purchasing/SandboxPurchasingService.h"
#include "services/testing/TransactionRig.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/KillHarness.h"

namespace {

using ::testing::ElementsAre;
using services::testing::TransactionRig;

// Numbers are given as text, so they pass through the parsing readers. The subscription's ids are
// both "s" here, but its name makes the reader replace them, which is why the tests buy it by
// SUBSCRIPTION_EXTERNAL_ID. The flash sale ids 0 and 4 differ on purpose in effect: the table
// below has a row for 0 and none for 4.
constexpr const char* CATALOGUE = R"({"products": [
  {"name": "[ID_POUCH]", "product_id": "pouch", "category": "STANDARD", "external_product_id": "com.pouch",
   "value_premium": "500", "iap_points_value": "10", "is_consumable": "1"},
  {"name": "[ID_HANDFUL]", "product_id": "handful", "category": "STANDARD", "external_product_id": "com.handful",
   "value_premium": "100", "iap_points_value": "2", "is_consumable": "1"},
  {"name": "[ID_SUBSCRIPTION]", "product_id": "s", "category": "SUBSCRIPTION", "external_product_id": "s",
   "iap_points_value": "10"},
  {"name": "[ID_BUNDLE]", "product_id": "bundle", "category": "FLASH_SALE", "external_product_id": "com.bundle",
   "flash_sale_id": "0"},
  {"name": "[ID_TOUR_BUNDLE]", "product_id": "tour", "category": "FLASH_SALE", "external_product_id": "com.tour",
   "flash_sale_id": "4", "value_premium": "20"},
  {"name": "[ID_NEW_USER_BUNDLE]", "product_id": "newuser", "category": "FLASH_SALE", "external_product_id": "com.newuser",
   "flash_sale_id": "3"},
  {"name": "[ID_FIRST]", "product_id": "first", "category": "FIRST_TIME", "external_product_id": "com.first",
   "value_premium": "50"}]})";

// The single row answers to sale id 0. Lists are counted by repetition: inventory "7,7,3" means
// two of item 7 and one of item 3, and draft_tokens "5,2,5" means two of token 5 and one of token
// 2.
constexpr const char* FLASH_SALES = R"(<?xml version="1.0" encoding="utf-8"?>
<flash_sale_items>
  <flash_sale_item inventory="7,7,3" athlete="-1,110" draft_tokens="5,2,5" deck_limit="5" gold="60" silver="1500" friend_points="10" energy="1000"/>
</flash_sale_items>
)";

const char* const POPUPS[] = {"ErrorPopup", "PurchaseConfirmationPopup", "VipNextLevelUnlockedPopup",
                              "StoreThanksPopupSubscription", "RestorePopUp"};

/// The subscription manager, tour sale and store popup, recording each call.
class RecordingStoreLinks final : public engine::Behaviour, public IStoreSubscription, public IStoreTourSale, public IStorePopup
{
public:
    void refreshStore() override { m_calls.push_back("store refreshed"); }
    void StartSubscription(int days, std::int64_t seconds, int daysInMonth) override
    {
        // The three arguments are joined in call order, so "subscription 0 0 30" reads as days,
        // seconds and daysInMonth.
        m_calls.push_back("subscription " + std::to_string(days) + " " + std::to_string(seconds) + " " + std::to_string(daysInMonth));
    }
    void CloseSale() override { m_calls.push_back("tour sale closed"); }

    std::vector<std::string> m_calls;
};

class StorePurchaseTest : public ::testing::Test
{
protected:
    StorePurchaseTest()
    {
        // Each popup is registered as a scene with an empty body, so opening one adds its name to
        // the popup stack and builds nothing inside it.
        for (const char* name : POPUPS)
            engine::SceneManager::RegisterScene(name, [](engine::Scene) {});
        m_transitions = engine::SceneObject::Create("AppManager")->AddComponent<UITransitionManager>();
        (void)m_transitions->History();
        m_links = engine::SceneObject::Create("Links")->AddComponent<RecordingStoreLinks>();

        // The text has to be in place before Allocate reads the table. The same holds for the
        // flash sale file written below.
        engine::Resources::AddText(std::string(DataTableSource::PAYLOAD_FOLDER) + std::string(VIPPerksDataResource::TABLE_NAME),
                                   CardModelFixture::VIP_PERKS_TEXT);
        EXPECT_TRUE(m_vipPerks.Allocate());
        // The installed services are shared by the whole process, so the former set is kept for
        // the destructor to put back. The copy changes just the VIP perks pointer, and the rest
        // stays as it was.
        m_previousServices = CardModelServices::Current();
        CardModelServices services = m_previousServices;
        services.m_vipPerksDataResource = &m_vipPerks;
        CardModelServices::Install(std::move(services));
        m_rig.m_decks.m_model.m_tables.WriteDownloadedFile(FlashSaleDataResource::TABLE_NAME, FLASH_SALES);
        EXPECT_TRUE(m_flashSales.Allocate());

        // These events are static members, so one set of listeners serves every store that Restart
        // makes. Each listener appends a short name, chosen by comparing the event's address, and
        // m_events thereby records the order in which the events were raised.
        for (engine::Event<>* event : {&StoreManager::OnPurchaseEvent, &StoreManager::OnSubscriptionPurchased,
                                       &StoreManager::OnIAPointsChange, &StoreManager::ShowCloseButton}) {
            const std::string name = event == &StoreManager::OnPurchaseEvent          ? "purchase"
                                     : event == &StoreManager::OnSubscriptionPurchased ? "subscription"
                                     : event == &StoreManager::OnIAPointsChange        ? "vip points"
                                                                                       : "close button";
            m_listeners.emplace_back(event, event->Add([this, name] { m_events.push_back(name); }));
        }
        // This event carries a bool and cannot join the list above. A false value is recorded as
        // "?", which makes a comparison with "first time" fail.
        m_firstTime = StoreManager::m_onFirstTimeOfferBought.Add([this](bool value) { m_events.push_back(value ? "first time" : "?"); });
        Restart();
    }
    ~StorePurchaseTest() override
    {
        // The listeners capture this fixture while the events outlive it, so leaving one attached
        // would let a later test call into a destroyed object.
        for (auto& [event, id] : m_listeners)
            event->Remove(id);
        StoreManager::m_onFirstTimeOfferBought.Remove(m_firstTime);
        CardModelServices::Install(m_previousServices);
    }

    void Frames(int count)
    {
        // A step is a sixtieth of a second, so Frames(30) covers half a second of game time.
        for (int i = 0; i < count; ++i)
            engine::Engine::Current()->Step(1.0f / 60.0f);
    }
    /// A new run: the store and the sandbox made again over the same files, and started up.
    void Restart(std::optional<InitializationFailureReason> initFailure = std::nullopt)
    {
        // The old store is destroyed at once, before its successor exists, so two stores never
        // listen side by side. The player's state in m_rig and the recorded events are kept, which
        // means that expectations after a restart add up over both runs.
        if (m_store)
            engine::Object::DestroyImmediate(m_store->GetSceneObject());
        m_sandbox = std::make_shared<SandboxPurchasingService>();
        // The failure must be set before initCatalog, since the sandbox is initialised from there
        // on. The frames at the end give its answer time to reach the store.
        m_sandbox->SetInitFailure(initFailure);
        m_store = engine::SceneObject::Create("Store")->AddComponent<StoreManager>();
        m_store->SetPurchasingService(m_sandbox);
        m_store->SetCatalogueSource([] { return std::optional<std::string>(CATALOGUE); });
        m_store->SetFlashSaleTable(&m_flashSales);
        m_store->initCatalog();
        Frames(3);
    }
    /// Through the processing popup's intro up to the answer.
    void Buy(const std::string& externalId)
    {
        const std::unique_ptr<ZunStoreProduct> product = m_store->GetProduct(externalId);
        // ASSERT_TRUE returns from Buy alone; the calling test goes on after an unknown id and
        // fails there on its own expectations too.
        ASSERT_TRUE(product);
        m_store->BuyProduct(*product);
        Frames(1);
        // The purchase waits for the processing popup's intro to end. No real animation runs in
        // the test, so the event is raised by hand, and the frames after it carry the answer back
        // to the store.
        ErrorTextSetupManager::StartAnimationFinished().Raise();
        Frames(3);
    }
    /// The granted purchase delivered again, then under another product, then forged and unreadable.
    void DeliverAgainAndForged(const PurchasableProduct& granted)
    {
        // A receipt that was granted before is still answered with Complete, so that the service
        // can settle it and stop delivering it.
        EXPECT_EQ(m_store->ProcessPurchase(granted), PurchaseProcessingResult::Complete);
        PurchasableProduct otherProduct = granted;
        // The receipt still names the granted product and transaction, so it no longer matches the
        // purchase that carries it.
        otherProduct.m_id = "com.pouch";
        otherProduct.m_transactionId = "another";
        EXPECT_EQ(m_store->ProcessPurchase(otherProduct), PurchaseProcessingResult::Complete);
        PurchasableProduct forged = granted;
        forged.m_transactionId = "forged";
        const auto receipt = SandboxReceipts::Read(granted.m_receipt);
        // The receipt is well formed and names the right transaction, product and time, but it is
        // made over a different folder than the sandbox's. That leaves the signature as the one
        // thing that does not match.
        forged.m_receipt = SandboxReceipts(std::filesystem::temp_directory_path() / "nowhere").Make("forged", granted.m_id, receipt->m_time);
        m_store->ProcessPurchase(forged);
        forged.m_receipt = "not a receipt";
        m_store->ProcessPurchase(forged);
    }
    std::vector<std::string> Stack() const
    {
        std::vector<std::string> names;
        for (const SceneReference& entry : m_transitions->PopUpStack())
            names.push_back(entry.Name());
        return names;
    }
    UserState& User() { return m_rig.User(); }
    int Premium() { return User().GetPremiumCurrency(); }

    // Declared first, so the rig exists before the other members and outlives them. The raw
    // pointers further down belong to their scene objects and are not deleted by the fixture.
    TransactionRig m_rig;
    engine::testing::ConsoleCapture m_console;
    VIPPerksDataResource m_vipPerks;
    FlashSaleDataResource m_flashSales;
    CardModelServices m_previousServices;
    UITransitionManager* m_transitions = nullptr;
    RecordingStoreLinks* m_links = nullptr;
    std::shared_ptr<SandboxPurchasingService> m_sandbox;
    StoreManager* m_store = nullptr;
    std::vector<std::string> m_events;
    std::vector<std::pair<engine::Event<>*, engine::ListenerId>> m_listeners;
    engine::ListenerId m_firstTime{};
};

// The player starts with 1000 premium, so the pouch's 500 makes 1500. Its 10 points cross a VIP
// level, which opens the level popup in place of the ordinary confirmation. The last effect has to
// be "save", so nothing is granted after the state was written.
TEST_F(StorePurchaseTest, APackAddsPremiumBoughtTotalAPurchaseAndVipPointsAndOpensTheVipPopupAcrossALevel)
{
    ASSERT_TRUE(m_store->IsInitialized());
    EXPECT_EQ(m_store->GetItemPrice("com.pouch"), "$0.99");
    Buy("com.pouch");
    EXPECT_EQ(Premium(), 1500);
    EXPECT_EQ(User().GetStat("PREMIUM_CURRENCY_BOUGHT"), 500);
    EXPECT_EQ(User().GetNumPurchases(), 1);
    EXPECT_EQ(User().GetNumVIPPoints(), 10);
    EXPECT_TRUE(User().HasBoughtIAP());
    EXPECT_THAT(m_events, ElementsAre("vip points", "purchase"));
    EXPECT_THAT(Stack(), ElementsAre("VipNextLevelUnlockedPopup"));
    EXPECT_THAT(m_sandbox->Ledger().back().m_state, SandboxPurchasingService::LedgerState::Settled);
    EXPECT_TRUE(m_rig.m_effects.size() > 0 && m_rig.m_effects.back() == "save");
}

// The handful brings 2 points, too few to reach the next level, so the plain confirmation appears.
TEST_F(StorePurchaseTest, APackWithinALevelOpensTheConfirmation)
{
    Buy("com.handful");
    EXPECT_EQ(User().GetNumVIPPoints(), 2);
    EXPECT_THAT(Stack(), ElementsAre("PurchaseConfirmationPopup"));
}

TEST_F(StorePurchaseTest, ASaleBundleGrantsItsRowCountedInOrder)
{
    const int cards = m_rig.Collection().GetCollectionSize();
    const int deck = User().GetMaxDeckSize();
    const int cash = User().GetStat("CASH");
    Buy("com.bundle");
    EXPECT_EQ(User().GetNumInventoryItem(7), 2);
    EXPECT_EQ(User().GetNumInventoryItem(3), 1);
    const std::vector<int>& tokens = User().GetUserStateSave()->DraftTokens;
    // Guards the index 5 used below; ASSERT stops the test before it could read past the end.
    ASSERT_GT(tokens.size(), 5u);
    EXPECT_EQ(tokens[2], 1);
    EXPECT_EQ(tokens[5], 2);
    // The row's athlete list is "-1,110", two entries of which one is a card.
    EXPECT_EQ(m_rig.Collection().GetCollectionSize(), cards + 1) << "the -1 card grants nothing";
    EXPECT_EQ(User().GetMaxDeckSize(), deck + 5);
    EXPECT_EQ(User().GetEnergy(), User().GetMaxEnergy()) << "energy past the maximum is lost";
    EXPECT_EQ(User().GetStat("CASH"), cash + 1500);
    // The bundle has no value_premium of its own, so the gain comes from the row's gold: 1000 + 60
    // = 1060.
    EXPECT_EQ(Premium(), 1060);
    EXPECT_EQ(User().GetNumPurchases(), 1) << "only the row's gold counts a purchase";
    EXPECT_THAT(m_links->m_calls, ElementsAre());
}

// Sale id 4 has no row in the table. The product's own 20 premium is granted all the same, 1000 +
// 20 = 1020, the tour sale is closed, and the missing row shows up in the console.
TEST_F(StorePurchaseTest, TheTourSaleBundleClosesTheTourSaleEvenWithoutItsRow)
{
    Buy("com.tour");
    EXPECT_EQ(Premium(), 1020);
    EXPECT_THAT(m_links->m_calls, ElementsAre("tour sale closed"));
    EXPECT_TRUE(m_console.Contains("no flash sale row 4"));
}

// The catalogue gives the subscription 10 points, yet none are added and no "vip points" event is
// raised. Buying it twice starts it twice, but the thanks popup appears on the stack once.
TEST_F(StorePurchaseTest, ASubscriptionAddsNoVipPointsAndOpensItsThanksOnce)
{
    Buy(std::string(StoreProduct::SUBSCRIPTION_EXTERNAL_ID));
    Buy(std::string(StoreProduct::SUBSCRIPTION_EXTERNAL_ID));
    EXPECT_EQ(User().GetNumVIPPoints(), 0);
    EXPECT_EQ(Premium(), 1000);
    EXPECT_THAT(m_links->m_calls, ElementsAre("subscription 0 0 30", "subscription 0 0 30"));
    EXPECT_THAT(m_events, ElementsAre("subscription", "purchase", "subscription", "purchase"));
    EXPECT_THAT(Stack(), ElementsAre("StoreThanksPopupSubscription"));
}

TEST_F(StorePurchaseTest, AFirstTimeOfferIsAnnouncedAndRefreshesTheStore)
{
    // The sale type has to be set before the purchase, because the test expects the purchase to
    // reset it to SALE_NONE. The product has no iap_points_value, so no "vip points" event comes
    // between the two expected ones.
    User().GetUserStateSave()->CurrentSaleType = SaleType::SALE_FIRST_TIME_OFFER;
    Buy("com.first");
    EXPECT_THAT(m_events, ElementsAre("first time", "purchase"));
    EXPECT_THAT(m_links->m_calls, ElementsAre("store refreshed"));
    EXPECT_EQ(User().GetSaleType(), SaleType::SALE_NONE);
    EXPECT_EQ(Premium(), 1050);
}

TEST_F(StorePurchaseTest, TheNewUserSaleBundleTakesTheSaleMessagesOutOfTheInbox)
{
    auto* inbox = engine::SceneObject::Create("Inbox")->AddComponent<InboxManager>();
    inbox->SetInboxManagerSave(std::make_shared<InboxManagerSave>());
    // The unrelated item stands between the two sale messages, so the test also covers removing
    // entries from both ends of the list while the middle one stays.
    for (InboxItemEffect effect : {InboxItemEffect::INBOX_ITEM_EFFECT_NEW_USER_SALE, InboxItemEffect::INBOX_ITEM_EFFECT_NONE,
                                   InboxItemEffect::INBOX_ITEM_EFFECT_NEW_USER_SALE})
        inbox->DebugAddItem(1, "t", "b", "", "", "", "", effect, 0, "", 0, "", InboxItemType::INBOX_ITEM_TYPE_LOCAL);
    Buy("com.newuser");
    ASSERT_EQ(inbox->InboxItems().size(), 1u);
    EXPECT_EQ(inbox->InboxItems()[0].effect, InboxItemEffect::INBOX_ITEM_EFFECT_NONE);
}

TEST_F(StorePurchaseTest, AFailedPurchaseShowsTheOpenProcessingPopupsCloseButton)
{
    engine::SceneObject* popup = engine::SceneObject::Create("ErrorPopup");
    auto* text = popup->AddComponent<ErrorTextSetupManager>();
    engine::SceneObject* close = engine::SceneObject::Create("Close", popup->GetTransform());
    // The button starts hidden, so finding it active at the end shows that the failed purchase
    // switched it on.
    close->SetActive(false);
    text->m_closeButton = engine::Ref<engine::SceneObject>(close);
    m_sandbox->QueueOutcome(SandboxOutcome::Fail);
    Buy("com.pouch");
    EXPECT_TRUE(close->ActiveSelf());
}

class StorePurchaseOutcomeTest : public StorePurchaseTest, public ::testing::WithParamInterface<SandboxOutcome>
{
};

// The same expectations hold for a failed, a cancelled and a deferred purchase. The processing
// popup stays on the stack, and the close button event is what lets the player leave it.
TEST_P(StorePurchaseOutcomeTest, AnUnapprovedPurchaseGrantsNothingAndShowsTheCloseButton)
{
    m_sandbox->QueueOutcome(GetParam());
    Buy("com.pouch");
    EXPECT_EQ(Premium(), 1000);
    EXPECT_EQ(User().GetNumPurchases(), 0);
    EXPECT_THAT(m_events, ElementsAre("close button"));
    EXPECT_THAT(Stack(), ElementsAre("ErrorPopup"));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, StorePurchaseOutcomeTest,
                         ::testing::Values(SandboxOutcome::Fail, SandboxOutcome::Cancel, SandboxOutcome::Defer));

TEST_F(StorePurchaseTest, APurchaseThatCannotStartLetsTheProcessingPopupClose)
{
    // The first half has a working store and one product that cannot be bought; the second half
    // has a store whose initialisation failed. Both must raise the close button event, and since
    // m_events survives the restart, the second check expects two.
    m_sandbox->SetUnavailable("com.pouch", true);
    Buy("com.pouch");
    EXPECT_THAT(m_events, ElementsAre("close button"));

    Restart(InitializationFailureReason::AppNotKnown);
    EXPECT_FALSE(m_store->IsInitialized());
    EXPECT_TRUE(m_console.Contains("OnInitializeFailed: message: [the sandbox was told to fail error:[AppNotKnown"));
    Buy("com.pouch");
    EXPECT_TRUE(m_console.Contains("store manager not initilized"));
    EXPECT_THAT(m_events, ElementsAre("close button", "close button"));
    EXPECT_EQ(Premium(), 1000);
}

TEST_F(StorePurchaseTest, AForgedOrReplayedReceiptGrantsNothing)
{
    Buy("com.handful");
    ASSERT_TRUE(m_store->GetPurchasedProduct());
    // Taken as a copy, because the deliveries that follow may change what the store's pointer
    // refers to.
    const PurchasableProduct granted = *m_store->GetPurchasedProduct();
    ASSERT_EQ(Premium(), 1100);

    DeliverAgainAndForged(granted);

    // The handful's 100 was granted once, 1000 + 100 = 1100, and the four deliveries add nothing.
    // Each is turned down for a different reason, so the console must hold four different
    // messages.
    EXPECT_EQ(Premium(), 1100);
    EXPECT_TRUE(m_console.Contains("rejected: receipt already granted"));
    EXPECT_TRUE(m_console.Contains("rejected: receipt names another purchase"));
    EXPECT_TRUE(m_console.Contains("rejected: receipt bad signature"));
    EXPECT_TRUE(m_console.Contains("rejected: receipt unreadable"));
}

TEST_F(StorePurchaseTest, APurchaseKilledBeforeItSettledIsGrantedOnceAfterRestart)
{
    const std::unique_ptr<ZunStoreProduct> product = m_store->GetProduct("com.pouch");
    // Buy is not used here, because its closing frames would let the answer arrive. Without a
    // frame after the event, the purchase is begun but not yet granted when the store is
    // destroyed.
    m_store->BuyProduct(*product);
    ErrorTextSetupManager::StartAnimationFinished().Raise();
    // The game is killed before the confirmation arrives.
    Restart();
    EXPECT_EQ(Premium(), 1500) << "delivered again without a selection in this run, and granted as what it is";
    EXPECT_EQ(User().GetNumVIPPoints(), 10);
    EXPECT_THAT(m_links->m_calls, ElementsAre()) << "not taken for the subscription";
    // The second restart shows that the late grant was also settled: a purchase still pending
    // would be delivered once more.
    Restart();
    EXPECT_EQ(Premium(), 1500);
}

TEST_F(StorePurchaseTest, APurchaseGrantedButNotSettledIsNotGrantedAgain)
{
    Buy("com.pouch");
    ASSERT_EQ(Premium(), 1500);
    // Killed after the grant was saved, before the sandbox heard the answer.
    const std::filesystem::path ledger = engine::App::PersistentDataPath() / SandboxPurchasingService::LEDGER_FILE_NAME;
    std::string text = engine::io::ReadAllText(ledger).value();
    // Both words have seven letters, so the replacement keeps the length of the file. Had the
    // ledger no settled entry, find would return npos and replace would throw, ending the test
    // instead of passing it by chance.
    text.replace(text.find("settled"), 7, "pending");
    ASSERT_TRUE(engine::io::WriteAllText(ledger, text));
    Restart();
    EXPECT_EQ(Premium(), 1500);
    // The repeated delivery is recognised and answered, so the entry becomes settled again
    // although nothing was granted.
    EXPECT_EQ(m_sandbox->Ledger().back().m_state, SandboxPurchasingService::LedgerState::Settled);
}

// The sandbox as the store sees it, counting the store's polls.
class CountingService final : public IPurchasingService
{
public:
    // Shares the sandbox with the fixture and forwards every call, so ledger and outcomes stay
    // those of m_sandbox and just the polls are counted.
    explicit CountingService(std::shared_ptr<SandboxPurchasingService> sandbox) : m_sandbox(std::move(sandbox)) {}
    void Initialize(const std::vector<PurchaseProductDefinition>& products, IPurchasingListener* listener) override
    {
        m_sandbox->Initialize(products, listener);
    }
    void SetListener(IPurchasingListener* listener) override { m_sandbox->SetListener(listener); }
    bool IsInitialized() const override { return m_sandbox->IsInitialized(); }
    const PurchasableProduct* WithID(std::string_view id) const override { return m_sandbox->WithID(id); }
    void InitiatePurchase(std::string_view id) override { m_sandbox->InitiatePurchase(id); }
    void ConfirmPendingPurchase(const PurchasableProduct& purchase) override { m_sandbox->ConfirmPendingPurchase(purchase); }
    void Poll() override
    {
        ++m_polls;
        m_sandbox->Poll();
    }
    bool HasQueuedAnswers() const override { return m_sandbox->HasQueuedAnswers(); }
    void SetAnswerQueued(std::function<void()> queued) override { m_sandbox->SetAnswerQueued(std::move(queued)); }

    std::shared_ptr<SandboxPurchasingService> m_sandbox;
    int m_polls = 0;
};

TEST_F(StorePurchaseTest, TheStorePollsOnlyWhileAnAnswerWaitsAndAnAnswerAfterAQuietSpellArrives)
{
    auto counting = std::make_shared<CountingService>(m_sandbox);
    // The sandbox behind the counter was already initialised by Restart, so the store can go on
    // buying without another initCatalog.
    m_store->SetPurchasingService(counting);
    Frames(30);
    EXPECT_EQ(counting->m_polls, 1) << "one look when the service is set, then none while nothing waits";
    Buy("com.handful");
    EXPECT_EQ(User().GetNumVIPPoints(), 2);
    const int polls = counting->m_polls;
    // The total includes the first look, so the four frames that Buy steps through may add one to
    // three polls. A store that polled on every frame would reach five.
    EXPECT_GE(polls, 2);
    EXPECT_LE(polls, 4);
    Frames(30);
    EXPECT_EQ(counting->m_polls, polls);
}

TEST_F(StorePurchaseTest, RestoreShowsTheRestorePopupWithItsFailureText)
{
    // A store that wakes before anything else asked for the popups' shared text still writes it.
    engine::Resources::Remove(UITransitionManager::ERROR_KEY_ASSET);
    // The asset is removed before the restart, so the new store wakes without it. The Load at the
    // end would find no text if the store did not create the asset itself.
    Restart();
    m_store->RestorePurchases();
    Frames(1);
    EXPECT_THAT(Stack(), ElementsAre("RestorePopUp"));
    EXPECT_EQ(engine::Resources::Load<StringVar>(UITransitionManager::ERROR_KEY_ASSET)->sVal, "SETTINGS_RESTORE_FAIL");
}

// The store in a folder of its own, with the player's records bound into the save tree.
class StorePurchaseKillTest : public StorePurchaseTest
{
protected:
    // The base constructor has already run by now, and m_tempStore is built before this body, so
    // the records are bound into the temporary store.
    StorePurchaseKillTest() { m_rig.BindSaveTree(); }

    storage::testing::ScopedTempStore m_tempStore;
};

TEST_F(StorePurchaseKillTest, APurchaseKilledAtAnyWriteIsOnDiskWholeWithItsTransactionIdOrNotAtAll)
{
    // The sandbox makes each transaction id afresh; how many were granted is decided.
    const auto wholeButIds =
        storage::testing::ReadRecords({"DWK:us", "DWK:cc", "DWK:nii", "DWK:dm", "DWK:IAPG"}, storage::testing::GUID_PATTERN);
    struct Case
    {
        // m_changes lists the records that must be among the changed ones; others may change too.
        // The bundle adds DWK:cc to the pouch's two, as it also grants a card.
        const char* m_product;
        std::vector<std::string> m_changes;
    };
    const std::vector<Case> cases = {
        {"com.pouch", {"DWK:IAPG", "DWK:us"}},
        {"com.bundle", {"DWK:IAPG", "DWK:cc", "DWK:us"}},
    };
    std::uint32_t seed = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_product);
        const storage::testing::KillOutcome outcome = storage::testing::KillOperation(
            [this, &c] {
                // Seeded inside the operation, so every repetition draws the same random numbers
                // and can be compared with the others.
                engine::Random::InitState(29);
                Buy(c.m_product);
            },
            12, seed++, wholeButIds);
        EXPECT_GT(outcome.m_writes, 0);
        EXPECT_THAT(outcome.m_changedKeys, ::testing::IsSupersetOf(c.m_changes));
        // A mixed result would be a save in which some records are from before the purchase and
        // others from after it.
        EXPECT_THAT(outcome.m_mixed, ::testing::IsEmpty());
        EXPECT_GT(outcome.m_before, 0);
        // Accounts for the runs: with 5 writes, before and after must add up to 17, so a run that
        // matched neither state would show up as a shortfall.
        EXPECT_EQ(outcome.m_before + outcome.m_after, outcome.m_writes + 12);
    }
}

TEST_F(StorePurchaseKillTest, AReplayedOrForgedReceiptLeavesTheSaveFileAsItWas)
{
    Buy("com.handful");
    ASSERT_TRUE(m_store->GetPurchasedProduct());
    const PurchasableProduct granted = *m_store->GetPurchasedProduct();
    // The baseline is taken after the real purchase, so any byte written by the four rejected
    // deliveries would make the two journals differ.
    const std::vector<std::uint8_t> journal = storage::testing::FlushedJournal();
    DeliverAgainAndForged(granted);
    EXPECT_EQ(storage::testing::FlushedJournal(), journal);
}

}  // namespace
