/*
 * Holds one match result and keeps its deck in step with the rival's team string. Values arrive
 * through ParseRecordMessageData or AddRecordDebug, and both end in ParseUserState, which builds
 * the deck from the string just stored. Save writes the scores and the string without the deck,
 * since loading can build it again.
 */
#include "multiplayer/PVPRecord.h"

#include "core/json/Json.h"
#include "gamedata/decks/PublicTeamDecks.h"
#include "store/SaveRecord.h"

void PVPRecord::FillEmptyRecord()
{
    m_myScore = 0;
    m_theirScore = 0;
    m_theirUserState.clear();
    m_deckData.reset();
}

void PVPRecord::FillDefaultRecord()
{
    m_theirUserState = "4,2728,3,2856,5,224,6,2680,5,2712,1,VORLINS,6,0,2,1";
    m_myScore = 50;
    m_theirScore = 40;
    // Dropped so that a deck from an earlier team string cannot stay beside the new one;
    // ParseUserState builds the matching deck when called.
    m_deckData.reset();
}

void PVPRecord::ParseRecordMessageData(const JsonDictionary& data)
{
    SaveRecord::MemberReader reader(data, "PVPRecord");
    reader.Read(m_myScoreKey, m_myScore);
    reader.Read(m_TheirScoreKey, m_theirScore);
    reader.Read(m_userStateeKey, m_theirUserState);
    // Must follow the reads above. It also runs when user_state was missing, and then builds from
    // the string that was kept.
    ParseUserState();
}

void PVPRecord::ParseRecordMessageData(std::string_view data)
{
    const JsonValue root = JSON::Deserialise(data);
    if (!root.IsDictionary())
        throw SaveRecordValueError("The match record text is not a JSON object.");
    ParseRecordMessageData(root.AsDictionary());
}

void PVPRecord::ParseUserState()
{
    m_deckData = PublicTeamDecks::Load(m_theirUserState);
}

void PVPRecord::AddRecordDebug(std::int32_t myScore, std::int32_t theirScore, std::string userState)
{
    m_myScore = myScore;
    m_theirScore = theirScore;
    m_theirUserState = std::move(userState);
    ParseUserState();
}

std::string PVPRecord::Save() const
{
    JsonDictionary members;
    // Scores are written as texts, so 30 becomes "30"; the reader takes that form as well as a
    // plain number.
    members.Set(m_myScoreKey, std::to_string(m_myScore));
    members.Set(m_TheirScoreKey, std::to_string(m_theirScore));
    members.Set(m_userStateeKey, m_theirUserState);
    return JSON::Serialise(JsonValue(std::move(members)), false, false);
}
