/*
 * Exercises the full-screen card popup from the outside: a test hands a card or an inventory item
 * to the team manager, or taps a card widget, lets the transition manager open the popup, and
 * steps the engine so that scenes and clips can advance. The fixture supplies what the popup leans
 * on, namely a four-card database, the animation managers, the clips read from the source tree and
 * a desktop device set to the USA. Checks then read the popup's labels, nodes and playing clips
 * directly. Several settings are process-wide statics, so the fixture's destructor puts them back,
 * and tests that open the popup more than once close it and step frames in between.
 */
#include "cards/fullscreen/CardFullScreenPopulator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/animation/UIAnimationManager.h"
#include "app/cards/CardTemplates.h"
#include "app/content/BuiltInResources.h"
#include "app/cards/UIInventoryCard.h"
#include "app/cards/UILargeCard.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "app/cards/CardButtonProperties.h"
#include "cards/fullscreen/CardFullScreenScene.h"
#include "economy/ResultsLinks.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "gamedata/testing/DataTableFixture.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/NativeDevice.h"

namespace {

using engine::SceneObject;

// Both output forms cut instead of rounding. 1.85 m is 72.83 inches, which reads as 72 inches or
// 6'0'' and not 6'1''; 2.03 m is 79.92 inches and reads as 6'7''.
TEST(CardFullScreenHeightTest, ThreeRegionsReadFeetAndInchesTheOthersCentimetres)
{
    struct Case
    {
        float m_metres;
        const char* m_region;
        bool m_integer;
        const char* m_text;
    };
    // The integer flag matters for centimetres: 1.955 m gives 195.5 cm without it and 195 cm with
    // it. An empty region code falls to the centimetre form, the same as any region outside the
    // three.
    for (const Case c : {Case{2.03f, "USA", false, "6'7''"}, Case{2.03f, "GBR", false, "6'7''"}, Case{1.85f, "CAN", false, "6'0''"},
                         Case{2.03f, "FRA", false, "203 cm"}, Case{1.955f, "DEU", false, "195.5 cm"},
                         Case{1.955f, "DEU", true, "195 cm"}, Case{2.03f, "", false, "203 cm"}})
        EXPECT_EQ(CardFullScreenPopulator::HeightText(c.m_metres, c.m_region, c.m_integer, "%i cm"), c.m_text)
            << c.m_metres << " " << c.m_region;
}

// A file that cannot be opened gives an empty string and no error, so a wrong path shows up later
// as a clip without content.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An evolution chain 100 → 101 → 120 (its last, evolution 20) and a single card 300.
const std::vector<DeckModelFixture::TestCard> CARDS = {{100, 0, 101}, {101, 1, 120}, {120, 20, -1}, {300, 0, -1}};

// The members are initialised in the order they are declared, before the constructor body runs.
// The device therefore exists when the body fills in its facts, and the console capture, declared
// first, is built before everything else and destroyed last.
class CardFullScreenTest : public ::testing::Test
{
protected:
    CardFullScreenTest()
    {
        m_fixture.ReadRecords("", "", "");
        // The result and share animations are played by these two managers. Without the sequence
        // manager a sequence is still built, but an error is logged and nothing advances it.
        SceneObject* managers = SceneObject::Create("UIManagers");
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<UIAnimSequenceManager>();
        CardTemplates::Register();
        // The clips are the real ones from the content directory, so the frame counts used in the
        // tests depend on the lengths written in those files.
        engine::Resources::AddText(std::string(CardFullScreenScene::CLIP_ASSET),
                                   ReadFile(std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources" / "UIAnim" /
                                            "CardFullScreen" / "Card.json"));
        engine::Resources::AddText(std::string(CardFullScreenScene::STAR_BURST_CLIP_ASSET),
                                   ReadFile(std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources" / "UIAnim" /
                                            "CardFullScreen" / "StarBurst.json"));
        engine::App::SetContentPath(std::filesystem::path(DWK_SOURCE_DIR) / "content");
        CardFullScreenScene::Register();
        m_transitions = SceneObject::Create("Transitions")->AddComponent<UITransitionManager>();
        m_teams = SceneObject::Create("Teams")->AddComponent<TeamManager>();
        // The region has to be one that reads feet and inches, because the athlete test expects
        // 1.95 m to show as 6'4''.
        m_device->GetFacts().m_iso3Country = "USA";
        NativeDevice::Set(m_device);
    }
    // The device, the content path and the two popup flags outlive the fixture. A test that leaves
    // one of them set would change the starting point of the next test in the same process.
    ~CardFullScreenTest() override
    {
        NativeDevice::Set(nullptr);
        engine::App::SetContentPath({});
        CardFullScreenPopulator::s_galleryWarning = false;
        CardFullScreenPopulator::WaitForFeedNUFStory = false;
    }

