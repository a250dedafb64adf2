/*
 * Runs the sort popup over a lazy grid of three numbered records and checks what a confirm leaves
 * in the team manager, the player profile, the grid and the saved store. The popup tests first set
 * the sort they start from and then call OpenOver, which goes to the screen, fills the grid and
 * opens the popup, in that order, because grid and popup both read the team manager as they start.
 * Listeners write into one log, which shows the order of the events in a confirm.
 */
#include "app/cards/CardSortManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/animation/testing/UIAnimTestScene.h"
#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "app/cards/GridLayoutPages.h"
#include "app/testing/ShellTestScene.h"
#include "engine/SceneManager.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/teams/TeamManager.h"
#include "platform/audio/NativeAudio.h"
#include "store/KeyValueStorage.h"
#include "storage/profile/CloudSaveManager.h"

using engine::SceneObject;
using Tarnby::Core::Storage::KeyValueStorage;

namespace {

// Records ordered by their value; the widgets are plain boxes.
struct Box : AwakeningTarget
{
    // A box is made for the lazy grid without arguments, so its parent comes through this static,
    // which must be set before the grid is set up.
    static inline engine::Transform* s_parent = nullptr;
    Box()
    {
        SceneObject* object = engine::ui::CreateUIObject("box", s_parent);
        dynamic_cast<engine::ui::RectTransform*>(object->GetTransform())->SetSizeDelta({100, 100});
        Widget = engine::Ref<SceneObject>(object);
    }
};

struct Valued : LazyChild
{
    explicit Valued(int value) : m_value(value) { SetAwakeningTargetType<Box>(); }
    // The value becomes the object's name, which is how Shown reads the order on the page.
    void UpdateAwakeningTarget(AwakeningTarget& target) override { target.Widget->SetName(std::to_string(m_value)); }
    int m_value;
};

struct ByValue : LazyChildrenComparers::LazyChildComparer
{
    int Compare(const LazyChild& x, const LazyChild& y) const override
    {
        // The casts hold because every record added to these grids is a Valued. Descending swaps
        // the operands: 3 against 1 gives 1 - 3 = -2, so 3 goes first.
        const int a = static_cast<const Valued&>(x).m_value;
        const int b = static_cast<const Valued&>(y).m_value;
        return Descending ? b - a : a - b;
    }
};

struct PriceOnly : LazyChildrenComparers
{
    // Only the price order has a comparer, so under another sort, such as attack, the records keep
    // the order they were added in.
    PriceOnly() { CompareCardByPrice = std::make_unique<ByValue>(); }
};

}  // namespace

// A card screen with a lazy grid of three records under the sort popup; the profile is kept in a
// store of the test's own.
class CardSortManagerTest : public ShellTestScene
{
protected:
    CardSortManagerTest()
    {
        for (const char* scene : {"SellMenu", "FeedMenu", "CardSortPopup"})
            engine::SceneManager::RegisterScene(scene, [](engine::Scene) {});
        // A store built earlier would keep its folder, so it is closed before the settings change
        // and the next use builds one in the temporary folder.
        KeyValueStorage::Dispose();
        Tarnby::Core::Storage::KeyValueStorageSettings settings;
        settings.m_folder = m_folder.Path();
        KeyValueStorage::SetSettings(settings);
        NativeAudio::SetSystem(m_audio);
        m_shell->AddComponent<AudioManager>();
        m_teams = m_shell->AddComponent<TeamManager>();
        m_saves = m_shell->AddComponent<CloudSaveManager>();
        m_saves->SetLocalProfile(std::make_unique<CloudSaveManager::Profile>(std::int64_t{42}));
        // The events are static and outlive the fixture; tagging the listeners with this lets the
        // destructor remove them before m_log goes.
        CardSortManager::BeforeSortChanged.Add([this] { m_log.push_back("before"); }, this);
        CardSortManager::OnSortChanged.Add([this] { m_log.push_back("after"); }, this);
        GridLayoutPages::ChildrenSorted.Add([this] { m_log.push_back("sorted"); }, this);
    }
    ~CardSortManagerTest() override
    {
        CardSortManager::BeforeSortChanged.RemoveAllOf(this);
        CardSortManager::OnSortChanged.RemoveAllOf(this);
        GridLayoutPages::ChildrenSorted.RemoveAllOf(this);
        LazyChild::ChildrenPerAwakeningTarget().clear();
        NativeAudio::SetSystem(nullptr);
        KeyValueStorage::Dispose();
        // The folder goes with the test; the next store is built where the defaults say.
        KeyValueStorage::SetSettings(Tarnby::Core::Storage::KeyValueStorageSettings());
    }

