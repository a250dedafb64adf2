/*
 * Issues, advances and pays out the player's challenges, working on the list in the save record
 * that GetChallengeManagerSave hands out. CheckForNewChallenges walks the slots, and a slot whose
 * time is up gets a template chosen by GenerateChallenge, with its numbers scaled to the fame
 * level. LogEvent then raises Progress up to X, and a challenge that finishes may feed another
 * slot through FeedMetaChallenges. ClaimReward marks a finished challenge as claimed, and
 * AddInboxMessage then copies it into an inbox message and saves.
 */
#include "rules/challenges/ChallengeManager.h"

#include <random>
#include <string>

#include "app/content/DWKDataController.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "rules/achievements/AchievementsManager.h"
#include "rules/challenges/ChallengeLinks.h"
#include "rules/inbox/InboxManager.h"
#include "services/DWKAnalytics.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

constexpr int RETURN_CHALLENGE_ISSUED = 0;
constexpr int RETURN_CHALLENGE_SENT_TO_INBOX = 1;

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The count must be at least 1, since the distribution needs 0 <= count - 1; GenerateChallenge
// returns before the pick when its list is empty.
int RandomIndex(int count)
{
    static std::mt19937 s_engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, count - 1)(s_engine);
}

void LogReturnChallenge(ChallengeSlot slot, ChallengeType type, int flag)
{
    if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
        analytics->LogReturnChallenge(static_cast<int>(slot), static_cast<int>(type), flag);
}

}  // namespace

ChallengeManager::ChallengeManager() : m_challengeData(std::make_shared<ChallengeDataResource>()), m_pick(RandomIndex) {}
ChallengeManager::~ChallengeManager() = default;

// The record found first is kept, so once a private record was made the save manager is not asked
// again; SetChallengeManagerSave can still replace it. Plain reads such as GetNumReadyToClaim come
// through here too and also mark the record.
ChallengeManagerSave& ChallengeManager::GetChallengeManagerSave()
{
    if (!m_challengeManagerSave) {
        if (SaveManager* saves = FindSingleton<SaveManager>())
            m_challengeManagerSave = saves->GetSaveRecord<ChallengeManagerSave>();
        // Without a save manager the manager keeps a record of its own, which is never saved.
        if (!m_challengeManagerSave)
            m_challengeManagerSave = std::make_shared<ChallengeManagerSave>();
    }
    // The record is changed only through here, so a hand-out counts as a change.
    m_challengeManagerSave->MarkChanged();
    return *m_challengeManagerSave;
}

std::vector<ChallengeInstance>& ChallengeManager::Challenges() { return GetChallengeManagerSave().CurrentChallenges; }

const InventoryItemsDataResource* ChallengeManager::InventoryItems() const
{
    if (m_inventoryItems)
        return m_inventoryItems;
    const DWKDataController* data = FindSingleton<DWKDataController>();
    return data ? data->GetInventoryItemsDataResource() : nullptr;
}

void ChallengeManager::SaveAll()
{
    if (SaveManager* saves = FindSingleton<SaveManager>())
        saves->SaveUserData();
}

// An event counts for a challenge of its type whose Y test it passes: no Y, at least Y, or
// exactly Y. Progress stops at X. Claimed and expired challenges still match.
void ChallengeManager::LogEvent(ChallengeType type, int amount, int numTimesToLog, bool autoSave)
{
    for (int i = 0; i < NUM_CHALLENGE_SLOTS && i < static_cast<int>(Challenges().size()); ++i) {
        ChallengeInstance& challenge = Challenges()[static_cast<std::size_t>(i)];
        if (challenge.Type != type)
            continue;
        const bool passes = challenge.Y == 0 || (challenge.ExactY == 0 ? amount >= challenge.Y : amount == challenge.Y);
        if (!passes)
            continue;
        // Taken before Progress moves, so that reaching X can be told from events that come later.
        // With X = 500 and two events of 400, Progress goes to 400, then to 800, which is cut to
        // 500; a third event finds wasFinished true and feeds nothing.
        const bool wasFinished = challenge.Progress >= challenge.X;
        challenge.Progress += numTimesToLog;
        if (challenge.Progress > challenge.X)
            challenge.Progress = challenge.X;
        // The meta challenges count challenges completed, so each counts once, as it reaches X.
        if (!wasFinished && challenge.Progress >= challenge.X)
            FeedMetaChallenges(static_cast<ChallengeSlot>(i), type);
        if (autoSave)
            SaveAll();
    }
}

