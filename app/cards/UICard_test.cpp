/*
 * Tests the small, medium and large card widgets against a card database built from edited fixture
 * text. UICardTest sets up the database, the animation managers and one medium card; a test then
 * sets a card ID or hands over an instance, loads the widget and checks which nodes, colours,
 * texts and clips came out. Animated parts advance through Frame, which steps the engine by hand,
 * so the elapsed time is known. Two tests install RecordingPictures to count what the cards ask of
 * the picture provider. That provider and the sort animation switch are static, so the fixture's
 * destructor resets them for the next test.
 */
#include "app/cards/UICard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/UICollectionCard.h"
#include "app/cards/UILargeCard.h"
#include "app/testing/FakeCardWidgetLinks.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "core/util/StringUtils.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/teams/StripColors.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/testing/CardModelFixture.h"
#include "gamedata/testing/DataTableFixture.h"
#include "gamedata/testing/FixtureText.h"

using engine::LogSeverity;
using engine::testing::ConsoleCapture;

namespace {

// A pixel of the drawn athlete's shirt, clear of its collar and number, in a default-sized picture.
constexpr int SHIRT_X = 107;
// The pixel is tied to the default picture size; if that size or the drawn figure changes, this
// pair has to be picked again, or the colour checks read something other than shirt.
constexpr int SHIRT_Y = 26;

// The fixture's cards plus a platinum (32: r 3, e 1) and a legend (51: r 5, e 2).
std::string CardText()
{
    std::string text = DataTableFixture::ReadFixture("card_data.json");
    // The match includes the whitespace and line breaks of the fixture, so reformatting
    // card_data.json breaks it. The values decide the stars expected below: evolution 1 of 3 shows
    // as 2 filled out of 4, and evolution 2 of 5 as 3 filled out of 6.
    text = ReplaceOnce(text, "\"card_id\": \"32\",\n   \"evolution\": \"0\",\n   \"max_evolution\": \"0\"",
                       "\"card_id\": \"32\",\n   \"evolution\": \"1\",\n   \"max_evolution\": \"3\"");
    return ReplaceOnce(text, "\"card_id\": \"51\",\n   \"evolution\": \"0\",\n   \"max_evolution\": \"0\"",
                       "\"card_id\": \"51\",\n   \"evolution\": \"2\",\n   \"max_evolution\": \"5\"");
}

// Counts how many nodes of a list UICard::Shown reports as shown. It gives the number but not the
// positions, so a gap in a row of stars would still pass.
int CountShown(const std::vector<UICard::Node>& nodes)
{
    int shown = 0;
    for (const UICard::Node& node : nodes)
        shown += UICard::Shown(node) ? 1 : 0;
    return shown;
}

}  // namespace

class UICardTest : public ::testing::Test
{
protected:
    // The order matters: the text is edited before the model is built on it, and the templates are
    // registered before Make looks one up by name. The managers exist before the first card, so
    // its animations and sequences have somewhere to run.
    UICardTest()
    {
        m_cardText = CardText();
        // The model gets a pointer to m_cardText, not a temporary, so the string has to stay in
        // place for as long as the model may read it.
        m_model = std::make_unique<CardModelFixture>(&m_cardText);
        // Far above the largest step passed to Frame, which is 3.0, so the frames of a test do not
        // add up to a fixed step.
        engine::Time::SetFixedDeltaTime(1000.0f);
        engine::SceneObject* managers = engine::SceneObject::Create("UIManagers");
        managers->AddComponent<UIAnimationManager>();
        m_sequences = managers->AddComponent<UIAnimSequenceManager>();
        CardTemplates::Register();
        m_card = Make(CardTemplates::CARD_MED);
    }
    ~UICardTest() override
    {
        // Both calls change static state that would otherwise leak into whichever test runs next.
        // Installing null drops a provider that a test put in.
        UICard::ShouldPlaySortAnim(false);
        IAthletePictures::Install(nullptr);
    }

    // Builds a separate instance of a card at the given level and hands its ownership to the
    // caller. The database is loaded on first use, so a test may call this before any widget has
    // been shown.
    std::shared_ptr<CardInstance> Instance(int cardId, int level)
    {
        if (m_model->Database().GetNumCards() == 0)
            m_model->Database().Load();
        return std::shared_ptr<CardInstance>(m_model->Database().InstantiateCard(cardId, level));
    }

    // Large cards carry UILargeCard, which is fetched here as its own component type, so Make
    // cannot stand in for this helper.
    UILargeCard* MakeLarge()
    {
        auto layout = engine::Resources::Load<engine::Template>(CardTemplates::CARD_LRG);
        return engine::Object::Instantiate(layout)->GetComponent<UILargeCard>();
    }

    // Instantiates a registered card template and returns its UICard. The pointer is a plain view
    // of a component that belongs to the new scene object, so callers do not delete it.
    UICard* Make(std::string_view templateName)
    {
        auto layout = engine::Resources::Load<engine::Template>(templateName);
        return engine::Object::Instantiate(layout)->GetComponent<UICard>();
    }

    // Passing null to Load makes the widget build its own instance from the ID set just before, so
    // SetPlayerID has to come first. Without a card argument the fixture's medium card is used,
    // which lets a test show several cards in turn on one widget.
    void Show(int cardId, UICard* card = nullptr)
    {
        card = card ? card : m_card;
        card->SetPlayerID(cardId);
        card->Load(nullptr);
    }

