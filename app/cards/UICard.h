/*
 * Gives screens one widget to fill, lay out and mark. They set an id or hand in an instance, call
 * Load, and then put a layout and marks on top; Load resets some frames and marks itself, so that
 * order matters. Marks keep no flag of their own: setters switch a node on or off, and status
 * getters read the node back. The part references are public for binding, while the instance, the
 * database link and the sort sequence stay private.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardWidgetLinks.h"
#include "app/cards/UiAthleteCardImage.h"
#include "app/ui/LocaliseText.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/teams/TeamTypes.h"

/// The small and medium athlete card. It turns a card into what is shown, by the card's
/// evolution range (last evolution level minus the starting one); screens pick the layout and
/// the marks. Parts are bound by the layout template and may be absent.
class UICard : public engine::Behaviour
{
public:
    // The value goes to CardImage as an int. Small cards also use the card_sml_setpos_ animations
    // and take no part in sort layouts.
    enum class CardSize : int
    {
        CardMed = 0,
        CardSmall = 1,
    };

    using Node = engine::Ref<engine::SceneObject>;
    using Label = engine::Ref<engine::ui::Text>;
    using ImageRef = engine::Ref<engine::ui::Image>;
    using Anim = engine::Ref<UIAnimationComp>;

    static constexpr engine::Color BLUE_CIRCLE{0.02f, 0.63f, 0.88f, 1.0f};
    static constexpr engine::Color GOLD_CIRCLE{0.9f, 0.5f, 0.0f, 1.0f};
    static constexpr engine::Color DARK_STAT{0.6f, 0.6f, 0.6f, 1.0f};
    static constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr float SORT_NAME_TIME = 1.8f;
    static constexpr float SORT_FADE_TIME = 0.15f;

    // One switch for all cards, off at first. While it is off, animated sorts change the layout at
    // once.
    static bool ShouldPlaySortAnim() { return s_shouldPlaySortAnim; }
    static void ShouldPlaySortAnim(bool value) { s_shouldPlaySortAnim = value; }

    /// The look name of an evolution range ("bronze" … "legend"); empty outside 0-5.
    static std::string LookName(int range);

    // Filling.
    void Load(std::shared_ptr<CardInstance> instance);
    // A held instance brings its own id back, undoing an earlier SetPlayerID; with none held, the
    // card is built from m_PlayerID.
    void ReloadCard() { Load(m_cardInstance); }
    // Passing null makes Load build a fresh instance from the id, even when one is already held.
    // The first argument is ignored.
    void SetData(int /*cdBase*/, int playerId)
    {
        m_PlayerID = playerId;
        Load(nullptr);
    }
    // Changes the id alone. The labels, image and held instance stay until the next Load, while
    // layout methods already take their range from the new id.
    void SetPlayerID(int cardId) { m_PlayerID = cardId; }
    // Nothing new is shown until Load runs with null. The top-level choice then holds for later
    // ids too, since this class never clears it.
    void SetDataForCollection(int cardId)
    {
        m_PlayerID = cardId;
        m_maxLevel = true;
    }
    void LoadUndiscovered();
    /// Null when the card id is unknown.
    std::shared_ptr<CardInstance> GetCardInstance();
    void UpdateStatsText();
    Label GetLevelText() const { return m_level; }
    /// The click data on the card's own node, looked up once; none when the node has none.
    ICardButtonProperties* GetButtonProperties();
    int PlayerID() const { return m_PlayerID; }
    int PlayerLevel() const { return m_playerLevel; }
    void SetPlayerLevel(int level) { m_playerLevel = level; }

    // Layouts.
    void PopulateAttDef();
    void PopulateForTeamMenu();
    void PopulateForSellMenu();
    void PopulateForSalary();
    void PopulateForFeedMenuAsBase();
    void PopulateForGallery();
    void ShowCashSml();
    void ShowSalary();
    void SetFullSmallCard();

    // Marks.
    void DarkenatorActive(bool value) { Show(m_darkenator, value); }
    // Read from the node, so it stays false when the layout has no such part, even after
    // DarkenatorActive(true).
    bool GetDarkenatorStatus() const { return Shown(m_darkenator); }
    void SetInTeam(bool value) { Show(m_inTeamTag, value); }
    bool GetTeamStatus() const { return Shown(m_inTeamTag); }
    void SetTourTag(int cardId);
    void HideTourTag();
    bool GetTourStatus() const { return Shown(m_inTourIcon); }
    void SetNew(bool value) { Show(m_newTag, value); }
    // Shares the darkenator with DarkenatorActive and ResetOneOnOneEffects; either can clear the
    // shade a selection set while the gold frame stays on.
    void SelectedForSellingMerging()
    {
        Show(m_darkenator, true);
        Show(m_goldFrame, true);
    }
    void UnselectedForSelling()
    {
        Show(m_darkenator, false);
        Show(m_goldFrame, false);
    }
    void GoldFrameActive(bool value) { Show(m_goldFrame, value); }
    void ActiveIconRemove(bool value) { Show(m_iconRemove, value); }
    void ShowLevelUpArrow(bool value) { Show(m_levelUpArrow, value); }
    void CanEvolve();
    void SetEvolveReady(bool value) { Show(m_evolveReady, value); }
    void SetOutline(bool value) { Show(m_outline, value); }
    void DarkenStat(CardStat stat);
    void ResetOneOnOneEffects();
    void ResetBackGround();

    // Sort display.
    void SortForCategory(CardSort sort) { UpdateUIForSort(sort); }
    void UpdateUIForSort(CardSort sort);
    void SortForCategoriesAnimated(CardSort sort);
    void StopSortSequence();
    // True from the creation of the timed sequence until its last step or StopSortSequence.
    bool IsSortAnimating() const { return m_sortSequence != nullptr; }
    void DoFadeIn();
    void DoFadeOut(const std::vector<Anim>& animations);
    void StopAllAnimations();

    bool IsTopObject() const { return m_isTopObject; }
    void IsTopObject(bool value) { m_isTopObject = value; }

    static void Show(const Node& node, bool value)
    {
        if (node)
            node->SetActive(value);
    }
    static bool Shown(const Node& node) { return node && node->ActiveSelf(); }

    /// The grid record this widget shows, set and cleared by the record; not owned.
    LazyChild* AssociatedLazyChild = nullptr;

    // Parts, bound by the layout.
    engine::Ref<UiAthleteCardImage> CardImage;
    engine::Ref<engine::ui::Button> Button;
    Anim Animations;
    Anim HolderAnimations;
    Anim CardMedAnimations;
    Label Name;
    Label LastName;
    Label m_attack;
    Label m_attackLabel;
    Node m_attackStatsNode;
    Label m_defence;
    Label m_defenceLabel;
    Node m_defenceStatsNode;
    Label m_level;
    Node m_levelNode;
    Node m_levelUpArrow;
    engine::Ref<LocaliseText> PositionShort;
    Node m_FrameMediumBlue, m_FrameMediumGold, m_FrameMediumWhite;
    Node m_FrameSmallBlueFull, m_FrameSmallGoldFull, m_FrameSmallWhiteFull;
    Node m_halfFrameMediumBlue, m_halfFrameMediumGold, m_halfFrameMediumWhite;
    Node m_darkenator;
    Label m_cashValue;
    Node CashNode;
    Node m_cashCoin;
    // Shown from the front: range + 1 of m_EmptyStars and step + 1 of m_FillStars, so the order in
    // each list is the order in which stars appear.
    std::vector<Node> m_EmptyStars;
    std::vector<Node> m_FillStars;
    // The frame families show one of the two circles at a time: this one, tinted blue or gold, or
    // m_circleWhite for ranges 3 and 4.
    ImageRef m_circleBase;
    Node m_circleWhite;
    Anim m_nameAnim, m_levelAnim, m_cashAnim, m_attackAnim, m_defenceAnim;
    Node m_attackUp, m_defenceUp;
    Label m_attackUpStat, m_defenceUpStat;
    Node m_goldFrame;
    Node m_iconRemove;
    Node m_evolveReady;
    Node m_outline;
    std::vector<Node> m_bckgEffects;
    Node m_inTeamTag;
    Node m_newTag;
    Node m_inTourBlueTag, m_inTourWhiteTag, m_inTourGoldTag;
    Node m_inTourIcon;
    ImageRef m_bgImage;
    ImageRef m_starBurst;
    ImageRef m_goldStarsBG;
    engine::Color m_bronzeColor, m_bronzeHighlight, m_silverColor, m_silverHighlight;
    engine::Color m_diamondColor, m_diamondHighlight, m_legendColor, m_legendHighlight;
    CardSize m_cardSize = CardSize::CardMed;

protected:
    void OnDestroy() override;

private:
    bool EnsureDatabase();
    /// The card data of m_PlayerID; none when the id is unknown.
    CardDatabase::CardDataPtr ShownCardData();
    int Range();
    void ShowImage(const ImageRef& image, bool value);
    void ApplyLook(int range);
    void ApplyStars(int range, int step);
    void HideFullFrames();
    void HideHalfFrames();
    /// Shows the frame and circles of the range's family, from the three given frames.
    void FramesByFamily(const Node& blue, const Node& white, const Node& gold, int range);
    void ShowEmpty();

    static inline bool s_shouldPlaySortAnim = false;

    // Null until a Load succeeds, and again after a Load by an unknown id.
    std::shared_ptr<CardInstance> m_cardInstance;
    engine::Ref<CardDatabase> m_cardDatabase;
    bool m_maxLevel = false;
    std::shared_ptr<UIAnimSequence> m_sortSequence;
    int m_PlayerID = 0;
    // The level for an instance built from an id; overwritten by the level of an instance given to
    // Load.
    int m_playerLevel = 1;
    bool m_isTopObject = false;
    engine::Ref<ICardButtonProperties> m_buttonProperties;
};
