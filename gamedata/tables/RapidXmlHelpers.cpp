/*
 * Reads typed values from the attributes of one row element. The readers share one path: reset the
 * result, check through AttributeExists that the attribute is there, then look it up again and
 * convert its text. AttributeExists logs a missing attribute and LogUnparsable a bad number, so a
 * failed read logs one error and callers need only pass on the false.
 */
#include "gamedata/tables/RapidXmlHelpers.h"

#include "core/util/StringUtils.h"
#include "engine/Console.h"
#include "gamedata/tables/DataNumberParser.h"

namespace {

pugi::xml_attribute FindAttribute(std::string_view attributeName, const pugi::xml_node& allAttributes)
{
    for (pugi::xml_attribute attribute : allAttributes.attributes())
    {
        // The comparison is exact, including case, and the first match is returned. Comparing as
        // string_view means the name need not end in a null character.
        if (attributeName == attribute.name())
            return attribute;
    }
    return {};
}

void LogUnparsable(std::string_view attributeName, std::string_view typeName)
{
    engine::Console::Error(StringUtils::Format("Value of attribute \"{0}\" can't be parsed to {1}", attributeName, typeName));
}

}  // namespace

bool RapidXmlHelpers::AttributeExists(std::string_view attributeName, const pugi::xml_node& allAttributes)
{
    // Tests whether an attribute was found, not its value, so an empty one still exists.
    if (FindAttribute(attributeName, allAttributes))
        return true;
    engine::Console::Error(StringUtils::Format("Attribute \"{0}\" does not exists", attributeName));
    return false;
}

bool RapidXmlHelpers::GetIntValueFromAttributes(std::string_view attributeName, const pugi::xml_node& allAttributes, int& result)
{
    // Reset before anything can fail, so a caller's former value never survives a failed read.
    result = 0;
    if (!AttributeExists(attributeName, allAttributes))
        return false;
    const auto value = DataNumberParser::TryParseInt(FindAttribute(attributeName, allAttributes).value());
    if (!value)
    {
        LogUnparsable(attributeName, "int");
        return false;
    }
    result = *value;
    return true;
}

bool RapidXmlHelpers::GetFloatValueFromAttributes(std::string_view attributeName, const pugi::xml_node& allAttributes, float& result)
{
    result = 0.0f;
    if (!AttributeExists(attributeName, allAttributes))
        return false;
    const auto value = DataNumberParser::TryParseFloat(FindAttribute(attributeName, allAttributes).value());
    if (!value)
    {
        LogUnparsable(attributeName, "float");
        return false;
    }
    result = *value;
    return true;
}

bool RapidXmlHelpers::GetBoolValueFromAttributes(std::string_view attributeName, const pugi::xml_node& allAttributes, bool& result)
{
    result = false;
    int value = 0;
    // Reading through the int reader gives the same parsing rules and errors; this is why a text
    // like "true" is refused.
    if (!GetIntValueFromAttributes(attributeName, allAttributes, value))
        return false;
    // Negative numbers count as true as well.
    result = value != 0;
    return true;
}

bool RapidXmlHelpers::GetStringValueFromAttributes(std::string_view attributeName, const pugi::xml_node& allAttributes, std::string& result)
{
    result.clear();
    if (!AttributeExists(attributeName, allAttributes))
        return false;
    // Any text is accepted, so only a missing attribute can fail here.
    result = FindAttribute(attributeName, allAttributes).value();
    return true;
}
