#pragma once

#include "engine/Behaviour.h"
#include "engine/Event.h"

/// A menu panel inside a scene, opened and closed by its scene's menu manager. A listener on
/// OnMenuEnter or OnMenuExit takes over showing or hiding the panel (to animate it, say).
class UIMenu : public engine::Behaviour
{
public:
    engine::Event<> OnMenuEnter;
    engine::Event<> OnMenuExit;

    bool IsOpen() const { return m_isOpen; }
    void SetOpen(bool value);

protected:
    void Awake() override;

private:
    bool m_isOpen = false;
};
