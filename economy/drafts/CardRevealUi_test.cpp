/*
 * Drives the reveal screen end to end: a draft made through the draft manager opens the screen by
 * way of the app's navigation, simulated touches cut the pack, and presses of the exit button step
 * through the drawn cards and leave. Time moves only when a test steps the engine, so the checks
 * sit just before and just after the moment something is due. A typical test calls Draft, then
 * Cut, then PressWhenFree or a wait, and that order matters because touches are ignored until the
 * intro is over. The managers live on objects that survive scene changes, while the reveal
 * controller belongs to its screen and is fetched anew after each draft. Events, the audio system
 * and the content path are global, so whatever a test or the fixture sets there is taken back at
 * the end.
 */
#include "economy/drafts/CardRevealUi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/animation/UIAnimationManager.h"
#include "app/audio/AudioManager.h"
#include "app/cards/CardLargeRenderer.h"
#include "app/cards/CardTemplates.h"
#include "app/content/BuiltInResources.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/ScreenLayout.h"
#include "app/ui/LocaliseText.h"
#include "core/json/Json.h"
#include "economy/drafts/CardRevealScene.h"
#include "economy/drafts/DraftManager.h"
#include "economy/drafts/RevealPack.h"
#include "economy/drafts/SwipeTrail.h"
#include "engine/Animator.h"
#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/audio/DesktopAudio.h"
#include "platform/audio/NativeAudio.h"
#include "services/DWKServerManager.h"
#include "services/testing/TransactionRig.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

using services::testing::TransactionRig;

// The step for one simulated frame: sixty of them make one second, which Seconds relies on.
constexpr float FRAME = 1.0f / 60.0f;
constexpr int SCREEN_WIDTH = 1000;
// 0.4 of a 1000 pixel wide screen gives 400 pixels. The cut needs more than this, so tests add one
// pixel to pass and use the bare value to fail.
constexpr float SWIPE = CardRevealUi::SWIPE_SCREEN_FRACTION * SCREEN_WIDTH;
constexpr std::string_view START_SCREEN = "DraftMenu";

// Slots in the player's token array. They must match the positions in the m_draftTokenTypes list
// the fixture sets up, where champion stands at index 3 and all gold at index 5, counted from 0.
enum Token : int { ChampionToken = 3, GoldToken = 5 };

// The card lists the drafts draw from, named by kind.
std::vector<TransactionRig::ListSpec> Lists()
{
    std::vector<TransactionRig::ListSpec> lists;
    for (const char* name : {"friend_draft", "premium_draft", "champion_draft", "all_gold"})
        lists.push_back(TransactionRig::ListSpec{name});
    // The brand campaign's gift is an item: a reveal without athletes.
    TransactionRig::ListSpec items{"ad_campaign"};
    // All the weight lies on the second type, so the draw from this list cannot give an athlete.
    items.m_typeWeights = {0, 1, 0, 0};
    lists.push_back(items);
    return lists;
}

