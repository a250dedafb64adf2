#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/JsonValue.h"

class DeckData;

/// One match record: a rival played the player's team and sent the two scores with the rival's
/// public team string. Held by value in the PvP records list; copies share the deck.
class PVPRecord
{
public:
    PVPRecord() = default;

    /// Scores 0, the empty team string, no deck.
    void FillEmptyRecord();
    /// A sample record: a fixed team string, 50 to 40, no deck.
    void FillDefaultRecord();

    /// Reads "my_score" and "opp_score" (a number or a decimal text) and "user_state" from a
    /// record message's data, then builds the deck. Each member is read on its own: one that is
    /// missing or unreadable keeps its value and is logged.
    void ParseRecordMessageData(const JsonDictionary& data);
    /// The same from the JSON text of such data. Throws SaveRecordValueError when the text is no
    /// JSON object, before anything changes.
    void ParseRecordMessageData(std::string_view data);
    /// A new deck from the rival's team string (PublicTeamDecks); none while no loader is set.
    void ParseUserState();
    /// Sets the three values and builds the deck.
    void AddRecordDebug(std::int32_t myScore, std::int32_t theirScore, std::string userState);

    /// {"my_score": decimal text, "opp_score": decimal text, "user_state": text} as compact JSON.
    std::string Save() const;
    /// ParseRecordMessageData of the text Save writes, deck included.
    void Load(std::string_view content) { ParseRecordMessageData(content); }

    std::int32_t GetMyScore() const { return m_myScore; }
    std::int32_t GetTheirScore() const { return m_theirScore; }
    const std::string& GetTheirUserState() const { return m_theirUserState; }
    const std::shared_ptr<DeckData>& GetDeckData() const { return m_deckData; }

    std::string m_myScoreKey = "my_score";
    std::string m_TheirScoreKey = "opp_score";
    std::string m_userStateeKey = "user_state";
    /// The player's own team's score in the rival's match.
    std::int32_t m_myScore = 0;
    std::int32_t m_theirScore = 0;
    std::string m_theirUserState;
    /// Built from m_theirUserState; never saved.
    std::shared_ptr<DeckData> m_deckData;
};
