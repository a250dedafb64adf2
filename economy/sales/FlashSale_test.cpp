/*
 * Checks when the flash sale, the tour sale and the new-user sale open, what they show, and where
 * the player lands when they close. The base fixture builds the transaction rig, a transition
 * manager and the flash sale; the derived fixtures add a store, a tour sale, an inbox or card
 * templates on objects that survive screen changes. A test adds cards, calls a launch or raises an
 * event, steps the engine a few frames, then compares the screen name, the popup or the saved
 * record. The order in the set-up matters: scenes are registered before a screen is opened, and
 * records and catalogues are in place before the code that reads them starts.
 */
#include "economy/sales/FlashSale.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cards/CardTemplates.h"
#include "app/cards/UICardHolder.h"
#include "app/cards/UIInventoryCard.h"
#include "app/cards/UILargeCard.h"
#include "app/navigation/UITransitionManager.h"
#include "app/startup/ErrorTextSetupManager.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/drafts/DraftManager.h"
#include "economy/sales/NewUserSale.h"
#include "economy/sales/SaleScreens.h"
#include "economy/sales/TourSale.h"
#include "economy/store/StoreManager.h"
#include "economy/store/StorePopup.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/tables/FlashSaleDataResource.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "platform/purchasing/SandboxPurchasingService.h"
#include "rules/inbox/InboxManager.h"
#include "rules/inbox/InboxManagerSave.h"
#include "services/AccountSession.h"
#include "services/DWKServerManager.h"
#include "services/transactions/CardTransactions.h"
#include "services/testing/TransactionRig.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "economy/sales/NewUserSaleSave.h"
#include "storage/records/SaleConfirmPromptSave.h"

namespace {

using Bundle = FLASH_SALE_BUNDLE;
using services::testing::TransactionRig;

// The rig's cards by rarity: bronze 100-104 (level 0), gold 130-134 (level 3) and 140-142
// (level 4), platinum 160-161 (level 6).
class FlashSaleTest : public ::testing::Test
{
protected:
    // Leaves each test on SelectTour with the flash sale listening and no launch stored, so a
    // later change of screen comes from the test itself.
    FlashSaleTest()
    {
        // The scenes are registered with empty builders: these tests need just the screen names,
        // not their content. The derived fixtures call SaleScenes::Register afterwards for the
        // screens whose components they inspect.
        for (const char* name : {"FlashSale", "DraftMenu", "TeamMenu", "PlayMenu", "OfficeMenu", "MainMenu", "DraftTemporary", "SelectTour", "ErrorPopup",
                                 "VipNextLevelUnlockedPopup", "PurchaseConfirmationPopup"})
            engine::SceneManager::RegisterScene(name, [](engine::Scene) {});
        m_transitions = engine::SceneObject::Create("AppManager")->AddComponent<UITransitionManager>();
        (void)m_transitions->History();
        m_sale = engine::SceneObject::Create("FlashSale")->AddComponent<FlashSale>();
        // Set before Initialise, which copies the record's setting into the sale's prompt flag; a
        // record set later would have no effect until the next Initialise.
        m_sale->m_promptClose = m_prompt;
        m_sale->Initialise();
        // The rig and the managers outlive the screen changes.
        for (engine::SceneObject* object : engine::SceneManager::GetActiveScene().GetRootSceneObjects())
            engine::Object::DontDestroyOnLoad(object);
        // A neutral starting screen that no sale in this fixture returns to by default, so "still
        // SelectTour" can be read as "nothing opened".
        m_transitions->ChangeToScreen("SelectTour", false, false);
        Frames(3);
    }

    // Advances the engine by fixed steps of 1/60 s, so waits can be reckoned in frames: 3 frames
    // are 0.05 s and 60 frames are one second. Screen changes are requested first and checked
    // after such steps.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine::Engine::Current()->Step(1.0f / 60.0f);
    }
    // Adds the cards through the game's own service, so the sale learns of them by its listener
    // and not by a direct call. ASSERT_TRUE in a helper returns from the helper alone; the calling
    // test runs on after a failure.
    void Add(const std::vector<int>& cards, CardAddedSource source)
    {
        ASSERT_TRUE(FindGameService<AddCardService>()->AddCards(cards, source));
        Frames(3);
    }
    // Sets the saved flag for a past purchase, which splits the bundle choice: a non-payer is
    // offered bundle ONE where a payer gets TWO, THREE or FOUR.
    void Payer(bool payer) { m_rig.User().GetUserStateSave()->HasBoughtIap = payer; }
    std::string Screen() const { return m_transitions->CurrentScreenName(); }

    // Declared first, so the rig is built before the other members and destroyed after them; the
    // constructor body can already rely on it.
    TransactionRig m_rig;
    engine::testing::ConsoleCapture m_console;
    // Shared by the sale and, where a test assigns it, by the confirmation popup, so a tick made
    // in the popup can be read back here.
    std::shared_ptr<SaleConfirmPromptSave> m_prompt = std::make_shared<SaleConfirmPromptSave>();
    UITransitionManager* m_transitions = nullptr;
    FlashSale* m_sale = nullptr;
};

// Calls the static choice directly, without cards or screens. In these cases a non-payer gets ONE
// for gold or better. A payer gets FOUR with a diamond or legend, THREE with a platinum or two
// golds, and TWO for a single gold. Without any of these the result is NONE for both.
TEST(FlashSaleBundleTest, TheBundleFollowsTheBestNewCardsAndWhetherThePlayerPaid)
{
    struct Case
    {
        bool m_payer;
        int m_golds, m_platinums, m_diamonds;
        Bundle m_bundle;
    };
    // The counts are golds, platinums, then diamonds or legends. {true, 1, 1, 0} shows that one
    // platinum lifts a single gold from TWO to THREE, and {true, 3, 2, 1} that a diamond outweighs
    // the lower counts.
    for (const Case& c : {Case{false, 2, 0, 0, Bundle::FLASH_SALE_BUNDLE_ONE}, Case{false, 0, 0, 1, Bundle::FLASH_SALE_BUNDLE_ONE},
                          Case{true, 2, 0, 0, Bundle::FLASH_SALE_BUNDLE_THREE}, Case{true, 1, 1, 0, Bundle::FLASH_SALE_BUNDLE_THREE},
                          Case{true, 1, 0, 0, Bundle::FLASH_SALE_BUNDLE_TWO}, Case{true, 3, 2, 1, Bundle::FLASH_SALE_BUNDLE_FOUR},
                          Case{true, 0, 0, 0, Bundle::FLASH_SALE_BUNDLE_NONE}, Case{false, 0, 0, 0, Bundle::FLASH_SALE_BUNDLE_NONE}}) {
        // The streamed values name the failing case, since the loop runs all cases from one line.
        EXPECT_EQ(FlashSale::ChooseBundle(c.m_payer, c.m_golds, c.m_platinums, c.m_diamonds), c.m_bundle)
            << c.m_payer << " " << c.m_golds << " " << c.m_platinums << " " << c.m_diamonds;
    }
}

