/*
 * Runs the reveal from the swipe across the pack to the way out. Start reads the last draft from
 * DraftManager and sets up the pack, the cards and the animators' first values. Once the intro is
 * done, a long enough swipe starts the draft animator after a delay. Clip events then show the
 * current card and its skills, change the background and lock or free the exit button, while a
 * press on that button moves to the next card or leaves. These steps share m_AnimationCount, which
 * counts from 1, so the shown card's index is one less.
 */
#include "economy/drafts/CardRevealUi.h"

#include <cmath>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/audio/AudioManager.h"
#include "app/cards/CardLargeRenderer.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/drafts/DraftManager.h"
#include "engine/Animator.h"
#include "engine/Console.h"
#include "engine/Input.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"

namespace {

// Gives the two getters below something to refer to when there is no draft manager; being static,
// it outlives every caller's reference.
const std::vector<int> NO_IDS;

void SetBool(const engine::Ref<engine::Animator>& animator, std::string_view name, bool value)
{
    if (engine::Animator* live = animator.Get())
        live->SetBool(name, value);
}

void PlaySound(std::string_view path)
{
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->PlaySoundEvent(path);
}

bool IsFriendDraft(DraftType type) { return type == DraftType::DraftTypeFriend || type == DraftType::DraftTypeFriend5; }

}  // namespace

// The result is a position in CardRevealScene::PACK_MATERIALS, so the two must change together: a
// champion draft gives 4, the last entry there. Friend drafts and types without a case of their
// own take 0.
int CardRevealUi::PackMaterialIndex(DraftType type)
{
    switch (type) {
    case DraftType::DraftTypeAllGold:
        return 1;
    case DraftType::DraftTypePremium:
    case DraftType::DraftTypeAdCampaign:
        return 2;
    case DraftType::DraftTypeSuper:
        return 3;
    case DraftType::DraftTypeChampion:
        return 4;
    default:
        return 0;
    }
}

const std::vector<int>& CardRevealUi::DraftedInventoryIds() const
{
    const DraftManager* drafts = m_draftManager.Get();
    return drafts ? drafts->GetLastDraftedInventoryIds() : NO_IDS;
}

const std::vector<int>& CardRevealUi::DraftedCardInstancesIds() const
{
    const DraftManager* drafts = m_draftManager.Get();
    return drafts ? drafts->GetLastDraftedCardInstancesIds() : NO_IDS;
}

