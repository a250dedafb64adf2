#include "backend/LeaderboardModels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "backend/LogID.h"
#include "core/json/Json.h"
#include "core/logging/Log.h"
#include "core/types/DateTimeConversions.h"
#include "core/util/CultureInfo.h"
#include "core/util/StringUtils.h"
#include "engine/AsciiText.h"

namespace Tarnby::Orvane::Services::Leaderboard {

namespace {

class ConversionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

const JsonValue& Required(const JsonDictionary& tree, std::string_view key)
{
    const JsonValue* value = tree.Find(key);
    if (value == nullptr)
        throw ConversionError(StringUtils::Format("The given key '{0}' was not present in the dictionary.", key));
    return *value;
}

[[noreturn]] void ThrowOverflow() { throw ConversionError("Value was either too large or too small for an Int32."); }

std::int32_t ToInt32(const JsonValue& value)
{
    using Limits = std::numeric_limits<std::int32_t>;
    switch (value.Kind())
    {
    case EJsonKind::ABSENT: return 0;
    case EJsonKind::BOOLEAN: return value.AsBool() ? 1 : 0;
    case EJsonKind::INTEGER:
    {
        if (value.IsUnsigned() ? value.AsUInt64() > static_cast<std::uint64_t>(Limits::max())
                               : value.AsInt64() < Limits::min() || value.AsInt64() > Limits::max())
            ThrowOverflow();
        return static_cast<std::int32_t>(value.AsInt64());
    }
    case EJsonKind::DOUBLE:
    {
        const double rounded = std::nearbyint(value.AsDouble());  // half to even
        if (!(rounded >= static_cast<double>(Limits::min()) && rounded <= static_cast<double>(Limits::max())))
            ThrowOverflow();
        return static_cast<std::int32_t>(rounded);
    }
    case EJsonKind::STRING:
    {
        std::string_view text = Trim(value.AsString());
        bool negative = false;
        if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        {
            negative = text.front() == '-';
            text.remove_prefix(1);
        }
        if (text.empty())
            throw ConversionError("Input string was not in a correct format.");
        std::int64_t number = 0;
        for (char c : text)
        {
            if (c < '0' || c > '9')
                throw ConversionError("Input string was not in a correct format.");
            number = number * 10 + (c - '0');
            if (number > static_cast<std::int64_t>(Limits::max()) + 1)
                ThrowOverflow();
        }
        number = negative ? -number : number;
        if (number < Limits::min() || number > Limits::max())
            ThrowOverflow();
        return static_cast<std::int32_t>(number);
    }
    default: throw ConversionError("Unable to convert a list or an object to Int32.");
    }
}

bool ToBoolean(const JsonValue& value)
{
    switch (value.Kind())
    {
    case EJsonKind::ABSENT: return false;
    case EJsonKind::BOOLEAN: return value.AsBool();
    case EJsonKind::INTEGER: return value.AsUInt64() != 0;
    case EJsonKind::DOUBLE: return value.AsDouble() != 0.0;
    case EJsonKind::STRING:
    {
        const std::string_view text = Trim(value.AsString());
        if (engine::EqualsIgnoringAsciiCase(text, "True"))
            return true;
        if (engine::EqualsIgnoringAsciiCase(text, "False"))
            return false;
        throw ConversionError("String was not recognized as a valid Boolean.");
    }
    default: throw ConversionError("Unable to convert a list or an object to Boolean.");
    }
}

std::string ToText(const JsonValue& value)
{
    switch (value.Kind())
    {
    case EJsonKind::ABSENT: return {};
    case EJsonKind::BOOLEAN: return value.AsBool() ? "True" : "False";
    case EJsonKind::INTEGER: return value.IsUnsigned() ? std::to_string(value.AsUInt64()) : std::to_string(value.AsInt64());
    case EJsonKind::DOUBLE: return StringUtils::Format(CultureInfo::InvariantCulture(), "{0}", value.AsDouble());
    case EJsonKind::STRING: return value.AsString();
    default: return JSON::Serialise(value, false, true);
    }
}

DateTime ToDateTime(const JsonValue& value)
{
    if (value.IsNull())
        return DateTime::MinValue();
    if (!value.IsString())
        throw ConversionError("Unable to convert a value that is not text to DateTime.");
    const std::optional<DateTime> parsed = DateTimeConversions::ParseInvariant(value.AsString());
    if (!parsed)
        throw ConversionError("String was not recognized as a valid DateTime.");
    return *parsed;
}

std::optional<std::int32_t> OptionalInt32(const JsonDictionary& tree, std::string_view key)
{
    const JsonValue* value = tree.Find(key);
    return value != nullptr ? std::optional<std::int32_t>(ToInt32(*value)) : std::nullopt;
}

std::optional<std::string> OptionalText(const JsonDictionary& tree, std::string_view key)
{
    const JsonValue* value = tree.Find(key);
    return value != nullptr ? std::optional<std::string>(ToText(*value)) : std::nullopt;
}

std::string TextOf(const std::optional<std::int32_t>& number) { return number ? std::to_string(*number) : std::string(); }
std::string TextOf(const std::optional<std::string>& text) { return text ? *text : std::string(); }

template <class Record, class Read>
std::optional<Record> ReadLogged(Read read)
{
    try
    {
        return read();
    }
    catch (const std::exception& error)
    {
        // A conversion's own error, or a reply's time that leaves the calendar.
        Log::Error(LogID::ORVANE, "{0}", error.what());
        return std::nullopt;
    }
}

}  // namespace

std::optional<SubmissionResult> SubmissionResult::Create(const JsonDictionary& dataTree)
{
    return ReadLogged<SubmissionResult>([&] {
        SubmissionResult result;
        result.LeaderboardName = ToText(Required(dataTree, "name"));
        result.Rank = ToInt32(Required(dataTree, "rank"));
        result.IsHighScore = ToBoolean(Required(dataTree, "highscore"));
        result.Score = ToInt32(Required(dataTree, "score"));
        result.Partition = ToInt32(Required(dataTree, "partition"));
        result.SubPartition = OptionalInt32(dataTree, "sub_partition");
        return result;
    });
}

std::string SubmissionResult::ToString() const
{
    return StringUtils::Format("Tarnby.Orvane.Services.Leaderboard.SubmissionResult: LeaderboardName={0}, Rank={1}, "
                               "IsHighScore={2}, Score={3}, Partition={4}, SubPartition={5}",
                               LeaderboardName, Rank, IsHighScore, Score, TextOf(Partition), TextOf(SubPartition));
}

std::optional<UserScore> UserScore::Create(const JsonDictionary& dataTree)
{
    return ReadLogged<UserScore>([&] {
        UserScore score;
        score.UserId = ToInt32(Required(dataTree, "user_id"));
        score.UserAlias = ToText(Required(dataTree, "alias"));
        score.Score = ToInt32(Required(dataTree, "score"));
        score.Rank = OptionalInt32(dataTree, "rank");
        score.Partition = OptionalInt32(dataTree, "partition");
        score.SubPartition = OptionalInt32(dataTree, "sub_partition");
        score.PublicUserState = OptionalText(dataTree, "public_state");
        score.ScoreMetadata = OptionalText(dataTree, "score_metadata");
        return score;
    });
}

std::string UserScore::ToString() const
{
    return StringUtils::Format("Tarnby.Orvane.Services.Leaderboard.UserScore: UserId={0}, UserAlias={1}, Score={2}, "
                               "Rank={3}, Partition={4}, SubPartition={5}, PublicUserState={6}, ScoreMetadata={7}",
                               UserId, UserAlias, Score, TextOf(Rank), TextOf(Partition), TextOf(SubPartition),
                               TextOf(PublicUserState), TextOf(ScoreMetadata));
}

std::optional<LeaderboardInfo> LeaderboardInfo::Create(const JsonDictionary& dataTree)
{
    return ReadLogged<LeaderboardInfo>([&] {
        LeaderboardInfo info;
        info.ResetSeconds = OptionalInt32(dataTree, "reset_seconds");
        if (const JsonValue* resetTime = dataTree.Find("reset_time"))
        {
            const DateTime parsed = ToDateTime(*resetTime);
            // A zoned text reads as local time; one without a zone is taken as UTC.
            info.ResetUtcTime = parsed.Kind() == DateTimeKind::Local ? parsed.ToUniversalTime()
                                                                     : DateTime(parsed.Ticks(), DateTimeKind::Utc);
            info.ResetLocalTime = info.ResetUtcTime.ToLocalTime();
        }
        info.NumPartition = OptionalInt32(dataTree, "num_partition");
        return info;
    });
}

std::string LeaderboardInfo::ToString() const
{
    return StringUtils::Format("Tarnby.Orvane.Services.Leaderboard.LeaderboardInfo: ResetSeconds={0}, "
                               "ResetUtcTime={1}, ResetLocalTime={2}, NumPartition={3}",
                               TextOf(ResetSeconds), ResetUtcTime, ResetLocalTime, TextOf(NumPartition));
}

std::string GetScoresResult::ToString() const
{
    std::string text = "Tarnby.Orvane.Services.Leaderboard.GetScoresResult:";
    for (std::size_t i = 0; i < Scores.size(); ++i)
        text += StringUtils::Format("\n\tScores[{0}]: {1}", static_cast<std::int32_t>(i), Scores[i]);
    if (LeaderboardInfo)
        text += "\n\t" + LeaderboardInfo->ToString();
    return text;
}

std::string GenericResult::ToString() const
{
    return StringUtils::Format(
        "Tarnby.Orvane.Services.Leaderboard.GenericResult: IsSuccessful={0}, ErrorCode={1}, ErrorMessage={2}",
        IsSuccessful, ErrorCode, ErrorMessage);
}

std::vector<UserScore> ScoreUtility::Sort(const std::vector<UserScore>& scores, bool sortByDesc)
{
    std::vector<UserScore> sorted = scores;
    if (sortByDesc)
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const UserScore& a, const UserScore& b) { return a.Score > b.Score; });
    else
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const UserScore& a, const UserScore& b) { return a.Score < b.Score; });
    return sorted;
}

}  // namespace Tarnby::Orvane::Services::Leaderboard
