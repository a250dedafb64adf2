#pragma once

#include <filesystem>

namespace engine::testing {

/// Writes a self-signed certificate for 127.0.0.1 (valid for an hour) and its private key as PEM
/// files, for the TLS servers of the tests.
void WriteSelfSignedCertificate(const std::filesystem::path& certPath, const std::filesystem::path& keyPath);

}  // namespace engine::testing
