#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class UIMenu;

namespace engine::ui {
class Text;
}

/// The older loading panel of the in-scene menu stack: it shows the backend user's name and the
/// app version, and after a short wait opens the menu that follows it. Main thread only.
class LoadingScreen : public engine::Behaviour
{
public:
    void SetInfoTexts();

    /// Opened by its object name once the wait is over; none opens nothing.
    engine::Ref<UIMenu> m_afterLoadingMenu;
    float m_debugLoadingTime = 0.5f;
    engine::Ref<engine::ui::Text> m_userNameLabel;
    engine::Ref<engine::ui::Text> m_versionLabel;

protected:
    void Start() override { SetInfoTexts(); }
    void Update() override;
};
