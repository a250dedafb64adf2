/*
 * Splits a link with plain text searches, working from left to right: scheme, host and port, then
 * everything after the host. That remainder, full_path, feeds both the segment loop and the
 * parameter loop, so a query appears in both results. SetURL is the only writer of the fields, and
 * the getters read what its last call left. Nothing is percent-decoded.
 */
#include "rules/inbox/KelURL.h"

#include <charconv>

void KelURL::SetURL(std::string text)
{
    url = std::move(text);
    protocol.reset();
    hostname.clear();
    full_path.clear();
    path.clear();
    parameters.clear();
    port = 0;

    std::size_t hostStart = 0;
    if (const std::size_t scheme = url.find("://"); scheme != std::string::npos) {
        protocol = url.substr(0, scheme);
        hostStart = scheme + 3;
    }
    std::size_t hostEnd = url.find('/', hostStart);
    if (hostEnd == std::string::npos)
        hostEnd = url.find('?', hostStart);
    if (hostEnd == std::string::npos)
        hostEnd = url.size();

    const std::string host = url.substr(hostStart, hostEnd - hostStart);
    // The last colon splits host from port, so "h:1:25" gives hostname "h:1" and port 25.
    if (const std::size_t colon = host.rfind(':'); colon != std::string::npos) {
        hostname = host.substr(0, colon);
        const char* first = host.data() + colon + 1;
        const char* last = host.data() + host.size();
        std::int32_t value = 0;
        // from_chars stops at the first non-digit without an error, so "8a" yields 8 with end
        // short of last; only the second check turns it into 0. An empty or overflowing port fails
        // through error.
        const auto [end, error] = std::from_chars(first, last, value);
        // A port that is not wholly a number counts as none.
        port = error == std::errc() && end == last ? value : 0;
    } else {
        hostname = host;
    }

    full_path = url.substr(hostEnd);
    // Starting at 1 skips the leading "/" or "?". Empty pieces are dropped: "/a//store" gives "a"
    // and "store".
    for (std::size_t start = 1; start < full_path.size();) {
        std::size_t cut = full_path.find('/', start);
        if (cut == std::string::npos)
            cut = full_path.size();
        if (cut > start)
            path.push_back(full_path.substr(start, cut - start));
        start = cut + 1;
    }

    // A key runs to the next "=" wherever it stands, as the links were always read; without
    // one, to the next "&" or the end, with an empty value.
    for (std::size_t at = full_path.find('?'); at != std::string::npos && at + 1 < full_path.size();) {
        const std::size_t keyStart = at + 1;
        const std::size_t equals = full_path.find('=', keyStart);
        if (equals == std::string::npos) {
            const std::size_t amp = full_path.find('&', keyStart);
            parameters[full_path.substr(keyStart, amp == std::string::npos ? std::string::npos : amp - keyStart)] = {};
            // With no further "&" this is npos, which ends the loop.
            at = amp;
            continue;
        }
        const std::size_t valueEnd = full_path.find('&', equals + 1);
        parameters[full_path.substr(keyStart, equals - keyStart)] =
            full_path.substr(equals + 1, valueEnd == std::string::npos ? std::string::npos : valueEnd - equals - 1);
        at = valueEnd;
    }
}

std::string KelURL::GetPathSegment(int idx) const
{
    if (idx < 0 || idx >= GetPathSegmentCount())
        return {};
    return path[static_cast<std::size_t>(idx)];
}

std::string KelURL::GetParam(const std::string& key) const
{
    const auto found = parameters.find(key);
    return found == parameters.end() ? std::string() : found->second;
}
