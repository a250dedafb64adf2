/*
 * Tests the gallery through its real scene, with a small made-up album loaded into the card
 * database. The fixture registers the templates and the scene, and each test prepares the
 * collection before opening the screen, because opening already shows the Bronze tab and uses up
 * new marks there. Tests then press buttons or call the handlers, and read the widgets back.
 * Changes that take effect over time need engine frames to be stepped by hand.
 */
#include "cards/gallery/Gallery.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/cards/CardTemplates.h"
#include "app/cards/UICard.h"
#include "app/cards/UICollectionCard.h"
#include "app/hud/UIHUDManager.h"
#include "cards/gallery/GalleryScene.h"
#include "core/json/Json.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "economy/ResultsLinks.h"
#include "storage/SaveManager.h"
#include "gamedata/cards/CardCollectionSave.h"

namespace {

using engine::SceneObject;

// One row of the test album. The names are borrowed pointers, so their text has to outlive the
// row.
struct AlbumCard
{
    int m_id;
    int m_evoLevel;
    const char* m_first;
    const char* m_last;
};

// 31 Bronze cards ("Bronze10" … and two Adams to order by first name), two Silver evolutions of
// one athlete (3001 evolves into 3002) listed out of order, one Gold card, and no Legend card.
std::vector<AlbumCard> Album()
{
    // Static, because the rows keep c_str() pointers into these strings after the function has
    // returned.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (int i = 0; i < 29; ++i)
            list.push_back("Bronze" + std::to_string(10 + i));
        return list;
    }();
    std::vector<AlbumCard> cards;
    // Ids run from 1000 to 1224 in steps of 8. In every row of the album the evolution level
    // equals the id modulo 8, for example 3002 = 8 x 375 + 2.
    for (int i = 0; i < 29; ++i)
        cards.push_back({1000 + 8 * i, 0, "Ann", names[static_cast<std::size_t>(i)].c_str()});
    cards.push_back({2000, 0, "Zoe", "adams"});
    cards.push_back({2008, 0, "Bea", "Adams"});
    cards.push_back({3002, 2, "Cy", "Silva"});
    cards.push_back({3001, 1, "Cy", "Silva"});
    cards.push_back({4003, 3, "Di", "Gold"});
    return cards;
}

// The fixture writes the card records without the album's names, so the text is parsed, the names
// are set and it is written out again.
std::string CardText(const std::vector<AlbumCard>& album)
{
    std::vector<DeckModelFixture::TestCard> cards;
    for (const AlbumCard& card : album)
        cards.push_back({card.m_id, card.m_evoLevel, card.m_id == 3001 ? 3002 : -1});
    JsonValue records = JSON::Deserialise(DeckModelFixture::CardDataText(cards));
    JsonList& list = records.AsDictionary()["DWKCardData"].AsList();
    // Names are matched by position: record i has to belong to album row i.
    for (std::size_t i = 0; i < album.size(); ++i) {
        JsonDictionary& record = list[i].AsDictionary();
        record.Set("first_name", JsonValue(std::string(album[i].m_first)));
        record.Set("last_name", JsonValue(std::string(album[i].m_last)));
    }
    return JSON::Serialise(records, false, true);
}

// Keeps the completion callback instead of taking a picture, so a test decides when the share
// ends.
class ShareStandIn : public engine::Behaviour, public IResultsScreenshot
{
public:
    void GAShareScreenshotOnClick(float, float, float, float, float, std::function<void()> finished, bool) override
    {
        m_finished = std::move(finished);
    }
    std::function<void()> m_finished;
};

class GalleryTest : public ::testing::Test
{
protected:
    // The database is filled and both templates and scene are registered before any test can open
    // the screen. The save counter lets tests see that a save took place.
    GalleryTest()
    {
        EXPECT_TRUE(m_fixture.m_model.Database().LoadFromText(CardText(Album())));
        SceneObject* services = SceneObject::Create("Services");
        services->AddComponent<SaveManager>()->DataSaved.Add([this] { ++m_saves; });
        m_hud = services->AddComponent<UIHUDManager>();
        CardTemplates::Register();
        GalleryScene::Register();
    }
    // The list is static and would otherwise carry over into the next test.
    ~GalleryTest() override { Gallery::s_noShowDraftList.reset(); }