/// Drafts through the draft manager, over the app's navigation, into the reveal screen.
class CardRevealUiTest : public ::testing::Test
{
protected:
    // Builds a small app around the draft manager. Content, screen size, audio and services are
    // set before the managers are created, and the start screen is entered last, once the managers
    // have been marked to outlive scene changes.
    CardRevealUiTest()
    {
        engine::Time::SetFixedDeltaTime(1000.0f);
        engine::App::SetContentPath(std::filesystem::path(DWK_SOURCE_DIR) / "content");
        BuiltInResources::Load();
        // The width has to be SCREEN_WIDTH, because the controller takes its swipe width from the
        // screen and the tests compare it with SWIPE.
        engine::Screen::SetResolution(SCREEN_WIDTH, 600);
        NativeAudio::SetSystem(m_audio);
        // The services and the rig share one user state, so tokens and currency given through the
        // rig are what the draft manager sees.
        m_services.m_userState = &m_rig.User();
        m_services.m_draftTokenTypes = {DraftType::DraftTypeFriend, DraftType::DraftTypePremium, DraftType::DraftTypeSuper,
                                        DraftType::DraftTypeChampion, DraftType::DraftTypeFriend5, DraftType::DraftTypeAllGold};
        CardRevealScene::Register();
        // Empty scenes are enough here: the tests look at the active screen's name and not at its
        // content.
        for (const char* name : {"DraftMenu", "FriendStorePopup", "ErrorPopup", "StorePopupVip"})
            engine::SceneManager::RegisterScene(name, [](engine::Scene) {});
        engine::SceneObject* shell = engine::SceneObject::Create("AppManager");
        m_transitions = shell->AddComponent<UITransitionManager>();
        shell->AddComponent<UIAnimationManager>();
        shell->AddComponent<UIAnimSequenceManager>();
        m_audioManager = shell->AddComponent<AudioManager>();
        (void)m_transitions->History();
        m_drafts = engine::SceneObject::Create("DraftManager")->AddComponent<DraftManager>();
        // Reports the player as offline to the draft manager, so the tests do not depend on a real
        // connection.
        m_drafts->m_onlineCheck = [] { return false; };
        // The managers outlive the screens, as the app's do.
        for (engine::SceneObject* root : engine::SceneManager::GetActiveScene().GetRootSceneObjects())
            engine::Object::DontDestroyOnLoad(root);
        GoTo(std::string(START_SCREEN));
    }
    ~CardRevealUiTest() override
    {
        // Both settings are global and would otherwise carry over into the next test in the same
        // process.
        NativeAudio::SetSystem(nullptr);
        engine::App::SetContentPath({});
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine::Engine::Current()->Step(FRAME);
    }
    // Rounds to the nearest whole frame, since plain truncation could lose one to float error: 1.1
    // seconds become 66 frames and 0.15 seconds become 9.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Steps three frames so that the screen change has happened before the name is checked. A
    // failed ASSERT leaves this helper only, and the calling test runs on; the same holds for Cut
    // and PressWhenFree.
    void GoTo(const std::string& screen)
    {
        m_transitions->ChangeToScreen(screen, false, false);
        Frames(3);
        ASSERT_EQ(m_transitions->CurrentScreenName(), screen);
    }
    static std::string Active() { return engine::SceneManager::GetActiveScene().Name(); }
    UserStateSave& State() { return *m_rig.User().GetUserStateSave(); }

