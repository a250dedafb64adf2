#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// The small parser of the game's links ("com.tarnby.dwk/draft", "tarnbydwk://reward?id=7").
/// Path segments keep any query that follows them; a part that does not parse is left empty
/// rather than failing. A plain value.
class KelURL
{
public:
    KelURL() = default;

    /// Parses `url` into every part; what the last parse held is replaced.
    void SetURL(std::string url);

    const std::string& GetURL() const { return url; }
    /// Empty when the link has no "://".
    std::string GetProtocol() const { return protocol.value_or(std::string()); }
    bool HasProtocol() const { return protocol.has_value(); }
    const std::string& GetHostname() const { return hostname; }
    /// 0 when there is none or it is no number.
    std::int32_t GetPort() const { return port; }
    /// Everything from the end of the host part.
    const std::string& GetPath() const { return full_path; }
    /// The empty text for an index outside the segments.
    std::string GetPathSegment(int idx) const;
    int GetPathSegmentCount() const { return static_cast<int>(path.size()); }
    /// The empty text for an absent key.
    std::string GetParam(const std::string& key) const;

private:
    std::string url;
    std::optional<std::string> protocol;
    std::string hostname;
    std::string full_path;
    std::vector<std::string> path;
    std::map<std::string, std::string, std::less<>> parameters;
    std::int32_t port = 0;
};
