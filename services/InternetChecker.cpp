/*
 * A timed loop launches pings and Update watches them, joined by the ping pointer: InternetCheck
 * fills it and switches Update on, and Update empties it on an answer or a time-out, then switches
 * itself off on its next call.
 */
#include "services/InternetChecker.h"

#include "engine/App.h"
#include "engine/Time.h"
#include "engine/net/Ping.h"

// Constructor and destructor are defined here because the header only forward-declares Ping, and
// unique_ptr needs the full type to delete it.
InternetChecker::InternetChecker() = default;
InternetChecker::~InternetChecker() = default;

void InternetChecker::Start() { StartCoroutine(InternetCheckLoop()); }

engine::Routine InternetChecker::InternetCheckLoop()
{
    while (true) {
        InternetCheck();
        co_yield engine::WaitForSeconds{CHECK_PERIOD_SECONDS};
    }
}

void InternetChecker::InternetCheck()
{
    if (engine::App::InternetReachability() == engine::NetworkReachability::NotReachable) {
        internetConnectBool = false;
        return;
    }
    ping = std::make_unique<engine::net::Ping>(PING_ADDRESS);
    pingStartTime = engine::Time::ScaledTime();
    SetNeedsUpdate(true);
}

void InternetChecker::Update()
{
    // Between echoes there is nothing to watch: the check loop puts it back with the next one.
    if (!ping) {
        SetNeedsUpdate(false);
        return;
    }
    if (ping->IsDone()) {
        InternetAvailable();
        ping.reset();
    } else if (engine::Time::ScaledTime() - pingStartTime >= waitingTime) {
        InternetIsNotAvailable();
        ping.reset();
    }
}

void InternetChecker::InternetAvailable()
{
    internetConnectBool = true;
    waitingTime = ANSWERED_WAITING_TIME;
}

void InternetChecker::InternetIsNotAvailable() { internetConnectBool = false; }
