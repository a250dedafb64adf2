/*
 * Turns the challenge list into its stored text and back. Save writes the present form and reuses
 * its last text while the list still equals the one it was written from. Read takes the present
 * form and ReadOld the earlier one, and both pass their result through WithEverySlot before they
 * assign it. KeepState and RestoreState copy the list out and put it back without going through
 * text.
 */
#include "rules/challenges/ChallengeManagerSave.h"

#include <utility>

#include "core/json/Json.h"
#include "core/json/JsonObjectWriter.h"
#include "storage/records/RecordText.h"

namespace {

constexpr std::string_view SLOT_LABELS[NUM_CHALLENGE_SLOTS] = {"DayOne", "DayTwo", "Weekly", "Monthly"};

/// A text with fewer than four challenges gets fresh ones for the slots it lacks, so every
/// slot can be looked up.
std::vector<ChallengeInstance> WithEverySlot(std::vector<ChallengeInstance> slots)
{
    // A text with one challenge gets entries 1 to 3 added. A list of four or more comes back as it
    // is, and the entries that were read keep their own Slot.
    for (int i = static_cast<int>(slots.size()); i < NUM_CHALLENGE_SLOTS; ++i) {
        slots.emplace_back();
        slots.back().Slot = static_cast<ChallengeSlot>(i);
    }
    return slots;
}

}  // namespace

void ChallengeManagerSave::Reset()
{
    // These instances keep the default Slot, which names none of the four, unlike those added by
    // WithEverySlot; GenerateChallenge sets it when it fills them.
    CurrentChallenges.assign(NUM_CHALLENGE_SLOTS, ChallengeInstance());
    NewChallengesIssue = false;
}

// CurrentChallenges is public and can change without a call here, so the kept text is checked by
// comparing the lists. Text and copy must be replaced together, or a later save could return a
// text that does not match the list.
std::string ChallengeManagerSave::Save()
{
    // A written text is never empty, so an empty one means none was written yet.
    if (!m_savedText.empty() && m_savedChallenges == CurrentChallenges)
        return m_savedText;
    JsonList texts;
    for (const ChallengeInstance& challenge : CurrentChallenges)
        texts.emplace_back(challenge.Serialize());
    JsonObjectWriter members;
    // The instances are strings in the array and the array is itself a string member, so the
    // quotes of an instance are escaped twice in the result.
    members.Member("challenge_manager", RecordText::Serialise(JsonValue(std::move(texts))));
    m_savedText = members.Text();
    m_savedChallenges = CurrentChallenges;
    return m_savedText;
}

void ChallengeManagerSave::Read(std::string_view text)
{
    const JsonDictionary members = ParseMembers(text);
    const JsonValue* inner = members.Find("challenge_manager");
    if (inner == nullptr)
        throw SaveRecordValueError("The key \"challenge_manager\" is missing.");
    const JsonValue list = JSON::Deserialise(ValueText(*inner));
    if (!list.IsList())
        throw SaveRecordValueError("\"challenge_manager\" is not the text of an array.");
    std::vector<ChallengeInstance> read;
    for (const JsonValue& element : list.AsList()) {
        ChallengeInstance challenge;
        challenge.Deserialize(ValueText(element));
        read.push_back(std::move(challenge));
    }
    CurrentChallenges = WithEverySlot(std::move(read));
}

// Places follow the order in which the members are walked. The key serves to skip
// "challenge_manager" and to name a bad member, and a stored slot number does not move its entry.
void ChallengeManagerSave::ReadOld(std::string_view text)
{
    const JsonDictionary members = ParseMembers(text);
    std::vector<ChallengeInstance> read;
    for (const auto& [key, value] : members) {
        if (key == "challenge_manager")
            continue;
        if (!value.IsDictionary())
            throw SaveRecordValueError("The challenge \"" + key + "\" is not an object.");
        ChallengeInstance challenge;
        challenge.DeserializeObject(value.AsDictionary());
        read.push_back(std::move(challenge));
    }
    CurrentChallenges = WithEverySlot(std::move(read));
}

std::unique_ptr<SaveRecord::KeptState> ChallengeManagerSave::KeepState()
{
    return std::make_unique<KeptCopy<std::vector<ChallengeInstance>>>(CurrentChallenges);
}

// Kept state of another type gives false and changes nothing. NewChallengesIssue is not part of
// the copy, so it stays as it is.
bool ChallengeManagerSave::RestoreState(const KeptState& kept)
{
    const std::vector<ChallengeInstance>* challenges = KeptValue<std::vector<ChallengeInstance>>(kept);
    if (challenges == nullptr)
        return false;
    CurrentChallenges = *challenges;
    return true;
}

std::string ChallengeManagerSave::PrintState()
{
    std::string out = "\nx,x,x,x,x,x,x,x,x,x,USERSTATE,x,x,x,x,x,x,x,x,x,x\n\nChallenges\n";
    for (std::size_t i = 0; i < CurrentChallenges.size(); ++i) {
        const ChallengeInstance& challenge = CurrentChallenges[i];
        // The label comes from the position, while Slot further on is the value stored in the
        // instance, so the two can differ. The reward is printed as a fixed word, without its
        // contents.
        out += i < NUM_CHALLENGE_SLOTS ? std::string(SLOT_LABELS[i]) : std::to_string(i);
        out += ",Type = " + std::string(ChallengeTypeName(challenge.Type));
        out += ",Group = " + std::to_string(challenge.Group);
        out += ",X = " + std::to_string(challenge.X);
        out += ",Y = " + std::to_string(challenge.Y);
        out += ",Progress = " + std::to_string(challenge.Progress);
        out += ",Reward = ChallengeReward";
        out += ",Claimed = " + ElementText(challenge.Claimed);
        out += ",Expiry = " + std::to_string(challenge.Expiry);
        out += ",Slot = " + std::string(ChallengeSlotName(challenge.Slot));
        out += ",ExactY = " + std::to_string(challenge.ExactY);
        out += "\n";
    }
    return out;
}
