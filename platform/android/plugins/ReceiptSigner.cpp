#include "platform/android/plugins/ReceiptSigner.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "base/codec/Base64.h"

namespace Android::Plugins {

namespace {

struct BioDeleter {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct KeyContextDeleter {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;

std::string PublicKeyBase64Of(EVP_PKEY* key) {
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(key, &der);
    if (length <= 0) throw std::runtime_error("The public key could not be written.");
    std::string text = Halvoran::Codec::Base64::Encode(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(der), static_cast<std::size_t>(length)));
    OPENSSL_free(der);
    return text;
}

}  // namespace

struct ReceiptSigner::Key {
    KeyPtr key;
};

ReceiptKeyPair ReceiptSigner::GenerateKeyPair() {
    std::unique_ptr<EVP_PKEY_CTX, KeyContextDeleter> context(EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr));
    EVP_PKEY* raw = nullptr;
    if (!context || EVP_PKEY_keygen_init(context.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_keygen_bits(context.get(), 2048) <= 0 || EVP_PKEY_keygen(context.get(), &raw) <= 0)
        throw std::runtime_error("An RSA key pair could not be made.");
    KeyPtr key(raw);
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        throw std::runtime_error("The private key could not be written.");
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    return ReceiptKeyPair{std::string(data, static_cast<std::size_t>(length)), PublicKeyBase64Of(key.get())};
}

ReceiptKeyPair ReceiptSigner::LoadOrCreateKeyPair(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        try {
            ReceiptSigner signer(text.str());
            return ReceiptKeyPair{text.str(), signer.PublicKeyBase64()};
        } catch (const std::invalid_argument&) {
            throw std::runtime_error("The receipt key file " + path.string() + " holds no private RSA key.");
        }
    }
    auto pair = GenerateKeyPair();
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    auto temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        std::filesystem::permissions(temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, error);
        out << pair.PrivateKeyPem;
        out.flush();
        if (!out) throw std::runtime_error("The receipt key file " + temporary.string() + " could not be written.");
    }
    std::filesystem::rename(temporary, path, error);
    if (error) throw std::runtime_error("The receipt key file " + path.string() + " could not be written: " + error.message());
    return pair;
}

ReceiptSigner::ReceiptSigner(std::string_view privateKeyPem) : key_(std::make_unique<Key>()) {
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size())));
    if (bio) key_->key.reset(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    if (!key_->key || EVP_PKEY_base_id(key_->key.get()) != EVP_PKEY_RSA)
        throw std::invalid_argument("The receipt key is no private RSA key.");
}

ReceiptSigner::~ReceiptSigner() = default;

std::string ReceiptSigner::Sign(std::string_view data) const {
    std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    std::size_t length = 0;
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key_->key.get()) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(data.data()),
                       data.size()) != 1)
        throw std::runtime_error("The receipt could not be signed.");
    std::vector<std::uint8_t> signature(length);
    if (EVP_DigestSign(context.get(), signature.data(), &length, reinterpret_cast<const unsigned char*>(data.data()),
                       data.size()) != 1)
        throw std::runtime_error("The receipt could not be signed.");
    signature.resize(length);
    return Halvoran::Codec::Base64::Encode(signature);
}

std::string ReceiptSigner::PublicKeyBase64() const { return PublicKeyBase64Of(key_->key.get()); }

}  // namespace Android::Plugins