    void Frame(float dt) { engine::Engine::Current()->Step(dt); }

    ConsoleCapture m_console;
    UIAnimSequenceManager* m_sequences = nullptr;
    // Declared before m_model because members are destroyed in reverse order: the text that the
    // model points to must outlive it.
    std::string m_cardText;
    std::unique_ptr<CardModelFixture> m_model;
    UICard* m_card = nullptr;
};

TEST_F(UICardTest, EachEvolutionRangeShowsItsLookFramesCirclesAndStars)
{
    struct Case
    {
        int cardId;
        std::string look;
        bool blue, white, gold, circleBase, circleWhite, goldStars;
        int emptyStars, filledStars;
    };
    // Star counts rise with the range: bronze has 1 empty star and legend 6. The filled count
    // follows the card's evolution, so 32 at evolution 1 fills 2 of its 4 stars and 51 at
    // evolution 2 fills 3 of its 6.
    const std::vector<Case> cases = {
        {24, "bronze", true, false, false, true, false, false, 1, 1},
        {25, "silver", true, false, false, true, false, false, 2, 2},
        {16, "gold", true, false, false, true, false, true, 3, 1},
        {32, "plat", false, true, false, false, true, true, 4, 2},
        {42, "diamond", false, true, false, false, true, false, 5, 5},
        {51, "legend", false, false, true, true, false, false, 6, 3},
        // Back to a lower look on the same widget: nothing of the legend stays.
        {24, "bronze", true, false, false, true, false, false, 1, 1},
    };
    for (const Case& c : cases) {
        // Names the card ID in a failure. ID 24 occurs twice in the table, so a failure there can
        // mean either the first pass or the return from legend.
        SCOPED_TRACE(c.cardId);
        Show(c.cardId);
        EXPECT_TRUE(m_card->Animations->IsAnimationPlaying("card_med_setpos_" + c.look));
        EXPECT_EQ(UICard::Shown(m_card->m_FrameMediumBlue), c.blue);
        EXPECT_EQ(UICard::Shown(m_card->m_FrameMediumWhite), c.white);
        EXPECT_EQ(UICard::Shown(m_card->m_FrameMediumGold), c.gold);
        EXPECT_EQ(m_card->m_circleBase->GetSceneObject()->ActiveSelf(), c.circleBase);
        EXPECT_EQ(UICard::Shown(m_card->m_circleWhite), c.circleWhite);
        EXPECT_EQ(m_card->m_goldStarsBG->GetSceneObject()->ActiveSelf(), c.goldStars);
        // The two backgrounds exclude each other: the plain image must be hidden exactly when the
        // gold stars background is shown.
        EXPECT_EQ(m_card->m_bgImage->GetSceneObject()->ActiveSelf(), !c.goldStars);
        EXPECT_EQ(CountShown(m_card->m_EmptyStars), c.emptyStars);
        EXPECT_EQ(CountShown(m_card->m_FillStars), c.filledStars);
    }
    // Colours are checked by going from legend to silver on one widget. The circle turns gold and
    // must then turn blue again, which fails if a look sets its tint without the next one
    // replacing it.
    Show(51);
    EXPECT_EQ(m_card->m_circleBase->GetColor(), UICard::GOLD_CIRCLE);
    EXPECT_EQ(m_card->m_bgImage->GetColor(), m_card->m_legendColor);
    Show(25);
    EXPECT_EQ(m_card->m_circleBase->GetColor(), UICard::BLUE_CIRCLE);
    EXPECT_EQ(m_card->m_starBurst->GetColor(), m_card->m_silverHighlight);
}

TEST_F(UICardTest, LoadFillsTextsAndTheLevelRule)
{
    Show(16);
    EXPECT_EQ(m_card->LastName->GetText(), "Carter");
    // A plain Show builds the card at level 1. After SetDataForCollection the same call to Load
    // builds it at the card's maximum level instead.
    EXPECT_EQ(m_card->GetCardInstance()->GetLevel(), 1);
    EXPECT_EQ(m_card->PositionShort->Key(), "SUB_POSITION_SHORT_01");
    EXPECT_EQ(m_card->m_attack->GetText(),
              std::to_string(m_card->GetCardInstance()->GetStat(CardStat::StatAttack)));

    m_card->SetDataForCollection(16);
    m_card->Load(nullptr);
    EXPECT_EQ(m_card->GetCardInstance()->GetLevel(), m_card->GetCardInstance()->GetCardData().GetMaxLevel());

    // A caller's instance with a running lock reads as unlocked from then on.
    auto owned = std::shared_ptr<CardInstance>(m_model->Database().InstantiateCard(42, 3));
    // The timer is started on the caller's own object, and the check below reads that same object.
    // Load therefore changes the instance it is given and does not work on a copy.
    owned->SetLockedTimer(50.0f);
    m_card->Load(owned);
    EXPECT_FALSE(owned->IsLocked());
    EXPECT_EQ(m_card->PlayerID(), 42);
    EXPECT_EQ(m_card->PlayerLevel(), owned->GetLevel());
    // Compares pointers, not contents: the widget must share the caller's instance, while its ID
    // and level fields are refreshed from it.
    EXPECT_EQ(m_card->GetCardInstance(), owned);
}

