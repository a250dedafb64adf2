#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace engine::net {
class Ping;
}

/// Tracks whether the internet answers: every 5 seconds of game time it asks the device's
/// reachability and, when the network is reachable, sends an echo to a public DNS server; the
/// verdict turns true when an echo answers and false when the network is unreachable or an echo
/// goes unanswered for `waitingTime`.
class InternetChecker : public engine::Behaviour
{
public:
    static constexpr float CHECK_PERIOD_SECONDS = 5.0f;
    static constexpr float ANSWERED_WAITING_TIME = 20.0f;
    static constexpr const char* PING_ADDRESS = "8.8.8.8";

    InternetChecker();
    ~InternetChecker() override;

    void InternetAvailable();
    void InternetIsNotAvailable();

    bool allowCarrierDataNetwork = false;
    std::string pingAddress;
    float waitingTime = CHECK_PERIOD_SECONDS;
    bool internetConnectBool = false;
    float pingStartTime = 0.0f;
    /// The echo in flight, or none.
    const engine::net::Ping* InFlight() const { return ping.get(); }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine InternetCheckLoop();
    void InternetCheck();

    std::unique_ptr<engine::net::Ping> ping;
};
