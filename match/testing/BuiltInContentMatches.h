#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/athletes/PositionData.h"
#include "gamedata/tables/CardMetaDataResource.h"
#include "gamedata/tables/SkillsDataResource.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/testing/DataTableFixture.h"

class CardCollectionSave;
class CardData;
class CardDatabase;
class DeckData;
class DeckManagerSave;
class InventoryItemsDataResource;
class NextInventoryIdSave;
class OpponentManager;
class SinglePlayerMatchesDataResource;
class TeamOddsDataResource;
class TeamManager;
class UserStateSave;

/// The game's built-in card content (content/DWK/Android's core data bundle: card meta data, skills,
/// items, VIP perks, cards, team odds, the campaign and the built-in opponents, read by their own
/// loaders) under the base managers of a match, for line-ups of real cards: presentation off, fake
/// court and plays, a player past the early tutorial. Build it before any scene is loaded; it keeps
/// its objects across scene loads and takes everything away again when it goes. The console stays
/// quiet while it lives: the fake plays log every clutch they cannot lay out.
class BuiltInContentMatches
{
public:
    /// A card id and its level.
    using Card = std::pair<int, int>;

    BuiltInContentMatches();
    ~BuiltInContentMatches();
    BuiltInContentMatches(const BuiltInContentMatches&) = delete;
    BuiltInContentMatches& operator=(const BuiltInContentMatches&) = delete;

    /// A line-up of these five cards; an unknown id leaves its slot empty.
    std::shared_ptr<DeckData> LineUp(const std::vector<Card>& cards) const;
    /// The new player's five starters at this level.
    std::shared_ptr<DeckData> Starters(int level) const;
    /// Built-in opponent `index`; none outside the list.
    std::shared_ptr<DeckData> Opponent(int index) const;
    /// The first card of this evolution level with this position, in file order; none without one.
    const CardData* FirstCard(int evoLevel, PositionData::EAthletePosition position) const;

    /// Every warning and error the loaders logged while the content loaded.
    const std::vector<std::string>& LoadProblems() const { return m_loadProblems; }
    const SinglePlayerMatchesDataResource& Campaign() const { return *m_campaign; }
    const CardDatabase& Database() const { return *m_database; }

private:
    engine::testing::ConsoleCapture m_console;
    DataTableFixture m_tables;
    CardMetaDataResource m_cardMeta;
    SkillsDataResource m_skills;
    VIPPerksDataResource m_vipPerks;
    std::unique_ptr<InventoryItemsDataResource> m_items;
    std::unique_ptr<TeamOddsDataResource> m_odds;
    std::unique_ptr<SinglePlayerMatchesDataResource> m_campaign;
    std::shared_ptr<UserStateSave> m_userRecord;
    std::shared_ptr<NextInventoryIdSave> m_inventoryIdSave;
    std::shared_ptr<CardCollectionSave> m_collectionSave;
    std::shared_ptr<DeckManagerSave> m_deckSave;
    CardDatabase* m_database = nullptr;
    OpponentManager* m_opponents = nullptr;
    TeamManager* m_teams = nullptr;
    std::vector<std::string> m_loadProblems;
};