    /// Runs the draft and opens its reveal; none when no reveal opened.
    CardRevealUi* Draft(DraftType kind)
    {
        // Every draft starts from the same purse: no tokens, 5000 premium currency and no ids from
        // an earlier draft. Tests that draft twice depend on this.
        State().DraftTokens.assign(UserStateSave::NUM_DRAFT_TOKEN_SLOTS, 0);
        State().PremiumCurrency = 5000;
        m_rig.Manager().LastDraftedIds().clear();
        switch (kind) {
        case DraftType::DraftTypeFriend: m_drafts->DraftFriend(); break;
        case DraftType::DraftTypeFriend5: m_drafts->DraftFiveFriend(); break;
        case DraftType::DraftTypePremium: m_drafts->DraftPremium(); break;
        case DraftType::DraftTypeSuper: m_drafts->DraftSuper(); break;
        // The token is added after the slots were cleared above, otherwise it would be wiped
        // before the draft could spend it.
        case DraftType::DraftTypeChampion: m_rig.User().AddDraftToken(ChampionToken, 1); m_drafts->DraftChampion(); break;
        case DraftType::DraftTypeAllGold: m_rig.User().AddDraftToken(GoldToken, 1); m_drafts->DraftGold(); break;
        case DraftType::DraftTypeAdCampaign: m_drafts->DraftAdCampaign(); break;
        default: break;
        }
        // Gives the navigation time to build the reveal screen. If the draft did not lead there
        // the pack object is not found and the caller gets null, so callers assert on the result
        // first.
        Frames(4);
        engine::SceneObject* pack = engine::SceneObject::Find(CardRevealUi::OBJECT_NAME);
        return pack ? pack->GetComponent<CardRevealUi>() : nullptr;
    }
    /// Past the intro, then a cut, then the reveal of card 1 under way.
    void Cut(CardRevealUi& reveal)
    {
        // 66 frames, a little more than the intro takes; a swipe made earlier would be ignored.
        Seconds(1.1f);
        ASSERT_TRUE(reveal.IntroDone());
        // From x 100 to x 501 is 401 pixels, one more than the width.
        Swipe(100.0f, 100.0f + SWIPE + 1.0f);
        ASSERT_TRUE(reveal.SwipeDone());
    }
    // One horizontal touch spread over three frames. Each phase gets its own frame because the
    // controller reads touches in its per-frame update. A `to` smaller than `from` swipes to the
    // left.
    void Swipe(float from, float to)
    {
        engine::Input::QueueTouch(0, {from, 300.0f}, engine::TouchPhase::Began);
        Frames(1);
        engine::Input::QueueTouch(0, {to, 300.0f}, engine::TouchPhase::Moved);
        Frames(1);
        engine::Input::QueueTouch(0, {to, 300.0f}, engine::TouchPhase::Ended);
        Frames(1);
    }
    // The audio system is created with the fixture, so the count starts at zero in each test.
    int Played(std::string_view path) const { return static_cast<int>(m_audio->InstancesOf(path).size()); }
    /// The held draft fanfare, which a friend draft's one-shot fanfare is not.
    bool FanfareHeld() const { return m_audioManager->DraftFanfare() != 0; }
    static engine::Animator& Animator(const engine::Ref<engine::Animator>& animator) { return *animator.Get(); }
    static engine::ui::Button& Button(CardRevealUi& reveal) { return *reveal.m_exitDraftButton.Get(); }
    /// The exit button once the current card's reveal has freed it.
    void PressWhenFree(CardRevealUi& reveal)
    {
        // Waits at most 240 frames, or 4 seconds, which is twice the longest button hold. A button
        // that never comes free then fails the assertion below instead of hanging the test.
        for (int frame = 0; frame < 240 && !Button(reveal).IsInteractable(); ++frame)
            Frames(1);
        ASSERT_TRUE(Button(reveal).IsInteractable());
        Button(reveal).Press();
    }

    std::shared_ptr<DesktopAudioSystem> m_audio = std::make_shared<DesktopAudioSystem>();
    // Declared before m_services, which points at this rig's user state, so it is destroyed after
    // it.
    TransactionRig m_rig{Lists(), "10"};
    storage::testing::FakePlayerStateServices m_services;
    UITransitionManager* m_transitions = nullptr;
    DraftManager* m_drafts = nullptr;
    AudioManager* m_audioManager = nullptr;
};

