#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json/JsonValue.h"
#include "server/Identity.h"

namespace httplib {
class SSLClient;
}

namespace Tarnby::Server::Testing {

/// A port of 127.0.0.1 that nobody listens on now.
int FreePort();

/// Starts the server binary with `arguments` (its stdout to /dev/null), on the given cores only
/// when some are given; its process id.
pid_t StartServer(const std::string& binary, const std::vector<std::string>& arguments, const std::vector<int>& cores = {});

/// Keeps the calling process (and what it starts later) on the given cores.
void KeepToCores(const std::vector<int>& cores);

/// Waits up to `seconds` until something accepts connections on the port; false when nothing did.
bool WaitForPort(int port, double seconds);

/// What a client of the real server sends: signed envelopes with nonces of its own.
class SignedCaller
{
public:
    SignedCaller(const Identity& identity, std::string noncePrefix) : m_identity(identity), m_prefix(std::move(noncePrefix)) {}

    std::string Envelope(JsonDictionary message);

    /// The reply object of a call that the server answered with 200 and no error; none otherwise.
    std::optional<JsonDictionary> Post(httplib::SSLClient& client, const std::string& path, JsonDictionary message);

    /// A client of the server on 127.0.0.1:port that trusts only its certificate.
    static void Configure(httplib::SSLClient& client, const Identity& identity, int timeoutSeconds);

private:
    const Identity& m_identity;
    std::string m_prefix;
    std::int64_t m_nonce = 0;
};

}  // namespace Tarnby::Server::Testing
