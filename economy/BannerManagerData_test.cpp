/*
 * Checks the banner record by itself, without a banner manager: how a sale expiry sets the flag,
 * what Reset overwrites, and what Read keeps when the text lacks a part. Round trips save one
 * record and read the text into another, as a restart would. The captured console shows whether a
 * missing part was logged or passed over in silence.
 */
#include "economy/BannerManagerData.h"

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"

namespace {

using engine::LogSeverity;

// One call of SetExpiryTime: the milliseconds given, then the seconds and the flag expected after
// it.
struct ExpiryCase
{
    std::int64_t m_milliseconds;
    std::int64_t m_seconds;
    bool m_enabled;
};

class SaleBannerExpiryTest : public ::testing::TestWithParam<ExpiryCase>
{
};

TEST_P(SaleBannerExpiryTest, SetExpiryTimeKeepsWholeSecondsAndEnablesUnlessZero)
{
    SaleBanner banner;
    // The flag starts as the opposite of what is expected, so a SetExpiryTime that left it alone
    // would fail in each case.
    banner.Enabled = !GetParam().m_enabled;
    banner.SetExpiryTime(GetParam().m_milliseconds);
    EXPECT_EQ(banner.Expiry_time, GetParam().m_seconds);
    EXPECT_EQ(banner.Enabled, GetParam().m_enabled);
    EXPECT_EQ(banner.ExpiryTimeIsValid(), GetParam().m_enabled);
}

// The division cuts toward zero: 999 and -999 both give 0 and disable the banner, while -1500
// gives -1, which still enables it. The last case has more seconds than a signed 32-bit number can
// hold.
INSTANTIATE_TEST_SUITE_P(Times, SaleBannerExpiryTest,
                         ::testing::Values(ExpiryCase{999, 0, false}, ExpiryCase{1000, 1, true},
                                           ExpiryCase{-1500, -1, true}, ExpiryCase{-999, 0, false},
                                           ExpiryCase{4102444800000, 4102444800, true}));

TEST(SaleBannerTest, LoadEnablesEveryExpiryButZero)
{
    SaleBanner banner;
    banner.Load(R"({"expiry":0})");
    EXPECT_FALSE(banner.Enabled);
    // Load takes the expiry as seconds, without dividing. The same banner is loaded again, so this
    // call has to raise the flag that the first one cleared.
    banner.Load(R"({"expiry":-5})");
    EXPECT_TRUE(banner.Enabled);
    EXPECT_EQ(banner.Expiry_time, -5);
}

class BannerManagerDataTest : public ::testing::Test
{
protected:
    BannerManagerData m_record;
    // Captures for the length of a test, so a warning counts whichever record in the test caused
    // it.
    engine::testing::ConsoleCapture m_console;
};

TEST_F(BannerManagerDataTest, ResetShowsTheFirstPurchaseOfferAndLeavesFlagsAndTokens)
{
    // 5000 milliseconds become 5 seconds and set the flag, which gives Reset an expiry to clear
    // and a flag to leave alone.
    m_record.SaleBanner.SetExpiryTime(5000);
    // Each field that Reset writes starts with a value other than the offer's, so none of the
    // checks below can pass by chance.
    m_record.CurrentBanner = Banner("[ID_X]", "[ID_Y]", Banner::TokenMap{{"A", "1"}}, "com.tarnby.dwk/multiplayer", "Pic",
                                    99, 2736, true, BANNER_CARD_SOURCE::BANNER_CARD_TOURNAMENT);
    m_record.Reset();

    EXPECT_EQ(m_record.SaleBanner.Expiry_time, 0);
    EXPECT_TRUE(m_record.SaleBanner.Enabled);
    ASSERT_TRUE(m_record.CurrentBanner);
    const Banner& banner = *m_record.CurrentBanner;
    EXPECT_EQ(banner.m_title, "[ID_FirstTimeBuyerBannerTitle]");
    EXPECT_EQ(banner.m_body, "[ID_FirstTimeBuyerBannerBody]");
    EXPECT_EQ(banner.m_deepLink, "com.tarnby.dwk/store");
    EXPECT_EQ(banner.m_backgroundImage, "Cheerleader");
    EXPECT_EQ(banner.m_endTime, 0);
    EXPECT_EQ(banner.m_cardId, -1);
    EXPECT_EQ(banner.m_cardSource, BANNER_CARD_SOURCE::BANNER_CARD_ID);
    EXPECT_TRUE(banner.m_showTimer);
    EXPECT_EQ(m_record.PrintTokens(), "A=1,");
}

TEST_F(BannerManagerDataTest, TextWithoutACurrentBannerLeavesTheOneOnShow)
{
    m_record.Reset();
    m_record.CurrentBanner.reset();
    const std::string saved = m_record.Save();
    // The quotes belong to the search: without the opening one, the key "sale_banner" would match
    // too.
    EXPECT_EQ(saved.find("\"banner\""), std::string::npos);

    BannerManagerData other;
    other.Reset();
    other.Read(saved);
    ASSERT_TRUE(other.CurrentBanner);
    EXPECT_EQ(other.CurrentBanner->m_deepLink, "com.tarnby.dwk/store");
    // The sale and campaign texts are complete here, so the null banner is the one thing that
    // could be logged. The count of 0 below covers both the absent key and the null.
    other.Read(R"({"sale_banner":"{\"expiry\":0}","ad_campaign_banner":"{\"expiry\":0,\"deeplink\":\"\"}","banner":null})");
    EXPECT_TRUE(other.CurrentBanner);
    EXPECT_EQ(m_console.Count(LogSeverity::Warning), 0);
}

TEST_F(BannerManagerDataTest, SavedBannerReadsIntoARecordThatHasNone)
{
    BannerManagerData source;
    source.Reset();
    source.CurrentBanner->m_cardId = 12;

    // m_record was never reset and has no current banner, so Read must build one from a blank.
    // Card 12 differs from the -1 that Reset sets, which shows that the value came from the text.
    m_record.Read(source.Save());
    ASSERT_TRUE(m_record.CurrentBanner);
    EXPECT_EQ(m_record.CurrentBanner->m_cardId, 12);
    EXPECT_FALSE(m_record.SavedBanner);
}

TEST_F(BannerManagerDataTest, HeldBackBannerSurvivesARestartUnderItsOwnKey)
{
    m_record.Reset();
    m_record.SavedBanner = Banner("[ID_WAIT]", "[ID_BODY]", Banner::TokenMap{{"DAYS", "3"}}, "com.tarnby.dwk/draft", "",
                                  1700000000, 12, true, BANNER_CARD_SOURCE::BANNER_CARD_ID);
    const std::string saved = m_record.Save();
    EXPECT_NE(saved.find("\"saved_banner\""), std::string::npos);

    BannerManagerData restarted;
    // The offer goes in first and the text is read over it, because Read changes just what the
    // text holds.
    restarted.Reset();
    restarted.Read(saved);
    ASSERT_TRUE(restarted.SavedBanner);
    EXPECT_EQ(restarted.SavedBanner->m_title, "[ID_WAIT]");
    EXPECT_EQ(restarted.SavedBanner->m_endTime, 1700000000);
    EXPECT_EQ(*restarted.SavedBanner->Tokens, (Banner::TokenMap{{"DAYS", "3"}}));
    // The text of the held-back banner must not end up in the banner on show, which still has the
    // offer's link.
    EXPECT_EQ(restarted.CurrentBanner->m_deepLink, "com.tarnby.dwk/store");

    m_record.SavedBanner.reset();
    // Without a held-back banner the key is left out altogether, not written as null.
    EXPECT_EQ(m_record.Save().find("saved_banner"), std::string::npos);
    EXPECT_EQ(m_console.Count(LogSeverity::Warning), 0);
}

TEST_F(BannerManagerDataTest, BannerTextMissingAFixedMemberKeepsThatValueAndReadsTheRest)
{
    m_record.Reset();
    // Each nested text lacks one member: the sale its expiry, the campaign its link and the banner
    // its background. Each gap is logged once under its own name, and the value set by Reset
    // stays, such as "Cheerleader".
    m_record.Read(R"({"sale_banner":"{}","ad_campaign_banner":"{\"expiry\":7}",)"
                  R"("banner":"{\"title\":\"[ID_NEW]\",\"body\":\"b\",\"link\":\"l\",\"end\":3,\"card\":4,\"card_source\":1}"})");
    const Banner& banner = *m_record.CurrentBanner;
    EXPECT_EQ(banner.m_title, "[ID_NEW]");
    EXPECT_EQ(banner.m_backgroundImage, "Cheerleader");
    EXPECT_EQ(banner.m_cardSource, BANNER_CARD_SOURCE::BANNER_CARD_COTW);
    EXPECT_EQ(m_record.AdCampaignBanner.Expiry_time, 7);
    EXPECT_EQ(m_record.AdCampaignBanner.Deeplink, "");
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "\"background\" is missing"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "\"expiry\" is missing"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "\"deeplink\" is missing"));
}

TEST_F(BannerManagerDataTest, PrintStateNamesTheCardSource)
{
    m_record.Reset();
    // Compares the whole text, so a new, renamed or moved line in PrintState must be changed here
    // too. Tokens is empty because the banner that Reset creates has no tokens.
    EXPECT_EQ(m_record.PrintState(),
              "\nx,x,x,x,x,x,x,x,x,x,Banner Manager,x,x,x,x,x,x,x,x,x,x\n\n"
              "SaleBanner,--------------\nExpiry_time,0\nEnabled,False\n"
              "AdCampaignBanner,--------------\nExpiry_time,0\nDeeplink,\n"
              "CurrentBanner,--------------\nm_title,[ID_FirstTimeBuyerBannerTitle]\nm_body,[ID_FirstTimeBuyerBannerBody]"
              "\nTokens,\nm_deepLink,com.tarnby.dwk/store\nm_endTime,0\nm_cardId,-1\nm_backgroundImage,Cheerleader"
              "\nm_showTimer,False\nm_cardSource,BANNER_CARD_ID\n");
}

}  // namespace
