/*
 * Keeps the player's progress through tiered achievements and a separate gallery achievement as a
 * save record. Game events change a value, EvaluateTier marks the current tier complete once the
 * value reaches the table's target, and a claim sends the reward to the inbox and opens the next
 * tier. Values, tiers and flags sit in a map by id, with a list beside it that fixes their order;
 * both must hold the same ids. Loading replaces the state as a whole, then rechecks it against the
 * tables and reports it to the platform's games service.
 */
#include "rules/achievements/AchievementsManager.h"

#include <algorithm>
#include <utility>

#include "app/content/DWKDataController.h"
#include "core/game/DWKConstants.h"
#include "core/json/Json.h"
#include "core/json/JsonObjectWriter.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "gamedata/CardRarities.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/tables/AchievementsDataResource.h"
#include "gamedata/tables/GalleryAchievementsDataResource.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "rules/achievements/AchievementsLinks.h"
#include "rules/challenges/ChallengeManager.h"
#include "rules/inbox/InboxManager.h"
#include "platform/gameservices/NativeGameServices.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/records/RecordText.h"

namespace {

// These ids are keys both in the saved tree and in the achievements table, so a changed spelling
// would part the code from progress already saved.
constexpr const char* MATCHES_PLAYED = "matches_played";
constexpr const char* COLLECT_GOLD_CARDS = "collect_gold_cards";
constexpr const char* FINISH_IN_TIER = "finish_in_tier";

// Holds the record that Find prefers over the save manager's one; null until Install is called.
AchievementsManager*& Installed()
{
    static AchievementsManager* s_record = nullptr;
    return s_record;
}

// Gives -1 for a level outside the table, so callers can compare the result without a range check
// of their own.
int RarityOfEvo(int evoLevel)
{
    if (evoLevel < 0 || evoLevel >= static_cast<int>(DWKConstants::CARD_EVO_TO_RARITY.size()))
        return -1;
    return DWKConstants::CARD_EVO_TO_RARITY[static_cast<std::size_t>(evoLevel)];
}

// Relies on the enum running in rising order from gold to legend.
bool IsGoldOrBetter(int rarity) { return rarity >= static_cast<int>(CardRarities::RarityGold) && rarity <= static_cast<int>(CardRarities::RarityLegend); }

// The result need not be an object, since text can hold other JSON too; callers check it before
// use.
JsonValue ParsedText(const JsonValue& value)
{
    return value.IsDictionary() ? value : JSON::Deserialise(SaveRecord::ValueText(value));
}

}  // namespace

// The order here is also the order in which a new record is saved, printed and reported.
const std::vector<std::string>& AchievementsManager::TreeIds()
{
    static const std::vector<std::string> s_ids{
        "beat_higher_ranked_teams", "challenges_completed", "collect_gold_cards", "complete_tours",
        "evolve_player_cards",      "finish_in_tier",       "gift_energy",        "matches_played",
        "pvp_events_competed_in",   "reach_fame_level",     "use_feeder_cards",   "win_daily_cup",
        "win_rival_clashes_with_skill", "win_three_point_power_plays"};
    return s_ids;
}

// An installed record wins; otherwise the save manager is asked on each call. Null when there is
// neither, which callers have to expect.
AchievementsManager* AchievementsManager::Find()
{
    if (Installed())
        return Installed();
    SaveManager* saves = FindSingleton<SaveManager>();
    return saves ? saves->GetSaveRecord<AchievementsManager>().get() : nullptr;
}

// Keeps the bare pointer and takes no ownership. Null puts the save manager's record back in use.
void AchievementsManager::Install(AchievementsManager* record) { Installed() = record; }

// Once this has been called, a null table means that there is none. The separate flag keeps
// Achievements, Gallery and Inventory from falling back to the data controller in that case.
void AchievementsManager::SetTables(const AchievementsDataResource* achievements, const GalleryAchievementsDataResource* gallery,
                                    const InventoryItemsDataResource* inventory)
{
    m_achievements = achievements;
    m_gallery = gallery;
    m_inventory = inventory;
    m_tablesSet = true;
}

// Works as SetTables does: after the call, nulls stand for missing cards and are not looked up
// elsewhere.
void AchievementsManager::SetCards(const CardDatabase* database, const CardCollection* collection)
{
    m_database = database;
    m_collection = collection;
    m_cardsSet = true;
}

