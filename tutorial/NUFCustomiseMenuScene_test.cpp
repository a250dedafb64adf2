#include "tutorial/NUFCustomiseMenuScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/animation/UIAnimationComp.h"
#include "app/testing/ShellTestScene.h"
#include "cards/CardScreenTutorials.h"
#include "cards/customise/CustomiseMenu.h"
#include "cards/customise/CustomiseMenuScene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/teams/StripColors.h"
#include "gamedata/teams/TeamManager.h"
#include "match/MatchSetupManager.h"
#include "match/UIConfirmMatch.h"
#include "tutorial/NUFCardScreens.h"

namespace {

using engine::SceneObject;

// Writes its calls as text into one list, so a single comparison checks the values and their order
// together.
class RecordingOpponentSkin : public INUFOpponentSkin
{
public:
    void SetCurOponentStripIdx(int stripIdx) override { m_calls.push_back("strip " + std::to_string(stripIdx)); }
    void SetOponentColors(const engine::Color& primary, const engine::Color& secondary) override
    {
        // One channel from each colour is enough to notice a swap: with the fixture's strip 1 the
        // right order gives 1.000000 and 1.000000, the wrong one 0.000000 and 0.000000.
        m_calls.push_back("colours " + std::to_string(primary.r) + " " + std::to_string(secondary.g));
    }
    void UpdateOpponentUniform() override { m_calls.push_back("update"); }
    std::vector<std::string> m_calls;
};
using Progress = NUFSinglePlayerPathContext::SinglePlayerProgress;

/// A customisation screen of the names the script needs: the name field, the team set-up and Play
/// with its clips, and the screen's class-wide intro event.
class NUFCustomiseMenuSceneTest : public ShellTestScene
{
protected:
    NUFCustomiseMenuSceneTest()
    {
        Record().NUFPathProgress.fill(0);
        m_teams = SceneObject::Create("Teams")->AddComponent<TeamManager>();
    }
    ~NUFCustomiseMenuSceneTest() override
    {
        // Both values are set on the class rather than on a script, so they would carry over into
        // the next test.
        NUFControllerBase::ResetNextMatchCosts();
        NUFControllerBase::NUFStepState(0);
    }

    void Open(Progress progress)
    {
        // Stored before the script is added, because the script decides from it whether the step
        // applies.
        Record().NUFPathProgress[0] = static_cast<int>(progress);
        SceneObject* root = engine::ui::CreateUIObject("CustomiseMenu");
        SceneObject* name = engine::ui::CreateUIObject("TeamName", root->GetTransform());
        m_field = name->AddComponent<engine::ui::InputField>();
        m_field->SetTextComponent(engine::ui::CreateUIObject("Text", name->GetTransform())->AddComponent<engine::ui::Text>());
        SceneObject* setup = engine::ui::CreateUIObject("TeamSetup", root->GetTransform());
        // The set-up and Play start hidden, so finding them active later proves that the script
        // showed them.
        setup->SetActive(false);
        SceneObject* play = engine::ui::CreateUIObject("PlayButton", root->GetTransform());
        play->SetActive(false);
        m_play = play->AddComponent<engine::ui::Button>();
        NUFCustomiseMenuScene::ScreenParts parts;
        parts.m_name = m_field;
        parts.m_teamSetup = setup;
        parts.m_play = play;
        parts.m_playAnimations = play->AddComponent<UIAnimationComp>();
        parts.m_windowAnimations = root->AddComponent<UIAnimationComp>();
        parts.m_introFinished = &s_introFinished;
        parts.m_skin = m_skin;
        parts.m_colours = std::make_shared<StripColors>();
        // Entry 0 keeps its defaults and entry 1 gets recognisable colours, so a test can tell
        // that the opponent's colour id was really used as the index.
        parts.m_colours->StripsColorsList().resize(2);
        parts.m_colours->StripsColorsList()[1].m_primary = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
        parts.m_colours->StripsColorsList()[1].m_secondary = engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
        m_script = NUFCustomiseMenuScene::AddToCustomiseMenu(*root, parts);
        Frames(2);
    }
    // Counts the console lines holding the script's tag directly followed by the text. Because the
    // tag must touch the text, "PlayOnClick Invoked" does not also count "DoPlayOnClick Invoked".
    int Said(const std::string& what) const
    {
        int count = 0;
        for (const auto& line : m_console.Lines())
            count += line.m_message.find("[INFO NUFCustomiseMenuScene] " + what) != std::string::npos ? 1 : 0;
        return count;
    }

