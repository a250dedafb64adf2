/*
 * Loads the built-in card data and puts up the objects a match needs, then makes decks from that
 * data on request. The constructor does all the loading, and its order matters: the bundle is set
 * before the tables are read, and the card services are installed before the database loads. A
 * failed step throws a runtime_error with the reason. After that the const methods look up cards
 * and opponents or build new decks, and the destructor resets the global services.
 */
#include "match/testing/BuiltInContentMatches.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "core/game/DWKConstants.h"
#include "core/game/SharedVariables.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/content/ContentBundle.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardCollectionSave.h"
#include "gamedata/cards/CardCollectionServices.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/decks/DeckManagerSave.h"
#include "gamedata/decks/OpponentManager.h"
#include "gamedata/tables/DataTableSource.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "gamedata/tables/TeamOddsDataResource.h"
#include "gamedata/teams/TeamManager.h"
#include "match/CardGameManager.h"
#include "match/testing/FakeMatchLinks.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/records/NextInventoryID.h"
#include "storage/records/NextInventoryIdSave.h"
#include "storage/records/TeamDataServices.h"

namespace fs = std::filesystem;

namespace {

// Past the new-user flow's first steps, so the matches play without its scripts.
constexpr int NUF_MAIN_PATH_DONE = 10;

// The three parent steps lead from this source file through match/testing and match to the root
// folder, so moving the file to another depth means changing their number.
fs::path CoreDataBundle()
{
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "content" / "DWK" / "Android" / "coredata_android.bundle";
}

}  // namespace

BuiltInContentMatches::BuiltInContentMatches()
    : m_userRecord(std::make_shared<UserStateSave>())
    , m_inventoryIdSave(std::make_shared<NextInventoryIdSave>())
    , m_collectionSave(std::make_shared<CardCollectionSave>())
    , m_deckSave(std::make_shared<DeckManagerSave>())
{
    engine::content::BundleOpenResult opened = engine::content::ContentBundle::LoadFromFile(CoreDataBundle().string());
    if (!opened.m_bundle)
        throw std::runtime_error("the built-in core data bundle did not open: " + opened.m_error);
    // Ownership passes to the table source here. This has to precede the loads below, which read
    // from the bundle.
    DataTableSource::SetCoreDataBundle(std::shared_ptr<const engine::content::ContentBundle>(std::move(opened.m_bundle)));
    if (!m_cardMeta.Load() || !m_skills.Load() || !m_vipPerks.Allocate())
        throw std::runtime_error("the built-in card tables did not load");
    // As plain members these three would be constructed before this body runs, when no bundle is
    // set yet; hence the pointers.
    m_items = std::make_unique<InventoryItemsDataResource>();
    m_odds = std::make_unique<TeamOddsDataResource>();
    m_campaign = std::make_unique<SinglePlayerMatchesDataResource>();
    CardModelServices services;
    // The services get the addresses of members, so this object must stay in place and outlive
    // their use.
    services.m_cardMetaDataResource = &m_cardMeta;
    services.m_skillDataResource = &m_skills;
    services.m_inventoryItemsDataResource = m_items.get();
    services.m_vipPerksDataResource = &m_vipPerks;
    CardModelServices::Install(std::move(services));

    // The harness seeds every round; the rest of the set-up draws nothing.
    engine::Random::InitState(1);
    CardGameManager::Speed(0);
    // This value is static and would otherwise carry over from whatever ran earlier in the
    // process.
    CardGameManager::EnergyCostToRemove = 0;
    engine::Time::SetFixedDeltaTime(1000.0f);

    m_database = engine::SceneObject::Create("CardDatabase")->AddComponent<CardDatabase>();
    // A load that succeeds but yields no cards also counts as a failure.
    if (!m_database->Load() || m_database->GetNumCards() == 0)
        throw std::runtime_error("the built-in cards did not load");
    // The reset comes first so that the progress value set after it stands.
    m_userRecord->Reset();
    m_userRecord->NUFPathProgress[0] = NUF_MAIN_PATH_DONE;
    engine::SceneObject* controller = engine::SceneObject::Create("DataController");
    controller->AddComponent<UserState>()->SetUserStateSave(m_userRecord);
    controller->AddComponent<NextInventoryID>()->SetNextInventoryIdSaveRecord(m_inventoryIdSave);
    controller->AddComponent<CardCollection>()->SetCardCollectionSave(m_collectionSave);
    controller->AddComponent<DeckManager>()->SetDeckManagerSave(m_deckSave);
    m_inventoryIdSave->Reset();
    m_collectionSave->Reset();
    m_deckSave->Reset();
    m_opponents = engine::SceneObject::Create("OpponentManager")->AddComponent<OpponentManager>();
    if (!m_opponents->Load())
        throw std::runtime_error("the built-in opponents did not load");

    engine::SceneObject* managers = engine::SceneObject::Create("Managers");
    managers->AddComponent<UIAnimationManager>();
    managers->AddComponent<UIAnimSequenceManager>();
    managers->AddComponent<FakeCourtWorld>();
    managers->AddComponent<FakeMatchPlays>();
    m_teams = engine::SceneObject::Create("Teams")->AddComponent<TeamManager>();
    // The console capture is the first member, so it has also caught what was logged while the
    // other members were constructed. Problems are copied before the Clear below discards the
    // lines; lines of other severities are dropped.
    for (const engine::testing::CapturedLine& line : m_console.Lines())
        if (line.m_severity == engine::LogSeverity::Warning || line.m_severity == engine::LogSeverity::Error)
            m_loadProblems.push_back(line.m_message);
    m_console.Clear();
    // This stays last because it keeps only the roots that exist at this moment; an object created
    // later would go with the next scene load.
    for (engine::SceneObject* root : engine::SceneManager::GetActiveScene().GetRootSceneObjects())
        engine::Object::DontDestroyOnLoad(root);
}

