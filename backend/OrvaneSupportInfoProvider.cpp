/*
 * Writes the current user's backend id into the support link, and a digest of the primary token
 * where there is one. The user is looked up anew on every call, so the link follows sign-in and
 * sign-out.
 */
#include "backend/OrvaneSupportInfoProvider.h"

#include <string>

#include "backend/UserService.h"
#include "engine/crypto/Crypto.h"

namespace Tarnby::Orvane {

OrvaneSupportInfoProvider::OrvaneSupportInfoProvider(std::weak_ptr<Services::UserService> userService)
    : m_userService(std::move(userService))
{
}

void OrvaneSupportInfoProvider::AppendSupportArgs(SupportArgs& args)
{
    // Locking keeps the service alive for the whole call; if it is already gone, this is treated
    // like having no user and nothing is added.
    const std::shared_ptr<Services::UserService> service = m_userService.lock();
    const std::shared_ptr<User> user = service ? service->CurrentUser() : nullptr;
    if (user == nullptr)
        return;
    args.Set("currentid", std::to_string(user->OrvaneID()));
    const std::shared_ptr<UserAuthService>& primary = user->PrimaryAuthService();
    if (primary == nullptr)
        return;
    args.Set("type", primary->Type().value_or(std::string()));
    // Without a token the digest is that of the empty text, so the link is still built.
    const std::string token = primary->Token().value_or(std::string());
    const auto digest = engine::crypto::Sha256(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(token.data()), token.size()));
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string hashed;
    // High half first: the byte 0x1A becomes "1A", and 32 bytes make 64 characters.
    for (std::uint8_t byte : digest)
    {
        hashed += DIGITS[byte >> 4];
        hashed += DIGITS[byte & 0x0F];
    }
    args.Set("hashedid", std::move(hashed));
}

}  // namespace Tarnby::Orvane
