/*
 * Checks what a text component writes for a given key and which calls and events make it write.
 * RecordingText stands in for a real text element by keeping the last text and a count of writes,
 * so a test can tell a repeated write from none at all. The fixture installs the English and
 * German tables and hands out labels that have already started; the parameterised cases skip the
 * start and localise through SetKey. Language tests change the manager's language or raise its
 * event and then read the label, without calling Localise() themselves. The hexadecimal helpers
 * are static and are tested without a fixture.
 */
#include "platform/localisation/LocaliseTextBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "platform/localisation/LocalisationManager.h"
#include "platform/localisation/testing/LocalisationFixture.h"

namespace {

using engine::LogSeverity;
using namespace Tarnby::Localisation;
using Tarnby::Localisation::testing::LocalisationFixture;
using Tarnby::Localisation::testing::Tables;

/// Writes into a string of its own and counts the writes.
class RecordingText final : public LocaliseTextBase
{
public:
    // Plays the text element: SetValue overwrites it and SetDefaultKey reads it back as a key.
    std::string m_elementText;
    // Goes up on a write of unchanged text too, which comparing m_elementText alone would not
    // show.
    int m_writes = 0;

    // Localise() replaces the element's text with the translation, so the key has to be copied out
    // of m_elementText first.
    void SetDefaultKey() override
    {
        m_key = m_elementText;
        Localise();
    }

protected:
    void SetValue(const std::string& text) override
    {
        m_elementText = text;
        ++m_writes;
    }
};

// "Line\\nTwo" holds a backslash and the letter n, while "Line\nTwo" holds a real line feed; both
// forms have to end up as "<br>". German has just three of the keys, and
// ALocalisedReplacementFollowsTheLanguage relies on SHOUT being absent there.
const Tables TABLES{
    {"english",
     {{"COLOURED", "Hello<COL=255,0,0>World</COL>"},
      {"BROKEN_COLOURED", "Line\\nTwo<COL=0,128,255>x</COL>"},
      {"ESCAPED_BREAK", "Line\\nTwo"},
      {"LINE_FEED", "Line\nTwo"},
      {"OF", "%i of %i"},
      {"AND", "%s and %s"},
      {"MIXED", "%i and %s"},
      {"THREE", "%i, %i, %i"},
      {"SHOUT", "hello %i"},
      {"TWO_TAGS", "<COL=255,0,0>a</COL><COL=0,0,0>b</COL>"},
      {"FOUR_PARTS", "<COL=200,200,200,128>grey</COL>"},
      {"SHORT_TAG", "a\nb<COL=255,0>x</COL>"},
      {"WORD_TAG", "<COL=red,0,0>x</COL>"},
      {"OPEN_TAG", "<COL=255,0,0 x"},
      {"SCORE", "Score: {0}"},
      {"TEAM", "Team"},
      {"PLAIN", "plain"}}},
    {"german", {{"TEAM", "Mannschaft"}, {"PLAIN", "schlicht"}, {"SCORE", "Punkte: {0}"}}},
};

class LocaliseTextTest : public LocalisationFixture
{
protected:
    LocaliseTextTest()
    {
        InstallBaseSet({"english", "german"}, TABLES);
        m_manager = LocalisationManager::Instance();
    }

    /// A label made and started on its own object.
    RecordingText* StartedLabel(const std::string& key)
    {
        // The key is set between AddComponent and Step() because the label translates when it
        // starts; set after the step, it would stay unwritten until something else localised the
        // label. The pointer is borrowed and dangles once the scene object is destroyed.
        RecordingText* label = engine::SceneObject::Create("Label " + key)->AddComponent<RecordingText>();
        label->m_key = key;
        Step();
        return label;
    }

