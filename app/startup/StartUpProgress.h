#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Image;
}

/// The loading panel's bar: how far the start-up has come. Waiting for the server manager it
/// creeps towards half way (logging in may take seconds offline); the content load takes it to
/// nine tenths, and it is full once the content is in.
class StartUpProgress : public engine::Behaviour
{
public:
    /// A horizontally filled image.
    engine::Ref<engine::ui::Image> m_fill;

    /// The share of the bar shown after `waited` seconds with the server and the content at
    /// those stages.
    static float Progress(bool serverReady, bool contentLoaded, float waited);

protected:
    void OnEnable() override;
    void Update() override;

private:
    float m_waited = 0.0f;
};
