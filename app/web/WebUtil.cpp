/*
 * Keeps one hidden web view loaded ahead of time and replaces it whenever it is closed. Enabling
 * creates the view, its loaded event sets the flag that ShowPage needs, and its closed event
 * retires it, opens a successor and raises the screen's close event. Retired views wait in a list
 * until the next Update.
 */
#include "app/web/WebUtil.h"

#include <exception>

#include "core/game/GameEvent.h"
#include "engine/Console.h"
#include "platform/device/CrossPromo.h"
#include "platform/device/Links.h"
#include "platform/device/WebView.h"

WebUtil::WebUtil() = default;
WebUtil::~WebUtil() = default;

std::string WebUtil::MoreGames() { return Links::MoreGames(); }

void WebUtil::OnEnable()
{
    if (CrossPromo::Exists())
        CrossPromo::Instance()->Stop();
    InitWebView();
}

// Runs outside the views' own events, so destroying the retired ones here is harmless to them.
void WebUtil::Update() { m_retired.clear(); }

void WebUtil::InitWebView()
{
    if (!m_webView)
        OpenWebLink(MoreGames(), true);
}

void WebUtil::OpenWebLink(const std::string& urlString, bool startHidden)
{
    if (!m_webView)
        m_webView = std::make_unique<WebView>(std::string(CLOSE_BUTTON_IMAGE), "", false);
    if (startHidden)
        m_webView->Hide();
    else
        m_webView->Show();
    m_webView->WebViewLoaded.Add(this, &WebUtil::OnWebViewLoaded);
    m_webView->WebViewClosed.Add(this, &WebUtil::OnWebViewClosed);
    m_webView->Load(urlString);
}

void WebUtil::OnWebViewLoaded(bool success) { m_webviewLoaded = success; }

void WebUtil::ShowPage()
{
    if (m_webviewLoaded && m_webView)
        m_webView->Show();
}

void WebUtil::OnWebViewClosed()
{
    try
    {
        // Dispose has already swapped in the successor, so the Hide below acts on the new view.
        Dispose();
        if (m_webView)
            m_webView->Hide();
        if (m_OnCloseWeb)
            m_OnCloseWeb->Raise();
    }
    catch (const std::exception& error)
    {
        engine::Console::Error(std::string("Exception Message: ") + error.what() + " StackTrace: " + " Source: WebUtil");
    }
}

void WebUtil::ReleaseWebView()
{
    if (!m_webView)
        return;
    // Handlers go first, so that neither Hide nor Dispose can call back into this component.
    m_webView->WebViewLoaded.RemoveAllOf(this);
    m_webView->WebViewClosed.RemoveAllOf(this);
    m_webView->Hide();
    m_webView->Dispose();
    // The view may still be raising the event that led here, so it must outlive this call. The
    // move also leaves m_webView null, which InitWebView needs to create the next one.
    m_retired.push_back(std::move(m_webView));
}

void WebUtil::Dispose()
{
    ReleaseWebView();
    InitWebView();
}

void WebUtil::OnDestroy()
{
    ReleaseWebView();
    // No further Update will come to empty the list.
    m_retired.clear();
}
