/*
 * Checks the text form of a single banner, where tokens are saved as numbered name and value
 * pairs, and the accessors that read its title, body and link. Tests start from TwoTokenBanner or
 * a blank banner, change one part, and compare the saved text or the fields loaded back. Broken
 * texts show which gaps Load fills with the old value and which input it rejects by throwing.
 */
#include "economy/Banner.h"

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"
#include "store/SaveRecord.h"

namespace {

using engine::LogSeverity;

// Has the countdown flag set, although the saved text has no member for it; the round trip below
// relies on that.
Banner TwoTokenBanner()
{
    return Banner("[ID_SALE_TITLE]", "[ID_SALE_BODY]", Banner::TokenMap{{"CARD_NAME", "Vorlins"}, {"DAYS", "3"}},
                  "com.tarnby.dwk/draft", "Pic", 1700000000, 2736, true, BANNER_CARD_SOURCE::BANNER_CARD_COTW);
}

TEST(BannerTest, TwoTokensSaveAsPairsZeroAndOnePaddedWithEmptyPairsToFour)
{
    // Two tokens fill pairs 0 and 1, and pairs 2 to 4 are written empty, so there are at least
    // five pairs once a token map exists. The whole text is compared, which fixes the order of the
    // members too.
    EXPECT_EQ(TwoTokenBanner().Save(),
              R"({"title":"[ID_SALE_TITLE]","body":"[ID_SALE_BODY]","link":"com.tarnby.dwk/draft","background":"Pic",)"
              R"("end":1700000000,"card":2736,"card_source":1,"token_0":"CARD_NAME","token_value_0":"Vorlins",)"
              R"("token_1":"DAYS","token_value_1":"3","token_2":"","token_value_2":"","token_3":"","token_value_3":"",)"
              R"("token_4":"","token_value_4":""})");
}

TEST(BannerTest, SavedBannerLoadsBackWithItsTokensAndNoCountdown)
{
    Banner read;
    // Set beforehand so that the check below proves that Load turns the flag off, rather than
    // finding it off already.
    read.m_showTimer = true;
    read.Load(TwoTokenBanner().Save());
    ASSERT_TRUE(read.Tokens);
    // The three empty pairs in the text must not come back as tokens.
    EXPECT_EQ(*read.Tokens, (Banner::TokenMap{{"CARD_NAME", "Vorlins"}, {"DAYS", "3"}}));
    EXPECT_FALSE(read.m_showTimer);
    EXPECT_EQ(read.m_cardSource, BANNER_CARD_SOURCE::BANNER_CARD_COTW);
    Banner expected = TwoTokenBanner();
    expected.m_showTimer = false;
    EXPECT_EQ(read.Save(), expected.Save());
}

TEST(BannerTest, BannerWithoutATokenMapWritesNoTokenKeys)
{
    Banner banner = TwoTokenBanner();
    // Removes the map itself, which is the case where even the empty pairs are left out.
    banner.Tokens.reset();
    EXPECT_EQ(banner.Save().find("token_"), std::string::npos);
}

TEST(BannerTest, TokensPastFiveAndEndTimesPast2038SurviveTheRoundTrip)
{
    Banner banner = TwoTokenBanner();
    banner.m_endTime = 4102444800;
    // Adds T2 to T6 to the two existing tokens. That makes seven, two more than the five pairs
    // that are always written.
    for (int n = 2; n < 7; ++n)
        Banner::SetToken(*banner.Tokens, "T" + std::to_string(n), std::to_string(n));
    Banner read;
    read.Load(banner.Save());
    EXPECT_EQ(read.m_endTime, 4102444800);
    ASSERT_TRUE(read.Tokens);
    EXPECT_EQ(read.Tokens->size(), 7u);
}

TEST(BannerTest, EmptyTokenNamesAndMissingPairsAreSkipped)
{
    Banner read;
    // Pair 0 has an empty name, pair 1 is absent and pair 3 has no value. Just N remains, so a gap
    // in the numbers must not end the search for later pairs.
    read.Load(R"({"title":"t","body":"b","link":"l","background":"","end":0,"card":-1,"card_source":3,)"
              R"("token_0":"","token_value_0":"x","token_2":"N","token_value_2":"v","token_3":"M"})");
    EXPECT_EQ(*read.Tokens, (Banner::TokenMap{{"N", "v"}}));
    EXPECT_EQ(static_cast<int>(read.m_cardSource), 3);
}

TEST(BannerTest, MissingFixedMemberKeepsItsValueIsLoggedAndTheRestReads)
{
    engine::testing::ConsoleCapture console;
    Banner read = TwoTokenBanner();
    read.Load(R"({"title":"new","body":"b","background":"","end":5,"card":1,"card_source":0})");
    EXPECT_EQ(read.m_title, "new");
    EXPECT_EQ(read.m_deepLink, "com.tarnby.dwk/draft");
    EXPECT_EQ(read.m_endTime, 5);
    EXPECT_TRUE(console.Contains(LogSeverity::Warning, "\"link\" is missing"));
    // The text 7 is valid JSON but no object, so Load throws instead of logging. Callers that must
    // keep their banner have to expect this.
    EXPECT_THROW(read.Load("7"), SaveRecordValueError);
}

TEST(BannerTest, TitleAndBodyLoseTheirKeyMarksAndOnlyTheMultiplayerLinkIsATournament)
{
    Banner banner = TwoTokenBanner();
    // The leading "[ID_" and the closing bracket are cut off, which turns "[ID_SALE_TITLE]" into
    // the plain key.
    EXPECT_EQ(banner.GetTitle(), "SALE_TITLE");
    EXPECT_EQ(banner.GetBody(), "SALE_BODY");
    EXPECT_FALSE(banner.IsATournamentBanner());
    banner.m_deepLink = "com.tarnby.dwk/multiplayer";
    EXPECT_TRUE(banner.IsATournamentBanner());
}

}  // namespace
