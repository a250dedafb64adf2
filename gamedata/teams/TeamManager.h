#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/singletons/ComponentSingleton.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Color.h"
#include "gamedata/teams/TeamTypes.h"

class CardInstance;
class DeckData;
class DeckManager;
class OpponentManager;
class StringVar;
class StripColors;
struct StripColor;
class TeamStripManager;
enum class CardStat : int;

namespace engine {
class SceneObject;
}

namespace Tarnby::Orvane {
class OrvaneManager;
class RequestStatus;
class User;
}  // namespace Tarnby::Orvane

/// The two teams of a match (the player's, the deck named "default", and the current opponent)
/// and the rules that judge a team: totals, chemistry, whether cards can still field a valid
/// team, and the card-menu checks. It also chooses the opponent's strip colours against the
/// player's, and keeps the player's team name (also the backend alias), the card menus' sort
/// choices and the full-screen card view's state.
///
/// A component reached through the registry. While enabled it is the team manager the decks
/// save record reloads and names through. Main thread only.
class TeamManager : public ComponentSingleton
{
public:
    using CardPtr = std::shared_ptr<CardInstance>;
    using CardList = std::vector<CardPtr>;
    using OnTeamNameVerified = engine::Event<>;

    /// Below this colour distance two colours clash.
    static constexpr float DIFF_PERCENT = 0.45f;
    /// The player's team name until the profile gives one.
    static constexpr const char* DEFAULT_TEAM_NAME = "DEZ";

    // Teams.

    /// Rebuilds the player's line-up from the deck named "default" and, unless `playerTeamOnly`,
    /// the opponent's (the first built-in opponent when there is none yet), with its colours
    /// resolved against the player's.
    void ReloadTeams(bool playerTeamOnly);
    /// Makes the deck the current opponent: its cards take inventory ids 0 to 4 by slot, its
    /// team name becomes the opponent's and the levels of both teams are clamped. None clears
    /// the opponent and changes nothing else.
    void SetOpponent(std::shared_ptr<DeckData> opponentsDeck);
    /// Valid until the decks record is read again and the teams reloaded.
    DeckData* GetPlayersDeck() const { return m_playersDeck.get(); }
    DeckData* GetOpponentsDeck() const { return m_opponentsDeck.get(); }
    const std::shared_ptr<DeckData>& GetOpponentsDeckShared() const { return m_opponentsDeck; }

    /// A new list of the player's (true) or the opponent's line-up cards, in slot order.
    CardList GetAllCardInstancesInTeam(bool playersTeam) const;
    /// Appends the line-up's cards to the list.
    void GetAllCardInstancesInTeam(CardList& cardsOut, bool playersTeam) const;
    /// The player's line-up card with that inventory id, or none.
    CardPtr GetCardInstanceInTeamById(int id) const;
    /// The inventory ids of the line-up's cards, in order.
    std::vector<int> GetAllAthletesInTeam(bool playersTeam) const;

    // Team rules.

    /// The player's line-up, or the opponent deck's filled slots (0 without an opponent).
    int GetTeamTotalStat(bool playersTeam, CardStat stat) const;
    static int GetTeamTotalStat(const CardList& cardInstances, CardStat stat);
    int GetTeamTotalValue(bool playersTeam) const;
    static int GetTeamTotalValue(const CardList& cardInstances);
    /// The opponent's is 1.0 without an opponent deck.
    float GetTeamChemistry(bool playersTeam) const;
    /// 1 + a bonus per further sub-position, a penalty for too many centres, bonuses for shared
    /// locations and last names and one per distinct personality; 0.9 for no cards. The last
    /// three arguments do not change the result.
    float GetTeamChemistry(const CardList& cardInstances, bool includeSkills = false, std::vector<int>* posCountsOut = nullptr,
                           bool getIfEmpty = false) const;
    /// Moves the five cheapest cards (by team value, the first of equals) out of the list and
    /// tells whether they fit under the player's maximum team value. Fewer than five cards:
    /// false, and the list is left as it is.
    bool CanFormValidTeamFromCards(CardList& cardInstances) const;
    /// The experience a card needs in total to reach a level; 0 for level 1.
    static int GetCumulativeXPToReachLevel(const CardInstance& cardInstance, int level_);

    // Card-menu checks.

    /// At its maximum level, with a next evolution, the required items held and the cash for the
    /// evolution cost.
    bool CanEvolve(const CardInstance& cardInstance) const;
    int CountCardsReadyForEvo() const;
    /// Eight spare cards of one rarity from silver to diamond, and the cash for its trade-up.
    bool CardsToTrade() const;
    int CountCardsReadyForSell() const;
    bool ShouldShowNotificationOnFrame() const;
    bool ShouldShowCustomiseButtonNotification() const;