// The same draft runs for a payer and a non-payer. Of the five cards 130 and 140 are gold, so the
// count is two golds: THREE for the payer and ONE for the other.
TEST_F(FlashSaleTest, FiveDraftedCardsWithTwoGoldsOpenAfterTheRevealBackToTheDraftMenu)
{
    for (const auto& [payer, bundle] : {std::pair{true, Bundle::FLASH_SALE_BUNDLE_THREE}, std::pair{false, Bundle::FLASH_SALE_BUNDLE_ONE}}) {
        SCOPED_TRACE(payer);
        // The first pass ends on DraftMenu, so the second has to go back before it can check that
        // the launch waits on SelectTour.
        m_transitions->ChangeToScreen("SelectTour", false, false);
        Frames(3);
        Payer(payer);
        Add({100, 130, 101, 140, 102}, CardAddedSource::SourceDraft);
        EXPECT_TRUE(m_sale->HasDelayedLaunch());
        EXPECT_EQ(Screen(), "SelectTour") << "waits for the reveal";
        // The stored launch is tied to the end of the draft reveal. Raising the event by hand
        // stands for that reveal, and the launch is then both run and cleared.
        DraftManager::DraftEffectEnd.Raise();
        Frames(3);
        EXPECT_FALSE(m_sale->HasDelayedLaunch());
        EXPECT_EQ(Screen(), "FlashSale");
        EXPECT_EQ(m_sale->GetSaleIndex(), static_cast<int>(bundle));
        EXPECT_EQ(m_sale->GetReturnWindowName(), "DraftMenu");
        // Both golds are of equal rarity and the winner depends on their attack values, so either
        // is accepted here; the order between equals has its own test.
        const int display = m_sale->GetDisplayCard()->GetID();
        EXPECT_TRUE(display == 130 || display == 140);
        m_sale->CloseSale();
        Frames(3);
        EXPECT_EQ(Screen(), "DraftMenu");
    }
}

// Separates the two reasons for no sale: a source that is excluded whatever the cards, and cards
// that are too low whatever the source.
TEST_F(FlashSaleTest, EvolutionsFlashSalePurchasesMergesAndCardsBelowGoldStartNothing)
{
    Payer(true);
    for (CardAddedSource source : {CardAddedSource::SourceEvo, CardAddedSource::SourceFlashSale, CardAddedSource::SourceFuse}) {
        // A platinum and a gold would give a payer bundle THREE from another source, so the source
        // alone must be what stops the sale.
        Add({160, 130}, source);
        EXPECT_FALSE(m_sale->HasDelayedLaunch());
        EXPECT_EQ(Screen(), "SelectTour");
    }
    Add({100, 101, 102}, CardAddedSource::SourceDraft);
    EXPECT_FALSE(m_sale->HasDelayedLaunch());
    // A gold or better from the inbox opens the sale at once, so staying on SelectTour here is due
    // to the bronze card's rarity.
    Add({103}, CardAddedSource::SourceInbox);
    EXPECT_EQ(Screen(), "SelectTour");
}

TEST_F(FlashSaleTest, APlatinumOutranksAGoldAndEqualRaritiesGoByTheGreaterAttackThenTheNewerCard)
{
    Payer(true);
    // Two golds and a platinum: the bundle is THREE, and the platinum is shown although it is
    // neither the first nor the last card added.
    Add({130, 160, 131}, CardAddedSource::SourceInbox);
    EXPECT_EQ(Screen(), "FlashSale") << "an inbox card opens at once";
    EXPECT_EQ(m_sale->GetSaleIndex(), static_cast<int>(Bundle::FLASH_SALE_BUNDLE_THREE));
    EXPECT_EQ(m_sale->GetDisplayCard()->GetID(), 160);

    CardCollection& collection = m_rig.Collection();
    m_transitions->ChangeToScreen("SelectTour", false, false);
    Frames(3);
    // Cards 140 and 132 have different levels, 4 and 3, but both are gold, so the level must not
    // decide which one is shown.
    Add({140, 132}, CardAddedSource::SourceUnknown);
    const int size = collection.GetCollectionSize();
    // New cards are at the end of the collection, so the last two entries are the pair just added,
    // with the newer one last.
    const CardInstance& newer = *collection.GetCard(size - 1);
    const CardInstance& before = *collection.GetCard(size - 2);
    // The older card wins only with a strictly greater maximum attack; on a tie the newer one is
    // shown. The comparison is computed from the card data, so the test does not depend on
    // particular attack values.
    const int expected = before.GetCardData().GetMaxAttackStat() > newer.GetCardData().GetMaxAttackStat() ? before.GetID() : newer.GetID();
    EXPECT_EQ(m_sale->GetDisplayCard()->GetID(), expected);
    EXPECT_EQ(m_sale->GetSaleIndex(), static_cast<int>(Bundle::FLASH_SALE_BUNDLE_THREE)) << "two golds";
}

// The sale has a single slot for a waiting launch, and the first one keeps it. Neither better
// cards nor a direct LaunchSale may replace it.
TEST_F(FlashSaleTest, ASecondBatchIsIgnoredWhileALaunchIsStored)
{
    Payer(true);
    Add({130}, CardAddedSource::SourceReward);
    ASSERT_TRUE(m_sale->HasDelayedLaunch());
    // Two platinums from the inbox would open a sale immediately if the slot were free, which
    // makes this a strict check of the refusal.
    Add({160, 161}, CardAddedSource::SourceInbox);
    EXPECT_EQ(Screen(), "SelectTour");
    m_sale->LaunchSale(Bundle::FLASH_SALE_BUNDLE_FOUR, nullptr, true, "OfficeMenu");
    Frames(3);
    EXPECT_EQ(Screen(), "SelectTour") << "every other launch is refused too";
    // Each source waits for its own event. The end of a draft reveal must leave a launch from a
    // reward in place.
    DraftManager::DraftEffectEnd.Raise();
    EXPECT_TRUE(m_sale->HasDelayedLaunch()) << "a reward waits for its popup, not a reveal";
}