    // The experience counts from the start of the card's level, not from level one: 2 XP at level
    // 3 fills the bar by 2 over the span of level 3.
    std::shared_ptr<CardInstance> Card(int id, int level, int exp = 0)
    {
        std::shared_ptr<CardInstance> card = m_fixture.m_model.Database().InstantiateCard(id, "5", level);
        card->SetExp(exp);
        return card;
    }
    // Runs whole engine steps of a sixtieth of a second, so 120 frames stand for two seconds of
    // animation.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine::Engine::Current()->Step(1.0f / 60.0f);
    }
    // Returns null when no popup came up, which the callers check with an assertion. The card or
    // item must already be set on the team manager. The lookup goes by type, so an earlier popup
    // has to be closed and gone before this is called again.
    CardFullScreenPopulator* Open()
    {
        m_transitions->ShowPopup(CardFullScreenPopulator::SCENE_NAME);
        Frames(2);
        return engine::Object::FindObjectOfType<CardFullScreenPopulator>();
    }
    // Asks the popup stack and not the scene objects, so it tells whether the transition manager
    // still counts the popup as open.
    bool Opened() const { return m_transitions->PopupStackContains(CardFullScreenPopulator::SCENE_NAME); }
    /// A card widget's tap data under a screen, as the screens set it up.
    CardButtonProperties* Widget()
    {
        // Each call makes its own parent screen, so two widgets in one test do not share a parent.
        // The button is assigned by hand because no layout is loaded here to wire it.
        SceneObject* widget = SceneObject::Create("Card", SceneObject::Create("Screen")->GetTransform());
        widget->AddComponent<UIInventoryCard>();
        auto* properties = widget->AddComponent<CardButtonProperties>();
        properties->m_buttom = widget->AddComponent<engine::ui::Button>();
        return properties;
    }

    engine::testing::ConsoleCapture m_console;
    DeckModelFixture m_fixture{CARDS};
    UITransitionManager* m_transitions = nullptr;
    TeamManager* m_teams = nullptr;
    std::shared_ptr<DesktopDevice> m_device = std::make_shared<DesktopDevice>();
};

TEST_F(CardFullScreenTest, AnAthleteShowsItsLevelXpTeamValueBioAndHeight)
{
    const auto card = Card(101, 3, 2);
    // The popup takes its card from the team manager when it opens, so this has to come before
    // Open().
    m_teams->SetCardToFullScreen(card, true);
    CardFullScreenPopulator* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetFullScreenMode(), FULLSCREEN_MODE::FULLSCREEN_DISPLAY);
    EXPECT_EQ(popup->m_cardInfo->GetCardInstance(), card);
    EXPECT_TRUE(popup->m_cardInfoObject->ActiveSelf());
    EXPECT_FALSE(popup->m_inventoryInfoObject->ActiveSelf());
    EXPECT_EQ(popup->m_level->GetText(), "3");
    EXPECT_EQ(popup->m_maxLevel->GetText(), std::to_string(card->GetCardData().GetMaxLevel()));
    EXPECT_EQ(popup->m_salary->GetText(), std::to_string(card->GetCardData().GetTeamValue()));
    EXPECT_EQ(popup->m_playerQuote->GetText(), card->GetCardData().GetBio());
    EXPECT_EQ(popup->m_height->GetText(), "6'4''") << "1.95 m in the USA";
    // The bar is measured against the XP between this level and the next. If level 3 needed 100 in
    // total and level 4 needed 150, the span would be 50 and 2 XP would fill 0.04 of the bar.
    const int span = TeamManager::GetCumulativeXPToReachLevel(*card, 4) - TeamManager::GetCumulativeXPToReachLevel(*card, 3);
    EXPECT_FLOAT_EQ(popup->m_xpBar->FillAmount(), 2.0f / static_cast<float>(span));
    EXPECT_TRUE(popup->m_cardInfo->m_animComponent->IsAnimationPlaying(CardFullScreenPopulator::UNDERGLOW));
    // Counting the active frames catches a second frame left on, which checking the expected index
    // alone would miss.
    int shownFrames = 0;
    for (const auto& frame : popup->m_skillFrames)
        shownFrames += frame->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shownFrames, 1);
    EXPECT_TRUE(popup->m_skillFrames[static_cast<std::size_t>(CardFullScreenPopulator::FullSkillCount(card->GetCardData()))]->ActiveSelf());

    // A card at its maximum level has a full bar.
    EXPECT_FLOAT_EQ(CardFullScreenPopulator::XpBarFill(*Card(101, card->GetCardData().GetMaxLevel())), 1.0f);
}

