/*
 * Builds the achievements list and keeps its rows in step with the player's progress. Register
 * hands the scene manager a builder that creates the rows while the screen is inactive; activating
 * it runs OnEnable, which first gives the rows their ids and then redraws them. Each row reads the
 * AchievementsManager and its tables afresh on every redraw and stores no progress itself. A click
 * on collect passes the row to the manager, and PlayCollectSequence animates the claim it is given
 * and redraws the row afterwards.
 */
#include "menus/achievements/AchievementsScreen.h"

#include <algorithm>
#include <optional>

#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/audio/AudioManager.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UICardHolder.h"
#include "app/hud/HUDLayout.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/tables/AchievementsDataResource.h"
#include "gamedata/tables/GalleryAchievementsDataResource.h"
#include "rules/achievements/AchievementsManager.h"
#include "app/ui/ScreenParts.h"

namespace {

using engine::SceneObject;
using Node = engine::Ref<SceneObject>;

// Groups the thousands, so 12500 reads as 12,500.
std::string Count(int value) { return StringUtils::Format("{0:n0}", value); }

void SetKey(const engine::Ref<LocaliseText>& label, const std::string& key)
{
    if (LocaliseText* live = label.Get())
        live->SetKey(key);
}

void SetReplacement(const engine::Ref<LocaliseText>& label, const std::string& tag, const std::string& value)
{
    if (LocaliseText* live = label.Get()) {
        // Rows are redrawn many times, so the earlier value is removed first; a label therefore
        // carries one replacement at a time.
        live->ClearReplacements();
        live->AddReplacement(tag, value, false);
    }
}

}  // namespace

void AchievementTemplete::Start()
{
    // BuildRow already sets this reference, and the lookup is for a row that was put together
    // without it.
    if (!m_uiAnimComp)
        m_uiAnimComp = engine::Ref<UIAnimationComp>(GetSceneObject()->GetComponent<UIAnimationComp>());
}

void AchievementTemplete::Play(const std::string& clip)
{
    // Looked up here as well, so that playing a clip does not depend on Start having run.
    if (!m_uiAnimComp)
        m_uiAnimComp = engine::Ref<UIAnimationComp>(GetSceneObject()->GetComponent<UIAnimationComp>());
    if (UIAnimationComp* animation = m_uiAnimComp.Get())
        animation->PlayAnim(clip, false);
}

SceneObject* AchievementTemplete::GetFirstChildWithTag(const std::string& name, SceneObject* parent)
{
    return ScreenParts::FirstChildNamed(name, parent);
}

void AchievementTemplete::SetRewardText(int amount)
{
    for (const engine::Ref<engine::ui::Text>& label : m_rewardTexts)
        if (engine::ui::Text* live = label.Get())
            live->SetText(Count(amount));
}

void AchievementTemplete::OnAchievementCollectClick()
{
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->UIButtonClick();
    // The row passes itself, so the manager can read its id and play the collect sequence on it.
    if (AchievementsManager* manager = AchievementsManager::Find())
        manager->OnAchievementCollectClick(*this);
}

bool AchievementTemplete::PlayCollectSequence(bool gallery, std::function<void()> claim)
{
    constexpr float STEP = 0.3f;
    if (!m_uiAnimComp)
        m_uiAnimComp = engine::Ref<UIAnimationComp>(GetSceneObject()->GetComponent<UIAnimationComp>());
    UIAnimationComp* anim = m_uiAnimComp.Get();
    // Stops whatever pose or clip is running, so that it does not compete with the sequence for
    // the same parts.
    if (anim)
        anim->StopAllAnimations();
    UIAnimSequenceManager* sequences = FindSingleton<UIAnimSequenceManager>();
    // On this path the claim has not been run and is dropped with the argument, so the caller has
    // to deal with the reward itself. The row's clips have already been stopped by then.
    if (sequences == nullptr)
        return false;
    const std::shared_ptr<UIAnimSequence> sequence = sequences->CreateSequence(false, "achievement_collect");
    // The two clips before the claim take a step of 0.3 seconds each, so the claim comes about 0.6
    // seconds into the sequence.
    sequence->AddAnimationEvent(anim, "achievement_claim_reward", false, STEP, UIAnimSequence::ADVANCE_IMMEDIATELY);
    sequence->AddAnimationEvent(anim, gallery ? "achievement_setpos_active_gallery" : "achievement_setpos_active", false, STEP,
                                UIAnimSequence::ADVANCE_IMMEDIATELY);
    // The claim must come before the redraw below, because RefreshAchievement reads the manager's
    // state and would otherwise show the tier that was just collected.
    sequence->AddCallbackEvent(std::move(claim));
    // A row of a screen that closed during the sequence is gone; only a live one is redrawn.
    sequence->AddCallbackEvent([self = engine::Ref<AchievementTemplete>(this)] {
        if (AchievementTemplete* row = self.Get())
            row->RefreshAchievement();
    });
    sequence->AddAnimationEvent(anim, "achievement_new_tier", false, STEP, UIAnimSequence::ADVANCE_IMMEDIATELY);
    sequence->StartSequence();
    return true;
}

