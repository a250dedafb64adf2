#include "cards/picker/CardPickerGrid.h"

#include <optional>
#include <utility>
#include <vector>

#include "app/cards/CardUITools.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

using engine::SceneObject;

namespace {

const engine::Vector3 GRID_CARD_SCALE(0.8f, 0.8f, 1.0f);

/// Runs its callback when its object goes.
class DestroyNotice : public engine::Behaviour
{
public:
    std::function<void()> m_onDestroyed;

protected:
    void OnDestroy() override
    {
        if (m_onDestroyed)
            m_onDestroyed();
    }
};

}  // namespace

int CardPickerWidgets::VariableXpValue(int index)
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    const std::shared_ptr<UserStateSave>& record = user ? user->GetUserStateSave() : nullptr;
    if (!record || index < 0 || index >= static_cast<int>(record->VariableXpCardValues.size()))
        return 0;
    return record->VariableXpCardValues[static_cast<std::size_t>(index)];
}

std::unordered_map<const CardInstance*, int> CardPickerWidgets::NewestPlaces()
{
    std::unordered_map<const CardInstance*, int> places;
    if (CardCollection* collection = FindSingleton<CardCollection>()) {
        const auto& list = collection->GetCollection();
        places.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            places.emplace(list[i].get(), static_cast<int>(i));
    }
    return places;
}

const InventoryItemsDataResource::InventoryItem* CardPickerWidgets::ItemData(int inventoryId)
{
    const InventoryItemsDataResource* items = CardModelServices::Current().m_inventoryItemsDataResource;
    return items ? items->GetInventoryItemData(inventoryId) : nullptr;
}

SceneObject* CardPickerWidgets::MakeAthleteWidget(const std::shared_ptr<engine::Template>& cardTemplate, SceneObject* parent,
                                                  const std::shared_ptr<engine::Template>& dragIcon, const std::string& dragTarget)
{
    engine::Transform* under = parent ? parent->GetTransform() : nullptr;
    SceneObject* widget = cardTemplate ? engine::Object::Instantiate(cardTemplate, under) : SceneObject::Create("PickerCard", under);
    widget->GetTransform()->SetLocalScale(GRID_CARD_SCALE);
    if (!dragTarget.empty()) {
        auto* drag = widget->AddComponent<ItemDragHandler>();
        drag->DragginTemplate(dragIcon);
        drag->Target(dragTarget);
    }
    return widget;
}

SceneObject* CardPickerWidgets::MakeInventoryWidget(InventoryKind kind, UICardHolder* holder, const std::string& dragTarget,
                                                    std::function<void()> onDestroyed)
{
    const InventoryItemsDataResource* items = CardModelServices::Current().m_inventoryItemsDataResource;
    const std::vector<int>* ids = !items ? nullptr
                                  : kind == XP  ? &items->GetXPCardIDs()
                                  : kind == EVO ? &items->GetEvoCardIDs()
                                                : &items->GetCashCardIDs();
    CardUITools* tools = CardUITools::Exists() ? CardUITools::Instance() : nullptr;
    SceneObject* widget = holder && tools && ids && !ids->empty() ? tools->CreateInventoryCard(holder->GetSceneObject(), ids->front()) : nullptr;
    if (!widget)
        return nullptr;
    widget->GetTransform()->SetLocalScale(GRID_CARD_SCALE);
    widget->SetActive(false);
    widget->AddComponent<DestroyNotice>()->m_onDestroyed = std::move(onDestroyed);
    if (!dragTarget.empty()) {
        if (kind == XP) {
            widget->AddComponent<ItemDragHandler>()->Target(dragTarget);
        } else if (auto* card = widget->GetComponent<UIInventoryCard>()) {
            card->SetDarkenatorActive(true);
        }
    }
    return widget;
}

void CardPickerWidgets::BindInventory(UIInventoryCard& widget, LazyChild& item, int cardId, int variableXpIndex, bool xp)
{
    if (CardUITools* tools = CardUITools::Exists() ? CardUITools::Instance() : nullptr)
        tools->PopulateInventoryCard(widget.GetSceneObject(), cardId, variableXpIndex, std::nullopt, false);
    if (xp) {
        widget.AssociatedLazyChild = &item;
        widget.VariableXP = cardId == DWKConstants::VARIABLE_XP_CARD_INV_ID ? VariableXpValue(variableXpIndex) : -1;
    }
    widget.GetSceneObject()->SetActive(true);
    widget.SortForCategories(item.CurrentCardSort());
}

std::map<int, int> CardPickerWidgets::LineUpCounts()
{
    std::map<int, int> lineUp;
    if (const DeckManager* decks = FindSingleton<DeckManager>())
        if (const DeckData* deck = decks->GetDeck(DeckManager::DEFAULT_DECK)) {
            std::vector<std::shared_ptr<CardInstance>> team;
            deck->GetAllCardInstancesInTeam(team);
            for (const auto& card : team)
                if (card)
                    ++lineUp[card->GetInstanceID()];
        }
    return lineUp;
}

void CardPickerWidgets::SetDeckUIButtonEnabled(bool enabled, engine::ui::CanvasGroup* group, engine::ui::Button* button)
{
    if (group)
        group->SetAlpha(enabled ? 1.0f : 0.5f);
    if (button)
        button->SetInteractable(enabled);
}

void CardPickerWidgets::SetPageButtons(const engine::Ref<engine::ui::Button>& first, const engine::Ref<engine::ui::Button>& previous,
                                       const engine::Ref<engine::ui::Button>& next, const engine::Ref<engine::ui::Button>& last,
                                       bool backEnabled, bool forwardEnabled)
{
    auto set = [](const engine::Ref<engine::ui::Button>& button, bool enabled) {
        engine::ui::Button* live = button.Get();
        SetDeckUIButtonEnabled(enabled, live ? live->GetSceneObject()->GetComponent<engine::ui::CanvasGroup>() : nullptr, live);
    };
    set(first, backEnabled);
    set(previous, backEnabled);
    set(next, forwardEnabled);
    set(last, forwardEnabled);
}
