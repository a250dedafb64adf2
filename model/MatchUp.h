#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class DeckData;

/// A backend user id written in decimal (a rival's `m_playerId`); none for any other text.
std::optional<std::int64_t> ParseBackendUserId(std::string_view text);

/// One matchup against a rival's saved team: the server's match id, the rival's backend id and
/// public team string, the deck built from that string, the rival's rank and the points the
/// rival took. Held by value in the matchup and daily-cup records; copies share the deck.
class MatchUp
{
public:
    MatchUp() = default;

    std::int32_t MatchId() const { return m_matchId; }
    void SetMatchId(std::int32_t value) { m_matchId = value; }
    const std::string& PlayerId() const { return m_playerId; }
    void SetPlayerId(std::string value) { m_playerId = std::move(value); }
    const std::optional<std::string>& PublicUserState() const { return m_publicUserState; }
    void SetPublicUserState(std::optional<std::string> value) { m_publicUserState = std::move(value); }
    std::int32_t PointsStolen() const { return m_pointsStolen; }
    void SetPointsStolen(std::int32_t value) { m_pointsStolen = value; }
    std::int32_t Rank() const { return m_rank; }
    void SetRank(std::int32_t value) { m_rank = value; }
    const std::shared_ptr<DeckData>& Deck() const { return m_deckData; }
    void SetDeck(std::shared_ptr<DeckData> value) { m_deckData = std::move(value); }

    /// A new deck from the public team string (PublicTeamDecks); stays none while no loader is set.
    void CreateDeckData();

    /// {"player_id", "match_id", "user_state", "rank", "points_stolen"} as compact JSON; a team
    /// string never received is written as null.
    std::string Save() const;
    /// Reads the object Save writes; builds no deck. Each member is read on its own: one that is
    /// missing or unreadable keeps its value and is logged. Throws SaveRecordValueError when the
    /// text is no JSON object, before anything changes.
    void Load(std::string_view content);
    /// The earlier form has the same members.
    void LoadOld(std::string_view content) { Load(content); }

    std::int32_t m_matchId = 0;
    std::string m_playerId;
    std::optional<std::string> m_publicUserState;
    /// Built from m_publicUserState; never saved.
    std::shared_ptr<DeckData> m_deckData;
    std::int32_t m_pointsStolen = 0;
    std::int32_t m_rank = 0;
};
