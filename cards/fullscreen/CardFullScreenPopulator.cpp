/*
 * Runs a full-screen card popup: Start copies the card, mode and ids out of the team manager, then
 * either fills the card view at once or sets up the feed, evolve or merge result. DoFullscreenCard
 * fills the labels, XP bar and skill frame from one card instance, or turns to the inventory view
 * when there is none. The exit handler goes by the team manager's current mode: a feed, evolve or
 * fuse result is skipped, otherwise a coroutine plays the out clip and then leaves. A label,
 * button or image whose reference is gone is passed over.
 */
#include "cards/fullscreen/CardFullScreenPopulator.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "app/cards/CardLargeRenderer.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UIInventoryCard.h"
#include "app/cards/UILargeCard.h"
#include "app/navigation/UIChangeSceneButton.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "app/cards/CardButtonProperties.h"
#include "cards/fullscreen/SmallCardsRenderer.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/ResultsLinks.h"
#include "engine/Console.h"
#include "engine/Material.h"
#include "gamedata/GameDataUtils.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/teams/TeamManager.h"
#include "platform/device/NativeDevice.h"
#include "platform/localisation/LocalisationManager.h"
#include "powerplay/athletes/AthleteFactory.h"

using engine::SceneObject;
using Tarnby::Localisation::LocalisationManager;