TEST_F(UICardTest, AnUnknownCardEmptiesTheWidgetAndLogs)
{
    // The legend is shown first so that there is a gold frame, a name and stars to clear. On a
    // fresh widget the checks for emptiness would prove little.
    Show(51);
    Show(9999);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "no card 9999"));
    EXPECT_EQ(m_card->LastName->GetText(), "");
    EXPECT_FALSE(UICard::Shown(m_card->m_FrameMediumGold));
    EXPECT_EQ(CountShown(m_card->m_EmptyStars), 0);
    EXPECT_EQ(m_card->GetCardInstance(), nullptr);
    // With no instance left, these calls must still return normally. The tour status is set even
    // though ID 9999 has no card behind it.
    m_card->PopulateAttDef();
    m_card->SetTourTag(9999);
    EXPECT_TRUE(m_card->GetTourStatus());
}

TEST_F(UICardTest, SmallCardsPlayTheSmallLookAndIgnoreSorts)
{
    UICard* small = Make(CardTemplates::CARD_SML);
    Show(51, small);
    EXPECT_TRUE(small->Animations->IsAnimationPlaying("card_sml_setpos_legend"));
    // On a medium card this sort brings up CashNode, as SortsPickTheirLayout checks; on a small
    // card the call must leave it hidden.
    small->UpdateUIForSort(CardSort::SortPrice);
    EXPECT_FALSE(UICard::Shown(small->CashNode));
    // The full frame follows the look already loaded: a legend gets the gold one, the blue one
    // stays hidden, and the medium frames are not touched.
    small->SetFullSmallCard();
    EXPECT_TRUE(UICard::Shown(small->m_FrameSmallGoldFull));
    EXPECT_FALSE(UICard::Shown(small->m_FrameSmallBlueFull));
    EXPECT_FALSE(UICard::Shown(small->m_FrameMediumGold));
}

TEST_F(UICardTest, SortsPickTheirLayout)
{
    // Card 42 is a diamond and so wears the white frame. That is why the price layout below is
    // expected to swap the full white frame for the half white one.
    Show(42);
    m_card->UpdateUIForSort(CardSort::SortAttack);
    EXPECT_TRUE(UICard::Shown(m_card->m_attackStatsNode));
    EXPECT_FALSE(UICard::Shown(m_card->m_levelNode));
    EXPECT_TRUE(UICard::Shown(m_card->m_FrameMediumWhite));

    m_card->UpdateUIForSort(CardSort::SortName);
    EXPECT_FALSE(UICard::Shown(m_card->m_attackStatsNode));
    EXPECT_TRUE(UICard::Shown(m_card->m_levelNode));
    EXPECT_EQ(m_card->m_level->GetText(), std::to_string(m_card->PlayerLevel()));
    EXPECT_TRUE(m_card->LastName->GetSceneObject()->ActiveSelf());

    // The price layout replaces three things at once: the cash node and coin appear, the half
    // frame takes over from the full one, and the last name is hidden to make room.
    m_card->UpdateUIForSort(CardSort::SortPrice);
    EXPECT_TRUE(UICard::Shown(m_card->CashNode));
    EXPECT_TRUE(UICard::Shown(m_card->m_cashCoin));
    EXPECT_TRUE(UICard::Shown(m_card->m_halfFrameMediumWhite));
    EXPECT_FALSE(UICard::Shown(m_card->m_FrameMediumWhite));
    EXPECT_FALSE(m_card->LastName->GetSceneObject()->ActiveSelf());

    // Value shares the cash layout with price but drops the coin, since the number shown is the
    // team value and not an amount of money.
    m_card->UpdateUIForSort(CardSort::SortValue);
    EXPECT_FALSE(UICard::Shown(m_card->m_cashCoin));
    EXPECT_EQ(m_card->m_cashValue->GetText(),
              StringUtils::FormatThousandSeperator(m_card->GetCardInstance()->GetCardData().GetTeamValue()));

    // Leaving the cash layouts has to undo them fully. A sort that showed only its own nodes would
    // leave the cash node and the half frame on the card.
    m_card->UpdateUIForSort(CardSort::SortAttack);
    EXPECT_FALSE(UICard::Shown(m_card->CashNode));
    EXPECT_FALSE(UICard::Shown(m_card->m_halfFrameMediumWhite));
    EXPECT_TRUE(UICard::Shown(m_card->m_FrameMediumWhite));
}

