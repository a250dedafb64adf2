/*
 * Sets up a card model, draft lists, a server manager and a player's state for transactions, using
 * generated data in place of the game's tables. Helper functions turn the cards, list
 * specifications and drafted-card limit into the JSON and XML texts that LoadLists installs as a
 * bundle. The constructor edits the card text, creates the objects, loads the lists and only then
 * fills the player's balances. LoadLists can be called again later to change the lists while the
 * same objects stay in place.
 */
#include "services/testing/TransactionRig.h"

#include "engine/SceneObject.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/DraftList.h"
#include "core/singletons/SingletonsManager.h"
#include "services/DWKServerManager.h"
#include "services/testing/ServerManagerRig.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/profile/CloudSaveManager.h"
#include "gamedata/cards/CardCollectionSave.h"
#include "gamedata/decks/DeckManagerSave.h"
#include "storage/records/NextInventoryIdSave.h"
#include "storage/testing/KillHarness.h"

namespace services::testing {

namespace {

std::vector<DeckModelFixture::TestCard> Cards()
{
    std::vector<DeckModelFixture::TestCard> cards;
    // Adds `count` cards with consecutive ids: add(130, 5, 3) gives 130 to 134, all at level 3.
    const auto add = [&](int first, int count, int level) {
        for (int i = 0; i < count; ++i)
            cards.push_back({first + i, level, -1});
    };
    add(100, 5, 0);
    add(110, 10, 1);
    add(130, 5, 3);
    add(140, 3, 4);
    add(160, 2, 6);
    add(2656, 1, 0);
    // First evolutions (ids divisible by 8) for the trade-ups.
    cards.push_back({120, 2, -1});
    cards.push_back({136, 3, -1});
    cards.push_back({144, 4, -1});
    cards.push_back({152, 5, -1});
    return cards;
}

JsonDictionary IdSet(const std::vector<int>& ids)
{
    JsonDictionary set;
    // Keys come from the position and values from the id, so {100, 2656} becomes k0 = "100" and k1
    // = "2656". A repeated id keeps both entries, and an empty list gives an empty dictionary.
    for (std::size_t i = 0; i < ids.size(); ++i)
        set.Set("k" + std::to_string(i), JsonValue(std::to_string(ids[i])));
    return set;
}

JsonValue ListJson(const TransactionRig::ListSpec& spec)
{
    JsonValue document = JSON::Deserialise(DataTableFixture::ReadFixture("draft_lists.json"));
    // The first list of the fixture serves as a template: members not set below keep the fixture's
    // values. It is a copy, so each specification starts from the same content.
    JsonDictionary list = document.AsDictionary().Find("DWKDraftLists")->AsList().front().AsDictionary();
    list.Set("name", JsonValue(spec.m_name));
    JsonDictionary types;
    for (std::size_t i = 0; i < DraftList::TYPE_WEIGHT_KEYS.size(); ++i)
        types.Set(DraftList::TYPE_WEIGHT_KEYS[i], JsonValue(std::to_string(spec.m_typeWeights.at(i))));
    list.Set("type_weights", JsonValue(types));
    JsonDictionary evo;
    for (std::size_t i = 0; i < DraftList::EVO_WEIGHT_KEYS.size(); ++i) {
        const auto found = spec.m_evoWeights.find(static_cast<int>(i));
        // Every key is written, with 0 for a level the specification leaves out, so the template's
        // own weights never show through. The default {{1, 1}} gives "1" at index 1 and "0"
        // elsewhere.
        evo.Set(DraftList::EVO_WEIGHT_KEYS[i], JsonValue(std::to_string(found == spec.m_evoWeights.end() ? 0 : found->second)));
    }
    list.Set("evo_weights", JsonValue(evo));
    list.Set("banned_athlete_cards", JsonValue(IdSet(spec.m_banned)));
    list.Set("undraftable_athlete_cards", JsonValue(IdSet({})));
    list.Set("select_from_athlete_ids", JsonValue(IdSet(spec.m_selectFrom)));
    list.Set("select_from_chance", JsonValue(std::to_string(spec.m_selectFromChance)));
    return JsonValue(list);
}

std::string Settings(const std::string& maxDrafted)
{
    // An empty limit yields a valid document with no events, which is how the setting is left out;
    // "10" yields one event whose val is 10.
    const std::string event = maxDrafted.empty() ? std::string() : R"(<KelEVDSEvent><name>max_drafted_cards_without_gold</name>
<properties><property><name>value</name><val>)" + maxDrafted + R"(</val></property></properties></KelEVDSEvent>)";
    return R"(<?xml version="1.0" encoding="utf-8"?><KelEVDSContainer version="2"><events>)" + event +
           "</events></KelEVDSContainer>";
}

}  // namespace