void CardRevealUi::Start()
{
    // DoBackgroundChangeAnim later adds the burn's start time to this block and writes the whole
    // block back, so the properties the renderer already has are read first and kept.
    if (engine::Renderer* burn = m_burnBackgroundRenderer.Get())
        burn->GetPropertyBlock(m_burnBackProperties);
    SetButtonInteractable(false);
    m_draftManager = engine::Ref<DraftManager>(FindSingleton<DraftManager>());
    if (!m_draftManager)
        engine::Console::Error("CardRevealUi: no draft manager; the reveal has no cards");
    m_draftType = m_draftManager ? m_draftManager->GetDraftType() : DraftType::DraftTypeNone;
    const std::size_t material = static_cast<std::size_t>(PackMaterialIndex(m_draftType));
    // With a list too short for the index, both halves keep the material they came with.
    if (material < m_cardPackMaterials.size())
        for (const auto& half : {m_meshRendererBot, m_meshRendererTop})
            if (engine::Renderer* renderer = half.Get())
                renderer->SetSharedMaterial(m_cardPackMaterials[material]);

    const std::vector<int>& cards = DraftedCardInstancesIds();
    const std::vector<int>& items = DraftedInventoryIds();
    // A share of the screen's width and not a fixed number of pixels, so the swipe asks for the
    // same movement on a small screen as on a large one. It is measured once, here.
    m_swipeWidth = SWIPE_SCREEN_FRACTION * static_cast<float>(engine::Screen::Width());
    m_isCardDraft = !cards.empty();
    // Cards take precedence: with two cards and three items the amount is 2, and the items are
    // counted only when there are no cards.
    m_amountDrafted = static_cast<int>(m_isCardDraft ? cards.size() : items.size());

    if (engine::SceneObject* root = m_skillsFather.Get())
        root->SetActive(false);
    // Starts at 1 because it stands for the card being shown, not for the number already seen. The
    // draft animator gets the same value as NumCards.
    m_AnimationCount = 1;
    if (engine::Animator* draft = m_draftAnimatior.Get()) {
        draft->SetInteger("NumCards", m_AnimationCount);
        draft->SetBool("IsSingleCard", m_amountDrafted == 1);
    }
    if (CardLargeRenderer* renderer = m_cardLargeRenderer.Get()) {
        renderer->DraftTexturesSetUp(items, cards, -1, 0);
        // The drawn cards show on the renderer's canvas, each filling the card's place there.
        for (const CardLargeRenderer::Entry& entry : renderer->Entries())
            if (engine::SceneObject* card = entry.m_card.Get())
                if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(card->GetTransform())) {
                    // Anchors from zero to one tie the card to the corners of its parent, and a
                    // zero size delta and position leave no margin or shift, so it follows the
                    // parent's size.
                    rect->SetAnchorMin(engine::Vector2::Zero());
                    rect->SetAnchorMax(engine::Vector2::One());
                    rect->SetSizeDelta(engine::Vector2::Zero());
                    rect->SetAnchoredPosition(engine::Vector2::Zero());
                }
    }

    if (!m_autoRecordButton)
        m_autoRecordButton = engine::Ref<engine::SceneObject>(engine::SceneObject::Find(AUTO_RECORD_BUTTON));
    if (engine::SceneObject* record = m_autoRecordButton.Get())
        record->SetActive(false);
}

void CardRevealUi::Update()
{
    if (!m_intrDone)
        return;
    for (const engine::Touch& touch : engine::Input::Touches()) {
        switch (touch.m_phase) {
        case engine::TouchPhase::Began:
            // Both ends of the swipe start under the finger, so the travel begins at zero and
            // nothing is carried over from an earlier touch.
            m_upPos = touch.m_position;
            m_downPos = touch.m_position;
            OnSwipeStart.Raise();
            break;
        case engine::TouchPhase::Moved:
        // Testing on Moved as well as on Ended makes the cut come as soon as the finger has gone
        // far enough, without waiting for it to lift.
        case engine::TouchPhase::Ended:
            m_downPos = touch.m_position;
            TestSwipe();
            break;
        default:
            break;
        }
    }
}

// Done after the frame's Update calls, so a card switched on during them is switched off again
// before it is drawn.
void CardRevealUi::LateUpdate() { ShowOnlyTheShownCard(); }

void CardRevealUi::ShowOnlyTheShownCard()
{
    // The renderer switches each card on to render it, on this screen's canvas: none may show
    // before its turn.
    const CardLargeRenderer* renderer = m_cardLargeRenderer.Get();
    if (!renderer)
        return;
    const auto& entries = renderer->Entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (engine::SceneObject* card = entries[i].m_card.Get()) {
            const bool shown = static_cast<int>(i) == m_shownCard;
            // Switches a card only when its state differs, since this runs every frame.
            if (card->ActiveSelf() != shown)
                card->SetActive(shown);
        }
}

void CardRevealUi::OnTouchBegan(engine::Vector2 position)
{
    m_upPos = position;
    m_downPos = position;
    OnSwipeStart.Raise();
}

void CardRevealUi::OnTouchMoved(engine::Vector2 position)
{
    m_downPos = position;
    TestSwipe();
}

void CardRevealUi::OnTouchEnded(engine::Vector2 position)
{
    m_downPos = position;
    TestSwipe();
}