    /// Goes to the screen, sets its grid up and opens the popup over it.
    void OpenOver(const std::string& screen)
    {
        GoTo(screen);
        SceneObject* object = engine::ui::CreateUIObject("Grid");
        dynamic_cast<engine::ui::RectTransform*>(object->GetTransform())->SetSizeDelta({300, 100});
        m_grid = object->AddComponent<GridLayoutPages>();
        m_grid->sortImage = engine::Ref<engine::ui::Image>(engine::ui::CreateUIObject("GridArrow")->AddComponent<engine::ui::Image>());
        Box::s_parent = object->GetTransform();
        // Neither rising nor falling, so a sort in either direction changes the order.
        for (const int value : {2, 3, 1})
            m_grid->AddLazyChild(std::make_shared<Valued>(value));
        m_grid->SetLazyChildrenComparers(std::make_shared<PriceOnly>());
        m_grid->SetupLazyGrid();

        // The popup scene registered by the fixture is empty: showing it gives the confirm
        // something to close, and the component under test is built by hand afterwards, once the
        // grid exists for its Start to find.
        m_manager->ShowPopup("CardSortPopup");
        Frames(3);
        m_popup = engine::ui::CreateUIObject("SortPopup")->AddComponent<CardSortManager>();
        for (int i = 0; i < 9; ++i)
            m_popup->m_OnButtons.emplace_back(AnimatedObject("on" + std::to_string(i), CardSortManager::SHEEN_CLIP, 1.0f)->GetSceneObject());
        m_popup->m_SortingDirectionImage =
            engine::Ref<engine::ui::Image>(engine::ui::CreateUIObject("Arrow")->AddComponent<engine::ui::Image>());
        // Lets Start run, which picks the button of the current sort; sounds made up to here are
        // then dropped.
        Frames(1);
        m_audio->m_played.clear();
    }
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> names;
        for (const auto& child : m_grid->ChildrenInPage())
            names.push_back(child->Name());
        return names;
    }
    const CloudSaveManager::Profile& Profile() const { return *m_saves->LocalProfile(); }
    static float ScaleX(const engine::Ref<engine::ui::Image>& image) { return image->GetTransform()->LocalScale().x; }
    bool Sheen(int button) const
    {
        return m_popup->m_OnButtons[static_cast<std::size_t>(button)]->GetComponent<UIAnimationComp>()->IsAnimationPlaying(
            CardSortManager::SHEEN_CLIP);
    }

    engine::testing::TempFolder m_folder;
    std::shared_ptr<RecordingAudioSystem> m_audio = std::make_shared<RecordingAudioSystem>();
    TeamManager* m_teams = nullptr;
    CloudSaveManager* m_saves = nullptr;
    GridLayoutPages* m_grid = nullptr;
    CardSortManager* m_popup = nullptr;
    std::vector<std::string> m_log;
};