// Checks both sides of the swipe limit, the one second delay before the draft starts, and what a
// second swipe does once the pack is cut.
TEST_F(CardRevealUiTest, OnlyASwipeLongerThanTheWidthCutsAndLaterSwipesReArmSilently)
{
    CardRevealUi* reveal = Draft(DraftType::DraftTypePremium);
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(Active(), DraftManager::REVEAL_SCREEN);
    EXPECT_FLOAT_EQ(reveal->SwipeWidth(), SWIPE);
    auto* trail = reveal->GetSceneObject()->GetTransform()->Find("SwipeTrail")->GetSceneObject()->GetComponent<SwipeTrail>();

    // 450 pixels is long enough, so only the unfinished intro can be what stops this cut.
    Swipe(100.0f, 100.0f + SWIPE + 50.0f);
    EXPECT_FALSE(reveal->SwipeDone()) << "touches wait for the intro";
    Seconds(1.1f);
    // Exactly 400 pixels must not cut: the comparison is strict.
    Swipe(100.0f, 100.0f + SWIPE);
    EXPECT_FALSE(reveal->SwipeDone()) << "exactly the width";
    EXPECT_TRUE(trail->CanSwipe());
    Swipe(100.0f, 100.0f + SWIPE + 1.0f);
    EXPECT_TRUE(reveal->SwipeDone());
    EXPECT_FALSE(trail->CanSwipe()) << "the cut locks the trail";
    EXPECT_EQ(Played(CardRevealUi::SCISSOR_WALK), 1);
    EXPECT_EQ(Played(CardRevealUi::CROWD), 1);
    EXPECT_TRUE(FanfareHeld());
    EXPECT_TRUE(Animator(reveal->m_cardAnimatior).GetBool("SwipeCompleted"));
    EXPECT_FALSE(Animator(reveal->m_scissorsAnimatior).GetBool("ShowScissors"));
    // 54 frames are still short of START_DRAFT_DELAY. The 9 frames that follow bring the wait to
    // 63 frames, or 1.05 seconds, which is past it.
    Seconds(0.9f);
    EXPECT_FALSE(Animator(reveal->m_draftAnimatior).GetBool("StartDraft"));
    Seconds(0.15f);
    EXPECT_TRUE(Animator(reveal->m_draftAnimatior).GetBool("StartDraft")) << "one second after the cut";
    const auto* cardCanvas = engine::SceneObject::Find("CardCanvas")->GetComponent<engine::ui::Canvas>();
    EXPECT_EQ(cardCanvas->SortingOrder(), 2) << "the cut's clip moved the cards forward";

    // Both flags are put back by hand, so finding them true again below proves that the second
    // swipe set them anew.
    Animator(reveal->m_cardAnimatior).SetBool("SwipeCompleted", false);
    Animator(reveal->m_draftAnimatior).SetBool("StartDraft", false);
    // From 600 to 199 is 401 pixels to the left: the length counts and not the direction.
    Swipe(600.0f, 600.0f - SWIPE - 1.0f);
    EXPECT_TRUE(Animator(reveal->m_cardAnimatior).GetBool("SwipeCompleted")) << "re-armed";
    EXPECT_EQ(Played(CardRevealUi::SCISSOR_WALK), 1) << "no second sound";
    EXPECT_EQ(Played(CardRevealUi::CROWD), 1);
    Seconds(1.05f);
    EXPECT_TRUE(Animator(reveal->m_draftAnimatior).GetBool("StartDraft")) << "the routine ran again";
}

// Walks through a five card draft and then a single card draft, to show that the number of presses
// equals the number of cards.
TEST_F(CardRevealUiTest, EachCardNeedsAPressAndTheLastPressReturns)
{
    CardRevealUi* reveal = Draft(DraftType::DraftTypeSuper);
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->AmountDrafted(), 5);
    EXPECT_FALSE(Animator(reveal->m_draftAnimatior).GetBool("IsSingleCard"));
    const auto* renderer = reveal->m_cardLargeRenderer.Get();
    ASSERT_EQ(renderer->Entries().size(), 5u);
    Cut(*reveal);
    int ends = 0;
    for (int press = 1; press <= 4; ++press) {
        PressWhenFree(*reveal);
        // The first card is number 1 without a press, so press 1 asks for card 2 and press 4 for
        // card 5. The fifth press is the one that leaves.
        EXPECT_EQ(Animator(reveal->m_draftAnimatior).GetInteger("NumCards"), press + 1);
        EXPECT_FALSE(Button(*reveal).IsInteractable()) << "until the next card's reveal ends";
        EXPECT_EQ(Active(), DraftManager::REVEAL_SCREEN);
    }
    // Added after the fourth press, so the count covers the last one alone. A listener on this
    // event does not keep the reveal from returning to the start screen, unlike one on
    // DraftEffectEnd.
    const auto end = DraftManager::DraftEffectEndUpdateUI.Add([&ends] { ++ends; });
    const engine::Ref<engine::ParticleSystem> particles = reveal->m_particleSystem0;
    PressWhenFree(*reveal);
    // This and the next checks run before any further frame is stepped, while the objects of the
    // reveal screen still exist.
    EXPECT_FALSE(particles->Main().Loop()) << "the last card stops the loops";
    for (const auto& entry : renderer->Entries())
        EXPECT_TRUE(entry.m_rendered);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(m_drafts->GetDraftState(), DraftState::DraftNone);
    Frames(4);
    EXPECT_EQ(Active(), START_SCREEN);
    // The event outlives the test and the listener holds a reference to the local counter, so it
    // has to be removed before the test ends.
    DraftManager::DraftEffectEndUpdateUI.Remove(end);

    reveal = Draft(DraftType::DraftTypePremium);
    ASSERT_NE(reveal, nullptr);
    EXPECT_TRUE(Animator(reveal->m_draftAnimatior).GetBool("IsSingleCard"));
    Cut(*reveal);
    PressWhenFree(*reveal);
    Frames(4);
    EXPECT_EQ(Active(), START_SCREEN) << "one press for one card";
}

