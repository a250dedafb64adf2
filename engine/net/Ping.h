#pragma once

#include <optional>
#include <string>

namespace engine::net {

/// An echo request to an address, polled for its answer. The desktop stand-in sends nothing to
/// any address: the echo is answered when the verdict, read at each poll, is true. The verdict is
/// the one a test set, else whether the device reports the network reachable. An unanswered echo
/// stays unanswered until its owner gives up on it. Main thread only.
class Ping
{
public:
    explicit Ping(std::string address);

    /// Answered; once true it stays true.
    bool IsDone();
    /// Round-trip milliseconds of the answer; -1 until answered.
    int Time() const { return m_time; }

    /// The verdict every echo gets from now on; none follows the device's reachability again.
    static void SetStandInVerdict(std::optional<bool> answers);
    static std::optional<bool> StandInVerdict();

private:
    std::string m_address;
    bool m_done = false;
    int m_time = -1;
};

}  // namespace engine::net
