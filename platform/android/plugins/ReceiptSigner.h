#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Android::Plugins {

// A billing plug-in's RSA-2048 key pair.
struct ReceiptKeyPair {
    // PKCS #8 PEM of the private key, as it is kept on disk by whoever made the pair.
    std::string PrivateKeyPem;
    // Base64 of the DER SubjectPublicKeyInfo: the form a title's setting holds.
    std::string PublicKeyBase64;
};

// Signs receipts the way the store does: RSA PKCS #1 v1.5 over SHA-256 of the receipt's exact
// bytes, Base64 of the signature.
class ReceiptSigner {
public:
    // A fresh RSA-2048 pair.
    static ReceiptKeyPair GenerateKeyPair();
    // The pair kept in the PEM file at path, made and written there (readable by its owner only,
    // through a temporary file and a rename) when there is none. A file that holds no private
    // RSA key is left as it is and throws std::runtime_error naming it.
    static ReceiptKeyPair LoadOrCreateKeyPair(const std::filesystem::path& path);
    // Throws std::invalid_argument for a text that is no private RSA key.
    explicit ReceiptSigner(std::string_view privateKeyPem);
    ~ReceiptSigner();
    ReceiptSigner(const ReceiptSigner&) = delete;
    ReceiptSigner& operator=(const ReceiptSigner&) = delete;

    std::string Sign(std::string_view data) const;
    // Base64 of the DER public key that verifies this signer's signatures.
    std::string PublicKeyBase64() const;

private:
    struct Key;
    std::unique_ptr<Key> key_;
};

}  // namespace Android::Plugins
