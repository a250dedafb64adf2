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
#include "engine/math/Vector2.h"

class INativeWebView;
class WebView;

/// What WebView asks of the device's web views.
class IWebViewPlatform
{
public:
    virtual ~IWebViewPlatform() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Load(const std::string& url) = 0;
    virtual void ScrollEnabled(bool enabled) = 0;
    virtual void Dispose() = 0;
};

/// Talks to the app's native web view class through NativeDevice.
class WebView_Android final : public IWebViewPlatform
{
public:
    /// Makes and initialises the native view, with JavaScript on.
    WebView_Android(const std::string& receiverName, const std::string& closeText,
                    const engine::Vector2& hitboxProportion, bool useOverlayHitbox);
    ~WebView_Android() override { Dispose(); }

    void Show() override;
    void Hide() override;
    void Load(const std::string& url) override;
    void ScrollEnabled(bool) override {}
    /// Removes the native view and releases it; later calls do nothing.
    void Dispose() override;

private:
    std::shared_ptr<INativeWebView> m_javaObject;
};

/// For platforms without a native web view: does nothing.
class WebView_Stub final : public IWebViewPlatform
{
public:
    void Show() override {}
    void Hide() override {}
    void Load(const std::string&) override {}
    void ScrollEnabled(bool) override {}
    void Dispose() override {}
};

/// The listener on which the native side reports loads, load errors and closing.
class WebViewEventsComponent : public engine::Behaviour, public engine::IMessageReceiver
{
public:
    static constexpr std::string_view WebViewLoadedMessage = "OnWebViewLoaded";
    static constexpr std::string_view WebViewErrorMessage = "OnWebViewError";
    static constexpr std::string_view WebViewClosedMessage = "OnWebViewClosed";

    /// The "WebView" log category.
    static int WebViewCategory();

    void SetWebView(WebView* webView) { m_webView = webView; }

    void OnWebViewLoaded();
    void OnWebViewError(const std::string& errorMessage);
    void OnWebViewClosed();

    bool ReceiveMessage(std::string_view handler, const std::string& argument) override;

private:
    WebView* m_webView = nullptr;
};

/// A native web page shown over the game, with a close control. Each web view gets a listener
/// object of its own, "WebViewListener_" followed by a running count; it lives until Dispose.
class WebView
{
public:
    /// The close control's hit box is the given fraction of the screen's width and height:
    /// the landscape proportion (default 0.25 × 0.5) on a screen wider than high, else the
    /// portrait one (default 1 × 1/3). `closeButtonFilename` is not used.
    WebView(const std::string& closeButtonFilename, const std::string& closeText, bool useOverlayHitbox,
            std::optional<engine::Vector2> landscapeHitboxScreenProportion = std::nullopt,
            std::optional<engine::Vector2> portraitHitboxScreenProportion = std::nullopt);
    /// Disposes.
    ~WebView();
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    void Show();
    void Hide();
    void Load(const std::string& url);
    void ScrollEnabled(bool enabled);
    /// Removes the native view and destroys the listener with its object (at the end of the frame).
    /// Later calls do nothing.
    void Dispose();

    bool Closed() const { return m_closed; }
    bool Loaded() const { return m_loaded; }

    void OnWebViewLoaded(bool success);
    void OnWebViewClosed();

    engine::Event<bool> WebViewLoaded;
    engine::Event<> WebViewClosed;

private:
    static int s_webViewCount;

    std::unique_ptr<IWebViewPlatform> m_webview;
    engine::Ref<engine::SceneObject> m_sceneObject;
    engine::Ref<WebViewEventsComponent> m_component;
    bool m_closed = false;
    bool m_loaded = false;
};