    LocalisationManager* m_manager = nullptr;
};

// One run through Localise(): the settings of the label, its key in the English table and the
// exact text expected.
struct PipelineCase
{
    // Becomes the suffix of the test's name, so it must be unique in the list and made of letters
    // and digits.
    const char* m_name;
    const char* m_key;
    // Added in this order, and therefore applied from the last to the first.
    std::vector<Replacement> m_replacements;
    bool m_capitalise;
    const char* m_expected;
};

class LocalisePipelineTest : public LocaliseTextTest, public ::testing::WithParamInterface<PipelineCase>
{
};

TEST_P(LocalisePipelineTest, TurnsTheTranslationIntoTheWrittenText)
{
    const PipelineCase& c = GetParam();
    RecordingText* label = engine::SceneObject::Create("Label")->AddComponent<RecordingText>();
    label->m_capitalise = c.m_capitalise;
    // Adding a replacement writes nothing, so SetKey comes last: its single localisation sees the
    // capitalise flag and all replacements together.
    for (const Replacement& replacement : c.m_replacements)
        label->AddReplacement(replacement.Tag, replacement.Value, replacement.LocaliseValue);
    label->SetKey(c.m_key);
    EXPECT_EQ(label->m_elementText, c.m_expected);
}

// Several cases fix the order of the steps. "%i of %i" is renumbered to "%i of %s" before
// replacing, so 3 and 5 land in separate places and give "3 of 5". With "plain" replaced by "b"
// first, the older replacement by "a" finds no tag left. "é" is inserted before upper-casing and
// comes out as "É". In TWO_TAGS just the first opening tag is converted, but both closing tags
// are. SHORT_TAG keeps its "<br>" because line breaks are dropped only when a colour tag is
// actually converted.
INSTANTIATE_TEST_SUITE_P(
    Texts, LocalisePipelineTest,
    ::testing::Values(
        PipelineCase{"ColourTag", "COLOURED", {}, false, "Hello<color=#ff0000>World</color>"},
        PipelineCase{"ColouredTextLosesLineBreaks", "BROKEN_COLOURED", {}, false, "LineTwo<color=#0080ff>x</color>"},
        PipelineCase{"EscapedLineBreak", "ESCAPED_BREAK", {}, false, "Line<br>Two"},
        PipelineCase{"LineFeed", "LINE_FEED", {}, false, "Line<br>Two"},
        PipelineCase{"TwoIntegersRenumbered", "OF", {}, false, "%i of %s"},
        PipelineCase{"RenumberedThenReplaced", "OF", {{"%i", "3", false}, {"%s", "5", false}}, false, "3 of 5"},
        PipelineCase{"TwoTextsRenumbered", "AND", {}, false, "%i and %s"},
        PipelineCase{"OneOfEachLeftAlone", "MIXED", {}, false, "%i and %s"},
        PipelineCase{"ThreeAlternate", "THREE", {}, false, "%i, %s, %i"},
        PipelineCase{"LastReplacementFirst", "PLAIN", {{"plain", "a", false}, {"plain", "b", false}}, false, "b"},
        PipelineCase{"LocalisedReplacement", "SHOUT", {{"%i", "TEAM", true}}, false, "hello Team"},
        PipelineCase{"CapitalisedLast", "SHOUT", {{"%i", "é", false}}, true, "HELLO É"},
        PipelineCase{"OnlyTheFirstColourTag", "TWO_TAGS", {}, false, "<color=#ff0000>a</color><COL=0,0,0>b</color>"},
        PipelineCase{"FourthComponentIgnored", "FOUR_PARTS", {}, false, "<color=#C8C8C8>grey</color>"},
        PipelineCase{"TagOfTwoNumbersLeftAsItWas", "SHORT_TAG", {}, false, "a<br>b<COL=255,0>x</COL>"},
        PipelineCase{"TagOfAWordLeftAsItWas", "WORD_TAG", {}, false, "<COL=red,0,0>x</COL>"},
        PipelineCase{"UnclosedTagLeftAsItWas", "OPEN_TAG", {}, false, "<COL=255,0,0 x"},
        PipelineCase{"MissingKeyIsEmpty", "NO_SUCH_KEY", {}, false, ""},
        PipelineCase{"EmptyTagIgnored", "PLAIN", {{"", "x", false}}, false, "plain"}),
    [](const auto& info) { return std::string(info.param.m_name); });

// 200 is 12 * 16 + 8, hence "C8". In GetHexCode the full channel is lower case and the others
// upper case, so (127.5, 126.5, 16) rounds to 128, 126 and 16 and gives "807E10". The alpha of 7
// leaves no trace in "ff8000".
TEST(LocaliseTextHexTest, ChannelsBecomeTwoDigitsAndFullChannelsLowerCaseFf)
{
    EXPECT_EQ(LocaliseTextBase::GetHexPerColor(200.0f), "C8");
    EXPECT_EQ(LocaliseTextBase::GetHexPerColor(0.0f), "00");
    EXPECT_EQ(LocaliseTextBase::GetHexPerColor(254.0f), "FE");
    EXPECT_EQ(LocaliseTextBase::GetHexCode(engine::Color(255.0f, 128.0f, 0.0f, 7.0f)), "ff8000");
    EXPECT_EQ(LocaliseTextBase::GetHexCode(engine::Color(127.5f, 126.5f, 16.0f)), "807E10") << "halves round to even";
}

// For 255 one digit survives and the other is reported; for -1 neither digit is in range, which
// gives an empty string and two console messages. The capture is cleared in between so that the
// count covers the second call alone.
TEST(LocaliseTextHexTest, ADigitOutOfRangeIsReportedAndLeftOut)
{
    engine::testing::ConsoleCapture console;
    EXPECT_EQ(LocaliseTextBase::GetHexPerColor(255.0f), "F");
    EXPECT_TRUE(console.Contains("Invalid Value"));
    console.Clear();
    EXPECT_EQ(LocaliseTextBase::GetHexPerColor(-1.0f), "");
    EXPECT_EQ(console.Count(LogSeverity::Info), 2);
}

TEST_F(LocaliseTextTest, TranslatesWhenItStartsNotWhenItIsFirstEnabled)
{
    RecordingText* label = engine::SceneObject::Create("Label")->AddComponent<RecordingText>();
    label->m_key = "TEAM";
    EXPECT_EQ(label->m_writes, 0);
    // Switching the label off and on before the first step runs OnEnable while m_started is still
    // false, the case in which it must not translate.
    label->SetEnabled(false);
    label->SetEnabled(true);
    EXPECT_EQ(label->m_writes, 0) << "not started yet";
    Step();
    EXPECT_EQ(label->m_elementText, "Team");
    EXPECT_EQ(label->m_writes, 1);
}

TEST_F(LocaliseTextTest, RelabelsOnALanguageChangeOnlyWhileEnabled)
{
    RecordingText* label = StartedLabel("TEAM");
    RecordingText* hidden = StartedLabel("PLAIN");
    hidden->SetEnabled(false);

    // The hidden label is disabled at this moment, so it misses the event and keeps its English
    // text until it is enabled again.
    ASSERT_TRUE(Run(m_manager->ChangeLanguage("german")));
    EXPECT_EQ(label->m_elementText, "Mannschaft");
    // One write from the start and one from the language change.
    EXPECT_EQ(label->m_writes, 2);
    EXPECT_EQ(hidden->m_elementText, "plain");

    hidden->SetEnabled(true);
    EXPECT_EQ(hidden->m_elementText, "schlicht") << "enabling a started label localises it";
}

TEST_F(LocaliseTextTest, RepeatedEnablingRegistersOnce)
{
    RecordingText* label = StartedLabel("TEAM");
    for (int i = 0; i < 3; ++i) {
        label->SetEnabled(false);
        label->SetEnabled(true);
    }
    // Read after the loop because each enabling of a started label writes as well.
    const int writes = label->m_writes;
    // Raising the event directly gives one write per registration: had the three rounds left extra
    // listeners behind, the count would rise by more than one.
    LocalisationManager::OnLanguageChangedEvent().Raise();
    EXPECT_EQ(label->m_writes, writes + 1);
}

TEST_F(LocaliseTextTest, AddingASetRelabels)
{
    // No installed table has this key, so the label starts out empty; the later set has to reach
    // it without any call on the label.
    RecordingText* label = StartedLabel("BUNDLE_KEY");
    EXPECT_EQ(label->m_elementText, "");
    const auto bundle = MakeBundleSet("late", 2, {"english"}, {{"english", {{"BUNDLE_KEY", "From the bundle"}}}});
    ASSERT_TRUE(Run(m_manager->AddLocalizationSetAsync(bundle)));
    EXPECT_EQ(label->m_elementText, "From the bundle");
}

TEST_F(LocaliseTextTest, ParametersWrittenAloneWaitForTheNextLocalisation)
{
    RecordingText* label = engine::SceneObject::Create("Score")->AddComponent<RecordingText>();
    // SetText writes at once, although this label has never been through a step.
    label->SetText("SCORE", FormatParameters{10});
    EXPECT_EQ(label->m_elementText, "Score: 10");

    label->SetParameters(FormatParameters{20});
    EXPECT_EQ(label->m_elementText, "Score: 10");
    label->Localise();
    EXPECT_EQ(label->m_elementText, "Score: 20");

    label->UpdateParameters(FormatParameters{30});
    EXPECT_EQ(label->m_elementText, "Score: 30");
    EXPECT_EQ(label->Parameters(), (FormatParameters{30}));
}

TEST_F(LocaliseTextTest, ALocalisedValueGivesKeyAndArguments)
{
    RecordingText* label = engine::SceneObject::Create("Score")->AddComponent<RecordingText>();
    label->SetText(LocalisedValue("SCORE", FormatParameters{"seven"}));
    EXPECT_EQ(label->Key(), "SCORE");
    EXPECT_EQ(label->m_elementText, "Score: seven");
    // A value without arguments also clears the stored ones: the parameters from the previous call
    // do not linger.
    label->SetText(LocalisedValue("TEAM"));
    EXPECT_EQ(label->m_elementText, "Team");
    EXPECT_FALSE(label->Parameters().has_value());
}

TEST_F(LocaliseTextTest, ALocalisedReplacementFollowsTheLanguage)
{
    RecordingText* label = StartedLabel("SHOUT");
    label->AddReplacement("%i", "TEAM", true);
    label->Localise();
    EXPECT_EQ(label->m_elementText, "hello Team");
    ASSERT_TRUE(Run(m_manager->ChangeLanguage("german")));
    EXPECT_EQ(label->m_elementText, "") << "SHOUT has no German text";
    // The "%i" replacement is still stored, but "Mannschaft" has no such tag, so the text passes
    // through unchanged.
    label->SetKey("TEAM");
    EXPECT_EQ(label->m_elementText, "Mannschaft");
}

TEST_F(LocaliseTextTest, ReplacementsAreRemovedByTagOrAllAtOnceWithoutRelabelling)
{
    RecordingText* label = StartedLabel("OF");
    label->AddReplacement("%i", "3", false);
    label->AddReplacement("%s", "5", false);
    label->AddReplacement("%i", "4", false);
    const int writes = label->m_writes;
    // Takes out both "%i" entries, the first and the third, and leaves "%s" as the sole one. The
    // next localisation therefore turns "%i of %s" into "%i of 5".
    label->RemoveReplacement("%i");
    EXPECT_EQ(label->m_writes, writes);
    ASSERT_EQ(label->Replacements().size(), 1u);
    EXPECT_EQ(label->Replacements()[0].Tag, "%s");
    label->Localise();
    EXPECT_EQ(label->m_elementText, "%i of 5");
    label->ClearReplacements();
    label->Localise();
    EXPECT_EQ(label->m_elementText, "%i of %s");
}

TEST_F(LocaliseTextTest, AnEmptyKeyWritesEmptyText)
{
    // The label shows "Team" first, so the empty text afterwards must come from a write and not
    // from the initial state.
    RecordingText* label = StartedLabel("TEAM");
    label->SetKey("");
    EXPECT_EQ(label->m_elementText, "");
}

TEST_F(LocaliseTextTest, ADestroyedLabelStopsListening)
{
    RecordingText* label = StartedLabel("TEAM");
    // Counted while the label is registered, so its destruction must lower the number by exactly
    // one.
    const std::size_t listeners = LocalisationManager::OnLanguageChangedEvent().Count();
    engine::Object::DestroyImmediate(label->GetSceneObject());
    EXPECT_EQ(LocalisationManager::OnLanguageChangedEvent().Count(), listeners - 1);
    // A listener left behind would now be called on a destroyed object.
    ASSERT_TRUE(Run(m_manager->ChangeLanguage("german")));
}

}  // namespace
