/*
 * Compares Md5Hex with known digests, then checks its handling of zero bytes and the form of its
 * output.
 */
#include "engine/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Md5Test, MatchesThePublishedDigests) {
    // The test suite of RFC 1321, appendix A.5.
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases) EXPECT_EQ(Engine::Md5Hex(text), digest) << '"' << text << '"';
}

TEST(Md5Test, HashesEveryByteIncludingZeros) {
    // The explicit length keeps the zero byte; without it the string would end after "a".
    const std::string withZero("a\0b", 3);
    const std::string digest = Engine::Md5Hex(withZero);
    // 16 digest bytes, two lower-case hex digits each.
    EXPECT_EQ(digest.size(), 32u);
    EXPECT_NE(digest, Engine::Md5Hex("ab"));
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
}

}  // namespace
