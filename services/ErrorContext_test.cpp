/*
 * Checks the popup factories offline and online, and the changes made to a finished context.
 * Actions are told apart by number: the fixture's Action makes a callback that writes its id to
 * m_last, and ActionOf runs a button's callback and reads that id back. Check compares a context
 * with a row of expected values, and the tests add what it does not cover, such as the second
 * button's action.
 */
#include "services/ErrorContext.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "services/testing/ServerManagerRig.h"

namespace {

using Type = ErrorContext::ErrorContextType;

/// Which action a button runs: 1 and 2 are the two given to the factory, 0 none.
int ActionOf(const ErrorContext::ButtonAction& action, int& last)
{
    // Resets the id first, so an empty action gives 0 and not the id left by an earlier call. The
    // variable passed in must be the one the actions write to.
    last = 0;
    if (action)
        action();
    return last;
}

// Filled by position in the tests, so the order of the members matters.
struct Expected
{
    std::string m_title;
    std::string m_message;
    std::string m_button1;
    bool m_show2;
    int m_action1;
    Type m_type;
    bool m_wifi;
    std::string m_english;
};

void Check(const ErrorContext& context, const Expected& expected, int& last)
{
    EXPECT_EQ(context.TitleKey, expected.m_title);
    EXPECT_EQ(context.MessageKey, expected.m_message);
    EXPECT_EQ(context.Button01Key, expected.m_button1);
    // Holds for every context passed to Check; a popup with a hidden first button has to be tested
    // apart from it.
    EXPECT_TRUE(context.ShowButton1);
    EXPECT_EQ(context.ShowButton2, expected.m_show2);
    EXPECT_EQ(ActionOf(context.ActionOnButton01, last), expected.m_action1);
    EXPECT_EQ(context.ContextType, expected.m_type);
    EXPECT_EQ(context.ShowNoWifiIcon, expected.m_wifi);
    EXPECT_EQ(context.DefaultEnglishString, expected.m_english);
    EXPECT_FALSE(context.UseButton1CTABg);
    EXPECT_FALSE(context.UseButton2CTABg);
}

class ErrorContextTest : public ::testing::Test
{
protected:
    // The callback captures the fixture and writes to its member, so it must not be run after the
    // test has ended.
    ErrorContext::ButtonAction Action(int id)
    {
        return [this, id] { m_last = id; };
    }
    int m_last = 0;
};

TEST_F(ErrorContextTest, OfflineTheCheckingFactoriesBecomeTheNoConnectionPopup)
{
    engine::Engine engine;  // no server manager: the game is offline
    const std::string offline(ErrorContext::OFFLINE_TEXT);
    EXPECT_EQ(offline, "No connection found.\n Plase check your internet connection and try again");

    // The false arguments ask for no button and no icon, yet both are expected, because the
    // offline popup ignores them.
    Check(ErrorContext::CreateMessageError("KEY", Action(1), "english", false, false),
          {"ErrorPopup_OfflineTitle", "ErrorPopup_Offline", "ErrorPopup_Retry", false, 1, Type::RetryNoCancelButton,
           true, offline},
          m_last);
    Check(ErrorContext::CreateRetryNoCancelError("KEY", Action(1), "english", false),
          {"ErrorPopup_OfflineTitle", "ErrorPopup_Offline", "ErrorPopup_Retry", false, 1, Type::RetryNoCancelButton,
           true, offline},
          m_last);
    // The cancel action is passed first, so id 2 belongs to button 2 and id 1 to button 1. The
    // icon stays off here, as the caller asked.
    const ErrorContext retry = ErrorContext::CreateRetryError("KEY", Action(2), Action(1), "english", false);
    Check(retry, {"ErrorPopup_OfflineTitle", "ErrorPopup_Offline", "ErrorPopup_Retry", true, 1,
                  Type::RetryCancelButtons, false, offline},
          m_last);
    EXPECT_EQ(ActionOf(retry.ActionOnButton02, m_last), 2);
    // The custom kinds are not checked.
    const ErrorContext custom = ErrorContext::CreateCustomError("KEY", "TITLE", "B1", Action(1), "B2", Action(2), false);
    Check(custom, {"TITLE", "KEY", "B1", true, 1, Type::CustomButtons, false, ""}, m_last);
    EXPECT_EQ(custom.Button02Key, "B2");
}

TEST_F(ErrorContextTest, OnlineTheFactoriesKeepTheirOwnTexts)
{
    services::testing::ServerManagerRig rig;
    // Without a connection the factories would return the no-connection popup, so the test stops
    // here if the rig does not get online.
    ASSERT_TRUE(rig.ConnectBackend());
    ASSERT_TRUE(rig.Manager().IsOnline());

    Check(ErrorContext::CreateMessageError("KEY", Action(1), "english", true, false),
          {"ErrorPopup_Title", "KEY", "Common_Button_OK", false, 1, Type::OkButton, false, "english"}, m_last);
    Check(ErrorContext::CreateRetryNoCancelError("KEY", Action(1), "english", true),
          {"ErrorPopup_Title", "KEY", "ErrorPopup_Retry", false, 1, Type::RetryNoCancelButton, true, "english"}, m_last);
    Check(ErrorContext::CreateRetryError("KEY", Action(2), Action(1), "english", false),
          {"ErrorPopup_Title", "KEY", "ErrorPopup_Retry", true, 1, Type::RetryCancelButtons, false, "english"}, m_last);
    Check(ErrorContext::CreateCustomMessage("KEY", "TITLE", "B1", Action(1), "english", true, true),
          {"TITLE", "KEY", "B1", false, 1, Type::OkButton, true, "english"}, m_last);
    // Only online can the OK button be hidden this way.
    EXPECT_FALSE(ErrorContext::CreateMessageError("KEY", {}, "", false, false).ShowButton1);
}

TEST_F(ErrorContextTest, ClearRetryActionLeavesOneOkButtonThatCancels)
{
    engine::Engine engine;
    // Retry has id 1 and cancel id 2; after the retry is cleared, the remaining button has to run
    // id 2.
    ErrorContext context = ErrorContext::CreateOfflineContext(Action(1), true, Action(2));
    context.ClearRetryAction();
    EXPECT_EQ(context.Button01Key, "Common_Button_OK");
    EXPECT_FALSE(context.ShowButton2);
    EXPECT_EQ(context.ContextType, Type::OkButton);
    EXPECT_EQ(ActionOf(context.ActionOnButton01, m_last), 2);

    // This popup has one button from the start, so clearing leaves its own label and action in
    // place.
    ErrorContext ok = ErrorContext::CreateCustomMessage("KEY", "TITLE", "B1", Action(1), "", true, false);
    ok.ClearRetryAction();
    EXPECT_EQ(ok.Button01Key, "B1");
    EXPECT_EQ(ActionOf(ok.ActionOnButton01, m_last), 1);

    ok.SetErrorCode(1201);
    EXPECT_TRUE(ok.ShowErrorCode);
    EXPECT_EQ(ok.ErrorCode, 1201);
}

}  // namespace
