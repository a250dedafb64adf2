/*
 * Pins how SaveRecord turns JSON values and texts into numbers, booleans and lists, how it prints
 * lists, and how its MemberReader copes with bad members. Two tables of cases drive the integer
 * and boolean parsers through parameterised tests; the other parsers and the print functions are
 * checked by direct calls to static functions, so those tests need no record object. The
 * MemberReader tests share a fixture that holds a parsed dictionary and captures the console,
 * because a failed member shows in three places: the returned false, the logged warning and
 * FailedKeys.
 */
#include "store/SaveRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "engine/testing/ConsoleCapture.h"

namespace {

using Ints = std::vector<std::int32_t>;

struct IntCase
{
    const char* m_name;
    JsonValue m_value;
    std::optional<std::int32_t> m_expected;  // none: must fail
};

class ParseIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseIntTest, ReadsTheTextFormOrFails)
{
    const IntCase& c = GetParam();
    // The expected value decides which check runs, so success and failure cases share one table.
    // The unbraced if and else around the macros are fine, as GoogleTest's assertions are built to
    // be used that way.
    if (c.m_expected)
        EXPECT_EQ(SaveRecord::ParseInt(c.m_value), *c.m_expected);
    else
        EXPECT_ANY_THROW(SaveRecord::ParseInt(c.m_value));
}

INSTANTIATE_TEST_SUITE_P(
    Values, ParseIntTest,
    ::testing::Values(IntCase{"BooleanTrue", JsonValue(true), 1}, IntCase{"BooleanFalse", JsonValue(false), 0},
                      IntCase{"Text", JsonValue("12"), 12}, IntCase{"BlanksAndSign", JsonValue(" -3 "), -3},
                      IntCase{"PlusSign", JsonValue("+7"), 7}, IntCase{"Integer", JsonValue(std::int64_t{42}), 42},
                      IntCase{"WholeDouble", JsonValue(5.0), 5}, IntCase{"Minimum", JsonValue("-2147483648"), INT32_MIN},
                      IntCase{"Fraction", JsonValue("1.5"), std::nullopt},
                      IntCase{"FractionalDouble", JsonValue(1.5), std::nullopt},
                      IntCase{"TooLarge", JsonValue(std::int64_t{2147483648}), std::nullopt},
                      IntCase{"Exponent", JsonValue("1e3"), std::nullopt}, IntCase{"Empty", JsonValue(""), std::nullopt},
                      IntCase{"Word", JsonValue("twelve"), std::nullopt}, IntCase{"Missing", JsonValue(), std::nullopt}),
    [](const ::testing::TestParamInfo<IntCase>& info) { return std::string(info.param.m_name); });

// The expectation is a plain bool because no value in this table throws; the null value, which
// does, has its own test below.
struct BoolCase
{
    const char* m_name;
    JsonValue m_value;
    bool m_expected;
};

class ParseBoolTest : public ::testing::TestWithParam<BoolCase> {};

TEST_P(ParseBoolTest, AcceptsTheFourTrueWordsInAnyCase)
{
    EXPECT_EQ(SaveRecord::ParseBool(GetParam().m_value), GetParam().m_expected);
}

// The number 1 and the JSON true match through their texts "1" and "True". " true" gives false
// because this parser does not trim, unlike the integer one, which accepts " -3 ".
INSTANTIATE_TEST_SUITE_P(
    Values, ParseBoolTest,
    ::testing::Values(BoolCase{"One", JsonValue("1"), true}, BoolCase{"OneNumber", JsonValue(std::int64_t{1}), true},
                      BoolCase{"True", JsonValue("true"), true}, BoolCase{"Yes", JsonValue("yes"), true},
                      BoolCase{"On", JsonValue("on"), true}, BoolCase{"CapitalTrue", JsonValue("True"), true},
                      BoolCase{"ShoutedYes", JsonValue("YES"), true}, BoolCase{"MixedOn", JsonValue("oN"), true},
                      BoolCase{"JsonTrue", JsonValue(true), true}, BoolCase{"JsonFalse", JsonValue(false), false},
                      BoolCase{"Zero", JsonValue("0"), false}, BoolCase{"False", JsonValue("false"), false},
                      BoolCase{"Empty", JsonValue(""), false}, BoolCase{"Two", JsonValue(std::int64_t{2}), false},
                      BoolCase{"PaddedTrue", JsonValue(" true"), false}),
    [](const ::testing::TestParamInfo<BoolCase>& info) { return std::string(info.param.m_name); });

