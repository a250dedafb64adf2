#pragma once

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Renderer;
class SceneObject;
namespace ui {
class Image;
}
}  // namespace engine

/// The pack as the player sees it on the reveal's screen: its two halves in the colour of the pack
/// model's material for the draft kind and a hint to swipe across it. The first cut opens it: the
/// halves part and fade, then the picture goes. Listens to the cut from its creation to its
/// destruction.
class RevealPack : public engine::Behaviour
{
public:
    static constexpr float OPEN_SECONDS = 0.5f;
    /// How far each half travels while it opens, in design pixels.
    static constexpr float OPEN_TRAVEL = 160.0f;

    bool Opening() const { return m_opening; }

    engine::Ref<engine::ui::Image> m_top;
    engine::Ref<engine::ui::Image> m_bottom;
    engine::Ref<engine::SceneObject> m_hint;
    /// The pack model's half whose material the reveal dresses for the draft kind.
    engine::Ref<engine::Renderer> m_packModel;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Open();
    engine::Routine OpenRoutine();

    bool m_opening = false;
    engine::ListenerId m_cutListener = 0;
};
