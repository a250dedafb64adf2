#include "cards/CreateFixFirtsCard.h"

#include "app/cards/UICard.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"

void CreateFixFirtsCard::Initialise()
{
    CardDatabase* database = FindSingleton<CardDatabase>();
    if (!m_cardMed || !database)
        return;
    engine::SceneObject* copy =
        engine::Object::Instantiate(m_cardMed, engine::Vector3::Zero(), engine::Quaternion::Identity(), nullptr);
    if (!copy)
        return;
    if (UICard* card = copy->GetComponent<UICard>()) {
        card->Load(std::shared_ptr<CardInstance>(database->InstatiateRandomCard(true)));
        engine::Object::DestroyImmediate(card);
    }
    engine::Object::DestroyImmediate(copy);
}
