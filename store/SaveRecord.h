#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/json/JsonValue.h"
#include "engine/Asset.h"
#include "engine/Event.h"

/// The record kind a save-manager binding carries; nothing reads it.
enum class SaveRecordType : std::int32_t
{
    UserState = 0,
    InventoryItems = 1,
    CardCollection = 2,
    FriendInvitations = 3,
    EventRewards = 4,
    DailyBoosts = 5,
    PayloadUploader = 6,
    TourManagement = 7,
    EventPlayStats = 8,
    SubscriptionManagement = 9,
    TimeCardPackageManagement = 10,
    ChallengeManagement = 11,
    DeckManager = 12,
    BannerManager = 13,
    MatchUpManagerSave = 14,
    PvpManagerSave = 15,
    InboxManagerSave = 16,
    DailyCupManagerSave = 17,
    AchievementManagerSave = 18,
    SocialGiftingManagerSave = 19,
};

/// A value a record needs is missing, or its text is not the JSON shape the reader expects.
/// Bad number text raises FormatException (core/util/Exceptions.h) instead.
class SaveRecordValueError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// The base of every save record: one asset-backed piece of persistent state that turns into one
/// JSON text and back. The save manager stores the text under the record's key and catches what
/// a read throws. Records are shared assets; they live as long as the save tree that binds them.
///
/// The static parse functions take a value from a dictionary the JSON codec produced, or a text
/// (which converts to a string value). Each reads the value's own text form first: a boolean is
/// "True" or "False", an integer its decimal digits, a double its 15-significant-digit text, a
/// string itself, a list or dictionary its compact JSON. A null value is missing and fails.
class SaveRecord : public engine::Asset
{
public:
    SaveRecord() = default;

    /// Diagnostics text for the save-data export; the base's is empty.
    virtual std::string PrintState() { return {}; }
    /// The record's JSON text; the base's is empty.
    virtual std::string Save() { return {}; }
    /// Restores the record from its current text form; the base does nothing.
    virtual void Read(std::string_view text) { (void)text; }
    /// Restores the record from the earlier text form; the base does nothing.
    virtual void ReadOld(std::string_view text) { (void)text; }
    /// Sets the record to a new player's defaults; the base does nothing.
    virtual void Reset() {}

    /// A record's state held in memory, for RestoreState.
    class KeptState
    {
    public:
        virtual ~KeptState() = default;
    };
    /// A kept state that is one value, for a record whose saved state is one value.
    template <class T>
    struct KeptCopy : KeptState
    {
        explicit KeptCopy(T value) : m_value(std::move(value)) {}
        T m_value;
    };
    /// The value in `kept` when a KeptCopy<T> holds it; none otherwise.
    template <class T>
    static const T* KeptValue(const KeptState& kept)
    {
        const auto* copy = dynamic_cast<const KeptCopy<T>*>(&kept);
        return copy ? &copy->m_value : nullptr;
    }
    /// The record as it is now, for RestoreState to put back without parsing a text; none (the
    /// base) for a record that only its text puts back.
    virtual std::unique_ptr<KeptState> KeepState() { return nullptr; }
    /// Puts the record back as it was when this record's KeepState kept `kept`, and does what
    /// reading its text does to others; so taken right after a Read, it reads that text again.
    /// False, with nothing changed, where it cannot (the base; a record whose kept objects are no
    /// longer the ones it holds): read the text then. Whoever calls it reports the change.
    virtual bool RestoreState(const KeptState& kept)
    {
        (void)kept;
        return false;
    }

    /// True for a record whose every change of its saved state calls MarkChanged (its mutators,
    /// or its owner where the owner writes its fields). A save serialises only such records that
    /// changed; the others at every save.
    virtual bool ReportsChanges() const { return false; }
    /// Reports a change of the saved state. Whoever calls Read, ReadOld or Reset reports it too.
    void MarkChanged() noexcept
    {
        ++m_changes;
        ++s_reports;
        if (!s_anyChange.Empty())
            s_anyChange.Raise();
    }
    /// Raised by every record's report, as it is made: a manager that acts only on what records
    /// hold can leave the frame passes until one changes. Its listeners must not throw.
    static engine::Event<>& AnyChange() noexcept { return s_anyChange; }
    /// Every record's reports so far: equal counts mean no record reported a change in between.
    static std::uint64_t AllReports() noexcept { return s_reports; }
    /// Raised by every report; equal counts mean no reported change in between.
    std::uint64_t Changes() const noexcept { return m_changes + OutsideChanges(); }

