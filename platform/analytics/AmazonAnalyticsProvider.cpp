/*
 * Passes game events, purchases and session changes to a cloud analytics client. LoadSettings
 * fills the identifier fields from JSON, and CreateIfNeeded turns them into a client on first use.
 * Settings must therefore be loaded before the first operation, because a client that exists is
 * not rebuilt from changed fields. Session, send and purchase calls run CreateIfNeeded themselves
 * and do nothing more if there is still no client.
 */
#include "platform/analytics/AmazonAnalyticsProvider.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <variant>

#include "core/json/Json.h"
#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "core/util/Utf16.h"
#include "engine/App.h"
#include "engine/SceneObject.h"
#include "engine/io/Files.h"
#include "platform/analytics/AnalyticEvent.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/MobileAnalyticsClient.h"
#include "platform/analytics/PurchaseAnalytics.h"

namespace {

// Joins several lambdas into one callable with an overload for each, so std::visit picks the
// lambda by the type the variant holds.
template <class... Ts>
struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Adds the initializer component to the analytics hub's scene object, only while the app is
// playing and none is found. With no hub yet it does nothing, and the next CreateIfNeeded tries
// again.
void EnsureInitializer()
{
    if (!engine::App::IsPlaying() || engine::Object::FindObjectOfType<MobileAnalyticsInitializer>(true) != nullptr)
        return;
    if (Analytics* hub = Analytics::Instance())
        hub->GetSceneObject()->AddComponent<MobileAnalyticsInitializer>();
}

}  // namespace

// Returns false with the fields untouched if the text is not a JSON object or a known member is
// not text. Members that are absent are accepted and keep their field's current value.
bool AmazonAnalyticsProvider::LoadSettings(std::string_view json, std::string_view sourceName)
{
    // A parse error is not logged here: parsed keeps its default value and goes on to the object
    // check below.
    JsonValue parsed;
    try {
        parsed = JSON::Deserialise(json);
    } catch (const std::exception&) {
    }
    if (!parsed.IsDictionary()) {
        Log::Error(LogID::ANALYTICS, "Cloud analytics settings {0} are no JSON object", sourceName);
        return false;
    }
    const JsonDictionary& settings = parsed.AsDictionary();
    // Fields and names are paired by position, so both arrays must keep the same order and length;
    // a new setting goes at the same place in each.
    std::string* const fields[] = {&AccountIdentifier, &MobileAnalyticsApplicationIdentifier, &IdentityPoolIdentifier,
                                   &UnauthenticatedRole, &AuthenticatedRole, &CognitoRegion, &MobileAnalyticsRegion};
    const std::string_view names[] = {"AccountIdentifier", "MobileAnalyticsApplicationIdentifier",
                                      "IdentityPoolIdentifier", "UnauthenticatedRole", "AuthenticatedRole",
                                      "CognitoRegion", "MobileAnalyticsRegion"};
    // Checks the members before assigning any. If the third is a number, the first two are not
    // applied either, so a rejected file cannot leave a mix of old and new settings.
    for (std::string_view name : names) {
        const JsonValue* member = settings.Find(name);
        if (member != nullptr && !member->IsString()) {
            Log::Error(LogID::ANALYTICS, "Cloud analytics settings {0}: {1} is no text", sourceName, name);
            return false;
        }
    }
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (const JsonValue* member = settings.Find(names[i]))
            *fields[i] = member->AsString();
    return true;
}

bool AmazonAnalyticsProvider::LoadSettingsFromFile(const std::filesystem::path& path)
{
    const std::optional<std::string> text = engine::io::ReadAllText(path);
    if (!text) {
        Log::Error(LogID::ANALYTICS, "Cloud analytics settings {0} could not be read", path.string());
        return false;
    }
    return LoadSettings(*text, path.string());
}

void AmazonAnalyticsProvider::CreateIfNeeded()
{
    // Runs before the early return, so a missing initializer is added even when the client already
    // exists.
    EnsureInitializer();
    if (m_manager)
        return;
    IMobileAnalyticsLibrary& library = MobileAnalyticsLibrary::Get();
    library.UseEngineWebRequests();
    const IdentityPoolCredentials credentials{AccountIdentifier, IdentityPoolIdentifier, UnauthenticatedRole,
                                              AuthenticatedRole, CognitoRegion};
    MobileAnalyticsClientConfiguration config;
    config.m_allowUseDataNetwork = true;
    config.m_sessionTimeoutSeconds = SESSION_TIMEOUT_SECONDS;
    // Without a client nothing is sent; the next operation tries again.
    try {
        m_manager = library.GetOrCreateClient(MobileAnalyticsApplicationIdentifier, credentials, MobileAnalyticsRegion,
                                              config);
    } catch (const std::exception& e) {
        Log::Error(LogID::ANALYTICS, "The cloud analytics client could not be made: {0}", e.what());
    }
}

