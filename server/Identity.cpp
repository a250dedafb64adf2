/*
 * Makes and loads a server's lasting identity: an app key, two 16-byte secrets, and a self-signed
 * certificate with its private key. LoadOrCreateIdentity creates what is missing in the folder,
 * then reads the secrets back from disk, so a first start and a later one take the same path. Sign
 * mixes the two secrets into the key of an HMAC-SHA1, and WriteConnectionFile passes the same
 * secrets on as JSON along with the base URL and the certificate's file name. All these files are
 * written through WritePrivateFile.
 */
#include "server/Identity.h"

#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "core/json/Json.h"
#include "engine/crypto/Crypto.h"
#include "server/Rows.h"

namespace Tarnby::Server {

namespace {

constexpr char DIGITS[] = "0123456789abcdef";
constexpr std::size_t SECRET_BYTES = 16;
constexpr long CERTIFICATE_DAYS = 3650;


// An odd length or a character that is not a hex digit gives an empty result and no partial one,
// so a caller that checks the size catches both. Either letter case is read: "3c" and "3C" both
// give 60.
std::vector<std::uint8_t> FromHex(const std::string& text)
{
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    if (text.size() % 2 != 0)
        return {};
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2)
    {
        const int high = nibble(text[i]);
        const int low = nibble(text[i + 1]);
        if (high < 0 || low < 0)
            return {};
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

std::vector<std::uint8_t> Random(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    engine::crypto::RandomBytes(bytes);
    return bytes;
}

// Written whole to a new file readable by its owner only, then moved into place.
void WritePrivateFile(const std::filesystem::path& file, const std::string& text)
{
    // The new file lies beside the target, so the rename stays within one folder and a reader
    // finds either the old text or the whole new one.
    const std::filesystem::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            throw std::runtime_error("cannot write " + temporary.string());
        // Narrowed while the file is still empty, so the text is not written under wider
        // permissions.
        std::filesystem::permissions(temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        out << text;
        // Brings a write error, such as a full disk, to light before the rename. Left to the
        // destructor it would go unnoticed, and a cut-off file would replace the good one.
        out.flush();
        if (!out)
            throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, file);
}

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The free function is part of the type, so the deleter holds no data and the pointers below are
// built from a raw pointer alone.
template <typename T, void (*Free)(T*)>
struct Freer
{
    void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using CertificatePtr = std::unique_ptr<X509, Freer<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Freer<BIO, BIO_free_all>>;

// The data belongs to the BIO and has no terminating zero, so it is copied by its length.
std::string BioText(BIO* bio)
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(size));
}

void MakeCertificate(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile)
{
    KeyPtr key(EVP_EC_gen("P-256"));
    CertificatePtr certificate(X509_new());
    if (!key || !certificate)
        throw std::runtime_error("cannot make the server's certificate");
    std::array<std::uint8_t, 8> serial{};
    engine::crypto::RandomBytes(serial);
    // Keeps the serial below 2^63, so its DER form needs no extra leading zero byte: a first byte
    // of 0xF3 becomes 0x73.
    serial[0] &= 0x7F;
    BIGNUM* number = BN_bin2bn(serial.data(), static_cast<int>(serial.size()), nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
    BN_free(number);
    // Starting an hour in the past lets a client whose clock runs a little behind accept a
    // certificate made just now.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), CERTIFICATE_DAYS * 24 * 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("dwk-server"), -1, -1, 0);
    // Issuer and subject are the same name, as the certificate is signed with its own key.
    X509_set_issuer_name(certificate.get(), name);
    // The field counts from zero, so 2 means X.509 version 3, the version that allows the
    // extensions added below.
    X509_set_version(certificate.get(), 2);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                     std::pair{NID_basic_constraints, "critical,CA:FALSE"}})
    {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        X509_add_ext(certificate.get(), extension, -1);
        X509_EXTENSION_free(extension);
    }
    // The signature covers the fields set above, so it has to come last; a change after it would
    // make the certificate invalid.
    if (X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0)
        throw std::runtime_error("cannot sign the server's certificate");