void AchievementTemplete::RefreshAchievement()
{
    // Without a manager both tables are null too, and the steps below then work with no row data.
    AchievementsManager* manager = AchievementsManager::Find();
    const AchievementsDataResource* table = manager ? manager->Achievements() : nullptr;
    const GalleryAchievementsDataResource* galleryTable = manager ? manager->Gallery() : nullptr;
    // An empty id or "none" counts as the gallery as well, so the row is recognised even before
    // Populate has set the flag.
    const bool gallery = m_isGallery || IsGallery();

    // 1. What the row shows.
    const AchievementsDataResource::AchievementData* row = nullptr;
    const GalleryAchievementsDataResource::GalleryAchievementData* galleryRow = nullptr;
    bool allDone = false;
    bool tierDone = false;
    int index = -1;
    int target = 0, silver = 0, gold = 0;
    // `row` is assigned inside the condition and stays null for an id the table does not know. A
    // non-null `row` therefore implies a manager and a row that is not the gallery's, which later
    // steps rely on.
    if (manager && !gallery && table && (row = table->GetAchievementData(id))) {
        allDone = manager->GetAchievementComplete(id);
        // A fully completed achievement is pinned to its last tier, so that the index stays inside
        // the tier array.
        index = allDone ? AchievementsManager::NUM_TIERS - 1 : manager->GetAchievementCurrentTier(id);
        tierDone = manager->GetAchievementTierComplete(id);
        // An index outside the tiers leaves target, silver and gold at 0, which later hides the
        // reward.
        if (index >= 0 && index < AchievementsManager::NUM_TIERS) {
            const auto& tier = row->tiers[static_cast<std::size_t>(index)];
            target = tier.TargetValue;
            silver = tier.RewardVirtualCurrency;
            gold = tier.RewardPremiumCurrency;
        }
    } else if (manager && gallery) {
        // The collected tier serves directly as the index of the gallery entry to show. When the
        // table has no entry there, galleryRow stays null and the row is treated as finished
        // below.
        index = manager->GetGalleryAchievementTierCollected();
        tierDone = manager->GetGalleryAchievementTierComplete(index);
        galleryRow = galleryTable ? galleryTable->GetAchievementData(index) : nullptr;
    }

    // 2-4. Debug child, heading and description.
    if (SceneObject* debug = GetFirstChildWithTag("debug", GetSceneObject()))
        debug->SetActive(false);
    if (gallery)
        SetKey(m_headingText, GALLERY_NAME_KEY);
    else if (row)
        SetKey(m_headingText, row->NameStringId);
    if (gallery && galleryRow) {
        SetReplacement(m_descriptionText, "%d", Count(galleryRow->CardCount()));
        SetKey(m_descriptionText, tierDone ? GALLERY_COMPLETE_KEY : GALLERY_DESCRIPTION_KEY);
    } else if (row) {
        // The value goes in grouped, so a target of 1500 puts 1,500 in place of "%s".
        SetReplacement(m_descriptionText, "%s", Count(target));
        // The singular key follows the plural's rule: "_DONE" only once the tier is complete.
        const std::string& key = target == 1 && !row->DescriptionStringIdSingular.empty() ? row->DescriptionStringIdSingular
                                                                                         : row->DescriptionStringId;
        // With a target of 1 and the tier complete, the key is the singular one plus "_DONE"; with
        // a target of 5 and the tier still open, it is the plural one unchanged.
        SetKey(m_descriptionText, tierDone ? key + DONE_SUFFIX : key);
    }

    // 5. Tier marks.
    if (SceneObject* levels = m_tierlevels.Get()) {
        // Tier marks belong to ordinary achievements only, so the gallery row hides the whole
        // group.
        levels->SetActive(!gallery);
        if (!gallery)
            for (int i = 0; i < AchievementsManager::NUM_TIERS; ++i) {
                // Children are numbered from 1 while tiers count from 0. With index 1, "level_1"
                // is full because its tier lies behind, and "level_2" fills only once the current
                // tier is complete.
                SceneObject* mark = GetFirstChildWithTag("level_" + std::to_string(i + 1), levels);
                if (SceneObject* full = GetFirstChildWithTag("full", mark))
                    full->SetActive(allDone || i < index || (i == index && tierDone));
            }
    }

    // 6. Finished rows; their clip would hide the reward and the progress, so they are hidden here.
    const bool finished = allDone || (gallery && !galleryRow);
    // Set on every redraw and not only when finished, so that a row reused for another achievement
    // gets its progress back.
    ScreenParts::Show(m_progress, !finished);
    if (finished) {
        ScreenParts::Show(m_reward, false);
        // allDone is only ever set for ordinary rows, so a finished row without it must be the
        // gallery's and takes the suffixed clip.
        Play(allDone ? COMPLETE_ANIMATION : std::string(COMPLETE_ANIMATION) + GALLERY_SUFFIX);
        if (LocaliseText* description = m_descriptionText.Get()) {
            // Drops the number set for the tier description above, which the completion text
            // replaces.
            description->ClearReplacements();
            description->SetKey(COMPLETE_KEY);
        }
        // Past this return a gallery row has a galleryRow, which the card and the progress below
        // use without checking again.
        return;
    }

    // 7. Reward: what the claim gives, silver before gold; friend points have no icon.
    if (m_reward) {
        // All icons are hidden first, so a row that moves from a silver tier to a gold one does
        // not show both.
        for (const Node* icon : {&m_cash, &m_card, &m_gold, &m_cardCoin, &m_cardHolder})
            ScreenParts::Show(*icon, false);
        SceneObject* holder = m_cardHolder.Get();
        // The holder sits inside a frame that is hidden separately, and the card is visible only
        // when both are active. The frame is therefore switched off here and on again with the
        // holder.
        engine::Transform* holderParent = holder ? holder->GetTransform()->Parent() : nullptr;
        if (holderParent)
            holderParent->GetSceneObject()->SetActive(false);
        if (gallery) {
            ScreenParts::Show(m_reward, true);
            if (holder) {
                holder->SetActive(true);
                if (holderParent)
                    holderParent->GetSceneObject()->SetActive(true);
                if (CardUITools* tools = FindSingleton<CardUITools>())
                    tools->CreateAndPopulateInventoryCard(holder, galleryRow->InventoryCard(), -1, false);
            }
        } else if (silver >= 1) {
            // Only one currency is shown: a tier with 500 silver and 5 gold displays 500 with the
            // silver icon.
            ScreenParts::Show(m_reward, true);
            ScreenParts::Show(m_cash, true);
            SetRewardText(silver);
        } else if (gold >= 1) {
            ScreenParts::Show(m_reward, true);
            ScreenParts::Show(m_gold, true);
            SetRewardText(gold);
        } else {
            // Neither currency is given, so the whole reward part goes, including the amount left
            // from an earlier redraw.
            ScreenParts::Show(m_reward, false);
        }
    }

    // 8. State and progress.
    const std::string suffix = gallery ? GALLERY_SUFFIX : "";
    if (tierDone) {
        // A complete tier stops here, so the progress label and bar keep the values they last
        // showed.
        Play(TIER_COMPLETE_ANIMATION + suffix);
        return;
    }
    Play(ACTIVE_ANIMATION + suffix);
    if (!m_progress)
        return;
    // These defaults stay for an achievement with custom progression or an unknown id, which then
    // shows 0/1 and an empty bar.
    int value = 0;
    int need = 1;
    if (gallery) {
        const CardCollection* collection = manager ? manager->Collection() : nullptr;
        // Gallery progress is the number of cards seen, measured against the card count of the
        // current entry.
        value = collection ? collection->GetNumSeenCards() : 0;
        need = galleryRow->CardCount();
    } else if (row && !row->CustomProgression) {
        value = manager->GetAchievementCurrentValue(id);
        need = manager->GetAchievementTargetValue(id);
    }
    if (engine::ui::Text* text = m_progressText.Get()) {
        text->GetSceneObject()->SetActive(true);
        // The label shows the raw value without a cap: 150 of 120 reads 150/120 although the bar
        // is simply full.
        text->SetText(Count(value) + "/" + Count(need));
    }
    if (SceneObject* bar = m_progressBar.Get()) {
        // The bar is scaled along x between 0 and 1: 30 of 120 gives 0.25, and 150 of 120 is cut
        // to 1. A need of 0 gives an empty bar and avoids the division, and a negative value is
        // raised to 0 in the next line.
        const float fraction = need > 0 ? std::min(static_cast<float>(value) / static_cast<float>(need), 1.0f) : 0.0f;
        bar->GetTransform()->SetLocalScale(engine::Vector3(std::max(fraction, 0.0f), 1.0f, 1.0f));
    }
}

