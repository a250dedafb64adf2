/*
 * Turns the daily cup record into JSON text and back, and prints it for debugging. Save writes the
 * form that Read takes; ReadOld takes the earlier one, in which the two lists are laid out
 * differently. Both readers bring the matches to pairs of index and text, so that ReadMatches can
 * parse either form, and both finish with ReadFlagsAndNumbers, because the flags and numbers are
 * read the same way in both. Each list is built whole in a callback and returned to the member
 * reader.
 */
#include "multiplayer/dailycup/DailyCupManagerSave.h"

#include "storage/records/RecordText.h"

namespace {

constexpr const char* RECORD_NAME = "DailyCupManagerSave";

// Parses each text in its own try block, so a text that throws costs only its own match. The index
// travels with the text because a caller may have dropped elements before: with the indexes 0 and
// 2, a failure of the second text is logged as element 2, not 1. Matches after a skipped one move
// up a place in the result.
std::vector<MatchUp> ReadMatches(const std::vector<std::pair<std::size_t, std::string>>& texts, std::string_view key)
{
    std::vector<MatchUp> matches;
    for (const auto& [index, text] : texts)
    {
        try
        {
            // A new object for each text, added only after Load returns, so a half-loaded match
            // never gets into the list.
            MatchUp match;
            match.Load(text);
            matches.push_back(std::move(match));
        }
        catch (const std::exception& error)
        {
            RecordText::LogSkippedElement(RECORD_NAME, key, index, error.what());
        }
    }
    return matches;
}

}  // namespace

std::string DailyCupManagerSave::Save()
{
    // Each match becomes a text inside the array, not a nested object, which is why Read hands the
    // elements on as texts.
    JsonList matches;
    for (const MatchUp& match : CurrentDailyCupMatches)
        matches.emplace_back(match.Save());
    JsonList rewards;
    // Rewards are written as decimal texts: 3 and 5 become "3" and "5", which Read turns back with
    // ParseInt.
    for (const std::int32_t reward : PremiumCurrencyRewards)
        rewards.emplace_back(std::to_string(reward));

    JsonDictionary members;
    members.Set(m_dailyCupMatchesKey, std::move(matches));
    members.Set(m_dailyCupRewardKey, std::move(rewards));
    members.Set(m_dailyCupInitialisedKey, RecordText::Flag(CupInitialised));
    members.Set(m_dailyCupCompleteKey, RecordText::Flag(CupComplete));
    members.Set(m_dailyCupExpiredKey, RecordText::Flag(CupExpired));
    members.Set(m_dailyCupExpiryKey, CupExpiry);
    members.Set(m_dailyCupNextMatchKey, NextDailyCupMatchIndex);
    return RecordText::Serialise(JsonValue(std::move(members)));
}

void DailyCupManagerSave::ReadFlagsAndNumbers(MemberReader& reader)
{
    reader.Read(m_dailyCupInitialisedKey, CupInitialised);
    reader.Read(m_dailyCupCompleteKey, CupComplete);
    reader.Read(m_dailyCupExpiredKey, CupExpired);
    reader.Read(m_dailyCupExpiryKey, CupExpiry);
    reader.Read(m_dailyCupNextMatchKey, NextDailyCupMatchIndex);
}

void DailyCupManagerSave::Read(std::string_view text)
{
    // Emptied before the text is parsed, so the old cup's lists do not outlast a text that lacks
    // them.
    CurrentDailyCupMatches.clear();
    PremiumCurrencyRewards.clear();
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, RECORD_NAME);

    const std::string& matchesKey = m_dailyCupMatchesKey;
    reader.Read(matchesKey, CurrentDailyCupMatches, [&matchesKey](const JsonValue& value) {
        std::vector<std::pair<std::size_t, std::string>> texts;
        const JsonList elements = RecordText::ArrayElements(value);
        for (std::size_t i = 0; i < elements.size(); ++i)
        {
            // A null is logged and dropped here, other values go on to ReadMatches. For a good
            // match, "oops" and null, the null is logged first as element 2, then "oops" as
            // element 1.
            if (elements[i].IsNull())
                RecordText::LogSkippedElement(RECORD_NAME, matchesKey, i, "The value is missing.");
            else
                texts.emplace_back(i, ValueText(elements[i]));
        }
        return ReadMatches(texts, matchesKey);
    });

    const std::string& rewardKey = m_dailyCupRewardKey;
    reader.Read(rewardKey, PremiumCurrencyRewards, [&rewardKey](const JsonValue& value) {
        std::vector<std::int32_t> rewards;
        const JsonList elements = RecordText::ArrayElements(value);
        for (std::size_t i = 0; i < elements.size(); ++i)
        {
            try
            {
                // An element that does not parse is skipped by itself: "5", "x", "10" gives 5 and
                // 10.
                rewards.push_back(ParseInt(elements[i]));
            }
            catch (const std::exception& error)
            {
                RecordText::LogSkippedElement(RECORD_NAME, rewardKey, i, error.what());
            }
        }
        return rewards;
    });

    ReadFlagsAndNumbers(reader);
}

