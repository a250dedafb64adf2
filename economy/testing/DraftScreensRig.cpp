/*
 * Builds the world the draft screen tests run in and takes it down again. The constructor stops
 * the clock at NOW, loads small XML tables, installs card services that point at them, registers
 * scenes, and then puts the managers under test on one "App" object. The components and the rig
 * share state through pointers into the rig's members, so the destructor destroys the objects
 * first and then restores the global services and clock. The remaining methods let a test step
 * frames, change the player or prices, and read back what is open.
 */
#include "economy/testing/DraftScreensRig.h"

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "app/cards/CardTemplates.h"
#include "app/navigation/UITransitionManager.h"
#include "economy/drafts/DraftManager.h"
#include "economy/drafts/DraftScenes.h"
#include "economy/drafts/FriendStore.h"
#include "engine/Clock.h"
#include "gamedata/cards/CardCollection.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "gamedata/tables/DataTableSource.h"
#include "economy/testing/BuiltInClips.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "economy/drafts/FriendStoreSave.h"

namespace economy::testing {

namespace {

// The required points are 10 times the level, which SetVipLevel() relies on. A change to these
// thresholds needs the same change there.
constexpr const char* VIP_PERKS = R"(<?xml version="1.0" encoding="utf-8"?>
<vip_perks>
  <vip_perks level="0" required="0" ads_disabled="0" elite_zone1_unlocked="0" elite_zone2_unlocked="0" elite_zone3_unlocked="0"
    auto_power_play_unlocked="0" energy_recharge_bonus="0" friend_draft_bonus="0" level_up_cost_bonus="0" evolve_bonus="0"
    invite_code_bonus="0" pro_pack_cost_bonus="0" ace_pack_cost_bonus="0"/>
  <vip_perks level="1" required="10" ads_disabled="0" elite_zone1_unlocked="0" elite_zone2_unlocked="0" elite_zone3_unlocked="0"
    auto_power_play_unlocked="0" energy_recharge_bonus="0" friend_draft_bonus="5" level_up_cost_bonus="0" evolve_bonus="0"
    invite_code_bonus="0" pro_pack_cost_bonus="50" ace_pack_cost_bonus="0"/>
  <vip_perks level="2" required="20" ads_disabled="0" elite_zone1_unlocked="0" elite_zone2_unlocked="0" elite_zone3_unlocked="0"
    auto_power_play_unlocked="0" energy_recharge_bonus="0" friend_draft_bonus="10" level_up_cost_bonus="0" evolve_bonus="0"
    invite_code_bonus="0" pro_pack_cost_bonus="0" ace_pack_cost_bonus="0"/>
</vip_perks>
)";

// The `items` lists hold ids of FRIEND_SALE_ITEMS rows, so the two tables must be edited together.
// Sales 0 and 1 both hold item 1.
constexpr const char* FRIEND_SALES = R"(<?xml version="1.0" encoding="utf-8"?>
<friend_sales>
  <friend_sale id="0" items="1"/>
  <friend_sale id="1" items="1,2"/>
  <friend_sale id="2" items="3"/>
</friend_sales>
)";

// A row names either an inventory entry or an athlete and has -1 in the other attribute. Sale 1
// therefore offers athlete 100 for 100 and inventory 13 for 1500.
constexpr const char* FRIEND_SALE_ITEMS = R"(<?xml version="1.0" encoding="utf-8"?>
<friend_sale_items>
  <friend_sale_item inventory="-1" athlete="100" price="100" id="1"/>
  <friend_sale_item inventory="13" athlete="-1" price="1500" id="2"/>
  <friend_sale_item inventory="-1" athlete="101" price="40" id="3"/>
</friend_sale_items>
)";

// Both strings go into the XML unescaped, so pass plain text such as "250", without "<" or "&".
std::string Setting(const char* name, const std::string& value)
{
    return std::string("<KelEVDSEvent><name>") + name + "</name><properties><property><name>value</name><val>" + value +
           "</val></property></properties></KelEVDSEvent>";
}

std::vector<services::testing::TransactionRig::ListSpec> Lists()
{
    std::vector<services::testing::TransactionRig::ListSpec> lists;
    for (const char* name : {"friend_draft", "friend_draft_rareEvoDay", "premium_draft", "champion_draft", "all_gold", "ad_campaign"})
        lists.push_back({name});
    return lists;
}

// The payload folder is put in front of the table name, so the text is stored under the folder's
// path. The constructor calls this before the table's Allocate().
void AddPayloadTable(std::string_view name, const char* text)
{
    engine::Resources::AddText(std::string(DataTableSource::PAYLOAD_FOLDER) + std::string(name), text);
}

}  // namespace

