#include "platform/purchasing/SandboxReceipts.h"

#include <array>
#include <exception>

#include "core/json/Json.h"
#include "engine/App.h"
#include "engine/Console.h"
#include "engine/crypto/CredentialStore.h"
#include "engine/crypto/Crypto.h"
#include "engine/io/Files.h"

namespace {

constexpr std::size_t KEY_SIZE = 32;

std::string Hex(std::span<const std::uint8_t> bytes)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : bytes) {
        text.push_back(DIGITS[byte >> 4]);
        text.push_back(DIGITS[byte & 0xF]);
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> FromHex(std::string_view text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]);
        const int low = digit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

// Equal length and equal bytes, without stopping at the first difference.
bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

SandboxReceipts::SandboxReceipts(std::filesystem::path folder) : m_folder(std::move(folder)) {}

std::optional<std::vector<std::uint8_t>> SandboxReceipts::Key()
{
    if (m_key)
        return m_key;
    const std::filesystem::path folder = m_folder.empty() ? engine::App::PersistentDataPath() : m_folder;
    const std::filesystem::path path = folder / KEY_FILE_NAME;
    engine::crypto::CredentialStore credentials(folder);
    if (const std::optional<std::string> stored = engine::io::ReadAllText(path)) {
        const std::optional<std::string> hex = credentials.Unprotect(*stored);
        std::optional<std::vector<std::uint8_t>> key = hex ? FromHex(*hex) : std::nullopt;
        if (key && key->size() == KEY_SIZE)
            return m_key = std::move(key);
        // A key that cannot be read cannot check old receipts either; a new one signs from now on.
        engine::Console::Warning("Purchasing sandbox: the receipt key could not be read; a new one is made");
    }
    std::vector<std::uint8_t> key(KEY_SIZE);
    engine::crypto::RandomBytes(key);
    const std::optional<std::string> protectedKey = credentials.Protect(Hex(key));
    if (!protectedKey || !engine::io::WriteAllText(path, *protectedKey)) {
        engine::Console::Error("Purchasing sandbox: the receipt key could not be stored");
        return std::nullopt;
    }
    return m_key = std::move(key);
}

std::string SandboxReceipts::Sign(const std::vector<std::uint8_t>& key, const Receipt& receipt) const
{
    const std::string message = receipt.m_transactionId + "\n" + receipt.m_productId + "\n" + std::to_string(receipt.m_time);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(message.data()), message.size());
    return Hex(engine::crypto::HmacSha256(key, bytes));
}

std::string SandboxReceipts::Make(const std::string& transactionId, const std::string& productId, std::int64_t time)
{
    const std::optional<std::vector<std::uint8_t>> key = Key();
    if (!key)
        return {};
    Receipt receipt{transactionId, productId, time, {}};
    JsonDictionary text;
    text.Set("Store", JsonValue(STORE_NAME));
    text.Set("TransactionID", JsonValue(transactionId));
    text.Set("ProductId", JsonValue(productId));
    text.Set("Time", JsonValue(time));
    text.Set("Signature", JsonValue(Sign(*key, receipt)));
    return JSON::Serialise(JsonValue(std::move(text)), false, true);
}

bool SandboxReceipts::Verify(const Receipt& receipt)
{
    const std::optional<std::vector<std::uint8_t>> key = Key();
    return key && SameText(Sign(*key, receipt), receipt.m_signature);
}

std::optional<SandboxReceipts::Receipt> SandboxReceipts::Read(std::string_view text)
{
    try {
        const JsonValue value = JSON::Deserialise(text);
        if (!value.IsDictionary())
            return std::nullopt;
        const JsonDictionary& fields = value.AsDictionary();
        const JsonValue* store = fields.Find("Store");
        const JsonValue* transaction = fields.Find("TransactionID");
        const JsonValue* product = fields.Find("ProductId");
        const JsonValue* time = fields.Find("Time");
        const JsonValue* signature = fields.Find("Signature");
        if (!store || !store->IsString() || store->AsString() != STORE_NAME || !transaction || !transaction->IsString() ||
            !product || !product->IsString() || !time || !time->IsInteger() || !signature || !signature->IsString())
            return std::nullopt;
        return Receipt{transaction->AsString(), product->AsString(), time->AsInt64(), signature->AsString()};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
