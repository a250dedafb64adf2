#include "gamedata/ZUNUtilities.h"

#include "gamedata/tables/DataNumberParser.h"

bool ZUNUtilities::ParseCommaSeperatedList(std::string_view text, std::vector<int>& list)
{
    list.clear();
    if (text.empty())
        return true;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        const auto value = DataNumberParser::TryParseInt(piece);
        if (!value)
            return false;
        list.push_back(*value);
        if (comma == std::string_view::npos)
            return true;
        start = comma + 1;
    }
}
