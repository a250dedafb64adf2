/*
 * Reads the game's own teams and leagues from the content tables, then answers lookups and random
 * picks from them. Load builds the object and returns it as const, so its lists stay fixed and the
 * pointers from Find and Near hold for as long as it lives. A team's id is its position in the
 * list plus one, which Load assigns and Find relies on. Near combines the leagues, the levels and
 * a fresh generator from RandomPicks to choose opponents.
 */
#include "server/OpponentTeams.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "core/game/XmlDataDocument.h"
#include "core/json/Json.h"
#include "engine/Console.h"
#include "engine/crypto/Crypto.h"

namespace Tarnby::Server {

namespace {

const std::filesystem::path TABLES = std::filesystem::path("DWK") / "Android" / "coredata_android.bundle" / "tables";
constexpr int SLOTS = 5;

// The tables hold numbers as JSON text, so "12" is accepted, while a bare 12, "12a" and "" are
// not.
std::optional<std::int32_t> Number(const JsonDictionary& object, std::string_view key)
{
    const JsonValue* value = object.Find(key);
    if (value == nullptr || !value->IsString())
        return std::nullopt;
    const std::string& text = value->AsString();
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// An empty file gives empty text; nothing is returned only when the file does not open.
std::optional<std::string> ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Takes the number after the last underscore, or from the whole text without one: "strip_12" gives
// 12. When no digits start there, the value stays 0 and the team is still used.
std::int32_t StripNumber(const std::string& strip)
{
    const std::size_t underscore = strip.rfind('_');
    const std::string digits = underscore == std::string::npos ? strip : strip.substr(underscore + 1);
    std::int32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// The team as the client's public user state reads it: version, five card ids and levels,
// name, colours, strip number, fame level, rings.
std::optional<OpponentTeam> ReadTeam(const JsonDictionary& row, std::int64_t id)
{
    // Any missing or unreadable field, card or level drops the whole team, so the list never holds
    // a partly filled one.
    OpponentTeam team;
    team.m_id = id;
    const JsonValue* name = row.Find("team_name");
    const JsonValue* strip = row.Find("team_strip");
    const std::optional<std::int32_t> colours = Number(row, "team_colours_id");
    if (name == nullptr || !name->IsString() || strip == nullptr || !strip->IsString() || !colours)
        return std::nullopt;
    team.m_name = name->AsString();
    // Commas separate the fields of m_state, so one inside the name would shift every field after
    // it.
    std::erase(team.m_name, ',');
    std::string cards;
    double levels = 0.0;
    for (int slot = 0; slot < SLOTS; ++slot)
    {
        const JsonValue* player = row.Find(std::to_string(slot));
        if (player == nullptr || !player->IsDictionary())
            return std::nullopt;
        const std::optional<std::int32_t> card = Number(player->AsDictionary(), "id");
        const std::optional<std::int32_t> level = Number(player->AsDictionary(), "lvl");
        if (!card || !level)
            return std::nullopt;
        // Each card brings its own leading comma, which is why the state string below starts with
        // a bare "4".
        cards += "," + std::to_string(*card) + "," + std::to_string(*level);
        levels += *level;
    }
    // The fame level is the rounded average of the five card levels, at least 1: levels 10, 11,
    // 12, 12 and 13 add up to 58, and 11.6 becomes 12.
    team.m_level = std::max(1, static_cast<std::int32_t>(std::lround(levels / SLOTS)));
    team.m_state = "4" + cards + "," + team.m_name + "," + std::to_string(*colours) + "," +
                   std::to_string(StripNumber(strip->AsString())) + "," + std::to_string(team.m_level) + ",0";
    return team;
}

}  // namespace

std::mt19937_64 RandomPicks()
{
    std::uint8_t bytes[8] = {};
    engine::crypto::RandomBytes(bytes);
    std::uint64_t seed = 0;
    // Packs the eight bytes into one 64-bit seed, the first byte ending up highest.
    for (const std::uint8_t byte : bytes)
        seed = (seed << 8) | byte;
    return std::mt19937_64(seed);
}

std::shared_ptr<const OpponentTeams> OpponentTeams::Load(const ServerContent& content)
{
    auto teams = std::make_shared<OpponentTeams>();
    const std::filesystem::path folder = content.m_folder / TABLES;
    try
    {
        const std::optional<std::string> text = ReadText(folder / "opponents.json");
        const JsonValue root = text ? JSON::Deserialise(std::string_view(*text)) : JsonValue();
        const JsonValue* rows = root.IsDictionary() ? root.AsDictionary().Find("DWKOpponents") : nullptr;
        if (rows == nullptr || !rows->IsList())
            engine::Console::Warning("dwk-server: no opponent teams in " + folder.string());
        else
            for (const JsonValue& row : rows->AsList())
                if (row.IsDictionary())
                    if (std::optional<OpponentTeam> team =
                            ReadTeam(row.AsDictionary(), static_cast<std::int64_t>(teams->m_teams.size()) + 1))
                        teams->m_teams.push_back(std::move(*team));
    }
    catch (const std::exception& error)
    {
        // A table that throws only costs a warning; the leagues below are read either way.
        engine::Console::Warning(std::string("dwk-server: the opponent teams do not read: ") + error.what());
    }

    XmlDataDocument leagues;
    if (leagues.Load(folder / "partitions_data.xml"))
        for (pugi::xml_node row : leagues.child("partitions").children("partition"))
            teams->m_leagues.push_back(League{row.attribute("id").as_int(), row.attribute("min").as_int(),
                                              row.attribute("max").as_int()});
    return teams;
}

const OpponentTeam* OpponentTeams::Find(std::int64_t id) const
{
    if (id < 1 || id > static_cast<std::int64_t>(m_teams.size()))
        return nullptr;
    return &m_teams[static_cast<std::size_t>(id - 1)];
}

std::int32_t OpponentTeams::PartitionOf(std::int32_t level) const
{
    // Leagues are tried in file order and the first match wins. With ranges 0 to 10 and 10 to 20,
    // level 10 belongs to the second.
    for (const League& league : m_leagues)
        if (level >= league.m_min && level < league.m_max)
            return league.m_partition;
    return m_leagues.empty() ? 1 : m_leagues.front().m_partition;
}

std::vector<const OpponentTeam*> OpponentTeams::Near(std::int32_t level, std::size_t count, std::int32_t partition) const
{
    std::vector<const OpponentTeam*> pool;
    for (const OpponentTeam& team : m_teams)
        if (partition <= 0 || PartitionOf(team.m_level) == partition)
            pool.push_back(&team);
    // A league with too few teams is given up entirely, and teams of all leagues compete on level
    // alone.
    if (pool.size() < count)
    {
        pool.clear();
        for (const OpponentTeam& team : m_teams)
            pool.push_back(&team);
    }
    std::mt19937_64 random = RandomPicks();
    // The sort below is stable, so this shuffle decides the order among teams equally far from the
    // level; without it, file order would favour the same ones.
    std::shuffle(pool.begin(), pool.end(), random);
    std::stable_sort(pool.begin(), pool.end(), [level](const OpponentTeam* a, const OpponentTeam* b) {
        return std::abs(a->m_level - level) < std::abs(b->m_level - level);
    });
    // The minimum matters because resize would otherwise pad the list with null pointers. For a
    // count of 2, the four nearest remain, and the next shuffle picks two of them. The result is
    // shorter than the count only when the whole table is.
    pool.resize(std::min(pool.size(), 2 * count));
    std::shuffle(pool.begin(), pool.end(), random);
    pool.resize(std::min(pool.size(), count));
    return pool;
}

}  // namespace Tarnby::Server
