#pragma once

#include <memory>
#include <string>

#include "app/cards/CardWidgetLinks.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"

class CardInstance;
class UITransitionManager;

/// The tournament-reward popup's cards, which land with the tournament screens; the popup
/// implements this on its component.
class ITournamentRewardCards
{
public:
    virtual ~ITournamentRewardCards() = default;
    /// Entry `index` of the popup's card list; none outside it.
    virtual std::shared_ptr<CardInstance> GetRewardCard(int index) const = 0;
};

/// The tap behaviour of a card widget: the screen that fills the widget says through named
/// properties what it shows, and a tap opens "CardFullScreen" for that card, hiding the screen's
/// root and the HUD until the popup closes. Properties stay set until the screen overwrites
/// them; the popup handlers are hooked per tap and unhooked at the next popup closure.
class CardButtonProperties : public ICardButtonProperties
{
public:
    static constexpr const char* CARD_FULL_SCREEN = "CardFullScreen";
    static constexpr const char* EVOLVE_POPUP = "EvolvePopup";
    static constexpr const char* STORY_POPUP = "StoryPopup";

    /// Set by a gallery card's tap; any other tap clears it first. The full-screen popup reads it.
    static inline bool s_galleryWarning = false;

    /// Sets one property by its exact name; other names are ignored.
    void SetProperty(const std::string& porperty, int value, std::shared_ptr<CardInstance> ins) override;
    /// Removes every click listener; "pauseMenu" and "other" then add the tap handler.
    void SetButtonOnClick(const std::string& type) override;
    void SetInteractable(bool interactable);
    /// The tap handler.
    void GACardButtonOnClick();

    void OnCardFullScreenOpen(const std::string& sceneName);
    void OnCloseCardFullScreen(const std::string& sceneName);
    void OnCardFullScreenOpenEvo(const std::string& sceneName);
    void OnCloseCardFullScreenEvo(const std::string& sceneName);

    int CardIndex() const { return m_cardIndex; }
    int InventoryIndex() const { return m_inventoryIndex; }
    int VariableXpCardId() const { return m_variableXpCardId; }
    bool IsPlayersAthlete() const { return m_isPlayersAthlete; }
    const std::shared_ptr<CardInstance>& GetCardInstance() const { return m_cardInstance; }

    /// The widget's button, set with the layout; unset, the button on this component's own object.
    engine::Ref<engine::ui::Button> m_buttom;

protected:
    void OnDestroy() override;

private:
    /// `m_buttom`, or the button beside this component once it has one.
    engine::ui::Button* OwnButton();
    void HookFullScreen();
    void HookEvolve();
    /// Shows `card` in the full-screen popup.
    static void OpenFullScreen(std::shared_ptr<CardInstance> card, bool isPlayer);
    /// A card of that definition, or none (logged by the database) for an unknown id.
    static std::shared_ptr<CardInstance> BuildCard(int instanceId, int cardId, bool maxLevel);
    void ShowRoot(bool show, bool withHud) const;

    int m_cardIndex = -1;
    int m_inventoryIndex = -1;
    int m_variableXpCardId = -1;
    bool m_isPlayersAthlete = true;
    std::shared_ptr<CardInstance> m_cardInstance;
    bool m_evolveMenu = false;
    bool m_galleryRarity = false;
    bool m_friendStoreIndex = false;
    bool m_tournamentRewardIndex = false;
    engine::Ref<engine::SceneObject> m_parentCanvas;
    /// The transition manager the handlers were hooked on.
    engine::Ref<UITransitionManager> m_hookedOn;
};