// The skills panel writes string keys ("NO_SKILLS", a skill's title and text): its labels read them.
TEST_F(CardFullScreenTest, TheSkillPanelsLabelsShowTheKeysTheCardGivesThem)
{
    // Card 100 heads an evolution chain and card 300 has none, so the panel is checked for both
    // kinds.
    for (const int id : {100, 300}) {
        m_teams->SetCardToFullScreen(Card(id, 1), true);
        CardFullScreenPopulator* popup = Open();
        ASSERT_NE(popup, nullptr);
        const CardSkillNode& skills = popup->m_cardSkillNode;
        ASSERT_FALSE(skills.m_skillGeneralTexts.empty());
        for (const auto* labels : {&skills.m_skillGeneralTexts[0], &skills.m_skillGeneralTittleTexts[0]}) {
            ASSERT_FALSE(labels->empty());
            EXPECT_NE(labels->front()->GetComponent<LocaliseText>(), nullptr) << "card " << id;
        }
        const LocaliseText* body = skills.m_skillGeneralTexts[0].front()->GetComponent<LocaliseText>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->Key().empty()) << "card " << id;
        // The popup is closed and two frames pass before the next round, so that the next Open()
        // finds a new popup and not the one just checked.
        popup->OnClickClose();
        m_transitions->ClosePopup(CardFullScreenPopulator::SCENE_NAME);
        Frames(2);
    }
}

// The toggle swaps in a display copy and must not touch the card the player owns. From card 100
// the chain runs over 101 to 120, so the copy is card 120 at its own maximum level, while card 100
// stays at level 4.
TEST_F(CardFullScreenTest, TheFullStatsToggleShowsTheLastEvolutionAtItsMaximumLevelAndLeavesTheOwnedCard)
{
    const auto card = Card(100, 4);
    m_teams->SetCardToFullScreen(card, true);
    CardFullScreenPopulator* popup = Open();
    popup->DoFullscreenCard(true, true);
    const auto& shown = popup->m_cardInfo->GetCardInstance();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetID(), 120);
    // An instance id of -1 tells the display copy from a card in the collection.
    EXPECT_EQ(shown->GetInstanceID(), -1);
    EXPECT_EQ(shown->GetLevel(), shown->GetCardData().GetMaxLevel());
    EXPECT_EQ(popup->m_level->GetText(), std::to_string(shown->GetLevel()));
    EXPECT_EQ(popup->GetFullscreenCardInstance(), card);
    EXPECT_EQ(card->GetID(), 100);
    EXPECT_EQ(card->GetLevel(), 4);

    // Switching to the maximum a second time must reuse the copy held by the popup, not create
    // another one.
    popup->DoFullscreenCard(true, true);
    EXPECT_EQ(popup->m_cardInfo->GetCardInstance(), popup->MaxStatsCard()) << "built once";
    popup->DoFullscreenCard(false, true);
    EXPECT_EQ(popup->m_cardInfo->GetCardInstance(), card);
    EXPECT_EQ(popup->m_level->GetText(), "4");
}

