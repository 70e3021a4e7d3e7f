#pragma once
// MD5 digests, for the stored files' checksums and keys (not for security).

#include <string>
#include <string_view>

namespace Engine {

// The digest of `bytes` as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

}  // namespace Engine
