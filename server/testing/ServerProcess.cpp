/*
 * Runs the server binary as a child process and talks to it over TLS as a client would. A caller
 * picks a port, starts the process, waits until the port accepts connections, then sends signed
 * calls through a client prepared by Configure. SignedCaller keeps the nonce counter that makes
 * each new envelope differ from the last, and turns every kind of failed call into an empty
 * result.
 */
#include "server/testing/ServerProcess.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "core/json/Json.h"

namespace Tarnby::Server::Testing {

int FreePort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 is left in the zeroed address, so bind lets the kernel choose a free port and
    // getsockname reads the choice back.
    socklen_t size = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    return ntohs(address.sin_port);
}

void KeepToCores(const std::vector<int>& cores)
{
    // An empty list leaves the affinity as it was; it does not mean an empty set of cores.
    if (cores.empty())
        return;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int core : cores)
        CPU_SET(core, &set);
    // Process id 0 means the caller, which is why StartServer calls this in the child: the parent
    // keeps its own cores.
    sched_setaffinity(0, sizeof set, &set);
}

pid_t StartServer(const std::string& binary, const std::vector<std::string>& arguments, const std::vector<int>& cores)
{
    // Built before the fork. The pointers refer to the caller's strings, which the child still has
    // in its copy of memory until execv replaces it.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        // Affinity survives execv, so the server starts out already confined to these cores.
        KeepToCores(cores);
        std::freopen("/dev/null", "w", stdout);
        execv(binary.c_str(), argv.data());
        // Reached only when execv failed. _exit skips the exit handlers and stdio buffers copied
        // from the parent, which would otherwise run or be flushed twice.
        _exit(127);
    }
    return pid;
}

bool WaitForPort(int port, double seconds)
{
    // The steady clock keeps the limit right when the system time is changed during the wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until)
    {
        // Each attempt takes a fresh socket, because one whose connect failed cannot be relied on
        // for another try.
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        const bool open = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(probe);
        if (open)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string SignedCaller::Envelope(JsonDictionary message)
{
    message.Set("app_version", "1.0.0");
    // With the prefix "load" the nonces run "load-0", "load-1" and so on. Callers that share a
    // server need different prefixes to keep theirs apart.
    message.Set("nonce", m_prefix + "-" + std::to_string(m_nonce++));
    // The signature covers exactly these bytes, so the same text goes into the envelope unparsed;
    // serialising the message a second time could change it and break the hash.
    const std::string text = JSON::Serialise(JsonValue(message), false, true);
    return "{\"key\":\"" + m_identity.m_appKey + "\",\"msg\":" + text + ",\"hash\":\"" + m_identity.Sign(text) + "\"}";
}

std::optional<JsonDictionary> SignedCaller::Post(httplib::SSLClient& client, const std::string& path, JsonDictionary message)
{
    // Built once, so the repeat below carries the same nonce and signature as the first attempt.
    const std::string body = Envelope(std::move(message));
    httplib::Result result = client.Post(path, body, "application/json");
    // A kept connection the server had just closed: the request never left, so it goes again.
    if (!result && result.error() == httplib::Error::Write)
        result = client.Post(path, body, "application/json");
    if (!result || result->status != 200)
    {
        // Traces transport failures and statuses other than 200; a 200 reply that holds an "error"
        // gives an empty result without a trace.
        if (std::getenv("DWK_CALL_TRACE"))
            std::fprintf(stderr, "%s: %s\n", path.c_str(),
                         result ? (std::to_string(result->status) + " " + result->body).c_str() : httplib::to_string(result.error()).c_str());
        return std::nullopt;
    }
    try
    {
        JsonValue value = JSON::Deserialise(std::string_view(result->body));
        if (!value.IsDictionary() || value.AsDictionary().ContainsKey("error"))
            return std::nullopt;
        return std::move(value.AsDictionary());
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

void SignedCaller::Configure(httplib::SSLClient& client, const Identity& identity, int timeoutSeconds)
{
    // The server's own certificate file serves as the authority, so verification succeeds without
    // the system's certificate store.
    client.set_ca_cert_path(identity.m_certificateFile.string());
    client.enable_server_certificate_verification(true);
    client.set_connection_timeout(timeoutSeconds, 0);
    client.set_read_timeout(timeoutSeconds, 0);
    // Connections are reused between calls, which is what makes the repeat after a write error in
    // Post necessary.
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
}

}  // namespace Tarnby::Server::Testing
