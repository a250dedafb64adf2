#include "tutorial/NUFGallery.h"

#include <utility>
#include <vector>

#include "cards/gallery/Gallery.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/StoryManager.h"

void NUFGallery::GALLERY_OnWindowEnterIntroComplete()
{
    // Only a story that opens may be told where to stand: the kept points outlive a story that never came.
    if (!TakesPart(NUFPathIndex::PathGallery))
        return;
    KeepPageButtonsInSight();
    RunSidePath(NUFPathIndex::PathGallery);
}

void NUFGallery::KeepPageButtonsInSight()
{
    engine::Transform* root = GetTransform()->Root();
    const Gallery* gallery = root ? root->GetSceneObject()->GetComponentInChildren<Gallery>(true) : nullptr;
    if (!gallery)
        return;
    std::vector<engine::Vector2> points;
    for (const auto& button : {gallery->m_previousPageBtn, gallery->m_nextPageBtn}) {
        const engine::ui::Button* live = button.Get();
        const auto* rect = live ? dynamic_cast<const engine::ui::RectTransform*>(live->GetTransform()) : nullptr;
        if (!rect)
            continue;
        const auto corners = rect->GetWorldCorners();
        points.push_back({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    }
    if (points.empty())
        return;
    m_keptInSight = points;
    StoryManager::KeepInSight(std::move(points));
}

void NUFGallery::OnDestroy()
{
    // Left while its story is still up: the next screen's stories must not stand clear of buttons gone.
    if (!m_keptInSight.empty() && StoryManager::KeptInSight() == m_keptInSight)
        StoryManager::KeepInSight({});
    NUFSidePathScene::OnDestroy();
}
