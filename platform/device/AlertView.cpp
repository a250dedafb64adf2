/*
 * Connects a native alert dialog to a C++ event by way of a named scene object. The AlertView
 * constructor creates that listener object and gives its name to the native side, which addresses
 * its answers to it. An answer enters at ReceiveMessage as text, is parsed in OnAlertResponse and
 * goes through the component's back pointer to OnResponseCode, which raises ButtonPressed. The
 * component can outlive the alert view, so the destructor has to clear that pointer.
 */
#include "platform/device/AlertView.h"

#include "core/logging/ConsoleLog.h"
#include "core/logging/Log.h"
#include "core/util/Exceptions.h"
#include "platform/device/InvariantText.h"
#include "platform/device/NativeDevice.h"

int AlertView::s_alertViewCount = 0;

void AlertViewPlatform_Android::Initialise(const std::string& messageReceiver)
{
    // Until this has run, and again after Dispose, m_javaObject is null: Show and Hide then do
    // nothing and IsVisible gives false.
    m_javaObject = NativeDevice::Get().NewAlertView();
    m_javaObject->Initialise(messageReceiver, std::string(AlertViewEventsComponent::AlertResponseMessage));
}

void AlertViewPlatform_Android::Show(const std::string& title, const std::string& message,
                                     const std::optional<std::string>& button0,
                                     const std::optional<std::string>& button1,
                                     const std::optional<std::string>& button2, bool displayAlways)
{
    if (m_javaObject)
        m_javaObject->Show(title, message, button0, button1, button2, displayAlways);
}

bool AlertViewPlatform_Android::IsVisible() { return m_javaObject && m_javaObject->IsVisible(); }

void AlertViewPlatform_Android::Hide()
{
    if (m_javaObject)
        m_javaObject->Hide();
}

void AlertViewEventsComponent::OnAlertResponse(const std::string& response)
{
    Log::Info(AlertView::AlertViewCategory(), "OnAlertResponse");
    const std::optional<std::int32_t> code = InvariantText::ParseInt32(response);
    // The parse comes before the check for an alert view, so malformed text throws even when the
    // alert view is already gone.
    if (!code)
        throw FormatException();
    if (m_alertView)
        m_alertView->OnResponseCode(*code);
}

bool AlertViewEventsComponent::ReceiveMessage(std::string_view handler, const std::string& argument)
{
    if (handler != AlertResponseMessage)
        return false;
    OnAlertResponse(argument);
    return true;
}

AlertView::AlertView(engine::SceneObject* parentObject)
{
    // The count is raised before use and never lowered, so the first name ends in 1 and the name
    // of a destroyed alert view is not handed out again.
    const std::string receiverName = "AlertViewListener_" + std::to_string(++s_alertViewCount);
    engine::SceneObject* object =
        engine::SceneObject::Create(receiverName, parentObject ? parentObject->GetTransform() : nullptr);
    AlertViewEventsComponent* component = object->AddComponent<AlertViewEventsComponent>();
    // Set before Initialise makes the receiver name known to the native side, so an answer finds
    // the component already tied to this alert view.
    component->SetAlertView(this);
    m_sceneObject = object;
    m_component = component;

    m_alertView = std::make_unique<AlertViewPlatform_Android>();
    m_alertView->Initialise(receiverName);
}

AlertView::~AlertView()
{
    // The parent may have been destroyed first and the listener with it, hence the fetch through
    // the Ref and the check.
    if (AlertViewEventsComponent* component = m_component.Get())
        component->SetAlertView(nullptr);
}

void AlertView::Show(const std::string& title, const std::string& message, const std::optional<std::string>& button0)
{
    // Buttons that are not wanted go down as nullopt, which stays distinct from a button with
    // empty text.
    m_alertView->Show(title, message, button0, std::nullopt, std::nullopt, false);
}

void AlertView::Show(const std::string& title, const std::string& message, const std::optional<std::string>& button0,
                     const std::optional<std::string>& button1)
{
    m_alertView->Show(title, message, button0, button1, std::nullopt, false);
}

void AlertView::Show(const std::string& title, const std::string& message, const std::optional<std::string>& button0,
                     const std::optional<std::string>& button1, const std::optional<std::string>& button2)
{
    m_alertView->Show(title, message, button0, button1, button2, false);
}

void AlertView::ShowAlways(const std::string& title, const std::string& message,
                           const std::optional<std::string>& button0)
{
    m_alertView->Show(title, message, button0, std::nullopt, std::nullopt, true);
}

bool AlertView::IsVisible() { return m_alertView->IsVisible(); }

void AlertView::Hide() { m_alertView->Hide(); }

void AlertView::OnResponseCode(int responseCode)
{
    if (responseCode >= 0 && responseCode <= 2) {
        ButtonPressed.Raise(responseCode);
        return;
    }
    Log::Info(AlertViewCategory(), "Unrecognised AlertView Response Code: {0}", responseCode);
}

int AlertView::AlertViewCategory()
{
    // Created on the first call and then reused, so no category is needed before something is
    // logged.
    static const int s_category = ConsoleLog::CreateCategory("AlertView");
    return s_category;
}
