#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"

class GameEvent;
class WebView;

/// The more-games screen's component: keeps an in-app web view preloaded (hidden) with the
/// more-games page, shows it once loaded, and after the player closes it prepares a fresh hidden
/// one. Main thread only.
class WebUtil : public engine::Behaviour
{
public:
    /// Not used by the component.
    static constexpr std::string_view LastIdKey = "xp:li";
    static constexpr std::string_view LastTimeKey = "xp:lt";
    static constexpr std::string_view CLOSE_BUTTON_IMAGE = "CrossClose";

    WebUtil();
    ~WebUtil() override;

    static std::string MoreGames();

    void InitWebView();
    void OpenWebLink(const std::string& urlString, bool startHidden);
    /// Shows the web view once its page has loaded; otherwise nothing.
    void ShowPage();
    void OnWebViewLoaded(bool success);
    void OnWebViewClosed();
    /// Lets the web view go and prepares a new hidden one with the more-games page.
    void Dispose();

    const std::string& Url() const { return m_sUrlAndroid; }
    WebView* GetWebView() const { return m_webView.get(); }
    bool WebViewLoaded() const { return m_webviewLoaded; }

    // Set up with the screen.
    std::string m_sUrlAndroid;
    std::string m_sUrlIOS;
    bool m_backBtnCloses = false;
    std::shared_ptr<GameEvent> m_OnCloseWeb;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ReleaseWebView();

    std::unique_ptr<WebView> m_webView;
    // A web view let go inside its own event is freed on the next frame.
    std::vector<std::unique_ptr<WebView>> m_retired;
    bool m_webviewLoaded = false;
};
