#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/content/ContentLoadLinks.h"
#include "core/singletons/ComponentSingleton.h"
#include "engine/Event.h"
#include "powerplay/MatchLinks.h"
#include "rules/achievements/AchievementsLinks.h"
#include "rules/inbox/InboxLinks.h"
#include "menus/playmenu/PlayMenuLinks.h"
#include "economy/ResultsLinks.h"
#include "model/MatchUp.h"
#include "services/GameServiceLinks.h"
#include "store/RecordChangeWake.h"

class DailyCupManagerSave;
class StringVar;

/// The daily cup: four matches against other players' teams that the backend picks by the
/// player's fame level, each win paying premium currency, until the fourth win or the expiry.
/// Its state is the DailyCupManagerSave record (the save manager's, or one of its own without a
/// save manager, never saved); only the pending-request flag and the expiry timer are not saved.
/// The play menu starts cups and presses the cup button, match set-up reports wins, the inbox can
/// expire the cup. Main thread only.
class DailyCupManager : public ComponentSingleton,
                        public IPlayMenuDailyCup,
                        public IServerDailyCup,
                        public IMatchDailyCup,
                        public IResultsDailyCup,
                        public IInboxDailyCup,
                        public IContentDailyCup
{
public:
    static constexpr const char* SELECT_SCREEN = "DailyCupMatchSelectMenu";
    static constexpr const char* PLAY_MENU = "PlayMenu";
    static constexpr const char* LOADING_MENU = "LoadingMenu";
    static constexpr const char* CONFIRM_MATCH_MENU = "ConfirmMatchMenu";
    static constexpr const char* ERROR_POPUP = "ErrorPopup";
    static constexpr const char* BANNED_KEY = "banned_user";
    static constexpr int DAILY_CUP_INDEX = -2;
    static constexpr int NUM_MATCHES = 4;
    // The challenge events of a won cup match and of a won cup.
    static constexpr int WIN_X_DAILY_CUP_MATCHES = 0;
    static constexpr int WIN_ALL_DAILY_CUP_MATCHES_X_TIMES = 29;

    /// Raised once when the fourth match of a cup is won (the achievements count it).
    static inline engine::Event<>& DailyCupWon = AchievementsSourceEvents::DailyCupWon;

    // Set up with the scene; the save manager's record and the shared error key when not set.
    std::shared_ptr<DailyCupManagerSave> m_dailyCupManagerSave;
    std::shared_ptr<StringVar> m_errorKey;
    std::int32_t m_dailyCupMatch0Reward = 3;
    std::int32_t m_dailyCupMatch1Reward = 5;
    std::int32_t m_dailyCupMatch2Reward = 7;
    std::int32_t m_dailyCupMatch3Reward = 12;

    bool IsDailyCupActive() const override;
    bool AreMatchupsAvailable() const;
    bool IsDailyCupComplete() const override;
    bool IsDailyCupExpired() const override;
    int GetNextMatchIndex() const override;
    const DailyCupManagerSave& GetSave() const;
    /// The record, reported changed; every change of it goes through here.
    DailyCupManagerSave& ChangedSave();
    const std::vector<MatchUp>& GetAllMatchupData() const;
    /// None beyond the list.
    const MatchUp* GetMatchupData(int index) const;
    std::string GetTimeUntilExpiryString() const override;
    /// The reward of the next match; 0 (logged) when the index lies outside the reward list.
    int GetGoldPrizeAmount() const override;
    const std::vector<std::int32_t>& GetPremiumCurrencyRewards() const { return m_premiumCurrencyRewards; }
    bool DataRequestActive() const { return m_dataRequestActive; }

    /// A new cup: its expiry, fresh flags, no opponents, an opponents request and the rewards.
    void StartDailyCup() override;
    void initializeLists() override;
    void SelectRewards();
    void ClearMatchups();
    void ExpireCup() override;
    /// After a won cup match: challenges, analytics, the next match (the cup is complete after
    /// the fourth), then saves.
    void AdvanceCurrentMatch() override;
    /// Offers the player's default team as an opponent for other players' cups.
    void PostPublicUserState() override;
    /// The play menu's cup button: the select screen when the cup has its opponents, else a
    /// login and an opponents request (one at a time).
    void OnDailyCupClicked() override;
    void OnLoginToRequestOpponents(bool succeeded);
    /// A successful opponents reply that the cup button asked for.
    void OnRequestOpponents();
    void OnDailyCupRequestOpponentsTaskFinished(const std::vector<DailyCupsOpponent>& opponents) override;
    void OnDailyCupRequestOpponentsTaskFailed() override;
    /// Plays against the opponent of that match; nothing for an index without one.
    void HandleMatchSelectButtonPress(int match_index);
    void SetRefreshPlayMenuButtons(std::function<void()> refresh) override { m_OnRefreshPlayMenuBtns = std::move(refresh); }

protected:
    void Update() override;

private:
    /// The record, found or made on first use; not reported changed.
    DailyCupManagerSave& Record() const;
    /// Whole seconds to the expiry, in the 32-bit arithmetic the saved expiry is compared in.
    std::int32_t SecondsToExpiry() const;
    void CheckExpiry();
    /// Ends the pending cup-button request; a press after it asks again.
    void EndDataRequest() { m_dataRequestActive = false; }

    std::vector<std::int32_t> m_premiumCurrencyRewards;
    bool m_dataRequestActive = false;
    float m_updateTimer = 0.0f;
    std::function<void()> m_OnRefreshPlayMenuBtns;
    // Off the Update pass while no cup runs; a cup starts through a reported change.
    RecordChangeWake m_recordChanged{*this};
};
