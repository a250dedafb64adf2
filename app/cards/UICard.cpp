/*
 * Turns an athlete card into labels, colours, frames and stars on one widget. Load settles which
 * card instance is shown and fills the parts; the Populate methods then choose a layout, most of
 * them by hiding frames and turning on the one for the card's evolution range. Parts are tested
 * before use, so a layout may leave them out. A sort change can switch the layout at once or
 * through a timed sequence, which OnDestroy ends. Range is worked out afresh from m_PlayerID, so
 * layouts follow a new id even before the next Load.
 */
#include "app/cards/UICard.h"

#include <algorithm>

#include "app/animation/UIAnimSequenceManager.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/Console.h"

namespace {

std::string Number(int value)
{
    return std::to_string(value);
}

void SetLabel(const UICard::Label& label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

void SetColour(const UICard::Label& label, const engine::Color& colour)
{
    if (label)
        label->SetColor(colour);
}

}  // namespace

std::string UICard::LookName(int range)
{
    static const char* const looks[] = {"bronze", "silver", "gold", "plat", "diamond", "legend"};
    return range >= 0 && range <= 5 ? looks[range] : std::string();
}

// Looks the database up on first use and keeps it. True means only that a database exists: the
// wanted card id may still be unknown in it.
bool UICard::EnsureDatabase()
{
    if (!m_cardDatabase)
        m_cardDatabase = SingletonsManager::p_instance()->GetSingleton<CardDatabase>();
    if (!m_cardDatabase)
        return false;
    if (m_cardDatabase->GetNumCards() == 0)
        m_cardDatabase->Load();
    return true;
}

CardDatabase::CardDataPtr UICard::ShownCardData()
{
    // The held instance counts only while its id matches m_PlayerID. After SetPlayerID moves from
    // card 7 to card 9, the data comes from the database until card 9 is loaded.
    if (m_cardInstance && m_cardInstance->GetID() == m_PlayerID)
        return m_cardInstance->GetCardDataPtr();
    if (!EnsureDatabase())
        return nullptr;
    return m_cardDatabase->GetCardDataByCardID(m_PlayerID);
}

// A card whose evolution levels run from 2 to 5 has range 3, which is the plat look and the white
// frame family.
int UICard::Range()
{
    CardDatabase::CardDataPtr data = ShownCardData();
    // An unknown card takes no family: its frames stay hidden.
    return data ? data->GetMaxEvoLevel() - data->GetMinEvoLevel() : -1;
}

void UICard::Load(std::shared_ptr<CardInstance> instance)
{
    EnsureDatabase();
    // Each load takes this mark off, so CanEvolve or SetEvolveReady must come after Load.
    Show(m_evolveReady, false);

    CardDatabase::CardDataPtr data;
    if (instance) {
        m_cardInstance = std::move(instance);
        data = m_cardInstance->GetCardDataPtr();
        // The given instance wins: its id and level overwrite what the setters stored.
        m_PlayerID = data->GetID();
        m_playerLevel = m_cardInstance->GetLevel();
    } else {
        // With no instance given, a new one is made from m_PlayerID, at the card's top level when
        // SetDataForCollection was used and otherwise at m_playerLevel.
        data = m_cardDatabase ? m_cardDatabase->GetCardDataByCardID(m_PlayerID) : nullptr;
        // Dropped even when the id is unknown, so GetCardInstance cannot return the previous card.
        m_cardInstance.reset();
        if (data) {
            const int level = m_maxLevel ? data->GetMaxLevel() : m_playerLevel;
            m_cardInstance = std::shared_ptr<CardInstance>(m_cardDatabase->InstantiateCard(m_PlayerID, level));
        }
    }
    if (!data || !m_cardInstance) {
        // An unknown card leaves the widget empty rather than showing the last card's parts.
        engine::Console::Error("UICard: no card " + Number(m_PlayerID) + " to show", this);
        ShowEmpty();
        return;
    }

    m_cardInstance->SetLockedTimer(-1.0f);
    SetLabel(Name, data->GetFirstName());
    SetLabel(LastName, data->GetLastName());
    SetLabel(m_attack, Number(m_cardInstance->GetStat(CardStat::StatAttack)));
    SetLabel(m_defence, Number(m_cardInstance->GetStat(CardStat::StatDefense)));
    SetLabel(m_cashValue, StringUtils::FormatThousandSeperator(m_cardInstance->GetSellValue()));

    const int subPosition = static_cast<int>(data->GetAthleteSubPosition());
    if (PositionShort && subPosition >= 0 && subPosition <= 4)
        PositionShort->SetText("SUB_POSITION_SHORT_0" + Number(subPosition), std::nullopt);

    const int range = data->GetMaxEvoLevel() - data->GetMinEvoLevel();
    // The hiding comes first because ApplyLook, through FramesByFamily, turns a frame on but never
    // turns the others off; a reused widget could otherwise show two frames.
    HideFullFrames();
    ResetBackGround();
    ApplyLook(range);
    // With evolution levels from 2 to 5 and the card at 3, range 3 and step 1 give four empty
    // stars and two filled ones.
    ApplyStars(range, data->GetEvoLevel() - data->GetMinEvoLevel());

    if (CardImage) {
        CardImage->CardSize = static_cast<int>(m_cardSize);
        CardImage->SetCardInstance(m_cardInstance);
        CardImage->Populate(false, nullptr, nullptr, nullptr);
    }
}

void UICard::ShowEmpty()
{
    for (const Label& label : {Name, LastName, m_attack, m_defence, m_cashValue})
        SetLabel(label, "");
    HideFullFrames();
    HideHalfFrames();
    ResetBackGround();
    ApplyStars(-1, -1);
}

void UICard::ShowImage(const ImageRef& image, bool value)
{
    if (image)
        image->GetSceneObject()->SetActive(value);
}

void UICard::ApplyLook(int range)
{
    const std::string look = LookName(range);
    if (look.empty())
        return;
    auto colours = [this](const engine::Color& background, const engine::Color& highlight) {
        if (m_bgImage)
            m_bgImage->SetColor(background);
        if (m_starBurst)
            m_starBurst->SetColor(highlight);
    };
    // Ranges 2 and 3 set no colours: both images tinted here are hidden for them below, and
    // m_goldStarsBG is shown instead.
    switch (range) {
        case 0: colours(m_bronzeColor, m_bronzeHighlight); break;
        case 1: colours(m_silverColor, m_silverHighlight); break;
        case 4: colours(m_diamondColor, m_diamondHighlight); break;
        case 5: colours(m_legendColor, m_legendHighlight); break;
        default: break;
    }
    if (Animations)
        Animations->PlayAnim((m_cardSize == CardSize::CardSmall ? "card_sml_setpos_" : "card_med_setpos_") + look,
                             false);

    const bool goldStars = range == 2 || range == 3;
    ShowImage(m_bgImage, !goldStars);
    ShowImage(m_starBurst, !goldStars);
    ShowImage(m_goldStarsBG, goldStars);
    FramesByFamily(m_FrameMediumBlue, m_FrameMediumWhite, m_FrameMediumGold, range);
    // A widget that last showed a range 5 card still has the gold circle tint from FramesByFamily,
    // so the blue is put back here. Negative ranges have already returned above.
    if (range <= 2 && m_circleBase)
        m_circleBase->SetColor(BLUE_CIRCLE);
}

// Turns on one frame and picks between the tinted base circle and the white one. It never hides
// the other two frames, so callers clear them first when the range may have changed. A value
// outside 0 to 5, such as -1, changes nothing.
void UICard::FramesByFamily(const Node& blue, const Node& white, const Node& gold, int range)
{
    if (range >= 0 && range <= 2) {
        Show(blue, true);
        ShowImage(m_circleBase, true);
        Show(m_circleWhite, false);
    } else if (range == 3 || range == 4) {
        Show(white, true);
        Show(m_circleWhite, true);
        ShowImage(m_circleBase, false);
    } else if (range == 5) {
        Show(gold, true);
        Show(m_circleWhite, false);
        ShowImage(m_circleBase, true);
        if (m_circleBase)
            m_circleBase->SetColor(GOLD_CIRCLE);
    }
}

void UICard::ApplyStars(int range, int step)
{
    // Writes every star in the list, not only the lit ones, so a card with fewer stars than the
    // last one clears the extras.
    auto fill = [](const std::vector<Node>& stars, int count) {
        for (std::size_t i = 0; i < stars.size(); ++i)
            Show(stars[i], static_cast<int>(i) < count);
    };
    fill(m_EmptyStars, range + 1);
    fill(m_FillStars, step + 1);
}

void UICard::HideFullFrames()
{
    for (const Node& node : {m_FrameMediumBlue, m_FrameMediumGold, m_FrameMediumWhite})
        Show(node, false);
}

void UICard::HideHalfFrames()
{
    for (const Node& node : {m_halfFrameMediumBlue, m_halfFrameMediumGold, m_halfFrameMediumWhite})
        Show(node, false);
}

void UICard::LoadUndiscovered()
{
    if (Animations)
        Animations->StopAllAnimations();
    if (CardMedAnimations)
        CardMedAnimations->StopAllAnimations();
    if (!EnsureDatabase())
        return;
    if (CardDatabase::CardDataPtr data = m_cardDatabase->GetCardDataByCardID(m_PlayerID))
        SetLabel(LastName, data->GetLastName());
}

// Loads on demand, so a first call may refill the whole widget. An instance already held with a
// non-zero id is returned without comparing it to m_PlayerID.
std::shared_ptr<CardInstance> UICard::GetCardInstance()
{
    if (!m_cardInstance || m_cardInstance->GetID() == 0)
        Load(nullptr);
    return m_cardInstance;
}

void UICard::UpdateStatsText()
{
    if (!m_cardInstance)
        return;
    const std::string attack = Number(m_cardInstance->GetStat(CardStat::StatAttack));
    const std::string defence = Number(m_cardInstance->GetStat(CardStat::StatDefense));
    SetLabel(m_attackUpStat, attack);
    SetLabel(m_defenceUpStat, defence);
    SetLabel(m_attack, attack);
    SetLabel(m_defence, defence);
}

void UICard::PopulateAttDef()
{
    const int range = Range();
    HideFullFrames();
    Show(m_attackStatsNode, true);
    Show(m_defenceStatsNode, true);
    Show(m_levelNode, false);
    Show(CashNode, false);
    if (LastName)
        LastName->GetSceneObject()->SetActive(false);
    HideHalfFrames();
    FramesByFamily(m_FrameMediumBlue, m_FrameMediumWhite, m_FrameMediumGold, range);
}

void UICard::PopulateForTeamMenu()
{
    for (const Anim& anim : {m_nameAnim, m_levelAnim})
        if (anim)
            anim->PlayAnim("text_fade_in", false);
    const int range = Range();
    HideFullFrames();
    Show(m_attackStatsNode, false);
    Show(m_defenceStatsNode, false);
    Show(CashNode, false);
    Show(m_levelNode, true);
    SetLabel(m_level, Number(m_playerLevel));
    if (LastName)
        LastName->GetSceneObject()->SetActive(true);
    HideHalfFrames();
    FramesByFamily(m_FrameMediumBlue, m_FrameMediumWhite, m_FrameMediumGold, range);
}

void UICard::PopulateForSellMenu()
{
    const int range = Range();
    HideFullFrames();
    Show(m_attackStatsNode, false);
    Show(m_defenceStatsNode, false);
    Show(m_levelNode, false);
    if (LastName)
        LastName->GetSceneObject()->SetActive(false);
    HideHalfFrames();
    FramesByFamily(m_halfFrameMediumBlue, m_halfFrameMediumWhite, m_halfFrameMediumGold, range);
    ShowCashSml();
}

// The sell layout runs first, because it writes the sell value and turns the coin on; ShowSalary
// then replaces the amount and hides the coin.
void UICard::PopulateForSalary()
{
    PopulateForSellMenu();
    ShowSalary();
}

void UICard::ShowCashSml()
{
    if (m_cardInstance)
        SetLabel(m_cashValue, StringUtils::FormatThousandSeperator(m_cardInstance->GetSellValue()));
    Show(m_cashCoin, true);
    Show(CashNode, true);
    if (LastName)
        LastName->GetSceneObject()->SetActive(false);
}

void UICard::ShowSalary()
{
    if (CardDatabase::CardDataPtr data = ShownCardData())
        SetLabel(m_cashValue, StringUtils::FormatThousandSeperator(data->GetTeamValue()));
    Show(m_cashCoin, false);
    Show(CashNode, true);
    if (LastName)
        LastName->GetSceneObject()->SetActive(false);
}

void UICard::PopulateForFeedMenuAsBase()
{
    const int range = Range();
    HideFullFrames();
    Show(m_attackStatsNode, false);
    Show(m_defenceStatsNode, false);
    Show(m_levelNode, true);
    // The half frames are not cleared first here: the feed base keeps what it showed.
    if (range >= 0 && range <= 2) {
        Show(m_halfFrameMediumBlue, true);
        Show(m_circleWhite, false);
        ShowImage(m_circleBase, true);
    } else {
        FramesByFamily(m_halfFrameMediumBlue, m_halfFrameMediumWhite, m_halfFrameMediumGold, range);
    }
}

// Shows the highest level the card can reach rather than m_playerLevel. Frames and cash are not
// touched, so they stay as the previous layout left them.
void UICard::PopulateForGallery()
{
    Show(m_attackStatsNode, false);
    Show(m_defenceStatsNode, false);
    Show(m_levelNode, true);
    if (CardDatabase::CardDataPtr data = ShownCardData())
        SetLabel(m_level, Number(data->GetMaxLevel()));
    if (LastName)
        LastName->GetSceneObject()->SetActive(true);
}

// Moves the frame on view from the medium set to the small one. The medium frame must still be
// showing when this is called: its state is copied before HideFullFrames clears it, and a call
// with none showing hides the small frames too.
void UICard::SetFullSmallCard()
{
    Show(m_FrameSmallBlueFull, Shown(m_FrameMediumBlue));
    Show(m_FrameSmallGoldFull, Shown(m_FrameMediumGold));
    Show(m_FrameSmallWhiteFull, Shown(m_FrameMediumWhite));
    HideFullFrames();
    if (LastName)
        LastName->GetSceneObject()->SetActive(false);
}

// The argument is ignored; the tag follows the range of m_PlayerID. Like FramesByFamily, it turns
// one tag on and hides none, so HideTourTag must run before a reused widget gets another family's
// tag.
void UICard::SetTourTag(int /*cardId*/)
{
    const int range = Range();
    if (range == 3 || range == 4) {
        Show(m_inTourWhiteTag, true);
        Show(m_circleWhite, true);
        ShowImage(m_circleBase, false);
    } else if (range == 5) {
        Show(m_inTourGoldTag, true);
        Show(m_circleWhite, false);
        ShowImage(m_circleBase, true);
        if (m_circleBase)
            m_circleBase->SetColor(GOLD_CIRCLE);
    } else {
        Show(m_inTourBlueTag, true);
        if (range >= 0 && range <= 2) {
            Show(m_circleWhite, false);
            ShowImage(m_circleBase, true);
        }
    }
    Show(m_inTourIcon, true);
}

void UICard::HideTourTag()
{
    for (const Node& node : {m_inTourBlueTag, m_inTourWhiteTag, m_inTourGoldTag, m_inTourIcon})
        Show(node, false);
}

void UICard::CanEvolve()
{
    Show(m_evolveReady, true);
    if (Animations)
        Animations->PlayAnim("card_med_evoready", false);
}

// Other stats are ignored. The tint stays until ResetOneOnOneEffects sets the labels white again.
void UICard::DarkenStat(CardStat stat)
{
    if (stat == CardStat::StatDefense) {
        SetColour(m_defence, DARK_STAT);
        SetColour(m_defenceLabel, DARK_STAT);
    } else if (stat == CardStat::StatAttack) {
        SetColour(m_attack, DARK_STAT);
        SetColour(m_attackLabel, DARK_STAT);
    }
}

void UICard::ResetOneOnOneEffects()
{
    for (const Label& label : {m_attack, m_attackLabel, m_defence, m_defenceLabel})
        SetColour(label, WHITE);
    Show(m_outline, false);
    Show(m_darkenator, false);
}

void UICard::ResetBackGround()
{
    for (const Node& node : m_bckgEffects)
        if (Shown(node))
            node->SetActive(false);
}

// Small cards keep their layout whatever the sort, and so does a medium card on a sort not listed
// below.
void UICard::UpdateUIForSort(CardSort sort)
{
    if (m_cardSize == CardSize::CardSmall)
        return;
    switch (sort) {
        case CardSort::SortAttack:
        case CardSort::SortDefense:
        case CardSort::SortNewest:
        case CardSort::SortRank:
        case CardSort::SortPosition: PopulateAttDef(); break;
        case CardSort::SortLevel:
        case CardSort::SortName: PopulateForTeamMenu(); break;
        case CardSort::SortPrice: PopulateForSellMenu(); break;
        case CardSort::SortValue: PopulateForSalary(); break;
        default: break;
    }
}

// For a stats sort the card first shows name and level, waits 1.8, fades them out over a wait of
// 0.15 and then takes the stats layout, 1.95 of delay in all. Other sorts, small cards, a
// switched-off animation or a missing manager get the layout step at once, after any running
// sequence is stopped.
void UICard::SortForCategoriesAnimated(CardSort sort)
{
    const bool statsSort = sort == CardSort::SortAttack || sort == CardSort::SortDefense ||
                           sort == CardSort::SortNewest || sort == CardSort::SortRank ||
                           sort == CardSort::SortPosition;
    UIAnimSequenceManager* manager = FindUIAnimSequenceManager();
    if (m_cardSize == CardSize::CardSmall || !s_shouldPlaySortAnim || !statsSort || !manager) {
        StopSortSequence();
        UpdateUIForSort(sort);
        return;
    }
    if (m_sortSequence)
        return;
    m_sortSequence = manager->CreateSequence(false, "");
    // The steps run later, when the card may be gone; each one tests this reference before using
    // the card.
    engine::Ref<UICard> self(this);
    m_sortSequence->AddCallbackEvent([self] {
        if (self)
            self->PopulateForTeamMenu();
    });
    m_sortSequence->AddCallbackEvent([self] {
        if (self)
            self->DoFadeIn();
    });
    m_sortSequence->AddDelayEvent(SORT_NAME_TIME);
    m_sortSequence->AddCallbackEvent([self] {
        if (self)
            self->DoFadeOut({self->m_nameAnim, self->m_levelAnim});
    });
    m_sortSequence->AddDelayEvent(SORT_FADE_TIME);
    m_sortSequence->AddCallbackEvent([self, sort] {
        if (!self)
            return;
        self->UpdateUIForSort(sort);
        // Clearing the pointer marks the end: IsSortAnimating turns false and a later stats sort
        // can start a new sequence.
        self->m_sortSequence.reset();
    });
    m_sortSequence->StartSequence();
}

void UICard::StopSortSequence()
{
    if (!m_sortSequence)
        return;
    // The manager is given the raw pointer, so the sequence is removed before m_sortSequence lets
    // go of it.
    if (UIAnimSequenceManager* manager = FindUIAnimSequenceManager())
        manager->RemoveSequence(m_sortSequence.get());
    for (const Anim& anim : {m_nameAnim, m_levelAnim, m_cashAnim, m_attackAnim, m_defenceAnim})
        if (anim)
            anim->StopAllAnimations();
    m_sortSequence.reset();
}

void UICard::DoFadeIn()
{
    for (const Anim& anim : {m_nameAnim, m_levelAnim, m_cashAnim, m_attackAnim, m_defenceAnim})
        if (anim)
            anim->PlayAnim("text_fade_in", false);
}

void UICard::DoFadeOut(const std::vector<Anim>& animations)
{
    for (const Anim& anim : animations)
        if (anim)
            anim->PlayAnim("text_fade_out", false);
}

void UICard::StopAllAnimations()
{
    if (Animations)
        Animations->StopAllAnimationsImmidiatly();
}

// Takes a running sequence out of the manager, so its remaining steps are not left queued for a
// destroyed card.
void UICard::OnDestroy()
{
    StopSortSequence();
}

ICardButtonProperties* UICard::GetButtonProperties()
{
    return FindButtonProperties(m_buttonProperties, *this);
}
