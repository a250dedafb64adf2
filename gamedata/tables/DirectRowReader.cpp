/*
 * Converts the attributes of one row and throws DataRowError for a value that does not convert.
 * Each conversion looks the attribute up by name, hands its text to a parser and turns to Fail
 * when the parser refuses it, so callers receive either a value or an exception.
 */
#include "gamedata/tables/DirectRowReader.h"

#include "core/util/StringUtils.h"
#include "gamedata/ZUNUtilities.h"
#include "gamedata/tables/DataNumberParser.h"

namespace {

// Compares lengths and characters, so the name need not end in a null character. The first match
// wins; without one the result is an empty attribute, whose value() is the empty text and which
// tests as false.
pugi::xml_attribute Find(const pugi::xml_node& row, std::string_view attributeName)
{
    for (pugi::xml_attribute attribute : row.attributes())
    {
        if (attributeName == attribute.name())
            return attribute;
    }
    return {};
}

}  // namespace

bool DirectRowReader::Has(std::string_view attributeName) const
{
    return static_cast<bool>(Find(m_row, attributeName));
}

std::string DirectRowReader::Text(std::string_view attributeName) const
{
    return Find(m_row, attributeName).value();
}

std::int32_t DirectRowReader::Int(std::string_view attributeName) const
{
    if (const auto value = DataNumberParser::TryParseInt(Find(m_row, attributeName).value()))
        return *value;
    // Fail does not return, which is why no value follows it here or in the other conversions.
    Fail(attributeName, "int");
}

float DirectRowReader::Float(std::string_view attributeName) const
{
    if (const auto value = DataNumberParser::TryParseFloat(Find(m_row, attributeName).value()))
        return *value;
    Fail(attributeName, "float");
}

std::uint8_t DirectRowReader::Byte(std::string_view attributeName) const
{
    if (const auto value = DataNumberParser::TryParseByte(Find(m_row, attributeName).value()))
        return *value;
    Fail(attributeName, "byte");
}

std::vector<int> DirectRowReader::IntList(std::string_view attributeName) const
{
    std::vector<int> list;
    // An absent attribute is read as the empty text and so gives the empty list, like an attribute
    // that is present but empty.
    if (!ZUNUtilities::ParseCommaSeperatedList(Find(m_row, attributeName).value(), list))
        Fail(attributeName, "a list of int");
    return list;
}

void DirectRowReader::Fail(std::string_view attributeName, std::string_view typeName) const
{
    // Looks the attribute up again to tell an absent one from one with bad text, as the parsers
    // see the empty text in the first case.
    const pugi::xml_attribute attribute = Find(m_row, attributeName);
    if (!attribute)
        throw DataRowError(StringUtils::Format("Attribute \"{0}\" does not exists", attributeName));
    throw DataRowError(StringUtils::Format("Value \"{0}\" of attribute \"{1}\" can't be parsed to {2}",
                                           std::string_view(attribute.value()), attributeName, typeName));
}
