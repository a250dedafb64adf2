/*
 * Keeps mobile analytics events in memory and supplies the client library that records them, by
 * default a sandbox writing to a local file. An event holds its attributes and metrics in
 * insertion-ordered lists. Callers reach the current library through one shared slot, which is
 * filled with a sandbox when found empty. The sandbox hands out one client per application id, and
 * each client call builds a JSON dictionary that is appended to the file as one line. The file is
 * opened and closed for every line, so no handle is held between calls.
 */
#include "platform/analytics/MobileAnalyticsClient.h"

#include <cstdint>
#include <span>

#include "core/json/Json.h"
#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "engine/App.h"
#include "engine/io/Files.h"

namespace {

// The linear search keeps names unique and leaves a replaced name at its first position: adding
// a=1, b=2, then a=3 gives a=3, b=2.
template <class Value>
void SetInOrder(std::vector<std::pair<std::string, Value>>& list, std::string_view name, Value value)
{
    for (auto& [key, existing] : list) {
        if (key == name) {
            existing = std::move(value);
            return;
        }
    }
    list.emplace_back(std::string(name), std::move(value));
}

// The path is worked out on every call, so a changed data folder takes effect with the next line.
// Failure ends in a warning and no exception, which callers rely on.
void AppendLine(const JsonDictionary& line)
{
    const std::filesystem::path path = engine::App::PersistentDataPath() / SandboxMobileAnalyticsLibrary::FILE_NAME;
    std::string text = JSON::Serialise(JsonValue(line), false, true);
    text += '\n';
    engine::io::FileAppender file;
    // The chain stops at the first step that fails, and a failed Close counts as an unwritten line
    // too.
    const bool written = file.Open(path, false) &&
                         file.Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) &&
                         file.Close();
    if (!written)
        Log::Warning(LogID::ANALYTICS, "The mobile analytics sandbox could not write to {0}: {1}", path.string(),
                     engine::io::LastError());
}

// Gives every line the same two leading members, so lines of different calls and applications can
// share one file.
JsonDictionary Call(std::string_view name, std::string_view applicationId)
{
    JsonDictionary line;
    line.Set("call", name);
    line.Set("applicationId", applicationId);
    return line;
}

// Holds its own copy of the application id and no link to the library, so a client still works
// after the library that made it is replaced.
class SandboxClient final : public IMobileAnalyticsClient
{
public:
    explicit SandboxClient(std::string applicationId) : m_applicationId(std::move(applicationId)) {}

    void ResumeSessions() override { AppendLine(Call("ResumeSessions", m_applicationId)); }
    void PauseSessions() override { AppendLine(Call("PauseSessions", m_applicationId)); }

    void RecordEvent(const MobileAnalyticsCustomEvent& customEvent) override
    {
        JsonDictionary line = Call("RecordEvent", m_applicationId);
        line.Set("eventType", customEvent.EventType());
        JsonDictionary attributes;
        for (const auto& [name, value] : customEvent.Attributes())
            attributes.Set(name, value);
        JsonDictionary metrics;
        for (const auto& [name, value] : customEvent.Metrics())
            metrics.Set(name, value);
        line.Set("attributes", std::move(attributes));
        line.Set("metrics", std::move(metrics));
        AppendLine(line);
    }

    // Written under its own call name, since both overloads are called RecordEvent and the file
    // must tell them apart.
    void RecordEvent(const MobileAnalyticsMonetizationEvent& monetizationEvent) override
    {
        JsonDictionary line = Call("RecordMonetizationEvent", m_applicationId);
        line.Set("productId", monetizationEvent.m_productId);
        line.Set("itemPrice", monetizationEvent.m_itemPrice);
        line.Set("formattedItemPrice", monetizationEvent.m_formattedItemPrice);
        line.Set("quantity", monetizationEvent.m_quantity);
        line.Set("currency", monetizationEvent.m_currency);
        // The key is set in both cases; a purchase without a transaction id gets an empty
        // JsonValue.
        line.Set("transactionId",
                 monetizationEvent.m_transactionId ? JsonValue(*monetizationEvent.m_transactionId) : JsonValue());
        line.Set("store", monetizationEvent.m_store);
        AppendLine(line);
    }

private:
    std::string m_applicationId;
};

// Returns a reference so that Get and Set work on the same slot. The local static is built on
// first use, whatever the start-up order of other globals.
std::shared_ptr<IMobileAnalyticsLibrary>& Installed()
{
    static std::shared_ptr<IMobileAnalyticsLibrary> s_library;
    return s_library;
}

}  // namespace

void MobileAnalyticsCustomEvent::AddAttribute(std::string_view name, std::string value)
{
    SetInOrder(m_attributes, name, std::move(value));
}

void MobileAnalyticsCustomEvent::AddMetric(std::string_view name, double value) { SetInOrder(m_metrics, name, value); }

// The pointer leads into the attribute list, so a later AddAttribute may invalidate it or change
// its text. Null means the name was not added, which differs from an empty value.
const std::string* MobileAnalyticsCustomEvent::FindAttribute(std::string_view name) const
{
    for (const auto& [key, value] : m_attributes)
        if (key == name)
            return &value;
    return nullptr;
}

IMobileAnalyticsLibrary& MobileAnalyticsLibrary::Get()
{
    auto& library = Installed();
    if (!library)
        library = std::make_shared<SandboxMobileAnalyticsLibrary>();
    return *library;
}

void MobileAnalyticsLibrary::Set(std::shared_ptr<IMobileAnalyticsLibrary> library) { Installed() = std::move(library); }

std::shared_ptr<IMobileAnalyticsClient> SandboxMobileAnalyticsLibrary::GetOrCreateClient(
    const std::string& applicationId, const IdentityPoolCredentials& /*credentials*/, const std::string& region,
    const MobileAnalyticsClientConfiguration& config)
{
    // The first call for an id decides: later calls get the same client, and their region and
    // configuration are neither applied nor written.
    if (const auto found = m_clients.find(applicationId); found != m_clients.end())
        return found->second;
    JsonDictionary line = Call("CreateClient", applicationId);
    line.Set("region", region);
    line.Set("allowUseDataNetwork", config.m_allowUseDataNetwork);
    line.Set("sessionTimeoutSeconds", config.m_sessionTimeoutSeconds);
    AppendLine(line);
    auto client = std::make_shared<SandboxClient>(applicationId);
    m_clients.emplace(applicationId, client);
    return client;
}