void AmazonAnalyticsProvider::Initialise() { CreateIfNeeded(); }

// May itself create the client, so a resume works without an earlier Initialise.
void AmazonAnalyticsProvider::ResumeSession()
{
    CreateIfNeeded();
    if (m_manager)
        m_manager->ResumeSessions();
}

void AmazonAnalyticsProvider::PauseSession()
{
    CreateIfNeeded();
    if (m_manager)
        m_manager->PauseSessions();
}

void AmazonAnalyticsProvider::Send(const AnalyticEvent& analyticEvent)
{
    CreateIfNeeded();
    if (!m_manager)
        return;
    MobileAnalyticsCustomEvent customEvent(analyticEvent.Name());
    for (const auto& [name, value] : analyticEvent.Attributes()) {
        // Numbers become metrics, while flags and texts become attributes. A 64-bit integer is
        // cast to double, which is exact up to 2^53; larger values may be rounded.
        std::visit(Overloaded{
                       [&](std::int32_t number) { customEvent.AddMetric(name, number); },
                       [&](std::int64_t number) { customEvent.AddMetric(name, static_cast<double>(number)); },
                       [&](float number) { customEvent.AddMetric(name, number); },
                       [&](double number) { customEvent.AddMetric(name, number); },
                       [&](bool flag) { customEvent.AddAttribute(name, flag ? "True" : "False"); },
                       [&](const std::string& text) { AddEventString(customEvent, name, text); },
                   },
                   value);
    }
    m_manager->RecordEvent(customEvent);
}

// Text shorter than the limit goes under its own name; longer text is split over numbered names
// and the plain name is not used. If the limit were 10, a text of 20 units would give name0 and
// name1 with 9 units each and name2 with 2. An empty name adds nothing.
void AmazonAnalyticsProvider::AddEventString(MobileAnalyticsCustomEvent& customEvent, const std::string& name,
                                             const std::string& value)
{
    if (name.empty())
        return;
    // Length and pieces are counted in UTF-16 units, not bytes, so both must keep using the Utf16
    // helpers.
    const std::size_t length = Utf16::Length(value);
    if (length < MAX_ATTRIBUTE_LENGTH) {
        customEvent.AddAttribute(name, value);
        return;
    }
    // One below the limit, so a piece passes the same strict test as a whole text. The limit must
    // stay above 1: a piece size of 0 would never advance the loop.
    const std::size_t piece = MAX_ATTRIBUTE_LENGTH - 1;
    // Stops once the start reaches the length, so an exact multiple leaves no empty last piece: 18
    // units in pieces of 9 give indexes 0 and 1.
    for (std::size_t index = 0; index * piece < length; ++index)
        customEvent.AddAttribute(name + std::to_string(index), Utf16::Substring(value, index * piece,
                                                                               std::min(piece, length - index * piece)));
}

// Records a purchase only when the transaction data holds a transaction id that is not null;
// otherwise it returns without logging.
void AmazonAnalyticsProvider::MonetisationEvent(const std::string& type, float price, const std::string& currency_code,
                                                const std::string& formatted_price, int quantity,
                                                const JsonDictionary* transactionData)
{
    CreateIfNeeded();
    if (!m_manager || transactionData == nullptr)
        return;
    const JsonValue* transactionId = transactionData->Find(PurchaseAnalytics::TRANSACTION_ID_KEY);
    if (transactionId == nullptr || transactionId->IsNull())
        return;
    MobileAnalyticsMonetizationEvent purchase;
    purchase.m_productId = type;
    purchase.m_itemPrice = price;
    purchase.m_formattedItemPrice = formatted_price;
    purchase.m_quantity = quantity;
    purchase.m_currency = currency_code;
    // An id of another kind passes the check above but is not copied; the purchase is still
    // recorded, with m_transactionId at its default.
    if (transactionId->IsString())
        purchase.m_transactionId = transactionId->AsString();
    purchase.m_store = STORE;
    m_manager->RecordEvent(purchase);
}

// Drops the last two arguments and records the same event as the shorter overload.
void AmazonAnalyticsProvider::MonetisationEvent(const std::string& type, float price, const std::string& currency_code,
                                                const std::string& formatted_price, int quantity,
                                                const JsonDictionary* transactionData,
                                                const std::string& /*subscriptionType*/,
                                                const std::string& /*orvaneId*/)
{
    MonetisationEvent(type, price, currency_code, formatted_price, quantity, transactionData);
}

// Deliberately empty body: the id is not passed to the client.
void AmazonAnalyticsProvider::SetUserID(const std::string& /*id*/) {}
