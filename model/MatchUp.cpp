/*
 * Turns one matchup into compact JSON text and back, and parses the decimal ids that rivals carry.
 * A load restores the team string but no deck, so CreateDeckData has to be called after Load.
 */
#include "model/MatchUp.h"

#include <charconv>

#include "core/json/Json.h"
#include "gamedata/decks/PublicTeamDecks.h"
#include "store/SaveRecord.h"

// The whole text must be one number: "-12" gives -12, while "12a", "+12" and " 12" give none, as
// does a value too large for 64 bits.
std::optional<std::int64_t> ParseBackendUserId(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void MatchUp::CreateDeckData()
{
    m_deckData = PublicTeamDecks::Load(m_publicUserState);
}

std::string MatchUp::Save() const
{
    JsonDictionary members;
    members.Set("player_id", m_playerId);
    members.Set("match_id", m_matchId);
    members.Set("user_state", m_publicUserState ? JsonValue(*m_publicUserState) : JsonValue());
    members.Set("rank", m_rank);
    members.Set("points_stolen", m_pointsStolen);
    return JSON::Serialise(JsonValue(std::move(members)), false, false);
}

void MatchUp::Load(std::string_view content)
{
    const JsonValue root = JSON::Deserialise(content);
    if (!root.IsDictionary())
        throw SaveRecordValueError("The matchup text is not a JSON object.");
    // A reference into root, which therefore has to outlive the reader.
    const JsonDictionary& members = root.AsDictionary();
    SaveRecord::MemberReader reader(members, "MatchUp");
    reader.Read("player_id", m_playerId);
    reader.Read("match_id", m_matchId);
    // A null team string is a rival whose team was never received, not a fault.
    const JsonValue* userState = reader.Find("user_state");
    // Only an explicit null clears the team string. An absent member goes to the reader instead,
    // which logs it and keeps the old value.
    if (userState != nullptr && userState->IsNull())
        m_publicUserState.reset();
    else
        reader.Read("user_state", m_publicUserState, [](const JsonValue& value) {
            return std::optional<std::string>(SaveRecord::ValueText(value));
        });
    reader.Read("rank", m_rank);
    reader.Read("points_stolen", m_pointsStolen);
}
