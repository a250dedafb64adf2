/*
 * Builds a new StripColors table from XML, one colour set per row. Allocate fetches and parses the
 * text and hands each row to ReadRow, which scales the colour bytes and turns the excluded pattern
 * letters into strip numbers through SwitchLetterForNumber. Failures are logged rather than passed
 * on, and the caller still gets a table with the sets read so far, so the result is never null.
 */
#include "gamedata/teams/LoadStripColors.h"

#include <array>
#include <optional>

#include "core/game/XmlDataDocument.h"
#include "core/util/StringUtils.h"
#include "engine/Console.h"
#include "gamedata/tables/DataTableLoader.h"
#include "gamedata/tables/DataTableSource.h"
#include "gamedata/tables/DirectRowReader.h"

namespace {

// A letter's position here is its strip number, so inserting or reordering entries would change
// which strips the existing tables exclude. The comparison is case-sensitive.
constexpr std::array<std::string_view, 14> PATTERN_LETTERS = {"A", "B", "C", "D", "E", "F", "G",
                                                               "H", "I", "J", "k", "L", "M", "N"};

// Maps a byte to the range 0 to 1: 255 gives 1.0 and 51 gives 0.2.
float Channel(const DirectRowReader& read, std::string_view attribute)
{
    return static_cast<float>(read.Byte(attribute)) / 255.0f;
}

engine::Color Colour(const DirectRowReader& read, std::string_view r, std::string_view g, std::string_view b)
{
    return {Channel(read, r), Channel(read, g), Channel(read, b), 1.0f};
}

// Empty pieces are kept, so "A,,C" gives three pieces and an empty text gives one empty piece. The
// result therefore has at least one entry, and ReadRow relies on that when it calls front().
std::vector<std::string> SplitAtCommas(const std::string& text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string::npos)
        {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

StripColor ReadRow(const pugi::xml_node& node)
{
    const DirectRowReader read(node);
    StripColor row;
    row.id = read.Int("id");
    row.m_primary = Colour(read, "PrimaryR", "PrimaryG", "PrimaryB");
    row.m_secondary = Colour(read, "SecondaryR", "SecondaryG", "SecondaryB");
    // The table has no green of its own for the stadium's primary colour: it repeats the red.
    row.m_stadiumPrimary = Colour(read, "StadiumPrimaryR", "StadiumPrimaryR", "StadiumPrimaryB");
    row.m_stadiumSecondary = Colour(read, "StadiumSecondaryR", "StadiumSecondaryG", "StadiumSecondaryB");
    const std::vector<std::string> pieces = SplitAtCommas(read.Text("ExcludedPatterns"));
    // An empty first piece leaves m_excludePatterns unset, which is how a set without exclusions
    // is told apart from one with a list.
    if (!pieces.front().empty())
        row.m_excludePatterns = LoadStripColors::SwitchLetterForNumber(pieces);
    return row;
}

}  // namespace

std::shared_ptr<StripColors> LoadStripColors::Allocate()
{
    auto colours = std::make_shared<StripColors>();
    const std::optional<std::string> text = DataTableSource::GetText(m_fileName, DataTableSourceKind::Bundle);
    if (!text)
    {
        DataTableLoader::LogNotFound(m_fileName);
        return colours;
    }
    XmlDataDocument document;
    if (const pugi::xml_parse_result parsed = document.LoadXml(*text); !parsed)
    {
        engine::Console::Error(StringUtils::Format("Data table \"{0}\" is not readable XML: {1}", m_fileName, parsed.description()));
        return colours;
    }
    const std::vector<pugi::xml_node> rows = DataTableLoader::SelectRows(document, PATH);
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        try
        {
            // The set is appended only after ReadRow has returned, so a row that throws leaves no
            // half-filled entry.
            colours->m_stripColors.push_back(ReadRow(rows[i]));
        }
        catch (const DataRowError& error)
        {
            engine::Console::Error(StringUtils::Format("Data table \"{0}\" stopped reading at row {1}: {2}", m_fileName,
                                                       static_cast<int>(i), error.what()));
            // Stopping instead of skipping keeps each set at the position of its row.
            break;
        }
    }
    return colours;
}

// Gives one number per piece in the same order: A, C, k become 0, 2, 10.
std::vector<int> LoadStripColors::SwitchLetterForNumber(const std::vector<std::string>& pieces)
{
    std::vector<int> numbers;
    numbers.reserve(pieces.size());
    for (const std::string& piece : pieces)
    {
        int number = 0;
        for (std::size_t letter = 0; letter < PATTERN_LETTERS.size(); ++letter)
            if (piece == PATTERN_LETTERS[letter])
                number = static_cast<int>(letter);
        numbers.push_back(number);
    }
    return numbers;
}