TEST_F(UICardTest, TheAnimatedSortRunsOnceAndEndsOnItsLayout)
{
    Show(24);
    // The price layout is applied before animation is switched on, so the animated sort starts
    // from a settled layout that differs from the one it ends on.
    m_card->UpdateUIForSort(CardSort::SortPrice);
    UICard::ShouldPlaySortAnim(true);
    m_card->SortForCategoriesAnimated(CardSort::SortDefense);
    // A second request while the first is running must not add a sequence; two of them would
    // compete for the same nodes, so the count stays at 1.
    m_card->SortForCategoriesAnimated(CardSort::SortAttack);
    EXPECT_EQ(m_sequences->GetSequenceCount(), 1);
    EXPECT_TRUE(UICard::Shown(m_card->m_levelNode));
    EXPECT_TRUE(m_card->m_nameAnim->IsAnimationPlaying("text_fade_in"));

    // The steps bracket the end of the sequence. After 0 + 1.0 + 0.9 = 1.9 seconds the old layout
    // is still up and the sort still counts as animating; 0.2 more makes 2.1, and the attack
    // layout must be in place.
    Frame(0.0f);
    Frame(1.0f);
    EXPECT_TRUE(UICard::Shown(m_card->m_levelNode));
    Frame(0.9f);
    EXPECT_TRUE(UICard::Shown(m_card->m_levelNode));
    EXPECT_TRUE(m_card->IsSortAnimating());
    Frame(0.2f);
    EXPECT_FALSE(m_card->IsSortAnimating());
    EXPECT_TRUE(UICard::Shown(m_card->m_attackStatsNode));
    EXPECT_FALSE(UICard::Shown(m_card->m_levelNode));

    // A sort that does not animate stops a running one and applies at once.
    m_card->SortForCategoriesAnimated(CardSort::SortRank);
    m_card->SortForCategoriesAnimated(CardSort::SortPrice);
    EXPECT_FALSE(m_card->IsSortAnimating());
    EXPECT_TRUE(UICard::Shown(m_card->CashNode));
    // Three seconds is longer than the sequence measured above, so a stopped sort that was still
    // queued would have replaced the price layout by now.
    Frame(3.0f);
    EXPECT_TRUE(UICard::Shown(m_card->CashNode));
}

TEST_F(UICardTest, MarksAndTourTags)
{
    Show(51);
    // Marking a card darkens it and shows its gold frame. Unmarking is checked through the
    // darkening alone.
    m_card->SelectedForSellingMerging();
    EXPECT_TRUE(m_card->GetDarkenatorStatus());
    EXPECT_TRUE(UICard::Shown(m_card->m_goldFrame));
    m_card->UnselectedForSelling();
    EXPECT_FALSE(m_card->GetDarkenatorStatus());

    // The tag follows the look of the card: card 51 is a legend, so its gold tag is the one
    // expected. Hiding the tag must also clear the tour status, not just the node.
    m_card->SetTourTag(0);
    EXPECT_TRUE(UICard::Shown(m_card->m_inTourGoldTag));
    EXPECT_TRUE(m_card->GetTourStatus());
    m_card->HideTourTag();
    EXPECT_FALSE(m_card->GetTourStatus());
    EXPECT_FALSE(UICard::Shown(m_card->m_inTourGoldTag));

    m_card->CanEvolve();
    EXPECT_TRUE(m_card->Animations->IsAnimationPlaying("card_med_evoready"));
    // Loading again, even with the same card, has to take the evolve mark down; otherwise it would
    // stick to a widget that is reused for another card.
    Show(51);
    EXPECT_FALSE(UICard::Shown(m_card->m_evolveReady));

    // Darkening is per stat: defence goes dark while the attack text keeps its white. The reset
    // below must bring defence back to white and remove the outline as well.
    m_card->DarkenStat(CardStat::StatDefense);
    EXPECT_EQ(m_card->m_defenceLabel->GetColor(), UICard::DARK_STAT);
    EXPECT_EQ(m_card->m_attack->GetColor(), UICard::WHITE);
    m_card->SetOutline(true);
    m_card->ResetOneOnOneEffects();
    EXPECT_EQ(m_card->m_defence->GetColor(), UICard::WHITE);
    EXPECT_FALSE(UICard::Shown(m_card->m_outline));
}

TEST_F(UICardTest, AGallerySlotShowsTheUndiscoveredLookWithTheLastName)
{
    // The slot is wired by hand to the fixture's card, with a second node for the undiscovered
    // look. Exactly one of the two nodes should be active at a time.
    engine::SceneObject* slotNode = engine::ui::CreateUIObject("slot");
    auto* slot = slotNode->AddComponent<UICollectionCard>();
    slot->m_AthleteCard = m_card->GetSceneObject();
    slot->m_UIcard = m_card;
    slot->m_Undiscovered = engine::ui::CreateUIObject("undiscovered", slotNode->GetTransform());
    slot->m_lastName = slot->m_Undiscovered->AddComponent<engine::ui::Text>();

    m_card->SetDataForCollection(42);
    m_card->LoadUndiscovered();
    // Comes after the card's data has been set, because the slot is expected to show the last name
    // of card 42 although the card itself is hidden.
    slot->SetLastName();
    EXPECT_EQ(slot->m_lastName->GetText(), "Joanne");
    EXPECT_FALSE(m_card->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(slot->m_Undiscovered->ActiveSelf());

    slot->unlockCard();
    // The collection setting made before the card was hidden still counts here, so the unlocked
    // card loads at its maximum level and not at level 1.
    m_card->Load(nullptr);
    EXPECT_TRUE(m_card->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(slot->m_Undiscovered->ActiveSelf());
    EXPECT_EQ(m_card->GetCardInstance()->GetLevel(), m_card->GetCardInstance()->GetCardData().GetMaxLevel());
    m_card->PopulateForGallery();
    EXPECT_EQ(m_card->m_level->GetText(), std::to_string(m_card->GetCardInstance()->GetCardData().GetMaxLevel()));
}

TEST_F(UICardTest, ThePictureIsDrawnOnceIntoOneTextureInTheTeamColours)
{
    Show(24);
    UiAthleteCardImage* image = m_card->CardImage.Get();
    std::shared_ptr<engine::RenderTexture> texture = image->RenderTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), IAthletePictures::DEFAULT_WIDTH);
    EXPECT_EQ(texture->Height(), IAthletePictures::DEFAULT_HEIGHT);
    EXPECT_EQ(image->m_athleteImage->GetTexture(), texture);
    EXPECT_EQ(image->GetCardInstance(), m_card->GetCardInstance());

    // A fresh provider supplies the built-in colours to compare with, so the test holds no colour
    // values of its own.
    PlaceholderAthletePictures colours;
    EXPECT_EQ(texture->GetPixel(SHIRT_X, SHIRT_Y), static_cast<engine::Color32>(colours.m_teamColours[0]));

    Show(42);
    // Showing another card redraws into the texture the image already owns. Both sides are shared
    // pointers, so this checks for the same object and not for equal size.
    EXPECT_EQ(image->RenderTexture(), texture);
    EXPECT_EQ(image->GetCardInstance()->GetID(), 42);
}

