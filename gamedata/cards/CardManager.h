#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "gamedata/cards/CardData.h"

class CardInstance;

namespace engine {
class SceneObject;
}

/// The scene component of an earlier 3D card renderer. Only the definition lookup still works;
/// every rendering and animation operation throws NotImplementedException "Not implemented!!!".
class CardManager : public engine::Behaviour
{
public:
    static constexpr const char* NOT_IMPLEMENTED = "Not implemented!!!";

    /// The card database's definition (through the registry), or none.
    std::shared_ptr<const CardData> GetCardData(int cardId) const;
    void Initialise() {}

    engine::SceneObject* LoadCardFromDatabase(int cardId, CardData::ECardType cardType);
    engine::SceneObject* LoadCardFromDatabaseNoPopulate(int cardId, CardData::ECardType cardType);
    engine::SceneObject* CreateCardFromAthlete(const CardInstance& cardInstance, CardData::ECardType cardType);
    void PopulateCaptainCard(engine::SceneObject* card, const CardInstance& cardInstance);
    void RenderToTexture(engine::SceneObject* card);
    void DeleteCard(engine::SceneObject* card);
    void DeleteCard(int cardIndex);
    void Toggle3dCardVisibility(bool visible);
    void SetAthletePaletteForCards(int palette);
    void SetAthletePaletteForCards(const std::vector<engine::SceneObject*>& cards, int palette);
    void PlayCardAnimation(engine::SceneObject* card, float easeLength);
    void RemovePlayingCard(engine::SceneObject* card);
    void PauseCardAnimation(engine::SceneObject* card, float easeLength);
    void RemovePausingCard(engine::SceneObject* card);
    void UpdatePlayingCards();
    void UpdatePausingCards();
    void UpdateDestroyCardAthletes();
    void LoadAthlete(const CardData& cardData);

protected:
    void Update() override {}
};