// Compares the button's hold for a card with others to follow against the hold for the last card.
// The animation count starts at 1, so a super draft of five is not at its last card yet, while a
// premium draft of one is.
TEST_F(CardRevealUiTest, TheButtonRoutineHoldsTheLastCardLonger)
{
    struct Case
    {
        DraftType m_kind;
        float m_hold;
        bool m_stopsParticles;
    };
    for (const Case& c : {Case{DraftType::DraftTypeSuper, CardRevealUi::CARD_BUTTON_DELAY, false},
                          Case{DraftType::DraftTypePremium, CardRevealUi::LAST_CARD_BUTTON_DELAY, true}}) {
        SCOPED_TRACE(static_cast<int>(c.m_kind));
        GoTo(std::string(START_SCREEN));
        CardRevealUi* reveal = Draft(c.m_kind);
        ASSERT_NE(reveal, nullptr);
        // Uncut, so no clip of the reveal moves the button meanwhile.
        Seconds(1.1f);
        // Called directly in place of the clip that would normally call it, so the hold is
        // measured from here.
        reveal->DeactivateActivateBtn();
        EXPECT_FALSE(Button(*reveal).IsInteractable());
        // For the super draft this stops at 1.45 seconds and the next step ends at 1.55, around
        // the 1.5 second hold. For premium the two points are 1.95 and 2.05 around 2.0.
        Seconds(c.m_hold - 0.05f);
        EXPECT_FALSE(Button(*reveal).IsInteractable());
        Seconds(0.1f);
        EXPECT_TRUE(Button(*reveal).IsInteractable());
        // The loops stop only for the last card; with more cards to come they go on.
        EXPECT_EQ(reveal->m_particleSystem1->Main().Loop(), !c.m_stopsParticles);
    }
}

// Covers the two exceptions to returning to the screen the draft came from: the friend store popup
// is replaced by the draft menu, and a listener on DraftEffectEnd keeps the reveal from navigating
// at all.
TEST_F(CardRevealUiTest, AfterTheFriendStoreTheRevealReturnsToTheDraftMenuAndAListenerTakesOverNavigation)
{
    GoTo("FriendStorePopup");
    CardRevealUi* reveal = Draft(DraftType::DraftTypeFriend);
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(m_drafts->GetReturnScreen(), "FriendStorePopup");
    Cut(*reveal);
    PressWhenFree(*reveal);
    Frames(4);
    EXPECT_EQ(Active(), "DraftMenu");
    EXPECT_TRUE(m_drafts->GetReturnFromDraftFriend());

    int ends = 0;
    // This draft starts from the draft menu, so without a listener the last press would lead back
    // there. Staying on the reveal screen is therefore the listener's effect.
    const auto end = DraftManager::DraftEffectEnd.Add([&ends] { ++ends; });
    reveal = Draft(DraftType::DraftTypePremium);
    ASSERT_NE(reveal, nullptr);
    Cut(*reveal);
    PressWhenFree(*reveal);
    Frames(4);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Active(), DraftManager::REVEAL_SCREEN) << "the listener navigates, not the reveal";
    DraftManager::DraftEffectEnd.Remove(end);
}

// What one draft kind is expected to look and sound like.
struct KindCase
{
    DraftType m_kind;
    const char* m_material;
    /// None: no background clip.
    const char* m_background;
    // Whether the burn background shows first; the orange clip then starts only when the burn is
    // over.
    bool m_burns;
    // True for the one-shot fanfare without crowd noise, false for the held fanfare with it.
    bool m_friendFanfare;
};

class CardRevealKindTest : public CardRevealUiTest, public ::testing::WithParamInterface<KindCase>
{
};

