/*
 * Builds the album's id lists per rarity, then shows one page of the chosen tab with a small set
 * of entries that is reused for every tab and page. Awake sorts the lists, splits off the seen and
 * new ids and makes the entries; Start measures how many fit on a page, destroys the rest and
 * opens the first tab. From then on tab and page buttons change the current tab or page and call
 * UpdateUI, which refills the entries, reveals seen cards, consumes new marks, refreshes buttons
 * and badges and saves. Sharing hides the surrounding controls for the picture and restores them
 * afterwards.
 */
#include "cards/gallery/Gallery.h"

#include <algorithm>
#include <cmath>

#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/UICard.h"
#include "app/cards/UICollectionCard.h"
#include "app/hud/UIHUDManager.h"
#include "cards/CardScreenButton.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/DraftList.h"
#include "platform/localisation/TextCase.h"
#include "services/DWKServerManager.h"
#include "storage/SaveManager.h"

namespace {

using Tarnby::Localisation::TextCase;

// Reduces the comparison to -1, 0 or 1. Both sides are upper-cased first, so "Smith" and "SMITH"
// are equal and the caller moves on to its next key. The order is that of the character codes, not
// of a language's alphabet.
int CompareText(const std::string& one, const std::string& two)
{
    const int order = TextCase::ToUpper(one).compare(TextCase::ToUpper(two));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void ShowNode(const Gallery::Node& node, bool shown)
{
    if (engine::SceneObject* live = node.Get())
        live->SetActive(shown);
}

void SetLabel(const Gallery::Label& label, const std::string& text)
{
    if (engine::ui::Text* live = label.Get())
        live->SetText(text);
}

// Null when the node has been destroyed or carries no entry component; callers skip both cases
// alike.
UICollectionCard* EntryOf(const Gallery::Node& node)
{
    engine::SceneObject* live = node.Get();
    return live ? live->GetComponent<UICollectionCard>() : nullptr;
}

// The grid's children that show: the entries a laid-out page holds.
int ActiveChildren(const engine::SceneObject& node)
{
    const engine::Transform* own = node.GetTransform();
    int active = 0;
    for (int i = 0; i < own->ChildCount(); ++i)
        if (own->GetChild(i)->GetSceneObject()->ActiveSelf())
            ++active;
    return active;
}

}  // namespace

int Gallery::CompareCardDataByNameDescending::Compare(int one, int two) const
{
    const auto first = m_database ? m_database->GetCardDataByCardID(one) : nullptr;
    const auto second = m_database ? m_database->GetCardDataByCardID(two) : nullptr;
    // A known card goes before an unknown one and two unknown ones are equal. This keeps the
    // ordering consistent, as std::stable_sort requires. Without a database all ids are equal and
    // keep the order they came in.
    if (!first || !second)
        return first ? -1 : second ? 1 : 0;
    if (const int last = CompareText(first->GetLastName(), second->GetLastName()); last != 0)
        return last;
    if (const int given = CompareText(first->GetFirstName(), second->GetFirstName()); given != 0)
        return given;
    return first->GetEvoLevel() < second->GetEvoLevel() ? -1 : first->GetEvoLevel() > second->GetEvoLevel() ? 1 : 0;
}

void Gallery::Awake()
{
    // Has to be filled before PopulateGallery, which takes the entries' parent from it. The order
    // matches the rarity indices used by the other arrays.
    m_nodes = {m_BronzeNode, m_SilverNode, m_GoldNode, m_PlatNode, m_DiamondNode, m_LegendNode};
    m_cardCollection = engine::Ref<CardCollection>(FindSingleton<CardCollection>());
    // The services keep the list they loaded last; a visit shows the album that list allows.
    if (const DWKServerManager* server = FindSingleton<DWKServerManager>())
        s_noShowDraftList = server->PremiumDraftList();
    // Needs both the collection and the draft list set above: the list decides which ids enter the
    // album, the collection which of them count as seen or new.
    Initialise();
    PopulateGallery();
}

void Gallery::Start()
{
    // The layouts are looked up once here; until then Layout falls back to searching the node.
    for (int rarity = 0; rarity < RARITIES; ++rarity) {
        engine::SceneObject* node = m_nodes[rarity].Get();
        m_layouts[rarity] = engine::Ref<GridLayoutPages>(node ? node->GetComponent<GridLayoutPages>() : nullptr);
    }
    for (const TabLook* look : TabLooks())
        ShowNode((*look)[1], false);
    SetupGridLayouts();
    // One page's worth of entries is all any tab shows.
    engine::SceneObject* bronze = m_nodes[0].Get();
    // PopulateGallery made the entries switched off, so the count is meaningful only after the
    // grid has been set up. With no Bronze node it is 0 and the loop below removes every entry.
    m_nodesToCreate = bronze ? ActiveChildren(*bronze) : 0;
    // Removing from the back keeps the remaining entries at positions 0 to m_nodesToCreate - 1.
    while (static_cast<int>(m_collectionNodes.size()) > m_nodesToCreate) {
        if (engine::SceneObject* surplus = m_collectionNodes.back().Get())
            engine::Object::DestroyImmediate(surplus);
        m_collectionNodes.pop_back();
    }
    // Every tab pages by the entries one page holds, whatever the Bronze tab's own count.
    m_nodesPerPage = m_nodesToCreate;
    // Set before ChangeTab, because UpdateUI reveals seen cards and consumes new marks only once
    // this is true.
    m_initializeGallery = true;
    ChangeTab(0);
}

void Gallery::Initialise()
{
    const CardDatabase* database = FindSingleton<CardDatabase>();
    for (int rarity = 0; rarity < RARITIES; ++rarity) {
        std::vector<int>& ids = m_cardIdsForRarity[rarity];
        ids.clear();
        if (database) {
            const auto kind = static_cast<CardRarities>(rarity);
            // The list is dereferenced only when there is one; otherwise the overload without a
            // list is used.
            ids = s_noShowDraftList ? database->GetCardIdsForRarityExcluding(kind, *s_noShowDraftList)
                                    : database->GetCardIdsForRarityExcluding(kind);
        }
        std::stable_sort(ids.begin(), ids.end(), CompareCardDataByNameDescending{database});
    }
    // Runs after the id lists are complete, since it filters them, and before the labels, which
    // read its counts. With 12 of 80 cards seen a tab reads "12/80".
    Load();
    for (int rarity = 0; rarity < RARITIES; ++rarity) {
        const std::string progress = std::to_string(m_gallerySeenCardIds[rarity].size()) + "/" +
                                     std::to_string(m_cardIdsForRarity[rarity].size());
        SetLabel(m_offTabText[rarity], progress);
        SetLabel(m_onTabText[rarity], progress);
    }
}

// Splits each rarity's album ids into seen and new, keeping album order. An id can be in both
// lists. Without a collection both stay empty, so every card remains undiscovered.
void Gallery::Load()
{
    const CardCollection* collection = m_cardCollection.Get();
    for (int rarity = 0; rarity < RARITIES; ++rarity) {
        m_gallerySeenCardIds[rarity].clear();
        m_galleryNewCardIds[rarity].clear();
        if (!collection)
            continue;
        for (int id : m_cardIdsForRarity[rarity]) {
            if (collection->HasSeen(id))
                m_gallerySeenCardIds[rarity].push_back(id);
            if (collection->IsCardNew(id))
                m_galleryNewCardIds[rarity].push_back(id);
        }
    }
}

// Makes up to m_nodesToCreate entries under the current tab's node, which is Bronze when Awake
// calls it. If the template or the node is absent no entries exist, and the later loops simply
// have nothing to fill.
void Gallery::PopulateGallery()
{
    engine::SceneObject* tab = m_nodes[m_currentTab].Get();
    if (!m_collectionCard || !tab)
        return;
    for (int i = 0; i < m_nodesToCreate; ++i) {
        engine::SceneObject* node = engine::Object::Instantiate(m_collectionCard, tab->GetTransform());
        if (!node)
            continue;
        node->SetActive(false);
        m_collectionNodes.emplace_back(node);
        if (UICollectionCard* entry = node->GetComponent<UICollectionCard>()) {
            entry->number = i;
            // A rarity may have fewer cards than there are entries; the surplus ones stay blank
            // and switched off.
            if (i < TabCount())
                FillEntry(*entry, i);
        }
    }
}

void Gallery::SetupGridLayouts()
{
    if (GridLayoutPages* layout = Layout(m_currentTab))
        layout->SetupGrid(TabCount());
}

// Precondition: `position` lies in 0 to TabCount() - 1. It is not checked here, so callers compare
// it first. The card is left undiscovered even if the player has seen it; ShowSeenAndNew reveals
// it later.
void Gallery::FillEntry(UICollectionCard& entry, int position)
{
    UICard* card = entry.GetUICard();
    if (!card)
        return;
    card->SetDataForCollection(m_cardIdsForRarity[m_currentTab][static_cast<std::size_t>(position)]);
    card->LoadUndiscovered();
    entry.SetLastName();
}

void Gallery::HideAllEntries()
{
    for (const Node& node : m_collectionNodes)
        ShowNode(node, false);
}

void Gallery::ChangeTab(int tabIndex)
{
    // An index outside the tabs opens Bronze. The tab is set first because TabCount, FillEntry and
    // UpdateUI all read it, and the page returns to 0 because the old page may not exist in the
    // new tab.
    m_currentTab = Clamped(tabIndex);
    m_currentPage = 0;
    HideAllEntries();
    for (std::size_t i = 0; i < m_collectionNodes.size() && static_cast<int>(i) < m_nodesPerPage && static_cast<int>(i) < TabCount(); ++i)
        if (UICollectionCard* entry = EntryOf(m_collectionNodes[i]))
            FillEntry(*entry, static_cast<int>(i));
    for (int rarity = 0; rarity < RARITIES; ++rarity)
        ShowNode(m_nodes[rarity], rarity == m_currentTab);
    // Only the second node of each pair is switched: off for all tabs, then on for the chosen one.
    const auto looks = TabLooks();
    for (const TabLook* look : looks)
        ShowNode((*look)[1], false);
    ShowNode((*looks[m_currentTab])[1], true);
    UpdateUI();
}

// Hides all entries, then fills and shows those of the current page, so a short last page leaves
// no cards from the previous one visible.
void Gallery::PopulateNewPage()
{
    HideAllEntries();
    engine::SceneObject* tab = m_nodes[m_currentTab].Get();
    for (std::size_t i = 0; i < m_collectionNodes.size(); ++i) {
        // With 10 entries per page, entry 3 on page 2 (0-based) shows album position 3 + 10 * 2 =
        // 23. The first position past the end stops the loop, as later ones are past it too.
        const int position = static_cast<int>(i) + m_nodesPerPage * m_currentPage;
        if (position >= TabCount())
            break;
        engine::SceneObject* node = m_collectionNodes[i].Get();
        UICollectionCard* entry = EntryOf(m_collectionNodes[i]);
        if (!node || !entry)
            continue;
        FillEntry(*entry, position);
        if (UICard* card = entry->GetUICard())
            if (ICardButtonProperties* properties = card->GetButtonProperties()) {
                // Set again on each fill, because the same entry now stands for a different card.
                properties->SetProperty("gallery_rarity", card->PlayerID(), nullptr);
                properties->SetButtonOnClick("other");
            }
        // The entries are shared by all tabs, so each is moved under the node of the tab being
        // shown.
        if (tab)
            node->GetTransform()->SetParent(tab->GetTransform(), false);
        node->SetActive(true);
    }
    if (m_nodesPerPage == 0 && tab)
        m_nodesPerPage = ActiveChildren(*tab);
}

void Gallery::UpdateUI()
{
    // The first fill gives the layout this page's entries under the right tab. The second runs
    // after the layout, so the final choice of visible entries is the one made by PopulateNewPage.
    PopulateNewPage();
    if (GridLayoutPages* layout = Layout(m_currentTab))
        layout->SetupGrid(TabCount());
    PopulateNewPage();
    while (static_cast<int>(m_collectionNodes.size()) > m_nodesPerPage) {
        if (engine::SceneObject* surplus = m_collectionNodes.back().Get())
            engine::Object::DestroyImmediate(surplus);
        m_collectionNodes.pop_back();
    }

    // Has to follow the last fill, which turns every card back to undiscovered. Only active
    // entries are handled, so a new mark is not used up by a card the player cannot see.
    if (m_initializeGallery)
        for (const Node& node : m_collectionNodes)
            if (node && node->ActiveSelf())
                if (UICollectionCard* entry = EntryOf(node))
                    ShowSeenAndNew(*entry);

    // A layout without a cell has no page rather than a division by zero.
    m_totalPages = m_nodesPerPage > 0 ? (TabCount() + m_nodesPerPage - 1) / m_nodesPerPage : 0;
    SetLabel(m_pageNum, std::to_string(m_currentPage + 1) + " / " + std::to_string(m_totalPages));

    const bool first = m_currentPage == 0;
    // Page 0 never counts as the last one, so with a single page the next and last buttons stay
    // enabled and their click handlers' own checks stop the move.
    const bool last = !first && m_currentPage >= m_totalPages - 1;
    SetDeckUIButtonEnabled(!first, m_previousPageBtn.Get());
    SetDeckUIButtonEnabled(!first, m_firstPageBtn.Get());
    SetDeckUIButtonEnabled(!last, m_nextPageBtn.Get());
    SetDeckUIButtonEnabled(!last, m_lastPageBtn.Get());

    // Comes after ShowSeenAndNew, which shortens the new lists, so the badges no longer count the
    // cards just shown. Saving last stores the consumed marks too.
    UpdateBadges();
    if (SaveManager* save = FindSingleton<SaveManager>())
        save->SaveUserData();
}

// Expects an entry that FillEntry has just prepared for the current tab. A seen card is unlocked
// and loaded; a new one then gets its mark, which is removed from the collection at once. The mark
// stays on screen until the entry is next filled and shown.
void Gallery::ShowSeenAndNew(UICollectionCard& entry)
{
    UICard* card = entry.GetUICard();
    if (!card)
        return;
    const int cardId = card->PlayerID();
    const auto& seen = m_gallerySeenCardIds[m_currentTab];
    if (std::find(seen.begin(), seen.end(), cardId) != seen.end()) {
        entry.unlockCard();
        card->Load(nullptr);
        card->SetNew(false);
        card->PopulateForGallery();
    }
    CardCollection* collection = m_cardCollection.Get();
    // Asks the collection rather than the list made in Awake, so a mark consumed earlier in this
    // visit is not shown again.
    if (!collection || !collection->IsCardNew(cardId))
        return;
    card->SetNew(true);
    if (const std::shared_ptr<CardInstance> instance = card->GetCardInstance())
        collection->RemoveNewStatus(*instance);
    auto& fresh = m_galleryNewCardIds[m_currentTab];
    // The badge counts come from this list, so the id has to leave it as well as the collection.
    fresh.erase(std::remove(fresh.begin(), fresh.end(), cardId), fresh.end());
}

void Gallery::UpdateBadges()
{
    for (int rarity = 0; rarity < RARITIES; ++rarity) {
        const int count = GetNumNewGalleryCards(rarity);
        ShowNode(m_galleryPushNode[rarity], count > 0);
        ShowNode(m_galleryPushNodeOff[rarity], count > 0);
        // At 0 the label keeps its old text, which does not show because its badge nodes are
        // switched off.
        if (count > 0) {
            SetLabel(m_galleryPushText[rarity], std::to_string(count));
            SetLabel(m_galleryPushTextOff[rarity], std::to_string(count));
        }
    }
}

void Gallery::FirstPageOnClick()
{
    // Returning early also avoids the refill and the save that UpdateUI would make.
    if (m_currentPage == 0)
        return;
    HideAllEntries();
    m_currentPage = 0;
    UpdateUI();
}

void Gallery::PrevPageOnClick()
{
    if (m_currentPage == 0)
        return;
    HideAllEntries();
    --m_currentPage;
    UpdateUI();
}

void Gallery::NextPageOnClick()
{
    // With 3 pages this stops at page 2. With no pages the test is 0 >= -1, so it stops there too.
    if (m_currentPage >= m_totalPages - 1)
        return;
    HideAllEntries();
    ++m_currentPage;
    UpdateUI();
}

void Gallery::LastPageOnClick()
{
    // Also keeps the page from becoming -1 when there are no pages.
    if (m_currentPage >= m_totalPages - 1)
        return;
    HideAllEntries();
    m_currentPage = m_totalPages - 1;
    UpdateUI();
}

void Gallery::GAShareScreenshotOnClick()
{
    // Holds a Ref instead of `this`, because the sequence may run it after the gallery has been
    // destroyed; it then does nothing.
    const auto shareOn = [self = engine::Ref<Gallery>(this)] {
        Gallery* live = self.Get();
        if (!live)
            return;
        // The badges go on and the page controls and HUD go off before ShareScreen is called, so
        // that the picture is taken in that state. The callback leads to EndScreenshotAnimation,
        // which undoes it.
        live->Share().ShowBadges();
        ShowNode(live->m_pageControlNode, false);
        if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
            hud->ShowEnergyBar(false);
            hud->ShowNavigationHUD(false);
            hud->ShowTopHUD(false);
        }
        PopupShare::ShareScreen([self] {
            if (Gallery* shared = self.Get())
                shared->EndScreenshotAnimation();
        });
    };
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    const std::shared_ptr<UIAnimSequence> sequence = sequences ? sequences->CreateSequence(false, "") : nullptr;
    // Without a sequence the share still happens, just without its animations.
    if (!sequence) {
        shareOn();
        return;
    }
    if (UIAnimationComp* animations = m_animComponent.Get()) {
        sequence->AddAnimationEvent(animations, SHARE_FLASH, false, 0.0f, -1.0f);
        sequence->AddAnimationEvent(animations, SHARE_ON, false, 0.0f, -1.0f);
    }
    // Queued after the flash and share-on animations; an absent animation component leaves this
    // callback as the only event.
    sequence->AddCallbackEvent(shareOn);
    sequence->StartSequence();
}

