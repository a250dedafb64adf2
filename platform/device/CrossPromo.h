#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/singletons/BaseSingleton.h"
#include "engine/Routine.h"

class WebView;

/// Shows a cross-promotion page in the native web view. When the component starts it asks the
/// service named by CrossPromoConfig which promotion to show, loads the page into a hidden web
/// view and shows it once loaded. Closing a shown page by its own close control remembers the
/// promotion and the time in the key-value store ("xp:li", "xp:lt", flushed), sent with the next request;
/// the back key closes it without remembering. Only https pages are loaded.
class CrossPromo final : public Tarnby::Core::Singleton<CrossPromo>
{
public:
    /// The "CrossPromo" log category, made on first read.
    class LogID
    {
    public:
        class Category
        {
        public:
            operator int() const;
        };
        static const Category CROSS_PROMO;
    };

    static constexpr std::string_view LastIdKey = "xp:li";
    static constexpr std::string_view LastTimeKey = "xp:lt";

    /// The promotion the player last closed; 0 when none was stored.
    int PreviousPromo() const { return m_previousPromo; }
    /// Seconds from the stored close to the start; the time since 1970 when none was stored.
    std::int64_t DiffTime() const { return m_diffTime; }

    /// Hides and releases the web view. A fetch still running is dropped when it answers.
    void Stop();
    /// While paused, a page that loads stays hidden; Resume does not show it.
    void Pause() { m_paused = true; }
    void Resume() { m_paused = false; }
    /// Whether a web view exists.
    bool Ready() const { return m_webView != nullptr; }
    /// Stop, then a new request.
    void Restart();
    /// On a resume, with no web view and not paused: a new request.
    void OnApplicationPaused(bool appPaused);

    void OnWebViewLoaded(bool success);
    void OnWebViewClosed();

    /// Whole seconds since 1970-01-01 00:00 UTC, rounded to the nearest (halves to even).
    static std::int64_t GetCurrentTime();
    /// Fetches the promotion and loads its page; runs on this component.
    engine::Routine OpenWebLink(std::string urlString);

    CrossPromo();
    ~CrossPromo() override;

protected:
    void Start() override;
    void Update() override;

private:
    int m_previousPromo = 0;
    std::int64_t m_diffTime = 0;
    bool m_paused = false;
    bool m_shown = false;
    std::unique_ptr<WebView> m_webView;
    // A stopped view is freed a frame later: Stop may run inside that view's own event.
    std::unique_ptr<WebView> m_stoppedWebView;
    int m_lastPromoId = 0;
    std::string m_lastPromoUrl;
    bool m_backBtnCloses = true;
    // Counts the Stops, so a fetch started before one knows its reply is stale.
    std::uint32_t m_generation = 0;

    void HideWebView();
};

inline constexpr CrossPromo::LogID::Category CrossPromo::LogID::CROSS_PROMO{};