// A stored launch ends only with the event it waits for. With no reveal running that event would
// not come, and the filled slot would then block later sales, so the launch has to go ahead
// directly. One gold for a payer gives bundle TWO.
TEST_F(FlashSaleTest, AZoneRewardWithoutARevealUnderWayOpensAtOnceRatherThanWaitingForever)
{
    Payer(true);
    Add({140}, CardAddedSource::SourceFirstZoneReward);
    EXPECT_FALSE(m_sale->HasDelayedLaunch());
    EXPECT_EQ(Screen(), "FlashSale");
    EXPECT_EQ(m_sale->GetSaleIndex(), static_cast<int>(Bundle::FLASH_SALE_BUNDLE_TWO));
}

// MainMenu and DraftTemporary are replaced by OfficeMenu and DraftMenu as places to return to,
// while another name such as SelectTour is kept as it is.
TEST_F(FlashSaleTest, AnEmptyReturnScreenIsThePreviousOneRemapped)
{
    for (const auto& [previous, expected] : {std::pair{"MainMenu", "OfficeMenu"}, std::pair{"DraftTemporary", "DraftMenu"},
                                             std::pair{"SelectTour", "SelectTour"}}) {
        // Sets the remembered previous screen directly. The return name is settled inside
        // LaunchSale, so it can be checked without stepping any frames.
        m_transitions->PreviousScreen(previous);
        m_sale->LaunchSale(Bundle::FLASH_SALE_BUNDLE_ONE, nullptr, true, "");
        EXPECT_EQ(m_sale->GetReturnWindowName(), expected);
    }
}

// This fixture has no StoreManager, so Buy cannot reach a product. It must set the error key, show
// the popup and leave the sale open for the player to close.
TEST_F(FlashSaleTest, BuyingWithoutAStoreShowsTheErrorAndKeepsTheSale)
{
    m_sale->LaunchSale(Bundle::FLASH_SALE_BUNDLE_ONE, nullptr, true, "OfficeMenu");
    Frames(3);
    m_sale->Buy();
    Frames(3);
    EXPECT_EQ(AccountSession::ErrorKey()->sVal, "ID_STORE_IAP_DISABLED_ANDROID");
    EXPECT_EQ(m_transitions->CurrentPopUpName(), "ErrorPopup");
    EXPECT_EQ(Screen(), "FlashSale");
}

// Once thanks are due, CloseSale only begins a wait, and three different events may end it. The
// screen must change for each of them and for no other popup.
TEST_F(FlashSaleTest, TheWaitForThanksEndsWithTheThanksAFailedPurchaseOrTheVipPopupInItsPlace)
{
    // The endings are kept as functions so that one loop runs the same steps for each. The last
    // captures this because PopupClosed belongs to the fixture's transition manager, while the
    // other two events are static.
    const std::vector<std::pair<const char*, std::function<void()>>> endings = {
        {"thanks", [] { StoreThanksPopup::OnThanksClosed.Raise(); }},
        {"purchase failed", [] { StoreManager::ShowCloseButton.Raise(); }},
        {"vip popup", [this] { m_transitions->PopupClosed.Raise(std::string(StoreManager::VIP_LEVEL_POPUP)); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        m_transitions->ChangeToScreen("SelectTour", false, false);
        Frames(3);
        m_sale->LaunchSale(Bundle::FLASH_SALE_BUNDLE_ONE, nullptr, true, "OfficeMenu");
        Frames(3);
        // A non-zero value turns the next CloseSale into a wait; it is set after the launch and
        // again in each pass.
        m_sale->SetThankUser(1);
        m_sale->CloseSale();
        Frames(3);
        EXPECT_EQ(Screen(), "FlashSale") << "waits";
        // PopupClosed carries the popup's name. An unrelated name must not end the wait, or
        // closing some other popup would drop the player out of the sale early.
        m_transitions->PopupClosed.Raise(std::string("SomeOtherPopup"));
        Frames(3);
        EXPECT_EQ(Screen(), "FlashSale");
        end();
        Frames(3);
        EXPECT_EQ(Screen(), "OfficeMenu");
    }
}

// Confirm is true while the player should still be asked. Argument 0 to the click means stay and 1
// means leave; the tick decides separately whether later closings ask again.
TEST_F(FlashSaleTest, TheConfirmationStartsUntickedAndATickStopsLaterConfirmations)
{
    SaleScenes::Register();
    m_sale->LaunchSale(Bundle::FLASH_SALE_BUNDLE_ONE, nullptr, true, "OfficeMenu");
    Frames(3);
    m_transitions->ShowPopup(SalesConfirmPopupLuaFunctions::SCENE_NAME);
    Frames(3);
    auto* popup = engine::Object::FindObjectOfType<SalesConfirmPopupLuaFunctions>();
    ASSERT_TRUE(popup);
    // Points the popup at the fixture's record, so the choice made there can be read from
    // m_prompt.
    popup->m_promptClose = m_prompt;
    EXPECT_FALSE(popup->m_tick.Get()->ActiveSelf());
    popup->GASalesConfirmPopupClick(0);
    Frames(3);
    EXPECT_TRUE(m_prompt->Confirm);
    EXPECT_EQ(Screen(), "FlashSale") << "staying keeps the sale";
    EXPECT_FALSE(m_transitions->PopupStackContains(SalesConfirmPopupLuaFunctions::SCENE_NAME));

    m_transitions->ShowPopup(SalesConfirmPopupLuaFunctions::SCENE_NAME);
    Frames(3);
    // The first popup has been closed, so the pointer must be looked up again before it is used.
    popup = engine::Object::FindObjectOfType<SalesConfirmPopupLuaFunctions>();
    popup->m_promptClose = m_prompt;
    // The toggle comes before the click, because the click is what stores the tick's state: it
    // clears Confirm in the record and the prompt flag in the sale.
    popup->GASalesConfirmPopupToggle();
    popup->GASalesConfirmPopupClick(1);
    Frames(3);
    EXPECT_FALSE(m_prompt->Confirm);
    EXPECT_FALSE(m_sale->GetPromptForClose());
    EXPECT_EQ(Screen(), "OfficeMenu");
    // Fixes the saved form: the setting is written as the number 0, not as a JSON false.
    EXPECT_EQ(m_prompt->Save(), R"({"confirm_sale_popup":0})");
}

}  // namespace

namespace {

// Starts with an offer to show, so a test can see that the launch cleared it.
class FakeTours final : public engine::Behaviour, public ISaleTours
{
public:
    void ClearShouldShowOffer() override { m_shouldShowOffer = false; }
    bool m_shouldShowOffer = true;
};

// The flash_sale_id of 4 is the tour bundle's index, and com.tour has to match the id that the
// fixture gives the sandbox a price for.
constexpr const char* TOUR_CATALOGUE = R"({"products": [
  {"name": "[ID_TOUR_BUNDLE]", "product_id": "tour", "category": "FLASH_SALE", "external_product_id": "com.tour",
   "flash_sale_id": "4", "iap_points_value": "12"}]})";

