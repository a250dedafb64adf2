/*
 * Opens the achievements list over a live AchievementsManager and checks what its rows draw and
 * when its collect buttons claim. The fixture loads cards and both tables, installs its own record
 * and registers the screen; a test sets values on the record, calls Open and reads the rows. A
 * value changed after that is followed by RefreshAchievement before the row is read again. The
 * claim tests create a UIAnimSequenceManager before the click, because the collect sequence runs
 * there.
 */
#include "menus/achievements/AchievementsScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/ui/LocaliseText.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/tables/AchievementsDataResource.h"
#include "gamedata/tables/GalleryAchievementsDataResource.h"
#include "gamedata/testing/CardModelFixture.h"
#include "rules/achievements/AchievementsManager.h"
#include "economy/testing/BuiltInClips.h"
#include "gamedata/cards/CardCollectionSave.h"

namespace {

// "win_daily_cup": silver and gold, then gold alone, then friend points alone; "gift_energy" counts
// without progress; "finish_in_tier" has a first target of 1 and a singular key.
constexpr const char* ACHIEVEMENTS = R"(<achievements>
  <achievement id="win_daily_cup" name_string_id="ACH_CUP" description_string_id="ACH_CUP_DESC"
    custom_progression="0" t0_target="2" t0_vc="1500" t0_pc="5" t1_target="1200" t1_pc="20" t2_target="1300"
    t2_fp="10" t3_target="1400" t4_target="1500"/>
  <achievement id="gift_energy" name_string_id="ACH_GIFT" description_string_id="ACH_GIFT_DESC"
    custom_progression="1" t0_target="3" t0_fp="25" t1_target="4" t2_target="5" t3_target="6" t4_target="7"/>
  <achievement id="reach_fame_level" name_string_id="ACH_FAME" description_string_id="ACH_FAME_DESC"
    custom_progression="0" t0_target="5" t0_vc="100" t1_target="10" t2_target="15" t3_target="20" t4_target="25"/>
  <achievement id="finish_in_tier" name_string_id="ACH_TIER" description_string_id="ACH_TIER_DESC"
    description_string_id_singular="ACH_TIER_DESC_1" custom_progression="0" t0_target="1" t0_vc="10"
    t1_target="2" t2_target="3" t3_target="4" t4_target="5"/>
</achievements>)";

/// The list opened over the card model fixture's cards, with this table and the fixture's gallery
/// table (10, 25 and 50 cards).
class AchievementsScreenTest : public ::testing::Test
{
protected:
    // The steps build on each other: the XML goes into the table store before Allocate, and the
    // record gets its tables and cards before Reset. Install and Register come last, so the screen
    // can only open over a complete record.
    AchievementsScreenTest()
    {
        menus::testing::InstallBuiltInClips({AchievementsPopulator::CLIPS});
        m_cards.Database().Load();
        m_cards.m_tables.AddResource(AchievementsDataResource::TABLE_NAME, ACHIEVEMENTS);
        m_cards.m_tables.AddResource(GalleryAchievementsDataResource::TABLE_NAME,
                                     DataTableFixture::ReadFixture("gallery_achievements_data.xml"));
        m_table.Allocate();
        m_gallery.Allocate();
        m_collection = engine::SceneObject::Create("Collection")->AddComponent<CardCollection>();
        m_collection->SetCardCollectionSave(m_seen);
        m_record.SetTables(&m_table, &m_gallery, m_cards.m_items.get());
        m_record.SetCards(&m_cards.Database(), m_collection);
        m_record.Reset();
        AchievementsManager::Install(&m_record);
        AchievementsPopulator::Register();
    }
    // The installed pointer refers to a member of this fixture. The destructor body runs before
    // members are destroyed, so the pointer is cleared while the record still exists.
    ~AchievementsScreenTest() override { AchievementsManager::Install(nullptr); }

    // Runs two frames after loading, before the tests read any row. Whatever the first drawing
    // should show, such as an achievement value, has to be set before this call.
    AchievementsPopulator& Open()
    {
        engine::SceneManager::LoadScene(AchievementsPopulator::SCENE_NAME, engine::LoadSceneMode::Additive);
        m_engine.Step(1.0f / 60.0f);
        m_engine.Step(1.0f / 60.0f);
        m_screen = engine::Object::FindObjectOfType<AchievementsPopulator>();
        EXPECT_NE(m_screen, nullptr);
        return *m_screen;
    }

    // Finds a row by id, since the screen's order differs from the table's. Needs Open first, as
    // m_screen is null until then. An unknown id records a failure and still returns the first
    // row, because a reference must be returned.
    AchievementTemplete& Row(const std::string& id)
    {
        for (const auto& row : m_screen->m_achievements)
            if (row.Get()->Id() == id)
                return *row.Get();
        ADD_FAILURE() << "no row " << id;
        return *m_screen->m_achievements.front().Get();
    }