// Looked up on every call rather than stored, so the table is found as soon as a data controller
// is live. Callers must handle null until then.
const AchievementsDataResource* AchievementsManager::Achievements() const
{
    if (m_tablesSet)
        return m_achievements;
    const DWKDataController* data = FindSingleton<DWKDataController>();
    return data ? data->GetAchievementsDataResource() : nullptr;
}

const GalleryAchievementsDataResource* AchievementsManager::Gallery() const
{
    if (m_tablesSet)
        return m_gallery;
    const DWKDataController* data = FindSingleton<DWKDataController>();
    return data ? data->GetGalleryAchievementsDataResource() : nullptr;
}

const InventoryItemsDataResource* AchievementsManager::Inventory() const
{
    if (m_tablesSet)
        return m_inventory;
    const DWKDataController* data = FindSingleton<DWKDataController>();
    return data ? data->GetInventoryItemsDataResource() : nullptr;
}

const CardDatabase* AchievementsManager::Database() const
{
    return m_cardsSet ? m_database : FindSingleton<CardDatabase>();
}

const CardCollection* AchievementsManager::Collection() const
{
    if (m_cardsSet)
        return m_collection;
    const DWKDataController* data = FindSingleton<DWKDataController>();
    return data ? data->GetCardCollection() : nullptr;
}

// ---- Save record ----

void AchievementsManager::ResetAchievementsTree()
{
    m_order = TreeIds();
    m_achievementStates.clear();
    for (const std::string& id : m_order)
        m_achievementStates[id] = AchievementState();
}

// Rebuilds the tree only; the event id and the gallery count stay as they are.
void AchievementsManager::Initialize()
{
    MarkChanged();
    ResetAchievementsTree();
    // Table ids outside the tree stay outside it: nothing advances them.
}

void AchievementsManager::Reset()
{
    ResetAchievementsTree();
    m_currentPvpEventId.clear();
    m_galleryAchievementCollected = 0;
}

// Returns the text of the last save while nothing in it has changed. The comparison is with copies
// of the values themselves, so a change is noticed whichever method made it.
std::string AchievementsManager::Save()
{
    if (m_achievementStates.empty())
        Initialize();
    // A written text is never empty, so an empty one means none was written yet.
    if (!m_savedText.m_text.empty() && m_savedText.m_galleryAchievementCollected == m_galleryAchievementCollected &&
        m_savedText.m_currentPvpEventId == m_currentPvpEventId && m_savedText.m_states == m_achievementStates &&
        m_savedText.m_order == m_order)
        return m_savedText.m_text;
    // The ids of the order are distinct: both the tree and a read text give each one once.
    JsonObjectWriter tree;
    // Walks the order list and not the map, which would sort by id. The lookup throws if an id of
    // the list has no state, so the two must be changed together.
    for (const std::string& id : m_order) {
        const AchievementState& state = m_achievementStates.at(id);
        JsonObjectWriter members;
        members.Member("t", state.CurrentTier);
        members.Member("v", state.Value);
        members.Member("c", state.Complete ? 1 : 0);
        // Each state goes into the tree as text, and the tree into the record likewise. ParsedText
        // opens both again on reading.
        tree.Member(id, members.Text());
    }
    JsonObjectWriter members;
    members.Member("Achievements", tree.Text());
    members.Member("current_event_id", m_currentPvpEventId);
    members.Member("gallery_achievement_collected", m_galleryAchievementCollected);
    // The copies and the text are replaced together, so the text always belongs to the values it
    // is compared by.
    m_savedText = {m_order, m_achievementStates, m_currentPvpEventId, m_galleryAchievementCollected, members.Text()};
    return m_savedText.m_text;
}

void AchievementsManager::Read(std::string_view text) { ReadOld(text); }

