#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/SceneObject.h"

/// The large cards of a reveal, one per drawn card, each a hidden child rendered into a texture
/// of its own when its turn comes. The cards are placeholders that know what they show until the
/// card art is drawn into them.
class CardLargeRenderer : public engine::Behaviour
{
public:
    static constexpr int TEXTURE_WIDTH = 512;
    static constexpr int TEXTURE_HEIGHT = 768;

    struct Entry
    {
        /// -1 for an inventory item.
        int m_cardId = -1;
        int m_inventoryId = -1;
        int m_level = 1;
        engine::Ref<engine::SceneObject> m_card;
        std::shared_ptr<engine::RenderTexture> m_texture;
        bool m_rendered = false;
    };

    /// One card per drawn athlete (at level 1 when `cardLevel` is -1), or without athletes one per
    /// drawn inventory item. Replaces what an earlier call prepared.
    void DraftTexturesSetUp(const std::vector<int>& inventoryIds, const std::vector<int>& cardIds, int cardLevel, int textType);
    /// Shows card `index` and renders it; an index outside the prepared cards is logged.
    void enablecardToRender(int index);

    const std::vector<Entry>& Entries() const { return m_entries; }
    int TextType() const { return m_textType; }

private:
    void Prepare(int cardId, int inventoryId, int level);

    std::vector<Entry> m_entries;
    int m_textType = 0;
};
