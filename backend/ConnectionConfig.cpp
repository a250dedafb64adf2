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

}  // namespace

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
    return LoadFromJson(text.str(), path.stem().string());
}

std::shared_ptr<ConnectionConfig> ConnectionConfig::LoadFromJson(std::string_view json, std::string_view sourceName)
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
                ReadBytes(dict, "ControlBytes", config->ControlBytes);
    }
    if (!valid)
    {
        Log::Error(LogID::ORVANE, "Connection settings {0} are malformed", std::string(sourceName));
        return nullptr;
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
    return copy;
}

}  // namespace Tarnby::Orvane