    // Strips and colours.

    /// With `player` false, resolves the colour set against the player's; then gives the
    /// opponent deck (when there is one) the colour set and the strip name.
    void CreateStrip(bool player, int stripColourId, const std::string& stripResource);
    /// Replaces a colour set that clashes with the player's by the next one that does not,
    /// wrapping to the start; true when it changed the id.
    bool GuaranteeNoColourClash(int& opponentStripColourId) const;
    /// Replaces a colour set that excludes the strip by the next one that allows it, wrapping to
    /// the start; the strip is not changed. True when it changed the id.
    bool GuaranteeLegalStripCombination(int& stripColourId, std::string& stripResource) const;
    static bool ColoursTooClose(const engine::Color& onePrimary, const engine::Color& oneSecondary,
                                const engine::Color& twoPrimary, const engine::Color& twoSecondary);
    /// The CIE 1976 colour difference of the two colours' red, green and blue, divided by 100.
    static float ColourDistance(const engine::Color& opponent, const engine::Color& player);
    static std::array<float, 3> RGBtoXYZ(const engine::Color& rgb);
    static std::array<float, 3> XYZtoLAB(const std::array<float, 3>& xyz);
    static std::array<float, 3> RGBtoLAB(const engine::Color& rgb);

    // Team name.

    /// Stores a new team name in the profile as pending and asks the backend to take it as the
    /// alias; offline it is shown and sent with the customisations at once.
    void SetPlayersTeamName(const std::string& name);
    const std::string& GetPlayersTeamName(bool validated = false) const;
    void SetOpponentsTeamName(std::string name) { m_opponentsTeamName = std::move(name); }
    const std::string& GetOpponentsTeamName() const { return m_opponentsTeamName; }
    /// The completion of the alias change.
    void OnAliasChanged(bool success, const std::shared_ptr<Tarnby::Orvane::User>& user,
                        const std::optional<Tarnby::Orvane::RequestStatus>& error);
    /// The completion of the customisation save.
    void SaveCustomizationCallback();
    /// A ready report retries a pending name.
    void OnOrvaneNetworkStatusChanged(Tarnby::Orvane::OrvaneManager& orvaneManager, bool isOnline);
    /// An authenticated user retries a pending name.
    void OnOrvaneLoginChanged(const std::shared_ptr<Tarnby::Orvane::User>& user);
    static void AddOnTeamNameCleaned(OnTeamNameVerified::Handler handler, const void* owner = nullptr);
    static void RemoveOnTeamNameCleaned(const void* owner);

    // Sort choices.

    /// Once at start-up, after the save data: listens for the backend's ready and login reports
    /// and reads the sort choices and the team name from the profile when it is loaded.
    void InitializeSort();
    CardSort CurrentSort() const { return m_currentSort; }
    void CurrentSort(CardSort sort) { m_currentSort = sort; }
    int CurrentDirection() const { return m_currentDirection; }
    void CurrentDirection(int direction) { m_currentDirection = direction; }
    void ToggleSortDirection() { m_currentDirection = m_currentDirection == 0 ? 1 : 0; }

    // Full-screen card view.

    void SetCardToFullScreen(CardPtr card, bool isPlayer);
    void SetInventoryCardToFullScreen(int inventoryId, int variableXpCardId);
    void SetFullscreenCardFeed() { m_fullScreenMode = FULLSCREEN_MODE::FULLSCREEN_FEED; }
    void SetFullscreenCardEvo() { m_fullScreenMode = FULLSCREEN_MODE::FULLSCREEN_EVOLVE; }
    void SetFullscreenCardMerge() { m_fullScreenMode = FULLSCREEN_MODE::FULLSCREEN_MERGE; }
    void SetFullscreenMode(FULLSCREEN_MODE mode) { m_fullScreenMode = mode; }
    void FullscreenCardExit();
    bool IsFeedMode() const { return m_fullScreenMode == FULLSCREEN_MODE::FULLSCREEN_FEED; }
    bool IsEvolveMode() const { return m_fullScreenMode == FULLSCREEN_MODE::FULLSCREEN_EVOLVE; }
    bool IsFuseMode() const { return m_fullScreenMode == FULLSCREEN_MODE::FULLSCREEN_MERGE; }
    FULLSCREEN_MODE GetFullcreenMode() const { return m_fullScreenMode; }
    const CardPtr& GetFullscreenCardInstance() const { return m_fullscreenCardInstance; }
    bool GetFullscreenCardIsPlayer() const { return m_fullscreenCardIsPlayer; }
    int GetFullscreenInventoryId() const { return m_fullscreenInventoryId; }
    int GetFullscreenVariableXpCardId() const { return m_fullscreenVariableXpCardId; }
    bool IsFeedDone() const { return m_doneSkip; }
    bool IsEvolveDone() const { return m_doneEvoSkip; }
    bool IsMergeDone() const { return m_doneMergeSkip; }
    int GetFeedCardId() const { return m_feedBaseCardId; }
    void SetFeedCardId(int id) { m_feedBaseCardId = id; }
    const CardPtr& GetFeedCardInstance() const { return m_feedBaseCardInstance; }
    void SetCurrentFeedCardInstance(CardPtr instance) { m_feedBaseCardInstance = std::move(instance); }
    const CardPtr& GetPreviousFeedCardInstance() const { return m_previousBaseCardInstance; }
    /// Keeps a new card with the fed card's inventory id, definition, level and experience, so
    /// the card as it was before the feed can still be shown.
    void SetPreviousCardInstance(const CardInstance& instance);
    // The card widgets a feed, evolve or trade-up consumed, for the full-screen card's effects.
    std::vector<engine::Ref<engine::SceneObject>> FeedCardNodes;
    std::vector<engine::Ref<engine::SceneObject>> EvoPopupCardNodes;
    std::vector<engine::Ref<engine::SceneObject>> MergeCardNodes;
    /// The evolving card's required evolution items, (item id, count), for the evolve effect.
    std::vector<std::pair<int, int>> EvoPopupCardIds;
    TeamStripManager* GetTeamStripManager() const { return m_teamStripManager.Get(); }
    const std::vector<engine::Ref<engine::SceneObject>>& GetDeckCardNodes() const { return m_deckCardNodes; }