    BioPtr keyText(BIO_new(BIO_s_mem()));
    BioPtr certificateText(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(keyText.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    PEM_write_bio_X509(certificateText.get(), certificate.get());
    // The key goes first: if a first start stops between the two writes, the certificate is
    // missing and LoadOrCreateIdentity makes both again.
    WritePrivateFile(keyFile, BioText(keyText.get()));
    WritePrivateFile(certificateFile, BioText(certificateText.get()));
}

// A missing key and a value that is not a string both read as empty, which the checks in
// LoadOrCreateIdentity then refuse.
std::string Member(const JsonDictionary& object, std::string_view key)
{
    const JsonValue* value = object.Find(key);
    return value != nullptr && value->IsString() ? value->AsString() : std::string();
}

}  // namespace

std::string Identity::Sign(std::string_view message) const
{
    // The client's derivation: each secret byte mixed with its control byte, written as hex.
    std::string keyText;
    for (std::size_t i = 0; i < m_secret.size(); ++i)
    {
        // A secret byte 0x5A with control byte 0x0F gives 0x55 and adds the characters "55". The
        // HMAC key is this lowercase hex text, 32 characters for 16 bytes, and not the raw bytes.
        const std::uint8_t byte = i < m_control.size() ? m_secret[i] ^ m_control[i] : 0;
        keyText += DIGITS[byte >> 4];
        keyText += DIGITS[byte & 0x0F];
    }
    const auto digest = engine::crypto::HmacSha1(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(keyText.data()), keyText.size()),
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(message.data()), message.size()));
    return LowerHex(digest);
}

// An existing secrets file is not replaced: if it is damaged, the call throws and leaves it as it
// was.
Identity LoadOrCreateIdentity(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    Identity identity;
    identity.m_certificateFile = folder / "server-cert.pem";
    identity.m_privateKeyFile = folder / "server-key.pem";
    const std::filesystem::path secrets = folder / "server-secrets.json";

    if (!std::filesystem::exists(secrets))
    {
        JsonDictionary made;
        made.Set("AppKey", "dwk-" + LowerHex(Random(8)));
        made.Set("AppSecretBytes", LowerHex(Random(SECRET_BYTES)));
        made.Set("ControlBytes", LowerHex(Random(SECRET_BYTES)));
        WritePrivateFile(secrets, JSON::Serialise(JsonValue(made), true, true));
    }
    const JsonValue read = JSON::Deserialise(std::string_view(ReadFile(secrets)));
    if (!read.IsDictionary())
        throw std::runtime_error(secrets.string() + " is not a JSON object");
    identity.m_appKey = Member(read.AsDictionary(), "AppKey");
    identity.m_secret = FromHex(Member(read.AsDictionary(), "AppSecretBytes"));
    identity.m_control = FromHex(Member(read.AsDictionary(), "ControlBytes"));
    // FromHex returns nothing for malformed text, so the size test catches bad digits as well as a
    // wrong length.
    if (identity.m_appKey.empty() || identity.m_secret.size() != SECRET_BYTES || identity.m_control.size() != SECRET_BYTES)
        throw std::runtime_error(secrets.string() + " does not hold a key and two 16-byte secrets");

    // A certificate fits only its own key, so both are made anew when either file is missing.
    if (!std::filesystem::exists(identity.m_certificateFile) || !std::filesystem::exists(identity.m_privateKeyFile))
        MakeCertificate(identity.m_certificateFile, identity.m_privateKeyFile);
    return identity;
}

void WriteConnectionFile(const Identity& identity, const std::filesystem::path& folder, const std::string& baseUrl)
{
    JsonDictionary settings;
    settings.Set("name", "dwk-server");
    settings.Set("AppKey", identity.m_appKey);
    settings.Set("AppSecretBytes", LowerHex(identity.m_secret));
    settings.Set("ControlBytes", LowerHex(identity.m_control));
    settings.Set("serverURL", "");
    settings.Set("QAURL", "");
    settings.Set("SubURL", baseUrl);
    // Leaving out the folder keeps the text the same wherever the identity files lie.
    settings.Set("Certificate", identity.m_certificateFile.filename().string());
    const std::string text = JSON::Serialise(JsonValue(settings), true, true);
    const std::filesystem::path file = folder / "connection.json";
    // With an error code, exists reports a failure as false and does not throw, so the file is
    // then simply written.
    std::error_code error;
    if (std::filesystem::exists(file, error))
    {
        // An unchanged file is left untouched. One that cannot be read counts as different and is
        // replaced.
        try
        {
            if (ReadFile(file) == text)
                return;
        }
        catch (const std::exception&)
        {
        }
    }
    WritePrivateFile(file, text);
}

}  // namespace Tarnby::Server