TransactionRig::TransactionRig(const std::vector<ListSpec>& lists, const std::string& maxDrafted) : m_decks(Cards())
{
    // The positions are changed in the card text itself, before LoadLists installs it, so later
    // reloads keep the centres too.
    JsonValue cardData = JSON::Deserialise(m_decks.m_cardDataText);
    for (JsonValue& card : cardData.AsDictionary().Find("DWKCardData")->AsList()) {
        const std::string id = card.AsDictionary().Find("card_id")->AsString();
        if (id == "120" || id == "144" || id == "152")
            card.AsDictionary().Set("position", JsonValue("CENTER"));
    }
    m_decks.m_cardDataText = JSON::Serialise(cardData, false, true);
    m_shell = engine::SceneObject::Create("App shell")->AddComponent<RecordingAppShell>();
    // The shell hands out this pointer as the game's settings. It refers to the rig's own member,
    // which LoadLists refills in place, so it stays valid across reloads.
    m_shell->m_settings = &m_settings;
    m_manager = engine::SceneObject::Create("Server manager")->AddComponent<DWKServerManager>();
    m_cloudSave = engine::SceneObject::Create("Cloud save")->AddComponent<CloudSaveManager>();
    m_cloudSave->SetLocalProfile(std::make_unique<CloudSaveManager::Profile>(std::int64_t{77}));
    m_save = engine::SceneObject::Create("Save")->AddComponent<SaveManager>();
    m_save->DataSaved.Add([this] { m_effects.push_back("save"); });
    // Needs m_manager, which it uses to fill the card pools and draft lists, so it cannot move
    // above the manager's creation.
    LoadLists(lists, maxDrafted);
    m_manager->Initialise();
    User().SetFriendshipPoints(1000);
    User().SetPremiumCurrency(1000);
    // Gives the inventory 40 zero entries by writing the record directly, so the change is marked
    // by hand on the next line.
    User().GetUserStateSave()->InventoryItems.assign(40, 0);
    User().GetUserStateSave()->MarkChanged();
}

TransactionRig::~TransactionRig() = default;

void TransactionRig::LoadLists(const std::vector<ListSpec>& lists, const std::string& maxDrafted)
{
    JsonList documents;
    for (const ListSpec& spec : lists)
        documents.push_back(ListJson(spec));
    JsonDictionary document;
    document.Set("DWKDraftLists", JsonValue(documents));
    // The bundle goes in first, because the settings, card database, pools and lists loaded below
    // are built from these texts. Loading any of them earlier would leave it with the previous
    // content.
    m_decks.m_model.m_tables.InstallBundle({
        {"inventory_items_data", DataTableFixture::ReadFixture("card_inventory_items_data.xml")},
        {"card_data", m_decks.m_cardDataText},
        {"zun_game_settings", Settings(maxDrafted)},
        {"draft_lists", JSON::Serialise(JsonValue(document), false, false)},
    });
    m_settings.Allocate();
    m_decks.m_model.Database().Load();
    m_manager->PopulateCardLists();
    m_manager->LoadDraftLists();
}

void TransactionRig::BindSaveTree(std::vector<NamedSaveRecord> more)
{
    std::vector<NamedSaveRecord> bindings = {{"DWK:nii", m_decks.m_inventoryIdSave},
                                             {"DWK:us", User().GetUserStateSave()},
                                             {"DWK:cc", m_decks.m_collectionSave},
                                             {"DWK:dm", m_decks.m_deckSave}};
    // The rig's four records come first and the caller's follow in their given order. They are
    // moved out of `more`, which is a by-value parameter, so the caller's own vector is untouched
    // unless it was moved in.
    bindings.insert(bindings.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    storage::testing::BindSaveTree(*m_save, std::move(bindings));
}

// Looked up at each call and dereferenced unchecked, so a UserState singleton must be registered
// by then.
UserState& TransactionRig::User() { return *SingletonsManager::p_instance()->GetSingleton<UserState>().Get(); }

int TransactionRig::EvoLevel(int cardId) const
{
    // The cast is there because the model is reached through a non-const path; only a lookup
    // follows. An unknown id gives -1, which differs from the 0 of an unevolved card such as 100.
    const auto card = const_cast<DeckModelFixture&>(m_decks).m_model.Database().GetCardDataByCardID(cardId);
    return card ? card->GetEvoLevel() : -1;
}

}  // namespace services::testing
