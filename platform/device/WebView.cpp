#include "platform/device/WebView.h"

#include "core/logging/ConsoleLog.h"
#include "core/logging/Log.h"
#include "engine/Screen.h"
#include "platform/device/NativeDevice.h"

int WebView::s_webViewCount = 0;

WebView_Android::WebView_Android(const std::string& receiverName, const std::string& closeText,
                                 const engine::Vector2& hitboxProportion, bool useOverlayHitbox)
    : m_javaObject(NativeDevice::Get().NewWebView())
{
    m_javaObject->Initialise(receiverName, std::string(WebViewEventsComponent::WebViewClosedMessage),
                             std::string(WebViewEventsComponent::WebViewLoadedMessage),
                             std::string(WebViewEventsComponent::WebViewErrorMessage), useOverlayHitbox,
                             hitboxProportion.x, hitboxProportion.y, closeText);
    m_javaObject->SetJavaScriptEnabled(true);
}

void WebView_Android::Show()
{
    if (m_javaObject)
        m_javaObject->SetVisible(true);
}

void WebView_Android::Hide()
{
    if (m_javaObject)
        m_javaObject->SetVisible(false);
}

void WebView_Android::Load(const std::string& url)
{
    if (m_javaObject)
        m_javaObject->LoadWebsite(url);
}

void WebView_Android::Dispose()
{
    if (!m_javaObject)
        return;
    m_javaObject->remove();
    m_javaObject.reset();
}

int WebViewEventsComponent::WebViewCategory()
{
    static const int s_category = ConsoleLog::CreateCategory("WebView");
    return s_category;
}

void WebViewEventsComponent::OnWebViewLoaded()
{
    Log::Info(WebViewCategory(), "OnWebViewLoaded");
    if (m_webView)
        m_webView->OnWebViewLoaded(true);
}

void WebViewEventsComponent::OnWebViewError(const std::string& errorMessage)
{
    Log::Info(WebViewCategory(), "OnWebViewError:{0}", errorMessage);
    if (m_webView)
        m_webView->OnWebViewLoaded(false);
}

void WebViewEventsComponent::OnWebViewClosed()
{
    Log::Info(WebViewCategory(), "OnWebViewClosed");
    if (m_webView)
        m_webView->OnWebViewClosed();
}

bool WebViewEventsComponent::ReceiveMessage(std::string_view handler, const std::string& argument)
{
    if (handler == WebViewLoadedMessage)
        OnWebViewLoaded();
    else if (handler == WebViewErrorMessage)
        OnWebViewError(argument);
    else if (handler == WebViewClosedMessage)
        OnWebViewClosed();
    else
        return false;
    return true;
}

WebView::WebView(const std::string& /*closeButtonFilename*/, const std::string& closeText, bool useOverlayHitbox,
                 std::optional<engine::Vector2> landscapeHitboxScreenProportion,
                 std::optional<engine::Vector2> portraitHitboxScreenProportion)
{
    const std::string receiverName = "WebViewListener_" + std::to_string(++s_webViewCount);
    engine::SceneObject* object = engine::SceneObject::Create(receiverName);
    WebViewEventsComponent* component = object->AddComponent<WebViewEventsComponent>();
    component->SetWebView(this);
    m_sceneObject = object;
    m_component = component;

    const engine::Vector2 landscape = landscapeHitboxScreenProportion.value_or(engine::Vector2(0.25f, 0.5f));
    const engine::Vector2 portrait = portraitHitboxScreenProportion.value_or(engine::Vector2(1.0f, 0.33333334f));
    const bool wide = engine::Screen::Width() > engine::Screen::Height();
    m_webview = std::make_unique<WebView_Android>(receiverName, closeText, wide ? landscape : portrait,
                                                  useOverlayHitbox);
}

WebView::~WebView() { Dispose(); }

void WebView::Show()
{
    m_closed = false;
    if (m_webview)
        m_webview->Show();
}

void WebView::Hide()
{
    if (m_webview)
        m_webview->Hide();
}

void WebView::Load(const std::string& url)
{
    if (m_webview)
        m_webview->Load(url);
}

void WebView::ScrollEnabled(bool enabled)
{
    if (m_webview)
        m_webview->ScrollEnabled(enabled);
}

void WebView::Dispose()
{
    if (!m_webview)
        return;
    m_webview->Dispose();
    m_webview.reset();
    if (WebViewEventsComponent* component = m_component.Get()) {
        component->SetWebView(nullptr);
        engine::Object::Destroy(component);
    }
    engine::Object::Destroy(m_sceneObject.Get());
    m_component.Reset();
    m_sceneObject.Reset();
}

void WebView::OnWebViewLoaded(bool success)
{
    m_loaded = success;
    WebViewLoaded.Raise(success);
}

void WebView::OnWebViewClosed()
{
    m_closed = true;
    WebViewClosed.Raise();
}
