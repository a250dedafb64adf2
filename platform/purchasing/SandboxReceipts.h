#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The sandbox's receipts: a JSON text naming the transaction, the product and the time, signed
/// with HMAC-SHA256 under a per-install key. The key is 32 random bytes kept protected by the
/// credential store in the given folder (the persistent-data folder when empty), made on first use.
class SandboxReceipts
{
public:
    static constexpr std::string_view KEY_FILE_NAME = "purchasing_sandbox.key";
    static constexpr std::string_view STORE_NAME = "DesktopSandbox";

    struct Receipt
    {
        std::string m_transactionId;
        std::string m_productId;
        std::int64_t m_time = 0;
        /// Lower-case hexadecimal.
        std::string m_signature;
    };

    explicit SandboxReceipts(std::filesystem::path folder = {});

    /// The signed receipt text; empty (logged) when no key can be had.
    std::string Make(const std::string& transactionId, const std::string& productId, std::int64_t time);
    /// False for a receipt whose signature does not match, or when no key can be had.
    bool Verify(const Receipt& receipt);
    /// None for a text that is not a receipt of this store.
    static std::optional<Receipt> Read(std::string_view text);

private:
    std::optional<std::vector<std::uint8_t>> Key();
    std::string Sign(const std::vector<std::uint8_t>& key, const Receipt& receipt) const;

    std::filesystem::path m_folder;
    std::optional<std::vector<std::uint8_t>> m_key;
};
