#pragma once

#include "app/cards/UICard.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

/// A gallery slot showing its card either discovered or undiscovered.
class UICollectionCard : public engine::Behaviour
{
public:
    /// The undiscovered look, with the card's last name.
    void SetLastName();
    void unlockCard();
    UICard* GetUICard() const { return m_UIcard.Get(); }

    engine::Ref<engine::SceneObject> m_AthleteCard;
    engine::Ref<engine::SceneObject> m_Undiscovered;
    engine::Ref<UICard> m_UIcard;
    engine::Ref<engine::ui::Text> m_lastName;
    int number = 0;
};