void CardRevealUi::CheckMouseInput()
{
    if (engine::Input::GetMouseButtonDown(0)) {
        m_mouseDown = true;
        OnTouchBegan(engine::Input::MousePosition());
    } else if (engine::Input::GetMouseButtonUp(0) && m_mouseDown) {
        m_mouseDown = false;
        OnTouchEnded(engine::Input::MousePosition());
    } else if (m_mouseDown) {
        OnTouchMoved(engine::Input::MousePosition());
    }
}

void CardRevealUi::TestSwipe()
{
    // Only sideways travel counts, in either direction, and it has to exceed the width. With a
    // width of 200, going from x 500 to 290 is 210 and cuts, while stopping at 300 is exactly 200
    // and does not.
    if (std::abs(m_downPos.x - m_upPos.x) <= m_swipeWidth)
        return;
    OnSwipeEnd.Raise();
    StartSwipe();
    // The next cut needs another full swipe of travel.
    m_upPos = m_downPos;
}

void CardRevealUi::StartSwipe()
{
    // The sounds and OnTrailEnd belong to the first cut; m_swipeDone keeps a later swipe from
    // repeating them.
    if (!m_swipeDone) {
        PlaySound(SCISSOR_WALK);
        OnTrailEnd.Raise();
        if (m_draftType == DraftType::DraftTypeFriend) {
            PlaySound(FRIEND_FANFARE);
        } else {
            if (AudioManager* audio = FindSingleton<AudioManager>())
                audio->StartDraftFanfare();
            PlaySound(CROWD);
        }
    }
    m_swipeDone = true;
    SetBool(m_cardAnimatior, "SwipeCompleted", true);
    SetBool(m_scissorsAnimatior, "ShowScissors", false);
    StartCoroutine(StartDraftAfterDelay());
}

// Separates the cut from the draft: SwipeCompleted is set at once, StartDraft only when the delay
// has passed.
engine::Routine CardRevealUi::StartDraftAfterDelay()
{
    co_yield engine::WaitForSeconds{START_DRAFT_DELAY};
    SetBool(m_draftAnimatior, "StartDraft", true);
}

// Two numbers are at work here: m_AnimationCount picks the picture, and the id sent by the clip
// picks the skills. For the third card the count is 3 and the index 2, so the clip has to send 2
// for both to mean the same card.
void CardRevealUi::SetSkills(int id)
{
    PlaySound(CARD_SWISH);
    const int index = m_AnimationCount - 1;
    if (CardLargeRenderer* renderer = m_cardLargeRenderer.Get()) {
        renderer->enablecardToRender(index);
        m_shownCard = index;
        // Cannot wait for LateUpdate, because the card must be active before its look is played
        // below.
        ShowOnlyTheShownCard();
        // An item card takes its look again: it was switched off while the look was set.
        const auto& entries = renderer->Entries();
        // A negative m_cardId tells an item from a card. The range is tested first, so the entry
        // is read only if it exists.
        if (index >= 0 && index < static_cast<int>(entries.size()) && entries[static_cast<std::size_t>(index)].m_cardId < 0)
            if (engine::SceneObject* card = entries[static_cast<std::size_t>(index)].m_card.Get())
                if (auto* looks = card->GetComponent<UIAnimationComp>())
                    looks->PlayAnimByName(entries[static_cast<std::size_t>(index)].m_animName);
    }
    // An item draft leaves the skills panel alone, because the ids are looked up among the drafted
    // cards and that list is then empty.
    if (m_isCardDraft && index != m_amountDrafted)
        SetAtletheSkilUi(id);
}

