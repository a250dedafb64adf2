/*
 * Drives the rate popup on a stepped engine and checks the reported choices, the stored progress,
 * the close event and the support link. The fixture creates the objects the popup looks up, and
 * Open shows it, lets it load and discards the events recorded so far. Each test then acts on the
 * popup and reads the recorded events, the last opened address or the popup stack.
 */
#include "menus/settings/UIRateGame.h"

#include <gtest/gtest.h>

#include "app/navigation/UITransitionManager.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "menus/settings/SettingsScenes.h"
#include "platform/analytics/testing/AnalyticsTestRig.h"
#include "services/DWKAnalytics.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

using platform::testing::AttributeOf;

/// The rate popup opened over an empty screen, with analytics recorded and a signed-out player.
class RateGameTest : public ::testing::Test
{
protected:
    RateGameTest()
    {
        m_analytics = engine::SceneObject::Create("DWKAnalytics")->AddComponent<DWKAnalytics>();
        m_user = engine::SceneObject::Create("User")->AddComponent<UserState>();
        // A fresh save per test means the prompt starts unanswered, which the test that closes
        // without rating relies on.
        m_user->SetUserStateSave(std::make_shared<UserStateSave>());
        m_services.m_userState = m_user;
        m_transitions = engine::SceneObject::Create("Transitions")->AddComponent<UITransitionManager>();
        SettingsScenes::Register();
        m_closed = UIRateGame::RateGameClosed.Add([this] { ++m_closedCount; });
    }
    // The event is static and outlives the fixture, while the listener captures this object, so it
    // must be removed here.
    ~RateGameTest() override { UIRateGame::RateGameClosed.Remove(m_closed); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine::Engine::Current()->Step(1.0f / 60.0f);
    }
    UIRateGame* Open()
    {
        m_transitions->ShowPopup(UIRateGame::SCENE_NAME);
        // Ten steps, a sixth of a second of engine time, let the popup load before it is searched
        // for.
        Frames(10);
        // Drops whatever was sent while opening, so the tests count only what their own calls
        // cause.
        m_rig.m_first->m_sent.clear();
        return engine::Object::FindObjectOfType<UIRateGame>();
    }
    /// The "Choice" of each rate-button event sent, in order.
    std::vector<std::string> Choices() const
    {
        std::vector<std::string> choices;
        // Other events are skipped. A rate event without the attribute is listed as "?", so it
        // fails the comparison visibly and does not vanish from the list.
        for (const AnalyticEvent& e : m_rig.m_first->m_sent)
            if (e.Name() == DWKAnalytics::DWKANALYTICS_RATE_GAME_BUTTON_CLICKED)
                choices.push_back(AttributeOf<std::string>(e, "Choice").value_or("?"));
        return choices;
    }

    platform::testing::AnalyticsTestRig m_rig;
    storage::testing::FakePlayerStateServices m_services;
    DWKAnalytics* m_analytics = nullptr;
    UserState* m_user = nullptr;
    UITransitionManager* m_transitions = nullptr;
    engine::ListenerId m_closed = 0;
    int m_closedCount = 0;
};

TEST_F(RateGameTest, RatingSendsTwoThenZeroMarksThePromptAnsweredAndClosesOnReturn)
{
    engine::App::SetIdentifier("com.example.dwk");
    UIRateGame* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->ShowRateGame();
    EXPECT_EQ(engine::App::LastOpenedURL(), "market://details?id=com.example.dwk");
    // The 2 comes from ShowRateGame itself and the 0 from GARateGameDisable, which it calls last.
    EXPECT_EQ(Choices(), (std::vector<std::string>{"2", "0"}));
    EXPECT_EQ(m_user->GetNUFPathProgress(3), 1);
    // Opening the store does not close the popup; only the return does.
    EXPECT_TRUE(m_transitions->PopupStackContains(UIRateGame::SCENE_NAME));

    // Losing focus must not close it, although the rated flag is already set.
    engine::App::SetFocused(false);
    Frames(1);
    EXPECT_EQ(m_closedCount, 0);
    engine::App::SetFocused(true);
    Frames(3);
    EXPECT_EQ(m_closedCount, 1);
    EXPECT_FALSE(m_transitions->PopupStackContains(UIRateGame::SCENE_NAME));
    EXPECT_EQ(Choices().size(), 2u) << "closing after rating sends nothing more";
}

TEST_F(RateGameTest, ClosingWithoutRatingSendsZeroOnceAndRaisesClosed)
{
    UIRateGame* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The rated flag is still false, so CloseRateGame sends the 0 itself.
    popup->CloseRateGame();
    Frames(3);
    EXPECT_EQ(Choices(), std::vector<std::string>{"0"});
    EXPECT_EQ(m_closedCount, 1);
    // Closing never goes through GARateGameDisable, so the prompt is not marked as answered and
    // may be shown again.
    EXPECT_EQ(m_user->GetNUFPathProgress(3), 0);

    // The closed popup is gone; a new one reports the choice.
    popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->UserChoisesAnalytics(1);
    ASSERT_FALSE(m_rig.m_first->m_sent.empty());
    EXPECT_EQ(m_rig.m_first->m_sent.back().Name(), "Rate Game User Choises");
    EXPECT_EQ(AttributeOf<std::string>(m_rig.m_first->m_sent.back(), "UserRateChoices"), "1");
}

TEST_F(RateGameTest, ASignedOutSupportQueryHasNoAccountIdAndEscapesItsValues)
{
    const std::string url = UIRateGame::AppendCRMParam("https://support.example.invalid");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(url.rfind("https://support.example.invalid?", 0), 0u) << url;
    EXPECT_EQ(url.find("currentid"), std::string::npos) << url;
    // The leading "&" also proves that at least one platform value came before the time.
    EXPECT_NE(url.find("&datetime="), std::string::npos) << url;
    EXPECT_NE(url.find("memused="), std::string::npos) << url;
    const std::string tail = "&facebook_connected=none";
    // Sizes are unsigned, so a shorter string would make the subtraction below wrap around.
    ASSERT_GE(url.size(), tail.size());
    EXPECT_EQ(url.substr(url.size() - tail.size()), tail);
    // The device value tries to add an "os" parameter. Its space becomes %20, its "&" %26 and its
    // "=" %3D, so it stays one value.
    EXPECT_EQ(UIRateGame::JoinCRMParams("https://s.invalid", {{"device", "Pixel 7&os=x"}, {"locale", "en_GB"}}, "google"),
              "https://s.invalid?device=Pixel%207%26os%3Dx&locale=en_GB&facebook_connected=google");

    UIRateGame* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->OpenSupport();
    EXPECT_EQ(engine::App::LastOpenedURL().rfind("https://support.example.invalid?", 0), 0u);
}

}  // namespace
