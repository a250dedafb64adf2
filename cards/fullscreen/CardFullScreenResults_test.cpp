#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/animation/UIAnimationManager.h"
#include "app/cards/CardLargeRenderer.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/UIInventoryCard.h"
#include "app/cards/UILargeCard.h"
#include "app/navigation/UITransitionManager.h"
#include "cards/fullscreen/CardFullScreenPopulator.h"
#include "cards/fullscreen/CardFullScreenScene.h"
#include "cards/fullscreen/SmallCardsRenderer.h"
#include "core/json/Json.h"
#include "engine/Animator.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/Resources.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/NativeDevice.h"

namespace {

using engine::SceneObject;

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An evolution chain 100 → 101 → 120 and a single card 300.
const std::vector<DeckModelFixture::TestCard> CARDS = {{100, 0, 101}, {101, 1, 120}, {120, 20, -1}, {300, 0, -1}};
constexpr int MAX_FRAMES = 3000;

class CardFullScreenResultsTest : public ::testing::Test
{
protected:
    CardFullScreenResultsTest()
    {
        m_fixture.ReadRecords("", "", "");
        SceneObject* managers = SceneObject::Create("UIManagers");
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<UIAnimSequenceManager>();
        CardTemplates::Register();
        const std::filesystem::path clips = std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources" / "UIAnim" / "CardFullScreen";
        engine::Resources::AddText(std::string(CardFullScreenScene::CLIP_ASSET), ReadFile(clips / "Card.json"));
        engine::Resources::AddText(std::string(CardFullScreenScene::STAR_BURST_CLIP_ASSET), ReadFile(clips / "StarBurst.json"));
        engine::App::SetContentPath(std::filesystem::path(DWK_SOURCE_DIR) / "content");
        CardFullScreenScene::Register();
        m_transitions = SceneObject::Create("Transitions")->AddComponent<UITransitionManager>();
        m_teams = SceneObject::Create("Teams")->AddComponent<TeamManager>();
        m_device->GetFacts().m_iso3Country = "FRA";
        NativeDevice::Set(m_device);
    }
    ~CardFullScreenResultsTest() override
    {
        NativeDevice::Set(nullptr);
        engine::App::SetContentPath({});
    }

    std::shared_ptr<CardInstance> Card(int id, int level, int exp = 0)
    {
        std::shared_ptr<CardInstance> card = m_fixture.m_model.Database().InstantiateCard(id, "5", level);
        card->SetExp(exp);
        return card;
    }
    int Span(const CardInstance& card, int level)
    {
        return TeamManager::GetCumulativeXPToReachLevel(card, level + 1) - TeamManager::GetCumulativeXPToReachLevel(card, level);
    }
    void Frames(int count, const std::function<void()>& each = {})
    {
        for (int i = 0; i < count; ++i) {
            engine::Engine::Current()->Step(1.0f / 60.0f);
            if (each)
                each();
        }
    }
    /// Frames until the team manager's mode is back to none; false when it never is.
    bool RunToEnd(const std::function<void()>& each = {})
    {
        for (int i = 0; i < MAX_FRAMES; ++i) {
            if (m_teams->GetFullcreenMode() == FULLSCREEN_MODE::FULLSCREEN_NONE)
                return true;
            Frames(1, each);
        }
        return false;
    }
    std::vector<engine::Ref<SceneObject>> Consumed(int count)
    {
        std::vector<engine::Ref<SceneObject>> widgets;
        SceneObject* screen = SceneObject::Create("Screen");
        for (int i = 0; i < count; ++i) {
            SceneObject* widget = SceneObject::Create("Item" + std::to_string(i), screen->GetTransform());
            widget->AddComponent<UIInventoryCard>()->InventoryID = 20;
            widgets.emplace_back(widget);
        }
        return widgets;
    }
    CardFullScreenPopulator* Open()
    {
        m_transitions->ShowPopup(CardFullScreenPopulator::SCENE_NAME);
        Frames(2);
        return engine::Object::FindObjectOfType<CardFullScreenPopulator>();
    }
    CardFullScreenPopulator* OpenFeed(const std::shared_ptr<CardInstance>& before, const std::shared_ptr<CardInstance>& after, int consumed)
    {
        m_teams->SetPreviousCardInstance(*before);
        m_teams->SetCurrentFeedCardInstance(after);
        m_teams->FeedCardNodes = Consumed(consumed);
        m_teams->SetFullscreenCardFeed();
        return Open();
    }
    static UIAnimationComp* Animations(CardFullScreenPopulator& popup) { return popup.m_cardInfo->m_animComponent.Get(); }