    // Shared by all tests of the fixture, like the screen's class-wide event it replaces, so a
    // script has to drop its listener before it is destroyed.
    static inline engine::Event<> s_introFinished;
    std::shared_ptr<RecordingOpponentSkin> m_skin = std::make_shared<RecordingOpponentSkin>();
    TeamManager* m_teams = nullptr;
    engine::ui::InputField* m_field = nullptr;
    engine::ui::Button* m_play = nullptr;
    NUFCustomiseMenuScene* m_script = nullptr;
};

TEST_F(NUFCustomiseMenuSceneTest, TheIntroFocusesTheNameFieldAndShowsTheStepsControls)
{
    Open(Progress::EditTeam);
    EXPECT_TRUE(m_script->Initialized());
    EXPECT_TRUE(m_script->m_playBtn->ActiveSelf());
    EXPECT_TRUE(m_script->m_teamSetup->ActiveSelf());
    // Checked before the event is raised, to show that the focus comes from the end of the intro
    // and not from opening the screen.
    EXPECT_FALSE(m_field->IsFocused());
    s_introFinished.Raise();
    EXPECT_TRUE(m_field->IsFocused());
    EXPECT_EQ(Said("OnWindowIntroAnimFinished Invoked"), 1);
}

TEST_F(NUFCustomiseMenuSceneTest, PlayBeforeTheNameIsStoredDoesNothingAndAnEmptyNameOnlyRefocuses)
{
    Open(Progress::EditTeam);
    m_field->SetText("Hoopers");
    // The field has text, but TeamNameChanged has not been raised, so the name does not yet count
    // as stored and the press is not remembered.
    m_play->OnClick().Invoke();
    Frames(3);
    EXPECT_EQ(Said("PlayOnClick Invoked"), 1);
    EXPECT_FALSE(m_script->IsPlayPressed());
    EXPECT_EQ(Said("DoPlayOnClick Invoked"), 0);

    m_field->SetText("");
    // Focus is dropped first, so the focus seen below can only come from the press.
    m_field->DeactivateInputField();
    m_play->OnClick().Invoke();
    Frames(3);
    EXPECT_TRUE(m_field->IsFocused());
    EXPECT_EQ(Said("No name... reselecting input field"), 1);
    EXPECT_EQ(Said("DoPlayOnClick Invoked"), 0);
    EXPECT_EQ(Record().NUFPathProgress[0], static_cast<int>(Progress::EditTeam));
}

TEST_F(NUFCustomiseMenuSceneTest, TheStoredNameAndAPlayPressEnterTheFirstMatchOnce)
{
    Open(Progress::EditTeam);
    m_field->SetText("Hoopers");
    // Raised by hand in place of the team manager storing the name.
    m_teams->TeamNameChanged.Raise();
    EXPECT_TRUE(m_script->IsNameChange());
    m_play->OnClick().Invoke();
    Frames(1);
    // One frame uses up both flags, so the second press below has no stored name to go with it and
    // cannot start a second match.
    EXPECT_FALSE(m_script->IsNameChange());
    EXPECT_FALSE(m_script->IsPlayPressed());
    m_play->OnClick().Invoke();
    Frames(30);
    EXPECT_EQ(Said("DoPlayOnClick Invoked"), 1);
    EXPECT_EQ(Said("CustomisePlayOnClick Invoked"), 1);
    EXPECT_EQ(Said("OnWindowOutroAnimFinished Invoked"), 1);
    EXPECT_EQ(Said("Will invoke UIConfirmMatch.GAEnterGame"), 1);
    EXPECT_EQ(Record().NUFPathProgress[0], static_cast<int>(Progress::FirstMatch));
    EXPECT_TRUE(UIConfirmMatch::UseNUFOverrides);
}

TEST_F(NUFCustomiseMenuSceneTest, TheFirstMatchIsPlayedAsTheCampaignsFirstMatch)
{
    // Its win opens the second match, which the campaign lesson leads to.
    auto* setup = SceneObject::Create("Setup")->AddComponent<MatchSetupManager>();
    // Guards the test's premise: the index has to move from -1 to 0, so a set-up already at 0
    // would prove nothing.
    ASSERT_EQ(setup->GetCurrentMatchIndex(), -1);
    Open(Progress::EditTeam);
    m_field->SetText("Hoopers");
    m_teams->TeamNameChanged.Raise();
    m_play->OnClick().Invoke();
    Frames(30);
    EXPECT_EQ(setup->GetCurrentMatchIndex(), 0);
}

TEST_F(NUFCustomiseMenuSceneTest, TheOpponentIsDressedInItsStripAndColoursBeforeTheMatch)
{
    // The strip index is the number after STRIP_PREFIX; a name without that prefix falls back to
    // 0.
    const std::pair<std::string, std::string> cases[] = {{"player_strip_3", "strip 3"}, {"not a strip", "strip 0"}};
    for (const auto& [strip, expected] : cases) {
        SCOPED_TRACE(strip);
        auto opponent = std::make_shared<DeckData>();
        opponent->SetTeamStrip(strip);
        opponent->SetTeamStripColoursId(1);
        m_teams->SetOpponent(opponent);
        // Both passes share one recorder, so the first pass's calls must go before the second is
        // compared.
        m_skin->m_calls.clear();
        Open(Progress::EditTeam);
        m_field->SetText("Hoopers");
        // Called directly, which bypasses the Play press and the stored-name check and leaves only
        // the dressing to be observed.
        m_script->DoPlayOnClick();
        // The update has to come last, once the strip and the colours are in place.
        EXPECT_EQ(m_skin->m_calls, (std::vector<std::string>{expected, "colours 1.000000 1.000000", "update"}));
    }
}

TEST_F(NUFCustomiseMenuSceneTest, AfterTheFirstStepTheScreenIsLeftAlone)
{
    Open(Progress::FirstMatch);
    EXPECT_FALSE(m_script->Initialized());
    EXPECT_FALSE(m_script->m_playBtn->ActiveSelf());
    // Raising the event shows that outside its step the script does not react to the intro.
    s_introFinished.Raise();
    EXPECT_FALSE(m_field->IsFocused());
}

}  // namespace

TEST_F(NUFCustomiseMenuSceneTest, TheCustomiseScreenCarriesTheScriptOnItsOwnNameFieldAndPlayButton)
{
    CustomiseMenuScene::Register();
    NUFCardScreens::Register();
    CustomiseMenu& menu = CustomiseMenuScene::Build(nullptr, nullptr);
    const auto* script = menu.GetSceneObject()->GetComponentInChildren<NUFCustomiseMenuScene>(true);
    // Cleared ahead of the first ASSERT, which leaves the test on failure and would skip a later
    // clean-up.
    CardScreenTutorials::Clear();
    ASSERT_NE(script, nullptr) << "a new player's first step would have no way into the first match";
    EXPECT_EQ(script->m_playerTeamName.Get(), menu.m_txtTeamName.Get());
    ASSERT_TRUE(script->m_playBtn);
    EXPECT_EQ(script->m_playBtn->Name(), CustomiseMenuScene::PLAY_BUTTON);
    EXPECT_FALSE(script->m_playBtn->ActiveSelf()) << "shown only by the script at its step";
    // Compares addresses: the script must hold the very event the screen raises, not another of
    // the same type.
    EXPECT_EQ(script->m_windowIntroFinished, &CustomiseMenu::WindowIntroAnimFinished);
}
