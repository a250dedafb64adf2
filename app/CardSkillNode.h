#pragma once

#include <array>
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

/// The widgets of a card's skill panel, wired with the card screens. Per-slot lists are indexed
/// by skill slot, regular slots first, then captain slots. The handles turn to none when their
/// widgets are destroyed.
struct CardSkillNode
{
    using Objects = std::vector<engine::Ref<engine::SceneObject>>;
    using Labels = std::vector<engine::Ref<engine::ui::Text>>;

    /// One entry per layout (0 to 3 skills shown); an entry's objects show only in its layout.
    std::vector<Objects> m_CardFullScreenObjects;
    std::vector<Objects> m_skillGeneralObjects;
    std::vector<Labels> m_skillGeneralTexts;
    std::vector<Labels> m_skillGeneralTittleTexts;
    engine::Ref<engine::ui::Text> m_cardBio;
};
