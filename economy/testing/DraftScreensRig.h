#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/FriendSaleDataResource.h"
#include "gamedata/tables/FriendSaleItemDataResource.h"
#include "gamedata/tables/GameSettingsData.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "services/testing/TransactionRig.h"
#include "storage/testing/FakePlayerStateServices.h"

class DraftManager;
class FriendStore;
class FriendStoreSave;
class UIAnimSequenceManager;
class UITransitionManager;
class UserStateSave;

namespace engine {
class SceneObject;
}

namespace economy::testing {

/// The draft screens' world: the transaction rig's cards, draft lists, server manager and player
/// (1000 friendship points and gold, offline unless `m_online`), navigation with empty scenes for
/// the popups the screens open, a draft manager reading these prices ("premium_draft_cost" 250,
/// "super_draft_cost" 1000, "friend_draft_cost" 40, "friend_draft_five_cost" 180), a friend store
/// over two sales (1: items 1 and 2, 2: item 3) and a VIP table whose level 1 (10 points) takes 5
/// off friend drafts, 50 off pro and 0 off ace drafts. Server time is NOW. Tests step 60 frames
/// a second.
class DraftScreensRig : public ::testing::Test
{
public:
    static constexpr std::int64_t NOW = 1'800'000'050;
    /// Draft token ids by kind.
    enum Token : int { FriendToken = 0, PremiumToken = 1, SuperToken = 2, ChampionToken = 3, Friend5Token = 4, GoldToken = 5 };

    DraftScreensRig();
    ~DraftScreensRig() override;

    void Frames(int count);
    UserStateSave& State();
    void Give(Token token, int count);
    int Cards();
    /// Open popups, bottom first.
    std::vector<std::string> Stack() const;
    /// The draft manager's settings with "premium_draft_cost" replaced.
    void LoadSettings(const std::string& premiumCost);
    /// Sets the VIP points so the table's level applies.
    void SetVipLevel(int level);

    services::testing::TransactionRig m_rig;
    storage::testing::FakePlayerStateServices m_services;
    GameSettingsData m_settings;
    VIPPerksDataResource m_vipPerks;
    FriendSaleDataResource m_sales;
    FriendSaleItemDataResource m_items;
    CardModelServices m_previousServices;
    engine::SceneObject* m_app = nullptr;
    UITransitionManager* m_transitions = nullptr;
    UIAnimSequenceManager* m_sequences = nullptr;
    DraftManager* m_drafts = nullptr;
    FriendStore* m_store = nullptr;
    std::shared_ptr<FriendStoreSave> m_storeSave;
    bool m_online = false;
    bool m_authenticated = false;

private:
    std::vector<engine::Ref<engine::SceneObject>> m_kept;
};

}  // namespace economy::testing