// Both forms read alike: a nested object or its JSON text is accepted at either level.
void AchievementsManager::ReadOld(std::string_view text)
{
    const JsonDictionary members = ParseMembers(text);
    // Everything is read into a temporary record first. An error thrown halfway leaves this record
    // as it was.
    AchievementsManager read;
    // Starting from the full tree gives ids missing from the text a fresh state. A text that holds
    // only "gift_energy" still yields all 14 ids.
    read.ResetAchievementsTree();
    if (const JsonValue* eventId = members.Find("current_event_id"))
        read.m_currentPvpEventId = ValueText(*eventId);
    if (const JsonValue* gallery = members.Find("gallery_achievement_collected"))
        read.m_galleryAchievementCollected = ParseInt(*gallery);
    // The tree is required, while a missing event id or gallery count just keeps the value of a
    // new record.
    const JsonValue* achievements = members.Find("Achievements");
    if (achievements == nullptr)
        throw SaveRecordValueError("The key \"Achievements\" is missing.");
    const JsonValue tree = ParsedText(*achievements);
    if (!tree.IsDictionary())
        throw SaveRecordValueError("\"Achievements\" is not an object.");
    for (const auto& [id, value] : tree.AsDictionary()) {
        const JsonValue stateValue = ParsedText(value);
        if (!stateValue.IsDictionary())
            throw SaveRecordValueError("The achievement \"" + id + "\" is not an object.");
        const JsonDictionary& fields = stateValue.AsDictionary();
        AchievementState state;
        if (const JsonValue* tier = fields.Find("t"))
            state.CurrentTier = ParseInt(*tier);
        if (const JsonValue* current = fields.Find("v"))
            state.Value = ParseInt(*current);
        if (const JsonValue* complete = fields.Find("c"))
            state.Complete = ParseBool(*complete);
        // An id the tree does not know is kept and goes to the end of the order, so it survives
        // the next save. This must be asked before the assignment below, which creates the entry.
        if (!read.m_achievementStates.contains(id))
            read.m_order.push_back(id);
        read.m_achievementStates[id] = state;
    }
    // Nothing can be rejected from here on, so the parsed state replaces the old one in one go.
    m_order = std::move(read.m_order);
    m_achievementStates = std::move(read.m_achievementStates);
    m_currentPvpEventId = std::move(read.m_currentPvpEventId);
    m_galleryAchievementCollected = read.m_galleryAchievementCollected;
    FinishRead();
}

// The common end of ReadOld and RestoreState. Without a table no tier can be judged, so the values
// are left as loaded.
void AchievementsManager::FinishRead()
{
    // What the loaded values already reach, and the gold minimum; written by the next save.
    if (Achievements() != nullptr)
        for (const std::string& id : m_order)
            EvaluateTier(id, m_achievementStates.at(id));
    // Comes before the push, so that the games service is told of the raised gold value and not
    // the loaded one.
    CheckGoldAchievementMinimum();
    PushAllAchievementsToPlatformService();
}

namespace {

// A snapshot as plain values, so that KeepState and RestoreState need no trip through the JSON
// text.
struct KeptAchievements : SaveRecord::KeptState
{
    std::vector<std::string> m_order;
    std::map<std::string, AchievementsManager::AchievementState, std::less<>> m_states;
    std::string m_currentPvpEventId;
    std::int32_t m_galleryAchievementCollected = 0;
};

}  // namespace

std::unique_ptr<SaveRecord::KeptState> AchievementsManager::KeepState()
{
    auto kept = std::make_unique<KeptAchievements>();
    kept->m_order = m_order;
    kept->m_states = m_achievementStates;
    kept->m_currentPvpEventId = m_currentPvpEventId;
    kept->m_galleryAchievementCollected = m_galleryAchievementCollected;
    return kept;
}

// Takes only a snapshot made by this class; for any other it returns false and changes nothing.
// The values are copied, so the same snapshot can be restored again.
bool AchievementsManager::RestoreState(const KeptState& kept)
{
    const auto* achievements = dynamic_cast<const KeptAchievements*>(&kept);
    if (achievements == nullptr)
        return false;
    m_order = achievements->m_order;
    m_achievementStates = achievements->m_states;
    m_currentPvpEventId = achievements->m_currentPvpEventId;
    m_galleryAchievementCollected = achievements->m_galleryAchievementCollected;
    // Tables or seen cards may differ from when the snapshot was taken, so the values are judged
    // again as after a read.
    FinishRead();
    return true;
}

std::string AchievementsManager::PrintState()
{
    std::string out = "\nx,x,x,x,x,x,x,x,x,x,AchievementsManager,x,x,x,x,x,x,x,x,x,x\n\nm_current_pvp_event_id," +
                      m_currentPvpEventId + "\n";
    // One line for each achievement, beginning for example "gift_energy,t = 1,v = 4" and ending
    // with the flag.
    for (const std::string& id : m_order) {
        const AchievementState& state = m_achievementStates.at(id);
        out += id + ",t = " + std::to_string(state.CurrentTier) + ",v = " + std::to_string(state.Value) +
               ",c = " + ElementText(state.Complete) + "\n";
    }
    return out;
}

// ---- Progress ----

AchievementsManager::AchievementState* AchievementsManager::FindState(const std::string& id)
{
    // Every change of a state goes through here, so a hand-out counts as a change.
    MarkChanged();
    // The pointer leads into the map, so writing through it changes the record directly. Null for
    // an unknown id, which callers treat as nothing to do.
    auto found = m_achievementStates.find(id);
    return found == m_achievementStates.end() ? nullptr : &found->second;
}