/// Takes the share request and holds its finish call, as the screenshot service would until the
/// share sheet closes.
class ShareStandIn : public engine::Behaviour, public IResultsScreenshot
{
public:
    // Only records the request. The finish call is kept and not run, so a test can look at the
    // popup while the share is still under way and then end it by hand.
    void GAShareScreenshotOnClick(float x, float y, float width, float height, float, std::function<void()> finished,
                                  bool rotate) override
    {
        ++m_requests;
        m_area = engine::Rect(x, y, width, height);
        m_rotate = rotate;
        m_finished = std::move(finished);
    }
    int m_requests = 0;
    engine::Rect m_area;
    // Starts as true so that the later check for false proves the popup passed the value itself.
    bool m_rotate = true;
    std::function<void()> m_finished;
};

TEST_F(CardFullScreenTest, TheShareButtonHasTheWholeScreenSharedAndKeepsTheShareLookUntilItIsDone)
{
    // The service has to be in the scene before the button is pressed, since the popup looks for
    // it to hand over the picture request.
    auto* share = SceneObject::Create("Share")->AddComponent<ShareStandIn>();
    m_teams->SetCardToFullScreen(Card(101, 3), true);
    CardFullScreenPopulator* popup = Open();
    ASSERT_NE(popup, nullptr);
    engine::Transform* button = popup->GetTransform()->Find("ShareButton");
    ASSERT_NE(button, nullptr);
    button->GetSceneObject()->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    EXPECT_TRUE(popup->IsScreenShotModeOn());
    // Two seconds are enough for the flash and the share look to finish. Exactly one request must
    // have come in by then, so a request repeated on each frame would fail here too.
    Frames(120);
    ASSERT_EQ(share->m_requests, 1) << "the flash and the share look play first, then the picture is taken";
    EXPECT_EQ(share->m_area, engine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_FALSE(share->m_rotate);
    EXPECT_TRUE(popup->m_googlePlayBadge->ActiveSelf());
    EXPECT_TRUE(popup->IsScreenShotModeOn()) << "the share sheet is still open";

    // Ending the share by hand must undo everything the share look turned on: the mode, both
    // badges and, through the closing clip, the look itself.
    share->m_finished();
    EXPECT_FALSE(popup->IsScreenShotModeOn());
    EXPECT_FALSE(popup->m_googlePlayBadge->ActiveSelf());
    EXPECT_FALSE(popup->m_otherPlatformBadge->ActiveSelf());
    EXPECT_TRUE(popup->m_cardInfo->m_animComponent->IsAnimationPlaying(CardFullScreenPopulator::SHARE_OFF));
}

// No object in this scene takes the screenshot request, so no finish call can ever arrive. The
// popup has to leave the share look by itself or it would stay in it.
TEST_F(CardFullScreenTest, WithoutAScreenshotServiceTheShareLookGoesOffAgain)
{
    m_teams->SetCardToFullScreen(Card(101, 3), true);
    CardFullScreenPopulator* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->GAShareScreenshotOnClick();
    Frames(120);
    EXPECT_FALSE(popup->IsScreenShotModeOn());
    EXPECT_FALSE(popup->m_googlePlayBadge->ActiveSelf());
}

TEST_F(CardFullScreenTest, AnInventoryCardWithAnEvolutionCostReadsTheEvolveTextEvenWithXp)
{
    // Item 1 costs 5 to evolve with and gives 40 XP; item 2 only XP; item 0 neither.
    m_fixture.m_model.m_tables.InstallBundle(
        {{std::string(InventoryItemsDataResource::TABLE_NAME), DataTableFixture::ReadFixture("inventory_items_data.xml")}});
    // This table is a local variable and the services keep a plain pointer to it, so it may be
    // used only until the end of this test.
    InventoryItemsDataResource items;
    ASSERT_TRUE(items.Allocate());
    CardModelServices services = CardModelServices::Current();
    services.m_inventoryItemsDataResource = &items;
    CardModelServices::Install(services);
    // The evolution cost is looked at before the XP: item 1 has both and must read the evolve
    // text, item 2 has XP alone, and item 0 has neither and falls to the cash text.
    for (const auto& [item, body] : std::vector<std::pair<int, const char*>>{{1, "EVO_CARD_DESC"}, {2, "XP_CARD_DESC"}, {0, "CASH_CARD_DESC"}}) {
        m_teams->SetInventoryCardToFullScreen(item, 40);
        CardFullScreenPopulator* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->m_inventoryBody->Key(), body) << item;
        EXPECT_TRUE(popup->m_inventoryInfoObject->ActiveSelf());
        EXPECT_FALSE(popup->m_cardInfoObject->ActiveSelf());
        ASSERT_NE(popup->InventoryCard(), nullptr);
        EXPECT_EQ(popup->InventoryCard()->GetComponent<UIInventoryCardLarge>()->InventoryID, item);
        m_transitions->ClosePopup(CardFullScreenPopulator::SCENE_NAME);
        Frames(2);
    }
    // The fixture's own table goes back in before the local one is destroyed; otherwise the
    // services would keep a pointer to a dead object.
    services.m_inventoryItemsDataResource = m_fixture.m_model.m_items.get();
    CardModelServices::Install(services);
}