    CardCollection& Collection() { return *m_fixture.m_collection; }
    Gallery& Open()
    {
        // Loaded additively so that the services object made in the constructor stays alive.
        engine::SceneManager::LoadScene(Gallery::SCENE_NAME, engine::LoadSceneMode::Additive);
        Frames(2);
        Gallery* gallery = engine::Object::FindObjectOfType<Gallery>();
        EXPECT_NE(gallery, nullptr);
        return *gallery;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_engine.Step(1.0f / 60.0f);
    }
    // Checks activity in the whole hierarchy, so entries under a hidden tab's grid are left out
    // along with unused ones.
    static std::vector<UICollectionCard*> Shown(const Gallery& gallery)
    {
        std::vector<UICollectionCard*> shown;
        for (const Gallery::Node& node : gallery.CollectionNodes())
            if (node && node->ActiveInHierarchy())
                shown.push_back(node->GetComponent<UICollectionCard>());
        return shown;
    }
    // Looks only at the page on display; a card on another page or tab gives null.
    static UICollectionCard* ShownCard(const Gallery& gallery, int cardId)
    {
        for (UICollectionCard* entry : Shown(gallery))
            if (entry->GetUICard()->PlayerID() == cardId)
                return entry;
        return nullptr;
    }
    static bool Interactable(const engine::Ref<engine::ui::Button>& button) { return button->IsInteractable(); }

    // Declared first, so the engine exists before the other members and is destroyed after them.
    engine::Engine m_engine;
    DeckModelFixture m_fixture;
    UIHUDManager* m_hud = nullptr;
    int m_saves = 0;
};

// 29 numbered cards and two Adams make 31, so the pages hold 30 and 1. Legend has no cards and
// therefore no pages.
TEST_F(GalleryTest, ThirtyOneCardsMakeTwoPagesAndAnEmptyRarityNone)
{
    Gallery& gallery = Open();
    ASSERT_EQ(gallery.NodesPerPage(), 30);
    EXPECT_EQ(gallery.CardIdsForRarity(0).size(), 31u);
    EXPECT_EQ(gallery.TotalPages(), 2);
    EXPECT_EQ(Shown(gallery).size(), 30u);
    EXPECT_EQ(gallery.m_pageNum->GetText(), "1 / 2");
    EXPECT_FALSE(Interactable(gallery.m_previousPageBtn));
    EXPECT_FALSE(Interactable(gallery.m_firstPageBtn));
    EXPECT_TRUE(Interactable(gallery.m_nextPageBtn));

    gallery.m_nextPageBtn->OnClick().Invoke();
    EXPECT_EQ(gallery.CurrentPage(), 1);
    ASSERT_EQ(Shown(gallery).size(), 1u);
    EXPECT_EQ(gallery.m_pageNum->GetText(), "2 / 2");
    EXPECT_FALSE(Interactable(gallery.m_nextPageBtn));
    EXPECT_FALSE(Interactable(gallery.m_lastPageBtn));
    EXPECT_TRUE(Interactable(gallery.m_firstPageBtn));
    // Called directly, past the disabled button, to show that the handler itself stops at the last
    // page.
    gallery.NextPageOnClick();
    EXPECT_EQ(gallery.CurrentPage(), 1);

    gallery.ChangeTab(5);
    EXPECT_EQ(gallery.TotalPages(), 0);
    EXPECT_TRUE(Shown(gallery).empty());
    EXPECT_FALSE(Interactable(gallery.m_previousPageBtn));
    EXPECT_FALSE(Interactable(gallery.m_firstPageBtn));
    EXPECT_TRUE(gallery.m_tabLegendOn_Off[1]->ActiveSelf());
    EXPECT_FALSE(gallery.m_tabBronzeOn_Off[1]->ActiveSelf());
    // The label reads seen/total, so an empty rarity gives zeros on both sides.
    EXPECT_EQ(gallery.m_onTabText[5]->GetText(), "0/0");
}

// The lower-case "adams" must sort beside "Adams"; a plain byte comparison would put it after
// every "Bronze" name. The Silver pair shares both names, so evolution level decides, against the
// order in which the album lists them.
TEST_F(GalleryTest, AlbumOrdersByLastThenFirstNameThenEvolution)
{
    Gallery& gallery = Open();
    const std::vector<int>& bronze = gallery.CardIdsForRarity(0);
    ASSERT_GE(bronze.size(), 3u);
    EXPECT_EQ(bronze[0], 2008);  // Adams, Bea
    EXPECT_EQ(bronze[1], 2000);  // adams, Zoe
    EXPECT_EQ(bronze[2], 1000);
    EXPECT_EQ(gallery.CardIdsForRarity(1), (std::vector<int>{3001, 3002}));
}