void AchievementsPopulator::OnEnable() { PopulateAndRefresh(); }

void AchievementsPopulator::PopulateAndRefresh()
{
    // The ids must be in place first, since Refresh looks up each row's data by its id.
    Populate();
    Refresh();
}

void AchievementsPopulator::Populate()
{
    // Marked before the table is checked, so the gallery row is recognised even when there is no
    // table and this method returns early.
    if (AchievementTemplete* gallery = galleryAchievement.Get())
        gallery->m_isGallery = true;
    const AchievementsManager* manager = AchievementsManager::Find();
    const AchievementsDataResource* table = manager ? manager->Achievements() : nullptr;
    if (!table)
        return;
    std::vector<std::string> ids;
    for (int index = 0; index < table->GetNumAchievements(); ++index)
        if (std::optional<std::string> found = table->GetAchievementIdByIndex(index))
            ids.push_back(std::move(*found));
    const auto fame = std::find(ids.begin(), ids.end(), AchievementTemplete::FAME_ACHIEVEMENT);
    // This is a swap and not a shift: ids a, b, fame, c become fame, b, a, c, so the former first
    // id takes the fame achievement's old place.
    if (fame != ids.end() && !ids.empty())
        std::iter_swap(ids.begin(), fame);
    // Stops at the shorter of the two lists, so ids beyond the number of built rows are not shown.
    for (std::size_t row = 0; row < m_achievements.size() && row < ids.size(); ++row)
        if (AchievementTemplete* live = m_achievements[row].Get())
            live->Id(ids[row]);
}

