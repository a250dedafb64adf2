/*
 * Turns authentication replies into typed accounts and login results, or into nothing when a
 * required member is missing or a value does not convert. Each Read wraps its JSON object in a
 * Reader, pulls the members in turn and asks Ok afterwards, because the Reader remembers its first
 * failure and skips what follows. Results nest: AuthResult and AttachResult read an Account, which
 * reads its AuthMethods. The ToString methods and the log lines mask credentials.
 */
#include "backend/AuthModels.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "backend/CredentialMask.h"
#include "backend/Helpers.h"
#include "backend/LogID.h"
#include "core/json/Json.h"
#include "core/logging/Log.h"
#include "core/util/CultureInfo.h"
#include "core/util/StringUtils.h"

namespace Tarnby::Orvane::Services::Auth::Model {

namespace {

constexpr const char* METHOD_TYPE = "Tarnby.Orvane.Services.Auth.Model.AuthMethod";
constexpr const char* ACCOUNT_TYPE = "Tarnby.Orvane.Services.Auth.Model.Account";
constexpr const char* AUTH_RESULT_TYPE = "Tarnby.Orvane.Services.Auth.Model.AuthResult";
constexpr const char* ATTACH_RESULT_TYPE = "Tarnby.Orvane.Services.Auth.Model.AttachResult";

/// The reply's JSON text for a log line, with its credentials masked.
std::string LogText(const JsonValue& value) { return MaskCredentials(JSON::Serialise(value, false, false)); }

// Fixed to the invariant culture, so the text of numbers and dates does not change with the
// device's language.
std::string Invariant(const FormatArg& value) { return StringUtils::ToString(value, {}, CultureInfo::InvariantCulture()); }

// Text made only of blanks gives an empty string; the early return keeps npos out of the length
// arithmetic below.
std::string Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Folds only A to Z and leaves other bytes as they are, so the result does not depend on the
// locale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

/// Reads the members of one reply object; the first failure is logged once and sticks.
class Reader
{
public:
    // Keeps a reference to the object, which must therefore outlive the reader.
    explicit Reader(const JsonDictionary& data) : m_data(data) {}

    bool Ok() const { return m_ok; }

    // Gives null both for a missing key and after any earlier failure. Later reads thus leave
    // their targets untouched, and a caller can read several members and check Ok once. A key that
    // holds a JSON null is present and does not fail here.
    const JsonValue* Required(std::string_view key)
    {
        if (!m_ok)
            return nullptr;
        const JsonValue* value = m_data.Find(key);
        if (value == nullptr)
            Fail(StringUtils::Format("The given key '{0}' was not present in the dictionary.", key));
        return value;
    }

    // Accepts a value of any kind and stores its text, so an id sent as the number 42 reads as
    // "42". Only a missing key fails.
    void Text(std::string_view key, std::string& out)
    {
        if (const JsonValue* value = Required(key))
            out = ToText(*value);
    }

    void Int32(std::string_view key, std::optional<std::int32_t>& out)
    {
        if (const JsonValue* value = Required(key))
            ConvertInt32(key, *value, out);
    }

    // A missing key leaves the target as it was, whereas a null that is present becomes 0 in the
    // conversion.
    void OptionalInt32(std::string_view key, std::optional<std::int32_t>& out)
    {
        if (const JsonValue* value = m_data.Find(key); value != nullptr && m_ok)
            ConvertInt32(key, *value, out);
    }

    void Bool(std::string_view key, std::optional<bool>& out)
    {
        if (const JsonValue* value = Required(key))
            ConvertBool(key, *value, out);
    }

    // Always writes its target: a missing key, a null, a failed conversion and an earlier failure
    // all give false. A value that does not convert still fails the reader.
    void OptionalBool(std::string_view key, bool& out)
    {
        std::optional<bool> converted;
        if (const JsonValue* value = m_data.Find(key); value != nullptr && m_ok)
            ConvertBool(key, *value, converted);
        out = converted.value_or(false);
    }

