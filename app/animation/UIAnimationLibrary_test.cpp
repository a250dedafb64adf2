/*
 * Fills a library with three pairs under two names and checks that the later timing wins, then how
 * each kind of lookup reports a missing name.
 */
#include "app/animation/UIAnimationLibrary.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/testing/ConsoleCapture.h"

namespace {

TEST(UIAnimationLibraryTest, LaterPairOfAKeyWinsAndAMissingNameIsLogged)
{
    engine::testing::ConsoleCapture console;
    UIAnimationLibrary library;
    library.UIAnimations.Add("popup_in", {false, 0, 0.5f});
    library.UIAnimations.Set("popup_in", {true, 0, 2});
    library.UIAnimations.Add("btn_pressed", {false, 0, 0.2f});
    // The count is of stored pairs, so the repeated name counts twice, while the map below holds 2
    // names.
    EXPECT_EQ(library.UIAnimations.Count(), 3);
    EXPECT_EQ(library.GetAnimation("popup_in")->End, 2.0f);
    EXPECT_TRUE(library.GetAnimation("popup_in")->Loop);
    EXPECT_EQ(library.UIAnimations.GetDictionary().size(), 2u);

    EXPECT_FALSE(library.GetAnimation("card_locked"));
    EXPECT_TRUE(console.Contains(engine::LogSeverity::Error, "Animation Not foud : card_locked"));
    // The lookup through the library logs and returns nothing; this one throws instead.
    EXPECT_THROW(library.UIAnimations.GetValueFromDictionary("card_locked"), std::out_of_range);

    library.UIAnimations.Clear();
    EXPECT_EQ(library.UIAnimations.Count(), 0);
    // This name was found in the map earlier, so the check shows that clearing reaches the map as
    // well as the pairs.
    EXPECT_FALSE(library.UIAnimations.TryGetValue("btn_pressed"));
}

}  // namespace