void AchievementsPopulator::Refresh()
{
    for (const engine::Ref<AchievementTemplete>& row : m_achievements)
        if (AchievementTemplete* live = row.Get())
            live->RefreshAchievement();
    // The gallery row is held apart from m_achievements, so it needs its own redraw.
    if (AchievementTemplete* gallery = galleryAchievement.Get())
        gallery->RefreshAchievement();
}

namespace {

// Creates one row's objects and stores references to them in its component. The child names
// "debug", "level_1" onwards and "full" must match the ones RefreshAchievement searches for, since
// those parts have no reference of their own.
AchievementTemplete* BuildRow(SceneObject& list, const std::string& name)
{
    SceneObject* node = ScreenParts::Part(list, name);
    auto* row = node->AddComponent<AchievementTemplete>();
    ScreenParts::Part(*node, "debug");
    SceneObject* levels = ScreenParts::Part(*node, "TierLevels");
    row->m_tierlevels = Node(levels);
    for (int level = 1; level <= AchievementsManager::NUM_TIERS; ++level)
        ScreenParts::Part(*ScreenParts::Part(*levels, "level_" + std::to_string(level)), "full", false);
    SceneObject* reward = ScreenParts::Part(*node, "Reward");
    row->m_reward = Node(reward);
    // Each pair ties a reference in the row to the name of its child object. The icons start
    // hidden, and RefreshAchievement shows the one that fits the reward.
    for (const auto& [icon, iconName] : {std::pair{&row->m_cash, "Cash"}, std::pair{&row->m_card, "Card"},
                                         std::pair{&row->m_gold, "Gold"}, std::pair{&row->m_cardCoin, "CardCoin"}}) {
        SceneObject* picture = ScreenParts::Part(*reward, iconName, false);
        picture->AddComponent<engine::ui::Image>();
        *icon = Node(picture);
    }
    SceneObject* holderFrame = ScreenParts::Part(*reward, "CardFrame", false);
    SceneObject* holder = ScreenParts::Part(*holderFrame, "CardHolder", false);
    holder->AddComponent<UICardHolder>()->SizeOfCardInside(InventoryCardSize::Small);
    row->m_cardHolder = Node(holder);
    row->m_rewardTexts.emplace_back(ScreenParts::Part(*reward, "Amount")->AddComponent<engine::ui::Text>());
    SceneObject* progress = ScreenParts::Part(*node, "Progress");
    row->m_progress = Node(progress);
    row->m_progressBar = Node(ScreenParts::Part(*progress, "Bar"));
    row->m_progressText = engine::Ref<engine::ui::Text>(ScreenParts::Part(*progress, "Text")->AddComponent<engine::ui::Text>());
    row->m_headingText = ScreenParts::Localised(*node, "Heading");
    row->m_descriptionText = ScreenParts::Localised(*node, "Description");
    SceneObject* collect = ScreenParts::Part(*node, "CollectButton");
    // The listener holds a Ref instead of a plain pointer, so a click that arrives after the row
    // is gone does nothing.
    collect->AddComponent<engine::ui::Button>()->OnClick().AddListener([live = engine::Ref<AchievementTemplete>(row)] {
        if (AchievementTemplete* target = live.Get())
            target->OnAchievementCollectClick();
    });
    ScreenParts::Localised(*collect, "Text", "COLLECT");
    // Last, so the clips that pose the row find its parts.
    row->m_uiAnimComp = engine::Ref<UIAnimationComp>(ScreenParts::AddAnimated(*node, AchievementsPopulator::CLIPS));
    return row;
}

// One row per achievement id the built-in table can hold, then the gallery row.
constexpr int ACHIEVEMENT_ROWS = 14;

void BuildAchievementsList(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(AchievementsPopulator::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 0);
    // Kept inactive while it is put together, so that OnEnable does not fill a screen whose rows
    // are not there yet.
    root->SetActive(false);
    auto* screen = root->AddComponent<AchievementsPopulator>();
    ScreenParts::Localised(*root, "Title", "ACHIEVEMENTS_TITLE");
    // More rows than the screen holds: they scroll.
    SceneObject* view = ScreenParts::Part(*root, "Scroll");
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll->SetHorizontal(false);
    SceneObject* list = ScreenParts::Part(*view, "List");
    // The scroll view needs the list's RectTransform; the cast gives null if the list has another
    // kind of transform.
    scroll->SetContent(dynamic_cast<engine::ui::RectTransform*>(list->GetTransform()));
    screen->achievementList = Node(list);
    for (int index = 0; index < ACHIEVEMENT_ROWS; ++index)
        screen->m_achievements.emplace_back(BuildRow(*list, "Achievement" + std::to_string(index)));
    screen->galleryAchievement = engine::Ref<AchievementTemplete>(BuildRow(*list, "GalleryAchievement"));
    // The id "none" makes IsGallery true, so the row counts as the gallery's from the start.
    screen->galleryAchievement.Get()->Id("none");
    // Activation comes last because it triggers OnEnable, which needs every row to be wired.
    root->SetActive(true);
}

}  // namespace

