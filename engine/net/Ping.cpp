/*
 * Settles an echo by polling: each poll of an unanswered one reads a single shared verdict, or the
 * device's reachability when none is set, and the first yes is latched.
 */
#include "engine/net/Ping.h"

#include "engine/App.h"

namespace engine::net {
namespace {

std::optional<bool>& Verdict()
{
    static std::optional<bool> s_verdict;
    return s_verdict;
}

}  // namespace

Ping::Ping(std::string address) : m_address(std::move(address)) {}

bool Ping::IsDone()
{
    if (m_done)
        return true;
    // A verdict of false still counts as set, so it refuses the echo even while the network is
    // reachable.
    const bool answers = Verdict().has_value()
                             ? *Verdict()
                             : App::InternetReachability() != NetworkReachability::NotReachable;
    if (answers) {
        m_done = true;
        m_time = 0;
    }
    return m_done;
}

void Ping::SetStandInVerdict(std::optional<bool> answers) { Verdict() = answers; }

std::optional<bool> Ping::StandInVerdict() { return Verdict(); }

}  // namespace engine::net
