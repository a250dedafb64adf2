#include "backend/Helpers.h"

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "engine/testing/ConsoleCapture.h"

namespace Tarnby::Orvane {
namespace {

JsonDictionary Tree(std::string_view json) { return JSON::Deserialise(json).AsDictionary(); }

struct IntCase
{
    const char* m_json;
    bool m_found;
    std::int32_t m_value;
};

class HelpersInt32Read : public ::testing::TestWithParam<IntCase>
{
};

TEST_P(HelpersInt32Read, ConvertsAnyNumber)
{
    const IntCase& c = GetParam();
    std::int32_t value = 0;
    EXPECT_EQ(Helpers::TryGetTypedValue<std::int32_t>(Tree(c.m_json), "v", -9, value), c.m_found) << c.m_json;
    EXPECT_EQ(value, c.m_value) << c.m_json;
}

INSTANTIATE_TEST_SUITE_P(Cases, HelpersInt32Read,
                         ::testing::Values(IntCase{R"({"v":7.5})", true, 8}, IntCase{R"({"v":6.5})", true, 6},
                                           IntCase{R"({"v":2.5})", true, 2}, IntCase{R"({"v":3.5})", true, 4},
                                           IntCase{R"({"v":-2.5})", true, -2}, IntCase{R"({"v":12})", true, 12},
                                           IntCase{R"({"v":"7"})", false, -9}, IntCase{R"({"v":null})", false, -9},
                                           IntCase{R"({"v":true})", false, -9}, IntCase{R"({"w":1})", false, -9},
                                           IntCase{R"({"v":3e10})", false, -9},
                                           IntCase{R"({"v":9999999999})", false, -9}));

TEST(HelpersTest, TypedReadsAcceptOnlyTheirOwnKind)
{
    const JsonDictionary tree = Tree(R"({"n":1,"b":true,"s":"text","z":null,"l":[1],"m":{"a":1},"f":12.0})");
    bool flag = true;
    EXPECT_FALSE(Helpers::TryGetTypedValue<bool>(tree, "n", flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(Helpers::TryGetTypedValue<bool>(tree, "b", flag));
    EXPECT_TRUE(flag);

    std::string text = "old";
    EXPECT_FALSE(Helpers::TryGetTypedValue<std::string>(tree, "z", std::string("dflt"), text));
    EXPECT_EQ(text, "dflt");
    EXPECT_FALSE(Helpers::TryGetTypedValue<std::string>(tree, "n", text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(Helpers::TryGetTypedValue<std::string>(tree, "s", text));
    EXPECT_EQ(text, "text");

    JsonList list;
    EXPECT_TRUE(Helpers::TryGetTypedValue<JsonList>(tree, "l", list));
    EXPECT_FALSE(Helpers::TryGetTypedValue<JsonList>(tree, "m", list));
    JsonDictionary map;
    EXPECT_TRUE(Helpers::TryGetTypedValue<JsonDictionary>(tree, "m", map));
    EXPECT_EQ(map.Count(), 1u);

    std::optional<std::int64_t> nullable;
    EXPECT_FALSE(Helpers::TryGetTypedValue<std::optional<std::int64_t>>(tree, "f", nullable));
    EXPECT_TRUE(Helpers::TryGetTypedValue<std::optional<std::int64_t>>(tree, "n", nullable));
    EXPECT_EQ(nullable, 1);

    std::int64_t id = 0;
    EXPECT_TRUE(Helpers::TryGetTypedValue<std::int64_t>(tree, "f", id));
    EXPECT_EQ(id, 12);
    double number = 0;
    EXPECT_TRUE(Helpers::TryGetTypedValue<double>(tree, "n", number));
    EXPECT_DOUBLE_EQ(number, 1.0);
    std::uint8_t byte = 5;
    EXPECT_FALSE(Helpers::TryGetTypedValue<std::uint8_t>(Tree(R"({"v":-1})"), "v", byte));
    EXPECT_EQ(byte, 0);
}

TEST(HelpersTest, NumericReadToBoolIsTrueForNonZero)
{
    bool value = false;
    EXPECT_TRUE(Helpers::TryGetNumericValue<bool>(Tree(R"({"v":0.5})"), "v", false, value));
    EXPECT_TRUE(value);
    EXPECT_TRUE(Helpers::TryGetNumericValue<bool>(Tree(R"({"v":0})"), "v", true, value));
    EXPECT_FALSE(value);
}

TEST(HelpersTest, ListToStringIndexesEachElement)
{
    EXPECT_EQ(Helpers::ListToString(std::vector<std::string>{"a", "b"}), "[0: a, 1: b, ]");
    EXPECT_EQ(Helpers::ListToString(std::vector<int>{}), "[]");
    EXPECT_EQ(Helpers::ListToString<int>(nullptr), "");
}

TEST(HelpersTest, EpochSecondsBecomeUtcTimes)
{
    EXPECT_EQ(Helpers::EpochTimeToUTCTime(0), DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(Helpers::EpochTimeToUTCTime(86400), DateTime(1970, 1, 2, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(Helpers::EpochTimeToUTCTime(86400).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Helpers::EpochTimeToUTCTime(INT64_MAX), DateTime::MaxValue());
    EXPECT_EQ(Helpers::EpochTimeToUTCTime(INT64_MIN), DateTime::MinValue());
}

TEST(HelpersTest, ResponseDumpIsIndentedAndMasksCredentials)
{
    const JsonDictionary reply =
        Tree(R"({"session_id":"s3cr3t","user":{"id":5,"token":"t0k3n"},"list":[1,"x"],"ok":true,"none":null})");
    std::string dump;
    Helpers::LogResponse(&reply, 0, &dump);
    EXPECT_EQ(dump,
              "{\n"
              "\tsession_id: ****\n"
              "\tuser: \n"
              "\t{\n"
              "\t\tid: 5\n"
              "\t\ttoken: ****\n"
              "\t}\n"
              "\tlist: \n"
              "\t{\n"
              "1\n"
              "x\n"
              "\t}\n"
              "\tok: True\n"
              "\tnone: null\n"
              "}\n");

    engine::testing::ConsoleCapture capture;
    Helpers::LogResponse(&reply);
    EXPECT_TRUE(capture.Contains("id: 5"));
    EXPECT_FALSE(capture.Contains("s3cr3t"));
    EXPECT_FALSE(capture.Contains("t0k3n"));
}

TEST(HelpersTest, ResponseDumpMasksCredentialsInsideJsonTexts)
{
    const JsonDictionary reply = Tree(R"({"data":{"DWK:up":"{\"auth\":\"fb\",\"token\":\"t0k3n\"}"}})");
    std::string dump;
    Helpers::LogResponse(&reply, 0, &dump);
    EXPECT_NE(dump.find(R"(DWK:up: {"auth":"fb","token":"****"})"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("t0k3n"), std::string::npos) << dump;
}

TEST(HelpersTest, ResponseDumpMasksEveryCredentialNameInAnyLetterCase)
{
    const JsonDictionary reply = Tree(R"({"aws_creds":{"IdentityId":"eu:1","Token":"c1"},"SESSION_ID":"c2",)"
                                      R"("Signature":"c3","Hash":"c4","KEY":"c5","salt":"c6","alias":"Ann"})");
    std::string dump;
    Helpers::LogResponse(&reply, 0, &dump);
    for (const char* secret : {"c1", "c2", "c3", "c4", "c5", "c6"})
        EXPECT_EQ(dump.find(secret), std::string::npos) << secret << "\n" << dump;
    EXPECT_NE(dump.find("\t\tToken: ****\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("alias: Ann"), std::string::npos) << dump;
}

}  // namespace
}  // namespace Tarnby::Orvane
