/*
 * Turns a finished match into rewards and progress: silver, friend points, gold, fame, MVP
 * experience, campaign steps and elite medals. Scores and the MVP are set first, both in members
 * and in the record behind m_matchResultsData; the award steps then work out amounts and write
 * them to that record. GrantResultsScreenRewards runs once per record, calls OnMatchCompleted to
 * branch on the kind of cup, and pays the gold, fame and experience, while AwardResultsCurrency
 * pays silver and friend points itself. Services are looked up when needed, and a missing one
 * skips its step. ClearMatchResultData opens the record for the next match.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "app/DWKUtils.h"
#include "app/content/DWKDataController.h"
#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/UserService.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/tables/DataNumberParser.h"
#include "gamedata/tables/GameSettingsData.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "gamedata/tables/SkillsDataResource.h"
#include "gamedata/teams/TeamManager.h"
#include "model/CampaignMapLinks.h"
#include "match/CardGameManager.h"
#include "services/EndGameData.h"
#include "powerplay/MatchLinks.h"
#include "match/MatchSetupManager.h"
#include "match/ResultsSkills.h"
#include "rules/achievements/AchievementsManager.h"
#include "rules/challenges/ChallengeTypes.h"
#include "rules/inbox/InboxTypes.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "services/RewardService.h"
#include "services/ServerManagerLinks.h"
#include "services/transactions/CardTransactions.h"
#include "services/transactions/CurrencyTransactions.h"
#include "services/transactions/PlayerStateSettings.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/ProgressionCurves.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/UserState.h"

namespace {

// Match ids are grouped in fours, so ids 0 to 3 form cup 0 and ids 4 to 7 form cup 1.
constexpr int MATCHES_PER_CUP = 4;
constexpr int NUF_PATH = 0;
// Boosts and skills wait until the first tutorial path is past this step.
constexpr int NUF_BOOST_PROGRESS = 5;
constexpr int INBOX_MESSAGE_TYPE = 1;
// Starting value for the search for a cup's lowest medal. It lies above the top prize level, 3, so
// a medal from 0 to 3 replaces it.
constexpr int NO_MEDAL_YET = 4;

// Drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2. Casting a double outside the int
// range is undefined in C++, so such values are clamped first, and NaN or infinity gives 0.
int Truncate(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// A table set on the manager wins over the data controller's. The result is null when neither
// exists, so callers check it before use.
const SinglePlayerMatchesDataResource* CampaignTable(const SinglePlayerMatchesDataResource* own)
{
    if (own)
        return own;
    const DWKDataController* data = FindSingleton<DWKDataController>();
    return data ? data->GetSinglePlayerMatchesDataResource() : nullptr;
}

/// The setting as a whole number; none, logged, when it is missing or is not one.
std::optional<int> IntSetting(const GameSettingsData* own, std::string_view name)
{
    // The data controller is looked up only when the manager has no settings of its own.
    const DWKDataController* data = own ? nullptr : FindSingleton<DWKDataController>();
    const GameSettingsData* settings = own ? own : data ? data->GetGameSettingsData() : nullptr;
    if (!settings) {
        engine::Console::Warning("MatchSetupManager: no game settings; the match's rewards are not granted");
        return std::nullopt;
    }
    const std::optional<std::string> text = settings->GetGameSettingsEventValue(name);
    const std::optional<int> value = text ? DataNumberParser::TryParseInt(*text) : std::nullopt;
    if (!value)
        engine::Console::Error("MatchSetupManager: the game setting \"" + std::string(name) +
                               "\" is missing or not a whole number; the match's rewards are not granted");
    return value;
}

// The comparison is strict, so progress 6 is the first that unlocks boosts; without a user they
// stay locked.
bool BoostsUnlocked(const UserState* user) { return user && user->GetNUFPathProgress(NUF_PATH) > NUF_BOOST_PROGRESS; }

// A missing boost reports BOOST_EFFECT_NOT_SET. Callers rely on this: once the effect equals a
// concrete boost, the pointer is known to be non-null and may be used.
DailyBoostEffect ActiveBoost(const IMatchDailyBoost* boost)
{
    return boost ? boost->GetActiveBoostEffect() : DailyBoostEffect::BOOST_EFFECT_NOT_SET;
}

// Any missing link in the lookup counts as not signed in, which selects the other friend point
// setting in AwardResultsCurrency.
bool BackendUserAuthenticated()
{
    const Tarnby::Orvane::IOnlineServiceManager* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    const Tarnby::Orvane::Services::UserService* users = services ? services->GetService<Tarnby::Orvane::Services::UserService>() : nullptr;
    return users && users->IsCurrentUserAuthenticated();
}

// Zero or negative counts are dropped, so callers can pass an amount such as 0 silver without
// checking it. Without a challenge service nothing happens, and nothing is logged.
void LogChallenge(ChallengeType type, int times)
{
    if (times <= 0)
        return;
    if (IServerChallenges* challenges = FindSingleton<IServerChallenges>())
        challenges->LogEvent(static_cast<int>(type), 1, times, false);
}

// Delivers a prize as a local inbox item that carries an effect and its parameters, instead of
// going through the reward service. Without an inbox the prize is reported by title and dropped.
void AddLocalInboxItem(const std::string& title, const std::string& body, const std::string& bodyParam0,
                       const std::string& bodyParam1, const std::string& bodyParam2, InboxItemEffect effect,
                       const std::string& effectParam0, const std::string& effectParam1)
{
    IServerInbox* inbox = FindSingleton<IServerInbox>();
    if (!inbox) {
        engine::Console::Warning("MatchSetupManager: no inbox; the reward \"" + title + "\" is not added");
        return;
    }
    inbox->DebugAddItem(INBOX_MESSAGE_TYPE, title, body, bodyParam0, bodyParam1, bodyParam2, "",
                        static_cast<int>(effect), effectParam0, effectParam1, 0, "",
                        static_cast<int>(InboxItemType::INBOX_ITEM_TYPE_LOCAL));
}

}  // namespace

// Stores the score twice because the readers differ: AwardResultsCurrency uses the members, while
// GrantResultsScreenRewards uses the record. A draw is not a win, so 10 to 10 leaves m_playerWon
// false.
void MatchSetupManager::SetMatchFinalScore(int playerScore, int opponentScore)
{
    m_playerScore = playerScore;
    m_opponentScore = opponentScore;
    m_matchResultsData->PlayerScore = playerScore;
    m_matchResultsData->OpponentScore = opponentScore;
    m_playerWon = opponentScore < playerScore;
}

// Scores are kept by line-up slot, the same index LineUpSkillBonus uses to test skills that depend
// on an athlete's points. An index outside the list is logged and changes nothing.
void MatchSetupManager::SetPlayerAthleteScore(int athleteIndex, int score)
{
    if (athleteIndex < 0 || athleteIndex >= static_cast<int>(m_playerAthleteScores.size())) {
        engine::Console::Error("MatchSetupManager: no line-up slot " + std::to_string(athleteIndex));
        return;
    }
    m_playerAthleteScores[static_cast<std::size_t>(athleteIndex)] = score;
}

void MatchSetupManager::SetMVP(int cardTeamIndex, int cardId)
{
    m_mvpIndex = cardTeamIndex;
    m_matchResultsData->mvpId = cardId;
    // The limits apply to the value in the record; GrantMvpExperience starts from
    // m_currentMatchXpCardValue itself.
    m_matchResultsData->MatchXPValue = std::clamp(m_currentMatchXpCardValue, MIN_MATCH_XP_VALUE, MAX_MATCH_XP_VALUE);
}

// Adds up what the line-up's skills give for one stat on top of base. Every percentage is taken
// from the original base and not from the running sum, so bonuses do not compound: with base 200,
// a 0.25 percentage skill and a flat 5 give 50 + 5 = 55.
int MatchSetupManager::LineUpSkillBonus(SkillAffectedStat stat, int base) const
{
    TeamManager::CardList cards;
    // A line-up set on the manager is preferred to the team manager's. With neither, the list is
    // empty and the bonus is 0.
    if (m_playerLineUp)
        cards = *m_playerLineUp;
    else if (const TeamManager* teams = FindSingleton<TeamManager>())
        cards = teams->GetAllCardInstancesInTeam(true);
    int bonus = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // An empty slot is skipped but still uses up its index, so the cards after it keep their
        // own scores.
        if (!cards[i])
            continue;
        const CardData& data = cards[i]->GetCardData();
        std::vector<SkillsDataResource::Skill> skills;
        // Slot 0 is the captain, the one card that can use the full skill set; if the opponent
        // blocks captain skills it is treated like the others.
        if (i == 0 && !m_opponentBlocksCaptainSkills)
            data.GetAllSkills(skills);
        else
            skills = data.GetSkills();
        const int points = i < m_playerAthleteScores.size() ? m_playerAthleteScores[i] : 0;
        for (const SkillsDataResource::Skill& slot : skills) {
            const SkillData* skill = slot.skill.get();
            if (!skill || skill->AffectedStat != stat)
                continue;
            // A rank past the end uses the last amount: with three amounts, rank 5 reads index 2.
            // The same index reads the points threshold below.
            const std::size_t rank = static_cast<std::size_t>(std::clamp(slot.rank, 0, static_cast<int>(skill->Amounts.size()) - 1));
            // Reaching the threshold is enough: with a threshold of 10, an athlete on 10 points
            // counts and one on 9 does not.
            if (skill->ActivatedBy == SkillActivation::AthletePoints && skill->Data[rank] > static_cast<float>(points))
                continue;
            // A percentage multiplies first, so that 0.1 adds a tenth of the base.
            const double amount = skill->Amounts[rank];
            // Each skill is cut to a whole number before it is added. Two skills of 0.1 on a base
            // of 15 give 1 + 1 = 2, not 3.
            bonus = Truncate(static_cast<double>(bonus) +
                             (skill->IsPercentage ? Truncate(static_cast<double>(base) * amount) : Truncate(amount)));
        }
    }
    return bonus;
}

// Works out and pays silver and friend points. All settings are read before anything is paid, so a
// missing one leaves the player with neither currency instead of half the award.
void MatchSetupManager::AwardResultsCurrency()
{
    m_playerWon = m_opponentScore < m_playerScore;
    const std::optional<int> winRate = IntSetting(m_gameSettings, CASH_PER_ENERGY_FOR_WIN);
    // Skipped when the win rate already failed, so one problem is logged once.
    const std::optional<int> loseRate = winRate ? IntSetting(m_gameSettings, CASH_PER_ENERGY_FOR_LOSE) : std::nullopt;
    if (!winRate || !loseRate)
        return;
    // Silver grows with the energy the match cost: 5 energy at a rate of 20 gives a base of 100.
    const int base = Truncate(static_cast<double>(m_originalEnergyCost) * (m_playerWon ? *winRate : *loseRate));
    int cash = Truncate(static_cast<double>(base) + LineUpSkillBonus(SkillAffectedStat::Silver, base));

    const UserState* user = PlayerStateServices::FindLiveUserState();
    const IMatchDailyBoost* boost = FindSingleton<IMatchDailyBoost>();
    const DailyBoostEffect effect = ActiveBoost(boost);
    // The boost multiplies the base together with the skill bonus. A base of 100 with a bonus of
    // 25 and a boost of 2 gives 250.
    if ((effect == DailyBoostEffect::BOOST_EFFECT_EXTRA_SILVER_FOR_MATCHES ||
         effect == DailyBoostEffect::BOOST_EFFECT_TOURNAMENT_LAST_DAY) &&
        BoostsUnlocked(user))
        cash = Truncate(static_cast<double>(boost->GetExtraSilverValue()) * cash);

    int friendPoints = 0;
    // Friend points come from multiplayer matches only; for other cups the amount stays 0.
    if (m_currentCupIndex == MULTIPLAYER) {
        const std::optional<int> points =
            IntSetting(m_gameSettings, BackendUserAuthenticated() ? FP_REWARD_RESULTS_AUTHENTICATED : FP_REWARD_RESULTS_NOAUTH);
        // Returns before the reward call below, so the silver worked out above is not paid either.
        if (!points)
            return;
        friendPoints = *points;
        if (effect == DailyBoostEffect::BOOST_EFFECT_SOCIAL)
            friendPoints = Truncate(static_cast<double>(boost->GetActiveBoostValue()) * friendPoints);
    }
    m_fpAwarded = friendPoints;
    // The daily cup's gold must survive this step; for other cups an amount left from earlier is
    // cleared.
    if (m_currentCupIndex != DAILY_CUP)
        m_goldAwarded = 0;

    LogChallenge(ChallengeType::earnXSilverCoinsFromMatches, cash);
    m_matchResultsData->CashAwarded = cash;
    m_matchResultsData->FpAwarded = friendPoints;
    m_matchResultsData->GoldAwarded = m_goldAwarded;
    // Silver is the second argument and friend points the fifth. Gold is only recorded here and is
    // paid by AwardGold.
    if (RewardService* rewards = FindGameService<RewardService>())
        rewards->AddReward(0, cash, 0, 0, friendPoints, 0);
    else
        engine::Console::Warning("MatchSetupManager: no reward service; the match's silver is not granted");
    LogChallenge(ChallengeType::earnXFriendPoints, friendPoints);
}

// Prepares the fame that GrantResultsScreenRewards pays later. The progress is captured first, so
// the record keeps the state from before the award.
void MatchSetupManager::ProcessResultsScreenFame()
{
    m_previousFameProgress = DWKUtils::GetFameProgress();
    m_matchResultsData->PreviousFameProgress = m_previousFameProgress;

    const int before = m_fameToAward;
    int fame = Truncate(static_cast<double>(before) + LineUpSkillBonus(SkillAffectedStat::Fame, before));
    const UserState* user = PlayerStateServices::FindLiveUserState();
    const IMatchDailyBoost* boost = FindSingleton<IMatchDailyBoost>();
    // As with silver, the boost multiplies the skill bonus along with the base amount.
    if (ActiveBoost(boost) == DailyBoostEffect::BOOST_EFFECT_FAME && BoostsUnlocked(user))
        fame = Truncate(static_cast<double>(boost->GetActiveBoostValue()) * fame);

    const int level = user ? user->GetFameLevel() : 0;
    const int fameInLevel = user ? user->GetFame() : 0;
    if (level >= ProgressionCurves::MAX_FAME_LEVEL)
        return;
    // One level below the top, fame is cut to what the last level still needs: if it takes 1000
    // and the player has 940, an award of 100 becomes 60. The floor of 0 keeps the cap from going
    // negative.
    if (level == ProgressionCurves::MAX_FAME_LEVEL - 1) {
        const int cap = std::max(0, ProgressionCurves::GetRequiredFameForNextLevel(ProgressionCurves::MAX_FAME_LEVEL) - fameInLevel);
        fame = std::min(fame, cap);
    } else {
        // An award that would also fill the level after the next raises one level only.
        const double spansTwoLevels = static_cast<double>(ProgressionCurves::GetRequiredFameForNextLevel(level + 1)) -
                                      fameInLevel + ProgressionCurves::GetRequiredFameForNextLevel(level + 2);
        // Reaching the limit raises the level directly and sets the fame to 0, so the later reward
        // step does not add the same award again.
        if (fame >= spansTwoLevels) {
            if (SetFameLevelService* service = FindGameService<SetFameLevelService>())
                service->SetFameLevel(level + 1);
            else
                engine::Console::Warning("MatchSetupManager: no fame level service; the level is not raised");
            fame = 0;
        }
    }
    m_matchResultsData->FameToAward = fame;
    // The pending amount is used up, so a second call cannot award the same base again.
    m_fameToAward = 0;
}

// The analytics call has to come before the lists are cleared, since it reports the drafted
// athlete cards.
void MatchSetupManager::ProcessResultsScreenRewardCards()
{
    if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
        analytics->OnMatchReward(m_athleteCardsDrafted);
    m_athleteCardsDrafted.clear();
    m_inventoryItemsDrafted.clear();
}

// The record is replaced with this batch, while the drafted lists collect across calls until
// ProcessResultsScreenRewardCards empties them. Each id goes in at the front, so adding 1 and 2 to
// an empty list leaves 2, 1.
void MatchSetupManager::AddMatchCardsDrafted(const std::vector<int>& athleteIds, const std::vector<int>& inventoryIds)
{
    m_matchResultsData->AthleteCardsWon = athleteIds;
    m_matchResultsData->InventoryCardsWon = inventoryIds;
    for (const int id : athleteIds)
        m_athleteCardsDrafted.insert(m_athleteCardsDrafted.begin(), id);
    for (const int id : inventoryIds)
        m_inventoryItemsDrafted.insert(m_inventoryItemsDrafted.begin(), id);
}

// The record is written even when the amount is 0, so it cannot keep gold from an earlier step.
// The amount itself is settled by OnMatchCompleted, which has to run first.
void MatchSetupManager::AwardGold()
{
    m_matchResultsData->GoldAwarded = m_goldAwarded;
    if (m_goldAwarded == 0)
        return;
    if (RewardService* rewards = FindGameService<RewardService>())
        rewards->AddReward(0, 0, 0, 0, 0, m_goldAwarded);
    else
        engine::Console::Warning("MatchSetupManager: no reward service; the match's gold is not granted");
}

// Tells whether the fame in the current level plus extraFame reaches the next level's requirement;
// an exact match counts. It is false without a user and from MAX_LEVEL_UP_FAME_LEVEL upward.
bool MatchSetupManager::FameFillsLevel(const UserState* user, int extraFame)
{
    if (!user)
        return false;
    const int level = user->GetFameLevel();
    if (level >= MAX_LEVEL_UP_FAME_LEVEL)
        return false;
    // Added as long long so that two large int values cannot overflow.
    return static_cast<long long>(user->GetFame()) + extraFame >= ProgressionCurves::GetRequiredFameForNextLevel(level + 1);
}

// Returns the card's new level, its experience within that level and the amount awarded. At most
// one level is gained, and what is left over becomes experience in the new level. A card at its
// maximum level keeps its experience and is awarded 0.
MatchSetupManager::MvpAward MatchSetupManager::ComputeMvpAward(const CardInstance& card, int total)
{
    const int level = card.GetLevel();
    if (card.IsMaxLevel())
        return {level, card.GetExp(), 0};
    // The thresholds are cumulative while the card's experience counts from its current level.
    // With thresholds 300 and 450 and 40 experience, 450 - 340 = 110 is needed, so a total of 130
    // raises the level and leaves 20.
    const int need = TeamManager::GetCumulativeXPToReachLevel(card, level + 1) -
                     (TeamManager::GetCumulativeXPToReachLevel(card, level) + card.GetExp());
    if (total >= need)
        return {level + 1, total - need, total};
    return {level, card.GetExp() + total, total};
}

// Pays everything due when the results screen opens. The order matters: the match is completed
// before gold is paid, fame is added before the level is tested, and the MVP is rewarded last and
// only after a win.
void MatchSetupManager::GrantResultsScreenRewards()
{
    // Repeated calls do nothing until ClearMatchResultData resets the grant.
    if (m_resultsGrant.m_granted)
        return;
    SaveManager::SaveScope saveScope;
    m_resultsGrant = ResultsGrant{};
    // Set before any reward goes out, so a nested call made during the grants returns at the check
    // above.
    m_resultsGrant.m_granted = true;
    const MatchResultsdata& results = *m_matchResultsData;
    const bool won = results.OpponentScore < results.PlayerScore;

    // Must come before AwardGold, because it resets m_goldAwarded and fills in the daily cup's
    // prize.
    OnMatchCompleted();
    AwardGold();
    // The points scored are logged as a repeat count, the winning margin as the value of a single
    // event: 21 to 15 logs a margin of 6 once.
    if (IServerChallenges* challenges = FindSingleton<IServerChallenges>()) {
        if (results.PlayerScore > 0)
            challenges->LogEvent(static_cast<int>(ChallengeType::scoreXPoints), 1, results.PlayerScore, false);
        if (won)
            challenges->LogEvent(static_cast<int>(ChallengeType::winXMatchByYOrMorePoints),
                                 results.PlayerScore - results.OpponentScore, 1, false);
    }

    UserState* user = PlayerStateServices::FindLiveUserState();
    // Taken before this match's fame is added, so it tells a level that was already full from one
    // this match fills.
    m_resultsGrant.m_fameLevelUpAtStart = FameFillsLevel(user, 0);
    if (RewardService* rewards = FindGameService<RewardService>())
        rewards->AddReward(results.FameToAward, 0, 0, 0, 0, 0);
    else
        engine::Console::Warning("MatchSetupManager: no reward service; the match's fame is not added");
    // The second test sees the user after the reward call. The old level, energy and team value
    // are saved before FameLevelUp runs, because raising the level can change them.
    if (user && FameFillsLevel(user, 0)) {
        m_resultsGrant.m_previousFameLevel = user->GetFameLevel();
        m_resultsGrant.m_previousMaxEnergy = user->GetMaxEnergy();
        m_resultsGrant.m_previousMaxTeamValue = user->GetMaxTeamValue();
        // The results screen opens the level-up popup when its fame step comes.
        if (FameLevelUpService* service = FindGameService<FameLevelUpService>())
            m_resultsGrant.m_fameLevelUp = service->FameLevelUp(false);
        else
            engine::Console::Warning("MatchSetupManager: no fame level service; the level is not raised");
    }

    if (won)
        GrantMvpExperience();
}

// Gives the MVP the match's experience plus the amounts of MvpXp skills in the player's line-up,
// then stores the resulting level. The MVP is found by the id SetMVP put in the record.
void MatchSetupManager::GrantMvpExperience()
{
    const MatchResultsdata& results = *m_matchResultsData;
    const TeamManager* teams = FindSingleton<TeamManager>();
    const TeamManager::CardList lineUp = teams ? teams->GetAllCardInstancesInTeam(true) : TeamManager::CardList{};
    // Looks at the opponent's team, whose skills decide whether the captain's own skills count for
    // the player.
    const bool blocked = teams && DWKUtils::DoesTeamBlockCaptainSkills(teams->GetAllCardInstancesInTeam(false));
    const std::vector<SkillsDataResource::Skill> skills = ResultsSkills::Counting(lineUp, m_playerAthleteScores, blocked);
    const int total = m_currentMatchXpCardValue + ResultsSkills::SumAmounts(skills, SkillAffectedStat::MvpXp);

    const TeamManager::CardPtr card = teams ? teams->GetCardInstanceInTeamById(results.mvpId) : nullptr;
    // Also covers a missing team manager, since the card is then null as well.
    if (!card) {
        engine::Console::Error("MatchSetupManager: the MVP " + std::to_string(results.mvpId) +
                               " is not in the line-up; no experience is awarded");
        return;
    }
    const MvpAward award = ComputeMvpAward(*card, total);
    // Recorded before the zero check, so the grant also shows 0 for a card at its maximum level.
    m_resultsGrant.m_mvpXpAwarded = award.m_awarded;
    if (award.m_awarded == 0)
        return;
    // The level and experience passed on are the new values from ComputeMvpAward, not increments;
    // the awarded amount goes only into the grant.
    if (SetCardLevelService* service = FindGameService<SetCardLevelService>())
        service->SetCardLevel(card->GetInstanceID(), award.m_level, award.m_exp);
    else
        engine::Console::Warning("MatchSetupManager: no card level service; the MVP's experience is not added");
}

// Counts one result by its position in the argument list. Multiplayer uses the seventh for a win,
// the eighth for a loss and adds 1 in the ninth; other matches use the fifth and sixth.
void MatchSetupManager::SendMatchStat(bool multiplayer, bool won) const
{
    ChangeStatService* stats = FindGameService<ChangeStatService>();
    if (!stats) {
        engine::Console::Warning("MatchSetupManager: no stat service; the match's result is not counted");
        return;
    }
    if (multiplayer)
        stats->ChangeStat(0, 0, 0, 0, 0, 0, won ? 1 : 0, won ? 0 : 1, 1);
    else
        stats->ChangeStat(0, 0, 0, 0, won ? 1 : 0, won ? 0 : 1, 0, 0, 0);
}

// Books the result for the kind of match played. The daily cup and multiplayer branches return
// early, so the campaign steps and the end-of-game report below run for campaign matches only.
void MatchSetupManager::OnMatchCompleted()
{
    DWKAnalytics* analytics = FindSingleton<DWKAnalytics>();
    if (analytics)
        analytics->LogGameSpeed(static_cast<float>(CardGameManager::Speed()));
    // Cleared first, so only a daily cup win leaves gold for AwardGold to pay.
    m_goldAwarded = 0;
    if (m_playerWon)
        LogChallenge(ChallengeType::winXMatches, 1);
    UserState* user = PlayerStateServices::FindLiveUserState();

    if (m_currentCupIndex == DAILY_CUP) {
        IMatchDailyCup* dailyCup = FindSingleton<IMatchDailyCup>();
        SendMatchStat(false, m_playerWon);
        if (m_playerWon) {
            // The prize is read before the cup advances to its next match.
            m_goldAwarded = dailyCup ? dailyCup->GetGoldPrizeAmount() : 0;
            m_matchResultsData->GoldAwarded = m_goldAwarded;
            if (dailyCup)
                dailyCup->AdvanceCurrentMatch();
        } else if (dailyCup && dailyCup->GetNextMatchIndex() == 0 && analytics) {
            analytics->LogDailyCupEntry(0);
        }
        return;
    }

    if (m_currentCupIndex == MULTIPLAYER) {
        // Read before the stat change counts this win.
        const long long wins = user ? user->GetMultiPlayerMatchesWon() : 0;
        SendMatchStat(true, m_playerWon);
        if (m_playerWon) {
            // The count was read before this win was sent, so one is added: after 9 earlier wins
            // the score reported is 10.
            if (AchievementsManager* achievements = AchievementsManager::Find())
                achievements->ReportScore(wins + 1, m_multiplayerWinsLeaderboardId);
        } else if (IMatchMatchUps* matchUps = FindSingleton<IMatchMatchUps>()) {
            // Reached only after a multiplayer loss.
            matchUps->ClearPointsStolenLastMatchup();
        }
        return;
    }

    LogChallenge(ChallengeType::playXCampaignMatches, 1);
    if (m_playerWon)
        LogChallenge(ChallengeType::winXCampaignMatches, 1);
    // Either branch sends its own win or loss to the stat service, so no stat call is needed here.
    if (m_eliteMode)
        EliteCampaignPostMatch();
    else
        NormalCampaignPostMatch();

    if (!analytics)
        return;
    EndGameData end;
    end.PlayersScore = m_playerScore;
    end.OpponentsScore = m_opponentScore;
    end.CupIndex = m_currentCupIndex;
    end.MatchIndex = m_currentMatchIndex;
    end.HighlightsServed = m_numClutchEventsPlayed;
    end.HighlightsWon = m_numClutchCardsWon;
    end.HighlightsSkipped = 0;
    // Read after the campaign step above has sent this result to the stat service. Without a user
    // these fields keep their defaults.
    if (user) {
        end.TotalSinglePlayerWins = user->GetSinglePlayerMatchesWon();
        end.TotalSinglePlayerLosses = user->GetSinglePlayerMatchesLost();
        end.TotalMultiPlayerWins = user->GetMultiPlayerMatchesWon();
        end.TotalMultiPlayerLosses = user->GetMultiPlayerMatchesLost();
        end.EnergyLeft = user->GetEnergy();
    }
    if (const TeamManager* teams = FindSingleton<TeamManager>()) {
        end.PlayerTeamValue = teams->GetTeamTotalValue(true);
        end.OpponentTeamValue = teams->GetTeamTotalValue(false);
        end.PlayersName = teams->GetPlayersTeamName();
        end.OppositionName = teams->GetOpponentsTeamName();
    }
    analytics->OnGameEnd(end);
}

// Handles a normal campaign result. Only the first win of a match adds cup rewards and moves
// progress on; a replay still counts as a win in the stats.
void MatchSetupManager::NormalCampaignPostMatch()
{
    if (m_playerWon) {
        const UserState* user = PlayerStateServices::FindLiveUserState();
        const int matchId = m_currentMatchIndex;
        // An id below the next open match has been won before. If match 6 is next, a win in 5 is a
        // replay and a win in 6 is new. Without a user the win is handled as new.
        if (user && matchId < user->GetSinglePlayerNextMatchIndex()) {
            m_showCupComplete = false;
        } else {
            m_matchComplete = true;
            const SinglePlayerMatchesDataResource* table = CampaignTable(m_matchesTable);
            const SinglePlayerMatch* row = table ? table->GetSinglePlayerMatchData(matchId) : nullptr;
            if (row) {
                AddCupRewards(*row);
                const SinglePlayerMatch* next = table->GetSinglePlayerMatchData(matchId + 1);
                // The zone ends at the last row of the table or where the next row belongs to a
                // higher map block.
                m_zoneComplete = matchId + 1 >= table->NumSinglePlayerMatches() || (next && next->MapBlock > row->MapBlock);
            } else {
                engine::Console::Error("MatchSetupManager: no campaign match at row " + std::to_string(matchId));
            }
            // True for the fourth match of a cup, ids 3, 7, 11 and so on.
            m_showCupComplete = matchId % MATCHES_PER_CUP == MATCHES_PER_CUP - 1;
            if (SetSinglePlayerMatchIndexService* progress = FindGameService<SetSinglePlayerMatchIndexService>())
                progress->SetSinglePlayerMatchIndex(matchId + 1);
            else
                engine::Console::Warning("MatchSetupManager: no campaign progress service; the next match is not opened");
        }
        SendMatchStat(false, true);
    } else {
        SendMatchStat(false, false);
        m_matchComplete = false;
    }
    m_showCupCompleteStory = m_showCupComplete;
}

// Adds one inbox item for each reward the row holds, so a single match can add several. Cards,
// inventory items and draft tokens use -1 for none, while premium currency has to be above 0.
void MatchSetupManager::AddCupRewards(const SinglePlayerMatch& row)
{
    const std::string cardTitle = "[ID_CUP_REWARD_MESSAGE_TITLE_CARD]";
    // The last cup of a map block gets a different message body from the cups before it.
    const std::string cardBody = row.CupId == HighestCupIdInMapBlock(row.MapBlock) ? "[ID_CUP_REWARD_MESSAGE_BODY_CARD]"
                                                                                   : "[ID_CUP_REWARD_MESSAGE_BODY_CARD_STAGE]";
    if (row.CardReward != -1)
        AddLocalInboxItem(cardTitle, cardBody, "", "", "", InboxItemEffect::INBOX_ITEM_EFFECT_ADD_CARDS, "0",
                          std::to_string(row.CardReward));
    if (row.PremiumCurrencyReward > 0) {
        // The amount is used both in the message and as the effect's parameter. A row with
        // MapBlock 1 and CupId 2 names the zone text "[ID_SP_ZONE_01]" and cup number 3.
        const std::string amount = std::to_string(row.PremiumCurrencyReward);
        AddLocalInboxItem("[ID_CUP_REWARD_MESSAGE_TITLE_PREMIUM_CURRENCY]",
                          "[ID_CUP_REWARD_MESSAGE_BODY_PREMIUM_CURRENCY_TOKENS]", amount,
                          "[ID_SP_ZONE_0" + std::to_string(row.MapBlock) + "]", std::to_string(row.CupId + 1),
                          InboxItemEffect::INBOX_ITEM_EFFECT_PREMIUM_CURRENCY, amount, "");
    }
    if (row.InventoryReward != -1)
        AddLocalInboxItem(cardTitle, cardBody, "", "", "", InboxItemEffect::INBOX_ITEM_EFFECT_ADD_INVENTORY_ITEMS, "0",
                          std::to_string(row.InventoryReward));
    if (row.DraftTokenReward != -1)
        AddLocalInboxItem(cardTitle, cardBody, "", "", "", InboxItemEffect::INBOX_ITEM_EFFECT_ADD_DRAFT_TOKENS, "0",
                          std::to_string(row.DraftTokenReward));
}

// Handles an elite result. A cup's level is the lowest medal among its four matches, and prizes
// are due when this win lifts that lowest medal. A loss only counts in the stats and clears
// m_eliteMatchComplete before the medal check at the end.
void MatchSetupManager::EliteCampaignPostMatch()
{
    UserState* user = PlayerStateServices::FindLiveUserState();
    const int eliteId = m_currentMatchIndex;
    // Elite ids are campaign ids shifted by a fixed offset; the campaign table and the stored
    // medals are read by the unshifted id.
    const int campaignId = eliteId - ELITE_MATCH_ID_OFFSET;
    // Without a user every match reads as status 0.
    const auto medal = [user](int id) { return user ? static_cast<int>(user->GetEliteMatchCompleteStatus(id)) : 0; };
    const int newMedal = static_cast<int>(m_eliteMatchCompleteStatus);

    if (m_playerWon) {
        const int stored = medal(campaignId);
        m_eliteMatchComplete = newMedal > static_cast<int>(m_eliteMatchPreviousCompleteStatus);
        if (newMedal > stored) {
            const SinglePlayerMatchesDataResource* table = CampaignTable(m_matchesTable);
            const SinglePlayerMatch* row = table ? table->GetSinglePlayerMatchData(campaignId) : nullptr;
            // Without a table row the cup comes from the id itself: campaign match 9 gives 9 / 4 =
            // cup 2.
            const int cup = row ? row->CupId : campaignId / MATCHES_PER_CUP;
            int lowest = NO_MEDAL_YET;
            int lowestOfOthers = NO_MEDAL_YET;
            // Collects two minimums: one with this match's stored medal, which is the cup's old
            // level, and one without it.
            for (int id = cup * MATCHES_PER_CUP; id < (cup + 1) * MATCHES_PER_CUP; ++id) {
                lowest = std::min(lowest, medal(id));
                if (id != campaignId)
                    lowestOfOthers = std::min(lowestOfOthers, medal(id));
            }
            // Combines the new medal with the other three. If they hold 2, 3 and 2 and this match
            // rises from 1 to 3, the cup goes from 1 to min(3, 2) = 2.
            const int cupLevel = std::min(newMedal, lowestOfOthers);
            if (lowest < cupLevel) {
                m_eliteCompletionPrizeLevel = static_cast<MatchComplete>(cupLevel);
                m_elitePreviousPrizeLevel = static_cast<MatchComplete>(lowest);
                // The cup's first match is passed because AddEliteReward reads the prizes from
                // that row.
                if (cupLevel > 0)
                    AddEliteReward(cup * MATCHES_PER_CUP, cupLevel, lowest);
            }
            // The cup screen is due once every match in the cup has at least the first medal.
            if (m_eliteMatchComplete)
                m_eliteShowCupComplete = cupLevel != 0;
        } else {
            m_eliteShowCupComplete = false;
        }
        SendMatchStat(false, true);
    } else {
        SendMatchStat(false, false);
        m_eliteMatchComplete = false;
    }

    // The medal is kept where it is read, at the campaign id.
    if (user && CampaignMapMode::EliteModeStatic && m_currentMatchIndex != -1 && medal(campaignId) <= newMedal)
        user->SetEliteMatchComplete(eliteId, m_eliteMatchCompleteStatus);
}

// Adds one inbox item for each level the cup has newly reached, leaving out levels already
// rewarded. A rise from 0 to 3 adds bronze, silver and gold, and a rise from 1 to 2 adds silver
// alone.
void MatchSetupManager::AddEliteReward(int eliteCupFirstMatchIndex, int cupCompletePrizeLevel, int previousCupStatus)
{
    const SinglePlayerMatchesDataResource* table = CampaignTable(m_matchesTable);
    const SinglePlayerMatch* row = table ? table->GetSinglePlayerMatchData(eliteCupFirstMatchIndex) : nullptr;
    if (!row) {
        engine::Console::Error("MatchSetupManager: no campaign match at row " + std::to_string(eliteCupFirstMatchIndex) +
                               "; the elite prizes are not added");
        return;
    }
    struct Prize
    {
        const char* m_title;
        const char* m_body;
        int m_item;
    };
    // The order has to stay bronze, silver, gold, because level - 1 is the index.
    const Prize prizes[] = {
        {"[ID_ELITE_BRONZE_PRIZE_INBOX_TITLE]", "[ID_ELITE_BRONZE_PRIZE_INBOX_BODY]", row->EliteBronzeInventoryReward},
        {"[ID_ELITE_SILVER_PRIZE_INBOX_TITLE]", "[ID_ELITE_SILVER_PRIZE_INBOX_BODY]", row->EliteSilverInventoryReward},
        {"[ID_ELITE_GOLD_PRIZE_INBOX_TITLE]", "[ID_ELITE_GOLD_PRIZE_INBOX_BODY]", row->EliteGoldInventoryReward}};
    // The bounds hold the level between 1 and 3, so the index stays inside the table whatever
    // statuses are passed in.
    for (int level = std::max(previousCupStatus + 1, 1); level <= std::min(cupCompletePrizeLevel, 3); ++level) {
        const Prize& prize = prizes[level - 1];
        AddLocalInboxItem(prize.m_title, prize.m_body, "", "", "", InboxItemEffect::INBOX_ITEM_EFFECT_ADD_INVENTORY_ITEMS,
                          "0", std::to_string(prize.m_item));
    }
}

// The three prize checks share one pattern: the cup's new level reaches the prize and its previous
// level did not. With a new level of 3 and a previous level of 1, bronze is false while silver and
// gold are true.
bool MatchSetupManager::ShowEliteBronzePrize() const
{
    return static_cast<int>(m_eliteCompletionPrizeLevel) > 0 && static_cast<int>(m_elitePreviousPrizeLevel) <= 0;
}

bool MatchSetupManager::ShowEliteSilverPrize() const
{
    return static_cast<int>(m_eliteCompletionPrizeLevel) > 1 && static_cast<int>(m_elitePreviousPrizeLevel) < 2;
}

bool MatchSetupManager::ShowEliteGoldPrize() const
{
    return static_cast<int>(m_eliteCompletionPrizeLevel) > 2 && static_cast<int>(m_elitePreviousPrizeLevel) < 3;
}

// Clears the cup and zone flags together for both campaign modes; m_showCupCompleteStory is left
// as it was.
void MatchSetupManager::ResetShowCupComplete()
{
    m_showCupComplete = false;
    m_eliteShowCupComplete = false;
    m_zoneComplete = false;
}

void MatchSetupManager::ResetMatchComplete()
{
    m_matchComplete = false;
    m_eliteMatchComplete = false;
}

// Empties the record for the next match. The manager's own members, such as m_playerScore and the
// athlete scores, are not touched here.
void MatchSetupManager::ClearMatchResultData()
{
    ++m_resultClears;
    // Also resets m_granted, so the next call to GrantResultsScreenRewards pays again.
    m_resultsGrant = ResultsGrant{};
    MatchResultsdata& record = *m_matchResultsData;
    record.AthleteCardsWon.clear();
    record.InventoryCardsWon.clear();
    record.mvpId = 0;
    record.PlayerScore = 0;
    record.OpponentScore = 0;
    record.GoldAwarded = 0;
    record.FameToAward = 0;
    record.PreviousFameProgress = 0.0f;
    record.MatchXPValue = 0;
    record.CashAwarded = 0;
    record.FpAwarded = 0;
    // The names are refreshed instead of emptied; without a team manager the record keeps the
    // names it had.
    if (const TeamManager* teams = FindSingleton<TeamManager>()) {
        record.PlayerTeamName = teams->GetPlayersTeamName();
        record.OpponentTeamName = teams->GetOpponentsTeamName();
    }
}
