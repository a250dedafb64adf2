#pragma once

#include <memory>
#include <string>

#include "backend/UpgradeAlertView.h"
#include "engine/Behaviour.h"

namespace Tarnby::Orvane {
class Request;
}

namespace Tarnby::Orvane::AppIntegration {

/// Shows the "update required" alert when the backend rejects the app version (error 1150) and
/// sends the player to the store page from its button. Repeated rejections never stack alerts.
class ForceUpgradeHandler : public engine::Behaviour
{
public:
    ~ForceUpgradeHandler() override;

    const std::string& Title() const { return m_title; }
    void SetTitle(std::string title) { m_title = std::move(title); }
    const std::string& Body() const { return m_body; }
    void SetBody(std::string body) { m_body = std::move(body); }
    const std::string& Button() const { return m_button; }
    void SetButton(std::string button) { m_button = std::move(button); }
    const std::string& URL() const { return m_url; }
    void SetURL(std::string url) { m_url = std::move(url); }

    /// The error handler of OldAppVersion; the request is not read, completed or retried.
    void HandleUpgradeError(Request& request);

    /// The alert made on first use; none before.
    IUpgradeAlertView* AlertView() const { return m_alertView.get(); }

    /// How every handler makes its alert from now on; an empty factory restores the built-in one
    /// (a headless alert that logs its text and is never visible, like the platform's stub).
    static void SetAlertViewFactory(UpgradeAlertViewFactory factory);

private:
    void OnButtonPressed(int index);

    std::string m_title;
    std::string m_body;
    std::string m_button;
    std::string m_url;
    std::unique_ptr<IUpgradeAlertView> m_alertView;
};

}  // namespace Tarnby::Orvane::AppIntegration
