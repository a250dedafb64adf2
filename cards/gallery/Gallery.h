#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "gamedata/CardRarities.h"
#include "match/PopupShare.h"
#include "services/ServerManagerLinks.h"

class CardCollection;
class CardDatabase;
class DraftList;
class GridLayoutPages;
class UIAnimationComp;
class UICollectionCard;
namespace engine {
class Template;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

/// The "GalleryMenu" album: every athlete card of the game, one tab per rarity, a card at its
/// maximum level once the player has ever owned it and undiscovered (with its last name) before.
/// The album lists are built once per visit, before start; a new mark is consumed (and saved) the
/// first time its entry is shown. The entries are made once and moved between the tabs.
class Gallery : public engine::Behaviour, public IPremiumDraftListHolder
{
public:
    static constexpr const char* SCENE_NAME = "GalleryMenu";
    static constexpr int RARITIES = static_cast<int>(CardRarities::NumCardRarities);
    static constexpr int NODES_TO_CREATE = 30;
    static constexpr const char* SHARE_FLASH = "gallery_menu_share_flash";
    static constexpr const char* SHARE_ON = "gallery_menu_share_on_nocode";
    static constexpr const char* SHARE_OFF = "gallery_menu_share_off";

    using Node = engine::Ref<engine::SceneObject>;
    using Label = engine::Ref<engine::ui::Text>;
    using TabLook = std::array<Node, 2>;

    /// Album order: upper-cased last names, then first names, then evolution levels (A to Z,
    /// smaller first). Unknown ids sort last.
    struct CompareCardDataByNameDescending
    {
        const CardDatabase* m_database = nullptr;
        int Compare(int one, int two) const;
        bool operator()(int one, int two) const { return Compare(one, two) < 0; }
    };

    /// The draft list whose banned athletes the album leaves out; none leaves nothing out.
    static inline std::shared_ptr<const DraftList> s_noShowDraftList;

    void SetPremiumDraftList(std::shared_ptr<const DraftList> draftList) override { s_noShowDraftList = std::move(draftList); }

    // Buttons.
    void ChangeTab(int tabIndex);
    void FirstPageOnClick();
    void PrevPageOnClick();
    void NextPageOnClick();
    void LastPageOnClick();
    void GAShareScreenshotOnClick();
    void EndScreenshotAnimation();

    /// 0 for a rarity outside 0 to 5.
    int GetNumSeenGalleryCards(int rarity) const;
    int GetNumNewGalleryCards(int rarity) const;

    int CurrentTab() const { return m_currentTab; }
    /// 0-based.
    int CurrentPage() const { return m_currentPage; }
    int TotalPages() const { return m_totalPages; }
    int NodesPerPage() const { return m_nodesPerPage; }
    const std::vector<int>& CardIdsForRarity(int rarity) const { return m_cardIdsForRarity[Clamped(rarity)]; }
    const std::vector<Node>& CollectionNodes() const { return m_collectionNodes; }

    // Set up by the scene.
    Node m_BronzeNode, m_SilverNode, m_GoldNode, m_PlatNode, m_DiamondNode, m_LegendNode;
    TabLook m_tabBronzeOn_Off, m_tabSilverOn_Off, m_tabGoldOn_Off, m_tabPlatOn_Off, m_tabDiamondOn_Off, m_tabLegendOn_Off;
    std::array<Label, RARITIES> m_offTabText, m_onTabText;
    std::array<Node, RARITIES> m_galleryPushNode, m_galleryPushNodeOff;
    std::array<Label, RARITIES> m_galleryPushText, m_galleryPushTextOff;
    std::shared_ptr<engine::Template> m_collectionCard;
    engine::Ref<engine::ui::Button> m_firstPageBtn, m_previousPageBtn, m_nextPageBtn, m_lastPageBtn;
    Label m_pageNum;
    Node m_pageControlNode;
    engine::Ref<UIAnimationComp> m_animComponent;
    Node m_googleBadge, m_iosBadge;

protected:
    void Awake() override;
    void Start() override;

private:
    static int Clamped(int rarity) { return rarity < 0 || rarity >= RARITIES ? 0 : rarity; }
    static void SetDeckUIButtonEnabled(bool enabled, engine::ui::Button* button);

    void Initialise();
    void Load();
    void PopulateGallery();
    void SetupGridLayouts();
    void UpdateUI();
    void PopulateNewPage();
    void HideAllEntries();
    /// Entry `entry` shows the current tab's card at album position `position`, undiscovered.
    void FillEntry(UICollectionCard& entry, int position);
    void ShowSeenAndNew(UICollectionCard& entry);
    void UpdateBadges();
    std::array<const TabLook*, RARITIES> TabLooks() const;
    GridLayoutPages* Layout(int rarity) const;
    int TabCount() const { return static_cast<int>(m_cardIdsForRarity[m_currentTab].size()); }
    PopupShare Share() const { return {"gallery_menu", m_animComponent, m_googleBadge, m_iosBadge}; }

    std::array<std::vector<int>, RARITIES> m_cardIdsForRarity;
    std::array<std::vector<int>, RARITIES> m_gallerySeenCardIds;
    std::array<std::vector<int>, RARITIES> m_galleryNewCardIds;
    std::array<Node, RARITIES> m_nodes;
    std::array<engine::Ref<GridLayoutPages>, RARITIES> m_layouts;
    std::vector<Node> m_collectionNodes;
    int m_nodesToCreate = NODES_TO_CREATE;
    int m_nodesPerPage = 0;
    int m_currentTab = 0;
    int m_currentPage = 0;
    int m_totalPages = 0;
    bool m_initializeGallery = false;
    engine::Ref<CardCollection> m_cardCollection;
};
