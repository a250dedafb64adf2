/*
 * Fills the large card from a card instance, or from the shared id and level when none is given.
 * Load and LoadMultiple both end in Fill, which settles the data and the instance, writes the
 * labels, clears the old look, applies the new one and hands the instance to the picture. The look
 * depends on how many evolution levels the card spans and how far it has come. Switching to full
 * statistics runs separately, as a timed sequence whose callbacks check that the widget still
 * exists.
 */
#include "app/cards/UILargeCard.h"

#include <algorithm>

#include "app/animation/UIAnimSequenceManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"

namespace {

void Show(const UILargeCard::Node& node, bool value)
{
    if (node)
        node->SetActive(value);
}

void SetLabel(const UILargeCard::Label& label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

// Only turns nodes on, so a smaller count than last time relies on ResetLook having hidden the
// rest. A count past the end is cut to the list, and zero or less shows nothing.
void ShowFirst(const std::vector<UILargeCard::Node>& nodes, int count)
{
    for (int i = 0; i < std::min(count, static_cast<int>(nodes.size())); ++i)
        Show(nodes[i], true);
}

}  // namespace

void UILargeCard::Awake()
{
    // A component bound by the layout takes precedence over the one on this node.
    if (!m_animComponent)
        m_animComponent = GetSceneObject()->GetComponent<UIAnimationComp>();
}

void UILargeCard::OnDestroy()
{
    IAthletePictures::Current().DisableAnimRender();
}

void UILargeCard::Load(std::shared_ptr<CardInstance> instance, bool stopAllAnimations)
{
    // Must come before Fill, which populates the new picture; afterwards it would act on the
    // picture just set up.
    IAthletePictures::Current().DisableAnimRender();
    Fill(std::move(instance), nullptr, stopAllAnimations);
}

void UILargeCard::LoadMultiple(engine::Camera* camera, engine::SceneObject* ballUi, LightingBallUpdate* ballLight,
                               std::shared_ptr<CardInstance> instance, bool /*stopAllAnimations*/)
{
    // Lives on the stack and is only read while Fill runs. Its presence, not its contents, is what
    // tells Fill to use the caller's camera and ball objects.
    const PictureCamera own{camera, ballUi, ballLight};
    Fill(std::move(instance), &own, false);
}

void UILargeCard::Fill(std::shared_ptr<CardInstance> instance, const PictureCamera* multiple, bool stopAllAnimations)
{
    if (!cardDatabase)
        cardDatabase = SingletonsManager::p_instance()->GetSingleton<CardDatabase>();
    // An empty database is loaded on first use, so a card can be shown before anything else has
    // asked for the data.
    if (cardDatabase && cardDatabase->GetNumCards() == 0)
        cardDatabase->Load();
    if (stopAllAnimations && m_animComponent)
        m_animComponent->StopAllAnimations();

    CardDatabase::CardDataPtr data;
    // A given instance is the source and its id and level are written back to the shared
    // variables; without one, the same variables are read to build an instance.
    if (instance) {
        m_cardInstance = std::move(instance);
        data = m_cardInstance->GetCardDataPtr();
        if (m_largeCardId)
            m_largeCardId->Value = data->GetID();
        if (m_largeCardlvl)
            m_largeCardlvl->Value = m_cardInstance->GetLevel();
    } else {
        const int cardId = m_largeCardId ? m_largeCardId->Value : 0;
        data = cardDatabase ? cardDatabase->GetCardDataByCardID(cardId) : nullptr;
        // Dropped before the lookup result is tested, so an unknown id cannot leave the previous
        // card's instance behind.
        m_cardInstance.reset();
        if (data) {
            // A bound m_maxLevel label selects the card's highest level; otherwise the shared
            // level is used, or 1 when there is none.
            const int level = m_maxLevel ? data->GetMaxLevel() : (m_largeCardlvl ? m_largeCardlvl->Value : 1);
            m_cardInstance = std::shared_ptr<CardInstance>(cardDatabase->InstantiateCard(cardId, "0", level));
        }
    }
    if (!data || !m_cardInstance) {
        // An unknown card leaves the widget empty rather than showing the last card's look.
        engine::Console::Error("UILargeCard: no card " + std::to_string(m_largeCardId ? m_largeCardId->Value : 0) +
                                   " to show",
                               this);
        ShowEmpty();
        return;
    }

    SetLabel(m_name, data->GetName());
    SetLabel(m_attack, std::to_string(m_cardInstance->GetStat(CardStat::StatAttack)));
    SetLabel(m_defense, std::to_string(m_cardInstance->GetStat(CardStat::StatDefense)));
    if (m_positionShort) {
        // SetPositionText switches this component off, so it is switched on again before the key
        // is set. Sub-position 3 gives SUB_POSITION_LONG_03; keys are built only for 0 to 4.
        m_positionShort->SetEnabled(true);
        const int subPosition = static_cast<int>(data->GetAthleteSubPosition());
        if (subPosition >= 0 && subPosition <= 4)
            m_positionShort->SetText("SUB_POSITION_LONG_0" + std::to_string(subPosition), std::nullopt);
    }

    ResetLook();
    // The first argument is the whole evolution span, the second the progress within it. With
    // levels from 2 to 5 and the card at 3 they are 3 and 1: the "plat" look, four empty stars and
    // two filled ones.
    ApplyLook(data->GetMaxEvoLevel() - data->GetMinEvoLevel(), data->GetEvoLevel() - data->GetMinEvoLevel());

    if (UiAthleteCardImage* picture = CardImage.Get()) {
        picture->SetCardInstance(m_cardInstance);
        if (multiple)
            picture->Populate(true, multiple->camera, multiple->ballUi, multiple->ballLight);
        else
            picture->Populate(true, nullptr, nullptr, nullptr);
    }
}

void UILargeCard::ResetLook()
{
    for (const Node& node : {m_crestBronze, m_crestSilver, m_crestGold, m_crestSuperGold, m_crestDiamond, m_crestMega,
                             m_cardBlueFrame, m_cardWhiteTopFrame, m_cardWhiteBottomFrame, m_frameBorderGold})
        Show(node, false);
    // The tinted frames are shown only by the top three looks; a lower look must not keep them.
    for (const auto& frame : {m_cardTopFrame, m_cardBottomFrame}) {
        if (engine::ui::Image* image = frame.Get()) {
            image->GetSceneObject()->SetActive(false);
            image->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        }
    }
    for (std::size_t j = 0; j < m_emptyStars.size(); ++j) {
        if (engine::SceneObject* star = m_emptyStars[j].Get()) {
            // ApplyLook shows the holder through m_starsSet, but here it is reached as the star's
            // parent. Entry j of m_starsSet therefore has to be the parent of empty star j, or it
            // would stay visible.
            if (engine::Transform* holder = star->GetTransform()->Parent())
                holder->GetSceneObject()->SetActive(false);
            star->SetActive(false);
        }
        // The fill lists may be shorter than m_emptyStars, but entries beyond its length are not
        // visited here.
        for (const auto* list : {&m_fillBronzeStars, &m_fillSilverStars, &m_fillGoldStars, &m_fillSuperGoldStars,
                                 &m_fillDiamondStars, &m_fillLegendStars})
            if (j < list->size())
                Show((*list)[j], false);
    }
}

// The three arrays share one index, so entry n of each must belong to the same look. A range
// outside 0 to 5 plays no clip and shows no crest, frame or filled star; above 5 the empty stars
// still appear, below 0 none do.
void UILargeCard::ApplyLook(int range, int step)
{
    static const char* const looks[] = {"bronze", "silver", "gold", "plat", "diamond", "legend"};
    const std::vector<Node>* fills[] = {&m_fillBronzeStars,    &m_fillSilverStars,  &m_fillGoldStars,
                                        &m_fillSuperGoldStars, &m_fillDiamondStars, &m_fillLegendStars};
    const Node crests[] = {m_crestBronze, m_crestSilver, m_crestGold, m_crestSuperGold, m_crestDiamond, m_crestMega};
    const bool known = range >= 0 && range <= 5;
    if (known) {
        if (m_animComponent)
            m_animComponent->PlayAnim(std::string("card_lrg_setpos_") + looks[range], false);
        // Ranges 0 to 2 use the blue frame; 3 to 5 use the white frames plus the two tinted
        // images, with the legend tint kept for 5.
        if (range <= 2) {
            Show(m_cardBlueFrame, true);
        } else {
            Show(m_cardWhiteTopFrame, true);
            Show(m_cardWhiteBottomFrame, true);
            for (const auto& frame : {m_cardTopFrame, m_cardBottomFrame}) {
                if (engine::ui::Image* image = frame.Get()) {
                    image->GetSceneObject()->SetActive(true);
                    image->SetColor(range == 5 ? LEGEND_TINT : WHITE_TINT);
                }
            }
        }
        // The gold border spans both frame styles: 2 has it over the blue frame and 3 over the
        // white ones.
        Show(m_frameBorderGold, range == 2 || range == 3);
        Show(crests[range], true);
    }

    for (int j = 0; j < std::min(range + 1, static_cast<int>(m_emptyStars.size())); ++j) {
        if (j < static_cast<int>(m_starsSet.size()))
            Show(m_starsSet[j], true);
        Show(m_emptyStars[j], true);
    }
    // The check also keeps the index inside the array. A step of 0 still fills one star, as the
    // lowest evolution level counts as the first.
    if (known)
        ShowFirst(*fills[range], step + 1);
}

void UILargeCard::ShowEmpty()
{
    for (const Label& label : {m_name, m_attack, m_defense})
        SetLabel(label, "");
    ResetLook();
}

void UILargeCard::SetPositionText(const std::string& newText)
{
    if (!m_positionShort)
        return;
    // The localising component is turned off so that it does not compete with the raw text written
    // to the label on the same node.
    m_positionShort->SetEnabled(false);
    if (auto* label = m_positionShort->GetSceneObject()->GetComponent<engine::ui::Text>())
        label->SetText(newText);
}

// Does nothing unless a view is showing a card outside screenshot mode and a sequence manager
// exists. The new sequence flashes, waits 0.2 seconds, swaps the card and the two statistic nodes,
// then waits another 0.2 seconds before it ends.
void UILargeCard::UpdateFullscreenDisplayStatsImpl(bool full_stats)
{
    ICardFullScreenView* view = CardFullScreenPopulator.Get();
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    if (!view || !view->FullscreenCardInstance() || view->IsScreenShotModeOn() || !sequences)
        return;
    // Every one still listed: an ended one stays listed until the manager's next pass.
    for (int i = 0; i < sequences->GetSequenceCount(); ++i)
        if (std::shared_ptr<UIAnimSequence> listed = sequences->GetSequenceByIndex(i);
            listed->GetName() == FULL_STATS_SEQUENCE)
            listed->EndSequence();
    std::shared_ptr<UIAnimSequence> sequence = sequences->CreateSequence(false, FULL_STATS_SEQUENCE);
    // The callbacks run later, when the widget may be gone, so they hold a reference they can test
    // instead of a bare this pointer.
    engine::Ref<UILargeCard> self(this);
    sequence->AddCallbackEvent([self] {
        if (self && self->m_3DWhiteFlash)
            self->m_3DWhiteFlash->ResetAnimation();
    });
    sequence->AddDelayEvent(FULL_STATS_DELAY);
    sequence->AddCallbackEvent([self, full_stats] {
        // The view is looked up again because it may have gone during the delay, after the check
        // at the start.
        if (ICardFullScreenView* shown = self ? self->CardFullScreenPopulator.Get() : nullptr)
            shown->DoFullscreenCard(full_stats, true);
    });
    sequence->AddCallbackEvent([self, full_stats] {
        if (!self)
            return;
        Show(self->maxStatInfo, !full_stats);
        Show(self->maxStatPreview, full_stats);
    });
    sequence->AddDelayEvent(FULL_STATS_DELAY);
    sequence->StartSequence();
}