    engine::testing::ConsoleCapture m_console;
    DeckModelFixture m_fixture{CARDS};
    UITransitionManager* m_transitions = nullptr;
    TeamManager* m_teams = nullptr;
    std::shared_ptr<DesktopDevice> m_device = std::make_shared<DesktopDevice>();
};

TEST_F(CardFullScreenResultsTest, AFeedWithoutALevelGainedAnimatesOnlyTheBarFromTheOldToTheNewProgress)
{
    const auto before = Card(101, 3, 1);
    const auto after = Card(101, 3, 5);
    CardFullScreenPopulator* popup = OpenFeed(before, after, 1);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->FeedSides().empty()) << "one consumed card gives no side step";
    EXPECT_TRUE(popup->m_feedEffect->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(popup->m_smallCardsRenderer->GetMaterial(0)->GetTexture(CardLargeRenderer::BASE_MAP),
              popup->m_smallCardsRenderer->GetRenderTexture(0))
        << "the first consumed card shows in the start state";
    EXPECT_TRUE(m_teams->FeedCardNodes.empty());

    ASSERT_GT(Span(*before, 3), 5);
    const float oldFill = 1.0f / static_cast<float>(Span(*before, 3));
    const float newFill = 5.0f / static_cast<float>(Span(*before, 3));
    bool bumped = false;
    float lowest = 2.0f, highest = -1.0f;
    ASSERT_TRUE(RunToEnd([&] {
        bumped = bumped || Animations(*popup)->IsAnimationPlaying(CardFullScreenPopulator::LEVELUP_BUMP);
        if (popup->IsFeedEffectFinished()) {
            EXPECT_EQ(popup->m_level->GetText(), "3");
            lowest = std::min(lowest, popup->m_xpBar->FillAmount());
            highest = std::max(highest, popup->m_xpBar->FillAmount());
        }
    }));
    EXPECT_EQ(popup->RenderCounter(), 0);
    EXPECT_FALSE(bumped);
    EXPECT_NEAR(lowest, oldFill, 1e-4f);
    EXPECT_NEAR(highest, newFill, 1e-4f);
    EXPECT_FLOAT_EQ(popup->m_xpBar->FillAmount(), newFill);
    EXPECT_FALSE(popup->m_feedEffect->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(Animations(*popup)->IsAnimationPlaying(CardFullScreenPopulator::SHARE_IN));
    EXPECT_EQ(popup->m_cardInfo->GetCardInstance(), after);
    EXPECT_TRUE(popup->m_exitButton->IsInteractable());
}

TEST_F(CardFullScreenResultsTest, AFeedToTheMaximumLevelBumpsEachLevelCountsTheStatsUpAndEndsWithAFullBar)
{
    const auto before = Card(101, 2, 1);
    const int maxLevel = before->GetCardData().GetMaxLevel();
    const auto after = Card(101, maxLevel, 0);
    CardFullScreenPopulator* popup = OpenFeed(before, after, 3);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->FeedSides().size(), 2u) << "a step per consumed card after the first";
    for (int side : popup->FeedSides())
        EXPECT_TRUE(side >= 1 && side <= 3) << side;

    std::set<std::string> levels;
    int bumps = 0;
    bool bumping = false;
    ASSERT_TRUE(RunToEnd([&] {
        const bool now = Animations(*popup)->IsAnimationPlaying(CardFullScreenPopulator::LEVELUP_BUMP);
        bumps += now && !bumping ? 1 : 0;
        bumping = now;
        if (popup->IsFeedEffectFinished())
            levels.insert(popup->m_level->GetText());
    }));
    EXPECT_EQ(popup->RenderCounter(), 2);
    const int last = popup->FeedSides().back();
    EXPECT_EQ(popup->m_smallCardsRenderer->GetMaterial(last)->GetTexture(CardLargeRenderer::BASE_MAP),
              popup->m_smallCardsRenderer->GetRenderTexture(2));
    EXPECT_GE(bumps, 1);
    EXPECT_EQ(levels.size(), static_cast<std::size_t>(maxLevel - 1)) << "every level from 2 to the maximum shows";
    EXPECT_FLOAT_EQ(popup->m_xpBar->FillAmount(), 1.0f);
    EXPECT_EQ(popup->m_level->GetText(), std::to_string(maxLevel));
    EXPECT_EQ(popup->m_uILargeCard->m_attack->GetText(), std::to_string(after->GetStat(CardStat::StatAttack)));
}

TEST_F(CardFullScreenResultsTest, ASkipDuringTheFeedEffectJumpsToTheEndAndFinishesNextFrameWithoutTheShare)
{
    const auto before = Card(101, 2, 1);
    const auto after = Card(101, 5, 3);
    CardFullScreenPopulator* popup = OpenFeed(before, after, 3);
    ASSERT_NE(popup, nullptr);
    Frames(5);
    ASSERT_FALSE(popup->IsFeedEffectFinished());
    popup->GAFullscreenCardCloseOnClick();
    EXPECT_FALSE(popup->IsClosing());
    EXPECT_TRUE(popup->IsFeedEffectFinished());
    EXPECT_FALSE(popup->m_feedEffect->GetSceneObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(popup->m_xpBar->FillAmount(), 3.0f / static_cast<float>(Span(*before, 5)));
    EXPECT_EQ(popup->m_level->GetText(), "5");
    EXPECT_EQ(m_teams->GetFullcreenMode(), FULLSCREEN_MODE::FULLSCREEN_FEED);
    int finished = 0;
    const auto listener = CardFullScreenPopulator::FeedFinished.Add([&finished] { ++finished; });
    Frames(1);
    CardFullScreenPopulator::FeedFinished.Remove(listener);
    EXPECT_EQ(m_teams->GetFullcreenMode(), FULLSCREEN_MODE::FULLSCREEN_NONE);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Animations(*popup)->IsAnimationPlaying(CardFullScreenPopulator::SHARE_IN));
    EXPECT_EQ(popup->m_level->GetText(), "5");

    popup->GAFullscreenCardCloseOnClick();
    EXPECT_TRUE(popup->IsClosing()) << "with the result shown the exit closes";
}

TEST_F(CardFullScreenResultsTest, TheSkillRevealWaitsOnePointFourSecondsOrAFifthOfThatAfterASkip)
{
    // The chain's top evolution has one regular skill.
    for (const bool skip : {false, true}) {
        CardFullScreenPopulator* popup = OpenFeed(Card(101, 2, 1), Card(101, 3, 1), 1);
        ASSERT_NE(popup, nullptr);
        if (skip)
            popup->GAFullscreenCardCloseOnClick();
        for (int frame = 0; frame < MAX_FRAMES && !popup->IsFeedEffectFinished(); ++frame)
            Frames(1);
        ASSERT_FALSE(popup->m_skill0->ActiveSelf()) << skip;
        int frames = 0;
        while (!popup->m_skill0->ActiveSelf() && frames < MAX_FRAMES) {
            Frames(1);
            ++frames;
        }
        const float seconds = static_cast<float>(frames) / 60.0f;
        EXPECT_NEAR(seconds, skip ? 0.28f : 1.4f, 0.05f) << skip;
        EXPECT_FALSE(popup->m_skill1->ActiveSelf());
        m_transitions->ClosePopup(CardFullScreenPopulator::SCENE_NAME);
        Frames(2);
    }
}

class CardFullScreenEvolveTest : public CardFullScreenResultsTest
{
protected:
    CardFullScreenEvolveTest()
    {
        // The chain's stars: three evolutions.
        PatchCards([](JsonDictionary& record) { record.Set("max_evolution", "2"); });
    }
    void PatchCards(const std::function<void(JsonDictionary&)>& patch)
    {
        JsonValue table = JSON::Deserialise(m_fixture.m_cardDataText);
        for (JsonValue& record : table.AsDictionary()["DWKCardData"].AsList())
            patch(record.AsDictionary());
        m_fixture.m_cardDataText = JSON::Serialise(table, false, true);
        EXPECT_TRUE(m_fixture.m_model.Database().LoadFromText(m_fixture.m_cardDataText));
    }
    /// Card 100 evolves into 101, which joins the collection last.
    CardFullScreenPopulator* OpenEvolve(std::vector<std::pair<int, int>> items)
    {
        m_fixture.m_collection->AddCardInstance(Card(300, 1));
        m_evolved = Card(101, 1);
        m_fixture.m_collection->AddCardInstance(m_evolved);
        m_before = Card(100, 7);
        m_teams->m_feedBaseCardInstance = m_before;
        int count = 0;
        for (const auto& [item, amount] : items)
            count += amount;
        m_teams->EvoPopupCardIds = std::move(items);
        m_teams->EvoPopupCardNodes = Consumed(count);
        m_teams->SetFullscreenCardEvo();
        return Open();
    }
    std::shared_ptr<CardInstance> m_before;
    std::shared_ptr<CardInstance> m_evolved;
};

TEST_F(CardFullScreenEvolveTest, ThreeItemsShowOnlyTheirGroupWithTextureZeroAndASameSkillCardGoesFromTheCountToComplete)
{
    CardFullScreenPopulator* popup = OpenEvolve({{20, 2}, {21, 1}});
    ASSERT_NE(popup, nullptr);
    for (int group = 0; group < CardFullScreenPopulator::MAX_SMALL_CARDS; ++group)
        EXPECT_EQ(popup->m_evolveSmallCardsType[static_cast<std::size_t>(group)]->ActiveSelf(), group == 2) << group;
    SmallCardsRenderer& small = *popup->m_smallCardsRenderer;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(small.GetMaterial(i)->GetTexture(CardLargeRenderer::BASE_MAP), small.GetRenderTexture(0)) << i;
    EXPECT_EQ(small.GetMaterial(3)->GetTexture(CardLargeRenderer::BASE_MAP), nullptr);
    EXPECT_EQ(popup->GetEvoState(), EvoState::EvoNone);

    std::vector<EvoState> states;
    ASSERT_TRUE(RunToEnd([&] {
        if (states.empty() || states.back() != popup->GetEvoState())
            states.push_back(popup->GetEvoState());
    }));
    EXPECT_EQ(m_teams->GetFullcreenMode(), FULLSCREEN_MODE::FULLSCREEN_NONE) << "back to none when the 2D presentation starts";
    bool shared = false;
    Frames(300, [&] {
        if (states.back() != popup->GetEvoState())
            states.push_back(popup->GetEvoState());
        shared = shared || Animations(*popup)->IsAnimationPlaying(CardFullScreenPopulator::SHARE_IN);
    });
    const std::vector<EvoState> expected = {EvoState::EvoNone,        EvoState::EvoFullscreenPlaying, EvoState::EvoUpPlaying,
                                            EvoState::EvoStartStar,   EvoState::EvoPlayingStar,       EvoState::EvoFinishedStar,
                                            EvoState::EvoComplete};
    EXPECT_EQ(states, expected);
    EXPECT_EQ(popup->GetFullscreenCardInstance(), m_evolved) << "the owned next evolution";
    EXPECT_EQ(popup->m_level->GetText(), "1");
    EXPECT_FLOAT_EQ(popup->m_xpBar->FillAmount(), 0.0f);
    EXPECT_EQ(popup->m_uILargeCard->m_attack->GetText(), std::to_string(m_evolved->GetStat(CardStat::StatAttack)));
    const CardData& data = m_evolved->GetCardData();
    ASSERT_EQ(data.GetEvoLevel() - data.GetMinEvoLevel(), 1);
    SceneObject* star = popup->m_stars[1].Get();
    EXPECT_TRUE(star->ActiveSelf());
    EXPECT_FALSE(popup->m_stars[2]->ActiveSelf());
    EXPECT_FALSE(star->GetTransform()->GetChild(0)->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(star->GetTransform()->GetChild(data.GetMaxEvoLevel() - data.GetMinEvoLevel() + 1)->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(shared);
}

TEST_F(CardFullScreenEvolveTest, AnImprovedSkillIsRevealedAndNoOtherSlot)
{
    // Evolution 101 carries its attack skill one rank higher than 100.
    PatchCards([](JsonDictionary& record) {
        if (record.At("card_id").AsString() == "101")
            record.Set("skill_01_rank", "3");
    });

    CardFullScreenPopulator* popup = OpenEvolve({{20, 1}});
    ASSERT_NE(popup, nullptr);
    bool skillsPlayed = false, captainPlayed = false, skill1Played = false;
    bool skillState = false;
    ASSERT_TRUE(RunToEnd());
    Frames(600, [&] {
        UIAnimationComp* animations = Animations(*popup);
        skillsPlayed = skillsPlayed || animations->IsAnimationPlaying(CardFullScreenPopulator::SKILL_0_IN);
        captainPlayed = captainPlayed || animations->IsAnimationPlaying(CardFullScreenPopulator::SKILL_CAPTAIN_IN);
        skill1Played = skill1Played || animations->IsAnimationPlaying(CardFullScreenPopulator::SKILL_1_IN);
        skillState = skillState || popup->GetEvoState() == EvoState::EvoSkillsPlaying;
    });
    EXPECT_TRUE(skillState);
    EXPECT_TRUE(skillsPlayed);
    EXPECT_FALSE(captainPlayed);
    EXPECT_FALSE(skill1Played);
    EXPECT_EQ(popup->GetEvoState(), EvoState::EvoComplete);
}

TEST_F(CardFullScreenEvolveTest, ASkipDuringTheEffectLandsOnTheEvolvedCardComplete)
{
    CardFullScreenPopulator* popup = OpenEvolve({{20, 2}});
    ASSERT_NE(popup, nullptr);
    Frames(10);
    popup->GAFullscreenCardCloseOnClick();
    EXPECT_TRUE(popup->IsEvolveEffectFinished());
    EXPECT_FALSE(popup->m_evolveAnimator->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(popup->m_exitButton->IsInteractable());
    Frames(1);
    EXPECT_EQ(popup->GetEvoState(), EvoState::EvoComplete);
    EXPECT_EQ(popup->m_cardInfo->GetCardInstance(), m_evolved);
    EXPECT_EQ(popup->m_level->GetText(), "1");
    EXPECT_FLOAT_EQ(popup->m_xpBar->FillAmount(), 0.0f);
    ASSERT_TRUE(RunToEnd());
    Frames(120);
    EXPECT_EQ(popup->GetEvoState(), EvoState::EvoComplete) << "the dropped effect sequence never runs its presentation";
}

class CardFullScreenMergeTest : public CardFullScreenResultsTest
{
protected:
    CardFullScreenPopulator* OpenMerge()
    {
        m_result = Card(300, 1);
        m_fixture.m_collection->AddCardInstance(m_result);
        m_teams->SetCurrentFeedCardInstance(m_result);
        m_teams->MergeCardNodes = Consumed(6);
        m_teams->SetFullscreenCardMerge();
        return Open();
    }
    std::string ResultName(CardFullScreenPopulator& popup)
    {
        const auto& entries = popup.m_largeCardRenderer->Entries();
        if (entries.empty() || !entries.front().m_card)
            return {};
        return entries.front().m_card->GetComponent<UILargeCard>()->m_name->GetText();
    }
    std::shared_ptr<CardInstance> m_result;
};

TEST_F(CardFullScreenMergeTest, TheResultReadsHiddenUntilTheEffectsEventRevealsIt)
{
    CardFullScreenPopulator* popup = OpenMerge();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_evolveSmallCardsType.back()->ActiveSelf()) << "six small cards";
    EXPECT_EQ(ResultName(*popup), CardLargeRenderer::HIDDEN_TEXT);
    bool revealedDuringEffect = false;
    ASSERT_TRUE(RunToEnd([&] {
        const bool hidden = ResultName(*popup) == CardLargeRenderer::HIDDEN_TEXT;
        const engine::AnimatorStateInfo state = popup->m_evolveAnimator->GetCurrentAnimatorStateInfo(0);
        if (state.IsName(CardFullScreenPopulator::EVOLVE_STATE) && state.m_normalizedTime < 0.5f) {
            EXPECT_TRUE(hidden) << "before the event";
        }
        revealedDuringEffect = revealedDuringEffect || (!hidden && popup->m_evolveAnimator->GetSceneObject()->ActiveSelf());
    }));
    EXPECT_TRUE(revealedDuringEffect);
    EXPECT_EQ(ResultName(*popup), m_result->GetCardData().GetName());
    EXPECT_EQ(popup->m_cardInfo->GetCardInstance(), m_result);
    EXPECT_TRUE(popup->m_cardInfoObject->ActiveSelf());
}

TEST_F(CardFullScreenMergeTest, TheExitSkipsTheEffectToTheMergedCardThenClosesToTheFlashSale)
{
    CardFullScreenPopulator* popup = OpenMerge();
    ASSERT_NE(popup, nullptr);
    Frames(5);
    popup->GAFullscreenCardCloseOnClick();
    EXPECT_EQ(m_teams->GetFullcreenMode(), FULLSCREEN_MODE::FULLSCREEN_NONE);
    EXPECT_TRUE(popup->IsEvolveEffectFinished());
    EXPECT_FALSE(popup->m_evolveAnimator->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(popup->m_cardInfo->GetCardInstance(), m_result);
    EXPECT_FALSE(popup->IsClosing());
    popup->GAFullscreenCardCloseOnClick();
    EXPECT_TRUE(popup->IsClosing());
}

TEST_F(CardFullScreenResultsTest, TheEffectsHaveTheirCardsStatesAndTheRevealEvent)
{
    EXPECT_TRUE(CardFullScreenScene::CheckEffects());
}

}  // namespace