    // Level names count from 1 and the table's tiers from 0, so level_1 is the mark of tier 0.
    static std::vector<bool> Marks(AchievementTemplete& row)
    {
        std::vector<bool> full;
        for (int level = 1; level <= 5; ++level)
            full.push_back(AchievementTemplete::GetFirstChildWithTag(
                               "full", AchievementTemplete::GetFirstChildWithTag("level_" + std::to_string(level),
                                                                                row.m_tierlevels.Get()))
                               ->ActiveSelf());
        return full;
    }
    static bool Playing(AchievementTemplete& row, const std::string& clip)
    {
        return row.m_uiAnimComp->IsAnimationPlaying(clip);
    }
    static std::string Progress(AchievementTemplete& row) { return row.m_progressText->GetText(); }
    static float Bar(AchievementTemplete& row) { return row.m_progressBar->GetTransform()->LocalScale().x; }

    // Completion has to come first: a claim on an unfinished tier is refused and leaves the tier
    // where it was.
    void ClaimTier(const std::string& id)
    {
        m_record.SetAchievementComplete(id);
        m_record.ClaimAchievementTierReward(id);
    }

    // Members are destroyed in reverse order, so the record goes before the tables, cards and save
    // it was given, and the engine and this capture go last.
    engine::testing::ConsoleCapture m_console;
    engine::Engine m_engine;
    CardModelFixture m_cards;
    AchievementsDataResource m_table;
    GalleryAchievementsDataResource m_gallery;
    std::shared_ptr<CardCollectionSave> m_seen = std::make_shared<CardCollectionSave>();
    CardCollection* m_collection = nullptr;
    AchievementsManager m_record;
    AchievementsPopulator* m_screen = nullptr;
};

// The table's order is win_daily_cup, gift_energy, reach_fame_level, finish_in_tier. The first and
// third entries swap and the others are not shifted, so gift_energy stays second.
TEST_F(AchievementsScreenTest, TheFameAchievementIsFirstAndTheFirstTakesItsPlace)
{
    Open();
    std::vector<std::string> ids;
    for (const auto& row : m_screen->m_achievements)
        ids.push_back(row.Get()->Id());
    ids.resize(4);
    EXPECT_EQ(ids, (std::vector<std::string>{"reach_fame_level", "gift_energy", "win_daily_cup", "finish_in_tier"}));
    EXPECT_TRUE(m_screen->galleryAchievement->m_isGallery);
    EXPECT_FALSE(AchievementTemplete::GetFirstChildWithTag("debug", m_screen->galleryAchievement->GetSceneObject())->ActiveSelf());
}

TEST_F(AchievementsScreenTest, ARowShowsItsTierRewardProgressAndMarks)
{
    m_record.SetAchievementValue("win_daily_cup", 1);
    Open();
    AchievementTemplete& cup = Row("win_daily_cup");
    EXPECT_EQ(cup.m_headingText->Key(), "ACH_CUP");
    EXPECT_EQ(cup.m_descriptionText->Key(), "ACH_CUP_DESC");
    ASSERT_EQ(cup.m_descriptionText->Replacements().size(), 1u);
    EXPECT_EQ(cup.m_descriptionText->Replacements()[0].Tag, "%s");
    EXPECT_EQ(cup.m_descriptionText->Replacements()[0].Value, "2");
    EXPECT_TRUE(Playing(cup, AchievementTemplete::ACTIVE_ANIMATION));
    EXPECT_EQ(Progress(cup), "1/2");
    EXPECT_FLOAT_EQ(Bar(cup), 0.5f);
    // Silver comes first, as the claim gives it; no card counts show.
    EXPECT_TRUE(cup.m_cash->ActiveSelf());
    // Tier 0 also pays 5 gold, but a row shows one reward at a time.
    EXPECT_FALSE(cup.m_gold->ActiveSelf() || cup.m_cardCoin->ActiveSelf() || cup.m_card->ActiveSelf());
    EXPECT_EQ(cup.m_rewardTexts[0]->GetText(), "1,500");
    EXPECT_EQ(Marks(cup), (std::vector<bool>{false, false, false, false, false}));

    // The value now meets the target of 2 with nothing claimed: the mark fills and the key gains
    // _DONE on completion, not on collection.
    m_record.SetAchievementValue("win_daily_cup", 2);
    cup.RefreshAchievement();
    EXPECT_TRUE(Playing(cup, AchievementTemplete::TIER_COMPLETE_ANIMATION));
    EXPECT_EQ(cup.m_descriptionText->Key(), "ACH_CUP_DESC_DONE");
    EXPECT_EQ(Marks(cup), (std::vector<bool>{true, false, false, false, false}));

    m_record.ClaimAchievementTierReward("win_daily_cup");
    cup.RefreshAchievement();
    EXPECT_TRUE(cup.m_gold->ActiveSelf()) << "gold alone";
    EXPECT_EQ(cup.m_rewardTexts[0]->GetText(), "20");
    // A claim does not reset the value: the 2 carries over and counts against tier 1's target of
    // 1,200.
    EXPECT_EQ(Progress(cup), "2/1,200");
    ClaimTier("win_daily_cup");
    cup.RefreshAchievement();
    EXPECT_FALSE(cup.m_reward->ActiveSelf()) << "friend points have no icon";

    AchievementTemplete& gift = Row("gift_energy");
    // gift_energy has custom_progression 1, so the text is 0/1 although its first target is 3.
    EXPECT_EQ(Progress(gift), "0/1");
    EXPECT_FLOAT_EQ(Bar(gift), 0.0f);
}

