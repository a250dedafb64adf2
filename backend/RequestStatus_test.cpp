/*
 * Checks how a RequestStatus is derived from each of its sources and how errors map to and from
 * their numeric codes. A parameterised suite feeds JSON error objects to the dictionary
 * constructor, while the plain tests cover the HTTP rule, status lines and the text form. The last
 * test walks the table of codes in both directions through ErrorFromCode and ToString.
 */
#include "backend/RequestStatus.h"

#include <gtest/gtest.h>

#include "core/json/Json.h"

namespace Tarnby::Orvane {
namespace {

JsonDictionary ErrorObject(std::string_view json) { return JSON::Deserialise(json).AsDictionary(); }

struct ErrorObjectCase
{
    const char* m_json;
    Error m_expected;
    const char* m_description;
};

// Each case runs as its own test, so one failing error object does not hide the others.
class RequestStatusFromErrorObject : public ::testing::TestWithParam<ErrorObjectCase>
{
};

TEST_P(RequestStatusFromErrorObject, MapsCodeAndMessage)
{
    const ErrorObjectCase& c = GetParam();
    const RequestStatus status(ErrorObject(c.m_json), 200);
    EXPECT_EQ(status.OrvaneError(), c.m_expected);
    EXPECT_EQ(status.Description(), c.m_description);
    EXPECT_EQ(status.HttpStatusCode(), 200);
}

// The rows cover a known code, the same code written as 1100.0, a code outside the table, a
// missing code, members of the wrong JSON type and a missing message. In the fifth row the text
// "1100" is not converted to a number, and the number 7 is not turned into a description.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestStatusFromErrorObject,
    ::testing::Values(ErrorObjectCase{R"({"code":1100,"message":"bad session"})", Error::InvalidSession, "bad session"},
                      ErrorObjectCase{R"({"code":1100.0,"message":"x"})", Error::InvalidSession, "x"},
                      ErrorObjectCase{R"({"code":4242,"message":"odd"})", Error::Unknown, "odd"},
                      ErrorObjectCase{R"({"message":"no code"})", Error::Unknown, "no code"},
                      ErrorObjectCase{R"({"code":"1100","message":7})", Error::Unknown, ""},
                      ErrorObjectCase{R"({"code":1150})", Error::OldAppVersion, ""}));

// Code 0 maps to None, and a status of 500 does not change it here: the backend's own answer
// outranks the HTTP status.
TEST(RequestStatusTest, ErrorObjectDoesNotApplyTheHttpRule)
{
    const RequestStatus status(ErrorObject(R"({"code":0})"), 500);
    EXPECT_EQ(status.OrvaneError(), Error::None);
}

// 399 and 404 sit on either side of the 400 limit. The third line shows that a specific error
// survives, and the last that the constructor without an error starts from Unknown.
TEST(RequestStatusTest, HttpStatusOf400OrAboveWithoutCodeIsUnhandled)
{
    EXPECT_EQ(RequestStatus(Error::None, "", 404).OrvaneError(), Error::HTTPUnhandled);
    EXPECT_EQ(RequestStatus(Error::None, "", 399).OrvaneError(), Error::None);
    EXPECT_EQ(RequestStatus(Error::UserBanned, "", 404).OrvaneError(), Error::UserBanned);
    EXPECT_EQ(RequestStatus("network down", 0).OrvaneError(), Error::Unknown);
}

TEST(RequestStatusTest, StatusLineSetsTheHttpStatus)
{
    // Starts as None with 200, so the new error can only come from the status line.
    RequestStatus status(Error::None, "", 200);
    status.SetStatusFromHeader("HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(status.HttpStatusCode(), 500);
    EXPECT_EQ(status.OrvaneError(), Error::HTTPUnhandled);

    RequestStatus unchanged(Error::None, "", 200);
    unchanged.SetStatusFromHeader("garbage");
    EXPECT_EQ(unchanged.HttpStatusCode(), 200);
    EXPECT_EQ(unchanged.OrvaneError(), Error::None);

    // The second part exists but is not a number, so the old 200 is overwritten with 0; in the
    // case before, the line has no second part and 200 stays.
    RequestStatus notANumber(Error::None, "", 200);
    notANumber.SetStatusFromHeader("HTTP/1.1 abc");
    EXPECT_EQ(notANumber.HttpStatusCode(), 0);
}

TEST(RequestStatusTest, TextNamesTheErrorMember)
{
    EXPECT_EQ(RequestStatus(Error::OrvaneTimeOut, "Timed out Orvane side", -1).ToString(),
              "[RequestStatus: HttpStatusCode=-1, OrvaneError=OrvaneTimeOut, Description=Timed out Orvane side]");
    // A value outside the table is printed as its number. The table test relies on this fallback
    // to detect a missing name.
    EXPECT_EQ(ToString(static_cast<Error>(77)), "77");
}

TEST(ErrorTest, TableHoldsEveryCodeOnce)
{
    const std::int32_t codes[] = {0,     503,   1000,  1001,  1100,   1101,   1150,   1201,   1210,    1301,   1302,
                                  5005,  20001, 20002, 20003, 20004,  30001,  30010,  30011,  40001,   50001,  50002,
                                  50003, 50004, 60001, 60002, 60003,  70001,  80001,  80002,  80003,   80004,  80005,
                                  100001, 100002, 110001, 110002, 110003, 120001, 130001, 1000001, 1000002};
    for (std::int32_t code : codes)
    {
        const std::optional<Error> error = ErrorFromCode(code);
        ASSERT_TRUE(error.has_value()) << code;
        EXPECT_EQ(static_cast<std::int32_t>(*error), code);
        // A code without a name would print as its own digits, so a difference proves that the
        // name exists.
        EXPECT_NE(ToString(*error), std::to_string(code));
    }
    // 1002 follows the listed 1000 and 1001 but is no code itself, so the lookup must not accept a
    // whole range.
    EXPECT_FALSE(ErrorFromCode(1002).has_value());
}

}  // namespace
}  // namespace Tarnby::Orvane