// Follows one draft of each kind from the dressed pack through the cut to the first card.
TEST_P(CardRevealKindTest, ThePackTheSoundsAndTheBackgroundFollowTheKind)
{
    const KindCase& c = GetParam();
    CardRevealUi* reveal = Draft(c.m_kind);
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->GetDraftType(), c.m_kind);
    const bool athletes = c.m_kind != DraftType::DraftTypeAdCampaign;
    EXPECT_EQ(reveal->IsCardDraft(), athletes);
    ASSERT_EQ(reveal->AmountDrafted(), c.m_kind == DraftType::DraftTypeSuper || c.m_kind == DraftType::DraftTypeFriend5 ? 5 : 1);
    // Item entries carry an inventory id of zero or more, and athlete entries a negative one.
    EXPECT_EQ(reveal->m_cardLargeRenderer->Entries().front().m_inventoryId >= 0, !athletes);
    EXPECT_EQ(reveal->m_meshRendererTop->SharedMaterial()->Name(), c.m_material);
    EXPECT_EQ(reveal->m_meshRendererBot->SharedMaterial()->Name(), c.m_material);
    Cut(*reveal);
    EXPECT_EQ(Played(CardRevealUi::FRIEND_FANFARE), 1) << "the friend fanfare or the held one, on one path";
    EXPECT_EQ(FanfareHeld(), !c.m_friendFanfare);
    EXPECT_EQ(Played(CardRevealUi::CROWD), c.m_friendFanfare ? 0 : 1);

    // Card 1's clip changes the background as it starts, one second after the cut.
    const UIAnimationComp& background = *reveal->m_backgroundAnimComp.Get();
    engine::SceneObject& burn = *reveal->m_burnBackground.Get();
    // The draft starts 1.0 second after the cut and the burn lasts 0.3, so at 1.1 seconds a
    // burning kind is still burning. The further 0.3 seconds below reach 1.4, past its end at 1.3.
    Seconds(1.1f);
    if (c.m_burns) {
        EXPECT_TRUE(burn.ActiveSelf());
        engine::MaterialPropertyBlock block;
        reveal->m_burnBackgroundRenderer->GetPropertyBlock(block);
        // More than two seconds have been stepped since the screen opened, so a start time taken
        // from the clock lies above 1.
        EXPECT_GT(block.GetFloat(CardRevealUi::BURN_START_TIME), 1.0f) << "the time the burn started";
        EXPECT_FALSE(background.IsAnimationPlaying("bckg_orange_anim"));
        Seconds(0.3f);
    }
    EXPECT_FALSE(burn.ActiveSelf());
    // Every clip is checked, so a wrong extra background fails as well. The null test has to come
    // first, because comparing a string with a null pointer is undefined.
    for (const char* clip : {"bckg_red_anim", "bckg_green_anim", "bckg_orange_anim"})
        EXPECT_EQ(background.IsAnimationPlaying(clip), c.m_background != nullptr && std::string(clip) == c.m_background) << clip;

    // Card 1 is in, with its skills when it is an athlete.
    Seconds(0.5f);
    EXPECT_TRUE(reveal->m_cardLargeRenderer->Entries().front().m_rendered);
    EXPECT_EQ(reveal->m_skillsFather->ActiveSelf(), athletes) << "items show no skills";
}

// The two friend kinds share pack and background but differ in sound. The brand campaign borrows
// the premium pack and plays no background clip.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CardRevealKindTest,
    ::testing::Values(KindCase{DraftType::DraftTypeFriend, "pack_friend", "bckg_red_anim", false, true},
                      KindCase{DraftType::DraftTypeFriend5, "pack_friend", "bckg_red_anim", false, false},
                      KindCase{DraftType::DraftTypePremium, "pack_premium", "bckg_green_anim", false, false},
                      KindCase{DraftType::DraftTypeSuper, "pack_super", "bckg_orange_anim", true, false},
                      KindCase{DraftType::DraftTypeChampion, "pack_champion", "bckg_orange_anim", true, false},
                      KindCase{DraftType::DraftTypeAllGold, "pack_gold", "bckg_orange_anim", true, false},
                      KindCase{DraftType::DraftTypeAdCampaign, "pack_premium", nullptr, false, false}));