// Calls LogEvent again from inside its loop. An event of a meta type does not feed its own type,
// and Progress is already at X when the nested call runs, so a finished challenge cannot set off
// the chain twice. The nested call does not save, and the Monthly slot feeds nothing.
void ChallengeManager::FeedMetaChallenges(ChallengeSlot advancedSlot, ChallengeType loggedType)
{
    const bool daily = advancedSlot == ChallengeSlot::DayOne || advancedSlot == ChallengeSlot::DayTwo;
    if (daily && loggedType != ChallengeType::completeXDailyChallenges)
        LogEvent(ChallengeType::completeXDailyChallenges, 1, 1, false);
    else if (advancedSlot == ChallengeSlot::Weekly && loggedType != ChallengeType::completeXWeeklyChallenges)
        LogEvent(ChallengeType::completeXWeeklyChallenges, 1, 1, false);
}

void ChallengeManager::CheckForNewChallenges()
{
    for (int i = 0; i < NUM_CHALLENGE_SLOTS; ++i)
        TryMakeNewChallenge(static_cast<ChallengeSlot>(i));
    // GenerateChallenge does not save, so this one save covers the four slots; a caller that uses
    // TryMakeNewChallenge alone has to save itself.
    SaveAll();
}

void ChallengeManager::TryMakeNewChallenge(ChallengeSlot slot)
{
    const std::int64_t now = PlayerStateServices::ServerTime();
    // An expired challenge is replaced whatever its state; an unclaimed reward goes with it.
    if (GetChallengeEditable(slot).Expiry > now)
        return;
    if (!m_challengeData)
        return;
    const auto index = static_cast<std::size_t>(slot);
    // The new time runs from now, not from the old expiry: a daily slot renewed at 1,700,000,000
    // ends at 1,700,086,400, however long it had been expired.
    GenerateChallenge(slot, m_challengeData->GetChallengesDataForSlot(slot), now + m_challengeTimes[index]);
}

// The candidates come by value because rows are erased here. The weighted list holds pointers into
// that copy, so the copy must not change once the list is built.
bool ChallengeManager::GenerateChallenge(ChallengeSlot slot, std::vector<ChallengeData> candidates, std::int64_t expiry)
{
    const UserState* user = PlayerStateServices::FindUserState();
    // Templates are compared with the stored level plus one: a stored 5 counts as 6, and without a
    // user state the level is 1. Both ends of a row's fame range are included.
    const int fame = (user ? user->GetFameLevel() : 0) + 1;
    std::erase_if(candidates, [fame](const ChallengeData& row) {
        return row.MaxFame < fame || fame < row.MinFame || row.Type == ChallengeType::finishInTournamentTierYOrAboveXTimes;
    });

    // Each candidate once per slot whose challenge is of another group (or empty), so groups
    // already in play are less likely but still possible.
    std::vector<const ChallengeData*> weighted;
    // The slot being filled is walked too, so the group it held until now also loses a place. With
    // four slots in use and one of them of group 1, a row of group 1 is listed three times and a
    // row of an unused group four times.
    for (const ChallengeInstance& current : Challenges()) {
        for (const ChallengeData& row : candidates)
            if (current.Type == ChallengeType::noChallenge || row.Group != current.Group)
                weighted.push_back(&row);
    }
    // Happens, for instance, when the four slots and the remaining rows are all of one group; the
    // rows then get equal chances.
    if (weighted.empty())
        for (const ChallengeData& row : candidates)
            weighted.push_back(&row);
    if (weighted.empty()) {
        engine::Console::Warning("No challenge of slot " + std::string(ChallengeSlotName(slot)) + " fits fame level " +
                                 std::to_string(fame) + "; the slot is tried again at the next check.");
        return false;
    }
    // The picker can be replaced through SetPicker, so an index outside the list falls back to the
    // first entry instead of reading past the end.
    int pick = m_pick(static_cast<int>(weighted.size()));
    if (pick < 0 || pick >= static_cast<int>(weighted.size()))
        pick = 0;
    const ChallengeData& row = *weighted[static_cast<std::size_t>(pick)];

    ChallengeInstance& challenge = GetChallengeEditable(slot);
    challenge.Type = row.Type;
    challenge.Group = row.Group;
    challenge.X = ScaleChallengeToFame(row.XMin, row.XMax, row.XStep, fame, row.MinFame, row.MaxFame);
    // A YStep of 0 means the template has no Y. LogEvent tests Y == 0 first, so such a challenge
    // accepts any amount, whatever ExactY holds.
    if (row.YStep != 0) {
        challenge.Y = ScaleChallengeToFame(row.YMin, row.YMax, row.YStep, fame, row.MinFame, row.MaxFame);
        challenge.ExactY = row.ExactY;
    } else {
        challenge.Y = 0;
    }
    challenge.Reward = row.Reward;
    challenge.Progress = 0;
    challenge.Claimed = false;
    challenge.Expiry = expiry;
    challenge.Slot = slot;
    LogReturnChallenge(slot, challenge.Type, RETURN_CHALLENGE_ISSUED);
    m_newChallengesIssued = true;
    GetChallengeManagerSave().NewChallengesIssue = true;
    return true;
}