namespace {

constexpr float INCHES_PER_CENTIMETRE = 0.393701f;
// The out clips are short; a missing clip must not keep the popup open.
constexpr int MAX_OUTRO_FRAMES = 600;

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

// Without a localisation manager the key itself comes back. For the height label that means the
// bare word "HEIGHT", which has no "%i" for HeightText to fill.
std::string Translate(const std::string& key)
{
    return LocalisationManager::Exists() ? LocalisationManager::Instance()->Translate(key) : key;
}

std::string NumberText(float value)
{
    char buffer[32];
    // With no precision given, to_chars writes the shortest decimal that reads back as the same
    // float, always with a point whatever the locale: 185.5 gives "185.5". It adds no terminator,
    // so the string is built from the end pointer; 32 bytes hold any float in this form.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

void PlaySound(std::string_view path)
{
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->PlaySoundEvent(path);
}

}  // namespace

std::string CardFullScreenPopulator::HeightText(float heightMetres, const std::string& regionCode, bool integerCm,
                                                const std::string& heightFormat)
{
    const float centimetres = heightMetres * 100.0f;
    if (regionCode == "GBR" || regionCode == "USA" || regionCode == "CAN") {
        const float inchesExact = centimetres * INCHES_PER_CENTIMETRE;
        // Inches are cut, not rounded: 1.80 m is 180 cm, or 70.87 inches, so 70, shown as 5'10''.
        // The range test comes before the cast because converting a float that does not fit an int
        // is undefined; negative, huge and NaN heights all end as 0'0''.
        const int inches = inchesExact > 0.0f && inchesExact < 100000.0f ? static_cast<int>(inchesExact) : 0;
        return std::to_string(inches / 12) + "'" + std::to_string(inches % 12) + "''";
    }
    std::string text = heightFormat;
    const std::string value =
        integerCm ? std::to_string(centimetres > -100000.0f && centimetres < 100000.0f ? static_cast<int>(centimetres) : 0)
                  : NumberText(centimetres);
    // Only the first "%i" is replaced, and by plain text rather than printf, so the value may have
    // decimals. A format without the marker is returned unchanged and shows no number.
    if (const std::size_t at = text.find("%i"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

int CardFullScreenPopulator::FullSkillCount(const CardData& card)
{
    // Counting on the last evolution means a card at a low evolution already gets the frame for
    // the skills it can still gain. If no such data is found, the card's own skills are counted.
    const CardData* top = GameDataUtils::GetAthleteMaxEvoData(card);
    if (!top)
        top = &card;
    std::vector<CardData::Skill> slots;
    top->GetAllSkills(slots);
    int count = 0;
    for (const CardData::Skill& slot : slots)
        count += slot.skill ? 1 : 0;
    if (top->HasAnyCaptainSkills() && count < 3)
        ++count;
    return count;
}

float CardFullScreenPopulator::XpBarFill(const CardInstance& card)
{
    // The test for the top level comes first, so the level + 1 lookup below is not made for a card
    // with no next level.
    const int level = card.GetLevel();
    if (level >= card.GetCardData().GetMaxLevel())
        return 1.0f;
    const int span = TeamManager::GetCumulativeXPToReachLevel(card, level + 1) - TeamManager::GetCumulativeXPToReachLevel(card, level);
    // The card's XP is measured within its level, so it is divided by the cost of that level
    // alone. With totals of 300 at this level and 500 at the next, the span is 200, and 50 XP
    // fills 0.25. A zero or negative span gives an empty bar instead of a division by zero.
    return span > 0 ? static_cast<float>(card.GetExp()) / static_cast<float>(span) : 0.0f;
}

// Null when the large card or its animation component is gone; callers must test for that, and
// Play then does nothing.
UIAnimationComp* CardFullScreenPopulator::PopupAnimations() const
{
    const UILargeCard* card = m_cardInfo.Get();
    return card ? card->m_animComponent.Get() : nullptr;
}

void CardFullScreenPopulator::Play(const char* clip) const
{
    if (UIAnimationComp* animations = PopupAnimations())
        animations->PlayAnimByName(clip);
}

void CardFullScreenPopulator::Start()
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->CanOpenFullscreenCard(true);
    m_regionCode = NativeDevice::Get().getISO3Country();
    if (AthleteFactory* factory = FindSingleton<AthleteFactory>())
        factory->RemoveAllAthletes();

    TeamManager* teams = FindSingleton<TeamManager>();
    // Without a team manager the fields keep their defaults: display mode, no card and inventory
    // id 0. The switch below then reaches DoFullscreenCard, which takes the inventory path.
    if (teams) {
        m_cardInstance = teams->GetFullscreenCardInstance();
        m_fullScreenMode = teams->GetFullcreenMode();
        m_isPlayer = teams->GetFullscreenCardIsPlayer();
        m_variableXpCardId = teams->GetFullscreenVariableXpCardId();
        m_inventoryId = teams->GetFullscreenInventoryId();
    }
    // CloseOnClick needs this copy: by the time a merge popup closes, the exit handler has already
    // set the team manager's mode to none.
    m_openedMode = m_fullScreenMode;
    m_feedEffectFinished = false;
    m_evolveEffectFinished = false;
    m_screenShotMode = false;
    Play(UNDERGLOW);

    m_previousBaseCard = teams ? teams->GetPreviousFeedCardInstance() : nullptr;
    if (m_previousBaseCard) {
        // All three levels start from the card as it was before the feed, as do the attack,
        // defence and bar progress below.
        m_currentLevel = m_previousLevel = m_oldLevel = m_previousBaseCard->GetLevel();
        m_oldAttack = m_previousBaseCard->GetStat(CardStat::StatAttack);
        m_oldDefence = m_previousBaseCard->GetStat(CardStat::StatDefense);
        m_maxLevelValue = m_previousBaseCard->GetCardData().GetMaxLevel();
        const int span = TeamManager::GetCumulativeXPToReachLevel(*m_previousBaseCard, m_oldLevel + 1) -
                         TeamManager::GetCumulativeXPToReachLevel(*m_previousBaseCard, m_oldLevel);
        m_oldProgress = span > 0 ? static_cast<float>(m_previousBaseCard->GetExp()) / static_cast<float>(span) : 0.0f;
        ShowStats(m_oldAttack, m_oldDefence);
    }

    if (engine::ui::Button* fullStats = m_fullStatsButton.Get())
        fullStats->SetInteractable(false);
    Show(m_cardInfoObject, false);
    Show(m_inventoryInfoObject, false);
    m_feedBaseCard = teams ? teams->GetFeedCardInstance() : nullptr;
    // The card being fed stands in when no card was set. Only when both are null does
    // DoFullscreenCard show an inventory item.
    if (!m_cardInstance)
        m_cardInstance = m_feedBaseCard;

    switch (m_fullScreenMode) {
    case FULLSCREEN_MODE::FULLSCREEN_FEED:
        // Must come before the effect set-up in each result mode: it counts the consumed cards and
        // hands their widgets to the renderer, then empties the team manager's lists.
        CreateRenderTextures();
        SetFeedValues();
        SetUpFeedEffect();
        break;
    case FULLSCREEN_MODE::FULLSCREEN_EVOLVE:
        CreateRenderTextures();
        SetEvolveValues();
        SetUpEvolveEffect();
        m_evoState = EvoState::EvoNone;
        break;
    case FULLSCREEN_MODE::FULLSCREEN_MERGE:
        CreateRenderTextures();
        SetUpMergeEffect();
        break;
    default:
        DoFullscreenCard(false, false);
        break;
    }
}

void CardFullScreenPopulator::OnDisable()
{
    if (TeamManager* teams = FindSingleton<TeamManager>())
        teams->SetCurrentFeedCardInstance(nullptr);
}

void CardFullScreenPopulator::ShowInventoryCard()
{
    // The old widget is destroyed at once, so the holder does not carry two when this runs again.
    if (SceneObject* previous = m_inventoryCard.Get())
        engine::Object::DestroyImmediate(previous);
    SceneObject* holder = m_inventoryCardHolder.Get();
    CardUITools* tools = CardUITools::Exists() ? CardUITools::Instance() : nullptr;
    if (holder && tools)
        m_inventoryCard = tools->CreateAndPopulateInventoryCardReturn(holder, m_inventoryId, m_variableXpCardId, std::nullopt);
    if (SceneObject* widget = m_inventoryCard.Get())
        if (auto* properties = widget->GetComponent<CardButtonProperties>())
            properties->SetInteractable(false);

    const InventoryItemsDataResource::InventoryItem* item = UIInventoryCard::Item(m_inventoryId);
    if (item) {
        // Drops the first and last character of the name, then a leading "ID_": "#ID_ABC#" becomes
        // "ID_ABC" and then "ABC". The size test matters because size() - 2 would wrap round for a
        // shorter name; such a name gives an empty header.
        std::string header = item->Name.size() >= 2 ? item->Name.substr(1, item->Name.size() - 2) : std::string();
        if (header.rfind("ID_", 0) == 0)
            header.erase(0, 3);
        if (LocaliseText* label = m_inventoryHeader.Get())
            label->SetText(header, std::nullopt);
        // The order decides: an item with both an evolution cost and an XP value gets the
        // evolution text, and one with neither gets the cash text.
        const char* body = item->EvoCost > 0 ? "EVO_CARD_DESC" : item->XpValue > 0 ? "XP_CARD_DESC" : "CASH_CARD_DESC";
        if (LocaliseText* label = m_inventoryBody.Get())
            label->SetText(body, std::nullopt);
    } else {
        engine::Console::Warning("CardFullScreen: inventory item " + std::to_string(m_inventoryId) + " is unknown", this);
    }
    Show(m_inventoryInfoObject, true);
    Play(EVOCASH_IN);
    Play(UNDERGLOW);
}

// Fills the whole view from one instance. With maxStats the card's last evolution at its top level
// is shown instead; with update_card the values change in place and the entrance clips are not
// replayed. Both flags are ignored when there is no card.
void CardFullScreenPopulator::DoFullscreenCard(bool maxStats, bool update_card)
{
    if (!m_cardInstance) {
        ShowInventoryCard();
        return;
    }
    std::shared_ptr<CardInstance> shown = m_cardInstance;
    if (maxStats) {
        if (!m_maxStatsCard) {
            const CardData& data = m_cardInstance->GetCardData();
            // Relies on the evolutions of one athlete having consecutive ids in order: id 1203 at
            // evolution 2 of 5 gives 1203 - 2 + 5 = 1206.
            const int topId = m_cardInstance->GetID() - data.GetEvoLevel() + data.GetMaxEvoLevel();
            const CardDatabase* database = FindSingleton<CardDatabase>();
            const auto top = database ? database->GetCardDataByCardID(topId) : nullptr;
            if (top)
                m_maxStatsCard = std::make_shared<CardInstance>(-1, top, top->GetMaxLevel());
        }
        // If the database or the id is missing, the cached card stays null, the current card is
        // shown, and the next call tries the lookup again.
        if (m_maxStatsCard)
            shown = m_maxStatsCard;
    }
    const CardData& data = shown->GetCardData();
    Show(m_cardInfoObject, true);
    if (UILargeCard* card = m_cardInfo.Get())
        card->Load(shown, false);
    DWKUtils::PopulateAthleteSkillsUI(m_cardSkillNode, data, false);
    Show(m_galleryWarning, s_galleryWarning);
    SetLabel(m_salary, std::to_string(data.GetTeamValue()));
    SetLabel(m_maxLevel, std::to_string(data.GetMaxLevel()));
    SetLabel(m_level, std::to_string(shown->GetLevel()));
    SetLabel(m_playerQuote, data.GetBio());
    if (engine::ui::Image* bar = m_xpBar.Get())
        bar->SetFillAmount(XpBarFill(*shown));
    SetLabel(m_height, HeightText(data.GetHeight(), m_regionCode, false, Translate("HEIGHT")));
    SetSkillFrame(FullSkillCount(data));
    if (!update_card) {
        // The captain clip is chosen by the last evolution, in line with the skill frame, which
        // also counts that evolution's slots.
        const CardData* top = GameDataUtils::GetAthleteMaxEvoData(data);
        Play(top && top->HasAnyCaptainSkills() ? IN_CAPTAIN : IN);
        Play(UNDERGLOW);
    }
}

// Turns on the frame and fill at the index and turns off the others. An index outside 0 to 3 hides
// all four pairs.
void CardFullScreenPopulator::SetSkillFrame(int index) const
{
    for (int i = 0; i < 4; ++i) {
        Show(m_skillFrames[static_cast<std::size_t>(i)], i == index);
        Show(m_skillFills[static_cast<std::size_t>(i)], i == index);
    }
}

// The first tap on a running result skips it instead of closing. The mode is read from the team
// manager on each tap, not from the copy taken in Start.
void CardFullScreenPopulator::GAFullscreenCardCloseOnClick()
{
    TeamManager* teams = FindSingleton<TeamManager>();
    if (teams && teams->IsFeedMode()) {
        DoSkipFeed();
    } else if (teams && teams->IsEvolveMode()) {
        DoSkipEvolve();
    } else if (teams && teams->IsFuseMode()) {
        // The mode is cleared before the skip, so the next tap no longer counts as fuse mode and
        // can reach the closing branch.
        teams->SetFullscreenMode(FULLSCREEN_MODE::FULLSCREEN_NONE);
        DoSkipFuse();
        DoMergeFullscreenCard();
    } else {
        // Returning here also leaves out the close sound, so a refused tap is silent.
        if (WaitForFeedNUFStory || m_closingCardFullScreen)
            return;
        CloseOnClick();
    }
    PlaySound(AudioConstants::SFX_MENU_CLOSE);
}

void CardFullScreenPopulator::CloseOnClick()
{
    // Set before the coroutine starts, so further taps and DoBackNuf are turned away while the out
    // clip plays. The merge path leaves the exit button enabled and depends on this flag alone.
    m_closingCardFullScreen = true;
    if (m_openedMode == FULLSCREEN_MODE::FULLSCREEN_MERGE) {
        StartCoroutine(CloseAfter(OUT, true));
    } else {
        if (UIAnimationComp* animations = PopupAnimations())
            animations->StopAllAnimations();
        // The out clip has to match the view that is open: no card instance means the inventory
        // view, which has its own clip.
        StartCoroutine(CloseAfter(m_cardInstance ? OUT : EVOCASH_OUT, false));
        if (engine::ui::Button* exit = m_exitButton.Get())
            exit->SetInteractable(false);
    }
}

// The clip name is taken by value so that the coroutine owns it across its yields.
engine::Routine CardFullScreenPopulator::CloseAfter(std::string clip, bool toFlashSale)
{
    Play(clip.c_str());
    // One frame passes before the first poll, so the clip is not asked about in the same frame it
    // was requested.
    co_yield engine::NextFrame;
    // Ends as soon as the clip stops or the animation component is gone. The frame limit is the
    // last resort: 600 frames are about 10 seconds at 60 frames per second.
    for (int frame = 0; frame < MAX_OUTRO_FRAMES; ++frame) {
        const UIAnimationComp* animations = PopupAnimations();
        if (!animations || !animations->IsAnimationPlaying(clip))
            break;
        co_yield engine::NextFrame;
    }
    if (toFlashSale)
        if (ICardFullScreenFlashSale* sale = FindSingleton<ICardFullScreenFlashSale>()) {
            sale->LaunchSale(ICardFullScreenFlashSale::FLASH_SALE_BUNDLE_ONE, m_cardInstance, true, FLASH_SALE_RETURN);
            // The sale is given the scene to return to, so going back here as well would navigate
            // twice. If no sale service exists, control falls through to the normal back step.
            co_return;
        }
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->BackPressed();
}

void CardFullScreenPopulator::OnClickClose()
{
    if (TeamManager* teams = FindSingleton<TeamManager>())
        teams->FullscreenCardExit();
    CLoseFullScreen.Raise();
}

// Uses the same two conditions as the exit button, so the back route cannot close the popup while
// the feed step holds it or a close is under way.
void CardFullScreenPopulator::DoBackNuf()
{
    if (WaitForFeedNUFStory || m_closingCardFullScreen)
        return;
    if (UIChangeSceneButton* close = m_closeButton.Get())
        close->DoBack();
}

void CardFullScreenPopulator::Toggle3DTouch(bool show)
{
    Show(m_fullStatsInfo, show);
    if (engine::ui::Button* button = m_fullStatsButton.Get())
        button->SetInteractable(show);
}

void CardFullScreenPopulator::GAShareScreenshotOnClick()
{
    // Hides the full-stats panel before the share sequence starts, so it is not in the picture.
    Toggle3DTouch(false);
    m_screenShotMode = true;
    // The callbacks hold a reference that is tested when they run, not a raw this, because the
    // popup may be gone by the time the sequence or the share ends.
    const engine::Ref<CardFullScreenPopulator> self(this);
    UIAnimSequenceManager* sequences = FindSingleton<UIAnimSequenceManager>();
    if (!sequences) {
        OnScreenshotOn();
        return;
    }
    std::shared_ptr<UIAnimSequence> share = sequences->CreateSequence(false, "");
    if (UIAnimationComp* animations = PopupAnimations()) {
        share->AddAnimationEvent(animations, SHARE_FLASH, false, 0.0f, -1.0f);
        share->AddAnimationEvent(animations, SHARE_ON, false, 0.0f, -1.0f);
    }
    // Added after the two clips, so the capture follows the flash and the share look. If there is
    // no animation component, the callback is the sequence's only event.
    share->AddCallbackEvent([self] {
        if (CardFullScreenPopulator* popup = self.Get())
            popup->OnScreenshotOn();
    });
    share->StartSequence();
}

void CardFullScreenPopulator::OnScreenshotOn()
{
    Show(m_googlePlayBadge, true);
    Show(m_otherPlatformBadge, false);
    IResultsScreenshot* screenshots = FindSingleton<IResultsScreenshot>();
    if (!screenshots) {
        // Nothing will call back: the share look must not stay on.
        EndScreenshotAnimation();
        return;
    }
    const engine::Ref<CardFullScreenPopulator> self(this);
    screenshots->GAShareScreenshotOnClick(0.0f, 0.0f, 1.0f, 1.0f, 0.0f,
                                          [self] {
                                              if (CardFullScreenPopulator* popup = self.Get())
                                                  popup->EndScreenshotAnimation();
                                          },
                                          false);
}

// The common end of sharing, reached from the service's callback or directly when there is no
// service. It undoes the badges and the screenshot flag, which would otherwise stay on.
void CardFullScreenPopulator::EndScreenshotAnimation()
{
    Play(SHARE_OFF);
    Show(m_googlePlayBadge, false);
    Show(m_otherPlatformBadge, false);
    m_screenShotMode = false;
}

void CardFullScreenPopulator::CreateRenderTextures()
{
    SmallCardsRenderer* renderer = m_smallCardsRenderer.Get();
    TeamManager* teams = FindSingleton<TeamManager>();
    if (!teams)
        return;
    const bool feed = !teams->FeedCardNodes.empty();
    // The first non-empty list wins, in the order feed, evolution, merge. This is why all three
    // are emptied at the end: a leftover feed list would be taken for the next operation's cards.
    const auto& nodes = feed ? teams->FeedCardNodes : !teams->EvoPopupCardNodes.empty() ? teams->EvoPopupCardNodes : teams->MergeCardNodes;
    std::vector<SceneObject*> widgets;
    for (const auto& node : nodes)
        if (SceneObject* widget = node.Get())
            widgets.push_back(widget);
    // Counts live widgets, not list entries: five nodes with one already destroyed give 4. It is
    // set even without a renderer.
    m_consumedCount = widgets.size();
    if (renderer) {
        renderer->DraftTexturesSetUp(widgets, {}, feed);
        // Only a feed binds a texture here, the first render texture to the first material.
        if (feed)
            if (const std::shared_ptr<engine::Material> material = renderer->GetMaterial(0))
                material->SetTexture(CardLargeRenderer::BASE_MAP, renderer->GetRenderTexture(0));
    }
    // The lists may be emptied only now, after the widgets have been gathered from them and passed
    // to the renderer.
    teams->FeedCardNodes.clear();
    teams->EvoPopupCardNodes.clear();
    teams->MergeCardNodes.clear();
}
