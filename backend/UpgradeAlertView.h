#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"

namespace engine {
class SceneObject;
}

namespace Tarnby::Orvane::AppIntegration {

/// The native alert the force-upgrade handler shows, as far as the handler uses it. The
/// platform's alert view stands behind it; tests put a fake in its place.
class IUpgradeAlertView
{
public:
    virtual ~IUpgradeAlertView() = default;

    virtual bool IsVisible() const = 0;
    /// One button, always on top.
    virtual void ShowAlways(const std::string& title, const std::string& message, const std::string& button0) = 0;

    /// Raised with the pressed button's index (0 to 2).
    engine::Event<int> ButtonPressed;
};

/// Makes the alert with its listener object under `parent`.
using UpgradeAlertViewFactory = std::function<std::unique_ptr<IUpgradeAlertView>(engine::SceneObject& parent)>;

}  // namespace Tarnby::Orvane::AppIntegration
