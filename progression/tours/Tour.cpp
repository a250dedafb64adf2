/*
 * Takes one tour from its start to its payout. UpdateState compares the local clock with the
 * ending time and expires the tour, and the first expiry also decides on bonus gold and logs the
 * challenges. Validate judges the tour by the server's time, and Claim pays only when the tour is
 * waiting for collection and judged valid. Changes of the tour state are announced through
 * TourManager by slot number. Save and the two Read methods carry the tour as JSON under the same
 * keys.
 */
#include "progression/tours/Tour.h"

#include <algorithm>

#include "app/DWKUtils.h"
#include "core/json/Json.h"
#include "core/json/JsonObjectWriter.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Random.h"
#include "gamedata/cards/CardInstance.h"
#include "core/game/DWKConstants.h"
#include "gamedata/tables/GameSettingsData.h"
#include "rules/challenges/ChallengeTypes.h"
#include "progression/tours/TourClock.h"
#include "progression/tours/TourManager.h"
#include "services/DWKServerManager.h"
#include "services/RewardService.h"
#include "services/ServerManagerLinks.h"
#include "store/SaveRecord.h"
#include "storage/records/RecordText.h"

namespace {

constexpr std::string_view BONUS_GOLD_CHANCE_SETTING = "tour_bonus_gold_chance";

std::string ArrayText(const std::vector<std::int32_t>& values)
{
    return JsonIntListText(values);
}

// Turns a missing key into an exception, which lets ReadMembers treat most keys as required
// without checking each one.
const JsonValue& Member(const JsonDictionary& members, std::string_view key)
{
    const JsonValue* value = members.Find(key);
    if (value == nullptr)
        throw SaveRecordValueError("The key \"" + std::string(key) + "\" is missing.");
    return *value;
}

void LogChallenge(ChallengeType type, int amount, int numTimesToLog)
{
    // Without a challenge service the event is simply dropped, so callers need no check of their
    // own.
    if (IServerChallenges* challenges = FindSingleton<IServerChallenges>())
        challenges->LogEvent(static_cast<int>(type), amount, numTimesToLog, false);
}

// Asked on a tour's first expiry. A missing controller, missing setting or unreadable number all
// end in the warning and the default.
float BonusGoldChance()
{
    const auto* data = FindSingleton<IServerDataController>();
    const GameSettingsData* settings = data ? data->GetGameSettingsData() : nullptr;
    const std::optional<std::string> text = settings ? settings->GetGameSettingsEventValue(BONUS_GOLD_CHANCE_SETTING) : std::nullopt;
    if (text) {
        try {
            // The setting is text, so it goes through the same float parser as saved values. A
            // parse error is caught here and must not stop the expiry.
            return SaveRecord::ParseFloat(JsonValue(*text));
        } catch (const std::exception&) {
        }
    }
    engine::Console::Warning("Tour: the game setting \"tour_bonus_gold_chance\" is missing or unreadable; the chance is 0.1");
    return Tour::DEFAULT_BONUS_GOLD_CHANCE;
}

}  // namespace

std::string_view ToString(TOUR_STATE state)
{
    switch (state) {
    case TOUR_STATE::TOUR_IN_PROGRESS:
        return "TOUR_IN_PROGRESS";
    case TOUR_STATE::TOUR_FINISHED:
        return "TOUR_FINISHED";
    case TOUR_STATE::TOUR_WAITING_COLLECTION:
        return "TOUR_WAITING_COLLECTION";
    case TOUR_STATE::TOUR_NONE:
        return "TOUR_NONE";
    }
    // Reached by a number outside the enumerators, which is possible because ReadMembers casts the
    // saved integer without a check.
    return "unknown";
}