class TourSaleTest : public FlashSaleTest
{
protected:
    // Adds a store with one tour product and the real sale screens. The managers' object is kept
    // across scene loads, since each test changes screens.
    TourSaleTest()
    {
        SaleScenes::Register();
        engine::SceneObject* managers = engine::SceneObject::Create("TourManagers");
        engine::Object::DontDestroyOnLoad(managers);
        m_tours = managers->AddComponent<FakeTours>();
        m_tourSale = managers->AddComponent<TourSale>();
        m_sandbox->SetPrice("com.tour", {"USD 3.99", 3.99, "USD"});
        m_store = managers->AddComponent<StoreManager>();
        // The service, the catalogue source and the table are all given before initCatalog, which
        // starts from them; the frames after it let the store finish initialising.
        m_store->SetPurchasingService(m_sandbox);
        m_store->SetCatalogueSource([] { return std::optional<std::string>(TOUR_CATALOGUE); });
        m_store->SetFlashSaleTable(&m_table);
        m_store->initCatalog();
        Frames(3);
    }

    std::shared_ptr<SandboxPurchasingService> m_sandbox = std::make_shared<SandboxPurchasingService>();
    FlashSaleDataResource m_table;
    FakeTours* m_tours = nullptr;
    TourSale* m_tourSale = nullptr;
    StoreManager* m_store = nullptr;
};

TEST_F(TourSaleTest, LaunchingClearsTheOfferAndSavesAndClosingGoesToTheDestination)
{
    // Forgets effects recorded during the set-up, so the later comparison with a single "save"
    // proves that the launch saved exactly once.
    m_rig.m_effects.clear();
    m_tourSale->LaunchSale("TeamMenu");
    Frames(3);
    EXPECT_FALSE(m_tours->m_shouldShowOffer);
    EXPECT_EQ(m_rig.m_effects, std::vector<std::string>{"save"});
    EXPECT_EQ(Screen(), "TourSale");
    auto* screen = engine::Object::FindObjectOfType<TourSaleLuaFunctions>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->m_storeProduct->GetExternalProductID(), "com.tour");

    // Closing does not leave at once while confirmation is on: the popup opens first, and its
    // click with 1 leads on to the screen given to LaunchSale.
    screen->TRSCloseOnClick();
    Frames(3);
    ASSERT_EQ(m_transitions->CurrentPopUpName(), SalesConfirmPopupLuaFunctions::SCENE_NAME) << "confirmation is on";
    engine::Object::FindObjectOfType<SalesConfirmPopupLuaFunctions>()->GASalesConfirmPopupClick(1);
    Frames(3);
    EXPECT_EQ(Screen(), "TeamMenu");
}

// Staying must not lose the tick: it is saved although the sale remains open, and a later run that
// loads the record closes without asking.
TEST_F(TourSaleTest, ATickGivenWhileStayingIsSavedAndStopsConfirmationsAfterARestart)
{
    m_tourSale->LaunchSale("TeamMenu");
    Frames(3);
    engine::Object::FindObjectOfType<TourSaleLuaFunctions>()->TRSCloseOnClick();
    Frames(3);
    auto* popup = engine::Object::FindObjectOfType<SalesConfirmPopupLuaFunctions>();
    ASSERT_TRUE(popup);
    popup->m_promptClose = m_prompt;
    popup->GASalesConfirmPopupToggle();
    // Cleared after the toggle and before the click, so the one save seen below comes from the
    // click.
    m_rig.m_effects.clear();
    popup->GASalesConfirmPopupClick(0);
    Frames(3);
    EXPECT_EQ(m_rig.m_effects, std::vector<std::string>{"save"});
    EXPECT_EQ(Screen(), "TourSale");

    // A new run reads the saved record, and the flash sale copies it when it initialises.
    auto restarted = std::make_shared<SaleConfirmPromptSave>();
    // Passes through the saved text into a fresh record, as a restart would, instead of sharing
    // the object in memory.
    restarted->Read(m_prompt->Save());
    // Puts the flag back to true, so finding it false after Initialise proves that it was taken
    // from the record.
    m_sale->SetPromptForClose(true);
    m_sale->m_promptClose = restarted;
    m_sale->Initialise();
    EXPECT_FALSE(m_sale->GetPromptForClose());
    engine::Object::FindObjectOfType<TourSaleLuaFunctions>()->TRSCloseOnClick();
    Frames(3);
    EXPECT_FALSE(m_transitions->PopupStackContains(SalesConfirmPopupLuaFunctions::SCENE_NAME));
    EXPECT_EQ(Screen(), "TeamMenu");
}

TEST_F(TourSaleTest, BuyingTheTourBundleClosesItToTheStoredScreen)
{
    m_tourSale->LaunchSale("PlayMenu");
    Frames(3);
    const std::unique_ptr<ZunStoreProduct> product = m_store->GetProduct("com.tour");
    ASSERT_TRUE(product);
    // Bought through the store itself, because the screen's own Buy stops with an error while the
    // rig's server is offline.
    m_store->BuyProduct(*product);
    Frames(1);
    ErrorTextSetupManager::StartAnimationFinished().Raise();
    Frames(5);
    EXPECT_EQ(Screen(), "PlayMenu");
}