TEST_F(UICardTest, ThePlaceholderPictureWearsTheTeamsColourSet)
{
    StripColor set;
    // Pure red and pure green make the two roles easy to tell apart: a shirt pixel is red only if
    // the primary colour was used, and a backdrop pixel is green only if it came from the
    // secondary.
    set.m_primary = {1.0f, 0.0f, 0.0f, 1.0f};
    set.m_secondary = {0.0f, 1.0f, 0.0f, 1.0f};
    auto pictures = std::make_shared<PlaceholderAthletePictures>();
    // The colour source answers for the own team and returns null for the opponent, which sets up
    // the fallback checked further down.
    pictures->m_teamColourSet = [&set](bool opponent) { return opponent ? nullptr : &set; };
    AthleteImageConfig config;
    config.Athlete = Instance(24, 1);
    config.Texture = pictures->CreateAthleteTexture(0, 0);
    pictures->TakeAthleteImage(config);
    const int top = config.Texture->Height() - 1;
    EXPECT_EQ(config.Texture->GetPixel(SHIRT_X, SHIRT_Y), static_cast<engine::Color32>(set.m_primary));
    // The backdrop is the trim colour, darkened.
    const engine::Color32 corner = config.Texture->GetPixel(0, top);
    // The secondary is (0, 1, 0), so darkening can lower green but has to leave red and blue at 0.
    // The exact shade is left open by asking just for green above 0.
    EXPECT_EQ(corner.r, 0);
    EXPECT_GT(corner.g, 0);
    EXPECT_EQ(corner.b, 0);

    // The request's opponent flag alone does not make an opponent's card.
    config.IsOpponent = true;
    pictures->TakeAthleteImage(config);
    EXPECT_EQ(config.Texture->GetPixel(SHIRT_X, SHIRT_Y), static_cast<engine::Color32>(set.m_primary));

    // A card of the opponent's deck wears the opponent's colours; a team without a colour set keeps
    // the built-in pair.
    auto* teams = engine::SceneObject::Create("Teams")->AddComponent<TeamManager>();
    auto deck = std::make_shared<DeckData>();
    deck->SetCardSlot(Instance(24, 1).get(), 3);
    teams->SetOpponent(deck);
    // The card is read back from slot 3, so the picture is asked to draw the deck's card. The flag
    // is cleared on the next line to show that belonging to the opponent's deck is enough by
    // itself.
    config.Athlete = deck->GetCardSlot(3);
    config.IsOpponent = false;
    pictures->TakeAthleteImage(config);
    EXPECT_EQ(config.Texture->GetPixel(SHIRT_X, SHIRT_Y), static_cast<engine::Color32>(pictures->m_opponentColours[0]));
    StripColor rival;
    rival.m_primary = {0.0f, 0.0f, 1.0f, 1.0f};
    // Now the opponent has a colour set too. The same request that just fell back to the built-in
    // pair must turn blue, the rival's primary.
    pictures->m_teamColourSet = [&set, &rival](bool opponent) { return opponent ? &rival : &set; };
    pictures->TakeAthleteImage(config);
    EXPECT_EQ(config.Texture->GetPixel(SHIRT_X, SHIRT_Y), static_cast<engine::Color32>(rival.m_primary));
    EXPECT_EQ(PlaceholderAthletePictures::ChosenTeamColourSet(false), nullptr) << "no data controller";
}

namespace {

// Counts what the large cards ask of the pictures.
class RecordingPictures : public PlaceholderAthletePictures
{
public:
    void AnimateAthleteImage(const AthleteImageConfig& config, const std::string& clip) override
    {
        ++m_animated;
        PlaceholderAthletePictures::AnimateAthleteImage(config, clip);
    }
    void AnimateAthleteImageMultiple(const AthleteImageConfig& config, const std::string& clip, engine::Camera* camera,
                                     engine::SceneObject* ballUi, LightingBallUpdate* ballLight) override
    {
        // The camera and ball are kept in order of the calls, so comparing with a list of one
        // element also proves that there was a single call.
        m_cameras.push_back(camera);
        m_balls.push_back(ballUi);
        PlaceholderAthletePictures::AnimateAthleteImageMultiple(config, clip, camera, ballUi, ballLight);
    }
    void DisableAnimRender() override { ++m_disabled; }
    void TakeAthleteImage(const AthleteImageConfig& config) override
    {
        ++m_drawnStills;
        PlaceholderAthletePictures::TakeAthleteImage(config);
    }
    bool RendersModels() const override { return m_shared != nullptr; }
    std::shared_ptr<engine::RenderTexture> SharedStillImage(const AthleteImageConfig& config, int width, int height) override
    {
        m_stillRequests.push_back({config.Athlete, width, height});
        return m_shared;
    }

