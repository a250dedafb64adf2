#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class UIChangeSceneButton;

/// Points the results screen's exit and next buttons at the screens that follow the match.
class ResultScreenSceneChanger : public engine::Behaviour
{
public:
    engine::Ref<UIChangeSceneButton> m_ButtonExit;
    engine::Ref<UIChangeSceneButton> m_ButtonNext;

protected:
    void Start() override;
};