TEST_F(TourSaleTest, BuyingWithoutAnInitialisedStoreOrOfflineShowsItsKey)
{
    m_tourSale->LaunchSale("PlayMenu");
    Frames(3);
    auto* screen = engine::Object::FindObjectOfType<TourSaleLuaFunctions>();
    ASSERT_TRUE(screen);
    // With the store known to be initialised, the error below can only stem from the offline
    // check.
    ASSERT_TRUE(m_store->IsInitialized());
    screen->Buy();
    Frames(3);
    EXPECT_EQ(AccountSession::ErrorKey()->sVal, "PURCHASE_OFFLINE") << "the rig's server is offline";
    EXPECT_EQ(m_transitions->CurrentPopUpName(), "ErrorPopup");
    EXPECT_EQ(Screen(), "TourSale");
}

}  // namespace

namespace {

class NewUserSaleTest : public FlashSaleTest
{
protected:
    // Adds an inbox with an empty save and a new-user sale with its own record, so messages and
    // attempt counts start from nothing in each test.
    NewUserSaleTest()
    {
        SaleScenes::Register();
        for (const char* name : {"SinglePlayerCampaign", "ResultMenu"})
            engine::SceneManager::RegisterScene(name, [](engine::Scene) {});
        engine::SceneObject* managers = engine::SceneObject::Create("NewUserSaleManagers");
        engine::Object::DontDestroyOnLoad(managers);
        m_inbox = managers->AddComponent<InboxManager>();
        m_inbox->SetInboxManagerSave(std::make_shared<InboxManagerSave>());
        m_newUser = managers->AddComponent<NewUserSale>();
        m_newUser->m_newUserSaleSave = m_record;
        m_now = PlayerStateServices::ServerTime();
    }
    void NextMatch(int index) { m_rig.User().GetUserStateSave()->SinglePlayerNextMatchIndex = index; }
    int Messages() const { return m_inbox->GetMessageTypeExistsCount(InboxItemEffect::INBOX_ITEM_EFFECT_NEW_USER_SALE); }
    // One attempt as after a match: it starts from ResultMenu and returns whether the sale opened.
    // It also checks that the returned value agrees with the screen shown.
    bool Attempt()
    {
        // An earlier attempt may have left the sale on screen; without this step a refused attempt
        // would still find NewUserSale showing and fail the comparison.
        m_transitions->ChangeToScreen("ResultMenu", false, false);
        Frames(3);
        const bool opened = m_newUser->AttemptLaunch("SinglePlayerCampaign", true);
        Frames(3);
        EXPECT_EQ(opened, Screen() == "NewUserSale");
        return opened;
    }

    InboxManager* m_inbox = nullptr;
    NewUserSale* m_newUser = nullptr;
    std::shared_ptr<NewUserSaleSave> m_record = std::make_shared<NewUserSaleSave>();
    std::int64_t m_now = 0;
};

// Next match 13 leaves the record untouched, and 14 starts the sale. The length is 7 × 24 × 3,600
// = 604,800 seconds.
TEST_F(NewUserSaleTest, MatchFourteenStartsTheSaleOnceWithOneMessageAndOpensIt)
{
    NextMatch(13);
    EXPECT_FALSE(Attempt());
    EXPECT_FALSE(m_record->Init);
    EXPECT_EQ(m_record->Show, 0);
    EXPECT_EQ(Messages(), 0);

    NextMatch(14);
    EXPECT_TRUE(Attempt());
    EXPECT_TRUE(m_record->Init);
    // m_now was read in the set-up, so a few seconds of tolerance cover the time the test itself
    // has taken.
    EXPECT_NEAR(static_cast<double>(m_record->Time - m_now), 604'800.0, 5.0);
    EXPECT_EQ(Messages(), 1);
    EXPECT_EQ(m_record->Show, 0) << "the starting attempt is not counted";
}

TEST_F(NewUserSaleTest, AnExistingMessageIsNotDoubled)
{
    // Places a message of the sale's type before the sale starts. The start must still open the
    // sale but must not add a second message.
    m_inbox->DebugAddItem(1, "t", "b", "", "", "", "", InboxItemEffect::INBOX_ITEM_EFFECT_NEW_USER_SALE, 0, "", 0, "",
                          InboxItemType::INBOX_ITEM_TYPE_CS_MESSAGE);
    NextMatch(20);
    EXPECT_TRUE(Attempt());
    EXPECT_EQ(Messages(), 1);
}

// After the start each attempt is counted in Show, and the sale reopens on every eighth one: of 17
// attempts only 8 and 16 open it.
TEST_F(NewUserSaleTest, AttemptsEightAndSixteenReopenOnlyWhileTheMessageExists)
{
    NextMatch(14);
    ASSERT_TRUE(Attempt());
    std::vector<int> reopened;
    for (int attempt = 1; attempt <= 17; ++attempt)
        if (Attempt())
            reopened.push_back(attempt);
    EXPECT_EQ(reopened, (std::vector<int>{8, 16}));

    // Makes the next attempt the eighth, which would open the sale if its message were still
    // there.
    m_record->Show = 7;
    std::vector<std::string> guids;
    m_inbox->GetGUIDsOfType(InboxItemEffect::INBOX_ITEM_EFFECT_NEW_USER_SALE, guids);
    for (const std::string& guid : guids)
        m_inbox->SetMessageRead(guid, false);
    EXPECT_FALSE(Attempt()) << "the 8th attempt without the message";
}

// The screen given at launch decides the ending: OfficeMenu is returned to directly, while the
// campaign map follows after a delay.
TEST_F(NewUserSaleTest, ClosingReturnsToTheInboxOrGoesOnToTheCampaignMap)
{
    m_transitions->ChangeToScreen("OfficeMenu", false, false);
    Frames(3);
    m_newUser->LaunchSale("OfficeMenu", true);
    Frames(3);
    m_newUser->CloseSale();
    Frames(3);
    EXPECT_EQ(Screen(), "OfficeMenu");

    NextMatch(14);
    ASSERT_TRUE(Attempt());
    m_newUser->CloseSale();
    // Sixty frames are one second, enough for the 0.45 s hold before the campaign opens.
    for (int i = 0; i < 60; ++i)
        Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "SinglePlayerCampaign");
}

// Either event may close the sale, and each is tried on a freshly opened one, with an unrelated
// popup closed first to show that the name is checked.
TEST_F(NewUserSaleTest, ACompletedPurchaseOrItsConfirmationPopupClosesTheSaleOnlyWhileItShows)
{
    const std::vector<std::pair<const char*, std::function<void()>>> closers = {
        {"confirmation popup", [this] { m_transitions->PopupClosed.Raise(std::string(NewUserSaleLuaFunctions::CONFIRMATION_POPUP)); }},
        {"purchase event", [] { StoreManager::OnPurchaseEvent.Raise(); }},
    };
    for (const auto& [name, close] : closers) {
        SCOPED_TRACE(name);
        m_transitions->ChangeToScreen("OfficeMenu", false, false);
        Frames(3);
        m_newUser->LaunchSale("OfficeMenu", true);
        Frames(3);
        ASSERT_EQ(Screen(), "NewUserSale");
        m_transitions->PopupClosed.Raise(std::string("SomeOtherPopup"));
        Frames(3);
        EXPECT_EQ(Screen(), "NewUserSale");
        close();
        Frames(3);
        EXPECT_EQ(Screen(), "OfficeMenu");
    }
    m_transitions->ChangeToScreen("PlayMenu", false, false);
    Frames(3);
    // Raised again after the sale has gone. A listener left behind would pull the player from
    // PlayMenu to OfficeMenu, and thirty frames give such a change time to show.
    StoreManager::OnPurchaseEvent.Raise();
    Frames(30);
    EXPECT_EQ(Screen(), "PlayMenu") << "the closed screen no longer listens";
}

TEST_F(NewUserSaleTest, TheCountdownIsEmptyOnceTheSaleHasRunOut)
{
    NextMatch(14);
    ASSERT_TRUE(Attempt());
    auto* screen = engine::Object::FindObjectOfType<NewUserSaleLuaFunctions>();
    ASSERT_TRUE(screen);
    Frames(1);
    EXPECT_NE(screen->timer_text.Get()->GetText(), "");
    // An end time one second in the past must clear the text, not show a negative or zero
    // countdown.
    m_record->Time = m_now - 1;
    Frames(1);
    EXPECT_EQ(screen->timer_text.Get()->GetText(), "");
}

}  // namespace

