/*
 * Runs one card widget through instantiation and loading, then discards it within the same call.
 */
#include "cards/CreateFixFirtsCard.h"

#include "app/cards/CardTemplates.h"
#include "app/cards/UICard.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"

void CreateFixFirtsCard::Initialise()
{
    CardDatabase* database = FindSingleton<CardDatabase>();
    // A template set on the component wins over the registered one.
    std::shared_ptr<const engine::Template> cardMed =
        m_cardMed ? m_cardMed : engine::Resources::Load<engine::Template>(CardTemplates::CARD_MED);
    if (!cardMed || !database)
        return;
    engine::SceneObject* copy =
        engine::Object::Instantiate(cardMed, engine::Vector3::Zero(), engine::Quaternion::Identity(), nullptr);
    if (!copy)
        return;
    if (UICard* card = copy->GetComponent<UICard>()) {
        card->Load(std::shared_ptr<CardInstance>(database->InstatiateRandomCard(true)));
        // The card component is destroyed before the object that carries it; a copy without a
        // UICard goes straight to the object's destruction.
        engine::Object::DestroyImmediate(card);
    }
    engine::Object::DestroyImmediate(copy);
}