// Five claims use up tiers 0 to 4. They happen before Open, so this checks the first drawing of a
// finished row, not a refresh.
TEST_F(AchievementsScreenTest, AFinishedAchievementShowsEveryMarkAndNoRewardOrProgress)
{
    for (int tier = 0; tier < 5; ++tier)
        ClaimTier("reach_fame_level");
    ASSERT_TRUE(m_record.GetAchievementComplete("reach_fame_level"));
    Open();
    AchievementTemplete& fame = Row("reach_fame_level");
    EXPECT_EQ(Marks(fame), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_TRUE(Playing(fame, AchievementTemplete::COMPLETE_ANIMATION));
    EXPECT_EQ(fame.m_descriptionText->Key(), AchievementTemplete::COMPLETE_KEY);
    EXPECT_FALSE(fame.m_reward->ActiveSelf());
    EXPECT_FALSE(fame.m_progress->ActiveSelf());
}

// With a target of 1 the row takes the singular key, and _DONE is added to that key rather than to
// the plural one.
TEST_F(AchievementsScreenTest, ASingularDescriptionGetsDoneOnlyWhenItsTierIsComplete)
{
    Open();
    AchievementTemplete& tier = Row("finish_in_tier");
    EXPECT_EQ(tier.m_descriptionText->Key(), "ACH_TIER_DESC_1");
    m_record.SetAchievementValue("finish_in_tier", 1);
    tier.RefreshAchievement();
    EXPECT_EQ(tier.m_descriptionText->Key(), "ACH_TIER_DESC_1_DONE");
}

TEST_F(AchievementsScreenTest, TheCollectSequenceClaimsBetweenItsAnimations)
{
    auto* sequences = engine::SceneObject::Create("Sequences")->AddComponent<UIAnimSequenceManager>();
    m_record.SetAchievementValue("win_daily_cup", 2);
    Open();
    AchievementTemplete& cup = Row("win_daily_cup");
    const std::string before = Progress(cup);
    cup.OnAchievementCollectClick();
    const std::shared_ptr<UIAnimSequence> sequence = sequences->GetSequenceByName("achievement_collect");
    ASSERT_NE(sequence, nullptr);
    EXPECT_TRUE(Playing(cup, "achievement_claim_reward"));
    EXPECT_EQ(m_record.GetAchievementCurrentTier("win_daily_cup"), 0);
    sequence->UpdateSequence(0.31f);
    EXPECT_EQ(m_record.GetAchievementCurrentTier("win_daily_cup"), 0);
    EXPECT_EQ(Progress(cup), before);
    sequence->UpdateSequence(0.31f);
    EXPECT_EQ(m_record.GetAchievementCurrentTier("win_daily_cup"), 1);
    EXPECT_NE(Progress(cup), before) << "the row is redrawn after its claim";
    EXPECT_TRUE(Playing(cup, "achievement_new_tier"));

    // The gallery row claims the gallery tier.
    for (int card = 0; card < 10; ++card)
        m_seen->CardsSeen.insert(m_cards.Database().Card_list()[static_cast<std::size_t>(card)]->GetID());
    // Both rows name their sequence achievement_collect, so the manager is cleared to keep the
    // next lookup from finding the earlier one.
    sequences->Clear();
    m_screen->galleryAchievement.Get()->OnAchievementCollectClick();
    const std::shared_ptr<UIAnimSequence> second = sequences->GetSequenceByName("achievement_collect");
    ASSERT_NE(second, nullptr);
    second->UpdateSequence(0.31f);
    second->UpdateSequence(0.31f);
    EXPECT_EQ(m_record.GetGalleryAchievementTierCollected(), 1);
}

// A claim already started must not depend on its row staying alive, or closing the list during the
// clips would lose the reward.
TEST_F(AchievementsScreenTest, AClaimWhoseRowClosesDuringItsClipsStillClaims)
{
    auto* sequences = engine::SceneObject::Create("Sequences")->AddComponent<UIAnimSequenceManager>();
    m_record.SetAchievementValue("win_daily_cup", 2);
    Open();
    AchievementTemplete& cup = Row("win_daily_cup");
    cup.OnAchievementCollectClick();
    const std::shared_ptr<UIAnimSequence> sequence = sequences->GetSequenceByName("achievement_collect");
    ASSERT_NE(sequence, nullptr);
    // The rows go with the screen, so cup and m_screen must not be used from here on; the rest
    // reads only the sequence and the record.
    engine::Object::DestroyImmediate(m_screen->GetSceneObject());
    sequence->UpdateSequence(0.31f);
    sequence->UpdateSequence(0.31f);
    EXPECT_EQ(m_record.GetAchievementCurrentTier("win_daily_cup"), 1);
}

// The list has no pointer layout yet, so the taps are the collect button's own presses, which like
// a tap do nothing on a button that is not interactable.
TEST_F(AchievementsScreenTest, ADoubleTapOnCollectPaysOneTierAndLeavesTheNextOnOffer)
{
    engine::SceneObject::Create("Sequences")->AddComponent<UIAnimSequenceManager>();
    // Past the targets of tiers 0 and 1: each claim opens the next tier complete.
    m_record.SetAchievementValue("win_daily_cup", 1250);
    Open();
    AchievementTemplete& cup = Row("win_daily_cup");
    engine::Transform* collect = cup.GetSceneObject()->GetTransform()->Find("CollectButton");
    ASSERT_NE(collect, nullptr);
    engine::ui::Button* button = collect->GetSceneObject()->GetComponent<engine::ui::Button>();
    button->Press();
    m_engine.Step(1.0f / 60.0f);
    // This press lands one frame after the first, while the clips still run. If it counted, tier
    // 1, already complete at 1,250 of 1,200, would be paid as well.
    button->Press();
    // 120 frames of 1/60 s make 2 s, well past the 0.62 s within which a collect sequence claims,
    // so a second claim would have shown by the checks below.
    for (int i = 0; i < 120; ++i)
        m_engine.Step(1.0f / 60.0f);
    EXPECT_EQ(m_record.GetAchievementCurrentTier("win_daily_cup"), 1);
    EXPECT_TRUE(m_record.GetAchievementTierComplete("win_daily_cup")) << "tier 1 waits for its own tap";
}

// Asks the record directly without opening the list, so the refusal is shown to come from the
// manager and not from a disabled button.
TEST_F(AchievementsScreenTest, AClaimOfATierNotCompleteIsRefusedAndLogged)
{
    m_record.SetAchievementValue("win_daily_cup", 1);
    EXPECT_FALSE(m_record.ClaimAchievementTierReward("win_daily_cup"));
    EXPECT_EQ(m_record.GetAchievementCurrentTier("win_daily_cup"), 0);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "is not complete"));
    // Both refusals log the same words. Without this the first warning would satisfy the second
    // check.
    m_console.Clear();
    EXPECT_FALSE(m_record.ClaimAchievementTierRewardGallery()) << "no card seen";
    EXPECT_EQ(m_record.GetGalleryAchievementTierCollected(), 0);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "is not complete"));
}