    // Holds a shared pointer to the card, so a request can still be inspected after the widget has
    // moved on to another card.
    struct StillRequest
    {
        std::shared_ptr<CardInstance> m_card;
        int m_width = 0, m_height = 0;
    };
    /// Handed out as every still picture when set.
    std::shared_ptr<engine::RenderTexture> m_shared;
    std::vector<StillRequest> m_stillRequests;
    int m_drawnStills = 0;
    int m_animated = 0;
    int m_disabled = 0;
    std::vector<engine::Camera*> m_cameras;
    std::vector<engine::SceneObject*> m_balls;
};

}  // namespace

TEST_F(UICardTest, LargeCardsShowTheLookOfEachRangeAndALowerLookDropsTheTint)
{
    struct Case
    {
        int cardId;
        std::string look;
        bool blue, whiteFrames, goldBorder;
        int stars, filled;
    };
    // Unlike on medium cards, legend uses the white frames here and differs from diamond by its
    // tint. The closing bronze row checks that this tint and the legend's stars are gone.
    const std::vector<Case> cases = {
        {24, "bronze", true, false, false, 1, 1},   {25, "silver", true, false, false, 2, 2},
        {16, "gold", true, false, true, 3, 1},      {32, "plat", false, true, true, 4, 2},
        {42, "diamond", false, true, false, 5, 5},  {51, "legend", false, true, false, 6, 3},
        {24, "bronze", true, false, false, 1, 1},
    };
    UILargeCard* card = MakeLarge();
    // Listed from lowest range to highest, in the same order as the fills below, because both are
    // indexed by range.
    const std::vector<UILargeCard::Node> crests = {card->m_crestBronze,    card->m_crestSilver,
                                                   card->m_crestGold,      card->m_crestSuperGold,
                                                   card->m_crestDiamond,   card->m_crestMega};
    const std::vector<UILargeCard::Node>* fills[] = {&card->m_fillBronzeStars,    &card->m_fillSilverStars,
                                                     &card->m_fillGoldStars,      &card->m_fillSuperGoldStars,
                                                     &card->m_fillDiamondStars,   &card->m_fillLegendStars};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cardId);
        card->Load(Instance(c.cardId, 1), true);
        // The star count doubles as the range number: bronze has 1 star and gives index 0, legend
        // has 6 and gives index 5.
        const int range = c.stars - 1;
        EXPECT_TRUE(card->m_animComponent->IsAnimationPlaying("card_lrg_setpos_" + c.look));
        EXPECT_EQ(UICard::Shown(card->m_cardBlueFrame), c.blue);
        EXPECT_EQ(UICard::Shown(card->m_cardWhiteTopFrame), c.whiteFrames);
        EXPECT_EQ(card->m_cardTopFrame->GetSceneObject()->ActiveSelf(), c.whiteFrames);
        EXPECT_EQ(card->m_cardBottomFrame->GetSceneObject()->ActiveSelf(), c.whiteFrames);
        EXPECT_EQ(UICard::Shown(card->m_frameBorderGold), c.goldBorder);
        EXPECT_EQ(CountShown(crests), 1);
        EXPECT_TRUE(UICard::Shown(crests[range]));
        EXPECT_EQ(CountShown(card->m_starsSet), c.stars);
        EXPECT_EQ(CountShown(card->m_emptyStars), c.stars);
        // The sum over the six lists has to equal the count in the expected list. A star left over
        // from the previous card in another range's list would make the sum larger.
        int filledAnywhere = 0;
        for (const auto* list : fills)
            filledAnywhere += CountShown(*list);
        EXPECT_EQ(CountShown(*fills[range]), c.filled);
        EXPECT_EQ(filledAnywhere, c.filled);
        // Range 5 takes the legend tint, 3 and 4 the white one, and 0 to 2 plain white, which
        // leaves the frame images in their own colours.
        const engine::Color tint = range == 5 ? UILargeCard::LEGEND_TINT
                                   : range >= 3 ? UILargeCard::WHITE_TINT
                                                : engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
        EXPECT_EQ(card->m_cardTopFrame->GetColor(), tint);
        EXPECT_EQ(card->m_cardBottomFrame->GetColor(), tint);
    }

    // An unknown card empties the widget and says so.
    card->m_largeCardId->Value = 9999;
    card->Load(nullptr, true);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "no card 9999"));
    EXPECT_EQ(CountShown(crests), 0);
    EXPECT_EQ(CountShown(card->m_emptyStars), 0);
    EXPECT_EQ(card->m_name->GetText(), "");
    EXPECT_EQ(card->GetCardInstance(), nullptr);
}