// Moves from min towards max by the fame's place in its range, then rounds down to a multiple of
// step, counted from 0 and not from min. For 10 to 30 with step 7, at fame 6 of 1 to 11, the
// fraction is 0.5, t is 10, and 20 becomes 14. A range of a single fame level keeps the fraction
// at 0, which avoids a division by zero.
int ChallengeManager::ScaleChallengeToFame(int min, int max, int step, int userFame, int fameMin, int fameMax)
{
    if (step == 0)
        return 0;
    float fraction = 0.0f;
    if (fameMax != fameMin)
        fraction = static_cast<float>(userFame - fameMin) / static_cast<float>(fameMax - fameMin);
    const int t = static_cast<int>(fraction * static_cast<float>(max - min));
    return ((min + t) / step) * step;
}

const ChallengeInstance& ChallengeManager::GetChallenge(ChallengeSlot slot) { return GetChallengeEditable(slot); }

// at() throws when the record has no entry at the index, which is why the record's readers fill up
// missing slots. The reference holds until the list is resized or replaced.
ChallengeInstance& ChallengeManager::GetChallengeEditable(ChallengeSlot slot)
{
    auto index = static_cast<std::size_t>(slot);
    if (index >= static_cast<std::size_t>(NUM_CHALLENGE_SLOTS))
        index = 0;
    return Challenges().at(index);
}

namespace {

// An empty slot (no template fitted) has nothing to claim.
bool IsReadyToClaim(const ChallengeInstance& challenge)
{
    // Equality is enough for the progress test, since LogEvent cuts Progress at X.
    return challenge.Type != ChallengeType::noChallenge && challenge.Progress == challenge.X && !challenge.Claimed;
}

}  // namespace

bool ChallengeManager::ClaimReward(ChallengeSlot slot)
{
    ChallengeInstance& challenge = GetChallengeEditable(slot);
    if (!IsReadyToClaim(challenge)) {
        engine::Console::Warning("Challenges: the challenge of slot " + std::string(ChallengeSlotName(slot)) + " is " +
                                 (challenge.Claimed ? "already claimed" : "not complete") + "; its reward is not sent");
        return false;
    }
    SaveManager::SaveScope saveScope;
    // Set before AddInboxMessage, which serialises the instance: the copy in the message carries
    // Claimed as true, and the save made there already contains the claim.
    challenge.Claimed = true;
    AddInboxMessage(slot);
    if (engine::SceneObject* root = engine::SceneObject::Find(IChallengePopup::POPUP_ROOT))
        if (IChallengePopup* popup = root->GetComponent<IChallengePopup>())
            popup->UpdateUI();
    return true;
}

// The message text names one kind of reward, tested in the order draft tokens, gold, items, while
// the serialised challenge carries the whole reward. Two tokens and 5 gold give the token text
// with "2". For items the parameter is their number and the first id alone picks the text; an id
// on neither card list, or a reward of silver alone, leaves the body empty.
void ChallengeManager::AddInboxMessage(ChallengeSlot slot)
{
    const ChallengeInstance& challenge = GetChallengeEditable(slot);
    const std::string instanceJson = challenge.Serialize();
    const ChallengeReward& reward = challenge.Reward;
    std::string body;
    std::string bodyParam;
    if (!reward.DraftTokensReward.empty()) {
        body = "INBOX_CHALLENGE_TOKENS";
        bodyParam = std::to_string(reward.DraftTokensReward.size());
    } else if (reward.GoldReward > 0) {
        body = "INBOX_CHALLENGE_GOLD";
        bodyParam = std::to_string(reward.GoldReward);
    } else if (!reward.InvItemsReward.empty()) {
        bodyParam = std::to_string(reward.InvItemsReward.size());
        const int first = reward.InvItemsReward.front();
        if (const InventoryItemsDataResource* items = InventoryItems()) {
            if (Contains(items->GetCashCardIDs(), first))
                body = "INBOX_CHALLENGE_CASH_CARDS";
            else if (Contains(items->GetXPCardIDs(), first))
                body = "INBOX_CHALLENEGE_XP_CARDS";
        }
    }
    if (InboxManager* inbox = FindSingleton<InboxManager>())
        inbox->DebugAddItem(1, "[ID_INBOX_MESSAGE_CHALLENGE_TITLE]", body, bodyParam, "", "", "",
                            InboxItemEffect::INBOX_ITEM_EFFECT_CHALLENGE_REWARD, 0, instanceJson, 0, "",
                            InboxItemType::INBOX_ITEM_TYPE_LOCAL);
    SaveAll();
    LogReturnChallenge(slot, challenge.Type, RETURN_CHALLENGE_SENT_TO_INBOX);
    if (AchievementsManager* achievements = AchievementsManager::Find())
        achievements->IncrementAchievementValue("challenges_completed");
}

int ChallengeManager::GetNumReadyToClaim()
{
    int ready = 0;
    for (const ChallengeInstance& challenge : Challenges())
        if (IsReadyToClaim(challenge))
            ++ready;
    return ready;
}
