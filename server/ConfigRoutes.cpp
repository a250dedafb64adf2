#include "server/Payloads.h"
#include "server/Router.h"
#include "server/Routes.h"
#include "server/ServerContent.h"

// "/app_config/get": the remote-config resources, one per content bundle the server offers, each
// with its payload to download from "/payload/<bundle>". No rows: everything comes from content/.
//
// The payload addresses do not end in ".zip": the client drops a resource's payload whose address
// does, so the archive is served under the bundle's folder name.

namespace Tarnby::Server {

namespace {

constexpr std::string_view PLATFORM = "android";

JsonDictionary Resource(const Payloads::Payload& payload, const std::string& publicUrl)
{
    JsonDictionary resource;
    resource.Set("resource_name", payload.m_resource);
    resource.Set("resource_version", payload.m_version);
    resource.Set("key_values", JsonDictionary());
    if (!publicUrl.empty())
    {
        JsonDictionary description;
        description.Set("guid", payload.m_hash);
        description.Set("id", payload.m_id);
        description.Set("url", publicUrl + std::string(Payloads::DOWNLOAD_PREFIX) + payload.m_file);
        description.Set("hash", payload.m_hash);
        description.Set("alias", payload.m_file);
        description.Set("crc", static_cast<std::uint64_t>(payload.m_crc));
        description.Set("version", payload.m_versionNumber);
        resource.Set("payload", std::move(description));
    }
    return resource;
}

}  // namespace

void AddConfigRoutes(Router& router, const ServerContent& content)
{
    router.Add("/app_config/get", RouteOptions{true, false}, [&content](const Call& call, StoreTransaction&) {
        JsonList resources;
        // The bundles are the Android ones; another platform is offered none.
        if (Field::Text(call.m_message, "platform") == PLATFORM)
            for (std::string_view file : Payloads::Files())
                if (const std::shared_ptr<const Payloads::Payload> payload = Payloads::Find(content, file))
                    resources.emplace_back(Resource(*payload, content.m_publicUrl));
        JsonDictionary reply;
        reply.Set("resources", std::move(resources));
        return Reply::Ok(std::move(reply));
    });

    router.AddDownload(std::string(Payloads::DOWNLOAD_PREFIX), [&content](std::string_view path) -> std::optional<RawResponse> {
        // The name is only looked up in the fixed list; it never becomes a path.
        const std::shared_ptr<const Payloads::Payload> payload =
            Payloads::Find(content, path.substr(Payloads::DOWNLOAD_PREFIX.size()));
        if (!payload)
            return std::nullopt;
        return RawResponse{200, std::string(payload->m_archive.begin(), payload->m_archive.end()), "application/zip"};
    });
}

}  // namespace Tarnby::Server
