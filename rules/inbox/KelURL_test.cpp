/*
 * Checks the link parser through its public getters. A table of links runs through one
 * parameterised test that compares each part with the expected one, and a separate test covers
 * absent parts and the reuse of one object for a second link.
 */
#include "rules/inbox/KelURL.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// One link and the parts it must split into. An empty m_protocol means that no scheme is expected.
struct UrlCase
{
    // Becomes part of the generated test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* m_name;
    const char* m_url;
    const char* m_protocol;
    const char* m_host;
    int m_port;
    const char* m_path;
    std::vector<std::string> m_segments;
    // Only the pairs listed here are looked up; a further parameter in the link would go
    // unnoticed. An empty value also matches an absent key.
    std::vector<std::pair<std::string, std::string>> m_params;
};

class KelURLTest : public ::testing::TestWithParam<UrlCase>
{
};

TEST_P(KelURLTest, SplitsTheLinkIntoItsParts)
{
    const UrlCase& c = GetParam();
    KelURL link;
    link.SetURL(c.m_url);
    EXPECT_EQ(link.GetURL(), c.m_url);
    EXPECT_EQ(link.GetProtocol(), c.m_protocol);
    EXPECT_EQ(link.HasProtocol(), std::string(c.m_protocol) != "");
    EXPECT_EQ(link.GetHostname(), c.m_host);
    EXPECT_EQ(link.GetPort(), c.m_port);
    EXPECT_EQ(link.GetPath(), c.m_path);
    // A fatal check, because the loop below indexes m_segments by the parsed count and would run
    // past its end if the two differed.
    ASSERT_EQ(link.GetPathSegmentCount(), static_cast<int>(c.m_segments.size()));
    for (int i = 0; i < link.GetPathSegmentCount(); ++i)
        EXPECT_EQ(link.GetPathSegment(i), c.m_segments[static_cast<std::size_t>(i)]) << "segment " << i;
    for (const auto& [key, value] : c.m_params)
        EXPECT_EQ(link.GetParam(key), value) << "parameter " << key;
}

INSTANTIATE_TEST_SUITE_P(
    Links, KelURLTest,
    ::testing::Values(
        UrlCase{"PlaceWithoutScheme", "com.tarnby.dwk/draft", "", "com.tarnby.dwk", 0, "/draft", {"draft"}, {}},
        // The host part ends at "?", so the whole query is the only segment.
        UrlCase{"RewardLink", "tarnbydwk://reward?id=r-77", "tarnbydwk", "reward", 0, "?id=r-77", {"id=r-77"},
                {{"id", "r-77"}}},
        UrlCase{"PortAndSegmentsKeepTheirQuery", "https://web.example:8080/a//store?tab=vip&x=1", "https", "web.example",
                8080, "/a//store?tab=vip&x=1", {"a", "store?tab=vip&x=1"}, {{"tab", "vip"}, {"x", "1"}}},
        UrlCase{"HostNameStopsAtTheLastColon", "h:1:25/x", "", "h:1", 25, "/x", {"x"}, {}},
        UrlCase{"PortThatIsNoNumber", "host:8a/x", "", "host", 0, "/x", {"x"}, {}},
        UrlCase{"RepeatedKeyKeepsTheLast", "x/y?a=1&a=2", "", "x", 0, "/y?a=1&a=2", {"y?a=1&a=2"}, {{"a", "2"}}},
        // A key runs to the next "=" even past an "&".
        UrlCase{"KeyRunsToTheNextEquals", "x/y?a&b=1", "", "x", 0, "/y?a&b=1", {"y?a&b=1"}, {{"a&b", "1"}, {"a", ""}}},
        UrlCase{"LastKeyWithoutEqualsHasAnEmptyValue", "x/y?k=v&flag", "", "x", 0, "/y?k=v&flag", {"y?k=v&flag"},
                {{"k", "v"}, {"flag", ""}}},
        UrlCase{"HostAlone", "tarnbydwk://inbox", "tarnbydwk", "inbox", 0, "", {}, {}},
        UrlCase{"Empty", "", "", "", 0, "", {}, {}}),
    [](const ::testing::TestParamInfo<UrlCase>& info) { return std::string(info.param.m_name); });

// Uses one object for two links, since leftovers from an earlier parse can't show up in the table
// test, where each case has a fresh one.
TEST(KelURLGetters, AbsentPartsAreEmptyAndANewLinkReplacesTheOld)
{
    KelURL link;
    link.SetURL("tarnbydwk://reward/x/y?id=5");
    // The link has two segments more than "x" alone would give, "y?id=5" being the last, so 5 lies
    // past the end and -1 before the start.
    EXPECT_EQ(link.GetPathSegment(5), "");
    EXPECT_EQ(link.GetPathSegment(-1), "");
    EXPECT_EQ(link.GetParam("none"), "");
    // This link has no scheme, no query and fewer segments, so anything kept from the first would
    // show in the checks below.
    link.SetURL("com.tarnby.dwk/menu");
    EXPECT_FALSE(link.HasProtocol());
    EXPECT_EQ(link.GetParam("id"), "");
    EXPECT_EQ(link.GetPathSegmentCount(), 1);
    EXPECT_EQ(link.GetPathSegment(0), "menu");
}

}  // namespace