class CardRevealCaptainTest : public CardRevealUiTest, public ::testing::WithParamInterface<DraftType>
{
protected:
    // Every card of the rig gets a captain skill.
    void GiveEveryCardACaptainSkill()
    {
        JsonValue cards = JSON::Deserialise(m_rig.m_decks.m_cardDataText);
        // Iterates by reference, so the added fields land in the tree that is serialised again
        // below.
        for (JsonValue& card : cards.AsDictionary().Find("DWKCardData")->AsList()) {
            card.AsDictionary().Set("captain_skill_00", JsonValue("SKILL_ATTACK"));
            card.AsDictionary().Set("captain_skill_00_rank", JsonValue("1"));
        }
        m_rig.m_decks.m_cardDataText = JSON::Serialise(cards, false, true);
        // The lists are loaded again from the changed text, so this has to happen before the draft
        // draws its cards.
        m_rig.LoadLists(Lists(), "10");
    }
};

// Since every card has a captain skill, the result does not depend on which card is drawn, and the
// draft kind alone decides whether it is announced.
TEST_P(CardRevealCaptainTest, ACaptainCardIsAnnouncedOutsideFriendDrafts)
{
    GiveEveryCardACaptainSkill();
    int announced = 0;
    const auto listener = DraftManager::CaptainSkillCardRevealed.Add([&announced] { ++announced; });
    CardRevealUi* reveal = Draft(GetParam());
    ASSERT_NE(reveal, nullptr);
    Cut(*reveal);
    // One second of start delay plus 0.6 seconds of the first card's reveal.
    Seconds(1.6f);
    EXPECT_EQ(announced, GetParam() == DraftType::DraftTypeFriend ? 0 : 1);
    // A captain card uses the three-skill layout in friend drafts too; only the announcement
    // differs.
    EXPECT_TRUE(reveal->m_skills3->ActiveSelf());
    EXPECT_FALSE(reveal->m_skills2->ActiveSelf());
    Seconds(1.0f);
    EXPECT_TRUE(reveal->m_skillsFather->ActiveSelf()) << "the panel comes in with the skills";
    DraftManager::CaptainSkillCardRevealed.Remove(listener);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CardRevealCaptainTest, ::testing::Values(DraftType::DraftTypeFriend, DraftType::DraftTypePremium));

// The screen's layout gives the card its place; each drawn card, athlete or item, fills it.
TEST_F(CardRevealUiTest, EachDrawnCardFillsTheCardsPlaceOfTheLayout)
{
    // The card templates and the layout must be in place before the draft, because the reveal
    // screen is built during it.
    CardTemplates::Register();
    ScreenLayout::Install();
    // Clears the global scene hook through a destructor, so it also happens when a failed ASSERT
    // returns from the test early.
    struct Uninstall
    {
        ~Uninstall() { engine::SceneManager::SetSceneBuiltHook({}); }
    } uninstall;
    for (const DraftType kind : {DraftType::DraftTypeSuper, DraftType::DraftTypeAdCampaign}) {
        CardRevealUi* reveal = Draft(kind);
        ASSERT_NE(reveal, nullptr);
        const auto& entries = reveal->m_cardLargeRenderer->Entries();
        ASSERT_FALSE(entries.empty());
        const engine::Transform* cardCanvas = reveal->m_cardLargeRenderer->GetTransform();
        const engine::Rect place = static_cast<const engine::ui::RectTransform*>(cardCanvas)->GetRect();
        const engine::Rect screen = static_cast<const engine::ui::RectTransform*>(cardCanvas->Parent())->GetRect();
        EXPECT_GT(place.height, 0.4f * screen.height) << "the card stands large";
        for (const CardLargeRenderer::Entry& entry : entries) {
            // A checked cast, since being a UI object is part of what is tested here; for the
            // canvas and its parent it is taken for granted.
            const auto* rect = dynamic_cast<engine::ui::RectTransform*>(entry.m_card->GetTransform());
            ASSERT_NE(rect, nullptr) << "a card is a UI object";
            const engine::Rect card = rect->GetRect();
            EXPECT_FLOAT_EQ(card.width, place.width);
            EXPECT_FLOAT_EQ(card.height, place.height);
        }
        GoTo(std::string(START_SCREEN));
    }
}

