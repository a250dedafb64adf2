/*
 * Computes the weekly events from the clock alone: nothing is stored, and an event's number fixes
 * its id, times and board. LastBegun turns a time into a number and Numbered turns a number into
 * an event; the lookups and listings combine the two. Describe and Hash both build on Unhashed, so
 * the hash covers the content that is sent.
 */
#include "server/Events.h"

#include <algorithm>
#include <cstdio>

#include "core/json/Json.h"
#include "server/Seasons.h"

namespace Tarnby::Server::Events {

namespace {

constexpr std::int64_t DAY = 24 * 3600;
constexpr std::int64_t FIRST_ID = 1000;
constexpr std::int32_t USER_EVENT = 258;
constexpr std::size_t UPCOMING = 2;
// Keeps the largest id at 10,001,000, which fits the 32-bit m_id.
constexpr std::int64_t MAX_NUMBER = 10'000'000;

// Both ranks are inclusive. The bands must follow on without a gap, since a rank that falls
// between two would get the last band's reward.
struct Band
{
    std::int32_t m_minRank;
    std::int32_t m_maxRank;
    std::int32_t m_premiumCurrency;
    std::int32_t m_friendPoints;
};

// Best ranks first; the last band takes every rank beyond the others.
constexpr Band BANDS[] = {{1, 1, 200, 20}, {2, 10, 80, 10}, {11, 100, 25, 5}, {101, 1'000'000, 0, 10}};

// Does no range check, so callers pass numbers from 1 up. Event 219 gets the id 1219 and begins
// 218 season lengths and two days after FIRST_START.
Event Numbered(std::int64_t number)
{
    Event event;
    event.m_id = static_cast<std::int32_t>(FIRST_ID + number);
    event.m_start = Seasons::FIRST_START + (number - 1) * Seasons::LENGTH + 2 * DAY;
    event.m_end = event.m_start + 3 * DAY;
    event.m_board = "DWK_Event_" + std::to_string(event.m_id);
    return event;
}

// The number of the last event that has begun by `now` (0 for none).
std::int64_t LastBegun(std::int64_t now)
{
    // Needed because division rounds towards zero: one second before the first event the formula
    // below would give 0 + 1 and report it as begun.
    if (now < Seasons::FIRST_START + 2 * DAY)
        return 0;
    // At the very start of event 1 this is 0 + 1 = 1, and one LENGTH later it is 2.
    return std::min((now - Seasons::FIRST_START - 2 * DAY) / Seasons::LENGTH + 1, MAX_NUMBER);
}

// When 219 events have begun, 1 to 221 are known; before the first one, 1 and 2 are.
bool Known(std::int64_t number, std::int64_t now)
{
    return number >= 1 && number <= std::min<std::int64_t>(LastBegun(now) + UPCOMING, MAX_NUMBER);
}

JsonDictionary Reward(const Band& band)
{
    // The first band gives "C:,,P:200,,I:,,D:,,F:20". It is sent as JSON text inside the "data"
    // string, not as a nested object.
    const std::string compact = "C:,,P:" + std::to_string(band.m_premiumCurrency) + ",,I:,,D:,,F:" +
                                std::to_string(band.m_friendPoints);
    JsonDictionary text;
    text.Set("prize", compact);
    JsonDictionary item;
    item.Set("type", 0);
    item.Set("amount", 1);
    item.Set("data", JSON::Serialise(JsonValue(text), false, true));
    JsonDictionary reward;
    reward.Set("lb_min_rank", band.m_minRank);
    reward.Set("lb_max_rank", band.m_maxRank);
    reward.Set("lb_partition", 0);
    reward.Set("items", JsonList{JsonValue(std::move(item))});
    return reward;
}

// Everything about an event except its hash. A change here, even to the order or the wording,
// changes the hashes and makes clients' cached events stale.
JsonDictionary Unhashed(const Event& event)
{
    JsonDictionary data;
    data.Set("name", "Midweek Shootout");
    data.Set("week", event.m_id - FIRST_ID);
    JsonDictionary board;
    board.Set("id", event.m_id);
    board.Set("name", event.m_board);
    JsonList rewards;
    for (const Band& band : BANDS)
        rewards.emplace_back(Reward(band));
    JsonDictionary tree;
    tree.Set("id", event.m_id);
    tree.Set("data", std::move(data));
    tree.Set("type", USER_EVENT);
    tree.Set("start_time", event.m_start);
    tree.Set("end_time", event.m_end);
    tree.Set("leaderboards", JsonList{JsonValue(std::move(board))});
    tree.Set("rewards", std::move(rewards));
    return tree;
}

}  // namespace

std::optional<Event> ById(std::int64_t id, std::int64_t now)
{
    // The range is tested before the subtraction, which could overflow for the smallest integers.
    // The id 1000 itself is refused, as numbers start at 1.
    if (id <= FIRST_ID || id > FIRST_ID + MAX_NUMBER || !Known(id - FIRST_ID, now))
        return std::nullopt;
    return Numbered(id - FIRST_ID);
}

std::optional<Event> ByBoard(const std::string& board, std::int64_t now)
{
    const std::string_view prefix = "DWK_Event_";
    if (!board.starts_with(prefix))
        return std::nullopt;
    const std::string_view digits = std::string_view(board).substr(prefix.size());
    // Accepts one spelling per event: "DWK_Event_1219" is found, "DWK_Event_01219" is not. At most
    // nine digits keep std::stoll from throwing.
    if (digits.empty() || digits.size() > 9 || digits.front() == '0' ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return ById(std::stoll(std::string(digits)), now);
}

std::vector<Event> Running(std::int64_t now)
{
    std::vector<Event> events;
    // Looking at the last begun event is enough, because an event ends before the next one begins.
    if (const std::int64_t last = LastBegun(now); last > 0 && Numbered(last).IsRunning(now))
        events.push_back(Numbered(last));
    return events;
}

std::vector<Event> Upcoming(std::int64_t now)
{
    std::vector<Event> events;
    const std::int64_t last = LastBegun(now);
    for (std::int64_t number = last + 1; number <= last + static_cast<std::int64_t>(UPCOMING); ++number)
        if (Known(number, now))
            events.push_back(Numbered(number));
    return events;
}

std::vector<Event> Between(std::optional<std::int64_t> from, std::optional<std::int64_t> to, std::int64_t now,
                           std::size_t limit)
{
    std::int64_t number = LastBegun(now);
    if (to)
    {
        // The last event that ends by `to`.
        const std::int64_t firstEnd = Seasons::FIRST_START + 5 * DAY;
        // `to` equal to the first end gives event 1, and one LENGTH later event 2. The minimum
        // keeps out events that have not begun when `to` lies in the future.
        number = *to < firstEnd ? 0 : std::min(number, (*to - firstEnd) / Seasons::LENGTH + 1);
    }
    std::vector<Event> events;
    // Walks back from the latest, so the limit drops the oldest events. Starts fall along the way,
    // so the first one before `from` ends the search.
    for (; number >= 1 && events.size() < limit; --number)
    {
        const Event event = Numbered(number);
        if (from && event.m_start < *from)
            break;
        events.push_back(event);
    }
    // Collected newest first, returned in id order.
    std::reverse(events.begin(), events.end());
    return events;
}

std::string Hash(const Event& event)
{
    // FNV-1a over the event's own text: it changes exactly when what the client caches would.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // The bytes are taken as unsigned, since a negative char would be sign-extended and alter the
    // upper bits of the hash.
    for (unsigned char c : JSON::Serialise(JsonValue(Unhashed(event)), false, true))
        hash = (hash ^ c) * 0x100000001b3ULL;
    // Sixteen digits, padded with zeros, and the closing null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

JsonDictionary Describe(const Event& event)
{
    JsonDictionary unhashed = Unhashed(event);
    JsonDictionary tree;
    for (const auto& [key, value] : unhashed)
    {
        tree.Set(key, value);
        // Places the hash directly after the id as the members are copied over.
        if (key == "id")
            tree.Set("hash", Hash(event));
    }
    return tree;
}

// The reward depends on the rank alone: rank 10 falls in the second band, rank 11 in the third. A
// rank below 1 or above 1,000,000 matches none and gets the last band.
JsonDictionary RewardForRank(const Event&, std::int64_t rank)
{
    for (const Band& band : BANDS)
        if (band.m_minRank <= rank && rank <= band.m_maxRank)
            return Reward(band);
    return Reward(BANDS[std::size(BANDS) - 1]);
}

}  // namespace Tarnby::Server::Events