TEST(SaveRecordParseTest, ParseBoolFailsOnlyForAMissingValue)
{
    EXPECT_ANY_THROW(SaveRecord::ParseBool(JsonValue()));
}

TEST(SaveRecordParseTest, ParseLongReadsSixtyFourBitsButNoBoolean)
{
    EXPECT_EQ(SaveRecord::ParseLong(JsonValue("9223372036854775807")), INT64_MAX);
    EXPECT_EQ(SaveRecord::ParseLong(JsonValue(std::int64_t{-5})), -5);
    // One above INT64_MAX: overflow throws and does not clamp or wrap.
    EXPECT_ANY_THROW(SaveRecord::ParseLong(JsonValue("9223372036854775808")));
    // The boolean's text is "True", which is no number; ParseInt has a special case for booleans
    // that ParseLong lacks.
    EXPECT_ANY_THROW(SaveRecord::ParseLong(JsonValue(true)));
}

TEST(SaveRecordParseTest, ParseFloatIsCultureInvariantWithExponentAndBlanks)
{
    EXPECT_FLOAT_EQ(SaveRecord::ParseFloat(JsonValue(" 1.5e2 ")), 150.0f);
    EXPECT_FLOAT_EQ(SaveRecord::ParseFloat(JsonValue("-.5")), -0.5f);
    EXPECT_FLOAT_EQ(SaveRecord::ParseFloat(JsonValue(0.25)), 0.25f);
    // The word for infinity is accepted as input, whereas the finite text "1e40" below, too large
    // for a float, throws and does not turn into infinity.
    EXPECT_TRUE(std::isinf(SaveRecord::ParseFloat(JsonValue("-Infinity"))));
    // A comma is neither a decimal point nor a group separator here, whatever the device's
    // language.
    EXPECT_ANY_THROW(SaveRecord::ParseFloat(JsonValue("1,5")));
    EXPECT_ANY_THROW(SaveRecord::ParseFloat(JsonValue("1e")));
    EXPECT_ANY_THROW(SaveRecord::ParseFloat(JsonValue("1e40")));
    EXPECT_ANY_THROW(SaveRecord::ParseFloat(JsonValue("")));
}

TEST(SaveRecordParseTest, ParseDoubleTakesANumberOfEitherKind)
{
    EXPECT_DOUBLE_EQ(SaveRecord::ParseDouble(JsonValue(std::int64_t{3})), 3.0);
    EXPECT_DOUBLE_EQ(SaveRecord::ParseDouble(JsonValue(4.99)), 4.99);
    EXPECT_DOUBLE_EQ(SaveRecord::ParseDouble(JsonValue("2.5")), 2.5);
    EXPECT_ANY_THROW(SaveRecord::ParseDouble(JsonValue("abc")));
}

TEST(SaveRecordParseTest, ParseCommaSeparatedIntSkipsWhatIsNoNumber)
{
    // The pieces are "[1", " 2", "x", "" and "3]"; without brackets and spaces they become "1",
    // "2", "x", "" and "3", and the third and fourth are dropped.
    EXPECT_EQ(SaveRecord::ParseCommaSeparatedInt(JsonValue("[1, 2,x,,3]")), (Ints{1, 2, 3}));
    EXPECT_EQ(SaveRecord::ParseCommaSeparatedInt(JsonValue("")), Ints{});
    EXPECT_EQ(SaveRecord::ParseCommaSeparatedInt(JsonValue("[]")), Ints{});
    EXPECT_ANY_THROW(SaveRecord::ParseCommaSeparatedInt(JsonValue()));
}

TEST(SaveRecordParseTest, ParseCommaSeparatedObjectsKeepsEmptyPieces)
{
    EXPECT_EQ(SaveRecord::ParseCommaSeparatedObjects(JsonValue("a,, b")), (std::vector<std::string>{"a", "", " b"}));
    // A text with no comma is one piece, so an empty text yields one empty string and not an empty
    // list.
    EXPECT_EQ(SaveRecord::ParseCommaSeparatedObjects(JsonValue("")), std::vector<std::string>{""});
}