void CardRevealUi::SetAtletheSkilUi(int id)
{
    const std::vector<int>& cards = DraftedCardInstancesIds();
    std::shared_ptr<const CardData> card;
    if (id >= 0 && id < static_cast<int>(cards.size()))
        if (const CardDatabase* database = FindSingleton<CardDatabase>())
            card = database->GetCardDataByCardID(cards[static_cast<std::size_t>(id)]);
    // Reached for an id outside the drafted list, for a missing database and for a card the
    // database does not know. The panel is left as it was.
    if (!card) {
        engine::Console::Error("CardRevealUi: drawn card " + std::to_string(id) + " has no definition");
        return;
    }
    const bool captain = card->HasAnyCaptainSkills();
    if (captain && !IsFriendDraft(m_draftType))
        if (DraftManager* drafts = m_draftManager.Get())
            drafts->CaptainCardRevealedEvent();

    UIAnimationComp* panel = m_animationComponent.Get();
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    if (panel && sequences) {
        const std::shared_ptr<UIAnimSequence> sequence = sequences->CreateSequence(false, "draft_skills_sequence");
        // The sequence takes the old skills out, swaps the contents in the callback and brings the
        // panel back in. For the first card there is nothing to take out.
        if (m_AnimationCount != 1)
            sequence->AddAnimationEvent(panel, "draft_skill_out", false, 0.0f, -1.0f);
        // The callback can run after this method has returned, so it shares ownership of the
        // card's data and holds the controller through a Ref, which it tests before use.
        sequence->AddCallbackEvent([self = engine::Ref<CardRevealUi>(this), card] {
            CardRevealUi* live = self.Get();
            if (!live)
                return;
            DWKUtils::PopulateAthleteSkillsUI(live->m_cardSkillNode, *card, false);
            // The panel root, hidden until the first card, comes in with its skills.
            if (engine::SceneObject* root = live->m_skillsFather.Get())
                root->SetActive(true);
        });
        sequence->AddAnimationEvent(panel, captain ? "draft_result_menu_3skills" : "draft_result_menu_2skills", false, 0.0f, -1.0f);
        sequence->AddAnimationEvent(panel, "draft_skill_in", false, 0.0f, -1.0f);
        sequence->StartSequence();
    }
    if (engine::SceneObject* three = m_skills3.Get())
        three->SetActive(captain);
    if (engine::SceneObject* two = m_skills2.Get())
        two->SetActive(!captain);
}

void CardRevealUi::ToggleExustButton(bool interactable)
{
    SetButtonInteractable(interactable);
    // On the last card the emitters also stop looping. Only the loop flag is cleared, so particles
    // already in the air are not cut off.
    if (m_AnimationCount == m_amountDrafted)
        StopParticleLoops();
}

// With three cards the count starts at 1, two calls raise it to 2 and 3, and the third call finds
// it equal to the amount and leaves.
void CardRevealUi::CheckAnimationDone()
{
    if (m_AnimationCount == m_amountDrafted) {
        ExitDraft();
        if (AudioManager* audio = FindSingleton<AudioManager>())
            audio->UIButtonClick();
        return;
    }
    ++m_AnimationCount;
    if (engine::Animator* draft = m_draftAnimatior.Get())
        draft->SetInteger("NumCards", m_AnimationCount);
    // Stays locked until a clip event frees it, so a quick second press cannot skip the card that
    // is coming in.
    SetButtonInteractable(false);
}

void CardRevealUi::DoBackgroundChangeAnim()
{
    UIAnimationComp* background = m_backgroundAnimComp.Get();
    if (background)
        background->StopAllAnimations();
    switch (m_draftType) {
    case DraftType::DraftTypeNone:
    case DraftType::DraftTypeFriend:
    case DraftType::DraftTypeFriend5:
        if (background)
            background->PlayAnimByName("bckg_red_anim");
        break;
    case DraftType::DraftTypePremium:
        if (background)
            background->PlayAnimByName("bckg_green_anim");
        break;
    case DraftType::DraftTypeSuper:
    case DraftType::DraftTypeChampion:
    case DraftType::DraftTypeAllGold:
        // The start time goes into the block, and the block onto the renderer, before the object
        // is switched on, so the burn does not appear with an old time.
        m_burnBackProperties.SetFloat(BURN_START_TIME, engine::Time::ScaledTime());
        if (engine::Renderer* burn = m_burnBackgroundRenderer.Get())
            burn->SetPropertyBlock(m_burnBackProperties);
        if (engine::SceneObject* burn = m_burnBackground.Get())
            burn->SetActive(true);
        StartCoroutine(BurnThenOrange());
        break;
    default:
        break;
    }
}