// Undoes what the share set up. The badges and page controls are restored by a callback queued
// behind the share-off animation, or directly when there is no sequence.
void Gallery::EndScreenshotAnimation()
{
    const auto restore = [self = engine::Ref<Gallery>(this)] {
        if (Gallery* live = self.Get()) {
            live->Share().HideBadges();
            ShowNode(live->m_pageControlNode, true);
        }
    };
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    const std::shared_ptr<UIAnimSequence> sequence = sequences ? sequences->CreateSequence(false, "") : nullptr;
    if (sequence) {
        if (UIAnimationComp* animations = m_animComponent.Get())
            sequence->AddAnimationEvent(animations, SHARE_OFF, false, 0.0f, -1.0f);
        sequence->AddCallbackEvent(restore);
        sequence->StartSequence();
    } else {
        restore();
    }
    // The HUD returns straight away and does not wait for the sequence started above.
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
        hud->ShowEnergyBar(true);
        hud->ShowNavigationHUD(true);
        hud->ShowTopHUD(true);
    }
}

int Gallery::GetNumSeenGalleryCards(int rarity) const
{
    // Out of range gives 0 here, whereas Clamped would answer with Bronze's count.
    return rarity < 0 || rarity >= RARITIES ? 0 : static_cast<int>(m_gallerySeenCardIds[rarity].size());
}