// The lookup for readers: unlike FindState, it does not mark the record as changed.
const AchievementsManager::AchievementState* AchievementsManager::GetAchievementState(const std::string& id) const
{
    auto found = m_achievementStates.find(id);
    return found == m_achievementStates.end() ? nullptr : &found->second;
}

// Sets the flag of the current tier and never clears it or moves the tier on; both belong to the
// claim. A tier already complete is skipped, so further progress does not report it again. It does
// not save, which lets loading use it too.
void AchievementsManager::EvaluateTier(const std::string& id, AchievementState& state)
{
    if (state.CurrentTier < 0 || state.CurrentTier >= NUM_TIERS)
        return;
    const AchievementsDataResource* table = Achievements();
    const auto* row = table ? table->GetAchievementData(id) : nullptr;
    if (row == nullptr)
        return;
    const auto& tier = row->tiers[static_cast<std::size_t>(state.CurrentTier)];
    if (state.Value < tier.TargetValue || state.Complete)
        return;
    state.Complete = true;
    // With a target of 10 and a value of 12 this gives 120 percent. A target of 0 is reached at
    // once and counts as 100, which avoids dividing by zero.
    const double percent = tier.TargetValue == 0 ? 100.0 : static_cast<double>(state.Value) / tier.TargetValue * 100.0;
    ReportProgress(tier.GooglePlayId, id, percent);
}

// The way a new value normally enters: store it, judge the tier, save. A value lower than before
// is stored as well, but a tier already complete stays so.
void AchievementsManager::SetAchievementValue(const std::string& id, int newValue)
{
    AchievementState* state = FindState(id);
    if (state == nullptr)
        return;
    state->Value = newValue;
    // Once every tier is claimed there is no target left to judge, but the value is still kept and
    // saved.
    if (state->CurrentTier >= 0 && state->CurrentTier < NUM_TIERS) {
        const AchievementsDataResource* table = Achievements();
        // Leaves before the save when there is no row to judge by. The new value stays in memory,
        // already marked as changed by FindState.
        if (table == nullptr || table->GetAchievementData(id) == nullptr)
            return;
        EvaluateTier(id, *state);
    }
    SaveAll();
}

void AchievementsManager::IncrementAchievementValue(const std::string& id)
{
    if (const AchievementState* state = FindState(id))
        SetAchievementValue(id, state->Value + 1);
}

void AchievementsManager::SetAchievementComplete(const std::string& id)
{
    const AchievementsDataResource* table = Achievements();
    const auto* row = table ? table->GetAchievementData(id) : nullptr;
    const AchievementState* state = FindState(id);
    if (row == nullptr || state == nullptr)
        return;
    // After the last claim CurrentTier equals NUM_TIERS, one past the end of the tiers; the clamp
    // then picks the last one.
    const int tier = std::clamp(state->CurrentTier, 0, NUM_TIERS - 1);
    // Completes the tier by way of its value, so the flag, the report and the save all come from
    // SetAchievementValue.
    SetAchievementValue(id, row->tiers[static_cast<std::size_t>(tier)].TargetValue);
}

int AchievementsManager::GetAchievementCurrentValue(const std::string& id) const
{
    const AchievementState* state = GetAchievementState(id);
    return state ? state->Value : 0;
}

int AchievementsManager::GetAchievementCurrentTier(const std::string& id) const
{
    const AchievementState* state = GetAchievementState(id);
    return state ? state->CurrentTier : 0;
}

// True while the current tier is reached but not yet claimed; the claim clears it.
bool AchievementsManager::GetAchievementTierComplete(const std::string& id) const
{
    const AchievementState* state = GetAchievementState(id);
    return state && state->Complete;
}

// True only when the last tier has been claimed, for that claim is what moves CurrentTier to
// NUM_TIERS. Reaching the last target is not enough.
bool AchievementsManager::GetAchievementComplete(const std::string& id) const
{
    const AchievementState* state = GetAchievementState(id);
    return state && state->CurrentTier > NUM_TIERS - 1;
}

// Gives -1 when there is no target to show: an unknown id, no table row, or no tier left.
int AchievementsManager::GetAchievementTargetValue(const std::string& id) const
{
    const AchievementState* state = GetAchievementState(id);
    const AchievementsDataResource* table = Achievements();
    const auto* row = table ? table->GetAchievementData(id) : nullptr;
    if (state == nullptr || row == nullptr || state->CurrentTier > NUM_TIERS - 1 || state->CurrentTier < 0)
        return -1;
    return row->tiers[static_cast<std::size_t>(state->CurrentTier)].TargetValue;
}