namespace {

// Builds one campaign row in which only the id, block, cup and card reward vary. A card reward of
// -1 stands for none, like the other rewards that are fixed at -1.
std::string CampaignRow(int id, int mapBlock, int cup, int cardReward)
{
    return "  <single_player_match id=\"" + std::to_string(id) + "\" map_block=\"" + std::to_string(mapBlock) +
           "\" locator_index=\"0\" cup_id=\"" + std::to_string(cup) + "\" checkpoint_icon=\"0\" fame_required=\"0\" card_reward=\"" +
           std::to_string(cardReward) +
           "\" inventory_reward=\"-1\" draft_token_reward=\"-1\" premium_currency_reward=\"0\" opponent_id=\"0\""
           " clutch_rewards_draft_list=\"\" victory_draft_list=\"\" elite_opponent_id=\"0\" elite_bronze_inventory_reward=\"0\""
           " elite_silver_inventory_reward=\"0\" elite_gold_inventory_reward=\"0\"/>\n";
}

// A payer with one platinum would normally get THREE. Receiving precisely the reward card of block
// 0's last match from the inbox overrides that with ONE.
TEST_F(FlashSaleTest, TheCardOfBlockZerosLastMatchFromTheInboxOpensBundleOneEvenForAPayer)
{
    // Block 0's highest cup is 0, so its last match is row 3; its reward (20 × 8) is card 160.
    std::string table = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<single_player_matches>\n";
    for (int row = 0; row < 4; ++row)
        table += CampaignRow(100 + row, 0, 0, row == 3 ? 20 : -1);
    // A row of block 1 with a higher cup, so HighestCupIdInMapBlock(0) returns 0 only if it
    // filters by block.
    table += CampaignRow(104, 1, 1, -1) + "</single_player_matches>\n";
    m_rig.m_decks.m_model.m_tables.InstallBundle({{std::string(SinglePlayerMatchesDataResource::TABLE_NAME), table}});
    SinglePlayerMatchesDataResource matches;
    ASSERT_TRUE(matches.Allocate());
    // The sale keeps this pointer without owning the table, so the local resource has to stay
    // alive while cards are being added.
    m_sale->SetMatches(&matches);
    ASSERT_EQ(m_sale->HighestCupIdInMapBlock(0), 0);
    Payer(true);

    Add({160}, CardAddedSource::SourceInbox);
    EXPECT_EQ(Screen(), "FlashSale");
    EXPECT_EQ(m_sale->GetSaleIndex(), static_cast<int>(Bundle::FLASH_SALE_BUNDLE_ONE));
    EXPECT_EQ(m_sale->GetDisplayCard()->GetID(), 160);

    m_transitions->ChangeToScreen("SelectTour", false, false);
    Frames(3);
    // Also a platinum from the inbox, but not the reward card, so the payer's usual choice of
    // THREE applies.
    Add({161}, CardAddedSource::SourceInbox);
    EXPECT_EQ(m_sale->GetSaleIndex(), static_cast<int>(Bundle::FLASH_SALE_BUNDLE_THREE)) << "another card: the usual choice";
}

}  // namespace

namespace {

// Only flash_sale_id 2, bundle THREE, has a product. The other bundles can therefore be used to
// test a screen without a price.
constexpr const char* FLASH_CATALOGUE = R"({"products": [
  {"name": "[ID_BUNDLE_THREE]", "product_id": "three", "category": "FLASH_SALE", "external_product_id": "com.three",
   "flash_sale_id": "2", "iap_points_value": "12"}]})";

// Row 2 holds cash item 0 once and evolution item 3 twice; item 5 is a third prize that is not shown.
constexpr const char* FLASH_TABLE = R"(<?xml version="1.0" encoding="utf-8"?>
<flash_sale_items>
  <flash_sale_item inventory="0,3" athlete="" draft_tokens="" deck_limit="0" gold="10" silver="0" friend_points="0" energy="0"/>
  <flash_sale_item inventory="3" athlete="" draft_tokens="" deck_limit="0" gold="20" silver="0" friend_points="0" energy="0"/>
  <flash_sale_item inventory="5,3,0,3" athlete="" draft_tokens="" deck_limit="0" gold="120" silver="0" friend_points="0" energy="0"/>
