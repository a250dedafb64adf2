/*
 * Builds one line of text per log call and sends it to the engine console at a matching severity.
 * Initialize must run first: it stores the configuration and prepares the colour tag that Log
 * reuses. Log clears and refills the same string builder on each call.
 */
#include "core/logging/ConsoleLogger.h"

#include <cmath>

#include "engine/Console.h"
#include "core/util/CultureInfo.h"
#include "core/util/DateTime.h"
#include "core/util/DateTimeFormatting.h"
#include "core/util/StringUtils.h"

namespace {

// Clamps before the cast, as converting an out-of-range float to int is undefined. The fraction is
// dropped: 0.5 gives 127, or 7F in the tag.
int ColourByte(float component)
{
    const float scaled = component * 255.0f;
    if (!(scaled > 0.0f))
        return 0;  // also NaN
    return scaled >= 255.0f ? 255 : static_cast<int>(scaled);
}

}  // namespace

void ConsoleLogger::Initialize(const ILogConfig& config)
{
    // Must come first, since Config() is read just below.
    TLogger<ConsoleLogConfig>::Initialize(config);
    const engine::Color& color = Config().RenderColor();
    m_colorString = StringUtils::Format(CultureInfo::InvariantCulture(), "<color=#{0:X2}{1:X2}{2:X2}{3:X2}>", ColourByte(color.r),
                                        ColourByte(color.g), ColourByte(color.b), ColourByte(color.a));
    // Outside the editor the line carries no colour tags.
    m_shouldColourize = engine::Console::IsEditor();
}

void ConsoleLogger::Log(LogLevel level, const engine::Object* context, std::string_view message, std::span<const FormatArg> args)
{
    m_sharedStringBuilder.Clear();
    std::string& line = m_sharedStringBuilder.Str();
    if (m_shouldColourize)
        line.append(m_colorString);
    line.push_back('[');
    line.append(Config().CategoryName());
    line.push_back(']');
    if (Config().IncludeTimestamp()) {
        line.push_back('<');
        DateTimeFormatting::Append(line, DateTime::Now(), "HH:mm:ss.fff", CultureInfo::InvariantCulture());
        line.push_back('>');
    }
    line.push_back(' ');
    if (args.empty())
        line.append(message);  // braces of a plain message are not placeholders
    else
        StringUtils::AppendFormat(line, CultureInfo::CurrentCulture(), message, args);
    if (m_shouldColourize)
        line.append("</color>");

    switch (level) {
    case LogLevel::Verbose:
    case LogLevel::Info: engine::Console::Info(line, context); break;
    case LogLevel::Warning: engine::Console::Warning(line, context); break;
    case LogLevel::Error:
    case LogLevel::Exception: engine::Console::Error(line, context); break;
    // A value that is not one of the single levels above prints nothing.
    default: break;
    }
}
