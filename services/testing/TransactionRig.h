#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "gamedata/tables/GameSettingsData.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "store/NamedSaveRecord.h"

class CloudSaveManager;
class DWKServerManager;
class SaveManager;
class UserState;

namespace services::testing {

class RecordingAppShell;

/// One draft list of the rig.
struct DraftListSpec
{
    std::string m_name;
    /// Athlete, cash, evolution item, XP item.
    std::vector<int> m_typeWeights = {1, 0, 0, 0};
    /// By evolution level; the rest are 0.
    std::map<int, int> m_evoWeights = {{1, 1}};
    std::vector<int> m_banned = {};
    std::vector<int> m_selectFrom = {};
    float m_selectFromChance = 0.0f;
};

/// A card model of invented cards, a server manager with its registry built and its draft lists
/// and pools loaded, a player profile and a user state with 1000 friendship points and 1000 gold.
/// Cards: level 0 are 100..104, level 1 are 110..119, level 3 are 130..134, level 4 are 140..142,
/// level 6 are 160..161, and the starter 2656 (level 0); first evolutions 120 (level 2), 136 (3),
/// 144 (4) and 152 (5). All are point guards but 120, 144 and 152, which are centres.
class TransactionRig
{
public:
    using ListSpec = DraftListSpec;

    explicit TransactionRig(const std::vector<ListSpec>& lists = {ListSpec{"basic"}}, const std::string& maxDrafted = "10");
    ~TransactionRig();

    /// Loads these lists and the setting again (an empty setting leaves it out).
    void LoadLists(const std::vector<ListSpec>& lists, const std::string& maxDrafted);

    DWKServerManager& Manager() { return *m_manager; }
    UserState& User();
    CardCollection& Collection() { return *m_decks.m_collection; }
    CloudSaveManager& CloudSave() { return *m_cloudSave; }
    SaveManager& Saves() { return *m_save; }
    /// Binds the player's records (inventory ids, user state, collection, decks) and `more` into
    /// the save tree with their state, so that saves reach the key-value store as in the game.
    void BindSaveTree(std::vector<NamedSaveRecord> more = {});
    int EvoLevel(int cardId) const;

    DeckModelFixture m_decks;
    GameSettingsData m_settings;
    /// "save" for each save of the player's data; tests add their own notes.
    std::vector<std::string> m_effects;

private:
    RecordingAppShell* m_shell = nullptr;
    DWKServerManager* m_manager = nullptr;
    CloudSaveManager* m_cloudSave = nullptr;
    SaveManager* m_save = nullptr;
};

}  // namespace services::testing
