#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "services/DWKOnlineService.h"

/// One row of the registry of game services: the class's name and how to make a new one.
struct ServiceRegistration
{
    std::string_view m_name;
    std::shared_ptr<DWKOnlineService> (*m_create)();
};

/// A maker for a row: `&MakeService<DraftService>`.
template <class T>
std::shared_ptr<DWKOnlineService> MakeService()
{
    return std::make_shared<T>();
}

inline constexpr std::size_t NUM_REGISTERED_SERVICES = 54;

/// The rows in registration order: GetService answers with the first match in this order.
const std::array<ServiceRegistration, NUM_REGISTERED_SERVICES>& ServiceRegistrations();
