/*
 * Both overloads append formatted text straight onto the builder's own buffer, so a
 * FormatException midway can leave part of the output in it.
 */
#include "core/util/StringBuilder.h"

#include "core/util/CultureInfo.h"
#include "core/util/StringUtils.h"

StringBuilder& StringBuilder::AppendFormatArgs(std::string_view format, std::span<const FormatArg> args)
{
    StringUtils::AppendFormat(m_text, CultureInfo::CurrentCulture(), format, args);
    return *this;
}

StringBuilder& StringBuilder::AppendFormatArgs(const CultureInfo& culture, std::string_view format, std::span<const FormatArg> args)
{
    StringUtils::AppendFormat(m_text, culture, format, args);
    return *this;
}
