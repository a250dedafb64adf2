#include "app/cards/CardLargeRenderer.h"

#include <string>

#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/Transform.h"

void CardLargeRenderer::DraftTexturesSetUp(const std::vector<int>& inventoryIds, const std::vector<int>& cardIds, int cardLevel,
                                           int textType)
{
    for (const Entry& entry : m_entries)
        if (engine::SceneObject* card = entry.m_card.Get())
            engine::Object::Destroy(card);
    m_entries.clear();
    m_textType = textType;
    const int level = cardLevel == -1 ? 1 : cardLevel;
    if (!cardIds.empty())
        for (const int id : cardIds)
            Prepare(id, -1, level);
    else
        for (const int id : inventoryIds)
            Prepare(-1, id, level);
}

void CardLargeRenderer::Prepare(int cardId, int inventoryId, int level)
{
    Entry entry;
    entry.m_cardId = cardId;
    entry.m_inventoryId = inventoryId;
    entry.m_level = level;
    engine::SceneObject* card =
        engine::SceneObject::Create("LargeCard" + std::to_string(m_entries.size()), GetSceneObject()->GetTransform());
    card->SetActive(false);
    entry.m_card = engine::Ref<engine::SceneObject>(card);
    m_entries.push_back(std::move(entry));
}

void CardLargeRenderer::enablecardToRender(int index)
{
    if (index < 0 || index >= static_cast<int>(m_entries.size())) {
        engine::Console::Error("CardLargeRenderer: no card " + std::to_string(index) + " was prepared");
        return;
    }
    Entry& entry = m_entries[static_cast<std::size_t>(index)];
    if (engine::SceneObject* card = entry.m_card.Get())
        card->SetActive(true);
    if (!entry.m_texture)
        entry.m_texture = std::make_shared<engine::RenderTexture>(TEXTURE_WIDTH, TEXTURE_HEIGHT);
    entry.m_rendered = true;
}