// An item shows as its large card from the built-in layouts: filling its holder, in its frame,
// with its look's picture alone.
TEST_F(CardFullScreenTest, AnItemShowsAsItsLargeCardInItsFrameWithItsLooksPicture)
{
    // The fixture registered the card templates before the built-in layouts were loaded, so they
    // are registered again now that the layouts exist.
    BuiltInResources::Load();
    CardTemplates::Register();
    m_fixture.m_model.m_tables.InstallBundle({{std::string(InventoryItemsDataResource::TABLE_NAME), R"(<inventory_items>
  <inventory_item id="0" name="[ID_CASH]" sell_value="150" evo_cost="0" xp_value="0" rarity="0" anim_name="cashcard_%s_bronze_car"/>
  <inventory_item id="1" name="[ID_EVO]" sell_value="250" evo_cost="5" xp_value="0" rarity="1" anim_name="evocard_%s_silver_agility"/>
  <inventory_item id="2" name="[ID_XP]" sell_value="400" evo_cost="0" xp_value="300" rarity="2" anim_name="xpcard_%s_gold"/>
</inventory_items>)"}});
    InventoryItemsDataResource items;
    ASSERT_TRUE(items.Allocate());
    CardModelServices services = CardModelServices::Current();
    services.m_inventoryItemsDataResource = &items;
    CardModelServices::Install(services);
    for (const int item : {0, 1, 2}) {
        m_teams->SetInventoryCardToFullScreen(item, -1);
        CardFullScreenPopulator* popup = Open();
        ASSERT_NE(popup, nullptr);
        SceneObject* card = popup->InventoryCard();
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->GetComponent<UIInventoryCardLarge>(), nullptr) << item;
        // The cast gives null for a node with a plain transform, which has no anchors to fill its
        // holder with.
        const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(card->GetTransform());
        ASSERT_NE(rect, nullptr);
        // Anchors from zero to one stretch the card over its whole parent, whatever size the
        // holder has.
        EXPECT_EQ(rect->AnchorMin(), engine::Vector2::Zero()) << item;
        EXPECT_EQ(rect->AnchorMax(), engine::Vector2::One()) << item;
        const engine::Transform* frame = card->GetTransform()->Find("frame/card_med_clean");
        ASSERT_NE(frame, nullptr);
        const auto* image = frame->GetSceneObject()->GetComponent<engine::ui::Image>();
        EXPECT_TRUE(image && image->GetSprite()) << "item " << item << " has no card frame";
        const engine::Transform* pictures = card->GetTransform()->Find("Mask/NineGrid_rounded/card_image");
        ASSERT_NE(pictures, nullptr);
        // The layout carries the pictures of several looks side by side, so the right result is
        // one active child, neither none nor a pile of them.
        int shown = 0;
        for (int i = 0; i < pictures->ChildCount(); ++i)
            shown += pictures->GetChild(i)->GetSceneObject()->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1) << "item " << item << " shows one picture, its look's";
        m_transitions->ClosePopup(CardFullScreenPopulator::SCENE_NAME);
        Frames(2);
    }
    // Same rule as for any local table: the services must point at the fixture's table again
    // before this one goes away.
    services.m_inventoryItemsDataResource = m_fixture.m_model.m_items.get();
    CardModelServices::Install(services);
}

