/*
 * Runs alert views against a desktop double of the native dialog, which records what it was shown
 * and can send answers back. The fixture builds alerts under one parent object and collects the
 * indexes raised by ButtonPressed in m_pressed. The tests follow both directions: show calls down
 * to the double, and answers up through the listener object, including malformed ones and those
 * that come after the alert view is gone.
 */
#include "platform/device/AlertView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"
#include "platform/testing/DesktopDeviceScope.h"

namespace {

// Members are built in declaration order, so the device scope, the console capture and the engine
// are all in place before m_parent's scene object is created.
class AlertViewTest : public ::testing::Test
{
protected:
    AlertViewTest() : m_parent(engine::SceneObject::Create("ForcedUpgrade")) {}

    // The handler writes to the fixture's m_pressed through `this`, so an alert must not raise
    // events after the fixture is gone.
    std::unique_ptr<AlertView> MakeAlert()
    {
        auto alert = std::make_unique<AlertView>(m_parent);
        alert->ButtonPressed.Add([this](int index) { m_pressed.push_back(index); });
        return alert;
    }

    // The index follows the order in which the alerts were made; at() throws when there is no such
    // alert.
    DesktopAlertView& Native(std::size_t index) { return *m_device->AlertViews().at(index); }

    platform::testing::DesktopDeviceScope m_device;
    engine::testing::ConsoleCapture m_console;
    std::vector<int> m_pressed;
    engine::Engine m_engine;
    engine::SceneObject* m_parent;
};

// Gives 7 for "AlertViewListener_7". A wrong prefix is reported, but the function carries on to
// the conversion.
int ListenerNumber(const std::string& name)
{
    const std::string prefix = "AlertViewListener_";
    EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
    return std::stoi(name.substr(prefix.size()));
}

TEST_F(AlertViewTest, EachAlertListensUnderTheNextNumberAsAChildOfItsParent)
{
    auto first = MakeAlert();
    auto second = MakeAlert();
    auto third = MakeAlert();

    // The count runs for the whole process: the first alert of a run is number 1.
    const int base = ListenerNumber(Native(0).ReceiverName()) - 1;
    // With a first listener numbered 5, base is 4 and the third alert must be number 7.
    EXPECT_EQ(Native(2).ReceiverName(), "AlertViewListener_" + std::to_string(base + 3));
    EXPECT_EQ(Native(2).HandlerName(), "OnAlertResponse");
    engine::SceneObject* listener = engine::SceneObject::Find(Native(2).ReceiverName());
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->GetTransform()->Parent(), m_parent->GetTransform());
    EXPECT_NE(listener->GetComponent<AlertViewEventsComponent>(), nullptr);
}

TEST_F(AlertViewTest, ButtonsZeroToTwoAreAnsweredAndCodeThreeIsLogged)
{
    auto alert = MakeAlert();
    alert->Show("Update", "A new version is out", "Now", "Later", "Never");
    EXPECT_TRUE(alert->IsVisible());

    // Shown afresh before each press, since a press closes the dialog; the visibility check after
    // the loop relies on that.
    for (int index = 0; index < 3; ++index) {
        alert->Show("Update", "A new version is out", "Now", "Later", "Never");
        EXPECT_TRUE(Native(0).PressButton(index));
    }
    EXPECT_FALSE(alert->IsVisible());
    EXPECT_TRUE(Native(0).Respond("3"));

    EXPECT_EQ(m_pressed, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "Unrecognised AlertView Response Code: 3"));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "[AlertView]"));
}

TEST_F(AlertViewTest, AnAnswerThatIsNoNumberRaisesNothing)
{
    auto alert = MakeAlert();
    // Neither text parses, and each FormatException ends as one error in the console instead of
    // reaching the test, hence the count of two.
    Native(0).Respond("yes");
    Native(0).Respond("");
    EXPECT_TRUE(m_pressed.empty());
    EXPECT_EQ(m_console.Count(engine::LogSeverity::Error), 2);
}

TEST_F(AlertViewTest, ShowFormsPassTheirButtonsAndTheDisplayAlwaysFlag)
{
    auto alert = MakeAlert();

    alert->Show("T", "M", "A");
    EXPECT_EQ(Native(0).Button(0), "A");
    EXPECT_FALSE(Native(0).Button(1).has_value());
    EXPECT_FALSE(Native(0).DisplayAlways());

    alert->Show("T", "M", "A", "B");
    EXPECT_EQ(Native(0).Button(1), "B");
    EXPECT_FALSE(Native(0).Button(2).has_value());

    alert->ShowAlways("Update required", "Please update", "Store");
    EXPECT_EQ(Native(0).Title(), "Update required");
    EXPECT_EQ(Native(0).Message(), "Please update");
    EXPECT_EQ(Native(0).Button(0), "Store");
    // The "B" of the previous call must not linger on the reused native object.
    EXPECT_FALSE(Native(0).Button(1).has_value());
    EXPECT_TRUE(Native(0).DisplayAlways());
    EXPECT_EQ(Native(0).ShowCount(), 3);

    alert->Hide();
    EXPECT_FALSE(alert->IsVisible());
}

TEST_F(AlertViewTest, AnAnswerAfterTheAlertViewIsGoneIsDropped)
{
    auto alert = MakeAlert();
    const std::string receiver = Native(0).ReceiverName();
    alert.reset();

    // Send still succeeds because the listener lives on under the parent and accepts the message;
    // its cleared back pointer is what keeps m_pressed empty.
    EXPECT_TRUE(engine::NativeMessages::Send(receiver, "OnAlertResponse", "0"));
    EXPECT_TRUE(m_pressed.empty());

    engine::Object::DestroyImmediate(m_parent);
    EXPECT_EQ(engine::SceneObject::Find(receiver), nullptr);
}

TEST(AlertViewStubTest, IsNeverVisible)
{
    AlertViewPlatform_Stub stub;
    // The stub keeps no state, so even a show with the display-always flag leaves it invisible.
    stub.Initialise("AlertViewListener_1");
    stub.Show("T", "M", "A", std::nullopt, std::nullopt, true);
    EXPECT_FALSE(stub.IsVisible());
}

}  // namespace
