#pragma once

#include <memory>
#include <string>

#include "gamedata/tables/CardMetaDataResource.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "gamedata/tables/SkillsDataResource.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "gamedata/testing/DataTableFixture.h"

class CardDatabase;
class UserState;
class UserStateSave;

/// The card model's tables loaded from the fixtures in gamedata/testing and installed as the
/// card model's services, a card database and a user state in the scene. VIP levels: 0 from
/// 0 points (no reductions), 1 from 10 (level-up 15%, evolve 10%), 2 from 20 (25%, 50%).
/// Everything is taken away again when it goes.
class CardModelFixture
{
public:
    /// The VIP table it installs, for tests that load it into an engine already running.
    static constexpr const char* VIP_PERKS_TEXT = R"(<?xml version="1.0" encoding="utf-8"?>
<vip_perks>
  <vip_perks level="0" required="0" ads_disabled="0" elite_zone1_unlocked="0" elite_zone2_unlocked="0" elite_zone3_unlocked="0"
    auto_power_play_unlocked="0" energy_recharge_bonus="0" friend_draft_bonus="0" level_up_cost_bonus="0" evolve_bonus="0"
    invite_code_bonus="0" pro_pack_cost_bonus="0" ace_pack_cost_bonus="0"/>
  <vip_perks level="1" required="10" ads_disabled="0" elite_zone1_unlocked="0" elite_zone2_unlocked="0" elite_zone3_unlocked="0"
    auto_power_play_unlocked="0" energy_recharge_bonus="0" friend_draft_bonus="0" level_up_cost_bonus="15" evolve_bonus="10"
    invite_code_bonus="0" pro_pack_cost_bonus="0" ace_pack_cost_bonus="0"/>
  <vip_perks level="2" required="20" ads_disabled="0" elite_zone1_unlocked="0" elite_zone2_unlocked="0" elite_zone3_unlocked="0"
    auto_power_play_unlocked="0" energy_recharge_bonus="0" friend_draft_bonus="0" level_up_cost_bonus="25" evolve_bonus="50"
    invite_code_bonus="0" pro_pack_cost_bonus="0" ace_pack_cost_bonus="0"/>
</vip_perks>
)";

    /// `cardDataText` replaces the "card_data" fixture when given.
    explicit CardModelFixture(const std::string* cardDataText = nullptr);
    ~CardModelFixture();
    CardModelFixture(const CardModelFixture&) = delete;
    CardModelFixture& operator=(const CardModelFixture&) = delete;

    CardDatabase& Database() { return *m_database; }
    void SetVIPPoints(int points);
    /// Installs the services again with these extras.
    void SetNextInventoryIDs(int first);
    void SetXPBoost(std::optional<float> boost);

    DataTableFixture m_tables;
    CardMetaDataResource m_cardMeta;
    SkillsDataResource m_skills;
    std::unique_ptr<InventoryItemsDataResource> m_items;
    VIPPerksDataResource m_vipPerks;

private:
    void InstallServices();

    CardDatabase* m_database = nullptr;
    UserState* m_userState = nullptr;
    std::shared_ptr<UserStateSave> m_record;
    int m_nextInventoryId = 0;
    bool m_hasInventoryIds = false;
    std::optional<float> m_xpBoost;
};