TEST_F(CardFullScreenTest, AGalleryTapShowsTheWarningAndAnyOtherTapClearsIt)
{
    m_transitions->CanOpenFullscreenCard(true);
    CardButtonProperties* gallery = Widget();
    // A gallery tap carries just a card id, with no card object, because the player need not own
    // the card shown.
    gallery->SetProperty("gallery_rarity", 300, nullptr);
    gallery->GACardButtonOnClick();
    CardFullScreenPopulator* popup = engine::Object::FindObjectOfType<CardFullScreenPopulator>();
    Frames(2);
    // The popup is looked up again after the frames have run, since it may not exist yet right
    // after the tap.
    popup = engine::Object::FindObjectOfType<CardFullScreenPopulator>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_galleryWarning->ActiveSelf());
    m_transitions->ClosePopup(CardFullScreenPopulator::SCENE_NAME);
    Frames(2);

    // The warning is a static flag that survives the first popup. This second tap, which carries a
    // card of its own, must clear it or the owned card would open with the warning as well.
    CardButtonProperties* owned = Widget();
    owned->SetProperty("card_instance", 0, Card(300, 2));
    owned->GACardButtonOnClick();
    Frames(2);
    popup = engine::Object::FindObjectOfType<CardFullScreenPopulator>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->m_galleryWarning->ActiveSelf());
}

TEST_F(CardFullScreenTest, ATapThatFoundNoOpponentCardOpensTheInventoryPath)
{
    m_transitions->CanOpenFullscreenCard(true);
    // The opposing deck holds card 100 alone while the tap asks for 300 on the other side, so the
    // search in that deck comes back empty.
    auto rivals = std::make_shared<DeckData>();
    rivals->SetCardSlot(Card(100, 1).get(), 0);
    m_teams->SetOpponent(rivals);
    m_teams->ReloadTeams(false);
    CardButtonProperties* widget = Widget();
    widget->SetProperty("is_players_athlete", 0, nullptr);
    widget->SetProperty("card_instance_id", 300, nullptr);
    widget->GACardButtonOnClick();
    Frames(2);
    CardFullScreenPopulator* popup = engine::Object::FindObjectOfType<CardFullScreenPopulator>();
    ASSERT_NE(popup, nullptr);
    // With no card found the popup still opens, but with a null card and the inventory panel in
    // place of the athlete panel.
    EXPECT_EQ(popup->GetFullscreenCardInstance(), nullptr);
    EXPECT_TRUE(popup->m_inventoryInfoObject->ActiveSelf());
    EXPECT_NE(popup->InventoryCard(), nullptr);
}

TEST_F(CardFullScreenTest, TheExitWaitsForTheFeedStoryThenPlaysItsOutroAndGoesBack)
{
    m_teams->SetCardToFullScreen(Card(300, 1), true);
    CardFullScreenPopulator* popup = Open();
    ASSERT_TRUE(Opened());
    // While the story flag is set, both ways out have to be ignored: the close button's handler
    // and the back action.
    CardFullScreenPopulator::WaitForFeedNUFStory = true;
    popup->GAFullscreenCardCloseOnClick();
    popup->DoBackNuf();
    // Sixty frames are more than the forty that close the popup further down, so a popup still
    // open here was really held and is not just slow.
    Frames(60);
    EXPECT_TRUE(Opened());
    EXPECT_FALSE(popup->IsClosing());
    EXPECT_TRUE(popup->m_exitButton->IsInteractable());

    CardFullScreenPopulator::WaitForFeedNUFStory = false;
    popup->GAFullscreenCardCloseOnClick();
    EXPECT_TRUE(popup->IsClosing());
    // The exit goes dead as soon as closing starts, so a second tap cannot start the outro again.
    EXPECT_FALSE(popup->m_exitButton->IsInteractable());
    EXPECT_TRUE(popup->m_cardInfo->m_animComponent->IsAnimationPlaying(CardFullScreenPopulator::OUT));
    EXPECT_TRUE(Opened()) << "until the outro ends";
    // The outro has to end within forty frames, about two thirds of a second, and only then does
    // the popup leave the stack.
    Frames(40);
    EXPECT_FALSE(Opened());
}

}  // namespace