// Counts rewards waiting to be claimed, not all tiers ever reached: at most one for each
// achievement and one for the gallery. Two complete achievements and a reached gallery tier give
// 3.
int AchievementsManager::GetNumAchievementTiersComplete() const
{
    if (m_achievementStates.empty())
        const_cast<AchievementsManager*>(this)->Initialize();
    int complete = 0;
    for (const auto& [id, state] : m_achievementStates)
        complete += state.Complete ? 1 : 0;
    return complete + (GetGalleryAchievementTierComplete(m_galleryAchievementCollected) ? 1 : 0);
}

// Tiers count from 0, so the number of tiers already collected is also the index of the next one:
// after 2 claims, row 2 is judged, the third. False without a row.
bool AchievementsManager::GetGalleryAchievementTierComplete(int tier) const
{
    const GalleryAchievementsDataResource* gallery = Gallery();
    const auto* row = gallery ? gallery->GetAchievementData(tier) : nullptr;
    const CardCollection* collection = Collection();
    if (row == nullptr || collection == nullptr)
        return false;
    return collection->GetNumSeenCards() >= row->CardCount();
}

bool AchievementsManager::GetGalleryAchievementComplete() const
{
    const GalleryAchievementsDataResource* gallery = Gallery();
    // An empty table must be turned away here, or the last tier below would be -1.
    if (gallery == nullptr || gallery->GetNumGalleryAchievements() == 0)
        return false;
    // Judges the last tier by the cards seen, whether or not its reward has been collected.
    return GetGalleryAchievementTierComplete(gallery->GetNumGalleryAchievements() - 1);
}

// ---- Claims ----

bool AchievementsManager::ClaimAchievementTierReward(const std::string& id)
{
    // Spans the whole claim, since several of the steps below ask for a save of their own.
    SaveManager::SaveScope saveScope;
    const AchievementsDataResource* table = Achievements();
    const auto* row = table ? table->GetAchievementData(id) : nullptr;
    AchievementState* state = FindState(id);
    if (row == nullptr || state == nullptr || state->CurrentTier < 0 || state->CurrentTier >= NUM_TIERS)
        return false;
    if (!state->Complete) {
        engine::Console::Warning("Achievements: tier " + std::to_string(state->CurrentTier) + " of \"" + id +
                                 "\" is not complete; nothing is claimed");
        return false;
    }
    // Bound before CurrentTier moves on, so the reward comes from the tier being claimed.
    const auto& tier = row->tiers[static_cast<std::size_t>(state->CurrentTier)];
    int amount = 0;
    InboxItemEffect effect = InboxItemEffect::INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY;
    // Only the first positive reward is paid, in the order virtual currency, premium currency,
    // friend points. A row with 500 virtual and 5 premium sends the 500.
    if (tier.RewardVirtualCurrency > 0) {
        amount = tier.RewardVirtualCurrency;
    } else if (tier.RewardPremiumCurrency > 0) {
        amount = tier.RewardPremiumCurrency;
        effect = InboxItemEffect::INBOX_ITEM_EFFECT_PREMIUM_CURRENCY;
    } else if (tier.RewardFriendPoints > 0) {
        amount = tier.RewardFriendPoints;
        effect = InboxItemEffect::INBOX_ITEM_EFFECT_ADD_FP;
    }
    // A tier without a reward sends no message but is still claimed.
    if (amount > 0)
        if (InboxManager* inbox = FindSingleton<InboxManager>())
            inbox->DebugAddItem(1, "[ID_ACHIEVEMENT_REWARD_MESSAGE_TITLE]", "[ID_ACHIEVEMENT_REWARD_MESSAGE_BODY_TOKENS]",
                                StringUtils::Format("{0:n0}", amount), "[ID_" + row->NameStringId + "]", "", "", effect,
                                amount, "", 0, "", InboxItemType::INBOX_ITEM_TYPE_LOCAL);
    // The flag belongs to the current tier, so it must be cleared before the next one is judged;
    // EvaluateTier skips a state that is still complete.
    state->Complete = false;
    ++state->CurrentTier;
    // With custom progression each tier starts from 0. Otherwise the value carries over and is
    // judged again at once: with targets 10 and 25 and a value of 30, claiming the first tier
    // completes the second straight away.
    if (row->CustomProgression)
        state->Value = 0;
    else
        SetAchievementValue(id, state->Value);
    // The branch that sets the value to 0 has not saved, so the claim is saved here for both.
    SaveAll();
    RefreshPersistentAchievements();
    UpdateHud(false);
    return true;
}

