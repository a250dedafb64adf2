#pragma once

#include <memory>

#include "core/logging/LogConfigCollection.h"
#include "engine/Behaviour.h"

/// Applies the log configuration asset when it is created, before the singleton components
/// (-31998) and after the frame-time budget (-32000), so categories configured there are in
/// place before any library service logs. Without an asset it does nothing.
class AutoConsoleLogInitializer final : public engine::Behaviour
{
public:
    static constexpr int EXECUTION_ORDER = -31999;

    /// Set while the scene is built: the asset is applied in Awake.
    void SetConfig(std::shared_ptr<const LogConfigCollection> config) { m_config = std::move(config); }
    const std::shared_ptr<const LogConfigCollection>& Config() const { return m_config; }

protected:
    void Awake() override;

private:
    std::shared_ptr<const LogConfigCollection> m_config;
};
