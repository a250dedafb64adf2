#pragma once

#include <string>
#include <string_view>

#include <pugixml.hpp>

/// The shared attribute readers of the data tables' guarded reading. `allAttributes` is the row
/// element whose attributes are looked up by name. Every reader first sets its result to the
/// default (0, false or the empty text), logs a missing or unparsable attribute as an error on
/// the console and never throws.
class RapidXmlHelpers
{
public:
    /// False, with the error "Attribute "<name>" does not exists", when the row lacks it.
    static bool AttributeExists(std::string_view attributeName, const pugi::xml_node& allAttributes);

    /// A decimal integer; a text that is not one logs "Value of attribute "<name>" can't be parsed to int".
    static bool GetIntValueFromAttributes(std::string_view attributeName, const pugi::xml_node& allAttributes, int& result);
    /// A culture-invariant float; a text that is not one logs "... can't be parsed to float".
    static bool GetFloatValueFromAttributes(std::string_view attributeName, const pugi::xml_node& allAttributes, float& result);
    /// A decimal integer, true when it is not 0; a text that is not one logs the int message.
    static bool GetBoolValueFromAttributes(std::string_view attributeName, const pugi::xml_node& allAttributes, bool& result);
    /// The attribute's text, also when it is empty.
    static bool GetStringValueFromAttributes(std::string_view attributeName, const pugi::xml_node& allAttributes, std::string& result);
};