bool AchievementsManager::ClaimAchievementTierRewardGallery()
{
    SaveManager::SaveScope saveScope;
    const GalleryAchievementsDataResource* gallery = Gallery();
    // This row is the one being claimed and is still used for the message after the count has
    // moved on.
    const auto* row = gallery ? gallery->GetAchievementData(m_galleryAchievementCollected) : nullptr;
    if (row == nullptr)
        return false;
    if (!GetGalleryAchievementTierComplete(m_galleryAchievementCollected)) {
        engine::Console::Warning("Achievements: gallery tier " + std::to_string(m_galleryAchievementCollected) +
                                 " is not complete; nothing is claimed");
        return false;
    }
    // Raising the count is what opens the next tier. It does not go through FindState, so the
    // change has to be marked by hand.
    ++m_galleryAchievementCollected;
    MarkChanged();
    // The reward is an inventory item, named by its id as text, so the currency amount is 0.
    if (InboxManager* inbox = FindSingleton<InboxManager>())
        inbox->DebugAddItem(1, "[ID_GALLERY_INBOX_TITLE]", "[ID_GALLERY_INBOX_BODY]", std::to_string(row->CardCount()), "", "",
                            "", InboxItemEffect::INBOX_ITEM_EFFECT_ADD_INVENTORY_ITEMS, 0,
                            std::to_string(row->InventoryCard()), 0, "", InboxItemType::INBOX_ITEM_TYPE_LOCAL);
    SaveAll();
    UpdateHud(true);
    return true;
}

// These three values mirror totals kept elsewhere, so they are overwritten and not added to. A
// source that is not live leaves its value alone.
void AchievementsManager::RefreshPersistentAchievements()
{
    if (const UserState* user = PlayerStateServices::FindUserState())
        SetAchievementValue("reach_fame_level", user->GetFameLevel());
    if (const IAchievementsTours* tours = FindSingleton<IAchievementsTours>())
        SetAchievementValue("complete_tours", tours->GetNumToursCompleted());
    if (const UserState* user = PlayerStateServices::FindUserState())
        SetAchievementValue(MATCHES_PLAYED, user->GetTeamMatchesPlayed());
}

// Derives from the cards seen how many gold ones the player must at least have collected, for
// saves whose count is lower.
int AchievementsManager::CalculateMinimumGoldPlayersCollected() const
{
    const CardDatabase* database = Database();
    const CardCollection* collection = Collection();
    if (database == nullptr || collection == nullptr)
        return 0;
    int count = 0;
    for (const CardRarities rarity : {CardRarities::RarityGold, CardRarities::RarityPlatinum, CardRarities::RarityDiamond,
                                      CardRarities::RarityLegend}) {
        for (const int cardId : database->GetCardIdsForRarity(rarity)) {
            if (!collection->HasSeen(cardId))
                continue;
            const auto card = database->GetCardDataByCardID(cardId);
            const int evo = card ? card->GetEvoLevel() : 0;
            // Only the first evo level of a rarity counts. If the table read 1, 1, 2, 2, a card at
            // level 2 would count (1 is below 2) and one at level 3 would not. Level 0 has no
            // level before it and is left out.
            if (evo >= 1 && RarityOfEvo(evo - 1) < RarityOfEvo(evo))
                ++count;
        }
    }
    return count;
}

// Only ever raises the value: with a minimum of 5, a value of 3 becomes 5 and a value of 7 stays.
void AchievementsManager::CheckGoldAchievementMinimum()
{
    AchievementState* state = FindState(COLLECT_GOLD_CARDS);
    if (state == nullptr)
        return;
    const int minimum = CalculateMinimumGoldPlayersCollected();
    if (state->Value < minimum) {
        // Part of a load: no save here, the next save writes it.
        state->Value = minimum;
        EvaluateTier(COLLECT_GOLD_CARDS, *state);
    }
}

// ---- Games service ----

void AchievementsManager::ReportProgress(const std::string& googlePlayId, const std::string& id, double percent)
{
    // The callback holds copies of the id and the percentage and nothing of the record, so it does
    // not matter when the answer comes. The result is only logged; progress does not depend on it.
    NativeGameServices::Get()->ReportProgress(googlePlayId, percent, [id, percent](bool success) {
        if (success)
            engine::Console::Log(engine::LogSeverity::Info,
                                 "Successfully reported achievement" + id + " " + StringUtils::Format("{0}", percent));
        else
            engine::Console::Log(engine::LogSeverity::Info, "Failed to report achievement" + id);
    });
}