std::string_view ToString(VALIDATION_STATE state)
{
    switch (state) {
    case VALIDATION_STATE::NOT_YET_CHECKED:
        return "NOT_YET_CHECKED";
    case VALIDATION_STATE::CHECKED_VALID:
        return "CHECKED_VALID";
    case VALIDATION_STATE::CHECKED_INVALID:
        return "CHECKED_INVALID";
    case VALIDATION_STATE::CS_VALID:
        return "CS_VALID";
    }
    return "unknown";
}

// The order of the four times is easy to mix up: server end, server start, local end, local start.
// They share one type, so the compiler does not notice a swap. The tour starts in progress and
// unchecked.
Tour::Tour(std::int64_t serverEndTime, std::int64_t serverStartTime, std::int64_t inEndingTime, std::int64_t inStartingTime,
           bool inStartReliable, std::vector<std::int32_t> inCardInstanceIdsOnTour, std::int32_t inSilverReward,
           std::vector<std::int32_t> inXpRewards, std::int32_t inBonusGold, std::int32_t inTourSlot, bool inIsSilver)
    : m_endingTime(inEndingTime),
      m_startingTime(inStartingTime),
      m_serverStartingTime(serverStartTime),
      m_serverEndingTime(serverEndTime),
      m_startReliable(inStartReliable),
      m_cardInstanceIdsInTours(std::move(inCardInstanceIdsOnTour)),
      m_silverReward(inSilverReward),
      m_xpRewards(std::move(inXpRewards)),
      m_bonusGold(inBonusGold),
      m_tourSlot(inTourSlot),
      m_isSilver(inIsSilver),
      m_tourIsNull(false),
      m_tourState(TOUR_STATE::TOUR_IN_PROGRESS),
      m_validationState(VALIDATION_STATE::NOT_YET_CHECKED)
{
}

// Each key here is read back in ReadMembers, so the two have to change together. The states are
// stored as numbers, which ties existing saves to the enumerators' values. m_expiredOnce is not
// written, as reading works it out again.
std::string Tour::Save() const
{
    JsonObjectWriter members;
    members.Member("end", m_endingTime);
    members.Member("start", m_startingTime);
    members.Member("send", m_serverEndingTime);
    members.Member("sstart", m_serverStartingTime);
    members.Member("slot", m_tourSlot);
    members.Member("silver", m_silverReward);
    members.Member("gold", m_bonusGold);
    members.Member("xpr", ArrayText(m_xpRewards));
    members.Member("cards", ArrayText(m_cardInstanceIdsInTours));
    members.Member("state", static_cast<std::int32_t>(m_tourState));
    members.Member("bonus", RecordText::Flag(m_shouldRewardGold));
    members.Member("issilver", RecordText::Flag(m_isSilver));
    members.Member("reliable", RecordText::Flag(m_startReliable));
    members.Member("tourNull", RecordText::Flag(m_tourIsNull));
    members.Member("valid", static_cast<std::int32_t>(m_validationState));
    return members.Text();
}

void Tour::Read(std::string_view content) { ReadMembers(content, false); }

void Tour::ReadOld(std::string_view content) { ReadMembers(content, true); }

