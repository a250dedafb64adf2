/*
 * Writes the two match lists and the new-matches flag as one JSON object, and reads them back from
 * the current or the earlier form. Each match is saved as a JSON text inside a string array, so
 * reading decodes twice: first the record, then each element through MatchUp::Load. The earlier
 * form nests match objects directly; these are turned back into text so that the same loader
 * serves both.
 */
#include "model/MatchUpManagerSave.h"

#include "engine/Console.h"
#include "storage/records/RecordText.h"

namespace {

constexpr const char* RECORD_NAME = "MatchUpManagerSave";

JsonList MatchTexts(const std::vector<MatchUp>& matches)
{
    JsonList texts;
    texts.reserve(matches.size());
    for (const MatchUp& match : matches)
        texts.emplace_back(match.Save());
    return texts;
}

// Every element has its own try block, so a bad one costs only itself and later matches move up.
// With three elements and the second unreadable, the result holds two matches and the log names
// index 1.
std::vector<MatchUp> ReadMatchList(const JsonValue& value, std::string_view key, bool withDecks)
{
    std::vector<MatchUp> matches;
    const JsonList elements = RecordText::ArrayElements(value);
    for (std::size_t i = 0; i < elements.size(); ++i)
    {
        try
        {
            // A fresh match for each element keeps one element's values out of the next. A member
            // missing from the text leaves the default, for example rank 0, and the match is still
            // kept.
            MatchUp match;
            match.Load(SaveRecord::ValueText(elements[i]));
            if (withDecks)
                match.CreateDeckData();
            // Added last, so a match whose deck building throws is left out as well.
            matches.push_back(std::move(match));
        }
        catch (const std::exception& error)
        {
            RecordText::LogSkippedElement(RECORD_NAME, key, i, error.what());
        }
    }
    return matches;
}

// The earlier form's list: all of it or nothing, as that form was written.
void ReadOldMatchList(const JsonDictionary& members, const std::string& key, const char* listName,
                      std::vector<MatchUp>& matches)
{
    try
    {
        const JsonValue* list = members.Find(key);
        if (list == nullptr || !list->IsDictionary())
            throw SaveRecordValueError("The list is not a JSON object.");
        // Matches collect in a local list that replaces the target only after the last one has
        // been read. If the third of five throws, none of the five is kept.
        std::vector<MatchUp> read;
        for (const auto& [name, value] : list->AsDictionary())
        {
            MatchUp match;
            // LoadOld takes text, so the nested object is serialised again first. The name it had
            // in the list is not kept.
            match.LoadOld(RecordText::Serialise(value));
            match.CreateDeckData();
            read.push_back(std::move(match));
        }
        matches = std::move(read);
        engine::Console::Info(std::string("!!! MatchUpManager ") + listName + " succeeded");
    }
    catch (const std::exception&)
    {
        matches.clear();
        engine::Console::Warning(std::string("!!! MatchUpManager ") + listName + " FormatUnknown");
    }
}

}  // namespace

std::string MatchUpManagerSave::Save()
{
    JsonDictionary members;
    members.Set(m_grudgeMatchesKey, MatchTexts(GrudgeMatches));
    members.Set(m_currentMatchesKey, MatchTexts(CurrentMatches));
    members.Set(m_allowNewMatchesKey, RecordText::Flag(NewMatchesAllowed));
    return RecordText::Serialise(JsonValue(std::move(members)));
}

void MatchUpManagerSave::Read(std::string_view text)
{
    // The lists are emptied before the text is parsed, so no match from an earlier read survives.
    // The flag is not reset here: without a readable "allow_new" it keeps its value.
    GrudgeMatches.clear();
    CurrentMatches.clear();
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, RECORD_NAME);
    reader.Read(m_grudgeMatchesKey, GrudgeMatches,
                [this](const JsonValue& v) { return ReadMatchList(v, m_grudgeMatchesKey, false); });
    reader.Read(m_currentMatchesKey, CurrentMatches,
                [this](const JsonValue& v) { return ReadMatchList(v, m_currentMatchesKey, true); });
    reader.Read(m_allowNewMatchesKey, NewMatchesAllowed);
}

void MatchUpManagerSave::ReadOld(std::string_view text)
{
    GrudgeMatches.clear();
    CurrentMatches.clear();
    const JsonDictionary members = ParseMembers(text);
    ReadOldMatchList(members, m_grudgeMatchesKey, "grudges", GrudgeMatches);
    ReadOldMatchList(members, m_currentMatchesKey, "current", CurrentMatches);
    MemberReader reader(members, RECORD_NAME);
    reader.Read(m_allowNewMatchesKey, NewMatchesAllowed);
}

void MatchUpManagerSave::Reset()
{
    GrudgeMatches.clear();
    CurrentMatches.clear();
    NewMatchesAllowed = true;
}

std::string MatchUpManagerSave::PrintState()
{
    // Every match prints as the same word, so the output tells how many there are and nothing of
    // their contents.
    const std::vector<std::string> current(CurrentMatches.size(), "MatchUp");
    const std::vector<std::string> grudges(GrudgeMatches.size(), "MatchUp");
    std::string out = RecordText::DebugBanner("MatchUpManagerSave") + "CurrentMatches,";
    out += PrintList(current);
    RecordText::Line(out, "GrudgeMatches", PrintList(grudges));
    RecordText::Line(out, "NewMatchesAllowed", ElementText(NewMatchesAllowed));
    out += '\n';
    return out;
}