// Four seen cards against a first target of 10 give 4/10 and a bar scale of 0.4. This row shows a
// card holder in place of the tier marks.
TEST_F(AchievementsScreenTest, TheGalleryRowCountsSeenCardsAgainstItsTier)
{
    for (int card = 0; card < 4; ++card)
        m_seen->CardsSeen.insert(m_cards.Database().Card_list()[static_cast<std::size_t>(card)]->GetID());
    Open();
    AchievementTemplete& gallery = *m_screen->galleryAchievement.Get();
    EXPECT_EQ(gallery.m_headingText->Key(), AchievementTemplete::GALLERY_NAME_KEY);
    EXPECT_EQ(gallery.m_descriptionText->Key(), AchievementTemplete::GALLERY_DESCRIPTION_KEY);
    EXPECT_EQ(gallery.m_descriptionText->Replacements()[0].Value, "10");
    EXPECT_FALSE(gallery.m_tierlevels->ActiveSelf());
    EXPECT_TRUE(gallery.m_cardHolder->ActiveSelf());
    // ActiveSelf covers only the object itself, so the parent is checked too: an inactive parent
    // would hide the holder.
    EXPECT_TRUE(gallery.m_cardHolder->GetTransform()->Parent()->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Progress(gallery), "4/10");
    EXPECT_FLOAT_EQ(Bar(gallery), 0.4f);
    EXPECT_TRUE(Playing(gallery, std::string(AchievementTemplete::ACTIVE_ANIMATION) + "_gallery"));
}

}  // namespace