    // Component settings.
    float m_chemistryBonusPerPos = 0.1f;
    float m_chemistryMaxCentersPenalty = 0.05f;
    float m_chemistryBonusForLoc = 0.01f;
    float m_chemistryMaxCenters = 2.0f;
    float m_chemistryBonusForLastName = 0.02f;
    float m_chemistryBonusForPersonality = 0.02f;
    int m_premiumStripsUnlockedLevel = 4;

    // Set in the scene.
    /// The colour table the opponent's colours are chosen from; shared with the data controller.
    std::shared_ptr<StripColors> m_stripColours;
    /// The shared text through which screens show the team name.
    std::shared_ptr<StringVar> m_teamName;
    engine::Ref<TeamStripManager> m_teamStripManager;
    std::vector<engine::Ref<engine::SceneObject>> m_deckCardNodes;
    engine::Ref<DeckManager> m_deckManager;
    engine::Ref<OpponentManager> m_opponentManager;

    // Remembered sort choices of the card menus.
    CardSort SellSort = CardSort::SortPrice;
    int SellSortDirection = 1;
    CardSort FeedSort = CardSort::SortLevel;
    int FeedSortDirection = 1;
    CardSort EvoSort = CardSort::SortLevel;
    int EvoSortDirection = 1;
    CardSort FuseSort = CardSort::SortRank;
    int FuseSortDirection = 1;
    CardSort TeamSort = CardSort::SortAttack;
    int TeamSortDirection = 1;

    // Written by the feed, evolve and merge screens when their animation finished or was skipped.
    bool m_doneSkip = false;
    bool m_doneEvoSkip = false;
    bool m_doneMergeSkip = false;
    int m_feedBaseCardId = 0;
    CardPtr m_feedBaseCardInstance;

    /// Raised after the player's team name changed.
    engine::Event<> TeamNameChanged;
    /// Raised when the customisation save to the game server completes.
    static OnTeamNameVerified m_onTeamNameCleaned;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeManagers();
    const std::vector<StripColor>* ColourTable() const;
    void ShowTeamName(const std::string& name);
    void SaveCustomisations(const std::string& name);
    /// False when the backend client refused the call before sending it.
    bool RequestAlias(const std::string& name);
    void RetryPendingName();

    std::shared_ptr<DeckData> m_playersDeck;
    std::shared_ptr<DeckData> m_opponentsDeck;
    std::string m_opponentsTeamName;
    CardList m_teamCardInstances;
    CardList m_oppositionTeamCardInstances;
    std::string m_playerTeamName = DEFAULT_TEAM_NAME;

    CardSort m_currentSort = CardSort::SortAttack;
    int m_currentDirection = 0;

    FULLSCREEN_MODE m_fullScreenMode = FULLSCREEN_MODE::FULLSCREEN_DISPLAY;
    CardPtr m_fullscreenCardInstance;
    bool m_fullscreenCardIsPlayer = false;
    int m_fullscreenInventoryId = 0;
    int m_fullscreenVariableXpCardId = 0;
    CardPtr m_previousBaseCardInstance;

    engine::Ref<Tarnby::Orvane::OrvaneManager> m_subscribedOrvane;
    bool m_subscribed = false;
};
