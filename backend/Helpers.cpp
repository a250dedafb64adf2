#include "backend/Helpers.h"

#include "backend/CredentialMask.h"
#include "backend/LogID.h"
#include "core/logging/Log.h"

namespace Tarnby::Orvane {

namespace {

void AppendIndent(std::string& builder, int indentLevel) { builder.append(static_cast<std::size_t>(indentLevel > 0 ? indentLevel : 0), '\t'); }

std::string ScalarText(const JsonValue& value)
{
    switch (value.Kind())
    {
    case EJsonKind::ABSENT: return "null";
    case EJsonKind::BOOLEAN: return value.AsBool() ? "True" : "False";
    case EJsonKind::INTEGER:
        return value.IsUnsigned() ? std::to_string(value.AsUInt64()) : std::to_string(value.AsInt64());
    case EJsonKind::DOUBLE: return StringUtils::Format("{0}", value.AsDouble());
    // A string can hold a whole JSON text (the profile does), with credentials inside.
    case EJsonKind::STRING: return MaskCredentials(value.AsString());
    default: return {};
    }
}

}  // namespace

void Helpers::LogResponse(const JsonDictionary* responseData, int indentLevel, std::string* builder)
{
    if (responseData == nullptr)
        return;
    std::string ownBuilder;
    const bool logHere = builder == nullptr;
    std::string& out = logHere ? ownBuilder : *builder;

    AppendIndent(out, indentLevel);
    out += "{\n";
    for (const auto& [key, value] : *responseData)
    {
        AppendIndent(out, indentLevel);
        out += '\t';
        out += key;
        out += ": ";
        if (IsCredentialKey(key))
            out.append(MASKED_VALUE).append("\n");
        else
            LogValue(value, indentLevel, out, value.IsList() || value.IsDictionary());
    }
    AppendIndent(out, indentLevel);
    out += "}\n";
    if (logHere)
        Log::Info(LogID::ORVANE, out);
}

void Helpers::LogValue(const JsonValue& value, int indentLevel, std::string& builder, bool injectNewLine)
{
    if (injectNewLine)
        builder += '\n';
    if (value.IsDictionary())
        LogResponse(&value.AsDictionary(), indentLevel + 1, &builder);
    else if (value.IsList())
        LogResponseList(value.AsList(), indentLevel + 1, builder);
    else
    {
        builder += ScalarText(value);
        builder += '\n';
    }
}

void Helpers::LogResponseList(const JsonList& data, int indentLevel, std::string& builder)
{
    AppendIndent(builder, indentLevel);
    builder += "{\n";
    for (const JsonValue& element : data)
        LogValue(element, indentLevel, builder, false);
    AppendIndent(builder, indentLevel);
    builder += "}\n";
}

DateTime Helpers::EpochTimeToUTCTime(std::int64_t epochTime)
{
    const DateTime epoch = EpochTimeStamp();
    // The calendar ends at 9999-12-31: a reply's wild number must not throw out of a service.
    const double ticks = static_cast<double>(epochTime) * static_cast<double>(DateTime::TICKS_PER_SECOND);
    const double first = -static_cast<double>(epoch.Ticks());
    const double last = static_cast<double>(DateTime::MAX_TICKS - epoch.Ticks());
    if (ticks <= first)
        return DateTime(0, DateTimeKind::Utc);
    if (ticks >= last)
        return DateTime(DateTime::MAX_TICKS, DateTimeKind::Utc);
    return DateTime(epoch.AddSeconds(static_cast<double>(epochTime)).Ticks(), DateTimeKind::Utc);
}

}  // namespace Tarnby::Orvane
