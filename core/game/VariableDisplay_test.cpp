/*
 * Runs the label displays inside an engine: a test builds objects, binds variables, advances
 * frames with Step and compares the labels' text. The engine is made before the objects because
 * they need a running one. Variables and settings can still be assigned after MakeDisplay, since a
 * component starts during the first Step that follows. The timer and string displays are checked
 * the same way, including what they do when formatting, hiding or per-frame updating is switched
 * off.
 */
#include "core/game/VariableDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "core/game/DisplayTimer.h"
#include "core/game/ShowStringVar.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace {

// A display on an object that carries its label, as a screen's layout would set it up.
template <class Display, class Label>
std::pair<Display*, Label*> MakeDisplay(const std::string& name)
{
    engine::SceneObject* object = engine::SceneObject::Create(name);
    // A VariableDisplay looks for its label in Start, so the label has to be on the object before
    // the first Step.
    Label* label = object->AddComponent<Label>();
    return {object->AddComponent<Display>(), label};
}

TEST(VariableDisplayTest, EachValueDisplayShowsItsVariableOnItsLabel)
{
    engine::Engine engine;
    auto flag = std::make_shared<BoolVariable>("Ready");
    flag->SetValue(true);
    auto count = std::make_shared<IntVariable>("Count");
    // A negative value, so that the sign is checked on both integer displays and in front of the
    // percent text.
    count->SetValue(-42);
    auto ratio = std::make_shared<FloatVariable>("Ratio");
    ratio->SetValue(2.5f);
    auto team = std::make_shared<StringVar>("Team");
    team->SetValue("Harbour Hawks");

    auto [disPlayBool, boolMesh] = MakeDisplay<DisPlayBool, engine::TextMesh>("DisPlayBool");
    disPlayBool->m_Var = flag;
    auto [displayInt, intMesh] = MakeDisplay<DisplayInt, engine::TextMesh>("DisplayInt");
    displayInt->m_Var = count;
    auto [boolUi, boolText] = MakeDisplay<DisplayBoolVarUI, engine::ui::Text>("DisplayBoolVarUI");
    boolUi->m_Var = flag;
    auto [namedBoolUi, namedBoolText] = MakeDisplay<DisplayBoolVarUI, engine::ui::Text>("Named");
    namedBoolUi->m_Var = flag;
    namedBoolUi->bSHowName = true;
    auto [floatUi, floatText] = MakeDisplay<DisplayFloatUI, engine::ui::Text>("DisplayFloatUI");
    floatUi->m_Var = ratio;
    auto [intUi, intText] = MakeDisplay<DisplayIntUI, engine::ui::Text>("DisplayIntUI");
    intUi->m_Var = count;
    auto [percentUi, percentText] = MakeDisplay<DisplayIntPerceUI, engine::ui::Text>("DisplayIntPerceUI");
    percentUi->m_Var = count;
    auto [strUi, strText] = MakeDisplay<DisplayStrUI, engine::ui::Text>("DisplayStrUI");
    strUi->m_Var = team;

    engine.Step(0.1f);

    EXPECT_EQ(boolMesh->GetText(), "True");
    EXPECT_EQ(intMesh->GetText(), "-42");
    EXPECT_EQ(boolText->GetText(), "True");
    EXPECT_EQ(namedBoolText->GetText(), "Ready: True");
    EXPECT_EQ(floatText->GetText(), "2.5");
    EXPECT_EQ(intText->GetText(), "-42");
    EXPECT_EQ(percentText->GetText(), "-42%");
    EXPECT_EQ(strText->GetText(), "Harbour Hawks");

    // The displays share ownership of these variables, so new values need no rebinding. The next
    // Step calls Update, which reads them again: 7 becomes "7%" and the named flag "Ready: False".
    flag->SetValue(false);
    count->SetValue(7);
    engine.Step(0.1f);
    EXPECT_EQ(namedBoolText->GetText(), "Ready: False");
    EXPECT_EQ(boolMesh->GetText(), "False");
    EXPECT_EQ(percentText->GetText(), "7%");
}

TEST(VariableDisplayTest, WithoutAVariableOrALabelNothingChanges)
{
    engine::Engine engine;
    auto [unbound, label] = MakeDisplay<DisplayIntUI, engine::ui::Text>("Unbound");
    // Shown() gives nothing without a variable, so this text must survive the step.
    label->SetText("as laid out");
    // The opposite lack: a variable but no label. There is no text to compare, so this half only
    // has to get through the step, where Show() returns early on the null label.
    auto* bare = engine::SceneObject::Create("NoLabel")->AddComponent<DisplayIntUI>();
    bare->m_Var = std::make_shared<IntVariable>("Count");

    engine.Step(0.1f);
    EXPECT_EQ(label->GetText(), "as laid out");
}

TEST(VariableDisplayTest, TheLabelIsTheOneOnItsObjectWhenItStarts)
{
    engine::Engine engine;
    engine::SceneObject* object = engine::SceneObject::Create("Late");
    auto* display = object->AddComponent<DisplayIntUI>();
    display->m_Var = std::make_shared<IntVariable>("Count");
    // With 3 bound, a label picked up late would read "3". The empty text expected at the end
    // shows that Start looks once and Update does not search again.
    display->m_Var->SetValue(3);
    engine.Step(0.1f);  // starts without a label
    auto* label = object->AddComponent<engine::ui::Text>();
    engine.Step(0.1f);
    EXPECT_EQ(label->GetText(), "");
}