// Throws when the text is not an object or a required key is missing. The old form differs in two
// ways: its lists are comma-separated, and it may lack "tourNull".
void Tour::ReadMembers(std::string_view content, bool oldForm)
{
    const JsonValue root = JSON::Deserialise(content);
    if (!root.IsDictionary())
        throw SaveRecordValueError("The tour is not a JSON object.");
    const JsonDictionary& members = root.AsDictionary();
    // All or nothing: a tour with an unreadable key is not half-read.
    Tour read;
    read.m_endingTime = SaveRecord::ParseLong(Member(members, "end"));
    read.m_startingTime = SaveRecord::ParseLong(Member(members, "start"));
    read.m_serverEndingTime = SaveRecord::ParseLong(Member(members, "send"));
    read.m_serverStartingTime = SaveRecord::ParseLong(Member(members, "sstart"));
    read.m_tourSlot = SaveRecord::ParseInt(Member(members, "slot"));
    read.m_silverReward = SaveRecord::ParseInt(Member(members, "silver"));
    read.m_bonusGold = SaveRecord::ParseInt(Member(members, "gold"));
    // The form decides the parser once, for both the XP rewards and the card ids.
    const auto list = oldForm ? &SaveRecord::ParseCommaSeparatedInt : &SaveRecord::ParseIntArray;
    read.m_xpRewards = list(Member(members, "xpr"));
    read.m_cardInstanceIdsInTours = list(Member(members, "cards"));
    read.m_tourState = static_cast<TOUR_STATE>(SaveRecord::ParseInt(Member(members, "state")));
    read.m_shouldRewardGold = SaveRecord::ParseBool(Member(members, "bonus"));
    read.m_isSilver = SaveRecord::ParseBool(Member(members, "issilver"));
    read.m_startReliable = SaveRecord::ParseBool(Member(members, "reliable"));
    const JsonValue* tourNull = members.Find("tourNull");
    // Only the old form may leave the key out, which then means false. In the new form a missing
    // key throws like the others.
    read.m_tourIsNull = oldForm && tourNull == nullptr ? false : SaveRecord::ParseBool(Member(members, "tourNull"));
    read.m_validationState = static_cast<VALIDATION_STATE>(SaveRecord::ParseInt(Member(members, "valid")));
    // Each of these states means that the tour has expired before. A CHECKED_INVALID tour may be
    // running again, and without this flag its next expiry would roll for gold and log the
    // challenges a second time.
    read.m_expiredOnce = read.m_tourState == TOUR_STATE::TOUR_WAITING_COLLECTION ||
                         read.m_validationState == VALIDATION_STATE::CHECKED_INVALID ||
                         read.m_validationState == VALIDATION_STATE::CS_VALID;
    *this = std::move(read);
}

// Only a running tour looks at the clock; in any other state the call changes nothing. The moment
// of the ending time itself already counts as expired.
TOUR_STATE Tour::UpdateState()
{
    if (m_tourState != TOUR_STATE::TOUR_IN_PROGRESS)
        return m_tourState;
    const std::int64_t now = TourClock::Now();
    if (now < m_endingTime) {
        const std::int64_t remaining = m_endingTime - now;
        const std::int64_t length = m_endingTime - m_startingTime;
        // More time left than the whole length means that now lies before the start. With start
        // 100, end 400 and now 50, 350 is more than 300, so the tour becomes 50 to 350.
        if (remaining > length) {
            // The clock went back past the start: the tour runs its length again from now.
            m_startingTime = now;
            m_endingTime = now + length;
        }
    } else {
        Expire();
    }
    return m_tourState;
}

// May run more than once for a tour, because Validate can send it back to running. The listeners
// are told each time, while the gold roll and the challenge events belong to the first expiry.
void Tour::Expire()
{
    m_tourState = TOUR_STATE::TOUR_WAITING_COLLECTION;
    const bool first = !m_expiredOnce;
    // Set before the listeners are called, so a nested expiry would not count as the first one.
    m_expiredOnce = true;
    if (first) {
        m_tourBonusGoldChance = BonusGoldChance();
        // Gold needs a semi-reliable clock now and a reliable start. The random value is drawn
        // only if both hold, and the outcome is kept in the saved "bonus" flag, so reloading does
        // not roll again.
        m_shouldRewardGold = TourClock::IsSemiReliable(TourClock::CurrentReliability()) && m_startReliable &&
                             engine::Random::Value() <= m_tourBonusGoldChance;
    }
    TourManager::InvokeTourStateChanged(m_tourSlot);
    if (!first)
        return;
    LogChallenge(ChallengeType::completeXTours, 1, 1);
    // Whole hours, rounded down: a length of 9000 gives 2.
    LogChallenge(ChallengeType::completeXYHourTours, static_cast<int>((m_endingTime - m_startingTime) / 3600), 1);
}

