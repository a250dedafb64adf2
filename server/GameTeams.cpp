/*
 * Checks, stores and looks up teams kept as comma-separated state strings. Fields and Whole split
 * and parse a string, IsPublicState builds its check on them, and LevelOf runs that check before
 * it reads the fame. Find and All let a valid public state win over the row that Publish wrote,
 * and fall back to that row when the public one is absent or malformed. Reads and writes go
 * through the caller's StoreTransaction.
 */
#include "server/GameTeams.h"

#include <charconv>
#include <map>

#include "core/json/Json.h"
#include "server/Router.h"

namespace Tarnby::Server::GameTeams {

namespace {

constexpr std::string_view KIND = "game_team";
constexpr std::string_view PUBLIC_KIND = "public_state";
constexpr std::size_t MAX_STATE_LENGTH = 256;
// Positions count from zero, with the version at 0: in
// "4,2728,3,2856,5,224,6,2680,5,2712,1,VORLINS,6,0,2,1" the name is VORLINS, the fame 2 and the
// last field 1.
constexpr std::size_t NAME_FIELD = 11;
constexpr std::size_t FAME_FIELD = 14;
constexpr std::size_t RINGS_FIELD = 15;
constexpr std::int64_t MAX_FIELD = 65535;

// The fields are views into text, which must outlive them. Empty text gives one empty field, so
// fields[0] is there for any input.
std::vector<std::string_view> Fields(std::string_view text)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos)
            return fields;
        start = comma + 1;
    }
}

// The number must fill the field: "12x", " 12", an empty field and an overflow all give none, as
// does a value outside low to high.
std::optional<std::int64_t> Whole(std::string_view field, std::int64_t low, std::int64_t high)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<PublishedTeam> Read(std::int64_t account, const std::string& text)
{
    const JsonValue value = JSON::Deserialise(std::string_view(text));
    if (!value.IsDictionary())
        return std::nullopt;
    PublishedTeam team;
    team.m_account = account;
    team.m_state = Field::Text(value.AsDictionary(), "state");
    team.m_level = static_cast<std::int32_t>(Field::Integer(value.AsDictionary(), "level").value_or(1));
    if (team.m_state.empty())
        return std::nullopt;
    return team;
}

}  // namespace

bool IsPublicState(std::string_view state)
{
    if (state.empty() || state.size() > MAX_STATE_LENGTH)
        return false;
    // Without the cast, the bytes of a non-ASCII UTF-8 name would be negative where char is signed
    // and count as control characters.
    for (const char c : state)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    const std::vector<std::string_view> fields = Fields(state);
    const std::optional<std::int64_t> version = Whole(fields[0], 3, 4);
    if (!version || fields.size() != (*version == 4 ? 16u : 15u))
        return false;
    for (std::size_t i = 1; i < fields.size(); ++i)
    {
        // The name is free text, but a comma in it adds a field and so fails the count above.
        if (i == NAME_FIELD)
            continue;
        // Field 15 exists in version 4 alone and may be negative: -3 passes there and fails in a
        // numeric field before it.
        const bool rings = i == RINGS_FIELD;
        if (!Whole(fields[i], rings ? INT32_MIN : 0, rings ? INT32_MAX : MAX_FIELD))
            return false;
    }
    return true;
}

std::optional<std::int32_t> LevelOf(std::string_view state)
{
    if (!IsPublicState(state))
        return std::nullopt;
    // Both versions have a field 14, and the check above has proved it a number in this range, so
    // neither lookup comes up empty.
    return static_cast<std::int32_t>(*Whole(Fields(state)[FAME_FIELD], 0, MAX_FIELD));
}

void Publish(StoreTransaction& store, std::int64_t account, const std::string& state, std::int32_t level,
             std::int64_t now)
{
    JsonDictionary row;
    row.Set("state", state);
    row.Set("level", level);
    row.Set("updated", now);
    store.Put(KIND, AccountKey(account), JSON::Serialise(JsonValue(row), false, true));
}

void PublishOpponentTeams(StoreTransaction& store, const OpponentTeams& teams)
{
    // A missing row also compares unequal, so new teams are written while unchanged ones cost no
    // write.
    for (const OpponentTeam& team : teams.Teams())
        if (store.Get(PUBLIC_KIND, AccountKey(team.m_id)) != team.m_state)
            store.Put(PUBLIC_KIND, AccountKey(team.m_id), team.m_state);
}

std::optional<PublishedTeam> Find(StoreTransaction& store, std::int64_t account)
{
    if (const std::optional<std::string> state = store.Get(PUBLIC_KIND, AccountKey(account)))
        if (const std::optional<std::int32_t> level = LevelOf(*state))
            return PublishedTeam{account, *state, *level};
    const std::optional<std::string> text = store.Get(KIND, AccountKey(account));
    return text ? Read(account, *text) : std::nullopt;
}

std::vector<PublishedTeam> All(StoreTransaction& store)
{
    std::map<std::int64_t, PublishedTeam> teams;
    for (const auto& [key, text] : store.List(KIND, ""))
    {
        const std::optional<std::int64_t> account = Whole(key, OpponentTeams::FIRST_ACCOUNT_ID, INT64_MAX);
        if (account)
            if (std::optional<PublishedTeam> team = Read(*account, text))
                teams[*account] = std::move(*team);
    }
    // The public state is the team the rival's device will fetch: it wins.
    for (const auto& [key, state] : store.List(PUBLIC_KIND, ""))
    {
        // The game's own teams share this kind at ids below FIRST_ACCOUNT_ID; the lower bound
        // keeps them out of the players' list.
        const std::optional<std::int64_t> account = Whole(key, OpponentTeams::FIRST_ACCOUNT_ID, INT64_MAX);
        const std::optional<std::int32_t> level = LevelOf(state);
        if (account && level)
            teams[*account] = PublishedTeam{*account, state, *level};
    }
    std::vector<PublishedTeam> all;
    for (auto& [account, team] : teams)
        all.push_back(std::move(team));
    return all;
}

std::optional<std::string> PublicState(StoreTransaction& store, const OpponentTeams& teams, std::int64_t id)
{
    if (id < OpponentTeams::FIRST_ACCOUNT_ID)
    {
        const OpponentTeam* team = teams.Find(id);
        return team ? std::optional<std::string>(team->m_state) : std::nullopt;
    }
    const std::optional<PublishedTeam> team = Find(store, id);
    return team ? std::optional<std::string>(team->m_state) : std::nullopt;
}

}  // namespace Tarnby::Server::GameTeams