void DailyCupManagerSave::ReadOld(std::string_view text)
{
    CurrentDailyCupMatches.clear();
    PremiumCurrencyRewards.clear();
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, RECORD_NAME);

    const std::string& matchesKey = m_dailyCupMatchesKey;
    reader.Read(matchesKey, CurrentDailyCupMatches, [&matchesKey](const JsonValue& value) {
        // The throw gives up the matches only; the list was emptied above, and the rewards, flags
        // and numbers are still read.
        if (!value.IsDictionary())
            throw SaveRecordValueError("The matches are not a JSON object.");
        std::vector<std::pair<std::size_t, std::string>> texts;
        // The member names are not used. The index counts the members in the dictionary's own
        // order and serves the log.
        std::size_t index = 0;
        for (const auto& [name, match] : value.AsDictionary())
        {
            // A member that is no object is left out by the matchup's own reader.
            texts.emplace_back(index++, RecordText::Serialise(match));
        }
        return ReadMatches(texts, matchesKey);
    });

    const std::string& rewardKey = m_dailyCupRewardKey;
    reader.Read(rewardKey, PremiumCurrencyRewards, [&rewardKey](const JsonValue& value) {
        std::vector<std::int32_t> rewards;
        const std::vector<std::string> pieces = ParseCommaSeparatedObjects(value);
        for (std::size_t i = 0; i < pieces.size(); ++i)
        {
            // An empty piece is no error, so an empty reward text gives no rewards and no warning.
            // It still counts in i, which keeps the logged index the place among the pieces.
            if (pieces[i].empty())
                continue;
            try
            {
                rewards.push_back(ParseInt(JsonValue(pieces[i])));
            }
            catch (const std::exception& error)
            {
                RecordText::LogSkippedElement(RECORD_NAME, rewardKey, i, error.what());
            }
        }
        return rewards;
    });

    ReadFlagsAndNumbers(reader);
}

std::string DailyCupManagerSave::PrintState()
{
    std::string out = RecordText::DebugBanner("DAILY CUP MANAGER") + "CurrentDailyCupMatches,";
    for (std::size_t i = 0; i < CurrentDailyCupMatches.size(); ++i)
    {
        const MatchUp& match = CurrentDailyCupMatches[i];
        out += "\n,";
        out += RecordText::IndexLabel(i);
        out += ",PlayerId," + match.m_playerId;
        out += ",MatchId," + ElementText(match.m_matchId);
        out += ",Deck,";
        // Only the presence of a deck is printed, not its content.
        out += match.m_deckData ? "DeckData" : "";
        out += ",PublicUserState," + ElementText(match.m_publicUserState);
        out += ",Rank," + ElementText(match.m_rank);
        out += ",PointsStolen," + ElementText(match.m_pointsStolen);
    }
    out += "\n\nPremiumCurrencyRewards,";
    out += PrintList(PremiumCurrencyRewards);
    // Written by hand to get the blank line before it; the Line calls below start each entry on
    // the next line.
    out += "\n\nCupInitialised,";
    out += ElementText(CupInitialised);
    RecordText::Line(out, "CupComplete", ElementText(CupComplete));
    RecordText::Line(out, "CupExpired", ElementText(CupExpired));
    RecordText::Line(out, "CupExpiry", ElementText(CupExpiry));
    RecordText::Line(out, "NextDailyCupMatchIndex", ElementText(NextDailyCupMatchIndex));
    out += '\n';
    return out;
}