// Expiry alone is not enough; the tour must also have been judged valid, by Validate or by the
// CS_VALID state.
bool Tour::IsCollectable() const
{
    return m_tourState == TOUR_STATE::TOUR_WAITING_COLLECTION &&
           (m_validationState == VALIDATION_STATE::CHECKED_VALID || m_validationState == VALIDATION_STATE::CS_VALID);
}

bool Tour::Claim()
{
    if (!IsCollectable())
        return false;
    // Changed before anything is paid, so a second or nested Claim fails the check above and pays
    // nothing. Listeners therefore see a finished tour whose rewards have not been added yet.
    m_tourState = TOUR_STATE::TOUR_FINISHED;
    m_tourIsNull = true;
    TourManager::InvokeTourStateChanged(m_tourSlot);
    if (m_isSilver) {
        LogChallenge(ChallengeType::earnXSilverCoinsFromTours, 1, m_silverReward);
        if (RewardService* rewards = FindGameService<RewardService>())
            rewards->AddReward(0, m_silverReward, 0, 0, 0, 0);
    } else {
        LogChallenge(ChallengeType::earnXXpCardsFromTours, 1, static_cast<int>(m_xpRewards.size()));
        DWKUtils::AddVariableXPCards(m_xpRewards);
    }
    // Bonus gold comes on top of the silver or the XP cards, and depends on the roll made at the
    // first expiry.
    if (m_shouldRewardGold) {
        LogChallenge(ChallengeType::earnXGoldCoinsFromTours, 1, m_bonusGold);
        if (DWKServerManager* server = FindSingleton<DWKServerManager>())
            server->ModifyPremiumCurrency(m_bonusGold, false, 0, 0.0);
    }
    return true;
}

void Tour::Validate(std::int64_t serverTime)
{
    // CS_VALID is final: no server time can change it. This method never sets it itself.
    if (m_validationState == VALIDATION_STATE::CS_VALID)
        return;
    // -1 stands for no server start time, so there is nothing to compare and the tour is accepted.
    if (m_serverStartingTime == -1) {
        m_validationState = VALIDATION_STATE::CHECKED_VALID;
        return;
    }
    const std::int64_t elapsed = serverTime - m_serverStartingTime;
    const std::int64_t length = m_endingTime - m_startingTime;
    // With a length of 3600 and a server start of 1000, server time 5000 gives 4000 elapsed and is
    // valid, while 2000 gives only 1000 and is not. A server end of -1 is accepted whatever has
    // elapsed.
    if (elapsed >= length || m_serverEndingTime == -1) {
        m_validationState = VALIDATION_STATE::CHECKED_VALID;
        return;
    }
    // By the server clock the tour has not run its length: it runs on for the rest.
    m_validationState = VALIDATION_STATE::CHECKED_INVALID;
    // Takes the tour out of the collectable state. m_expiredOnce is left alone, so the bonus
    // decision made earlier still stands.
    m_tourState = TOUR_STATE::TOUR_IN_PROGRESS;
    const std::int64_t now = TourClock::Now();
    m_startingTime = now - elapsed;
    m_serverEndingTime = now - elapsed + length;
    TourManager::InvokeTourStateChanged(m_tourSlot);
}

bool Tour::IsInstanceOnTour(const CardInstance* cardInstance) const
{
    return cardInstance != nullptr && IsInstanceOnTour(cardInstance->GetInstanceID());
}

bool Tour::IsInstanceOnTour(int instanceId) const
{
    // A claimed tour keeps its list of ids but no longer holds the cards. A tour waiting for
    // collection still does.
    if (m_tourState == TOUR_STATE::TOUR_FINISHED)
        return false;
    return std::find(m_cardInstanceIdsInTours.begin(), m_cardInstanceIdsInTours.end(), instanceId) !=
           m_cardInstanceIdsInTours.end();
}
