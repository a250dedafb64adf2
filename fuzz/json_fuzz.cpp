// libFuzzer target: arbitrary bytes into the JSON reader; whatever it reads must write and read
// back to the same tree in both writing modes.

#include "core/json/Json.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace
{
// Compares a tree with what came back after writing it, going down through lists and dictionaries.
// The arguments are not interchangeable, since only the written side may hold a non-finite number.
bool Same(const JsonValue& written, const JsonValue& read)
{
    // JSON has no number for NaN or infinity, so null is the expected result; this must come
    // before the kinds are compared, which would differ.
    if (written.IsDouble() && !std::isfinite(written.AsDouble()))
        return read.IsNull();
    // Numbers match by value across kinds, so a double 2.0 that reads back as the integer 2
    // passes.
    if (written.IsNumber() && read.IsNumber())
    {
        // Two integers are not compared as doubles, which would merge neighbours above 2^53 such
        // as 9007199254740992 and 9007199254740993.
        if (written.IsInteger() && read.IsInteger())
            return written.AsInt64() == read.AsInt64();
        const double a = written.IsInteger() ? static_cast<double>(written.AsInt64()) : written.AsDouble();
        const double b = read.IsInteger() ? static_cast<double>(read.AsInt64()) : read.AsDouble();
        return a == b;
    }
    if (written.Kind() != read.Kind())
        return false;
    if (written.IsList())
    {
        const JsonList& a = written.AsList();
        const JsonList& b = read.AsList();
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i]))
                return false;
        return true;
    }
    if (written.IsDictionary())
    {
        const JsonDictionary& a = written.AsDictionary();
        const JsonDictionary& b = read.AsDictionary();
        if (a.Count() != b.Count())
            return false;
        // Entries are compared in pairs, so their iteration order must survive too; the equal
        // counts checked above keep `ib` in range.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia->first != ib->first || !Same(ia->second, ib->second))
                return false;
        return true;
    }
    return written == read;
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    JsonValue value;
    try
    {
        value = JSON::Deserialise(std::span<const std::uint8_t>(data, size));
    }
    catch (const FormatException&)
    {
        // Malformed input is an ordinary outcome for a fuzzer; any other exception escapes and
        // ends the run as a failure.
        return 0;
    }
    for (bool raw : {false, true})
    {
        // One value sets both flags, so the modes tried are both off and both on.
        const std::vector<std::uint8_t> bytes = JSON::SerialiseToUtf8(value, raw, raw);
        // Outside the try block, so the reader refusing the writer's own output also ends the run.
        if (!Same(value, JSON::Deserialise(std::span<const std::uint8_t>(bytes))))
            std::abort();
    }
    return 0;
}