TEST_F(GalleryTest, SeenCardsShowAtMaximumLevelAndStaySeenWhenSold)
{
    const auto sold = Collection().AddCardInstance("1", 1000);
    Collection().AddCardInstance("2", 3002);
    // Clears the new marks first, so what remains after the sale is the seen state alone.
    Collection().ClearNewStatus();
    Collection().RemoveCardInstance(sold.get());

    Gallery& gallery = Open();
    EXPECT_EQ(gallery.GetNumSeenGalleryCards(0), 1);
    EXPECT_EQ(gallery.m_offTabText[0]->GetText(), "1/31");
    // Card 1000 comes third in album order, after the two Adams, so it is on the first page.
    UICollectionCard* seen = ShownCard(gallery, 1000);
    ASSERT_NE(seen, nullptr);
    EXPECT_TRUE(seen->m_AthleteCard->ActiveSelf());
    EXPECT_FALSE(seen->m_Undiscovered->ActiveSelf());
    UICollectionCard* unseen = ShownCard(gallery, 2000);
    ASSERT_NE(unseen, nullptr);
    EXPECT_TRUE(unseen->m_Undiscovered->ActiveSelf());
    EXPECT_EQ(unseen->m_lastName->GetText(), "adams");

    gallery.ChangeTab(1);
    UICollectionCard* evolved = ShownCard(gallery, 3002);
    ASSERT_NE(evolved, nullptr);
    // The instance was just added, yet the entry shows the card's maximum level, both in the label
    // and in the instance behind it.
    EXPECT_EQ(evolved->GetUICard()->m_level->GetText(),
              std::to_string(m_fixture.m_model.Database().GetCardDataByCardID(3002)->GetMaxLevel()));
    EXPECT_EQ(evolved->GetUICard()->GetCardInstance()->GetLevel(),
              m_fixture.m_model.Database().GetCardDataByCardID(3002)->GetMaxLevel());
    // The earlier evolution counts as seen too.
    EXPECT_EQ(gallery.GetNumSeenGalleryCards(1), 2);
}

TEST_F(GalleryTest, NewCardShowsItsTagOnceAndTheSaveKeepsItConsumed)
{
    Collection().AddCardInstance("1", 2000);
    Gallery& gallery = Open();
    UICollectionCard* fresh = ShownCard(gallery, 2000);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->GetUICard()->m_newTag->ActiveSelf());
    // The count is already zero while the tag is still visible: showing the card consumes the
    // mark, but the tag stays for this viewing.
    EXPECT_EQ(gallery.GetNumNewGalleryCards(0), 0);
    EXPECT_FALSE(gallery.m_galleryPushNode[0]->ActiveSelf());
    EXPECT_FALSE(Collection().IsCardNew(2000));
    EXPECT_GT(m_saves, 0);
    EXPECT_TRUE(m_fixture.m_collectionSave->NewCards.empty());

    // Leaving the tab and coming back fills the entries again, now without the mark.
    gallery.ChangeTab(1);
    gallery.ChangeTab(0);
    EXPECT_FALSE(ShownCard(gallery, 2000)->GetUICard()->m_newTag->ActiveSelf());
}

// Card 4003 is the only Gold card, so it sits on tab 2 and is not shown when the screen opens on
// Bronze. Its badge is read from the off look because that tab is not selected yet.
TEST_F(GalleryTest, NewCardOnALaterPageKeepsItsBadgeUntilShown)
{
    Collection().AddCardInstance("1", 4003);
    Gallery& gallery = Open();
    EXPECT_EQ(gallery.GetNumNewGalleryCards(2), 1);
    EXPECT_TRUE(gallery.m_galleryPushNodeOff[2]->ActiveSelf());
    EXPECT_EQ(gallery.m_galleryPushTextOff[2]->GetText(), "1");
    gallery.ChangeTab(2);
    EXPECT_EQ(gallery.GetNumNewGalleryCards(2), 0);
    EXPECT_FALSE(gallery.m_galleryPushNodeOff[2]->ActiveSelf());
}

TEST_F(GalleryTest, ShareHidesThePageControlsAndHudAndBringsThemBack)
{
    auto* share = SceneObject::Create("Share")->AddComponent<ShareStandIn>();
    Gallery& gallery = Open();
    gallery.GAShareScreenshotOnClick();
    Frames(2);
    // Stops the test here if no callback arrived, since calling an empty std::function throws.
    ASSERT_TRUE(share->m_finished);
    EXPECT_TRUE(gallery.m_googleBadge->ActiveSelf());
    EXPECT_FALSE(gallery.m_iosBadge->ActiveSelf());
    EXPECT_FALSE(gallery.m_pageControlNode->ActiveSelf());
    EXPECT_FALSE(m_hud->ShowNavigationHUD());
    EXPECT_FALSE(m_hud->ShowTopHUD());
    EXPECT_FALSE(m_hud->ShowEnergyBar());

    // The HUD flags return within the callback itself, while the badge and page controls are
    // checked only after two more frames.
    share->m_finished();
    EXPECT_TRUE(m_hud->ShowNavigationHUD());
    EXPECT_TRUE(m_hud->ShowTopHUD());
    EXPECT_TRUE(m_hud->ShowEnergyBar());
    Frames(2);
    EXPECT_FALSE(gallery.m_googleBadge->ActiveSelf());
    EXPECT_TRUE(gallery.m_pageControlNode->ActiveSelf());
}

}  // namespace
