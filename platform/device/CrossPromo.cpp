/*
 * Fetches a promotion from the configured address, loads its page in a web view and shows the view
 * once it has loaded. Start reads the id and time stored earlier and runs OpenWebLink, which
 * checks the reply and creates the view. The view's events then lead to OnWebViewLoaded and
 * OnWebViewClosed, and the latter stores the id and time that the next Start reads. Stop raises
 * m_generation, by which a waiting fetch can tell that it is out of date.
 */
#include "platform/device/CrossPromo.h"

#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <type_traits>

#include "core/json/Json.h"
#include "core/logging/ConsoleLog.h"
#include "core/logging/Log.h"
#include "engine/AsciiText.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/net/HttpClient.h"
#include "platform/device/ConfigManager.h"
#include "platform/device/CrossPromoConfig.h"
#include "platform/device/InvariantText.h"
#include "platform/device/Parameters.h"
#include "platform/device/WebView.h"
#include "store/KeyValueStorage.h"

namespace {

using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::Value;

// A damaged stored value counts as none, so it cannot stop the promotion.
template <class T>
T ReadStored(std::string_view key, T defaultValue)
{
    const Value stored = KeyValueStorage::GetValue(key, Value(defaultValue));
    try {
        // Any type other than the 32-bit integer takes the 64-bit branch. A value that cannot be
        // converted throws, and the default is returned after a warning.
        if constexpr (std::is_same_v<T, std::int32_t>)
            return stored.ToInt32();
        else
            return stored.ToInt64();
    } catch (const std::exception& e) {
        Log::Warning(CrossPromo::LogID::CROSS_PROMO, "CrossPromo: the stored {0} {1} is unreadable: {2}", key,
                     stored.ToText(), e.what());
        return defaultValue;
    }
}

// A number or numeric text; null is 0. None for anything that is no 32-bit integer.
std::optional<int> ReadPromoId(const JsonValue& id)
{
    if (id.IsNull())
        return 0;
    if (id.IsBool())
        return id.AsBool() ? 1 : 0;
    if (id.IsInteger()) {
        // The range test keeps the cast below exact: 3000000000 is above 2147483647 and gives none
        // instead of a wrapped id.
        if (id.IsUnsigned() || id.AsInt64() < std::numeric_limits<int>::min() ||
            id.AsInt64() > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(id.AsInt64());
    }
    if (id.IsDouble()) {
        // In the default rounding mode halves go to the even neighbour, so 2.5 becomes 2 and 3.5
        // becomes 4.
        const double rounded = std::nearbyint(id.AsDouble());
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // too. Casting a double outside the range of int would be undefined.
        if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
            return std::nullopt;
        return static_cast<int>(rounded);
    }
    if (id.IsString())
        return InvariantText::ParseInt32(id.AsString());
    return std::nullopt;
}

// The page runs with scripts on inside the app, so only a page fetched over TLS is shown.
bool IsSecurePageAddress(std::string_view url)
{
    constexpr std::string_view SCHEME = "https://";
    return url.size() > SCHEME.size() && engine::EqualsIgnoringAsciiCase(url.substr(0, SCHEME.size()), SCHEME);
}

}  // namespace

// Lets the category be passed wherever the log expects an int, and creates it on first use.
CrossPromo::LogID::Category::operator int() const
{
    static const int s_category = ConsoleLog::CreateCategory("CrossPromo");
    return s_category;
}

CrossPromo::CrossPromo() = default;
CrossPromo::~CrossPromo() = default;

// Gives the clock's time in whole seconds, rounded to the nearest, with an exact half going to the
// even second: 2.5 gives 2 and 3.5 gives 4.
std::int64_t CrossPromo::GetCurrentTime()
{
    const std::int64_t ticks = engine::Clock::UtcNowTicks();
    std::int64_t seconds = ticks / engine::Clock::TICKS_PER_SECOND;
    std::int64_t rest = ticks % engine::Clock::TICKS_PER_SECOND;
    // Division truncates toward zero, so a negative time leaves a negative rest. Borrowing one
    // second makes it positive: at 10 ticks a second, -13 splits into -1 and -3, then -2 and 7,
    // and rounds to -1.
    if (rest < 0) {
        rest += engine::Clock::TICKS_PER_SECOND;
        --seconds;
    }
    const std::int64_t half = engine::Clock::TICKS_PER_SECOND / 2;
    if (rest > half || (rest == half && seconds % 2 != 0))
        ++seconds;
    return seconds;
}

void CrossPromo::Start()
{
    if (Parameters::AppShortName().empty()) {
        Log::Error(LogID::CROSS_PROMO,
                   "Parameters.AppShortName not set for this project! CrossPromo will not work until this is fixed.");
        return;
    }
    const std::shared_ptr<CrossPromoConfig> config = ConfigManager::Instance()->GetConfig<CrossPromoConfig>();
    m_previousPromo = ReadStored<std::int32_t>(LastIdKey, 0);
    // Wraps like the stored time's arithmetic always did, instead of overflowing.
    const std::int64_t lastTime = ReadStored<std::int64_t>(LastTimeKey, 0);
    // With no stored time the default 0 makes this the current time itself. It is set before
    // GetUrl below, which is passed this object.
    m_diffTime = static_cast<std::int64_t>(static_cast<std::uint64_t>(GetCurrentTime()) -
                                           static_cast<std::uint64_t>(lastTime));
    if (config == nullptr) {
        Log::Error(LogID::CROSS_PROMO, "Cross promo config not found. Add the cross promo config to the build config");
        return;
    }
    m_backBtnCloses = config->BackButtonCloses;
    StartCoroutine(OpenWebLink(config->GetUrl(*this)));
}

void CrossPromo::Update()
{
    // Drops the view parked by HideWebView. This comes before the key check, so a view stopped by
    // the back key in this call is kept until the next Update.
    m_stoppedWebView.reset();
    if (engine::Input::GetKeyDown(engine::Input::BACK_KEY) && m_backBtnCloses)
        Stop();
}

void CrossPromo::Stop()
{
    // A fetch still running belongs to the stopped promotion; its reply is dropped.
    ++m_generation;
    HideWebView();
}

void CrossPromo::HideWebView()
{
    if (m_webView) {
        m_webView->Hide();
        m_webView->Dispose();
        // Parked, not destroyed, because Stop can be reached from the view's own closed event, and
        // destroying the view there would free it while its handler is still running.
        m_stoppedWebView = std::move(m_webView);
    }
    m_shown = false;
}

void CrossPromo::Restart()
{
    Stop();
    Start();
}

void CrossPromo::OnApplicationPaused(bool appPaused)
{
    // On return to the app, a view that is loading or shown is left alone. With no view, Restart
    // also outdates a fetch still running, so its reply cannot compete with the new one.
    if (!appPaused && m_webView == nullptr && !m_paused)
        Restart();
}

void CrossPromo::OnWebViewLoaded(bool success)
{
    // A failed load leaves the view in place but unshown, and a repeated load event does not show
    // it twice.
    if (!success || m_paused || m_shown || m_webView == nullptr)
        return;
    m_webView->Show();
    m_shown = true;
}

void CrossPromo::OnWebViewClosed()
{
    // A view that was never shown leaves the stored id and time as they were. Stop clears m_shown,
    // so a further closed event also ends here and nothing is stored twice.
    if (!m_shown)
        return;
    Stop();
    KeyValueStorage::SetValue(LastIdKey, m_lastPromoId);
    KeyValueStorage::SetValue(LastTimeKey, GetCurrentTime());
    KeyValueStorage::Flush();
}

// The address is taken by value so that the coroutine owns its copy while it is suspended.
engine::Routine CrossPromo::OpenWebLink(std::string urlString)
{
    // Remembered before the wait: if this is 4 and Stop runs meanwhile, m_generation is 5 when the
    // reply arrives, and the reply is dropped.
    const std::uint32_t generation = m_generation;
    const std::unique_ptr<engine::net::HttpRequest> request = engine::net::HttpClient::Shared().Get(urlString);
    co_yield *request;
    if (generation != m_generation) {
        Log::Info(LogID::CROSS_PROMO, "CrossPromo: a reply that arrived after Stop was dropped");
        co_return;
    }

    if (request->Result() != engine::net::HttpResult::Success) {
        Log::Error(LogID::CROSS_PROMO, request->Error());
        co_return;
    }
    if (request->ResponseBody().empty())
        co_return;

    JsonValue reply;
    try {
        reply = JSON::Deserialise(std::span<const std::uint8_t>(request->ResponseBody()));
    } catch (const std::exception&) {
        co_return;
    }
    if (!reply.IsDictionary())
        co_return;
    const JsonValue* promo = reply.AsDictionary().Find("ResponseObject");
    if (promo == nullptr || !promo->IsDictionary())
        co_return;
    const JsonValue* id = promo->AsDictionary().Find("id");
    const JsonValue* url = promo->AsDictionary().Find("url");
    // The id must be present, though it may be null, which ReadPromoId turns into 0; the url must
    // be text.
    if (id == nullptr || url == nullptr || !url->IsString())
        co_return;
    const std::optional<int> promoId = ReadPromoId(*id);
    if (!promoId)
        co_return;
    // Checked before any member changes, so a refused promotion leaves the last id and a view
    // already loading untouched.
    if (!IsSecurePageAddress(url->AsString())) {
        Log::Error(LogID::CROSS_PROMO, "CrossPromo: refused promotion {0}, its page is not https: {1}", *promoId,
                   url->AsString());
        co_return;
    }

    m_lastPromoUrl = url->AsString();
    m_lastPromoId = *promoId;
    // A view still loading from an earlier reply gives way to this one.
    if (m_webView)
        HideWebView();
    m_webView = std::make_unique<WebView>("CrossClose", "", false, std::nullopt, std::nullopt);
    // Both handlers are attached before Load, so no event raised during loading is missed.
    m_webView->WebViewLoaded.Add([this](bool success) { OnWebViewLoaded(success); });
    m_webView->WebViewClosed.Add([this] { OnWebViewClosed(); });
    m_webView->Load(m_lastPromoUrl);
    Log::Info(LogID::CROSS_PROMO, "Loading CrossPromo {0}", m_lastPromoId);
    m_shown = false;
}
