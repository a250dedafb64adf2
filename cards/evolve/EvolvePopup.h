#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/navigation/CoveringPopup.h"
#include "core/game/SharedVariables.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class CardInstance;
class LocaliseText;
class UICard;
enum class CardAddedSource : int;
namespace engine {
class Template;
}

/// The "EvolvePopup": the card the evolve menu chose, the evolution materials it consumes (the
/// missing ones marked), the silver cost and whether it is ready. The confirm checks the rules
/// again, with the materials held at that moment, and that the cards left can still field a
/// team, then evolves the card and plays it in "CardFullScreen".
class EvolvePopup : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "EvolvePopup";
    static constexpr const char* FULL_SCREEN = "CardFullScreen";
    static constexpr const char* ERROR_POPUP = "ErrorPopup";
    static constexpr int MAX_EVO_ITEMS_REQUIRED = 6;

    /// The card id before the evolution, the cost and 0.
    static inline engine::Event<int, int, int> CardEvolve;
    /// Declared for the listeners that expect them; the popup raises neither.
    static inline engine::Event<const std::vector<int>&, const std::vector<int>&, CardAddedSource> CardAddedToDeck;
    static inline engine::Event<> OnPopupClosed;

    /// "<COL=255,0,0,255>" → "<color=#FF0000>", "</COL>" → "</color>".
    static std::string ReplaceRichTextColorFormat(std::string text);

    void RefreshEvolveMenuUI();
    void EvolveConfirmOnClick();

    /// The readiness key the last refresh showed.
    const std::string& ReadinessKey() const { return m_readinessKey; }
    const std::vector<engine::Ref<engine::SceneObject>>& MaterialCards() const { return m_materialCards; }
    UICard* EvolveCard() const { return m_evolveCard.Get(); }

    std::shared_ptr<engine::Template> m_CardMed;
    engine::Ref<engine::SceneObject> m_athleteNode;
    std::shared_ptr<IntVariable> m_evoCardID;
    std::shared_ptr<StringVar> m_errorKey;
    std::vector<engine::Ref<engine::SceneObject>> m_evoPopupCardNodes;
    std::vector<engine::Ref<engine::SceneObject>> m_txtMaterialCondition;
    engine::Ref<engine::ui::Button> m_confirmButton;
    engine::Ref<engine::ui::Text> m_evoCostText;
    engine::Ref<LocaliseText> m_textCardReady;
    engine::Ref<engine::ui::Text> m_textCardName;

    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowError(const std::string& key);
    void AllowFullscreenCard(bool allow);
    /// Whether every material unit of the card is held now.
    bool HoldsMaterials() const;
    void OnCardsAddedTodeck(const std::vector<int>& cardIds, const std::vector<int>& inventoryIds, CardAddedSource source);

    engine::Ref<engine::SceneObject> m_cardNode;
    engine::Ref<UICard> m_evolveCard;
    std::shared_ptr<CardInstance> m_selectedEvolveCard;
    int m_currentEvoCost = 0;
    bool m_evoHasItems = false;
    bool m_listeningForCard = false;
    std::string m_readinessKey;
    std::vector<engine::Ref<engine::SceneObject>> m_materialCards;
    CoveringPopup m_fullScreen;
};
