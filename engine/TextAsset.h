#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/Asset.h"

namespace engine {

/// A text (or binary) file built into the app.
class TextAsset final : public Asset
{
public:
    TextAsset(std::string name, std::string text) : Asset(std::move(name)), m_text(std::move(text)) {}

    const std::string& Text() const { return m_text; }
    std::span<const std::uint8_t> Bytes() const
    {
        return {reinterpret_cast<const std::uint8_t*>(m_text.data()), m_text.size()};
    }

private:
    std::string m_text;
};

}  // namespace engine