int Gallery::GetNumNewGalleryCards(int rarity) const
{
    return rarity < 0 || rarity >= RARITIES ? 0 : static_cast<int>(m_galleryNewCardIds[rarity].size());
}

void Gallery::SetDeckUIButtonEnabled(bool enabled, engine::ui::Button* button) { SetCardScreenButtonEnabled(enabled, button); }

// The order has to match m_nodes and the rarity indices, since ChangeTab picks a look by tab
// number. The pointers refer to this object's own members and are valid only while it lives.
std::array<const Gallery::TabLook*, Gallery::RARITIES> Gallery::TabLooks() const
{
    return {&m_tabBronzeOn_Off, &m_tabSilverOn_Off, &m_tabGoldOn_Off, &m_tabPlatOn_Off, &m_tabDiamondOn_Off, &m_tabLegendOn_Off};
}

GridLayoutPages* Gallery::Layout(int rarity) const
{
    // The reference is empty before Start has run or when the layout is gone, so the node is
    // searched then. Callers have to accept null.
    if (GridLayoutPages* kept = m_layouts[Clamped(rarity)].Get())
        return kept;
    engine::SceneObject* node = m_nodes[Clamped(rarity)].Get();
    return node ? node->GetComponent<GridLayoutPages>() : nullptr;
}