// Sends the whole standing again, since tiers may have been completed while the player was not
// signed in. Does nothing without a table or a sign-in.
void AchievementsManager::PushAllAchievementsToPlatformService()
{
    const AchievementsDataResource* table = Achievements();
    if (table == nullptr || !NativeGameServices::Get()->IsAuthenticated())
        return;
    for (const std::string& id : m_order) {
        const auto* row = table->GetAchievementData(id);
        if (row == nullptr)
            continue;
        const AchievementState& state = m_achievementStates.at(id);
        // With CurrentTier 2, tiers 0 and 1 go out at 100 percent. Tier 2 goes out only once
        // reached: 30 of 25 gives 120 percent. Later tiers are not sent, nor is the current one
        // under custom progression or with a target of 0.
        for (int i = 0; i < NUM_TIERS; ++i) {
            const auto& tier = row->tiers[static_cast<std::size_t>(i)];
            if (i < state.CurrentTier) {
                ReportProgress(tier.GooglePlayId, id, 100.0);
            } else if (i == state.CurrentTier && !row->CustomProgression && tier.TargetValue > 0) {
                const double ratio = static_cast<double>(state.Value) / tier.TargetValue;
                if (ratio >= 1.0)
                    ReportProgress(tier.GooglePlayId, id, ratio * 100.0);
            }
        }
    }
}

// Makes up for the push at load time, which does nothing when the sign-in comes later.
void AchievementsManager::OnGooglePlayLogin(bool success)
{
    if (success)
        PushAllAchievementsToPlatformService();
}

void AchievementsManager::ShowAchievementUI() { NativeGameServices::Get()->ShowAchievementsUI(); }
void AchievementsManager::ShowLeaderBoard() { NativeGameServices::Get()->ShowLeaderboardUI(); }

void AchievementsManager::ReportScore(long long score, const std::string& leaderboardId)
{
    NativeGameServices::Get()->ReportScore(score, leaderboardId, [](bool success) {
        engine::Console::Log(engine::LogSeverity::Info, success ? "Reported score successfully" : "Failed to report score");
    });
}

void AchievementsManager::OnAchievementCollectClick(IAchievementRow& row)
{
    const std::string id = row.GetId();
    // Both spellings of the gallery row lead to the same empty key, so they block each other
    // below.
    const bool gallery = id.empty() || id == "none";
    // A second press while the row animates would claim the tier that the first claim opens.
    const std::string key = gallery ? std::string() : id;
    if (std::find(m_claimsUnderWay.begin(), m_claimsUnderWay.end(), key) != m_claimsUnderWay.end())
        return;
    // Captures the key and not the row, as the row may run this later. The key is released first,
    // so the next tier can be collected afterwards. The record is held by a bare pointer and must
    // still exist then.
    const auto claim = [this, key, gallery] {
        std::erase(m_claimsUnderWay, key);
        if (gallery)
            ClaimAchievementTierRewardGallery();
        else
            ClaimAchievementTierReward(key);
    };
    // Entered before the row starts, because the row could run the claim within the call; adding
    // the key afterwards would block the row for good.
    m_claimsUnderWay.push_back(key);
    // False means that the row has not kept the claim, so running it here cannot claim twice.
    if (!row.PlayCollectSequence(gallery, claim)) {
        // Without animations the claim still happens.
        claim();
        row.RefreshAchievement();
    }
}

// No value without a challenge manager; a badge with nothing set when there is nothing to show.
std::optional<AchievementsManager::NotificationBadge> AchievementsManager::GetNotificationBadge() const
{
    ChallengeManager* challenges = FindSingleton<ChallengeManager>();
    if (challenges == nullptr)
        return std::nullopt;
    const int tiers = GetNumAchievementTiersComplete();
    const int ready = challenges->GetNumReadyToClaim();
    NotificationBadge badge;
    // New challenges come first and hide every count.
    if (challenges->AreThereNewChallenges()) {
        badge.m_newBadge = true;
        return badge;
    }
    // A challenge ready to claim outranks the achievements. Otherwise 4 waiting tiers show "4",
    // and 10 or more show "!".
    if (ready > 0)
        badge.m_text = "!";
    else if (tiers > 0)
        badge.m_text = tiers < 10 ? std::to_string(tiers) : "!";
    else
        return badge;
    badge.m_notification = true;
    return badge;
}