// One row of the table: the seconds, the settings, and the text that all three timer displays must
// give for them.
struct TimerCase
{
    float m_value;
    const char* m_format;
    bool m_bFormat;
    bool m_bHideIfZero;
    const char* m_shown;
};

TEST(DisplayTimerTest, TheTimerDisplaysFollowTheirSettings)
{
    // 125.37 is 2 * 60 + 5.37, hence 2:05.37, and 3725 is 3600 + 2 * 60 + 5, hence 01:02:05. With
    // m_bFormat off or an empty format the plain number appears, and the format "x" gives "error".
    // m_bHideIfZero blanks -1 as well as 0; without it, 0 under "ss" is "00".
    const TimerCase cases[] = {
        {125.37f, "0:00.00", true, false, "2:05.37"},
        {3725.0f, "hh:mm:ss", true, true, "01:02:05"},
        {125.37f, "0:00.00", false, false, "125.37"},
        {3.5f, "", true, false, "3.5"},
        {5.0f, "x", true, false, "error"},
        {0.0f, "ss", true, true, ""},
        {-1.0f, "ss", true, true, ""},
        {0.0f, "ss", true, false, "00"},
        {-1.0f, "", false, false, "-1"},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(std::string(c.m_format) + " " + std::to_string(c.m_value));
        engine::Engine engine;
        auto seconds = std::make_shared<FloatVariable>("Clock");
        seconds->SetValue(c.m_value);
        auto [timer3d, mesh] = MakeDisplay<DisplayTimer, engine::TextMesh>("DisplayTimer");
        auto [canvas, canvasText] = MakeDisplay<DisplayTimerCanvas, engine::ui::Text>("DisplayTimerCanvas");
        auto [timeUi, timeUiText] = MakeDisplay<DisplayTimeUI, engine::ui::Text>("DisplayTimeUI");
        // Takes the display as auto because the three are of different classes that share only the
        // names of these members.
        const auto configure = [&](auto* display) {
            display->m_timer = seconds;
            display->m_format = c.m_format;
            display->m_bFormat = c.m_bFormat;
            display->m_bHideIfZero = c.m_bHideIfZero;
        };
        configure(timer3d);
        configure(canvas);
        configure(timeUi);
        // A new label is empty, so without this text the rows that expect "" would pass even if
        // the display never wrote to its label.
        mesh->SetText("stale");
        canvasText->SetText("stale");
        timeUiText->SetText("stale");

        engine.Step(0.1f);

        EXPECT_EQ(mesh->GetText(), c.m_shown);
        EXPECT_EQ(canvasText->GetText(), c.m_shown);
        EXPECT_EQ(timeUiText->GetText(), c.m_shown);
    }
}

TEST(DisplayTimerTest, TheLabelFollowsTheVariableEveryFrame)
{
    engine::Engine engine;
    auto seconds = std::make_shared<FloatVariable>("Clock");
    auto [display, label] = MakeDisplay<DisplayTimerCanvas, engine::ui::Text>("Shot clock");
    display->m_timer = seconds;
    display->m_format = "#0:00";
    // 23.5 gives 0:23, so the fraction is dropped rather than rounded, and 61 carries over into
    // the minutes as 1:01. m_bFormat is left at its default, so these texts also need formatting
    // to be on by default.
    const std::pair<float, const char*> frames[] = {{24.0f, "0:24"}, {23.5f, "0:23"}, {61.0f, "1:01"}};
    for (const auto& [value, shown] : frames) {
        seconds->SetValue(value);
        engine.Step(0.1f);
        EXPECT_EQ(label->GetText(), shown);
    }
}

TEST(ShowStringVarTest, ShowsTheTextAtStartAndLaterOnlyWhenAskedToFollowIt)
{
    engine::Engine engine;
    auto key = std::make_shared<StringVar>("ErrorKey");
    key->SetValue("ERR_NETWORK");
    auto [following, followingMesh] = MakeDisplay<ShowStringVar, engine::TextMesh>("Following");
    following->m_Var = key;
    auto [once, onceText] = MakeDisplay<ShowStringVarUI, engine::ui::Text>("Once");
    once->m_Var = key;
    // Set before the first Step, yet the text still appears once at the start; the flag only stops
    // later frames from refreshing it.
    once->m_bUpdateEveryFrame = false;

    engine.Step(0.1f);
    EXPECT_EQ(followingMesh->GetText(), "ERR_NETWORK");
    EXPECT_EQ(onceText->GetText(), "ERR_NETWORK");

    key->SetValue("ERR_TIMEOUT");
    engine.Step(0.1f);
    EXPECT_EQ(followingMesh->GetText(), "ERR_TIMEOUT");
    EXPECT_EQ(onceText->GetText(), "ERR_NETWORK");

    // Takes effect at once, with no Step between the call and the check.
    once->UpdateText();
    EXPECT_EQ(onceText->GetText(), "ERR_TIMEOUT");
}

}  // namespace