    class MemberReader;

    // ---- Parse functions ----

    /// The value's text form, as described above. Throws SaveRecordValueError for null.
    static std::string ValueText(const JsonValue& value);

    /// A boolean gives 1 or 0; any other value's text must be a decimal 32-bit integer, with an
    /// optional sign and surrounding white space (so 12, " -3 " and a double 5.0 read; 1.5 fails).
    static std::int32_t ParseInt(const JsonValue& value);
    /// The text as a decimal 64-bit integer (a boolean fails here).
    static std::int64_t ParseLong(const JsonValue& value);
    /// The text culture-invariant, with white space, a sign, a decimal point and an exponent.
    static float ParseFloat(const JsonValue& value);
    /// As ParseFloat, in double precision; a JSON integer or double reads as its number.
    static double ParseDouble(const JsonValue& value);
    /// True when the text is "true", "yes", "on" or "1" in any letter case, so a JSON true
    /// (text "True") reads as true; any other text is false. Only a null value fails.
    static bool ParseBool(const JsonValue& value);

    /// The text parsed as a JSON array, each element as its text (a null element stays none).
    static std::vector<std::optional<std::string>> ParseStringArray(const JsonValue& value);
    /// The text parsed as a JSON array, each element's text as a decimal 32-bit integer.
    static std::vector<std::int32_t> ParseIntArray(const JsonValue& value);
    static std::vector<std::int64_t> ParseLongArray(const JsonValue& value);
    /// With a comma: a JSON array read element by element with ParseInt (a text with a comma
    /// that is no array fails). Without one: ParseCommaSeparatedInt, so "[9]", "9", "[]" and ""
    /// all read.
    static std::vector<std::int32_t> ParseIntList(const JsonValue& value);
    /// The text cut at every comma; empty pieces kept, nothing trimmed.
    static std::vector<std::string> ParseCommaSeparatedObjects(const JsonValue& value);
    /// Each comma piece without "[", "]" and spaces, read with ParseInt; pieces that do not
    /// read are skipped. Fails only for a null value.
    static std::vector<std::int32_t> ParseCommaSeparatedInt(const JsonValue& value);

    /// `prefix` followed by each index from 0 below `count` in three digits: m000, m001, ...
    static std::vector<std::string> GetKeyArray(std::string_view prefix, std::int32_t count);
    /// The members prefix0, prefix1, ... of the JSON object `text`, up to the first missing
    /// index, as a new compact JSON object text.
    static std::string GetArrayData(std::string_view prefix, std::string_view text);

    // ---- Print functions (never fail; a missing input prints "it is empty") ----

    /// Per element: its index in at least three digits, "= ", the element, ","; then a newline.
    static std::string PrintStringArray(const std::vector<std::string>* array);
    static std::string PrintStringArray(const std::vector<std::string>& array) { return PrintStringArray(&array); }
    static std::string PrintIntArray(const std::vector<std::int32_t>* array);
    static std::string PrintIntArray(std::span<const std::int32_t> array);
    /// As PrintStringArray with each element's text, and no newline at the end.
    template <class Sequence>
    static std::string PrintList(const Sequence* sequence);
    template <class Sequence>
        requires(!std::is_pointer_v<Sequence>)
    static std::string PrintList(const Sequence& sequence) { return PrintList(&sequence); }