TEST_F(UICardTest, ALargeCardWithoutInstanceShowsTheSharedCardAndItsLevelRule)
{
    UILargeCard* card = MakeLarge();
    auto owned = Instance(16, 4);
    // Loading an instance also publishes its ID and level, here 16 and 4, through the variables
    // that other large cards read.
    card->Load(owned, true);
    EXPECT_EQ(card->m_largeCardId->Value, 16);
    EXPECT_EQ(card->m_largeCardlvl->Value, 4);
    EXPECT_EQ(card->m_name->GetText(), owned->GetCardData().GetName());
    EXPECT_EQ(card->m_positionShort->Key(), "SUB_POSITION_LONG_01");
    EXPECT_EQ(card->m_attack->GetText(), std::to_string(owned->GetStat(CardStat::StatAttack)));

    // A position text that is set directly must switch the localised component off, or it could
    // write its own key's text over it. The Load at the end of the test has to switch it on again.
    card->SetPositionText("???");
    EXPECT_FALSE(card->m_positionShort->Enabled());
    EXPECT_EQ(card->m_positionShort->GetSceneObject()->GetComponent<engine::ui::Text>()->GetText(), "???");

    // Another large card shows the same card again from the shared variables.
    UILargeCard* other = MakeLarge();
    // The level is written through the first card and read by the second, which shows that both
    // refer to one variable and not to copies.
    card->m_largeCardlvl->Value = 3;
    other->Load(nullptr, true);
    EXPECT_EQ(other->GetCardInstance()->GetID(), 16);
    EXPECT_EQ(other->GetCardInstance()->GetLevel(), 3);
    // Once the card has a text for the maximum level, a Load without an instance builds the card
    // at its maximum level and no longer at the shared level of 3.
    other->m_maxLevel = engine::Ref<engine::ui::Text>(
        engine::ui::CreateUIObject("max_level", other->GetTransform())->AddComponent<engine::ui::Text>());
    other->Load(nullptr, true);
    EXPECT_EQ(other->GetCardInstance()->GetLevel(), owned->GetCardData().GetMaxLevel());

    card->Load(nullptr, true);
    EXPECT_TRUE(card->m_positionShort->Enabled());
    EXPECT_EQ(card->m_positionShort->Key(), "SUB_POSITION_LONG_01");
}

TEST_F(UICardTest, LoadStopsTheAnimatedPictureAndLoadMultipleAnimatesThroughItsOwnCamera)
{
    auto pictures = std::make_shared<RecordingPictures>();
    // Installed before the card is made, so that every call the card makes reaches the counters.
    IAthletePictures::Install(pictures);
    UILargeCard* card = MakeLarge();
    card->Load(Instance(51, 1), true);
    EXPECT_EQ(pictures->m_disabled, 1);
    EXPECT_EQ(pictures->m_animated, 1);
    ASSERT_NE(card->CardImage->RenderTexture(), nullptr);

    auto* camera = engine::SceneObject::Create("camera")->AddComponent<engine::Camera>();
    engine::SceneObject* ball = engine::SceneObject::Create("ball");
    card->LoadMultiple(camera, ball, nullptr, Instance(24, 1),
                       true);
    // Still 1 from the first Load: LoadMultiple must not stop the animated rendering, since other
    // cards may be drawn in the same view through their own cameras.
    EXPECT_EQ(pictures->m_disabled, 1);
    EXPECT_EQ(pictures->m_cameras, std::vector<engine::Camera*>{camera});
    EXPECT_EQ(pictures->m_balls, std::vector<engine::SceneObject*>{ball});
    // The legend clip was not stopped; a Load that stops clips ends it.
    EXPECT_TRUE(card->m_animComponent->IsAnimationPlaying("card_lrg_setpos_legend"));
    // LoadMultiple was given card 24, so this Load without an instance shows bronze.
    card->Load(nullptr, true);
    EXPECT_FALSE(card->m_animComponent->IsAnimationPlaying("card_lrg_setpos_legend"));
    EXPECT_TRUE(card->m_animComponent->IsAnimationPlaying("card_lrg_setpos_bronze"));

    engine::Object::DestroyImmediate(card->GetSceneObject());
    // The count is made up of the first Load, the Load without an instance and the destruction of
    // the card, 1 + 1 + 1 = 3. LoadMultiple adds nothing.
    EXPECT_EQ(pictures->m_disabled, 3);
}

TEST_F(UICardTest, TheFullStatsFlashEndsAnEarlierOneAndNeedsAShownCard)
{
    UILargeCard* card = MakeLarge();
    auto* view = engine::SceneObject::Create("fullscreen")->AddComponent<FakeCardFullScreenView>();
    auto* flash = card->GetSceneObject()->AddComponent<WhiteFlashAnimation>();
    card->CardFullScreenPopulator = engine::Ref<ICardFullScreenView>(view);
    card->m_3DWhiteFlash = flash;

    // Two conditions keep the flash from starting: a view that shows no card, and a view in
    // screenshot mode. They are tried one after the other, and no sequence may be queued by
    // either.
    card->UpdateFullscreenDisplayStatsImpl(true);
    EXPECT_EQ(m_sequences->GetSequenceCount(), 0);  // no card shown in the view

    view->m_instance = Instance(16, 1);
    view->m_screenshotMode = true;
    card->UpdateFullscreenDisplayStatsImpl(true);
    EXPECT_EQ(m_sequences->GetSequenceCount(), 0);

    view->m_screenshotMode = false;
    // A nonzero value is planted so that the check after the call can tell a restarted flash from
    // one that was left alone.
    flash->time = 1.0f;
    card->UpdateFullscreenDisplayStatsImpl(true);
    EXPECT_FLOAT_EQ(flash->time, 0.0f);
    Frame(0.0f);
    Frame(0.1f);
    // Starts a second flash 0.1 seconds into the first. The single recorded fill, false, shows
    // that the first was ended before it could fill the view with true, and 0.6 seconds is enough
    // for the second to finish.
    card->UpdateFullscreenDisplayStatsImpl(false);
    for (int i = 0; i < 6; ++i)
        Frame(0.1f);
    EXPECT_EQ(view->m_fills, std::vector<bool>{false});
    EXPECT_TRUE(UICard::Shown(card->maxStatInfo));
    EXPECT_FALSE(UICard::Shown(card->maxStatPreview));
    EXPECT_EQ(m_sequences->GetSequenceCount(), 0);
}

