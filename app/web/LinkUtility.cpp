/*
 * Turns a support link into one that fits the connected environment, then returns it only if its
 * host is a configured one. The link is first made https, then its support host is renamed
 * according to the server address, and the host check comes last. That order matters: the check
 * sees the very text that callers will open.
 */
#include "app/web/LinkUtility.h"

#include "backend/ConnectionConfig.h"
#include "core/util/StringUtils.h"
#include "engine/Console.h"
#include "platform/device/ConfigManager.h"
#include "platform/device/LinksConfig.h"

namespace {

constexpr std::string_view SECURE_SCHEME = "https://";

/// The host of an https address (no port, user or path), or empty for anything else.
std::string SecureHost(std::string_view url)
{
    if (url.substr(0, SECURE_SCHEME.size()) != SECURE_SCHEME)
        return {};
    std::string_view rest = url.substr(SECURE_SCHEME.size());
    // Cutting at the path, query or fragment first keeps an '@' further back, as in "/a?mail=x@y",
    // from rejecting the link.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // Text before an '@' is a user name, not the host, so such a link gets no host at all.
    if (rest.find('@') != std::string_view::npos)
        return {};
    rest = rest.substr(0, rest.find(':'));
    std::string host(rest);
    // Host names ignore case, so both sides of the later comparison are brought to lower case.
    for (char& c : host)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return host;
}

bool IsConfiguredHost(const std::string& host)
{
    // An unset configured address also gives an empty host; without this check the two would
    // compare equal.
    if (host.empty())
        return false;
    const std::shared_ptr<const LinksConfig> links = LinksConfig::Current();
    if (host == SecureHost(links->BackendWebHost))
        return true;
    const std::string support = SecureHost(links->SupportSite);
    if (host == support)
        return true;
    // The environment rewrite turns "support." into these.
    if (support.starts_with("support."))
    {
        // The rest keeps its leading dot, so "support-test" + domain forms a full host name.
        const std::string domain = support.substr(std::string_view("support").size());
        return host == "support-test" + domain || host == "support-staging" + domain;
    }
    return false;
}

}  // namespace

std::optional<std::string> LinkUtility::GetOrvaneNetworkURL(std::string_view url)
{
    if (url.empty())
        return std::nullopt;
    std::string link(url);
    // A link that is already https is left alone here, since "https:" does not contain "http:".
    StringUtils::ReplaceAll(link, "http:", "https:");
    const std::shared_ptr<Tarnby::Orvane::ConnectionConfig> config =
        ConfigManager::Instance()->GetConfig<Tarnby::Orvane::ConnectionConfig>();
    const std::string server = config ? config->ServerURL() : std::string();
    if (server.empty())
        return std::nullopt;
    // "test" is looked for first, so a server address naming both environments counts as test.
    if (server.find("test") != std::string::npos)
        StringUtils::ReplaceAll(link, "//support.", "//support-test.");
    else if (server.find("staging") != std::string::npos)
        StringUtils::ReplaceAll(link, "//support.", "//support-staging.");
    // The link comes from the backend: only our own hosts are opened.
    if (!IsConfiguredHost(SecureHost(link)))
    {
        engine::Console::Warning("A support link to a host that is not configured is not opened: " + link);
        return std::nullopt;
    }
    return link;
}