DraftScreensRig::DraftScreensRig() : m_rig(Lists(), "10")
{
    // The source returns the same tick on each call, so wall time stands still while Frames()
    // steps the engine. It agrees with the server time set below.
    engine::Clock::SetWallSource([] { return NOW * engine::Clock::TICKS_PER_SECOND; });
    m_services.m_userState = &m_rig.User();
    m_services.m_serverTime = NOW;
    m_services.m_draftTokenTypes = {DraftType::DraftTypeFriend, DraftType::DraftTypePremium, DraftType::DraftTypeSuper,
                                    DraftType::DraftTypeChampion, DraftType::DraftTypeFriend5, DraftType::DraftTypeAllGold};
    AddPayloadTable(VIPPerksDataResource::TABLE_NAME, VIP_PERKS);
    // A constructor cannot use gtest's ASSERT macros, since they return a value-less result.
    // EXPECT records the failure and lets the setup go on.
    EXPECT_TRUE(m_vipPerks.Allocate());
    AddPayloadTable(FriendSaleDataResource::TABLE_NAME, FRIEND_SALES);
    EXPECT_TRUE(m_sales.Allocate());
    AddPayloadTable(FriendSaleItemDataResource::TABLE_NAME, FRIEND_SALE_ITEMS);
    EXPECT_TRUE(m_items.Allocate());
    // Kept for the destructor to put back. The installed copy differs from it only in the VIP
    // table, which is a member of this rig.
    m_previousServices = CardModelServices::Current();
    CardModelServices services = m_previousServices;
    services.m_vipPerksDataResource = &m_vipPerks;
    CardModelServices::Install(std::move(services));

    // These scenes build nothing, so a test can open the popups without their real content.
    for (const char* name : {"ErrorPopup", "StorePopupVip", "CardRevealTest", "CardFullScreen"})
        engine::SceneManager::RegisterScene(name, [](engine::Scene) {});
    menus::testing::InstallBuiltInClips({DraftScenes::MENU_CLIPS, DraftScenes::FRIEND_STORE_CLIPS, DraftScenes::FRIEND_STORE_SLOT_CLIPS});
    CardTemplates::Register();
    DraftScenes::Register();

    // The rig's managers and models stay while the screens load over them, until the rig goes.
    for (engine::SceneObject* object : engine::SceneManager::GetActiveScene().GetRootSceneObjects()) {
        engine::Object::DontDestroyOnLoad(object);
        // Held as Refs, so the destructor can tell which objects a test has already destroyed.
        m_kept.emplace_back(object);
    }
    // Created after the loop above, so it has to be marked and kept on its own.
    m_app = engine::SceneObject::Create("App");
    engine::Object::DontDestroyOnLoad(m_app);
    m_kept.emplace_back(m_app);
    m_app->AddComponent<UIAnimationManager>();
    m_sequences = m_app->AddComponent<UIAnimSequenceManager>();
    m_transitions = m_app->AddComponent<UITransitionManager>();
    (void)m_transitions->History();
    m_drafts = m_app->AddComponent<DraftManager>();
    LoadSettings("250");
    m_drafts->SetGameSettings(&m_settings);
    // The check reads the member at each call, so a test can go online or offline at any moment by
    // setting `m_online`. The store's two checks below work the same way.
    m_drafts->m_onlineCheck = [this] { return m_online; };
    m_store = m_app->AddComponent<FriendStore>();
    // The rig and the store share this save, which lets a test look at it directly.
    m_storeSave = std::make_shared<FriendStoreSave>();
    m_store->m_friendStoreSave = m_storeSave;
    m_store->m_sales = &m_sales;
    m_store->m_items = &m_items;
    m_store->m_onlineCheck = [this] { return m_online; };
    m_store->m_authenticatedCheck = [this] { return m_authenticated; };
    // One frame runs over the new components before the draft manager reads its prices.
    Frames(1);
    m_drafts->GetSettingsValues();
}

DraftScreensRig::~DraftScreensRig()
{
    // Kept objects would outlive the test and answer the next one's lookups.
    for (auto kept = m_kept.rbegin(); kept != m_kept.rend(); ++kept)
        if (engine::SceneObject* live = kept->Get())
            engine::Object::DestroyImmediate(live);
    // Must happen before the members are destroyed, because the installed services point at
    // `m_vipPerks`.
    CardModelServices::Install(m_previousServices);
    // Without this the next test would still see the time standing at NOW.
    engine::Clock::ResetSources();
}

// Frames(60) is one second of engine time; zero or a negative count does nothing.
void DraftScreensRig::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        engine::Engine::Current()->Step(1.0f / 60.0f);
}

UserStateSave& DraftScreensRig::State() { return *m_rig.User().GetUserStateSave(); }

void DraftScreensRig::Give(Token token, int count) { m_rig.User().AddDraftToken(token, count); }

int DraftScreensRig::Cards() { return m_rig.Collection().GetCollectionSize(); }

std::vector<std::string> DraftScreensRig::Stack() const
{
    std::vector<std::string> names;
    for (const SceneReference& entry : m_transitions->PopUpStack())
        names.push_back(entry.Name());
    return names;
}

// Only the premium cost varies: LoadSettings("300") gives 300 for it and again 40, 1000 and 180
// for the others. It doesn't call the draft manager's GetSettingsValues(); the constructor does
// that as a step of its own.
void DraftScreensRig::LoadSettings(const std::string& premiumCost)
{
    // The bundle has to be in place before Allocate() below loads the settings.
    m_rig.m_decks.m_model.m_tables.InstallBundle(
        {{"zun_game_settings", R"(<?xml version="1.0" encoding="utf-8"?><KelEVDSContainer version="2"><events>)" +
                                   Setting("premium_draft_cost", premiumCost) + Setting("friend_draft_cost", "40") +
                                   Setting("super_draft_cost", "1000") + Setting("friend_draft_five_cost", "180") +
                                   "</events></KelEVDSContainer>"}});
    EXPECT_TRUE(m_settings.Allocate());
}

// Replaces the points instead of adding to them: level 1 sets 10 and level 2 sets 20, the exact
// thresholds in VIP_PERKS.
void DraftScreensRig::SetVipLevel(int level) { State().IapPoints = 10 * level; }

}  // namespace economy::testing