void AchievementsPopulator::Register()
{
    // Only registers the builder; the objects are created when the scene is loaded, so this must
    // run before anyone loads it by name.
    engine::SceneManager::RegisterScene(SCENE_NAME, BuildAchievementsList);
}

std::vector<std::string> AchievementsPopulator::Keys()
{
    // Holds only the fixed keys; the names and descriptions that come from the achievements table,
    // with their "_DONE" forms, are not part of it.
    return {"ACHIEVEMENTS_TITLE", "COLLECT", AchievementTemplete::COMPLETE_KEY, AchievementTemplete::GALLERY_NAME_KEY,
            AchievementTemplete::GALLERY_COMPLETE_KEY, AchievementTemplete::GALLERY_DESCRIPTION_KEY};
}

std::vector<std::string> AchievementsPopulator::CheckContent()
{
    std::vector<std::string> clips;
    for (const char* stem : {AchievementTemplete::COMPLETE_ANIMATION, AchievementTemplete::TIER_COMPLETE_ANIMATION,
                             AchievementTemplete::ACTIVE_ANIMATION}) {
        // Each of the three stems is checked plain and with "_gallery", giving six names, because
        // a row picks between the two forms when it is redrawn.
        clips.emplace_back(stem);
        clips.push_back(stem + std::string(AchievementTemplete::GALLERY_SUFFIX));
    }
    // The row's clips pose these parts of it.
    return ScreenParts::MissingClips(CLIPS, clips, "achievements list", {"CollectButton", "Progress", "Reward"});
}