</flash_sale_items>
)";

class FlashSaleScreenTest : public FlashSaleTest
{
protected:
    // Registers the card templates as well as the sale screens, because the screen builds card
    // widgets for the large card and the prizes.
    FlashSaleScreenTest()
    {
        CardTemplates::Register();
        SaleScenes::Register();
        engine::SceneObject* managers = engine::SceneObject::Create("StoreManagers");
        engine::Object::DontDestroyOnLoad(managers);
        m_sandbox->SetPrice("com.three", {"USD 9.99", 9.99, "USD"});
        auto* store = managers->AddComponent<StoreManager>();
        store->SetPurchasingService(m_sandbox);
        store->SetCatalogueSource([] { return std::optional<std::string>(FLASH_CATALOGUE); });
        store->initCatalog();
        Frames(3);
        // The base fixture initialised the sale before a store existed; this second call comes
        // once the catalogue is ready, so the sale can find its product.
        m_sale->Initialise();
        m_rig.m_decks.m_model.m_tables.InstallBundle({{std::string(FlashSaleDataResource::TABLE_NAME), FLASH_TABLE}});
        // EXPECT is used because ASSERT returns from the function, which a constructor does not
        // allow.
        EXPECT_TRUE(m_table.Allocate());
    }

    // Opens the sale and fills its screen from the test's table.
    FlashSaleLuaFunctions* Open(Bundle bundle, std::shared_ptr<CardInstance> card)
    {
        // Leaves any open sale first, so each call gets a newly loaded screen and not one filled
        // by an earlier launch.
        m_transitions->ChangeToScreen("SelectTour", false, false);
        Frames(3);
        m_sale->LaunchSale(bundle, std::move(card), true, "OfficeMenu");
        Frames(3);
        auto* screen = engine::Object::FindObjectOfType<FlashSaleLuaFunctions>();
        // A missing screen is returned as null for the caller to assert on. Otherwise the test's
        // table is set and the screen filled again, since its first filling ran without that
        // table.
        if (screen) {
            screen->SetFlashSaleTable(&m_table);
            screen->UpdateUI();
        }
        return screen;
    }
    static const UIInventoryCard* Widget(engine::SceneObject* card) { return card ? card->GetComponent<UIInventoryCard>() : nullptr; }
    // A missing text object reads as "(none)", so it cannot pass for one that is there but empty.
    static std::string Text(const engine::Ref<engine::ui::Text>& text) { return text ? text.Get()->GetText() : "(none)"; }

    std::shared_ptr<SandboxPurchasingService> m_sandbox = std::make_shared<SandboxPurchasingService>();
    FlashSaleDataResource m_table;
};

// Row 2 lists 5,3,0,3. Its distinct items in order are 0, 3 and 5, of which the first two are
// shown, with counts of 1 and 2.
TEST_F(FlashSaleScreenTest, TheScreenShowsTheCardLargeAndTheTwoLowestPrizesAsCardsWithTheirCounts)
{
    // An evolution starts no sale, so this adds a card to show without opening the screen too
    // early.
    Add({160}, CardAddedSource::SourceEvo);
    const std::shared_ptr<CardInstance> card = m_rig.Collection().GetCard(m_rig.Collection().GetCollectionSize() - 1);
    FlashSaleLuaFunctions* screen = Open(Bundle::FLASH_SALE_BUNDLE_THREE, card);
    ASSERT_TRUE(screen);

    ASSERT_TRUE(screen->m_cardLrg);
    EXPECT_TRUE(screen->m_cardLrg.Get()->GetSceneObject()->ActiveInHierarchy());
    EXPECT_EQ(screen->m_cardLrg.Get()->GetCardInstance(), card);

    EXPECT_EQ(screen->m_prizeIds, (std::vector<int>{0, 3}));
    const UIInventoryCard* first = Widget(screen->m_prizeCardHolder01.Get()->CashCard());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->InventoryID, 0);
    EXPECT_TRUE(first->CardPriceText()->ActiveSelf()) << "the first prize is dressed for the price sort";
    const UIInventoryCard* second = Widget(screen->m_prizeCardHolder02.Get()->EvoCard());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->InventoryID, 3);
    EXPECT_EQ(Text(screen->m_prizeAmountText01), "1");
    EXPECT_EQ(Text(screen->m_prizeAmountText02), "2");
    EXPECT_EQ(Text(screen->m_goldText), "120");
    EXPECT_EQ(Text(screen->m_priceText), "USD 9.99");
    EXPECT_EQ(Text(screen->m_numVIPpointsText), "+12 VIP pts");
    EXPECT_TRUE(screen->m_numVIPpointsText.Get()->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(screen->m_currentProductId, "com.three");

    // Filling again must not stack a second widget in the holder, hence a child count of 1 after
    // two or more fillings.
    screen->UpdateUI();
    EXPECT_EQ(screen->m_prizeCardHolder02.Get()->GetSceneObject()->GetTransform()->ChildCount(), 1) << "a refill reuses the widget";
}

// The screen is filled in steps: card, prizes, gold, then price. Each case lacks one thing, and
// what comes after it stays empty while what came before it remains.
TEST_F(FlashSaleScreenTest, FillingStopsWithoutACardARowTwoPrizesOrAProduct)
{
    Add({130}, CardAddedSource::SourceEvo);
    const std::shared_ptr<CardInstance> card = m_rig.Collection().GetCard(m_rig.Collection().GetCollectionSize() - 1);
    FlashSaleLuaFunctions* screen = Open(Bundle::FLASH_SALE_BUNDLE_THREE, nullptr);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->m_cardLrg.Get()->GetSceneObject()->ActiveSelf()) << "no card, nothing shown";
    EXPECT_EQ(Text(screen->m_goldText), "");

    // Bundle TWO is row 1, which lists only item 3. Two distinct prizes are needed, so even the
    // row's gold of 20 is not written.
    screen = Open(Bundle::FLASH_SALE_BUNDLE_TWO, card);
    EXPECT_TRUE(screen->m_cardLrg.Get()->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(screen->m_prizeIds.empty()) << "one distinct item";
    EXPECT_FALSE(screen->m_prizeCardHolder01.Get()->EvoCard());
    EXPECT_EQ(Text(screen->m_goldText), "");

    // Bundle ONE is row 0 with items 0 and 3, so the filling gets as far as the gold of 10 and
    // stops at the price.
    screen = Open(Bundle::FLASH_SALE_BUNDLE_ONE, card);
    EXPECT_EQ(Text(screen->m_goldText), "10");
    EXPECT_FALSE(screen->m_priceText.Get()->GetSceneObject()->ActiveSelf()) << "no product sells row 0";
    EXPECT_EQ(screen->m_currentProductId, "");

    // Bundle FOUR has the value 5, while the table has rows 0 to 2; only the card, which needs no
    // row, is shown.
    screen = Open(Bundle::FLASH_SALE_BUNDLE_FOUR, card);
    EXPECT_TRUE(screen->m_cardLrg.Get()->GetSceneObject()->ActiveSelf()) << "no row 5 in this table";
    EXPECT_EQ(Text(screen->m_goldText), "");
}

