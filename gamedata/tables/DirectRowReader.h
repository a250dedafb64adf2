#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

/// A value of a data-table row that does not convert; the message names the attribute.
class DataRowError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Direct reading of one row: every attribute taken as text (an absent one reads as the empty
/// text) and converted with the data tables' strict number rules. A value that does not convert
/// throws DataRowError. The row must outlive the reader.
class DirectRowReader
{
public:
    explicit DirectRowReader(pugi::xml_node row) : m_row(row) {}

    bool Has(std::string_view attributeName) const;
    std::string Text(std::string_view attributeName) const;
    std::int32_t Int(std::string_view attributeName) const;
    float Float(std::string_view attributeName) const;
    std::uint8_t Byte(std::string_view attributeName) const;
    /// An integer attribute compared with 1: only 1 is true.
    bool Flag(std::string_view attributeName) const { return Int(attributeName) == 1; }
    /// A comma-separated list of decimal integers; the empty text is the empty list.
    std::vector<int> IntList(std::string_view attributeName) const;

private:
    [[noreturn]] void Fail(std::string_view attributeName, std::string_view typeName) const;

    pugi::xml_node m_row;
};