TEST_F(UICardTest, ACardFindsTheClickDataOnItsOwnNode)
{
    // Asked once before the component exists, so the later lookup also shows that an earlier miss
    // is not remembered.
    EXPECT_EQ(m_card->GetButtonProperties(), nullptr);
    auto* properties = m_card->GetSceneObject()->AddComponent<FakeCardButtonProperties>();
    EXPECT_EQ(m_card->GetButtonProperties(), properties);
    EXPECT_NE(m_card->Button.Get(), nullptr);
}

TEST_F(UICardTest, SmallAndMediumCardsAskForAStillPictureAndLargeCardsForALiveOne)
{
    auto pictures = std::make_shared<RecordingPictures>();
    IAthletePictures::Install(pictures);
    UICard* small = Make(CardTemplates::CARD_SML);
    Show(24, small);
    Show(42);
    EXPECT_EQ(pictures->m_drawnStills, 2) << "no shared picture: each drawn into its own texture";
    UILargeCard* large = MakeLarge();
    large->Load(Instance(16, 1), true);
    // Asserted because the next lines index the list. Staying at 2 after the large card has loaded
    // shows that large cards ask for no still.
    ASSERT_EQ(pictures->m_stillRequests.size(), 2u);
    EXPECT_EQ(pictures->m_stillRequests[0].m_card->GetID(), 24);
    EXPECT_EQ(pictures->m_stillRequests[1].m_card->GetID(), 42);
    EXPECT_EQ(pictures->m_animated, 1);
    // Taken after the large card has loaded, so the later comparison covers just the card that
    // shows a shared still.
    const int drawn = pictures->m_drawnStills;
    // Drawn pictures keep the layout's crop.
    const engine::Rect crop{0.0f, 0.3f, 1.0f, 0.5f};

    // Where the pictures share a rendered still, the card shows it over the whole image and makes
    // no texture of its own.
    pictures->m_shared = std::make_shared<engine::RenderTexture>(90, 80);
    UICard* rendered = Make(CardTemplates::CARD_MED);
    // Set before the first Show, so the card finds it as the crop of its layout and can restore it
    // once it goes back to drawn pictures.
    rendered->CardImage->m_athleteImage->SetUvRect(crop);
    Show(25, rendered);
    UiAthleteCardImage* image = rendered->CardImage.Get();
    EXPECT_EQ(image->m_athleteImage->GetTexture(), pictures->m_shared);
    EXPECT_EQ(image->RenderTexture(), nullptr);
    EXPECT_EQ(image->m_athleteImage->UvRect(), (engine::Rect{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(pictures->m_drawnStills, drawn);
    // The provider should be asked for the size at which the image is shown, so the expected
    // numbers come from the same function and are not written out here.
    const auto [width, height] = IAthletePictures::TextureSizeForImage(*image->m_athleteImage, image->m_imageDimensions);
    EXPECT_EQ(pictures->m_stillRequests.back().m_width, width);
    EXPECT_EQ(pictures->m_stillRequests.back().m_height, height);

    // Back to drawn pictures: its own texture, with the layout's crop again.
    pictures->m_shared.reset();
    Show(24, rendered);
    ASSERT_NE(image->RenderTexture(), nullptr);
    EXPECT_EQ(image->m_athleteImage->GetTexture(), image->RenderTexture());
    EXPECT_EQ(image->m_athleteImage->UvRect(), crop);
}

TEST_F(UICardTest, APictureFilledBeforeItsLayoutTakesTheShownSizeWhenFilledAgain)
{
    Show(24);
    UiAthleteCardImage* image = m_card->CardImage.Get();
    const std::shared_ptr<engine::RenderTexture> texture = image->RenderTexture();
    ASSERT_NE(texture, nullptr);
    // Gives the image a real size only after its first fill, as happens when a card is filled
    // before its layout has run.
    static_cast<engine::ui::RectTransform*>(image->m_athleteImage->GetTransform())->SetSizeDelta({200.0f, 220.0f});
    Show(42);
    // The texture is resized in place: holders of the old pointer keep a valid picture, and the
    // new size of 200 by 220 is visible through it.
    EXPECT_EQ(image->RenderTexture(), texture);
    EXPECT_EQ(texture->Width(), 200);
    EXPECT_EQ(texture->Height(), 220);
}