    // A null counts as missing and leaves the date unset, unlike the number and boolean reads,
    // where null becomes 0 or false.
    void OptionalDate(std::string_view key, std::optional<DateTime>& out)
    {
        const JsonValue* value = m_data.Find(key);
        if (value == nullptr || !m_ok || value->IsNull())
            return;
        std::optional<DateTime> parsed;
        if (value->IsString())
            parsed = ParseDate(value->AsString());
        if (!parsed)
            Fail(StringUtils::Format("The value of '{0}' is not a date and time: {1}", key, LogText(*value)));
        else
            out = parsed;
    }

    // The pointer leads into the reply itself, so it is valid only as long as that data is.
    const JsonDictionary* Object(std::string_view key)
    {
        const JsonValue* value = Required(key);
        if (value == nullptr)
            return nullptr;
        if (!value->IsDictionary())
        {
            Fail(StringUtils::Format("The value of '{0}' is not an object", key));
            return nullptr;
        }
        return &value->AsDictionary();
    }

    const JsonList* List(std::string_view key)
    {
        const JsonValue* value = Required(key);
        if (value == nullptr)
            return nullptr;
        if (!value->IsList())
        {
            Fail(StringUtils::Format("The value of '{0}' is not a list", key));
            return nullptr;
        }
        return &value->AsList();
    }

    // Only the first failure is logged. What goes wrong after it is often just a consequence, and
    // would bury the cause.
    void Fail(const std::string& message)
    {
        if (!m_ok)
            return;
        m_ok = false;
        Log::Error(LogID::ORVANE, message);
    }

    // Booleans become "True" or "False" with a capital, and lists and objects become their JSON
    // text. Unsigned integers have their own branch, so values beyond the signed 64-bit range keep
    // their digits.
    static std::string ToText(const JsonValue& value)
    {
        switch (value.Kind())
        {
        case EJsonKind::ABSENT: return {};
        case EJsonKind::BOOLEAN: return value.AsBool() ? "True" : "False";
        case EJsonKind::INTEGER:
            return value.IsUnsigned() ? std::to_string(value.AsUInt64()) : std::to_string(value.AsInt64());
        case EJsonKind::DOUBLE: return Invariant(value.AsDouble());
        case EJsonKind::STRING: return value.AsString();
        default: return JSON::Serialise(value, false, false);
        }
    }

private:
    void ConvertInt32(std::string_view key, const JsonValue& value, std::optional<std::int32_t>& out)
    {
        using Limits = std::numeric_limits<std::int32_t>;
        // Null converts to 0, so the target then holds a value and differs from one that was never
        // read.
        if (value.IsNull())
        {
            out = 0;
            return;
        }
        if (value.IsDouble())
        {
            // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. The range is checked on
            // the rounded value, so 2147483647.4 still fits. A NaN fails both comparisons and ends
            // in the failure below.
            const double rounded = std::nearbyint(value.AsDouble());  // half to even
            if (rounded >= Limits::min() && rounded <= Limits::max())
            {
                out = static_cast<std::int32_t>(rounded);
                return;
            }
        }
        else if (value.IsInteger())
        {
            // An unsigned value is compared as unsigned; read as signed, a very large one could
            // turn negative and seem to be in range.
            if (value.IsUnsigned() ? value.AsUInt64() <= static_cast<std::uint64_t>(Limits::max())
                                   : value.AsInt64() >= Limits::min() && value.AsInt64() <= Limits::max())
            {
                out = static_cast<std::int32_t>(value.IsUnsigned() ? static_cast<std::int64_t>(value.AsUInt64())
                                                                   : value.AsInt64());
                return;
            }
        }
        else if (value.IsString())
        {
            const std::string text = Trim(value.AsString());
            // std::from_chars accepts a minus sign but not a plus sign, so a leading plus is
            // stepped over by hand.
            const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
            std::int32_t number = 0;
            const auto [end, error] = std::from_chars(begin, text.data() + text.size(), number);
            // The whole text must be used up: "12" and " 12 " pass, while "12a", "1.5" and an
            // empty text do not.
            if (error == std::errc() && end == text.data() + text.size() && begin != end)
            {
                out = number;
                return;
            }
        }
        Fail(StringUtils::Format("The value of '{0}' is not a 32-bit integer: {1}", key, LogText(value)));
    }