// The references are fetched only after the wait, since the objects behind them may have gone in
// the meantime.
engine::Routine CardRevealUi::BurnThenOrange()
{
    co_yield engine::WaitForSeconds{BURN_SECONDS};
    if (engine::SceneObject* burn = m_burnBackground.Get())
        burn->SetActive(false);
    if (UIAnimationComp* background = m_backgroundAnimComp.Get())
        background->PlayAnimByName("bckg_orange_anim");
}

// Whether this is the last card is settled now and passed in, so a count that changes during the
// wait does not alter which delay is used.
void CardRevealUi::DeactivateActivateBtn() { StartCoroutine(ButtonRoutine(m_AnimationCount == m_amountDrafted)); }

// The button is locked for the whole wait and freed at its end; the last card has a delay of its
// own and also ends the particle loops.
engine::Routine CardRevealUi::ButtonRoutine(bool lastCard)
{
    SetButtonInteractable(false);
    if (lastCard) {
        co_yield engine::WaitForSeconds{LAST_CARD_BUTTON_DELAY};
        StopParticleLoops();
    } else {
        co_yield engine::WaitForSeconds{CARD_BUTTON_DELAY};
    }
    SetButtonInteractable(true);
}

void CardRevealUi::GARecordDraft()
{
    if (engine::SceneObject* record = m_autoRecordButton.Get())
        record->SetActive(false);
}

void CardRevealUi::SetButtonInteractable(bool interactable)
{
    if (engine::ui::Button* button = m_exitDraftButton.Get())
        button->SetInteractable(interactable);
}

void CardRevealUi::StopParticleLoops()
{
    for (const auto& particles : {m_particleSystem0, m_particleSystem1, m_particleSystem2})
        if (engine::ParticleSystem* live = particles.Get())
            live->Main().SetLoop(false);
}

void CardRevealUi::ExitDraft()
{
    DraftManager* drafts = m_draftManager.Get();
    if (drafts)
        drafts->SetDraftStateNone();
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->UpdateUITexts();
    DWKUtils::GACheckForCloudSync();
    // The HUD and the cloud check above go ahead without a draft manager, but the return screen
    // and the end events below come from it.
    if (!drafts)
        return;
    // With a listener on the end of the reveal (a pending sale), the listener navigates.
    if (!drafts->OnHavePendingSale()) {
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>()) {
            // A draft that came from the friend store popup returns to the draft menu and not to
            // the popup. The flag is set before the change of screen, so it is already in place
            // when the menu opens.
            if (drafts->GetReturnScreen() == FRIEND_STORE_POPUP) {
                drafts->SetReturnFromDraftFriend(true);
                transitions->ChangeToScreen(DRAFT_MENU, false, false);
            } else {
                transitions->ChangeToScreen(drafts->GetReturnScreen(), false, false);
            }
        }
    }
    // Raised with or without a pending sale, and after any change of screen has been asked for.
    // With a sale pending, this call is what hands control to the listener that navigates.
    drafts->OnDraftEffectEndInvoke();
    drafts->OnDraftEffectEndUpdateUIInvoke();
}

// GAStartRecording and StopRecording need no action but count as handled. Names such as "SkillIn"
// give false here, as they belong to CardDraftEndEvents on the same object.
bool CardRevealUi::ReceiveAnimationEvent(const engine::AnimationEvent& event)
{
    const std::string& name = event.m_functionName;
    if (name == "DoBackgroundChangeAnim")
        DoBackgroundChangeAnim();
    else if (name == "DeactivateActivateBtn")
        DeactivateActivateBtn();
    else if (name == "CheckAnimationDone")
        CheckAnimationDone();
    else if (name == "GARecordDraft")
        GARecordDraft();
    else if (name == "GAStartRecording" || name == "StopRecording")
        return true;
    else
        return false;
    return true;
}
