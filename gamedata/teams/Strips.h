#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

/// One kit pattern, prepared with the scene with its images; the strips table sets its id and
/// cost. A strip that costs 0 is free, any other is premium.
struct Strip
{
    int m_id = 0;
    std::shared_ptr<engine::Sprite> m_btnSprite;
    std::shared_ptr<engine::Texture2D> m_texture;
    bool m_locked = false;
    bool m_selected = false;
    int m_cost = 0;
};

/// The shared list of strips.
class Strips : public engine::Asset
{
public:
    using engine::Asset::Asset;

    std::vector<Strip>& StripsList() { return m_strips; }
    const std::vector<Strip>& StripsList() const { return m_strips; }

    std::vector<Strip> m_strips;
};
