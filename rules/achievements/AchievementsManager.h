#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/hud/HUDLinks.h"
#include "store/SaveRecord.h"

class AchievementsDataResource;
class CardCollection;
class CardDatabase;
class GalleryAchievementsDataResource;
class IAchievementRow;
class InventoryItemsDataResource;
enum class CardAddedSource : int;

/// The player's progress on the long-term achievements (five tiers each) and the card gallery
/// achievement, stored under "DWK:ach". Game events advance the values; a reached target makes
/// the tier claimable, and a claim puts its reward into the inbox and opens the next tier.
/// Completed tiers are mirrored to the platform's games service. Main thread only.
///
/// Read and ReadOld read into a temporary and take it over only when the whole text read, so a
/// failed read (thrown, logged by the save manager) leaves the record as it was.
class AchievementsManager : public SaveRecord, public IHudAchievements
{
public:
    static constexpr std::string_view STORAGE_KEY = "DWK:ach";
    static constexpr int NUM_TIERS = 5;
    /// The tree, always in this order.
    static const std::vector<std::string>& TreeIds();

    struct AchievementState
    {
        std::int32_t CurrentTier = 0;
        std::int32_t Value = 0;
        bool Complete = false;
        bool operator==(const AchievementState&) const = default;
    };

    /// The record the game uses: the installed one, else the save manager's bound one; none
    /// without either.
    static AchievementsManager* Find();
    /// Installs the record Find gives (none to take the save manager's again).
    static void Install(AchievementsManager* record);

    // Set-up: the tables and the card model; without them the data controller's are used.
    void SetTables(const AchievementsDataResource* achievements, const GalleryAchievementsDataResource* gallery,
                   const InventoryItemsDataResource* inventory);
    void SetCards(const CardDatabase* database, const CardCollection* collection);

    // Save record.
    std::string PrintState() override;
    std::string Save() override;
    void Read(std::string_view text) override;
    void ReadOld(std::string_view text) override;
    void Reset() override;
    /// Every change outside Read, ReadOld and Reset is reported by the record itself.
    bool ReportsChanges() const override { return true; }
    /// The states in their order, the event id and the gallery tier. Putting them back ends as a
    /// read does: tiers evaluated, the gold minimum checked, the games service told.
    std::unique_ptr<KeptState> KeepState() override;
    bool RestoreState(const KeptState& kept) override;
    /// Rebuilds the tree with every state at zero.
    void Initialize();

    // Progress.
    /// Sets the value; the current tier completes (and is reported) when the value reaches its
    /// target; then saves. An id outside the tree is ignored.
    void SetAchievementValue(const std::string& id, int newValue);
    void IncrementAchievementValue(const std::string& id);
    /// Sets the value to the current tier's target (the fifth tier's once all are claimed).
    void SetAchievementComplete(const std::string& id);

    bool IsAchievementId(const std::string& id) const { return m_achievementStates.contains(id); }
    const AchievementState* GetAchievementState(const std::string& id) const;
    int GetAchievementCurrentValue(const std::string& id) const;
    int GetAchievementCurrentTier(const std::string& id) const;
    bool GetAchievementTierComplete(const std::string& id) const;
    bool GetAchievementComplete(const std::string& id) const;
    /// -1 once all tiers are claimed or without a table row.
    int GetAchievementTargetValue(const std::string& id) const;
    int GetNumAchievementTiersComplete() const override;
    bool GetGalleryAchievementTierComplete(int tier) const;
    bool GetGalleryAchievementComplete() const;
    int GetGalleryAchievementTierCollected() const { return m_galleryAchievementCollected; }
    const std::string& CurrentPvpEventId() const { return m_currentPvpEventId; }

    // Claims. Each pays only a complete, unclaimed tier; any other claim is logged and refused.
    bool ClaimAchievementTierReward(const std::string& id);
    bool ClaimAchievementTierRewardGallery();
    void RefreshPersistentAchievements();
    void CheckGoldAchievementMinimum();
    int CalculateMinimumGoldPlayersCollected() const;

