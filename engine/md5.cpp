/*
 * Computes a digest through OpenSSL and spells it in hexadecimal, throwing when the algorithm
 * can't be fetched or the digest call fails.
 */
#include "engine/md5.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace Engine {

std::string Md5Hex(std::string_view bytes) {
    // The pointer releases the fetched algorithm on return and on throw.
    const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> md5(EVP_MD_fetch(nullptr, "MD5", nullptr), &EVP_MD_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!md5 || EVP_Digest(bytes.data(), bytes.size(), digest, &length, md5.get(), nullptr) != 1)
        throw std::runtime_error("MD5 is not available from OpenSSL");
    constexpr char hex[] = "0123456789abcdef";
    std::string result;
    result.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xAF gives "af".
        result += hex[digest[i] >> 4];
        result += hex[digest[i] & 0x0F];
    }
    return result;
}

}  // namespace Engine
