#include "gamedata/ZUNUtilities.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct ListCase
{
    std::string m_text;
    bool m_parses;
    std::vector<int> m_list;
};

class ParseCommaSeperatedListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(ParseCommaSeperatedListTest, CutsAtEveryCommaAndReadsEachPiece)
{
    std::vector<int> list{99};
    EXPECT_EQ(ZUNUtilities::ParseCommaSeperatedList(GetParam().m_text, list), GetParam().m_parses);
    EXPECT_EQ(list, GetParam().m_list);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseCommaSeperatedListTest,
                         ::testing::Values(ListCase{"", true, {}}, ListCase{"7", true, {7}}, ListCase{"3,3,7", true, {3, 3, 7}},
                                           ListCase{" 1 , -2 ,3 ", true, {1, -2, 3}}, ListCase{"1,,2", false, {1}},
                                           ListCase{"1,", false, {1}}, ListCase{",1", false, {}}, ListCase{"1;2", false, {}},
                                           ListCase{"[1,2]", false, {}}, ListCase{"1,2.5", false, {1}}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
