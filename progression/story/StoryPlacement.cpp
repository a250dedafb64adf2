#include <algorithm>
#include <utility>

#include "app/ui/LocaliseText.h"
#include "app/ui/ScreenLayout.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/StoryManager.h"

namespace {

using engine::Vector2;

// The short band a speaker stands in while a play goes on, in design pixels from the bottom left:
// under the play's score strip at the top, or at the bottom edge.
constexpr float BAND_HEIGHT = 176.0f;
constexpr float TOP_BAND_TOP = ScreenLayout::DESIGN_HEIGHT - 62.0f;
constexpr float BOTTOM_BAND_BOTTOM = 8.0f;
constexpr float EDGE = 8.0f;
constexpr float PORTRAIT_WIDTH = 124.0f;
constexpr float NAME_HEIGHT = 30.0f;
constexpr float GAP = 6.0f;
// A panel read on by a tap has its continue button in the band, under the bubble.
constexpr float BUTTON_WIDTH = 220.0f;
constexpr float BUTTON_HEIGHT = 52.0f;
// How far from a kept point the band must stay, in design pixels: a ball or a head is that big.
constexpr float CLEARANCE = 48.0f;

struct Box
{
    float m_left, m_bottom, m_right, m_top;
    bool Holds(const Vector2& point, float margin) const
    {
        return point.x > m_left - margin && point.x < m_right + margin && point.y > m_bottom - margin && point.y < m_top + margin;
    }
};

engine::ui::RectTransform* RectOf(engine::SceneObject* object)
{
    return object ? dynamic_cast<engine::ui::RectTransform*>(object->GetTransform()) : nullptr;
}

// Anchors the object on the design box (its parents fill the screen).
void PlaceOn(engine::SceneObject* object, const Box& box)
{
    engine::ui::RectTransform* rect = RectOf(object);
    if (!rect)
        return;
    rect->SetAnchorMin({box.m_left / ScreenLayout::DESIGN_WIDTH, box.m_bottom / ScreenLayout::DESIGN_HEIGHT});
    rect->SetAnchorMax({box.m_right / ScreenLayout::DESIGN_WIDTH, box.m_top / ScreenLayout::DESIGN_HEIGHT});
    rect->SetSizeDelta(Vector2::Zero());
    rect->SetAnchoredPosition(Vector2::Zero());
}

Box BandBox(StoryManager::Band band)
{
    const float bottom = band == StoryManager::Band::Top ? TOP_BAND_TOP - BAND_HEIGHT : BOTTOM_BAND_BOTTOM;
    return {0.0f, bottom, ScreenLayout::DESIGN_WIDTH, bottom + BAND_HEIGHT};
}

}  // namespace

void StoryManager::KeepInSight(std::vector<engine::Vector2> screenPoints)
{
    s_keptInSight = std::move(screenPoints);
    if (StoryManager* live = Current())
        live->PlaceSpeakers();
}

void StoryManager::PlaceSpeakers()
{
    std::vector<engine::SceneObject*> moved;
    for (std::size_t pos = 0; pos < NUM_POSITIONS; ++pos) {
        moved.push_back(m_speechBubbleNodes[pos].Get());
        moved.push_back(m_charNameNodes[pos] ? m_charNameNodes[pos]->GetSceneObject() : nullptr);
        for (const auto& character : m_characterNodes[pos].Objects)
            moved.push_back(character.Get());
    }
    moved.push_back(m_button ? m_button->GetSceneObject() : nullptr);

    if (s_keptInSight.empty()) {
        if (m_band == Band::Full)
            return;
        for (const LaidOut& part : m_laidOut)
            if (engine::ui::RectTransform* rect = RectOf(part.m_node.Get())) {
                rect->SetAnchorMin(part.m_min);
                rect->SetAnchorMax(part.m_max);
                rect->SetSizeDelta(part.m_size);
                rect->SetAnchoredPosition(part.m_offset);
            }
        m_band = Band::Full;
        return;
    }
    if (m_laidOut.empty())
        for (engine::SceneObject* object : moved)
            if (const engine::ui::RectTransform* rect = RectOf(object))
                m_laidOut.push_back({engine::Ref<engine::SceneObject>(object), rect->AnchorMin(), rect->AnchorMax(), rect->SizeDelta(),
                                     rect->AnchoredPosition()});

    // The points in design pixels; the band that covers fewer of them wins, the top one on a tie.
    const float toDesignX = engine::Screen::Width() > 0 ? ScreenLayout::DESIGN_WIDTH / static_cast<float>(engine::Screen::Width()) : 1.0f;
    const float toDesignY = engine::Screen::Height() > 0 ? ScreenLayout::DESIGN_HEIGHT / static_cast<float>(engine::Screen::Height()) : 1.0f;
    const auto covered = [&](Band band) {
        int count = 0;
        for (const Vector2& point : s_keptInSight) {
            const Vector2 design{point.x * toDesignX, point.y * toDesignY};
            count += BandBox(band).Holds(design, CLEARANCE) ? 1 : 0;
        }
        return count;
    };
    m_band = covered(Band::Bottom) < covered(Band::Top) ? Band::Bottom : Band::Top;

    const Box strip = BandBox(m_band);
    for (std::size_t pos = 0; pos < NUM_POSITIONS; ++pos) {
        // The speaker at the right stands at the right edge, the others at the left.
        const bool right = pos == static_cast<std::size_t>(CharacterPosition::Right);
        const float portraitLeft = right ? ScreenLayout::DESIGN_WIDTH - EDGE - PORTRAIT_WIDTH : EDGE;
        const Box name{portraitLeft, strip.m_bottom, portraitLeft + PORTRAIT_WIDTH, strip.m_bottom + NAME_HEIGHT};
        const Box portrait{portraitLeft, name.m_top, portraitLeft + PORTRAIT_WIDTH, strip.m_top};
        const float bubbleBottom = m_takesInput ? strip.m_bottom + BUTTON_HEIGHT + GAP : strip.m_bottom;
        const Box bubble = right ? Box{EDGE, bubbleBottom, portraitLeft - GAP, strip.m_top}
                                 : Box{portraitLeft + PORTRAIT_WIDTH + GAP, bubbleBottom, ScreenLayout::DESIGN_WIDTH - EDGE, strip.m_top};
        PlaceOn(m_speechBubbleNodes[pos].Get(), bubble);
        PlaceOn(m_charNameNodes[pos] ? m_charNameNodes[pos]->GetSceneObject() : nullptr, name);
        for (const auto& character : m_characterNodes[pos].Objects)
            PlaceOn(character.Get(), portrait);
    }
    const float buttonLeft = ScreenLayout::DESIGN_WIDTH - EDGE - BUTTON_WIDTH;
    PlaceOn(m_button ? m_button->GetSceneObject() : nullptr,
            {buttonLeft, strip.m_bottom, buttonLeft + BUTTON_WIDTH, strip.m_bottom + BUTTON_HEIGHT});
}
