/*
 * Exercises the team customisation screen from scene load to closing, with small hand-made tables
 * of strips and colour sets. The fixture puts the deck, the skin and the player's record into a
 * known state, and a test may change them before Open builds the screen. Taps are made by calling
 * the buttons' own click methods, which raise static events that the rest of the screen reacts to.
 * Results are read from the menu's objects, the deck, the record and the shared skin, in some
 * tests only after Close has unloaded the scene.
 */
#include "cards/customise/CustomiseMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cards/customise/CustomiseMenuScene.h"
#include "cards/customise/UITeamButtons.h"
#include "app/skin/FlexibleUIData.h"
#include "app/ui/LocaliseText.h"
#include "cards/team/TeamMenu.h"
#include "cards/testing/TeamScreensFixture.h"
#include "engine/App.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "gamedata/teams/StripColors.h"
#include "gamedata/teams/Strips.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/athletes/AthleteTemplates.h"
#include "services/DWKServerManager.h"

namespace {

using engine::SceneObject;

constexpr engine::Color RED{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color BLUE{0.0f, 0.0f, 1.0f, 1.0f};
constexpr engine::Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
// Ids 0 to 3 cost nothing, so PREMIUM_STRIP, id 4, is the first strip with a price.
constexpr int FREE_STRIPS = 4;
constexpr int PREMIUM_STRIP = 4;
// Four digits, so that the shown price needs a group separator.
constexpr int PREMIUM_COST = 1234;
constexpr int CLASHING_SET = 1;
constexpr int CLASHING_STRIP = 2;

/// Four free strips and two premium ones; colour set 1 cannot be worn with strip 2.
class CustomiseMenuTest : public TeamScreensFixture
{
protected:
    CustomiseMenuTest()
    {
        // Stored under the name the scene looks up, and before any test builds the screen.
        engine::Resources::AddText(std::string(CustomiseMenuScene::MENU_CLIPS),
                                   ReadFile(std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources" / "UIAnim" /
                                            "CustomiseMenu" / "Menu.json"));
        CustomiseMenuScene::Register();
        m_strips = std::make_shared<Strips>("Strips");
        // Ids equal list positions: 0 to 3 cost 0, 4 costs 1234 and 5 costs 50.
        for (int id = 0; id < 6; ++id)
            m_strips->StripsList().push_back(Strip{id, nullptr, nullptr, false, false, id < FREE_STRIPS ? 0 : (id == PREMIUM_STRIP ? PREMIUM_COST : 50)});
        m_colours = std::make_shared<StripColors>("StripColors");
        // The last field lists the strips a set cannot be worn with: absent for set 0, strip 2 for
        // set 1, present but empty for set 2, so both forms of "no clash" are covered.
        m_colours->StripsColorsList() = {StripColor{0, RED, BLUE, GREEN, BLUE, std::nullopt},
                                         StripColor{1, BLUE, GREEN, RED, RED, std::vector<int>{CLASHING_STRIP}},
                                         StripColor{2, GREEN, RED, BLUE, GREEN, std::vector<int>{}}};
        // The body runs when the scene loads, not here, and reads the fixture's members at that
        // moment.
        engine::SceneManager::RegisterScene("CustomiseMenuFixture", [this](engine::Scene) {
            CustomiseMenuScene::Build(m_strips, m_colours);
        });
        FlexibleUIData& skin = *FlexibleUIData::Shared();
        skin.UniformTextureSize = 2;
        // One texture per strip id, in the size set just above, so whichever strip a test picks
        // has a texture under its default name.
        for (int id = 0; id < 6; ++id)
            engine::Resources::Add("IndexTextures/" + FlexibleUIData::DefaultStripTextureName(id), std::make_shared<engine::Texture2D>(2, 2));
        // The primary and secondary colours of set 1, so the skin agrees with the colour set id
        // given to the deck below.
        skin.SetPlayerColors(BLUE, GREEN);
        // As the data controller left it at start-up.
        skin.CurPlayerStripIdx = 1;
        Deck().SetTeamStripColoursId(CLASHING_SET);
        Deck().SetTeamStrip(1);
        Deck().SetTeamName("HOOPERS");
        // Above level four, so tests that set no level of their own still list the premium strips.
        m_record->FameLevel = 5;
    }

    // Loads the screen and runs three frames so that its objects can start. Any change to the
    // record or deck that the screen should see on opening has to come before this call.
    CustomiseMenu& Open()
    {
        engine::SceneManager::LoadScene("CustomiseMenuFixture", engine::LoadSceneMode::Additive);
        Frames(3);
        m_menu = engine::Object::FindObjectOfType<CustomiseMenu>();
        EXPECT_NE(m_menu, nullptr);
        return *m_menu;
    }
    // The menu and its buttons go with the scene, so later checks read only the deck, the record,
    // the managers or handles copied beforehand.
    void Close()
    {
        engine::SceneManager::UnloadScene("CustomiseMenuFixture");
        Frames(2);
    }
    // Searches by id because the list may leave strips out; null means that the strip is not
    // listed, as with the premium ones at fame level 4.
    UITeamStripButton* StripButton(int id) const
    {
        for (const auto& ref : m_menu->m_stripButtons)
            if (ref && ref->Id() == id)
                return ref.Get();
        return nullptr;
    }
    // Indexes directly, which works because the colour sets' ids are their positions, 0 to 2; at()
    // throws for any other id.
    UITeamColorButton* ColorButton(int id) const { return m_menu->m_colorButtons.at(static_cast<std::size_t>(id)).Get(); }
    static bool Shown(const engine::Ref<engine::SceneObject>& node) { return node && node->ActiveSelf(); }
    static bool Tappable(const engine::Ref<engine::ui::Button>& button) { return button && button->Interactable(); }

    std::shared_ptr<Strips> m_strips;
    std::shared_ptr<StripColors> m_colours;
    // Set by Open; the two button helpers need it.
    CustomiseMenu* m_menu = nullptr;
};

struct FameCase { int m_fameLevel; std::size_t m_listed; };
class CustomiseMenuFameTest : public CustomiseMenuTest, public ::testing::WithParamInterface<FameCase> {};

TEST_P(CustomiseMenuFameTest, PremiumStripsAreListedAboveFameLevelFourWithTheGoldLock)
{
    // Overrides the fixture's level before the screen builds its list.
    m_record->FameLevel = GetParam().m_fameLevel;
    Open();
    ASSERT_EQ(m_menu->m_stripButtons.size(), GetParam().m_listed);
    EXPECT_TRUE(Shown(StripButton(0)->m_unlockedIcon));
    EXPECT_FALSE(Shown(StripButton(0)->m_goldLockedIcon));
    // At level 4 the premium strip is not listed, the lookup gives null and these checks are
    // skipped; at level 5 they run.
    if (UITeamStripButton* premium = StripButton(PREMIUM_STRIP)) {
        EXPECT_TRUE(Shown(premium->m_goldLockedIcon));
        EXPECT_FALSE(Shown(premium->m_unlockedIcon));
        EXPECT_EQ(premium->m_btnOffColor->GetColor(), premium->PremiumColor);
    }
    EXPECT_EQ(Errors(), "");
}

// The two sides of the threshold: level 4 lists the four free strips, level 5 all six.
INSTANTIATE_TEST_SUITE_P(Levels, CustomiseMenuFameTest, ::testing::Values(FameCase{4, 4u}, FameCase{5, 6u}));

TEST_F(CustomiseMenuTest, TheCurrentColoursStartSelectedAndTheStripsTabIsOpen)
{
    Open();
    EXPECT_EQ(m_menu->IdColorSelected(), CLASHING_SET);
    EXPECT_EQ(m_menu->IdStripSelected(), 1);
    EXPECT_FALSE(ColorButton(0)->IsSelected());
    EXPECT_TRUE(ColorButton(1)->IsSelected()) << "blue and green are the skin's colours";
    EXPECT_TRUE(Shown(m_menu->m_tabStripsOn));
    EXPECT_FALSE(Shown(m_menu->m_tabColorsOn));
    EXPECT_TRUE(Shown(m_menu->m_stripsNode));
    EXPECT_FALSE(Shown(m_menu->m_colorsNode));
    EXPECT_EQ(m_menu->m_txtTeamName->GetText(), "HOOPERS");
    EXPECT_TRUE(Shown(m_menu->m_equippedButton));
    EXPECT_FALSE(Shown(m_menu->m_buyButton));

    m_menu->ChangeTab(static_cast<int>(CustomiseMenu::Tabs::Colors));
    EXPECT_TRUE(Shown(m_menu->m_colorsNode));
    EXPECT_FALSE(Shown(m_menu->m_stripsNode));
    EXPECT_TRUE(Shown(m_menu->m_tabColorsOn));
    EXPECT_TRUE(Shown(m_menu->m_tabStripsOff));
    // Compared with the menu's own counters, so the check holds whatever the page size is.
    EXPECT_EQ(m_menu->m_pageNum->GetText(), std::to_string(m_menu->m_currentPage) + " / " + std::to_string(m_menu->m_totalPages));
}

// One exclusion list, held by the colour set, drives both directions: strips are tested against
// the worn set, and sets against the selected strip.
TEST_F(CustomiseMenuTest, ClashingPicksAreMarkedAndUntappableBothWays)
{
    Open();
    // Colour set 1 is worn: strip 2 clashes with it.
    EXPECT_TRUE(StripButton(CLASHING_STRIP)->IsExcluded());
    EXPECT_FALSE(Tappable(StripButton(CLASHING_STRIP)->m_button));
    // Strip 2 is free and would show this icon, but a clash hides the status icons.
    EXPECT_FALSE(Shown(StripButton(CLASHING_STRIP)->m_unlockedIcon));
    EXPECT_TRUE(Tappable(StripButton(3)->m_button));

    // The colour buttons listen once their tab has been shown.
    m_menu->ChangeTab(static_cast<int>(CustomiseMenu::Tabs::Colors));
    // Gives the newly shown buttons a frame to run Start, where they subscribe; without it button
    // 1 would not hear the tap on button 0 and would keep its mark.
    Frames(1);
    // Set 0 excludes nothing, so strip 2 becomes tappable again.
    ColorButton(0)->OnButtonClick();
    EXPECT_FALSE(StripButton(CLASHING_STRIP)->IsExcluded());
    EXPECT_TRUE(Tappable(StripButton(CLASHING_STRIP)->m_button));
    EXPECT_TRUE(ColorButton(0)->IsSelected());
    EXPECT_FALSE(ColorButton(1)->IsSelected()) << "only the tapped button stays marked";

    // With strip 2 selected, set 1 is blocked because its list holds 2, while set 2's empty list
    // leaves it free.
    StripButton(CLASHING_STRIP)->OnButtonClick();
    EXPECT_TRUE(ColorButton(CLASHING_SET)->IsExcluded());
    EXPECT_FALSE(Tappable(ColorButton(CLASHING_SET)->m_button));
    EXPECT_FALSE(ColorButton(2)->IsExcluded());
}

TEST_F(CustomiseMenuTest, AColourChoiceAppliesAndSavesAtOnce)
{
    Open();
    FlexibleUIData& skin = *FlexibleUIData::Shared();
    // Both counters are sampled after opening, so work done while the screen loads is not counted.
    const int builds = skin.m_playerUniformBuilds;
    const int saves = m_saveCount;
    m_menu->ChangeTab(static_cast<int>(CustomiseMenu::Tabs::Colors));
    Frames(1);
    ColorButton(2)->OnButtonClick();
    EXPECT_EQ(Deck().GetStripColoursId(), 2);
    // Set 2 is green, red, blue, green: the first two dress the team and the third is the
    // stadium's primary colour.
    EXPECT_EQ(skin.PlayerPrimaryColour, GREEN);
    EXPECT_EQ(skin.PlayerSecondaryColour, RED);
    EXPECT_EQ(skin.StadiumPrimaryColour, BLUE);
    // Exactly one rebuild per choice, whereas the save count need only grow.
    EXPECT_EQ(skin.m_playerUniformBuilds, builds + 1);
    EXPECT_GT(m_saveCount, saves);
}

// A tap moves the skin's strip index to 3 for the preview, but the deck keeps strip 1 until Equip
// or Buy is pressed.
TEST_F(CustomiseMenuTest, AStripIsOnlyPreviewedSoLeavingWithoutEquippingKeepsTheTeamsStrip)
{
    Open();
    StripButton(3)->OnButtonClick();
    EXPECT_EQ(m_menu->IdStripSelected(), 3);
    EXPECT_EQ(FlexibleUIData::Shared()->CurPlayerStripIdx, 3);
    EXPECT_TRUE(Shown(m_menu->m_equipButton));
    EXPECT_FALSE(Shown(m_menu->m_equippedButton));
    Close();
    EXPECT_EQ(Deck().GetTeamStripId(), 1);
}

TEST_F(CustomiseMenuTest, APremiumStripShowsItsPriceWithAGroupSeparator)
{
    Open();
    StripButton(PREMIUM_STRIP)->OnButtonClick();
    EXPECT_TRUE(Shown(m_menu->m_buyButton));
    EXPECT_FALSE(Shown(m_menu->m_equipButton));
    EXPECT_EQ(m_menu->m_buyText->GetText(), "1,234");
    // The outline is a separate text object and has to carry the same string as the price.
    EXPECT_EQ(m_menu->m_buyTextOutline->GetText(), "1,234");
    EXPECT_EQ(CustomiseMenu::FormatPrice(1234567), "1,234,567");
}

TEST_F(CustomiseMenuTest, EquippingAnOwnedPremiumStripNeedsNoPremiumCurrency)
{
    m_record->PremiumCurrency = 0;
    // Ownership comes from this list, so Equip is offered in place of Buy although the balance is
    // zero.
    m_record->UnlockedStrips = {PREMIUM_STRIP};
    Open();
    StripButton(PREMIUM_STRIP)->OnButtonClick();
    EXPECT_TRUE(Shown(m_menu->m_equipButton));
    m_menu->OnBuyButtonClicked(static_cast<int>(CustomiseMenu::BuyButtonKind::Equip));
    EXPECT_EQ(Deck().GetTeamStripId(), PREMIUM_STRIP);
    EXPECT_TRUE(Shown(m_menu->m_equippedButton));
    EXPECT_TRUE(Shown(StripButton(PREMIUM_STRIP)->m_equippedIcon));
}

TEST_F(CustomiseMenuTest, BuyingWithTooLittlePremiumCurrencyDoesNothing)
{
    auto* server = engine::SceneObject::Create("Server")->AddComponent<DWKServerManager>();
    server->Initialise();
    // One short of the price: 1233 against 1234.
    m_record->PremiumCurrency = PREMIUM_COST - 1;
    Open();
    StripButton(PREMIUM_STRIP)->OnButtonClick();
    m_menu->OnBuyButtonClicked(static_cast<int>(CustomiseMenu::BuyButtonKind::Buy));
    // Equip must not give away a strip that is not owned, so it is refused as well.
    m_menu->OnBuyButtonClicked(static_cast<int>(CustomiseMenu::BuyButtonKind::Equip));
    EXPECT_EQ(Deck().GetTeamStripId(), 1);
    EXPECT_EQ(m_record->PremiumCurrency, PREMIUM_COST - 1);
    EXPECT_TRUE(m_record->UnlockedStrips.empty());

    // Exactly the price is enough: the balance drops to 0 and the bought strip is equipped without
    // a separate Equip press.
    m_record->PremiumCurrency = PREMIUM_COST;
    m_menu->OnBuyButtonClicked(static_cast<int>(CustomiseMenu::BuyButtonKind::Buy));
    EXPECT_EQ(m_record->PremiumCurrency, 0);
    EXPECT_EQ(Deck().GetTeamStripId(), PREMIUM_STRIP);
    EXPECT_FALSE(m_record->HasSeenPremiumStrips);
    Close();
    EXPECT_TRUE(m_record->HasSeenPremiumStrips) << "noted when the screen goes";
}

TEST_F(CustomiseMenuTest, TheIntroRaisesItsEventAndTheCleanedNameShowsAgain)
{
    int finished = 0;
    // Added before Open so that no early frame can raise the event unheard.
    CustomiseMenu::WindowIntroAnimFinished.Add([&] { ++finished; }, this);
    Open();
    Frames(30);
    // The event is static and the handler refers to a local variable, so it has to be removed
    // before the test returns.
    CustomiseMenu::WindowIntroAnimFinished.RemoveOwner(this);
    EXPECT_EQ(finished, 1);
    m_menu->m_txtTeamName->SetText("typed");
    Deck().SetTeamName("CLEANED");
    // The callback replaces the typed text with the name the deck now holds.
    m_teams->SaveCustomizationCallback();
    EXPECT_EQ(m_menu->m_txtTeamName->GetText(), "CLEANED");
}

TEST_F(CustomiseMenuTest, TheNameFieldShowsItsHintOnlyWhileEmpty)
{
    Deck().SetTeamName("");
    Open();
    engine::ui::InputField& field = *m_menu->m_txtTeamName;
    engine::Transform* hint = field.GetTransform()->Find("Placeholder");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->GetSceneObject()->ActiveSelf()) << "a new team has no name yet";
    EXPECT_EQ(hint->GetSceneObject()->GetComponent<LocaliseText>()->Key(), CustomiseMenuScene::TEAM_NAME_HINT_KEY);
    // Sets the text without a change notification, so the hint has to follow the text itself; it
    // gets one frame to catch up.
    field.SetTextWithoutNotify("Dunkers");
    Frames(1);
    EXPECT_FALSE(hint->GetSceneObject()->ActiveSelf());
    field.SetText("");
    Frames(1);
    EXPECT_TRUE(hint->GetSceneObject()->ActiveSelf());
}

TEST_F(CustomiseMenuTest, ClosingHandsTheFormattedNameToTheTeamManager)
{
    Open();
    m_menu->m_txtTeamName->SetText("dunkers");
    Close();
    EXPECT_EQ(m_teams->GetPlayersTeamName(), "DUNKERS");
    // The events are static and outlive the scene, so a count of zero shows that every listener
    // removed itself on closing.
    EXPECT_EQ(UITeamColorButton::OnTeamColorChanged.Count(), 0u);
    EXPECT_EQ(UITeamStripButton::OnTeamStripChanged.Count(), 0u);
}

TEST_F(CustomiseMenuTest, TheFirstAthleteLoopsItsPoseFacingTheScreensCamera)
{
    // The content path is global, so it is set before the athlete templates are configured and
    // cleared at the end.
    engine::App::SetContentPath(std::filesystem::path(DWK_SOURCE_DIR) / "content");
    AthleteTemplates::Configure(*SceneObject::Create("AthleteFactory")->AddComponent<AthleteFactory>());
    Open();
    SceneObject* athlete = m_menu->m_athlete.Get();
    ASSERT_NE(athlete, nullptr);
    EXPECT_TRUE(athlete->ActiveSelf());
    auto* animation = athlete->GetComponent<AthleteAnimationComponent>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->CurrentAnimationId(), CustomiseMenu::ATHLETE_IDLE);
    // Still the same pose and still playing 180 frames later, which tells a loop from a single
    // play.
    Frames(180);
    EXPECT_EQ(animation->CurrentAnimationId(), CustomiseMenu::ATHLETE_IDLE);
    EXPECT_TRUE(animation->IsPlayingAnimation()) << "it loops";
    // A copied handle, since the menu holding the original goes with the scene; it tests false
    // once the athlete is destroyed.
    const engine::Ref<SceneObject> shown = m_menu->m_athlete;
    Close();
    EXPECT_FALSE(shown);
    engine::App::SetContentPath({});
}

TEST_F(CustomiseMenuTest, TheTeamHubOpensTheScreen)
{
    engine::SceneManager::LoadScene(TeamMenu::SCENE_NAME, engine::LoadSceneMode::Additive);
    Frames(3);
    TeamMenu* hub = engine::Object::FindObjectOfType<TeamMenu>();
    ASSERT_NE(hub, nullptr);
    engine::Transform* entry = hub->GetTransform()->Find("Entries/CustomiseButton");
    ASSERT_NE(entry, nullptr);
    // Goes through the real button's click event, then allows six frames for the change of screen.
    entry->GetSceneObject()->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    Frames(6);
    EXPECT_NE(engine::Object::FindObjectOfType<CustomiseMenu>(), nullptr);
    EXPECT_EQ(m_transitions->CurrentScreenName(), CustomiseMenu::SCENE_NAME);
}

}  // namespace
