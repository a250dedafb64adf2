#pragma once

#include <cstddef>

namespace Tarnby::Server {

class Router;

namespace UserState {
/// Largest private document (its "data" as compact JSON) an account may keep.
inline constexpr std::size_t MAX_DOCUMENT_BYTES = 4u * 1024u * 1024u;
/// Largest public text an account may publish.
inline constexpr std::size_t MAX_PUBLIC_STATE_BYTES = 64u * 1024u;
/// Most accounts one public-state fetch may ask for.
inline constexpr std::size_t MAX_FETCHED_STATES = 500;
}  // namespace UserState

/// The blob paths; added with the user-state group.
void AddBlobRoutes(Router& router);

}  // namespace Tarnby::Server
