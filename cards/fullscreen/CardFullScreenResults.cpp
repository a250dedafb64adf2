/*
 * Plays what the full-screen card popup shows after a card has been fed, evolved or merged. Each
 * presentation first hides the UI card and runs a 3D effect through an animation sequence, whose
 * last callback brings the card back and starts the second half. For a feed that half is a bar and
 * stat count-up, and for an evolution a state machine, both driven from Update(); a merge needs
 * only a short sequence. The skip methods end the effect by hand and jump to the closing state.
 * The finished flags keep an effect from being completed twice, and SetFeedValues() has to run
 * before the bar is stepped, because it sets the levels and the divisor.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimCustom.h"
#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "app/cards/CardLargeRenderer.h"
#include "app/cards/UILargeCard.h"
#include "cards/feed/FeedMenuTutorial.h"
#include "cards/fullscreen/CardFullScreenPopulator.h"
#include "cards/fullscreen/SmallCardsRenderer.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/Material.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gamedata/GameDataUtils.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/teams/TeamManager.h"
#include "platform/localisation/LocalisationManager.h"

using engine::SceneObject;

namespace {

// A reference whose object is gone, or was never wired, is passed over, so callers can write
// labels without checking the layout first.
void SetLabel(const engine::Ref<engine::ui::Text>& label, const std::string& text)
{
    if (engine::ui::Text* live = label.Get())
        live->SetText(text);
}

void Show(const engine::Ref<SceneObject>& node, bool shown)
{
    if (SceneObject* live = node.Get())
        live->SetActive(shown);
}

void PlaySound(std::string_view path)
{
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->PlaySoundEvent(path);
}

// With no localisation manager the key itself serves as the format, so HeightText() still gets a
// string to work with.
std::string HeightFormat()
{
    using Tarnby::Localisation::LocalisationManager;
    return LocalisationManager::Exists() ? LocalisationManager::Instance()->Translate("HEIGHT") : std::string("HEIGHT");
}

// The list can hold empty slots, so its size is not the number of skills.
int RegularSkillCount(const CardData& card)
{
    int count = 0;
    for (const CardData::Skill& slot : card.GetSkills())
        count += slot.skill ? 1 : 0;
    return count;
}

// The skill frame's index by the card's own slots: its regular skills, one more for a captain.
int RegularFrameCount(const CardData& card) { return RegularSkillCount(card) + (card.HasAnyCaptainSkills() ? 1 : 0); }

// Falls back to the card itself when no higher evolution is found. The result is a reference, in
// that case to the argument, so the argument has to outlive it.
const CardData& TopEvolution(const CardData& card)
{
    const CardData* top = GameDataUtils::GetAthleteMaxEvoData(card);
    return top ? *top : card;
}

// The intro clip a card's skills call for.
const char* EvoinFor(const CardData& card)
{
    // A captain skill wins over the regular ones, so a card with both plays the captain intro.
    if (card.HasAnyCaptainSkills())
        return CardFullScreenPopulator::EVOIN_CAPTAIN;
    return RegularSkillCount(card) > 0 ? CardFullScreenPopulator::EVOIN : CardFullScreenPopulator::EVOIN_NO_SKILLS;
}

// Cuts toward zero, so a stat going from 70 to 75 reads 72 at the halfway point, not 73. A value
// that is not finite or is too large gives the target instead, since converting it to int would be
// undefined.
int TruncatedLerp(int from, int to, float t)
{
    const float value = static_cast<float>(from) + static_cast<float>(to - from) * t;
    return std::isfinite(value) && std::fabs(value) < 1.0e9f ? static_cast<int>(value) : to;
}

// Slots 0 and 1 are the regular skills and slot 2 is the first captain skill. Null means the card
// has no such slot; a slot that exists can still hold no skill, so callers check both.
const CardData::Skill* Slot(const CardData& card, int slot)
{
    if (slot < 2) {
        const auto& skills = card.GetSkills();
        return static_cast<std::size_t>(slot) < skills.size() ? &skills[static_cast<std::size_t>(slot)] : nullptr;
    }
    const auto& captain = card.GetCaptainSkills();
    return captain.empty() ? nullptr : &captain.front();
}

}  // namespace

UIAnimationComp* CardFullScreenPopulator::LevelUpAnimations() const
{
    const UILargeCard* card = m_uILargeCard.Get();
    return card ? card->m_animComponent.Get() : nullptr;
}

void CardFullScreenPopulator::PlayLevelUp(const char* clip) const
{
    if (UIAnimationComp* animations = LevelUpAnimations())
        animations->PlayAnimByName(clip);
}

// A missing animation component counts as not playing. The update steps that wait for a clip to
// end then move on instead of waiting forever.
bool CardFullScreenPopulator::IsPlaying(const UIAnimationComp* animations, const char* clip) const
{
    return animations && animations->IsAnimationPlaying(clip);
}

bool CardFullScreenPopulator::AnyEvoinPlaying(const UIAnimationComp* animations) const
{
    return IsPlaying(animations, EVOIN) || IsPlaying(animations, EVOIN_NO_SKILLS) || IsPlaying(animations, EVOIN_CAPTAIN);
}

void CardFullScreenPopulator::SetExitTappable(bool tappable) const
{
    if (engine::ui::Button* exit = m_exitButton.Get())
        exit->SetInteractable(tappable);
}

// Switches the whole object of the UI card. It is hidden while the 3D effect stands in for it and
// shown again when the effect ends.
void CardFullScreenPopulator::ShowAnimatedCard(bool shown) const
{
    if (UILargeCard* card = m_uILargeCard.Get())
        card->GetSceneObject()->SetActive(shown);
}

void CardFullScreenPopulator::ShowStats(int attack, int defence) const
{
    if (const UILargeCard* card = m_uILargeCard.Get()) {
        SetLabel(card->m_attack, std::to_string(attack));
        SetLabel(card->m_defense, std::to_string(defence));
    }
}

void CardFullScreenPopulator::SetXpBar(float fill) const
{
    if (engine::ui::Image* bar = m_xpBar.Get())
        bar->SetFillAmount(fill);
}

// Gives the XP between a level and the next one: cumulative totals of 100 and 250 make a span of
// 150. The totals are read from the card as it was before the feed when there is one. With no card
// at all it returns 1, so the result can be divided by in every case.
int CardFullScreenPopulator::LevelSpan(int level) const
{
    const CardInstance* card = m_initialCard ? m_initialCard.get() : m_feedBaseCard.get();
    if (!card)
        return 1;
    const int span = TeamManager::GetCumulativeXPToReachLevel(*card, level + 1) - TeamManager::GetCumulativeXPToReachLevel(*card, level);
    // A level that needs no XP would divide by zero; its bar reads full.
    return span > 0 ? span : 1;
}

// Without a manager the caller still gets a usable sequence and can add its steps without a null
// check, but nothing will advance it, which is why an error is logged.
std::shared_ptr<UIAnimSequence> CardFullScreenPopulator::NewSequence(const std::string& name) const
{
    if (UIAnimSequenceManager* manager = FindUIAnimSequenceManager())
        return manager->CreateSequence(false, name);
    engine::Console::Error("CardFullScreen: no sequence manager runs the result animation '" + name + "'");
    return std::make_shared<UIAnimSequence>(false, name);
}

// Takes the caller's pointer by reference and clears it, so the member cannot go on pointing at a
// sequence that has been ended. The manager is told before the pointer is let go, because it looks
// the sequence up by address. An empty pointer is fine.
void CardFullScreenPopulator::DropSequence(std::shared_ptr<UIAnimSequence>& sequence)
{
    if (sequence) {
        sequence->EndSequence();
        if (UIAnimSequenceManager* manager = FindUIAnimSequenceManager())
            manager->RemoveSequence(sequence.get());
    }
    sequence.reset();
}

// Stops the effect by switching off its object, so the same call also takes it off the screen.
void CardFullScreenPopulator::StopEffect(const engine::Ref<engine::Animator>& effect)
{
    if (engine::Animator* animator = effect.Get())
        animator->GetSceneObject()->SetActive(false);
}

// The other modes need no work per frame: a merge runs on its sequences alone.
void CardFullScreenPopulator::Update()
{
    const float delta = engine::Time::DeltaTime();
    if (m_fullScreenMode == FULLSCREEN_MODE::FULLSCREEN_FEED)
        FeedUpdate(delta);
    else if (m_fullScreenMode == FULLSCREEN_MODE::FULLSCREEN_EVOLVE)
        EvoUpdate(delta);
}

// The first card is the state before the feed and the second the state after it; each stands in
// for the other when one is missing. With neither, the values from before stay as they are.
void CardFullScreenPopulator::SetFeedValues()
{
    m_initialCard = m_previousBaseCard ? m_previousBaseCard : m_feedBaseCard;
    m_finalCard = m_feedBaseCard ? m_feedBaseCard : m_previousBaseCard;
    if (!m_initialCard || !m_finalCard)
        return;
    m_initialXp = m_initialCard->GetExp();
    m_finalXp = m_finalCard->GetExp();
    m_initialLevel = m_initialCard->GetLevel();
    m_finalLevel = m_finalCard->GetLevel();
    m_currentLevel = m_initialLevel;
    // Has to come after the cards are assigned, because LevelSpan() reads the initial card. The
    // value is the divisor for the last leg of the bar.
    m_nextLevelXp = LevelSpan(m_finalLevel);
    m_feedMaxLevel = m_finalCard->GetCardData().GetMaxLevel();
    // One leg of the bar is played per level touched, and the factor equals their number. Going
    // from level 3 to 5 makes three legs at triple speed, so the count-up takes about as long as a
    // feed that gains no level.
    m_speedFactor = 1.0f + static_cast<float>(std::max(0, m_finalLevel - m_initialLevel));
}

// Sets the stage for the feed: camera, card textures, the effect in place of the UI card, then a
// sequence of one start state and one further state per extra consumed card. The textures use the
// level from before the feed, since the gain has not been shown yet.
void CardFullScreenPopulator::SetUpFeedEffect()
{
    if (engine::Camera* camera = m_perspectiveCamera.Get()) {
        camera->GetSceneObject()->SetActive(true);
        camera->GetTransform()->SetLocalPosition(m_perspectiveCameraPosition);
        camera->SetFieldOfView(FEED_CAMERA_FOV);
        camera->SetFarClipPlane(FEED_CAMERA_FAR);
    }
    m_renderCounter = 0;
    if (CardLargeRenderer* large = m_largeCardRenderer.Get(); large && m_feedBaseCard)
        large->DraftTexturesSetUp({}, {m_feedBaseCard->GetID()}, m_previousBaseCard ? m_previousBaseCard->GetLevel() : m_feedBaseCard->GetLevel(), 1);
    ShowAnimatedCard(false);
    if (engine::Animator* effect = m_feedEffect.Get())
        effect->GetSceneObject()->SetActive(true);
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->StartEvolveSweep();

    m_feedSequence = NewSequence("fullscreen_feed_effect");
    m_feedSequence->AddCustomEvent(std::make_shared<UIAnimWaitForFinish>(m_feedEffect.Get(), FEED_START_STATE, -1.0f), nullptr, 0.0f);
    m_feedSequence->AddSoundEvent(std::string(AudioConstants::SFX_MENU_CARD_EVOLVE_FIRST_SPIN_IMPACT));
    // The callbacks hold a checked reference and not this, because the sequence belongs to the
    // manager as well and may still run when the popup is gone.
    const engine::Ref<CardFullScreenPopulator> self(this);
    m_feedSides.clear();
    // Counting starts at 1 because the start state already covers the first consumed card. Three
    // consumed cards give the start state plus two more; with none or one the loop does not run.
    for (std::size_t i = 1; i < m_consumedCount; ++i) {
        const int side = engine::Random::Range(1, 4);
        m_feedSides.push_back(side);
        // This callback comes before the state it belongs to, so the small card has its picture by
        // the time it flies in. The same number picks the material here and the animation state
        // below, and the two have to match.
        m_feedSequence->AddCallbackEvent([self, side] {
            if (CardFullScreenPopulator* live = self.Get())
                live->SetMaterialTexture(side);
        });
        const char* state = side == 1 ? FEED_TOP_STATE : side == 2 ? FEED_SIDE_STATE : FEED_BOTTOM_STATE;
        m_feedSequence->AddCustomEvent(std::make_shared<UIAnimWaitForFinish>(m_feedEffect.Get(), state, -1.0f), nullptr, 0.0f);
    }
    m_feedSequence->AddCallbackEvent([self] {
        if (CardFullScreenPopulator* live = self.Get())
            live->On3DFeedFinished();
    });
    m_feedSequence->StartSequence();
}

// The counter goes up before it is used, so after the reset in SetUpFeedEffect() the first call
// takes render texture 1, the next 2 and so on. It moves on even when the renderer is missing.
void CardFullScreenPopulator::SetMaterialTexture(int j)
{
    ++m_renderCounter;
    SmallCardsRenderer* small = m_smallCardsRenderer.Get();
    if (!small)
        return;
    if (const std::shared_ptr<engine::Material> material = small->GetMaterial(j))
        material->SetTexture(CardLargeRenderer::BASE_MAP, small->GetRenderTexture(m_renderCounter));
}

// Reached from the end of the feed sequence, from DoSkipFeed() and from FinishEvolveEffect(). The
// sweep stops and the impact sounds on each call, since evolve and merge need that too; the flag
// keeps the feed presentation behind it from starting twice.
void CardFullScreenPopulator::On3DFeedFinished()
{
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->StopEvolveSweep();
    PlaySound(AudioConstants::SFX_MENU_CARD_EVOLVE_IMPACT);
    if (m_feedEffectFinished)
        return;
    ShowAnimatedCard(true);
    StopEffect(m_feedEffect);
    // The flag is what lets FeedUpdate() run, so the count-up cannot begin while the effect still
    // covers the card.
    m_feedEffectFinished = true;
    DoFeedAnimation();
}

// Puts the popup in its state from before the feed: the card is already the fed one, but stats,
// level and bar are the old values, so that FeedUpdate() can count up from them. The progress
// members are reset here as well, and the exit stays dead until the intro has played.
void CardFullScreenPopulator::DoFeedAnimation()
{
    if (TeamManager* teams = FindSingleton<TeamManager>())
        teams->FeedCardNodes.clear();
    Show(m_galleryWarning, false);
    const std::shared_ptr<CardInstance> card = m_feedBaseCard;
    if (!card)
        return;
    const CardData& data = card->GetCardData();
    SetLabel(m_height, HeightText(data.GetHeight(), m_regionCode, true, HeightFormat()));
    ShowStats(m_oldAttack, m_oldDefence);
    SetLabel(m_salary, std::to_string(data.GetTeamValue()));
    SetLabel(m_level, std::to_string(m_oldLevel));
    SetLabel(m_maxLevel, std::to_string(m_maxLevelValue));
    SetXpBar(m_oldProgress);
    // Places the explosion at the tip of the bar, which is taken as 616 units wide and centred on
    // zero. A bar at 0.25 puts it at -154; an empty bar puts it at the left end, -308.
    if (SceneObject* explosion = m_startExplosion.Get())
        explosion->GetTransform()->SetLocalPosition({m_oldProgress > 0.0f ? (m_oldProgress - 0.5f) * 616.0f : -308.0f, 0.0f, 0.0f});

    m_currentLevel = m_oldLevel;
    m_previousLevel = m_oldLevel;
    m_introPlayed = false;
    m_levelUpStarted = false;
    m_lerpDone = false;
    m_statLerp = 0.0f;
    Show(m_cardInfoObject, true);
    if (UILargeCard* info = m_cardInfo.Get())
        info->Load(card, false);
    // Written once more after the load, so that the old stats are what the player sees when the
    // count-up begins.
    ShowStats(m_oldAttack, m_oldDefence);
    DWKUtils::PopulateAthleteSkillsUI(m_cardSkillNode, data, false);
    SetExitTappable(false);

    // The intro clip, the skill reveal and the frame go by the highest evolution of the card, not
    // by the evolution it has now.
    const CardData& top = TopEvolution(data);
    PlayLevelUp(EvoinFor(top));
    Show(m_skill0, false);
    Show(m_skill1, false);
    const int regular = RegularSkillCount(top);
    // The skills start hidden and come in one after the other, each behind its own delay. After a
    // skip the delays are scaled, and a card with a single regular skill never gets the second
    // step.
    if (regular >= 1) {
        const float scale = m_feedSkipped ? SKIPPED_SKILL_SCALE : 1.0f;
        const std::shared_ptr<UIAnimSequence> reveal = NewSequence("fullscreen_feed_skills");
        const engine::Ref<SceneObject> skill0 = m_skill0;
        const engine::Ref<SceneObject> skill1 = m_skill1;
        reveal->AddDelayEvent(FIRST_SKILL_DELAY * scale);
        reveal->AddCallbackEvent([skill0] { Show(skill0, true); });
        if (regular >= 2) {
            reveal->AddDelayEvent(SECOND_SKILL_DELAY * scale);
            reveal->AddCallbackEvent([skill1] { Show(skill1, true); });
        }
        reveal->StartSequence();
    }
    PlayLevelUp(UNDERGLOW);
    SetSkillFrame(RegularFrameCount(top));
}

// Turns the running 0 to 1 input into a level and a bar fill, one leg per level. From level 3 to 5
// the bar runs from the old progress to full, then from empty to full for level 4, then from empty
// to the final XP for level 5. It changes the current level and the last-leg flag, so it must be
// called just once per frame.
CardFullScreenPopulator::BarStep CardFullScreenPopulator::ProgressStep(float m)
{
    BarStep result;
    // Kept from before a possible step up, so the caller sees the new level on the next call and
    // not on the call that ends the old leg.
    const int shown = m_currentLevel;
    const bool atFinal = m_currentLevel >= m_finalLevel;
    const float target = atFinal ? static_cast<float>(m_finalXp) / static_cast<float>(m_nextLevelXp) : 1.0f;
    const float t = std::clamp(m, 0.0f, 1.0f);
    // Each level's leg starts where the bar stands: the old progress on the first, empty after.
    const float start = shown == m_initialLevel ? static_cast<float>(m_initialXp) / static_cast<float>(LevelSpan(m_initialLevel)) : 0.0f;
    // A leg ends when the input drops back to exactly zero. The exact comparison holds because
    // FeedUpdate() assigns a literal zero when it wraps, and the previous input keeps a row of
    // zeros from counting as several ends.
    const bool restarted = m == 0.0f && m_previousInput != 0.0f;
    if (m_currentLevel < m_finalLevel && restarted) {
        ++m_currentLevel;
        m_nextLevelXp = LevelSpan(m_currentLevel);
    } else if (atFinal && restarted) {
        // The final level's leg has run to its end.
        m_lastLerp = true;
    }
    m_previousInput = m;
    // The flag stays set, so later calls keep reporting the end. At the maximum level the bar
    // reads full, whatever XP is left over.
    if (m_lastLerp) {
        result.m_finished = true;
        result.m_level = m_finalLevel;
        result.m_progress = m_finalLevel >= m_feedMaxLevel ? 1.0f : target;
        return result;
    }
    result.m_level = shown;
    result.m_progress = start + t * (target - start);
    return result;
}

// Works through the feed in fixed order: wait for the effect, wait for the intro, play the
// level-up start, count, play the closing clip, then report the end. Each step is held back by a
// flag, so a clip is started once and not on each frame.
void CardFullScreenPopulator::FeedUpdate(float delta)
{
    if (!m_feedEffectFinished)
        return;
    UIAnimationComp* animations = LevelUpAnimations();
    if (!(m_feedDone && m_barFinished)) {
        // The exit comes back only here, after the intro clip, because DoFeedAnimation() switched
        // it off.
        if (!m_introPlayed && !AnyEvoinPlaying(animations)) {
            PlayLevelUp(LEVELUP_START);
            m_introPlayed = true;
            SetExitTappable(true);
        }
        if (m_introPlayed && !m_levelUpStarted && !IsPlaying(animations, LEVELUP_START))
            m_levelUpStarted = true;
        // Wraps to zero at the end of a leg, which is the signal ProgressStep() looks for. It
        // keeps running for as many legs as the bar needs, even after the first wrap has set the
        // done flag.
        if (m_levelUpStarted && ((m_statLerp < 1.0f && !m_lerpDone) || !m_barFinished)) {
            m_statLerp += delta * STAT_LERP_RATE * m_speedFactor;
            if (m_statLerp > 1.0f) {
                m_statLerp = 0.0f;
                m_lerpDone = true;
            }
        }
        const int newLevel = m_finalCard ? m_finalCard->GetLevel() : m_oldLevel;
        float t = 1.0f;
        // Spreads the stats over all levels gained while the bar restarts at each one. From level
        // 3 to 5, halfway through level 4, this gives (0.5 + 1) / 2 = 0.75. With no level gained
        // it stays at 1, which also avoids a division by zero, and the new stats show at once.
        if (newLevel != m_oldLevel)
            t = std::clamp((m_statLerp + static_cast<float>(m_previousLevel - m_oldLevel)) / static_cast<float>(newLevel - m_oldLevel), 0.0f, 1.0f);
        const int newAttack = m_finalCard ? m_finalCard->GetStat(CardStat::StatAttack) : m_oldAttack;
        const int newDefence = m_finalCard ? m_finalCard->GetStat(CardStat::StatDefense) : m_oldDefence;
        const int attack = TruncatedLerp(m_oldAttack, newAttack, t);
        const int defence = TruncatedLerp(m_oldDefence, newDefence, t);

        // Once the bar is finished the input is held at 1, so it can never look like another
        // restart.
        const BarStep bar = ProgressStep(m_barFinished ? 1.0f : m_statLerp);
        m_barFinished = m_barFinished || bar.m_finished;
        // The new level begins its leg from zero, with a bump for each level gained.
        if (bar.m_level != m_previousLevel) {
            m_statLerp = 0.0f;
            PlayLevelUp(LEVELUP_BUMP);
            m_previousLevel = bar.m_level;
        }
        SetXpBar(bar.m_progress);
        ShowStats(attack, defence);
        SetLabel(m_level, std::to_string(bar.m_level));

        if (m_barFinished) {
            m_lerpDone = true;
            if (!m_levelUpDonePlayed) {
                PlayLevelUp(LEVELUP_DONE);
                m_levelUpDonePlayed = true;
            }
        }
        // Everything below belongs to the end, so it waits for the closing clip and runs on a
        // later frame than the one that started it.
        if (!(m_barFinished || m_levelUpDonePlayed) || IsPlaying(animations, LEVELUP_DONE))
            return;
        m_feedDone = true;
        if (animations && m_feedBaseCard) {
            const char* evoin = EvoinFor(m_feedBaseCard->GetCardData());
            // Moves both clips to their last frame, so that the card rests in its final pose
            // before the share clip starts on top of it.
            animations->SetCurTime(evoin, UIAnimSequence::SKIP_TO_END_OF_ANIM);
            animations->SetCurTime(LEVELUP_DONE, UIAnimSequence::SKIP_TO_END_OF_ANIM);
        }
        // Loading the card once more replaces the counted numbers with the card's own values.
        if (UILargeCard* info = m_cardInfo.Get(); info && m_feedBaseCard)
            info->Load(m_feedBaseCard, false);
        PlayLevelUp(SHARE_IN);
    }
    TeamManager* teams = FindSingleton<TeamManager>();
    // The manager's mode doubles as a marker for work still to be done. It is cleared before the
    // event is raised, so this block runs once even though FeedUpdate() is called on every frame,
    // and listeners already find the mode cleared.
    if (teams && teams->GetFullcreenMode() != FULLSCREEN_MODE::FULLSCREEN_NONE) {
        SetExitTappable(true);
        teams->SetFullscreenMode(FULLSCREEN_MODE::FULLSCREEN_NONE);
        if (m_finalCard)
            m_finalXp = m_finalCard->GetExp();
        FeedFinished.Raise();
        // The guided feed goes on once the fed card's presentation has ended.
        if (IFeedMenuTutorial* tutorial = IFeedMenuTutorial::Find())
            tutorial->OnFeedFinished();
    }
}

// Writes the final level and bar first and marks the feed as done last. It can be called during
// the 3D effect or during the count-up; only in the first case does the effect have to be taken
// down.
void CardFullScreenPopulator::DoSkipFeed()
{
    m_feedSkipped = true;
    const float fill = m_finalLevel >= m_feedMaxLevel ? 1.0f : static_cast<float>(m_finalXp) / static_cast<float>(LevelSpan(m_finalLevel));
    SetXpBar(fill);
    SetLabel(m_level, std::to_string(m_finalLevel));
    // The old values are overwritten because DoFeedAnimation() builds the popup from them. Left
    // alone, they would bring back the level from before the feed when it runs a few lines below.
    m_oldLevel = m_finalLevel;
    m_oldProgress = fill;
    m_currentLevel = m_finalLevel;
    if (!m_feedEffectFinished) {
        StopEffect(m_feedEffect);
        // The sequence is dropped before its ending is called by hand, so that it does not go on
        // running behind the finished card.
        DropSequence(m_feedSequence);
        On3DFeedFinished();
        // The presentation set-up showed the old stats; the skip lands on the new ones.
        SetXpBar(fill);
        SetLabel(m_level, std::to_string(m_finalLevel));
        if (m_finalCard)
            ShowStats(m_finalCard->GetStat(CardStat::StatAttack), m_finalCard->GetStat(CardStat::StatDefense));
    }
    // With both flags set, the next FeedUpdate() passes over the counting and goes straight to the
    // part that reports the end.
    m_feedDone = true;
    m_barFinished = true;
}

// Takes the stats of the card before it evolves, as the starting point from which EvoUpdate()
// counts. Without a base card the earlier values stay.
void CardFullScreenPopulator::SetEvolveValues()
{
    if (m_feedBaseCard) {
        m_oldAttack = m_feedBaseCard->GetStat(CardStat::StatAttack);
        m_oldDefence = m_feedBaseCard->GetStat(CardStat::StatDefense);
    }
}

// Gives the first materials the same picture and shows the one group made for that many cards: a
// count of 3 shows the group at index 2, and a count of 0 shows none. The count must not be above
// MAX_SMALL_CARDS, which the callers see to.
void CardFullScreenPopulator::ShowEvolveEffectCards(int count)
{
    SmallCardsRenderer* small = m_smallCardsRenderer.Get();
    for (int i = 0; i < count && small; ++i)
        if (const std::shared_ptr<engine::Material> material = small->GetMaterial(i))
            material->SetTexture(CardLargeRenderer::BASE_MAP, small->GetRenderTexture(0));
    for (int group = 0; group < MAX_SMALL_CARDS; ++group)
        Show(m_evolveSmallCardsType[static_cast<std::size_t>(group)], group + 1 == count);
    ShowAnimatedCard(false);
    if (engine::Animator* effect = m_evolveAnimator.Get())
        effect->GetSceneObject()->SetActive(true);
}

void CardFullScreenPopulator::SetUpEvolveEffect()
{
    if (engine::Camera* camera = m_perspectiveCamera.Get())
        camera->GetSceneObject()->SetActive(true);
    m_renderCounter = 0;
    CardLargeRenderer* large = m_largeCardRenderer.Get();
    if (large) {
        // The first mesh slot takes over the second one's renderer before the textures are set up.
        // The size check is needed because the list may hold fewer than two.
        if (large->m_MeshRendererComps.size() >= 2)
            large->m_MeshRendererComps[0] = large->m_MeshRendererComps[1];
        if (m_feedBaseCard)
            large->DraftTexturesSetUp({}, {m_feedBaseCard->GetID()}, m_cardInstance ? m_cardInstance->GetLevel() : 1, 0);
    }
    if (UILargeCard* info = m_cardInfo.Get(); info && m_cardInstance)
        info->Load(m_cardInstance, false);

    // Adds up the amounts over all item kinds and ignores negative ones, so 2 of one kind and 1 of
    // another make three small cards. The clamp below keeps the sum within the groups that exist.
    int count = 0;
    if (const TeamManager* teams = FindSingleton<TeamManager>())
        for (const auto& [item, amount] : teams->EvoPopupCardIds)
            count += std::max(0, amount);
    ShowEvolveEffectCards(std::clamp(count, 0, MAX_SMALL_CARDS));
    if (large && m_feedBaseCard)
        large->LoadUiCard(m_feedBaseCard);

    m_evolveSequence = NewSequence("fullscreen_evolve_effect");
    m_evolveSequence->AddDelayEvent(EFFECT_DELAY);
    m_evolveSequence->AddSoundEvent(std::string(AudioConstants::SFX_MENU_CARD_EVOLVE_FIRST_SPIN_IMPACT));
    const engine::Ref<CardFullScreenPopulator> self(this);
    m_evolveSequence->AddCallbackEvent([] {
        if (AudioManager* audio = FindSingleton<AudioManager>())
            audio->StartEvolveSweep();
    });
    m_evolveSequence->AddCustomEvent(std::make_shared<UIAnimWaitForFinish>(m_evolveAnimator.Get(), EVOLVE_STATE, -1.0f), nullptr, 0.0f);
    // The card is fetched only now, after the effect, and has to be in place before
    // DoFullScreenEvolve(), which picks the skill frame and the intro from it. When the collection
    // has no such card, the instance set earlier is kept.
    m_evolveSequence->AddCallbackEvent([self] {
        CardFullScreenPopulator* live = self.Get();
        if (!live)
            return;
        live->ShowAnimatedCard(true);
        live->StopEffect(live->m_evolveAnimator);
        if (std::shared_ptr<CardInstance> next = live->NextEvolutionOwned())
            live->m_cardInstance = std::move(next);
        live->DoFullScreenEvolve();
    });
    m_evolveSequence->StartSequence();
}

// Takes the next evolution to be the card whose id is one higher: from card 100 it looks for 101.
// The first match in the collection's order wins, and null means there was none.
std::shared_ptr<CardInstance> CardFullScreenPopulator::NextEvolutionOwned() const
{
    const CardCollection* collection = FindSingleton<CardCollection>();
    if (!collection || !m_feedBaseCard)
        return nullptr;
    std::vector<std::shared_ptr<CardInstance>> cards;
    collection->GetAllCards(cards);
    for (const auto& card : cards)
        if (card && card->GetID() == m_feedBaseCard->GetID() + 1)
            return card;
    return nullptr;
}

// Treats the last card in the collection's list as the newly evolved one. With an empty list or no
// collection it falls back to the popup's own instance, which can be null, so callers check the
// result.
std::shared_ptr<CardInstance> CardFullScreenPopulator::LastCollectionCard() const
{
    const CardCollection* collection = FindSingleton<CardCollection>();
    std::vector<std::shared_ptr<CardInstance>> cards;
    if (collection)
        collection->GetAllCards(cards);
    return cards.empty() ? m_cardInstance : cards.back();
}

// Starts the second half by showing the card as it was, with a full bar; EvoUpdate() turns it into
// the new one step by step. It clears the manager's mode but leaves the popup's own, which
// Update() needs to keep driving the state machine.
void CardFullScreenPopulator::DoFullScreenEvolve()
{
    if (TeamManager* teams = FindSingleton<TeamManager>()) {
        teams->SetFullscreenMode(FULLSCREEN_MODE::FULLSCREEN_NONE);
        teams->EvoPopupCardNodes.clear();
    }
    m_evolveEffectFinished = true;
    // When no evolved instance is at hand, one is made at level 1 from the next id, so that the
    // frame and the intro can still be chosen.
    if (!m_cardInstance && m_feedBaseCard)
        if (const CardDatabase* database = FindSingleton<CardDatabase>())
            m_cardInstance = database->InstantiateCard(m_feedBaseCard->GetID() + 1, 1);
    if (!m_feedBaseCard)
        return;
    const CardData& data = m_feedBaseCard->GetCardData();
    Show(m_cardInfoObject, true);
    if (UILargeCard* info = m_cardInfo.Get())
        info->Load(m_feedBaseCard, false);
    DWKUtils::PopulateAthleteSkillsUI(m_cardSkillNode, data, false);
    Show(m_galleryWarning, s_galleryWarning);
    SetLabel(m_salary, std::to_string(data.GetTeamValue()));
    SetLabel(m_maxLevel, std::to_string(data.GetMaxLevel()));
    SetLabel(m_level, std::to_string(m_feedBaseCard->GetLevel()));
    SetLabel(m_playerQuote, data.GetBio());
    // Full on purpose: the state machine empties the bar when the level label drops to 1.
    SetXpBar(1.0f);
    SetLabel(m_height, HeightText(data.GetHeight(), m_regionCode, false, HeightFormat()));
    const CardData& top = TopEvolution(m_cardInstance ? m_cardInstance->GetCardData() : data);
    // The frame already follows the evolved card, while the panel above still lists the old card's
    // skills until the reveal.
    SetSkillFrame(FullSkillCount(m_cardInstance ? m_cardInstance->GetCardData() : data));
    Play(top.HasAnyCaptainSkills() ? EVOIN_CAPTAIN : EVOIN);
    Show(m_underglow, false);
    m_evoState = EvoState::EvoFullscreenPlaying;
}

// Jumps to the end result in one call: level 1, an empty bar and the new card with its skills. The
// state is set before anything else, so the machine is complete even when there is no card to
// show.
void CardFullScreenPopulator::SkipEvolveToComplete()
{
    m_evoState = EvoState::EvoComplete;
    const std::shared_ptr<CardInstance> newCard = LastCollectionCard();
    SetLabel(m_level, "1");
    if (newCard)
        SetLabel(m_maxLevel, std::to_string(newCard->GetCardData().GetMaxLevel()));
    SetXpBar(0.0f);
    Show(m_galleryWarning, false);
    if (!newCard)
        return;
    const CardData& data = newCard->GetCardData();
    if (UILargeCard* info = m_cardInfo.Get())
        info->Load(newCard, false);
    DWKUtils::PopulateAthleteSkillsUI(m_cardSkillNode, data, false);
    Play(EvoinFor(data));
    Show(m_skill0, false);
    Show(m_skill1, false);
    // The same kind of reveal as after a feed but without delays, so the skills come in at once.
    const std::shared_ptr<UIAnimSequence> reveal = NewSequence("fullscreen_evolve_skip_skills");
    const engine::Ref<SceneObject> skill0 = m_skill0;
    const engine::Ref<SceneObject> skill1 = m_skill1;
    reveal->AddCallbackEvent([skill0] { Show(skill0, true); });
    if (RegularSkillCount(data) >= 2)
        reveal->AddCallbackEvent([skill1] { Show(skill1, true); });
    reveal->StartSequence();
    Play(UNDERGLOW);
    SetSkillFrame(RegularFrameCount(data));
}

// Compares the new card with the one whose id is one lower and animates just the slots that
// changed. The card must not be null. Either path ends in EvoComplete, at once when nothing is new
// and otherwise from the sequence's last callback.
void CardFullScreenPopulator::RevealNewSkills(const std::shared_ptr<CardInstance>& newCard)
{
    const CardData& data = newCard->GetCardData();
    const CardDatabase* database = FindSingleton<CardDatabase>();
    const auto previous = database ? database->GetCardDataByCardID(newCard->GetID() - 1) : nullptr;
    bool isNew[3] = {false, false, false};
    for (int slot = 0; slot < 3; ++slot) {
        const CardData::Skill* now = Slot(data, slot);
        const CardData::Skill* before = previous ? Slot(*previous, slot) : nullptr;
        // A filled slot counts as new when it was missing or empty before, or when its rank
        // differs, so a skill going from rank 1 to rank 2 is shown too. With no earlier card
        // found, all filled slots are new.
        isNew[slot] = now && now->skill && (!before || !before->skill || before->rank != now->rank);
    }
    const bool newS0 = isNew[0], newS1 = isNew[1], newC = isNew[2];
    if (!newS0 && !newS1 && !newC) {
        m_evoState = EvoState::EvoComplete;
        return;
    }
    m_evoState = EvoState::EvoSkillsPlaying;
    UIAnimationComp* animations = PopupAnimations();
    const std::shared_ptr<UIAnimSequence> reveal = NewSequence("fullscreen_evolve_skills");
    // Adds one clip per new slot. All but the last are set to advance immediately, so they play
    // together and the sequence waits on the last one. With a captain skill and skill 0 new, the
    // captain clip advances at once and skill 0 carries the wait.
    const auto pass = [&](const char* captain, const char* skill0, const char* skill1) {
        if (newC)
            reveal->AddAnimationEvent(animations, captain, false, newS0 || newS1 ? UIAnimSequence::ADVANCE_IMMEDIATELY : 0.0f, -1.0f);
        if (newS0)
            reveal->AddAnimationEvent(animations, skill0, false, newS1 ? UIAnimSequence::ADVANCE_IMMEDIATELY : 0.0f, -1.0f);
        if (newS1)
            reveal->AddAnimationEvent(animations, skill1, false, 0.0f, -1.0f);
    };
    const engine::Ref<CardFullScreenPopulator> self(this);
    pass(SKILL_CAPTAIN_IN, SKILL_0_IN, SKILL_1_IN);
    // The panel changes between the two passes, after the clips in have run and before the clips
    // out start. The callback keeps its own hold on the card, so it stays alive until then.
    reveal->AddCallbackEvent([self, newCard] {
        if (CardFullScreenPopulator* live = self.Get())
            DWKUtils::PopulateAthleteSkillsUI(live->m_cardSkillNode, newCard->GetCardData(), false);
    });
    pass(SKILL_CAPTAIN_OUT, SKILL_0_OUT, SKILL_1_OUT);
    reveal->AddCallbackEvent([self] {
        if (CardFullScreenPopulator* live = self.Get())
            live->m_evoState = EvoState::EvoComplete;
    });
    reveal->StartSequence();
}

// Runs one step of the evolve presentation per frame: intro, a pause, the star, the stats, the new
// skills and the share clip. Each case moves the state on by itself when its clip or timer is
// over.
void CardFullScreenPopulator::EvoUpdate(float delta)
{
    const int state = static_cast<int>(m_evoState);
    // Relies on the order of the enum. A skip takes effect before the stats start counting; from
    // EvoFinishedStar up to EvoComplete the presentation is left to end in its own way. The skip
    // sets EvoComplete, so it does not fire again on the next frame.
    if (m_evoSkip && (state < static_cast<int>(EvoState::EvoFinishedStar) || state > static_cast<int>(EvoState::EvoComplete))) {
        SkipEvolveToComplete();
        return;
    }
    UIAnimationComp* animations = PopupAnimations();
    const std::shared_ptr<CardInstance> newCard = LastCollectionCard();
    switch (m_evoState) {
    case EvoState::EvoFullscreenPlaying:
        // Two clips are enough to check here, because DoFullScreenEvolve() starts one or the other
        // of them.
        if (!IsPlaying(animations, EVOIN) && !IsPlaying(animations, EVOIN_CAPTAIN)) {
            m_evoTimer = 0.0f;
            m_evoState = EvoState::EvoUpPlaying;
        }
        break;
    case EvoState::EvoUpPlaying:
        m_evoTimer += delta;
        // The old card is held for one second after its intro before the level and the bar change
        // to those of the new card.
        if (m_evoTimer >= 1.0f) {
            SetLabel(m_level, "1");
            if (newCard)
                SetLabel(m_maxLevel, std::to_string(newCard->GetCardData().GetMaxLevel()));
            SetXpBar(0.0f);
            m_evoState = EvoState::EvoStartStar;
        }
        break;
    case EvoState::EvoStartStar: {
        if (newCard) {
            const CardData& data = newCard->GetCardData();
            // The star is counted from the lowest evolution of the card, and the child to light up
            // depends on how many evolutions there are. With levels from 0 to 3 and the card now
            // at 2, this is star 2 and child 4. Both are checked against the layout before use.
            const int index = data.GetEvoLevel() - data.GetMinEvoLevel();
            const int child = data.GetMaxEvoLevel() - data.GetMinEvoLevel() + 1;
            if (index >= 0 && static_cast<std::size_t>(index) < m_stars.size())
                if (SceneObject* star = m_stars[static_cast<std::size_t>(index)].Get()) {
                    if (SceneObject* burst = m_starBurst.Get())
                        burst->GetTransform()->SetPosition(star->GetTransform()->Position());
                    if (UIAnimationComp* burst = m_starBurstAnimation.Get())
                        burst->PlayAnimByName(STAR_BURST);
                    star->SetActive(true);
                    engine::Transform* transform = star->GetTransform();
                    // The first child is switched off and the chosen one on, so that the star does
                    // not show two looks at once.
                    if (transform->ChildCount() > 0)
                        transform->GetChild(0)->GetSceneObject()->SetActive(false);
                    if (child >= 0 && child < transform->ChildCount())
                        transform->GetChild(child)->GetSceneObject()->SetActive(true);
                }
        }
        m_evoLerp = 0.0f;
        m_evoState = EvoState::EvoPlayingStar;
        break;
    }
    case EvoState::EvoPlayingStar:
        // When no burst animation is wired, it counts as not playing and the presentation moves on
        // at the next frame.
        if (!IsPlaying(m_starBurstAnimation.Get(), STAR_BURST))
            m_evoState = EvoState::EvoFinishedStar;
        break;
    case EvoState::EvoFinishedStar: {
        const int newAttack = newCard ? newCard->GetStat(CardStat::StatAttack) : m_oldAttack;
        const int newDefence = newCard ? newCard->GetStat(CardStat::StatDefense) : m_oldDefence;
        m_evoLerp += delta * STAT_LERP_RATE;
        // At the end the exact new stats are written, because the cut values of the count-up could
        // stop one short. RevealNewSkills() sets the next state itself.
        if (m_evoLerp >= 1.0f) {
            ShowStats(newAttack, newDefence);
            if (newCard)
                RevealNewSkills(newCard);
            else
                m_evoState = EvoState::EvoComplete;
        } else {
            ShowStats(TruncatedLerp(m_oldAttack, newAttack, m_evoLerp), TruncatedLerp(m_oldDefence, newDefence, m_evoLerp));
        }
        break;
    }
    case EvoState::EvoComplete:
        // Waits for the intro, which a skip may just have started, and then plays the share clip
        // once; clearing the flag keeps it from starting again on each frame.
        if (m_pendingShareIn && !IsPlaying(animations, EVOIN) && !IsPlaying(animations, EVOIN_CAPTAIN)) {
            m_pendingShareIn = false;
            Play(SHARE_IN);
            if (TeamManager* teams = FindSingleton<TeamManager>())
                teams->SetFullscreenMode(FULLSCREEN_MODE::FULLSCREEN_NONE);
        }
        break;
    default:
        break;
    }
}

// Ends the running evolve or merge effect by hand; both use the same animator and the same
// sequence member. When the effect has already ended by itself, it does nothing.
void CardFullScreenPopulator::FinishEvolveEffect()
{
    if (m_evolveEffectFinished)
        return;
    StopEffect(m_evolveAnimator);
    DropSequence(m_evolveSequence);
    // Used here to stop the sweep and play the impact. It can also run the feed presentation,
    // which switches the exit off, so the exit has to be enabled after this call and not before
    // it.
    On3DFeedFinished();
    SetExitTappable(true);
    ShowAnimatedCard(true);
    m_evolveEffectFinished = true;
}

// The flag alone changes nothing on screen; the next EvoUpdate() picks it up and jumps to the
// result.
void CardFullScreenPopulator::DoSkipEvolve()
{
    m_evoSkip = true;
    FinishEvolveEffect();
}

// Follows the same pattern as the evolve set-up, but always with the full number of small cards
// and with the card information held back until ShowHidenPlayer(). It keeps its sequence in the
// evolve member, so FinishEvolveEffect() can end it too.
void CardFullScreenPopulator::SetUpMergeEffect()
{
    if (engine::Camera* camera = m_perspectiveCamera.Get())
        camera->GetSceneObject()->SetActive(true);
    m_renderCounter = 0;
    CardLargeRenderer* large = m_largeCardRenderer.Get();
    if (large) {
        if (large->m_MeshRendererComps.size() >= 2)
            large->m_MeshRendererComps[0] = large->m_MeshRendererComps[1];
        if (m_feedBaseCard)
            large->MergeTexturesSetUp({}, {m_feedBaseCard->GetID()});
    }
    if (UILargeCard* info = m_cardInfo.Get(); info && m_cardInstance)
        info->Load(m_cardInstance, false);
    ShowEvolveEffectCards(MAX_SMALL_CARDS);
    if (large)
        large->SwithcMergeCardInfo(nullptr);

    m_evolveSequence = NewSequence("fullscreen_merge_effect");
    m_evolveSequence->AddDelayEvent(EFFECT_DELAY);
    m_evolveSequence->AddSoundEvent(std::string(AudioConstants::SFX_MENU_CARD_EVOLVE_FIRST_SPIN_IMPACT));
    m_evolveSequence->AddCallbackEvent([] {
        if (AudioManager* audio = FindSingleton<AudioManager>())
            audio->StartEvolveSweep();
    });
    m_evolveSequence->AddCustomEvent(std::make_shared<UIAnimWaitForFinish>(m_evolveAnimator.Get(), EVOLVE_STATE, -1.0f), nullptr, 0.0f);
    const engine::Ref<CardFullScreenPopulator> self(this);
    m_evolveSequence->AddCallbackEvent([self] {
        CardFullScreenPopulator* live = self.Get();
        if (!live)
            return;
        live->ShowAnimatedCard(true);
        live->StopEffect(live->m_evolveAnimator);
        // Set before the card is shown, so that a skip arriving afterwards finds the effect
        // finished and leaves the presentation alone.
        live->m_evolveEffectFinished = true;
        live->DoMergeFullscreenCard();
    });
    m_evolveSequence->StartSequence();
}

// Undoes the null card information given in SetUpMergeEffect() by passing the real card. Outside a
// merge it does nothing.
void CardFullScreenPopulator::ShowHidenPlayer()
{
    if (m_fullScreenMode != FULLSCREEN_MODE::FULLSCREEN_MERGE)
        return;
    if (CardLargeRenderer* renderer = m_largeCardRenderer.Get()) {
        renderer->ShowPlayer();
        renderer->SwithcMergeCardInfo(m_feedBaseCard.get());
    }
}

// Fills the whole popup in one go with the card's final values, as there is nothing to count up.
// The base card is preferred and the popup's instance is the fallback; with neither, just the
// panel is switched on.
void CardFullScreenPopulator::DoMergeFullscreenCard()
{
    if (TeamManager* teams = FindSingleton<TeamManager>())
        teams->SetFullscreenMode(FULLSCREEN_MODE::FULLSCREEN_NONE);
    Show(m_cardInfoObject, true);
    const std::shared_ptr<CardInstance> card = m_feedBaseCard ? m_feedBaseCard : m_cardInstance;
    if (!card)
        return;
    const CardData& data = card->GetCardData();
    if (UILargeCard* info = m_cardInfo.Get())
        info->Load(card, false);
    DWKUtils::PopulateAthleteSkillsUI(m_cardSkillNode, data, false);
    Show(m_galleryWarning, false);
    const int frame = FullSkillCount(data);
    SetSkillFrame(frame);
    Show(m_underglow, false);
    const std::shared_ptr<UIAnimSequence> intro = NewSequence("fullscreen_merge_card");
    // The captain clip goes by the highest evolution, while the choice between the other two goes
    // by the frame index of the card itself.
    const char* clip = TopEvolution(data).HasAnyCaptainSkills() ? EVOIN_CAPTAIN : frame > 0 ? EVOIN : EVOIN_NO_SKILLS;
    // The share clip is queued behind the intro, so it starts when the intro is over and needs no
    // state in Update().
    intro->AddAnimationEvent(PopupAnimations(), clip, false, 0.0f, -1.0f);
    intro->AddAnimationEvent(PopupAnimations(), SHARE_IN, false, 0.0f, -1.0f);
    intro->StartSequence();
    SetLabel(m_salary, std::to_string(data.GetTeamValue()));
    SetLabel(m_maxLevel, std::to_string(data.GetMaxLevel()));
    SetLabel(m_level, std::to_string(card->GetLevel()));
    SetLabel(m_playerQuote, data.GetBio());
    SetLabel(m_height, HeightText(data.GetHeight(), m_regionCode, false, HeightFormat()));
    SetXpBar(XpBarFill(*card));
}

// The mode is cleared here and not left to FinishEvolveEffect(), because that returns at once when
// the effect is already over.
void CardFullScreenPopulator::DoSkipFuse()
{
    if (TeamManager* teams = FindSingleton<TeamManager>())
        teams->SetFullscreenMode(FULLSCREEN_MODE::FULLSCREEN_NONE);
    FinishEvolveEffect();
}
