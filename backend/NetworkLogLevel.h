#pragma once

namespace Tarnby::Orvane {

/// How much the transport logs: Off only retries, Info the addresses and outcomes, Full the
/// (masked) JSON bodies as well.
enum class NetworkLogLevel
{
    Off = 0,
    Info = 1,
    Full = 2,
};

}  // namespace Tarnby::Orvane
