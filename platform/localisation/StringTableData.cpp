/*
 * Parses a string table from JSON text into a list of keys and texts. TableReader moves one
 * position through the text: it checks the punctuation itself and passes each quoted token to the
 * JSON codec for decoding. A breach of the form throws at once, so FromJson creates the table only
 * after the whole text has been read.
 */
#include "platform/localisation/StringTableData.h"

#include <cstddef>

#include "core/json/Json.h"
#include "core/util/Exceptions.h"

namespace Tarnby::Localisation {

namespace {

// Walks the one flat object by hand: the codec's dictionary would fold repeated keys into one,
// and which of them wins is the table's business.
class TableReader
{
public:
    // Keeps views only, so the name and the text must outlive the reader. A leading UTF-8 byte
    // order mark is stepped over, as it would otherwise fail the check for '{'.
    TableReader(std::string_view name, std::string_view text) : m_name(name), m_text(text)
    {
        if (m_text.starts_with("\xEF\xBB\xBF"))
            m_pos = 3;
    }

    std::vector<StringTableEntry> Read()
    {
        std::vector<StringTableEntry> entries;
        Expect('{', "the table must be one JSON object");
        SkipBlanks();
        if (Peek() == '}') {
            ++m_pos;
        } else {
            for (;;) {
                std::string key = ReadString("a key");
                Expect(':', "':' after the key");
                std::string value = ReadString("the text of key \"" + key + "\"");
                entries.push_back({std::move(key), std::move(value)});
                SkipBlanks();
                if (Peek() == ',') {
                    // A key must follow the comma, so {"A": "x",} is refused in ReadString.
                    ++m_pos;
                    continue;
                }
                Expect('}', "',' or '}' after a text");
                break;
            }
        }
        SkipBlanks();
        if (m_pos != m_text.size())
            Fail("text after the end of the table");
        return entries;
    }

private:
    // The end of the text reads as '\0', which matches none of the expected marks.
    char Peek() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }

    void SkipBlanks()
    {
        while (m_pos < m_text.size() &&
               (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\n' || m_text[m_pos] == '\r'))
            ++m_pos;
    }

    void Expect(char wanted, const std::string& what)
    {
        SkipBlanks();
        if (Peek() != wanted || m_pos >= m_text.size())
            Fail("expected " + what);
        ++m_pos;
    }

    std::string ReadString(const std::string& what)
    {
        SkipBlanks();
        if (Peek() != '"' || m_pos >= m_text.size())
            Fail("expected " + what + " as a JSON string");
        const std::size_t start = m_pos++;
        while (m_pos < m_text.size() && m_text[m_pos] != '"') {
            const char c = m_text[m_pos];
            // Compared as unsigned because UTF-8 bytes from 0x80 up can be negative as plain char
            // and would look like control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                Fail("control character inside a string");
            // A backslash takes the next byte with it, so an escaped quote does not end the
            // string. This can step past the end of the text, which the check after the loop
            // catches.
            m_pos += c == '\\' ? 2 : 1;
        }
        if (m_pos >= m_text.size())
            Fail("unterminated string");
        ++m_pos;
        // The codec decodes the escapes of the one string token.
        JsonValue decoded;
        try {
            decoded = JSON::Deserialise(m_text.substr(start, m_pos - start));
        } catch (const FormatException& error) {
            // m_pos is already behind the closing quote, so the reported byte is the end of the
            // bad string.
            Fail(std::string("bad escape (") + error.what() + ")");
        }
        if (!decoded.IsString())
            Fail("malformed string");
        return decoded.AsString();
    }

    [[noreturn]] void Fail(const std::string& why) const
    {
        throw FormatException("String table '" + std::string(m_name) + "': " + why + " at byte " +
                              std::to_string(m_pos));
    }

    std::string_view m_name;
    std::string_view m_text;
    std::size_t m_pos = 0;
};

}  // namespace

std::shared_ptr<StringTableData> StringTableData::FromJson(std::string name, std::string_view json)
{
    // The reader holds a view of name, so reading has to finish before name is moved into the
    // table.
    std::vector<StringTableEntry> entries = TableReader(name, json).Read();
    auto table = std::make_shared<StringTableData>(std::move(name));
    table->Strings = std::move(entries);
    return table;
}

}  // namespace Tarnby::Localisation