    // Takes null as false, a JSON boolean, or the words true and false in any case with blanks
    // around them. Numbers are refused, so 1 is a failure and not true.
    void ConvertBool(std::string_view key, const JsonValue& value, std::optional<bool>& out)
    {
        if (value.IsNull())
        {
            out = false;
            return;
        }
        if (value.IsBool())
        {
            out = value.AsBool();
            return;
        }
        if (value.IsString())
        {
            const std::string text = Trim(value.AsString());
            if (EqualsIgnoringCase(text, "true") || EqualsIgnoringCase(text, "false"))
            {
                out = EqualsIgnoringCase(text, "true");
                return;
            }
        }
        Fail(StringUtils::Format("The value of '{0}' is not a boolean: {1}", key, LogText(value)));
    }

    /// "yyyy-MM-dd", optionally followed by 'T' or a blank and "HH:mm[:ss[.fffffff]]", and by "Z"
    /// or an offset "+HH:mm" (both give UTC).
    static std::optional<DateTime> ParseDate(std::string_view text)
    {
        // The position shared by the two helpers below. Each moves it only on a match, so a failed
        // attempt leaves the text where it was for the next one.
        std::size_t i = 0;
        // Reads exactly that many digits: "07" passes as a month and "7" does not. Signs and
        // blanks are refused as well.
        auto number = [&](std::size_t digits, int& out) {
            if (i + digits > text.size())
                return false;
            out = 0;
            for (std::size_t k = 0; k < digits; ++k)
            {
                const char c = text[i + k];
                if (c < '0' || c > '9')
                    return false;
                out = out * 10 + (c - '0');
            }
            i += digits;
            return true;
        };
        // Because a miss changes nothing, this serves both for characters that must come and for
        // testing whether an optional part follows.
        auto expect = [&](char c) {
            if (i < text.size() && text[i] == c)
            {
                ++i;
                return true;
            }
            return false;
        };
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        std::int64_t fractionTicks = 0;
        if (!number(4, year) || !expect('-') || !number(2, month) || !expect('-') || !number(2, day))
            return std::nullopt;
        bool hasOffset = false;
        std::int64_t offsetTicks = 0;
        // A date on its own skips all of this and means midnight, with no time zone stated.
        if (i < text.size())
        {
            if (!expect('T') && !expect(' '))
                return std::nullopt;
            if (!number(2, hour) || !expect(':') || !number(2, minute))
                return std::nullopt;
            if (expect(':'))
            {
                if (!number(2, second))
                    return std::nullopt;
                if (expect('.'))
                {
                    // Each digit is worth a tenth of the one before. With 10,000,000 ticks to a
                    // second, ".25" adds 2 * 1,000,000 + 5 * 100,000 = 2,500,000. Once the scale
                    // has been divided down to 0, further digits are accepted but add nothing.
                    std::int64_t scale = DateTime::TICKS_PER_SECOND;
                    std::size_t digits = 0;
                    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
                    {
                        scale /= 10;
                        fractionTicks += (text[i] - '0') * scale;
                        ++i;
                        ++digits;
                    }
                    // A point with no digit after it is refused.
                    if (digits == 0)
                        return std::nullopt;
                }
            }
            if (expect('Z'))
                hasOffset = true;
            else if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            {
                const bool negative = text[i] == '-';
                ++i;
                int offsetHours = 0, offsetMinutes = 0;
                if (!number(2, offsetHours))
                    return std::nullopt;
                // The result is ignored on purpose: the colon is optional, so "+02:00" and "+0200"
                // read alike.
                expect(':');
                if (!number(2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59)
                    return std::nullopt;
                // Positive for zones ahead of UTC. It is subtracted below, so 12:00+02:00 becomes
                // 10:00 UTC.
                offsetTicks = (offsetHours * DateTime::TICKS_PER_HOUR + offsetMinutes * DateTime::TICKS_PER_MINUTE) *
                              (negative ? -1 : 1);
                hasOffset = true;
            }
            // Anything left over, such as a second zone mark, makes the whole text invalid.
            if (i != text.size())
                return std::nullopt;
        }
        // The ranges are checked before the DateTime is built. The order counts: the month is
        // known to be valid by the time DaysInMonth is asked, and a year of 0 is replaced by 1 for
        // that question because the year's own check comes after it.
        if (month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year < 1 ? 1 : year, month) ||
            year < 1 || hour > 23 || minute > 59 || second > 59)
            return std::nullopt;
        const DateTime base(year, month, day, hour, minute, second, 0,
                            hasOffset ? DateTimeKind::Utc : DateTimeKind::Unspecified);
        // Fraction and offset are applied as ticks, so the result can move into a neighbouring
        // day, month or year without any calendar work here.
        const std::int64_t ticks = base.Ticks() + fractionTicks - offsetTicks;
        // An offset can push a time close to either end out of the valid range:
        // 0001-01-01T00:00+01:00 would fall an hour before tick 0.
        if (ticks < 0 || ticks > DateTime::MAX_TICKS)
            return std::nullopt;
        return DateTime(ticks, base.Kind());
    }

