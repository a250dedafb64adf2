#include "backend/ForceUpgradeHandler.h"

#include "engine/App.h"
#include "engine/Console.h"

namespace Tarnby::Orvane::AppIntegration {

namespace {

class HeadlessUpgradeAlertView : public IUpgradeAlertView
{
public:
    bool IsVisible() const override { return false; }
    void ShowAlways(const std::string& title, const std::string& message, const std::string& /*button0*/) override
    {
        engine::Console::Warning(title + ": " + message);
    }
};

UpgradeAlertViewFactory& Factory()
{
    static UpgradeAlertViewFactory s_factory;
    return s_factory;
}

std::unique_ptr<IUpgradeAlertView> MakeAlertView(engine::SceneObject& parent)
{
    if (Factory())
        if (std::unique_ptr<IUpgradeAlertView> made = Factory()(parent))
            return made;
    return std::make_unique<HeadlessUpgradeAlertView>();
}

}  // namespace

ForceUpgradeHandler::~ForceUpgradeHandler() = default;

void ForceUpgradeHandler::SetAlertViewFactory(UpgradeAlertViewFactory factory) { Factory() = std::move(factory); }

void ForceUpgradeHandler::HandleUpgradeError(Request& /*request*/)
{
    if (m_alertView == nullptr)
    {
        m_alertView = MakeAlertView(*GetSceneObject());
        m_alertView->ButtonPressed.Add([this](int index) { OnButtonPressed(index); }, this);
    }
    if (m_alertView->IsVisible())
        return;
    m_alertView->ShowAlways(m_title, m_body, m_button);
}

void ForceUpgradeHandler::OnButtonPressed(int /*index*/) { engine::App::OpenURL(m_url); }

}  // namespace Tarnby::Orvane::AppIntegration