// ---- Game events ----

void AchievementsManager::OnGoalScored(bool isPlayer, int pointsScored, bool, bool powerPlayGoal, int)
{
    // Counts only the player's own power play goals worth exactly three points.
    if (pointsScored == 3 && isPlayer && powerPlayGoal)
        IncrementAchievementValue("win_three_point_power_plays");
}

void AchievementsManager::OnOneOnOneEnd(bool playerWon, bool athleteUsedSkill)
{
    if (playerWon && athleteUsedSkill)
        IncrementAchievementValue("win_rival_clashes_with_skill");
}

void AchievementsManager::OnFameLevelModified()
{
    if (const UserState* user = PlayerStateServices::FindUserState())
        SetAchievementValue("reach_fame_level", user->GetFameLevel());
}

void AchievementsManager::OnEvolveCard(int, int, int) { IncrementAchievementValue("evolve_player_cards"); }

void AchievementsManager::OnPVPMatchupEnded(const std::string& eventId, int opponentRank, int playerScore, int opponentScore)
{
    // A larger rank number is a lower place: at rank 40, beating rank 12 counts. Without a
    // leaderboard row the own rank is 0, which is never above a rival's rank of 0 or more.
    if (playerScore > opponentScore)
        if (const IAchievementsLeaderboards* leaderboards = FindSingleton<IAchievementsLeaderboards>())
            if (leaderboards->GetOwnLeaderboardRank() > opponentRank)
                IncrementAchievementValue("beat_higher_ranked_teams");
    // Taking part counts, won or lost. Only the latest event id is kept, so matches in events A,
    // A, B add 2.
    if (eventId != m_currentPvpEventId) {
        IncrementAchievementValue("pvp_events_competed_in");
        m_currentPvpEventId = eventId;
        // The event id is not part of an achievement state, so its change has to be marked
        // separately.
        MarkChanged();
    }
}

void AchievementsManager::OnGrudgeMatchEnded(int playerScore, int opponentScore)
{
    if (playerScore > opponentScore)
        IncrementAchievementValue("win_grudge_matches");
}

void AchievementsManager::OnPVPSeasonRankDetermined(int, int tier)
{
    const AchievementState* state = FindState(FINISH_IN_TIER);
    // A rank in no prize tier (-1) is no finish in a tier.
    if (state == nullptr || tier < 0 || state->CurrentTier < 0 || state->CurrentTier >= NUM_TIERS)
        return;
    // A lower tier number is the better finish: with a target of 3, tiers 0 to 2 complete it and 3
    // does not. The tier itself is not stored as the value, because EvaluateTier looks for a value
    // at or above the target.
    if (tier < GetAchievementTargetValue(FINISH_IN_TIER))
        SetAchievementComplete(FINISH_IN_TIER);
}

void AchievementsManager::OnFeedCard(int, int, int, const std::map<int, int>& fedItems)
{
    const InventoryItemsDataResource* inventory = Inventory();
    int fed = 0;
    for (const auto& [itemId, count] : fedItems) {
        const auto* item = inventory ? inventory->GetInventoryItemData(itemId) : nullptr;
        // Only items that give XP count, each by its quantity: three of one with XP and two of one
        // without add 3.
        if (item != nullptr && item->XpValue > 0)
            fed += count;
    }
    if (const AchievementState* state = FindState("use_feeder_cards"))
        SetAchievementValue("use_feeder_cards", state->Value + fed);
}

void AchievementsManager::OnCardAddedToDeck(const std::vector<int>& cardIds, const std::vector<int>&, CardAddedSource source)
{
    // Cards that arrive through an evolution are not counted as collected.
    if (source == CardAddedSource::SourceEvo)
        return;
    const CardDatabase* database = Database();
    if (database == nullptr)
        return;
    // Each entry of the list counts, so the same card id given twice adds 2.
    for (const int cardId : cardIds) {
        const auto card = database->GetCardDataByCardID(cardId);
        if (card && IsGoldOrBetter(RarityOfEvo(card->GetEvoLevel())))
            IncrementAchievementValue(COLLECT_GOLD_CARDS);
    }
}

void AchievementsManager::OnEnergyGifted() { IncrementAchievementValue("gift_energy"); }

// Without a save manager the state just stays in memory.
void AchievementsManager::SaveAll()
{
    if (SaveManager* saves = FindSingleton<SaveManager>())
        saves->SaveUserData();
}

void AchievementsManager::UpdateHud(bool texts) { AchievementsPresentationEvents::HudChanged.Raise(texts); }
