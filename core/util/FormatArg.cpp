/*
 * Turns one argument into text by switching on its kind, which also tells which union member holds
 * the value. Numbers and dates pass the specifier and culture data on to their formatters; the
 * other kinds ignore both, and null appends nothing.
 */
#include "core/util/FormatArg.h"

#include "core/util/CultureInfo.h"
#include "core/util/DateTimeFormatting.h"
#include "core/util/NumberFormatting.h"
#include "core/util/Utf16.h"

void FormatArg::AppendTo(std::string& out, std::string_view format, const CultureInfo& culture) const
{
    switch (m_kind) {
    case Kind::Null: return;
    case Kind::Bool: out.append(m_value.m_bool ? "True" : "False"); return;
    case Kind::Char: Utf16::AppendCodePoint(out, m_value.m_char); return;
    case Kind::Signed: NumberFormatting::AppendSigned(out, m_value.m_signed, m_bits, format, culture.NumberFormat()); return;
    case Kind::Unsigned: NumberFormatting::AppendUnsigned(out, m_value.m_unsigned, m_bits, format, culture.NumberFormat()); return;
    // The float was widened to double when stored, which is exact, so this cast restores the
    // original value.
    case Kind::Float: NumberFormatting::AppendFloat(out, static_cast<float>(m_value.m_double), format, culture.NumberFormat()); return;
    case Kind::Double: NumberFormatting::AppendDouble(out, m_value.m_double, format, culture.NumberFormat()); return;
    case Kind::Text: out.append(m_value.m_text); return;
    case Kind::Date: DateTimeFormatting::Append(out, m_value.m_date, format, culture); return;
    case Kind::Custom: out.append(m_value.m_custom.m_toString(m_value.m_custom.m_object)); return;
    }
}