TEST_F(FlashSaleTest, TheCardScreenOpensItsOwnSaleAfterAMergeThroughTheSaleManager)
{
    ICardFullScreenFlashSale* sale = FindSingleton<ICardFullScreenFlashSale>();
    // The cast matters: with several base classes the interface pointer may differ in address from
    // the FlashSale pointer, so both sides are compared as the same type.
    ASSERT_EQ(sale, static_cast<ICardFullScreenFlashSale*>(m_sale));
    Add({130}, CardAddedSource::SourceFuse);
    EXPECT_EQ(Screen(), "SelectTour") << "the merge itself starts nothing";
    const std::shared_ptr<CardInstance> card = m_rig.Collection().GetCard(m_rig.Collection().GetCollectionSize() - 1);
    // -1 and 6 lie just outside the valid rows 0 to 5, one on each side; both must be refused
    // before any screen change.
    sale->LaunchSale(-1, card, true, "FuseMenu");
    sale->LaunchSale(static_cast<int>(Bundle::FLASH_SALE_BUNDLE_COUNT), card, true, "FuseMenu");
    Frames(3);
    EXPECT_EQ(Screen(), "SelectTour") << "no such bundle";
    EXPECT_TRUE(m_console.Contains("[FlashSale] no bundle -1"));
    sale->LaunchSale(ICardFullScreenFlashSale::FLASH_SALE_BUNDLE_ONE, card, true, "FuseMenu");
    Frames(3);
    EXPECT_EQ(Screen(), "FlashSale");
    EXPECT_EQ(m_sale->GetDisplayCard(), card);
    EXPECT_EQ(m_sale->GetReturnWindowName(), "FuseMenu");
}

}  // namespace

namespace {

// A server clock past the 32-bit range of seconds.
class LateClock final : public IServerClock
{
public:
    // Installs itself for as long as it lives and remembers the clock it replaced, so leaving the
    // test restores that clock even when an ASSERT returns early.
    LateClock() : m_previous(PlayerStateServices::ServerClock()) { PlayerStateServices::SetServerClock(this); }
    ~LateClock() override { PlayerStateServices::SetServerClock(m_previous); }
    // A copy would put the previous clock back while the first object is still in use, so copying
    // is ruled out.
    LateClock(const LateClock&) = delete;
    LateClock& operator=(const LateClock&) = delete;
    std::int64_t GetServerTime() const override { return m_now; }

    // Larger than 2,147,483,647, the greatest signed 32-bit value, so a time cut to an int on its
    // way would no longer match.
    std::int64_t m_now = 4'102'444'800;

private:
    const IServerClock* m_previous;
};

// Follows one end time through the record, the sale's getter, the inbox message, the countdown and
// the saved text; a narrower type at any of these would change it.
TEST_F(NewUserSaleTest, TheEndTimeKeepsAllItsBitsPastTheThirtyTwoBitRange)
{
    LateClock clock;
    NextMatch(14);
    ASSERT_TRUE(Attempt());
    // Compared exactly, without tolerance, because this clock moves only when the test moves it.
    EXPECT_EQ(m_record->Time, clock.m_now + NewUserSale::SALE_SECONDS);
    EXPECT_EQ(m_newUser->GetNewUserSaleTime(), m_record->Time);
    std::vector<std::string> guids;
    m_inbox->GetGUIDsOfType(InboxItemEffect::INBOX_ITEM_EFFECT_NEW_USER_SALE, guids);
    ASSERT_EQ(guids.size(), 1u);
    EXPECT_EQ(m_inbox->GetMessageByGUID(guids.front()).expiryDate, m_record->Time);

    auto* screen = engine::Object::FindObjectOfType<NewUserSaleLuaFunctions>();
    ASSERT_TRUE(screen);
    // Leaves 3 × 3,600 + 120 = 10,920 seconds to run, which the countdown shows as 3h 2m.
    clock.m_now += NewUserSale::SALE_SECONDS - 3 * 3600 - 120;
    Frames(1);
    EXPECT_EQ(screen->timer_text.Get()->GetText(), "3h 2m");

    NewUserSaleSave reloaded;
    reloaded.Read(m_record->Save());
    EXPECT_EQ(reloaded.Time, m_record->Time);
    reloaded.Read(R"({"show":3,"init":1,"time":1700604800})");
    EXPECT_EQ(reloaded.Time, 1'700'604'800) << "an older save's end time reads as it was";
}

TEST_F(NewUserSaleTest, GoingOnToTheCampaignAsksForFastLoadingAndOpensTheMapAfterTheDelay)
{
    NextMatch(14);
    ASSERT_TRUE(Attempt());
    m_newUser->CloseSale();
    EXPECT_EQ(m_newUser->GetLoadingSettings(), NewUserSale::CAMPAIGN_LOADING);
    // Spells out the four values, so a change to the constant fails here and not only in the
    // comparison with itself above.
    EXPECT_EQ(NewUserSale::CAMPAIGN_LOADING, (NewUserSale::LoadingSettings{2, true, 32, 6}));
    // Twelve frames are 0.2 s, well inside the hold; the sixty that follow bring the total to 1.2
    // s, well past it.
    for (int i = 0; i < 12; ++i)
        Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "NewUserSale") << "held for 0.45 s";
    for (int i = 0; i < 60; ++i)
        Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "SinglePlayerCampaign");
    // The map must also be the newest entry in the history, not just the loaded scene, so that the
    // transition manager knows where the player is.
    EXPECT_EQ(m_transitions->History().back(), "SinglePlayerCampaign");
}

}  // namespace