TEST(SaveRecordParseTest, ParseIntListReadsAJsonArrayOrASingleNumber)
{
    EXPECT_EQ(SaveRecord::ParseIntList(JsonValue("[4,5]")), (Ints{4, 5}));
    // Without a comma the text goes to ParseCommaSeparatedInt, which strips the brackets, so "[9]"
    // and "9" give the same list.
    EXPECT_EQ(SaveRecord::ParseIntList(JsonValue("[9]")), Ints{9});
    EXPECT_EQ(SaveRecord::ParseIntList(JsonValue("9")), Ints{9});
    EXPECT_EQ(SaveRecord::ParseIntList(JsonValue("[]")), Ints{});
    EXPECT_EQ(SaveRecord::ParseIntList(JsonValue("")), Ints{});
    // The comma sends this text down the JSON path, where ParseInt reads each element and turns
    // true into 1. ParseIntArray rejects the same element.
    EXPECT_EQ(SaveRecord::ParseIntList(JsonValue("[true,2]")), (Ints{1, 2}));
    EXPECT_ANY_THROW(SaveRecord::ParseIntList(JsonValue("4,5")));
}

TEST(SaveRecordParseTest, ParseIntArrayNeedsAnArrayOfIntegers)
{
    // 3.0 passes because a whole double's text has no fraction; 2.5 below makes the whole call
    // throw, so no partial list comes back.
    EXPECT_EQ(SaveRecord::ParseIntArray(JsonValue("[1,-2,3.0]")), (Ints{1, -2, 3}));
    EXPECT_EQ(SaveRecord::ParseIntArray(JsonValue("[]")), Ints{});
    EXPECT_ANY_THROW(SaveRecord::ParseIntArray(JsonValue("[1,true]")));
    EXPECT_ANY_THROW(SaveRecord::ParseIntArray(JsonValue("[1,2.5]")));
    EXPECT_ANY_THROW(SaveRecord::ParseIntArray(JsonValue("{\"a\":1}")));
    EXPECT_ANY_THROW(SaveRecord::ParseIntArray(JsonValue("[1,2")));
    // 5000000000 does not fit in 32 bits, which shows that the elements are read at full width.
    EXPECT_EQ(SaveRecord::ParseLongArray(JsonValue("[5000000000]")), std::vector<std::int64_t>{5000000000});
}

TEST(SaveRecordParseTest, ParseStringArrayKeepsNullElementsAsNone)
{
    const auto parsed = SaveRecord::ParseStringArray(JsonValue("[\"a\",null,3,true]"));
    // Stops the test on a wrong size, since the indexing below would otherwise run past the end.
    ASSERT_EQ(parsed.size(), 4u);
    EXPECT_EQ(parsed[0], "a");
    EXPECT_FALSE(parsed[1].has_value());
    EXPECT_EQ(parsed[2], "3");
    EXPECT_EQ(parsed[3], "True");
}

TEST(SaveRecordParseTest, GetKeyArrayNumbersWithThreeDigits)
{
    EXPECT_EQ(SaveRecord::GetKeyArray("m", 3), (std::vector<std::string>{"m000", "m001", "m002"}));
    EXPECT_TRUE(SaveRecord::GetKeyArray("m", 0).empty());
}

TEST(SaveRecordParseTest, GetArrayDataStopsAtTheFirstMissingIndex)
{
    // a0 and a1 are copied with their JSON kinds kept, the search ends at the missing a2, and so
    // a3 is left out although it exists.
    EXPECT_EQ(SaveRecord::GetArrayData("a", R"({"a0":1,"b":0,"a1":"x","a3":3})"), R"({"a0":1,"a1":"x"})");
    EXPECT_ANY_THROW(SaveRecord::GetArrayData("a", "[1]"));
}

