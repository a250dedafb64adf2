#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/cards/UICardHolder.h"
#include "core/singletons/BaseSingleton.h"
#include "engine/Template.h"
#include "gamedata/teams/TeamTypes.h"

class InventoryItemsDataResource;

/// The scene's factory of inventory card widgets: picks and reuses the widget for an item's kind
/// in a holder, and switches the parts of small and medium widgets for a look key.
class CardUITools : public Tarnby::Core::SceneSingleton<CardUITools>
{
public:
    using TemplatePtr = std::shared_ptr<const engine::Template>;

    /// The holder's widget for the item's kind; none without a holder or for an unknown item.
    engine::SceneObject* CreateInventoryCard(engine::SceneObject* parentNode, int inventoryId);
    /// A new copy of the template for the holder's size and kind, under the holder; none for the
    /// Hud size or without a kind.
    engine::SceneObject* AttachNodeFromTemplate(engine::SceneObject* parentNode, bool isEvoCard, bool isXpCard,
                                                bool isCashCard);
    /// Dresses a widget for an item: look, text line and variable XP; a negative id or no widget
    /// dresses nothing.
    void PopulateInventoryCard(engine::SceneObject* inventoryCard, int inventoryItemId, int variableXpCardId,
                               std::optional<CardSort> currentSort, bool creatingTourReward);
    void CreateAndPopulateInventoryCard(engine::SceneObject* parentNode, int inventoryId, int variableXpCardId,
                                        bool creatingTour);
    engine::SceneObject* CreateAndPopulateInventoryCardReturn(engine::SceneObject* parentNode, int inventoryId,
                                                              int variableXpCardId,
                                                              std::optional<CardSort> currentSort);
    /// Switches the parts named by the look key's row; an unknown key changes nothing.
    static void StartFakeAnimationOn(engine::SceneObject* target, std::string_view animationKey);
    /// How many look keys there are.
    static int LookKeyCount();
    /// Whether the small and medium cards' look table has `key` ("xpcard_sml_gold").
    static bool HasLookKey(const std::string& key);

    TemplatePtr m_cashCardSml, m_evoCardSml, m_xpCardSml;
    TemplatePtr m_cashCardMed, m_evoCardMed, m_xpCardMed;
    TemplatePtr m_cashCardLrg, m_evoCardLrg, m_xpCardLrg;
};