    // Games service.
    void PushAllAchievementsToPlatformService();
    void OnGooglePlayLogin(bool success);
    void ShowAchievementUI();
    void ShowLeaderBoard();
    void ReportScore(long long score, const std::string& leaderboardId);

    /// The collect button of a row: the row plays its collect clips with the claim between them,
    /// or the claim and the row's refresh happen at once when it has none. A press while the
    /// row's claim is still under way is ignored.
    void OnAchievementCollectClick(IAchievementRow& row);

    /// What the play menu's achievements badge shows: the "new" marker, or the count badge with
    /// its text, or neither.
    struct NotificationBadge
    {
        bool m_newBadge = false;
        bool m_notification = false;
        /// The count badge's text; kept as it is when the count badge is hidden.
        std::string m_text;
    };
    /// None without the challenge manager: the badge is then left as it is.
    std::optional<NotificationBadge> GetNotificationBadge() const;

    // Game-event handlers.
    void OnGoalScored(bool isPlayer, int pointsScored, bool pinballGoal, bool powerPlayGoal, int scorerCardInstanceId);
    void OnOneOnOneEnd(bool playerWon, bool athleteUsedSkill);
    void OnFameLevelModified();
    void OnEvolveCard(int cardId, int cost, int numComponentCards);
    void OnPVPMatchupEnded(const std::string& eventId, int opponentRank, int playerScore, int opponentScore);
    void OnGrudgeMatchEnded(int playerScore, int opponentScore);
    void OnPVPSeasonRankDetermined(int rank, int tier);
    /// `fedItems` maps inventory item id to the number fed.
    void OnFeedCard(int cardId, int cost, int numCardsFused, const std::map<int, int>& fedItems);
    void OnCardAddedToDeck(const std::vector<int>& cardIds, const std::vector<int>& inventoryIds, CardAddedSource source);
    void OnEnergyGifted();

    // Debug buttons; they do nothing.
    void OnAchievementDebugAlmostCompleteClick() {}
    void OnAchievementDebugIncrementClick() {}
    void DebugGalleryAchievementRefresh() {}
    void OnAchievementDebugResetClick() {}

    // The tables and the collection in use (the screens read them too); none while missing.
    const AchievementsDataResource* Achievements() const;
    const GalleryAchievementsDataResource* Gallery() const;
    const CardCollection* Collection() const;

private:
    const InventoryItemsDataResource* Inventory() const;
    const CardDatabase* Database() const;
    AchievementState* FindState(const std::string& id);
    void ResetAchievementsTree();
    // What a read does once the values are in.
    void FinishRead();
    /// Completes the current tier when its target is reached; reports a new completion.
    void EvaluateTier(const std::string& id, AchievementState& state);
    void ReportProgress(const std::string& googlePlayId, const std::string& id, double percent);
    void SaveAll();
    void UpdateHud(bool texts);

    // The tree in its order, with ids a read added at the end.
    std::vector<std::string> m_order;
    std::map<std::string, AchievementState, std::less<>> m_achievementStates;
    std::string m_currentPvpEventId;
    std::int32_t m_galleryAchievementCollected = 0;
    /// Rows whose collect sequence is playing ("" for the gallery): one claim per press.
    std::vector<std::string> m_claimsUnderWay;
    // The last text saved and the state it was written from: every save writes every record,
    // and one made for another record finds the achievements as they were.
    struct SavedText
    {
        std::vector<std::string> m_order;
        std::map<std::string, AchievementState, std::less<>> m_states;
        std::string m_currentPvpEventId;
        std::int32_t m_galleryAchievementCollected = 0;
        std::string m_text;
    };
    SavedText m_savedText;

    const AchievementsDataResource* m_achievements = nullptr;
    const GalleryAchievementsDataResource* m_gallery = nullptr;
    const InventoryItemsDataResource* m_inventory = nullptr;
    const CardDatabase* m_database = nullptr;
    const CardCollection* m_collection = nullptr;
    bool m_tablesSet = false;
    bool m_cardsSet = false;
};
