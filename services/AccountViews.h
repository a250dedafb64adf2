#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}
namespace Tarnby::Orvane {
class ConnectionConfig;
}

/// The player's backend account on a text widget of the same object. Credentials (the session id,
/// sign-in tokens) are never shown.
class ShowUserServiceData : public engine::Behaviour
{
public:
    /// Nothing without a current backend user.
    void ShowUserData();
    engine::ui::Text* GetText() const { return m_text.Get(); }

protected:
    void Start() override;

private:
    engine::Ref<engine::ui::Text> m_text;
};

/// The build number and which backend the build talks to, filled when it starts.
class BuildInfoPopulator : public engine::Behaviour
{
public:
    void SetWidgets(engine::ui::Text* buildNumber, engine::ui::Text* serverConfig);
    void SetConnectionConfig(std::shared_ptr<Tarnby::Orvane::ConnectionConfig> config) { m_connectionConfig = std::move(config); }

protected:
    void Start() override;

private:
    engine::Ref<engine::ui::Text> m_buildNumber;
    engine::Ref<engine::ui::Text> m_serverConfig;
    std::shared_ptr<Tarnby::Orvane::ConnectionConfig> m_connectionConfig;
};

/// The stored backend id of the player, filled when it starts.
class OrvaneGetUserID : public engine::Behaviour
{
public:
    void SetWidget(engine::ui::Text* text);
    void SetInfoTexts();

protected:
    void Start() override { SetInfoTexts(); }

private:
    engine::Ref<engine::ui::Text> m_text;
};