    const JsonDictionary& m_data;
    bool m_ok = true;
};

// These overloads print an unset value as empty text, so a log line shows the difference between a
// missing number and 0.
std::string OptionalText(const std::optional<std::int32_t>& value) { return value ? Invariant(*value) : std::string(); }
std::string OptionalText(const std::optional<bool>& value) { return value ? Invariant(*value) : std::string(); }
std::string OptionalText(const std::optional<DateTime>& value) { return value ? Invariant(*value) : std::string(); }

/// Reads the account in "user", logging the shared message when it does not read.
std::optional<Account> ReadUserAccount(Reader& reader)
{
    const JsonDictionary* user = reader.Object("user");
    if (user == nullptr)
        return std::nullopt;
    // Account::Read uses a reader of its own, which has already logged the exact cause. The Fail
    // below adds the masked account data and marks the outer reader as failed too.
    std::optional<Account> account = Account::Read(*user);
    if (!account)
        reader.Fail(StringUtils::Format("Account intantiation fails. Data={0}", LogText(JsonValue(*user))));
    return account;
}

}  // namespace

// An empty credential stays empty, so a log line still shows whether there was one without
// revealing it.
std::string MaskedCredential(const std::string& value) { return value.empty() ? std::string() : std::string(MASKED_VALUE); }

std::optional<AuthMethod> AuthMethod::Read(const JsonDictionary& data)
{
    Reader reader(data);
    AuthMethod method;
    reader.Text("id", method.Id);
    reader.Text("type", method.AuthType);
    reader.Text("token", method.Token);
    reader.OptionalBool("primary", method.IsPrimaryMethod);
    // One check covers all four reads, since the first failure sticks.
    if (!reader.Ok())
        return std::nullopt;
    return method;
}

std::string AuthMethod::ToString() const
{
    return StringUtils::Format("[{0}: Id={1}, AuthType={2}, Token={3}, IsPrimaryMethod={4}]", METHOD_TYPE, Id, AuthType,
                               MaskedCredential(Token), IsPrimaryMethod);
}

std::optional<Account> Account::Read(const JsonDictionary& data)
{
    Reader reader(data);
    Account account;
    reader.Int32("id", account.Id);
    reader.Text("name", account.Name);
    reader.Text("alias", account.Alias);
    reader.Bool("hasapp", account.HasApp);
    // Null also when one of the reads above failed, so this return covers those members as well as
    // a missing or wrongly typed list.
    const JsonList* services = reader.List("services");
    if (services == nullptr)
        return std::nullopt;
    for (const JsonValue& entry : *services)
    {
        // An entry that is no object gets the same treatment as one that does not read: the whole
        // account is refused, not just that method.
        std::optional<AuthMethod> method = entry.IsDictionary() ? AuthMethod::Read(entry.AsDictionary()) : std::nullopt;
        if (!method)
        {
            reader.Fail(StringUtils::Format("AuthMethod instantiation fails. Data={0}", LogText(entry)));
            return std::nullopt;
        }
        // The copy must be taken before the move below empties the method. If several are marked
        // primary, the last one stays.
        if (method->IsPrimaryMethod)
            account.PrimaryAuthMethod = *method;
        account.AuthMethods.push_back(std::move(*method));
    }
    if (!reader.Ok())
        return std::nullopt;
    return account;
}

std::string Account::ToString() const
{
    return StringUtils::Format("[{0}: Id={1}, Name={2}, Alias={3}, HasApp={4}, AuthServices={5}]", ACCOUNT_TYPE,
                               OptionalText(Id), Name, Alias, OptionalText(HasApp), Helpers::ListToString(AuthMethods));
}

std::optional<AuthResult> AuthResult::Read(const JsonDictionary& data)
{
    Reader reader(data);
    AuthResult result;
    // Written as Model::Account because the plain name means the data member inside this class.
    std::optional<Model::Account> account = ReadUserAccount(reader);
    reader.Text("session_id", result.SessionId);
    // Checked before the user is built, since the lines below rely on "user" being there.
    if (!account || !reader.Ok())
        return std::nullopt;
    result.Account = std::move(*account);
    result.User = std::make_shared<Orvane::User>();
    // Find needs no null check here: ReadUserAccount has already found "user" and made sure that
    // it is an object.
    result.User->Load(data.Find("user")->AsDictionary());
    result.User->SetSessionID(result.SessionId);
    // These three may be missing, but one that is present and does not convert still refuses the
    // whole result, which is why Ok is asked again.
    reader.OptionalDate("last_seen", result.LastSeen);
    reader.OptionalDate("first_seen", result.FirstSeen);
    reader.OptionalInt32("session_count", result.SessionCount);
    if (!reader.Ok())
        return std::nullopt;
    // The key "session_id" is required, but its text may be empty. The result then reads
    // successfully and counts as not authenticated.
    result.IsAuthenticated = !result.SessionId.empty();
    return result;
}

std::string AuthResult::ToString() const
{
    return StringUtils::Format("[{0}: Account={1}, SessionId={2}, LastSeen={3}, FirstSeen={4}, SessionCount={5}, "
                               "IsAuthenticated={6}]",
                               AUTH_RESULT_TYPE, Account, MaskedCredential(SessionId), OptionalText(LastSeen),
                               OptionalText(FirstSeen), OptionalText(SessionCount), IsAuthenticated);
}

std::optional<AttachResult> AttachResult::Read(const JsonDictionary& data)
{
    Reader reader(data);
    AttachResult result;
    std::optional<Model::Account> account = ReadUserAccount(reader);
    // If the account did not read, the reader has normally failed already, so these three do
    // nothing and log nothing more.
    reader.Text("service_type", result.AuthType);
    reader.Text("service_id", result.ServiceId);
    reader.Text("session_id", result.SessionId);
    if (!account || !reader.Ok())
        return std::nullopt;
    result.Account = std::move(*account);
    return result;
}

// The session is printed through MaskedCredential, as in AuthResult, so the text can go into a
// log.
std::string AttachResult::ToString() const
{
    return StringUtils::Format("[{0}: Account={1}, AuthType={2}, ServiceId={3}, SessionId={4}]", ATTACH_RESULT_TYPE,
                               Account, AuthType, ServiceId, MaskedCredential(SessionId));
}

// All or nothing: one entry that does not read refuses the complete list. An empty list is valid
// and gives an empty vector, which differs from nullopt.
std::optional<std::vector<Account>> ReadAccountList(const JsonList& list)
{
    std::vector<Account> accounts;
    for (const JsonValue& entry : list)
    {
        std::optional<Account> account = entry.IsDictionary() ? Account::Read(entry.AsDictionary()) : std::nullopt;
        if (!account)
        {
            // Logs the whole list with credentials masked; the reader inside Account::Read has
            // already named the member that failed, if the entry was an object.
            Log::Error(LogID::ORVANE, "Account intantiation fails. Data={0}", LogText(JsonValue(list)));
            return std::nullopt;
        }
        accounts.push_back(std::move(*account));
    }
    return accounts;
}

}  // namespace Tarnby::Orvane::Services::Auth::Model