TEST_F(CardSortManagerTest, AConfirmStoresTheScreensChoiceSavesItAndReSortsInPlace)
{
    // SortAttack is button 0 and SortPrice button 5, which gives the numbers expected below for
    // the buttons and the stored sort.
    m_teams->SellSort = CardSort::SortAttack;
    m_teams->SellSortDirection = 0;
    OpenOver("SellMenu");
    EXPECT_EQ(m_teams->CurrentSort(), CardSort::SortAttack);  // the grid took the screen's pair
    EXPECT_EQ(m_popup->SelectedButtonId(), 0);
    EXPECT_TRUE(m_popup->m_OnButtons[0]->ActiveSelf());
    EXPECT_FALSE(m_popup->m_OnButtons[5]->ActiveSelf());
    EXPECT_FLOAT_EQ(ScaleX(m_popup->m_SortingDirectionImage), 1.2f);
    ASSERT_TRUE(m_manager->IsPopupVisible());

    m_popup->SelectButton(static_cast<int>(CardSort::SortPrice));
    EXPECT_TRUE(Sheen(5));
    EXPECT_FALSE(Sheen(0));
    EXPECT_TRUE(m_popup->m_OnButtons[5]->ActiveSelf());
    EXPECT_FALSE(m_popup->m_OnButtons[0]->ActiveSelf());
    m_popup->SelectDirection();
    EXPECT_FLOAT_EQ(ScaleX(m_popup->m_SortingDirectionImage), -1.2f);
    EXPECT_EQ(m_teams->SellSortDirection, 1);
    EXPECT_EQ(Profile().Find("sell_sort_direction"), nullptr);  // nothing stored before the confirm
    EXPECT_EQ(Shown(), (std::vector<std::string>{"2", "3", "1"}));

    m_popup->ConfirmSortSelection();
    EXPECT_EQ(m_teams->SellSort, CardSort::SortPrice);
    EXPECT_EQ(m_teams->SellSortDirection, 1);
    EXPECT_EQ(Profile().GetInt("sell_sort"), 5);
    EXPECT_EQ(Profile().GetInt("sell_sort_direction"), 1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"before", "sorted", "after"}));
    // Direction 1 sorts downwards, so 2, 3, 1 becomes 3, 2, 1.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FLOAT_EQ(ScaleX(m_grid->sortImage), -1.0f);
    EXPECT_NE(KeyValueStorage::GetValue("DWK:up", Tarnby::Core::Storage::Value(std::string())).ToText().find("sell_sort_direction"), std::string::npos);
    // One press each for the sort button, the direction and the confirm.
    const std::string press(AudioConstants::SFX_MENU_BUTTON_PRESS);
    EXPECT_EQ(m_audio->m_played, (std::vector<std::string>{press, press, press}));  // the opening choice is silent
    Frames(3);
    EXPECT_FALSE(m_manager->IsPopupVisible());
}

TEST_F(CardSortManagerTest, AnUntouchedConfirmStoresTheSortAloneAndTwoFlipsCancelOut)
{
    m_teams->FeedSort = CardSort::SortLevel;
    m_teams->FeedSortDirection = 1;
    OpenOver("FeedMenu");
    m_popup->ConfirmSortSelection();
    EXPECT_EQ(Profile().GetInt("feed_sort"), static_cast<int>(CardSort::SortLevel));
    // The direction button was not pressed, so its key stayed empty and the confirm passed the
    // direction over.
    EXPECT_EQ(Profile().Find("feed_sort_direction"), nullptr);

    // A new popup starts without a direction key again. The flips take the direction from 1 to 0
    // and back to 1, and that 1 is stored because the button was used.
    OpenOver("FeedMenu");
    m_popup->SelectDirection();
    m_popup->SelectDirection();
    m_popup->ConfirmSortSelection();
    EXPECT_EQ(m_teams->FeedSortDirection, 1);
    EXPECT_EQ(Profile().GetInt("feed_sort_direction"), 1);
}

TEST_F(CardSortManagerTest, AnyOtherScreenWritesThePlayerSelectKeysAndOnlyTheCurrentPair)
{
    m_teams->SellSort = CardSort::SortAttack;
    m_teams->CurrentSort(CardSort::SortName);
    // This screen has no entry of its own among the sort screens, so no per-screen field is
    // written: SellSort keeps attack while the current sort moves from name to rank.
    OpenOver("LeaderboardMenu");
    m_popup->SelectButton(static_cast<int>(CardSort::SortRank));
    m_popup->SelectDirection();
    m_popup->ConfirmSortSelection();
    EXPECT_EQ(m_teams->CurrentSort(), CardSort::SortRank);
    EXPECT_EQ(m_teams->CurrentDirection(), 1);
    EXPECT_EQ(m_teams->SellSort, CardSort::SortAttack);
    EXPECT_EQ(Profile().GetInt("players_select"), static_cast<int>(CardSort::SortRank));
    EXPECT_EQ(Profile().GetInt("players_select_direction"), 1);
}

TEST_F(CardSortManagerTest, TheGridReadsTheSortOfTheScreenBeingLoaded)
{
    m_teams->FeedSort = CardSort::SortNewest;
    m_teams->FeedSortDirection = 1;
    // The screen is still being loaded and no popup is open, yet the grid must already take its
    // sort and direction from that screen's pair.
    m_manager->LoadTimeToMeasure("FeedMenu");
    SceneObject* object = engine::ui::CreateUIObject("Grid");
    auto* grid = object->AddComponent<GridLayoutPages>();
    grid->SetupSort();
    EXPECT_EQ(grid->CurrentSort(), CardSort::SortNewest);
    EXPECT_EQ(m_teams->CurrentSort(), CardSort::SortNewest);
    EXPECT_EQ(m_teams->CurrentDirection(), 1);
}
