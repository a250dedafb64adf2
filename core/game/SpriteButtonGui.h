#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

/// A button drawn by its object's sprite renderer, swapping sprites as its state changes.
class SpriteButtonGui : public engine::Behaviour
{
public:
    /// Normal, hot, pushed, then any more.
    std::vector<std::shared_ptr<engine::Sprite>> m_vSprites;
    engine::Ref<engine::SpriteRenderer> m_SpriteRender;

    void SetNormal() { SetSprite(0); }
    void SetHot() { SetSprite(1); }
    void SetPush() { SetSprite(2); }
    /// Shows sprite `index`; an index outside the sprites, or no renderer, changes nothing.
    void SetSprite(int index);

protected:
    void Start() override { m_SpriteRender = GetComponent<engine::SpriteRenderer>(); }
};
