/*
 * Turns the JSON of poll replies into model objects and prints them as text. Each
 * CreateFromDataTree goes through Create, which builds an object, lets its Initialise read the
 * tree and turns an exception into log entries and a null result. Parents build their children the
 * same way and throw when a child comes back null, so one bad question takes down its poll and the
 * PollAndEvent around it. The converters at the top decide what kind of value a member may hold
 * and throw on the rest.
 */
#include "backend/PollServiceModel.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "backend/LogID.h"
#include "core/json/Json.h"
#include "core/logging/Log.h"
#include "platform/device/InvariantText.h"
#include "core/types/DateTimeConversions.h"
#include "core/util/StringUtils.h"

namespace Tarnby::Orvane::Services::PollServiceModel {

namespace {

// A missing tree is logged as the word null, which lets Create print its second line without a
// check.
std::string CompactJson(const JsonDictionary* tree)
{
    return tree != nullptr ? JSON::Serialise(JsonValue(*tree), false, true) : std::string("null");
}

// Only an absent key throws. A key that holds null is returned like any other, and the converter
// decides what null means. The reference points into `tree` and must not outlive it.
const JsonValue& Member(const JsonDictionary& tree, std::string_view key)
{
    const JsonValue* value = tree.Find(key);
    if (value == nullptr)
        throw std::runtime_error("The given key '" + std::string(key) + "' was not present in the dictionary.");
    return *value;
}

std::int32_t ToInt32(const JsonValue& value)
{
    // Both limits fit a double exactly, so the comparisons below lose nothing.
    constexpr double LOW = std::numeric_limits<std::int32_t>::min();
    constexpr double HIGH = std::numeric_limits<std::int32_t>::max();
    switch (value.Kind())
    {
    case EJsonKind::ABSENT: return 0;
    case EJsonKind::BOOLEAN: return value.AsBool() ? 1 : 0;
    case EJsonKind::INTEGER:
        // The unsigned form is compared as unsigned, because a value beyond the signed 64-bit
        // range would come out wrong through AsInt64. 2147483648 fails the test and leaves the
        // switch for the range error at the end.
        if (value.IsUnsigned() ? value.AsUInt64() <= static_cast<std::uint64_t>(HIGH)
                               : (value.AsInt64() >= static_cast<std::int64_t>(LOW) &&
                                  value.AsInt64() <= static_cast<std::int64_t>(HIGH)))
            return static_cast<std::int32_t>(value.AsInt64());
        break;
    case EJsonKind::DOUBLE:
    {
        // Rounding comes before the range test: 2147483647.4 becomes 2147483647 and passes, while
        // 2147483647.5 goes to the even 2147483648 and fails. NaN fails both comparisons and ends
        // in the range error too.
        const double rounded = std::nearbyint(value.AsDouble());  // half to even
        if (rounded >= LOW && rounded <= HIGH)
            return static_cast<std::int32_t>(rounded);
        break;
    }
    case EJsonKind::STRING:
    {
        if (const std::optional<std::int32_t> number = InvariantText::ParseInt32(value.AsString()))
            return *number;
        throw std::runtime_error("Input string was not in a correct format.");
    }
    default:
        throw std::runtime_error("Unable to cast the value to a 32-bit integer.");
    }
    throw std::runtime_error("Value was either too large or too small for an Int32.");
}

std::string ToText(const JsonValue& value)
{
    switch (value.Kind())
    {
    case EJsonKind::ABSENT: return {};
    case EJsonKind::STRING: return value.AsString();
    case EJsonKind::BOOLEAN: return value.AsBool() ? "True" : "False";
    case EJsonKind::INTEGER:
        return value.IsUnsigned() ? std::to_string(value.AsUInt64()) : std::to_string(value.AsInt64());
    case EJsonKind::DOUBLE: return StringUtils::Format("{0}", value.AsDouble());
    // Lists and objects are kept as their JSON text, so an event's `data` may be structured
    // without failing the read.
    default: return JSON::Serialise(value, false, true);
    }
}

/// Invariant text, so a reply reads the same on every device.
DateTime ToDateTime(const JsonValue& value)
{
    if (value.IsNull())
        return DateTime::MinValue();
    // Numbers are refused, so a time sent as a count of seconds fails the object.
    if (!value.IsString())
        throw std::runtime_error("Invalid cast to a date-time.");
    const std::optional<DateTime> parsed = DateTimeConversions::ParseInvariant(value.AsString());
    if (!parsed)
        throw std::runtime_error("String '" + value.AsString() + "' was not recognized as a valid DateTime.");
    return *parsed;
}

const JsonList& ToList(const JsonValue& value, std::string_view key)
{
    // Null is not a list either: a null `responses` fails where an empty list passes.
    if (!value.IsList())
        throw std::runtime_error("Specified cast is not valid: '" + std::string(key) + "' is not a list.");
    return value.AsList();
}

void RequireTree(const JsonDictionary* tree)
{
    // AsObject gives null for anything but an object, so a child of the wrong kind ends here and
    // is logged as missing data.
    if (tree == nullptr)
        throw std::runtime_error("Data not given.");
}

/// Each text followed by ", ", then every trailing comma and blank removed.
template <class List, class Text>
std::string Join(const List& list, Text text)
{
    std::string joined;
    for (const auto& element : list)
        joined += text(element) + ", ";
    // Stripping works on the joined text and so also takes what the last element itself ends with:
    // "Yes" and "No," give "Yes, No,, " and then "Yes, No".
    while (!joined.empty() && (joined.back() == ',' || joined.back() == ' '))
        joined.pop_back();
    return joined;
}

// Gives a filled object or null but no half-read one, because the object is dropped when
// Initialise throws. A failure deep down is logged again at each level above, with the larger tree
// around it. `verbose` picks Verbose over Exception as the log level.
template <class T>
std::shared_ptr<T> Create(const JsonDictionary* tree, bool verbose)
{
    auto made = std::make_shared<T>();
    try
    {
        made->Initialise(tree);
        return made;
    }
    catch (const std::exception& error)
    {
        if (verbose)
        {
            Log::Verbose(LogID::ORVANE, "{0}", error.what());
            Log::Verbose(LogID::ORVANE, "{0}", CompactJson(tree));
        }
        else
        {
            Log::Exception(LogID::ORVANE, "{0}", error.what());
            Log::Exception(LogID::ORVANE, "{0}", CompactJson(tree));
        }
        return nullptr;
    }
}

const JsonDictionary* AsObject(const JsonValue& value) { return value.IsDictionary() ? &value.AsDictionary() : nullptr; }

std::string DateText(const DateTime& date) { return StringUtils::Format("{0}", date); }

}  // namespace

// A bad event is logged as Verbose here, yet a PollAndEvent that needed it still logs its own
// failure through Log::Exception.
std::shared_ptr<Event> Event::CreateFromDataTree(const JsonDictionary* tree) { return Create<Event>(tree, true); }

// Reads in order and throws at the first bad member, so an object that is initialised directly may
// be left with its earlier fields already set.
void Event::Initialise(const JsonDictionary* tree)
{
    RequireTree(tree);
    m_id = ToInt32(Member(*tree, "id"));
    m_name = ToText(Member(*tree, "name"));
    m_startTime = ToDateTime(Member(*tree, "start_time"));
    m_endTime = ToDateTime(Member(*tree, "end_time"));
    m_data = ToText(Member(*tree, "data"));
    m_meta = ToText(Member(*tree, "meta"));
}

std::string Event::ToString() const
{
    return StringUtils::Format("[Event: Id={0}, Name={1}, StartTime={2}, EndTime={3}, Data={4}, Meta={5}]", m_id,
                               m_name, DateText(m_startTime), DateText(m_endTime), m_data, m_meta);
}

std::shared_ptr<Question> Question::CreateFromDataTree(const JsonDictionary* tree)
{
    return Create<Question>(tree, false);
}

void Question::Initialise(const JsonDictionary* tree)
{
    RequireTree(tree);
    m_language = ToText(Member(*tree, "language"));
    m_name = ToText(Member(*tree, "name"));
    // A repeated call replaces the responses instead of adding to them.
    m_responses.clear();
    for (const JsonValue& response : ToList(Member(*tree, "responses"), "responses"))
        m_responses.push_back(ToText(response));
}

std::string Question::ResonsesString() const
{
    return Join(m_responses, [](const std::string& response) { return response; });
}

std::string Question::ToString() const
{
    return StringUtils::Format("[Question: Language={0}, Name={1}, Responses=[{2}]]", m_language, m_name,
                               ResonsesString());
}

std::shared_ptr<QuestionAndResult> QuestionAndResult::CreateFromDataTree(const JsonDictionary* tree)
{
    return Create<QuestionAndResult>(tree, false);
}

void QuestionAndResult::Initialise(const JsonDictionary* tree)
{
    // The base call comes first because it also rejects a null tree, which the read of `results`
    // below dereferences.
    Question::Initialise(tree);
    m_results.clear();
    // The number of results is not compared with the number of responses, so code that pairs them
    // by index has to check both sizes.
    for (const JsonValue& result : ToList(Member(*tree, "results"), "results"))
        m_results.push_back(ToInt32(result));
}

std::string QuestionAndResult::ToString() const
{
    return StringUtils::Format("[QuestionAndResult: Language={0}, Name={1}, Responses=[{2}], Results=[{3}]]",
                               Language(), Name(), ResonsesString(),
                               Join(m_results, [](std::int32_t result) { return std::to_string(result); }));
}

std::shared_ptr<Poll> Poll::CreateFromDataTree(const JsonDictionary* tree) { return Create<Poll>(tree, false); }

void Poll::Initialise(const JsonDictionary* tree)
{
    RequireTree(tree);
    m_id = ToInt32(Member(*tree, "id"));
    m_name = ToText(Member(*tree, "name"));
    m_questions.clear();
    for (const JsonValue& element : ToList(Member(*tree, "data"), "data"))
    {
        std::shared_ptr<Question> question = Question::CreateFromDataTree(AsObject(element));
        // Unlike the service's lists, a poll keeps no gap for an unreadable question: an entry of
        // 3 in `data` fails the whole poll.
        if (question == nullptr)
            throw std::runtime_error("Question initiation failed.");
        m_questions.push_back(std::move(question));
    }
    // The key must be there, but its value may be null. Null is tested here because ToDateTime
    // would turn it into the smallest date-time, and the poll would seem to have a completion
    // date.
    const JsonValue& completion = Member(*tree, "completion_date");
    if (!completion.IsNull())
        m_completionDate = ToDateTime(completion);
}

std::string Poll::ToString() const
{
    return StringUtils::Format("[Poll: Id={0}, Name={1}, Questions={2}, CompletionDate={3}]", m_id, m_name,
                               Join(m_questions,
                                    [](const std::shared_ptr<Question>& question) {
                                        return question ? question->ToString() : std::string();
                                    }),
                               m_completionDate ? DateText(*m_completionDate) : std::string());
}

std::shared_ptr<PollAndEvent> PollAndEvent::CreateFromDataTree(const JsonDictionary* tree)
{
    return Create<PollAndEvent>(tree, false);
}

void PollAndEvent::Initialise(const JsonDictionary* tree)
{
    RequireTree(tree);
    // With Find in place of Member, a missing event reaches CreateFromDataTree as null. That logs
    // "Data not given.", and the throw below adds which part failed.
    const JsonValue* event = tree->Find("event");
    // The type needs its namespace here because the accessor Event() hides the class name inside
    // PollAndEvent.
    m_event = PollServiceModel::Event::CreateFromDataTree(event != nullptr ? AsObject(*event) : nullptr);
    if (m_event == nullptr)
        throw std::runtime_error("Event initiation failed.");
    const JsonValue* poll = tree->Find("poll");
    m_poll = PollServiceModel::Poll::CreateFromDataTree(poll != nullptr ? AsObject(*poll) : nullptr);
    if (m_poll == nullptr)
        throw std::runtime_error("Poll initiation failed.");
}

std::string PollAndEvent::ToString() const
{
    // An object that was never initialised has null parts, which print as empty text.
    return StringUtils::Format("[PollAndEvent: Event={0}, Poll={1}]", m_event ? m_event->ToString() : std::string(),
                               m_poll ? m_poll->ToString() : std::string());
}

}  // namespace Tarnby::Orvane::Services::PollServiceModel
