#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/NativeMessages.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

class AlertView;
class INativeAlertView;

/// What AlertView asks of the device's alert dialogs.
class IAlertViewPlatform
{
public:
    virtual ~IAlertViewPlatform() = default;
    virtual void Initialise(const std::string& messageReceiver) = 0;
    virtual void Show(const std::string& title, const std::string& message, const std::optional<std::string>& button0,
                      const std::optional<std::string>& button1, const std::optional<std::string>& button2,
                      bool displayAlways) = 0;
    virtual bool IsVisible() = 0;
    virtual void Hide() = 0;
};

/// Talks to the app's native alert class through NativeDevice.
class AlertViewPlatform_Android final : public IAlertViewPlatform
{
public:
    ~AlertViewPlatform_Android() override { Dispose(); }

    void Initialise(const std::string& messageReceiver) override;
    void Show(const std::string& title, const std::string& message, const std::optional<std::string>& button0,
              const std::optional<std::string>& button1, const std::optional<std::string>& button2,
              bool displayAlways) override;
    bool IsVisible() override;
    void Hide() override;
    /// Releases the native object.
    void Dispose() { m_javaObject.reset(); }

private:
    std::shared_ptr<INativeAlertView> m_javaObject;
};

/// For platforms without native alerts: shows nothing and is never visible.
class AlertViewPlatform_Stub final : public IAlertViewPlatform
{
public:
    void Initialise(const std::string&) override {}
    void Show(const std::string&, const std::string&, const std::optional<std::string>&,
              const std::optional<std::string>&, const std::optional<std::string>&, bool) override
    {
    }
    bool IsVisible() override { return false; }
    void Hide() override {}
};

/// The listener on which the native side reports a pressed button ("OnAlertResponse").
class AlertViewEventsComponent : public engine::Behaviour, public engine::IMessageReceiver
{
public:
    static constexpr std::string_view AlertResponseMessage = "OnAlertResponse";

    void SetAlertView(AlertView* alertView) { m_alertView = alertView; }

    /// The response is the button's index as decimal text; other text throws FormatException
    /// and raises nothing.
    void OnAlertResponse(const std::string& response);

    bool ReceiveMessage(std::string_view handler, const std::string& argument) override;

private:
    AlertView* m_alertView = nullptr;
};

/// A native alert dialog with a title, a message and up to three buttons. Each alert view gets a
/// listener object of its own, "AlertViewListener_" followed by a running count, as a child of
/// the parent object; the listener lives until its parent is destroyed.
class AlertView
{
public:
    /// `parentObject` may be none: the listener is then a root object.
    explicit AlertView(engine::SceneObject* parentObject);
    /// The listener stays with its parent and no longer reaches this alert view.
    ~AlertView();
    AlertView(const AlertView&) = delete;
    AlertView& operator=(const AlertView&) = delete;

    void Show(const std::string& title, const std::string& message, const std::optional<std::string>& button0);
    void Show(const std::string& title, const std::string& message, const std::optional<std::string>& button0,
              const std::optional<std::string>& button1);
    void Show(const std::string& title, const std::string& message, const std::optional<std::string>& button0,
              const std::optional<std::string>& button1, const std::optional<std::string>& button2);
    /// Shown with the display-always flag, over everything else.
    void ShowAlways(const std::string& title, const std::string& message, const std::optional<std::string>& button0);
    bool IsVisible();
    void Hide();

    /// Codes 0 to 2 raise ButtonPressed; any other is logged.
    void OnResponseCode(int responseCode);

    /// Raised with the index of the pressed button (0, 1 or 2).
    engine::Event<int> ButtonPressed;

    /// The "AlertView" log category.
    static int AlertViewCategory();

private:
    static int s_alertViewCount;

    std::unique_ptr<IAlertViewPlatform> m_alertView;
    engine::Ref<engine::SceneObject> m_sceneObject;
    engine::Ref<AlertViewEventsComponent> m_component;
};