TEST(SaveRecordPrintTest, PrintsIndexedElements)
{
    const Ints values{5, 12};
    EXPECT_EQ(SaveRecord::PrintIntArray(values), "000= 5,001= 12,\n");
    // An empty array still gets the closing newline, which tells it apart from a null one;
    // PrintList adds no newline, so its empty result is "".
    EXPECT_EQ(SaveRecord::PrintIntArray(Ints{}), "\n");
    EXPECT_EQ(SaveRecord::PrintIntArray(nullptr), "it is empty");
    EXPECT_EQ(SaveRecord::PrintStringArray(std::vector<std::string>{"a"}), "000= a,\n");
    EXPECT_EQ(SaveRecord::PrintStringArray(std::vector<std::string>{}), "\n");
    EXPECT_EQ(SaveRecord::PrintList(std::vector<bool>{true, false}), "000= True,001= False,");
    EXPECT_EQ(SaveRecord::PrintList(std::vector<std::string>{}), "");
    // The cast gives the template a sequence type and selects the pointer overload; a bare nullptr
    // would carry neither.
    EXPECT_EQ(SaveRecord::PrintList(static_cast<const std::vector<int>*>(nullptr)), "it is empty");
}

TEST(SaveRecordPrintTest, IndexPastNineHundredNinetyNineKeepsAllDigits)
{
    // Parentheses matter: this is 1001 elements of value 7, with indexes 0 to 1000, while braces
    // would make a list of the two numbers.
    const std::string printed = SaveRecord::PrintIntArray(Ints(1001, 7));
    EXPECT_NE(printed.find("999= 7,1000= 7,\n"), std::string::npos);
}

TEST(SaveRecordTest, BaseOperationsAreEmpty)
{
    SaveRecord record;
    EXPECT_EQ(record.PrintState(), "");
    EXPECT_EQ(record.Save(), "");
    record.Read("{}");
    record.ReadOld("{}");
    record.Reset();
}

// The dictionary is a fixture member because MemberReader keeps a reference to it, so it has to
// outlive the reader each test creates. GoogleTest builds a new fixture per test, so warnings
// counted in one test do not carry over.
class MemberReaderTest : public ::testing::Test
{
protected:
    JsonDictionary m_members = JSON::Deserialise(R"({"count":"7","bad":"x","flag":1,"share":2.5,"name":"n"})").AsDictionary();
    engine::testing::ConsoleCapture m_console;
};

TEST_F(MemberReaderTest, ReadsEachMemberOnItsOwn)
{
    SaveRecord::MemberReader reader(m_members, "TestRecord");
    // The starting values differ from anything the text could supply, so a field that a failed
    // read touched would show.
    std::int32_t count = -1;
    std::int32_t bad = -1;
    std::int32_t absent = -1;
    bool flag = false;
    double share = 0;
    std::string name;
    EXPECT_TRUE(reader.Read("count", count));
    // ParseInt throws on "x" before the assignment in ReadMember happens; the exception is caught
    // there, the field keeps -1, and the reads that follow still work.
    EXPECT_FALSE(reader.Read("bad", bad));
    EXPECT_FALSE(reader.Read("absent", absent));
    EXPECT_TRUE(reader.Read("flag", flag));
    EXPECT_TRUE(reader.Read("share", share));
    EXPECT_TRUE(reader.Read("name", name));

    EXPECT_EQ(count, 7);
    EXPECT_EQ(bad, -1);
    EXPECT_EQ(absent, -1);
    EXPECT_TRUE(flag);
    EXPECT_DOUBLE_EQ(share, 2.5);
    EXPECT_EQ(name, "n");
    EXPECT_EQ(reader.FailedKeys(), (std::vector<std::string>{"bad", "absent"}));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "TestRecord: member \"bad\" cannot be read"));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "TestRecord: member \"absent\" is missing"));
    // One warning for each of the two failed members and none for the four that were read.
    EXPECT_EQ(m_console.Count(engine::LogSeverity::Warning), 2);
}

TEST_F(MemberReaderTest, OptionalMemberIsMissingQuietlyButUnreadableLoudly)
{
    SaveRecord::MemberReader reader(m_members, "TestRecord");
    std::int32_t value = 3;
    // The parser is passed explicitly because ReadOptional has no shortcuts by field type.
    EXPECT_FALSE(reader.ReadOptional("absent", value, &SaveRecord::ParseInt));
    EXPECT_EQ(m_console.Count(engine::LogSeverity::Warning), 0);
    EXPECT_FALSE(reader.ReadOptional("bad", value, &SaveRecord::ParseInt));
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "\"bad\""));
    // "absent" is not listed: a missing optional member returns false before anything is recorded.
    EXPECT_EQ(reader.FailedKeys(), std::vector<std::string>{"bad"});
}

}  // namespace
