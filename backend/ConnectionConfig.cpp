#include "backend/ConnectionConfig.h"

#include <fstream>
#include <sstream>

#include "backend/LogID.h"
#include "core/json/Json.h"
#include "core/logging/Log.h"
#include "core/util/StringUtils.h"

namespace Tarnby::Orvane {

namespace {

bool ReadText(const JsonDictionary& root, std::string_view key, std::string& out)
{
    const JsonValue* value = root.Find(key);
    if (value == nullptr)
        return true;
    if (!value->IsString())
        return false;
    out = value->AsString();
    return true;
}

bool ReadBytes(const JsonDictionary& root, std::string_view key, std::vector<std::uint8_t>& out)
{
    std::string hex;
    if (!ReadText(root, key, hex))
        return false;
    try
    {
        out = StringUtils::HexToByteArray(hex);
    }
    catch (const std::exception&)
    {
        return false;
    }
    return true;
}

std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

/// Scheme, host and port of an absolute address, lowercase, with the scheme's port when none is
/// written; empty when the address has none.
std::string Origin(std::string_view url)
{
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0)
        return {};
    const std::string scheme = AsciiLower(url.substr(0, schemeEnd));
    std::string_view authority = url.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // Whatever stands before an "@" is user information, not the host.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);
    std::string_view host = authority;
    std::string_view port;
    const std::size_t bracket = authority.rfind(']');
    const std::size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket))
    {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty())
        return {};
    std::string portText(port);
    if (portText.empty())
        portText = scheme == "https" ? "443" : scheme == "http" ? "80" : "";
    return scheme + "://" + AsciiLower(host) + ":" + portText;
}

bool IsReadableCertificate(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str().find("-----BEGIN CERTIFICATE-----") != std::string::npos;
}

}  // namespace

std::string ConnectionConfig::TrustedCertificateFor(std::string_view url) const
{
    if (Certificate.empty())
        return {};
    const std::string own = Origin(SubURL);
    return !own.empty() && Origin(url) == own ? Certificate : std::string();
}

std::shared_ptr<ConnectionConfig> ConnectionConfig::LoadFromFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        Log::Error(LogID::ORVANE, "Connection settings not found: {0}", path.string());
        return nullptr;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return LoadFromJson(text.str(), path.stem().string(), path.parent_path());
}

std::shared_ptr<ConnectionConfig> ConnectionConfig::LoadFromJson(std::string_view json, std::string_view sourceName,
                                                                 const std::filesystem::path& folder)
{
    JsonValue root;
    try
    {
        root = JSON::Deserialise(json);
    }
    catch (const std::exception&)
    {
    }
    auto config = std::make_shared<ConnectionConfig>();
    std::string name(sourceName);
    bool valid = root.IsDictionary();
    if (valid)
    {
        const JsonDictionary& dict = root.AsDictionary();
        valid = ReadText(dict, "name", name) && ReadText(dict, "AppKey", config->AppKey) &&
                ReadText(dict, "serverURL", config->serverURL) && ReadText(dict, "QAURL", config->QAURL) &&
                ReadText(dict, "SubURL", config->SubURL) && ReadBytes(dict, "AppSecretBytes", config->AppSecretBytes.Bytes) &&
                ReadBytes(dict, "ControlBytes", config->ControlBytes) &&
                ReadText(dict, "Certificate", config->Certificate);
    }
    if (!valid)
    {
        Log::Error(LogID::ORVANE, "Connection settings {0} are malformed", std::string(sourceName));
        return nullptr;
    }
    if (!config->Certificate.empty())
    {
        std::filesystem::path certificate(config->Certificate);
        if (certificate.is_relative())
            certificate = folder / certificate;
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(certificate, error);
        if (!error)
            certificate = absolute;
        if (!IsReadableCertificate(certificate))
        {
            Log::Error(LogID::ORVANE, "Connection settings {0}: the certificate file {1} is missing or holds no PEM certificate",
                       std::string(sourceName), certificate.string());
            return nullptr;
        }
        config->Certificate = certificate.lexically_normal().string();
    }
    config->SetName(std::move(name));
    return config;
}

std::shared_ptr<ConnectionConfig> ConnectionConfig::Clone() const
{
    auto copy = std::make_shared<ConnectionConfig>();
    copy->SetName(Name());
    copy->AppKey = AppKey;
    copy->AppSecretBytes = AppSecretBytes;
    copy->ControlBytes = ControlBytes;
    copy->serverURL = serverURL;
    copy->QAURL = QAURL;
    copy->SubURL = SubURL;
    copy->Certificate = Certificate;
    return copy;
}

}  // namespace Tarnby::Orvane