    /// Text forms used by the print functions: "True"/"False", plain decimal numbers.
    static std::string ElementText(bool value) { return value ? "True" : "False"; }
    static std::string ElementText(double value);
    static std::string ElementText(float value);
    static std::string ElementText(std::string_view value) { return std::string(value); }
    static std::string ElementText(const char* value) { return value ? std::string(value) : std::string(); }
    static std::string ElementText(const std::string& value) { return value; }
    template <class T>
        requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
    static std::string ElementText(T value) { return std::to_string(value); }
    template <class T>
        requires std::is_enum_v<T>
    static std::string ElementText(T value) { return ElementText(static_cast<std::underlying_type_t<T>>(value)); }
    template <class T>
    static std::string ElementText(const std::optional<T>& value) { return value ? ElementText(*value) : std::string(); }

protected:
    /// For a record whose saved state also lives in objects it hands out and others change (cards,
    /// decks): a count those objects raise with each change of their saved values. Never falls.
    virtual std::uint64_t OutsideChanges() const noexcept { return 0; }
    /// The members of a record text. Throws SaveRecordValueError when the text is no JSON
    /// object, and JsonFormatError for a bad \u escape; in both cases nothing has been read.
    static JsonDictionary ParseMembers(std::string_view text);
    /// Compact JSON array text of the numbers, as records store their collections.
    static std::string IntArrayText(const std::vector<std::int32_t>& values);

private:
    static inline engine::Event<> s_anyChange;
    static inline std::uint64_t s_reports = 0;
    static std::string IndexLabel(std::size_t index);

    std::uint64_t m_changes = 0;
};

/// Reads a record text member by member, so that one bad member never costs the others: a
/// member that is missing, or that its parser rejects, leaves its field at the value it had
/// (the record's default when Read resets first), is logged as a warning naming the record and
/// the key, and reading goes on with the next member.
class SaveRecord::MemberReader
{
public:
    /// `members` must outlive the reader.
    MemberReader(const JsonDictionary& members, std::string recordName);

    /// The member under `key`, or null when the text lacks it. Valid while `members` is unchanged.
    const JsonValue* Find(std::string_view key) const { return m_members.Find(key); }

    /// Stores `parse(member)` in `field`; false (logged) when the member is missing or `parse` throws.
    template <class T, class Parse>
    bool Read(std::string_view key, T& field, Parse&& parse)
    {
        return ReadMember(key, field, std::forward<Parse>(parse), true);
    }
    /// As Read, but a missing member is expected and not logged (still false); an unreadable one is.
    template <class T, class Parse>
    bool ReadOptional(std::string_view key, T& field, Parse&& parse)
    {
        return ReadMember(key, field, std::forward<Parse>(parse), false);
    }

    // Shortcuts by field type: ParseInt, ParseLong, ParseBool, ParseFloat, ParseDouble, and the
    // member's text for a text field.
    bool Read(std::string_view key, std::int32_t& field) { return Read(key, field, &SaveRecord::ParseInt); }
    bool Read(std::string_view key, std::int64_t& field) { return Read(key, field, &SaveRecord::ParseLong); }
    bool Read(std::string_view key, bool& field) { return Read(key, field, &SaveRecord::ParseBool); }
    bool Read(std::string_view key, float& field) { return Read(key, field, &SaveRecord::ParseFloat); }
    bool Read(std::string_view key, double& field) { return Read(key, field, &SaveRecord::ParseDouble); }
    bool Read(std::string_view key, std::string& field) { return Read(key, field, &SaveRecord::ValueText); }
    /// An enumeration stored as its 32-bit number.
    template <class E>
        requires std::is_enum_v<E>
    bool Read(std::string_view key, E& field)
    {
        return Read(key, field, [](const JsonValue& value) { return static_cast<E>(SaveRecord::ParseInt(value)); });
    }

    /// Keys that were missing or unreadable, in the order met.
    const std::vector<std::string>& FailedKeys() const { return m_failedKeys; }

private:
    template <class T, class Parse>
    bool ReadMember(std::string_view key, T& field, Parse&& parse, bool required)
    {
        const JsonValue* member = m_members.Find(key);
        if (member == nullptr)
        {
            if (required)
                LogMissing(key);
            return false;
        }
        try
        {
            field = static_cast<T>(parse(*member));
            return true;
        }
        catch (const std::exception& error)
        {
            LogUnreadable(key, error.what());
            return false;
        }
    }

    void LogMissing(std::string_view key);
    void LogUnreadable(std::string_view key, std::string_view reason);

    const JsonDictionary& m_members;
    std::string m_recordName;
    std::vector<std::string> m_failedKeys;
};

template <class Sequence>
std::string SaveRecord::PrintList(const Sequence* sequence)
{
    if (sequence == nullptr)
        return "it is empty";
    std::string out;
    std::size_t index = 0;
    for (const auto& element : *sequence)
    {
        out += IndexLabel(index++);
        out += "= ";
        out += ElementText(element);
        out += ',';
    }
    return out;
}
