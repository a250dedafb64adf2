#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

class CardInstance;
namespace engine {
class Camera;
class Material;
class Renderer;
class Template;
class Transform;
}  // namespace engine

/// Large card widgets made on an off-screen canvas, one per slot (athlete cards, else inventory
/// items), each rendered by the render camera into the slot's texture, one slot every half
/// second, and put onto the slot's mesh. The copies live as long as the renderer's scene; a
/// renderer is set up once (a later set-up adds slots behind the earlier ones). Fields not set
/// with the layout fall back to the registered card templates, the renderer's own object as the
/// canvas, and a render camera of its own.
class CardLargeRenderer : public engine::Behaviour
{
public:
    static constexpr int TEXTURE_WIDTH = 512;
    static constexpr int TEXTURE_HEIGHT = 768;
    static constexpr float RENDER_INTERVAL = 0.5f;
    static constexpr float RENDER_DELAY = 0.2f;
    static constexpr const char* BASE_MAP = "_BaseMap";
    static constexpr const char* HIDDEN_TEXT = "???";

    struct Entry
    {
        /// -1 for an inventory item.
        int m_cardId = -1;
        int m_inventoryId = -1;
        int m_level = 1;
        engine::Ref<engine::SceneObject> m_card;
        /// The texture the slot renders into.
        std::shared_ptr<engine::RenderTexture> m_texture;
        bool m_rendered = false;
        /// The inventory card's animation; empty for an athlete.
        std::string m_animName;
    };

    /// One slot per card id (at level 1 when `cardLevel` is -1), or without card ids one per
    /// inventory id. `TextType` is not used.
    void DraftTexturesSetUp(const std::vector<int>& inventoryIds, const std::vector<int>& cardIds, int cardLevel, int TextType);
    /// As DraftTexturesSetUp at level 1 with the athlete hidden behind the silhouette and "???".
    void MergeTexturesSetUp(const std::vector<int>& inventoryIds, const std::vector<int>& cardIds);
    /// Shows prepared athlete slot `index` alone and points the camera at its texture; nothing
    /// for a set-up of inventory items; an index outside the slots is logged.
    void enablecardToRender(int index);
    /// Loads the card into the first slot's card.
    void LoadUiCard(std::shared_ptr<CardInstance> cardInstance);
    /// Name, attack, defence and position of the card on the first slot's card; "???" in all
    /// four without a card.
    void SwithcMergeCardInfo(const CardInstance* cardInstance);
    void HidePlayer(engine::SceneObject* card);
    void ShowPlayer();
    void CreateLargeInvCard(int InventoryId);
    /// Starts rendering slot `currindex` now.
    void CreateTexture();

    const std::vector<Entry>& Entries() const { return m_entries; }
    int CurrentIndex() const { return currindex; }
    int AmountDrafted() const { return m_amountDrafted; }
    bool IsCardsCreated() const { return m_isCardsCreated; }
    /// The texture of a slot: the layout's, else one made for it.
    std::shared_ptr<engine::RenderTexture> SlotTexture(int index);

    /// Raised after each rendered slot.
    engine::Event<> m_largeRendererCompleted;
    std::shared_ptr<engine::Template> m_largeXPCard;
    std::shared_ptr<engine::Template> m_largeEvoCard;
    std::shared_ptr<engine::Template> m_largeCashCard;
    std::shared_ptr<engine::Template> m_largeAthleteCard;
    engine::Ref<engine::SceneObject> m_renderCanvas;
    std::vector<std::shared_ptr<engine::Material>> m_renderTextMaterials;
    std::vector<std::shared_ptr<engine::RenderTexture>> m_renderTextures;
    std::vector<engine::Ref<engine::Renderer>> m_MeshRendererComps;
    engine::Ref<engine::Camera> m_renderCamera;
    bool m_keepCameraAndCardLarge = false;

    /// The inventory layout for an animation name: "xpcard", else "evocard" without "cashcard",
    /// else the cash card. 0 xp, 1 evo, 2 cash.
    static int InventoryTemplateKind(const std::string& animName);
    /// A large inventory card for the item under `parent`, filled, its animation ("%s" read as
    /// "lrg") played and switched off; `animName` gets that animation. Templates not given are
    /// the registered ones; without any the card is an empty object.
    static engine::SceneObject* CopyLargeInventoryCard(int inventoryId, std::shared_ptr<engine::Template> xpCard,
                                                       std::shared_ptr<engine::Template> evoCard,
                                                       std::shared_ptr<engine::Template> cashCard, engine::Transform* parent,
                                                       std::string& animName);
    /// The item's animation name with "%s" read as "lrg".
    static std::string LargeAnimName(int inventoryId);

protected:
    void Update() override;

private:
    void ResolveDefaults();
    void SetUp(const std::vector<int>& inventoryIds, const std::vector<int>& cardIds, int level, bool merge);
    engine::SceneObject* CreateAthleteSlot(int cardId, int level, bool remember);
    engine::SceneObject* Copy(const std::shared_ptr<engine::Template>& original, const std::string& fallbackName);
    engine::Routine RenderSlot(int index);

    std::vector<Entry> m_entries;
    std::vector<std::shared_ptr<CardInstance>> m_instancesToCreate;
    int currindex = 0;
    float timer = 0.0f;
    int m_amountDrafted = 0;
    bool m_isCardsCreated = false;
    /// Nothing renders before a set-up.
    bool m_takignRenderTexture = true;
    engine::Ref<engine::SceneObject> m_LargeCard;
};
