/*
 * Checks text layout through TextGenerator and the Text component, from tags and wrapping to auto
 * sizing and malformed input. Expected widths and positions are computed from the default font's
 * own metrics, so no figures of a particular font are written down. The auto sizing test builds a
 * scene, since a Text takes its box from its rectangle.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/testing/UITestScene.h"

namespace engine::ui {
namespace {

constexpr float TOLERANCE = 1e-3f;

class TextTest : public ::testing::Test
{
protected:
    // A failed assertion here keeps the test body from running, where Font::Default() is
    // dereferenced without a check.
    void SetUp() override { ASSERT_NE(Font::Default(), nullptr) << "the default font must be installed"; }

    TextSettings Settings(float size = 20.0f) const
    {
        TextSettings settings;
        settings.m_font = Font::Default();
        settings.m_fontSize = size;
        return settings;
    }

    // Adds bare advances without character spacing. Trailing spaces count here, while Layout
    // leaves them out of a line's width.
    float Width(const std::string& ascii, float size, FontStyles style = FontStyles::Normal) const
    {
        float width = 0.0f;
        for (char c : ascii)
            width += Font::Default()->Advance(static_cast<char32_t>(c), size, style);
        return width;
    }
};

TEST_F(TextTest, RichTagsSplitTheTextIntoStyledRuns)
{
    // The box is wide enough that the <br> alone breaks the line. The space after "bold" gets a
    // run of its own because it is neither bold nor red.
    const TextLayout layout = TextGenerator::Layout(
        "Hi <b>bold</b> <color=#ff000080>red</color><i><size=30>big</size></i><br><u>x</u>", Settings(), {1000, 100});
    ASSERT_EQ(layout.m_runs.size(), 6u);
    EXPECT_EQ(layout.m_runs[0].m_text, "Hi ");
    EXPECT_EQ(layout.m_runs[1].m_text, "bold");
    EXPECT_EQ(layout.m_runs[1].m_style, FontStyles::Bold);
    EXPECT_EQ(layout.m_runs[2].m_text, " ");
    EXPECT_EQ(layout.m_runs[3].m_text, "red");
    // The last two digits are alpha: 80 in hex is 128 of 255.
    EXPECT_EQ(layout.m_runs[3].m_color, (Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
    EXPECT_EQ(layout.m_runs[4].m_text, "big");
    EXPECT_EQ(layout.m_runs[4].m_style, FontStyles::Italic);
    EXPECT_FLOAT_EQ(layout.m_runs[4].m_fontSize, 30.0f);
    // Unknown tags stay as text; <br> starts the second line.
    EXPECT_EQ(layout.m_runs[5].m_text, "<u>x</u>");
    EXPECT_EQ(layout.m_runs[5].m_line, 1);
    EXPECT_EQ(layout.m_lines.size(), 2u);
    EXPECT_NEAR(layout.m_runs[1].m_x, Width("Hi ", 20), TOLERANCE);
    EXPECT_NEAR(layout.m_runs[1].m_width, Width("bold", 20, FontStyles::Bold), TOLERANCE);
}

TEST_F(TextTest, PlainTextKeepsTagsAndLineBreaksSplitLines)
{
    TextSettings settings = Settings();
    settings.m_richText = false;
    const TextLayout layout = TextGenerator::Layout("<b>a</b>\nb", settings, {1000, 100});
    ASSERT_EQ(layout.m_runs.size(), 2u);
    EXPECT_EQ(layout.m_runs[0].m_text, "<b>a</b>");
    EXPECT_EQ(layout.m_runs[1].m_text, "b");
    // Line spacing is 0 by default, so two lines are exactly two line heights.
    EXPECT_NEAR(layout.m_height, 2 * Font::Default()->LineHeight(20), TOLERANCE);
}

TEST_F(TextTest, PreferredWidthGrowsWithTheTextAndSpacing)
{
    const TextSettings settings = Settings();
    float previous = 0.0f;
    for (const char* text : {"A", "AB", "ABC", "ABC DEF"}) {
        const float width = TextGenerator::PreferredWidth(text, settings);
        EXPECT_GT(width, previous) << text;
        EXPECT_NEAR(width, Width(text, 20), TOLERANCE) << text;
        previous = width;
    }
    TextSettings spaced = settings;
    spaced.m_characterSpacing = 10;
    // Spacing 10 at size 20 adds 2 after each character, the last one included, so three
    // characters add 6.
    EXPECT_NEAR(TextGenerator::PreferredWidth("ABC", spaced), Width("ABC", 20) + 3 * 2.0f, TOLERANCE);
    EXPECT_NEAR(TextGenerator::PreferredWidth("<size=40>ABC</size>", settings), Width("ABC", 40), TOLERANCE);
}

TEST_F(TextTest, WrappingBreaksAtSpacesAndInsideOverlongWords)
{
    const TextSettings settings = Settings();
    // The spare unit leaves no room for the "t" of "three", so the word starts the next line and
    // the space at the break is dropped.
    const float width = Width("one two", 20) + 1.0f;
    TextLayout layout = TextGenerator::Layout("one two three", settings, {width, 500});
    ASSERT_EQ(layout.m_runs.size(), 2u);
    EXPECT_EQ(layout.m_runs[0].m_text, "one two");
    EXPECT_EQ(layout.m_runs[1].m_text, "three");
    // Without a space to break at, the word splits wherever the box is full: "abc", "def", "gh".
    layout = TextGenerator::Layout("abcdefgh", settings, {Width("abc", 20) + 0.5f, 500});
    ASSERT_EQ(layout.m_runs.size(), 3u);
    EXPECT_EQ(layout.m_runs[0].m_text, "abc");
    EXPECT_EQ(layout.m_runs[2].m_text, "gh");
}

TEST_F(TextTest, AlignmentPlacesLinesInTheBox)
{
    TextSettings settings = Settings();
    settings.m_alignment = TextAnchor::LowerRight;
    const TextLayout layout = TextGenerator::Layout("ab", settings, {300, 100});
    ASSERT_EQ(layout.m_runs.size(), 1u);
    EXPECT_NEAR(layout.m_runs[0].m_x, 300 - Width("ab", 20), TOLERANCE);
    const Font& font = *Font::Default();
    // Bottom alignment moves the line down by the spare height, 100 less one line height; the
    // baseline then lies one ascender below the line's top.
    EXPECT_NEAR(layout.m_runs[0].m_baseline, -(100 - font.LineHeight(20)) - font.Ascender(20), TOLERANCE);
}

TEST_F(TextTest, BestFitShrinksAnOverlongTextToFit)
{
    Engine engine;
    UITestScene scene;
    RectTransform& box = UITestScene::AddRect("Label", scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 60});
    auto* text = box.GetSceneObject()->AddComponent<Text>();
    text->SetAutoSizing(true);
    text->SetFontSizeMin(6);
    text->SetFontSizeMax(72);
    text->SetText("Hi");
    const float shortSize = text->ResolvedFontSize();
    text->SetText("A much longer caption that cannot possibly fit at the largest size");
    const float longSize = text->ResolvedFontSize();
    EXPECT_LT(longSize, shortSize);
    EXPECT_LE(text->GetLayout().m_height, 60.0f);

    // One unit larger must overflow, which shows that the search found the largest whole size and
    // not just one that fits.
    TextSettings larger = text->Settings();
    larger.m_fontSize = longSize + 1.0f;
    EXPECT_GT(TextGenerator::Layout(text->GetText(), larger, {200, 60}).m_height, 60.0f);
    text->SetFontSizeMax(10);
    EXPECT_LE(text->ResolvedFontSize(), 10.0f);
    text->SetAutoSizing(false);
    EXPECT_FLOAT_EQ(text->ResolvedFontSize(), text->FontSize());
}

// The bold tag adds to the upper-case style from the settings instead of replacing it, so "d"
// becomes "D" in a run of its own.
TEST_F(TextTest, UpperCaseStyleShowsCapitals)
{
    TextSettings settings = Settings();
    settings.m_style = FontStyles::UpperCase;
    const TextLayout layout = TextGenerator::Layout("Abc <b>d</b>", settings, {1000, 100});
    ASSERT_EQ(layout.m_runs.size(), 2u);
    EXPECT_EQ(layout.m_runs[0].m_text, "ABC ");
    EXPECT_EQ(layout.m_runs[1].m_text, "D");
}

TEST_F(TextTest, MissingFontFileIsLoggedAndGivesNone)
{
    engine::testing::ConsoleCapture capture;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, "Cannot read the font"));
}

TEST_F(TextTest, MalformedUtf8IsShownAsReplacementCharacters)
{
    // The byte 0xff cannot occur in UTF-8. The literal is split because "b" is a hex digit and
    // would otherwise be read as part of the escape.
    const TextLayout layout = TextGenerator::Layout("a\xff" "b", Settings(), {1000, 100});
    ASSERT_EQ(layout.m_runs.size(), 1u);
    EXPECT_EQ(layout.m_runs[0].m_text, "a\xEF\xBF\xBD" "b");
}

}  // namespace
}  // namespace engine::ui