BuiltInContentMatches::~BuiltInContentMatches()
{
    // These settings are global and outlast the object. The body runs before the members are
    // destroyed, so the card services let go of the tables while those still exist.
    CardGameManager::Speed(0);
    CardModelServices::Reset();
    CardCollectionServices::Reset();
    TeamDataServices::Reset();
}

std::shared_ptr<DeckData> BuiltInContentMatches::LineUp(const std::vector<Card>& cards) const
{
    auto deck = std::make_shared<DeckData>();
    deck->SetTeamName("LineUp");
    // The shorter of the two lengths decides: three cards fill slots 0 to 2, and cards beyond
    // NUM_SLOTS are ignored.
    for (int slot = 0; slot < DeckData::NUM_SLOTS && slot < static_cast<int>(cards.size()); ++slot) {
        const auto [id, level] = cards[static_cast<std::size_t>(slot)];
        // The instance id is the slot number plus one, so slot 0 gets "1"; ids are distinct within
        // a deck but repeat between decks. The card is destroyed at the end of each pass, so
        // SetCardSlot has to take what it needs during the call.
        const std::unique_ptr<CardInstance> card = m_database->InstantiateCard(id, std::to_string(slot + 1), level);
        deck->SetCardSlot(card.get(), slot);
    }
    return deck;
}

std::shared_ptr<DeckData> BuiltInContentMatches::Starters(int level) const
{
    return LineUp({{DWKConstants::INITIAL_CARD_0, level},
                   {DWKConstants::INITIAL_CARD_1, level},
                   {DWKConstants::INITIAL_CARD_2, level},
                   {DWKConstants::INITIAL_CARD_3, level},
                   {DWKConstants::INITIAL_CARD_4, level}});
}

std::shared_ptr<DeckData> BuiltInContentMatches::Opponent(int index) const { return m_opponents->GetOpponentByIndex(index); }

// Searches by index and stops at the first match, passing over indexes without a card. The result
// is a bare pointer that the caller does not own.
const CardData* BuiltInContentMatches::FirstCard(int evoLevel, PositionData::EAthletePosition position) const
{
    for (int index = 0; index < m_database->GetNumCards(); ++index)
        if (const auto card = m_database->GetCardDataByIndex(index))
            if (card->GetEvoLevel() == evoLevel && card->GetAthletePosition() == position)
                return card.get();
    return nullptr;
}
