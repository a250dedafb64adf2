/*
 * Sets up the card model for tests from fixture tables, a card database and a fresh user record.
 * The tables load first, then the services that point at them are installed, then the components
 * are created. The setters for inventory ids and the XP boost install the services again.
 */
#include "gamedata/testing/CardModelFixture.h"

#include <stdexcept>

#include "engine/SceneObject.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardModelServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

CardModelFixture::CardModelFixture(const std::string* cardDataText)
{
    m_tables.InstallBundle({
        {"card_meta_data", DataTableFixture::ReadFixture("card_meta_data.xml")},
        {"skills_data", DataTableFixture::ReadFixture("card_skills_data.xml")},
        {"inventory_items_data", DataTableFixture::ReadFixture("card_inventory_items_data.xml")},
        {"card_data", cardDataText ? *cardDataText : DataTableFixture::ReadFixture("card_data.json")},
    });
    m_tables.AddResource("vip_perks_data", VIP_PERKS_TEXT);
    // Nothing is installed yet at this point, so a throw, which skips the destructor, leaves no
    // services behind.
    if (!m_cardMeta.Load() || !m_skills.Load() || !m_vipPerks.Allocate())
        throw std::runtime_error("card model fixture tables did not load");
    m_items = std::make_unique<InventoryItemsDataResource>();
    InstallServices();

    m_database = engine::SceneObject::Create("CardDatabase")->AddComponent<CardDatabase>();
    m_record = std::make_shared<UserStateSave>();
    m_record->Reset();
    m_userState = engine::SceneObject::Create("DataController")->AddComponent<UserState>();
    m_userState->SetUserStateSave(m_record);
}

// The installed services point at members and capture this, so they must not outlive the fixture.
CardModelFixture::~CardModelFixture() { CardModelServices::Reset(); }

void CardModelFixture::SetVIPPoints(int points) { m_record->IapPoints = points; }

void CardModelFixture::SetNextInventoryIDs(int first)
{
    // Ids count up from first: 5 gives "5", then "6".
    m_nextInventoryId = first;
    m_hasInventoryIds = true;
    InstallServices();
}

void CardModelFixture::SetXPBoost(std::optional<float> boost)
{
    m_xpBoost = boost;
    InstallServices();
}

void CardModelFixture::InstallServices()
{
    CardModelServices services;
    services.m_cardMetaDataResource = &m_cardMeta;
    services.m_skillDataResource = &m_skills;
    services.m_inventoryItemsDataResource = m_items.get();
    services.m_vipPerksDataResource = &m_vipPerks;
    // Without SetNextInventoryIDs() this service stays unset.
    if (m_hasInventoryIds)
        services.m_getNextInventoryID = [this] { return std::to_string(m_nextInventoryId++); };
    services.m_getActiveXPBoost = [this] { return m_xpBoost; };
    CardModelServices::Install(std::move(services));
}