// The renderer switches each drawn card on to render it: on this screen only the pack shows until
// the cut, then only the card being revealed.
TEST_F(CardRevealUiTest, NoDrawnCardShowsBeforeTheCutAndThenOnlyTheOneRevealed)
{
    // Runs with the card templates for a draft of five athletes and for an item draft, as both
    // must stay hidden until their reveal.
    CardTemplates::Register();
    for (const DraftType kind : {DraftType::DraftTypeSuper, DraftType::DraftTypeAdCampaign}) {
        SCOPED_TRACE(static_cast<int>(kind));
        CardRevealUi* reveal = Draft(kind);
        ASSERT_NE(reveal, nullptr);
        const auto& entries = reveal->m_cardLargeRenderer->Entries();
        // Returns the indices of the visible cards. It reads the renderer's live list, so each
        // call sees the current state, and it must not be called after leaving the screen.
        const auto shown = [&entries] {
            std::vector<int> on;
            for (std::size_t i = 0; i < entries.size(); ++i)
                if (entries[i].m_card->ActiveInHierarchy())
                    on.push_back(static_cast<int>(i));
            return on;
        };
        engine::SceneObject* pack = engine::SceneObject::Find("Pack");
        ASSERT_NE(pack, nullptr);
        // Long enough for every card to be rendered.
        Seconds(3.5f);
        for (const CardLargeRenderer::Entry& entry : entries)
            EXPECT_TRUE(entry.m_rendered);
        EXPECT_EQ(shown(), std::vector<int>{}) << "the pack is still closed";
        EXPECT_TRUE(pack->ActiveInHierarchy());
        EXPECT_EQ(reveal->ShownCard(), -1);

        // Swipes directly instead of using Cut, as the wait above has already outlasted the intro.
        Swipe(100.0f, 100.0f + SWIPE + 1.0f);
        Seconds(RevealPack::OPEN_SECONDS + 0.1f);
        EXPECT_FALSE(pack->ActiveInHierarchy()) << "the cut opened the pack";
        EXPECT_EQ(shown(), std::vector<int>{}) << "the card comes with its reveal";
        // Together with the wait for the pack this is more than the one second between the cut and
        // the start of the draft, so card 0 is now being revealed.
        Seconds(1.0f);
        EXPECT_EQ(shown(), std::vector<int>{0});
        if (entries.size() > 1) {
            PressWhenFree(*reveal);
            Seconds(0.6f);
            // Exactly index 1: showing the next card has to hide the one before it.
            EXPECT_EQ(shown(), std::vector<int>{1});
        }
        GoTo(std::string(START_SCREEN));
    }
}

// The skills panel writes string keys ("NO_SKILLS", a skill's title and text): its labels read them.
TEST_F(CardRevealUiTest, TheSkillsPanelsLabelsShowTheKeysOfTheRevealedAthlete)
{
    CardRevealUi* reveal = Draft(DraftType::DraftTypePremium);
    ASSERT_NE(reveal, nullptr);
    Cut(*reveal);
    // 156 frames: the start delay and the first card's reveal, until the panel is in.
    Seconds(2.6f);
    ASSERT_TRUE(reveal->m_skillsFather->ActiveSelf());
    const CardSkillNode& skills = reveal->m_cardSkillNode;
    ASSERT_FALSE(skills.m_skillGeneralTexts.empty());
    // Takes the first skill's text and title labels. The lists are checked for being empty before
    // front() is used on them.
    for (const auto* labels : {&skills.m_skillGeneralTexts[0], &skills.m_skillGeneralTittleTexts[0]}) {
        ASSERT_FALSE(labels->empty());
        ASSERT_NE(labels->front()->GetComponent<LocaliseText>(), nullptr);
    }
    EXPECT_FALSE(skills.m_skillGeneralTexts[0].front()->GetComponent<LocaliseText>()->Key().empty());
}

// CheckContent returns a list of strings, and the content passes only when that list is empty.
TEST_F(CardRevealUiTest, TheBuiltInRevealContentIsComplete) { EXPECT_EQ(CardRevealScene::CheckContent(), std::vector<std::string>{}); }

}  // namespace
