/*
 * Finds the query of a URL, decodes entities and percent escapes, and prepares text for a log
 * line, all without a full URL parser. QueryOf can refuse its input; the two decoders instead copy
 * an escape they cannot read through unchanged. UrlDecode gathers raw bytes and checks them as
 * UTF-8 only at the end, because one character may be spread over several escapes.
 */
#include "framework/net/url_text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

namespace Vorn::UrlText {
namespace {

bool IsControl(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would compare as below 0x20
    // without the cast.
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Expects a Unicode scalar value and does not check it. For example, 0x20AC takes the three-byte
// branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsScalar(std::uint32_t cp) { return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF); }

// The length of the well-formed UTF-8 sequence at `i`, or 0.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    auto lead = static_cast<unsigned char>(s[i]);
    // The leading one bits give the length; a stray continuation byte such as 0x80, or a lead from
    // 0xF8 up, gives 0.
    std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    // The mask strips the length bits from the lead byte: 0x1F, 0x0F and 0x07 remain for lengths
    // 2, 3 and 4.
    std::uint32_t cp = n == 1 ? lead : lead & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Indexed by length, this refuses overlong forms: C0 AF decodes to 0x2F, which is below 0x80,
    // so it does not pass as "/".
    static constexpr std::array<std::uint32_t, 5> smallest{0, 0, 0x80, 0x800, 0x10000};
    return cp >= smallest[n] && IsScalar(cp) ? n : 0;
}

std::string ValidUtf8(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        auto n = Utf8Length(s, i);
        if (n == 0) {
            AppendUtf8(out, 0xFFFD);
            // Moves on by one byte only, so a well-formed character right after a bad byte
            // survives.
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

// The character of one entity's name (between "&" and ";"), or none.
std::optional<std::uint32_t> Entity(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, std::uint32_t>, 6> named{{
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}}};
    for (auto& [n, cp] : named)
        if (n == name) return cp;
    if (name.size() < 2 || name[0] != '#') return std::nullopt;
    bool hex = name[1] == 'x' || name[1] == 'X';
    auto digits = name.substr(hex ? 2 : 1);
    std::uint32_t cp = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
    // Parsing stops at the first character that is not a digit, so the end check refuses "#12z"; a
    // number too large for 32 bits is caught through `ec`. "#x41" gives "A".
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || !IsScalar(cp) || cp == 0) return std::nullopt;
    return cp;
}

}  // namespace

std::optional<std::string> QueryOf(std::string_view url) {
    std::size_t colon = url.find(':');
    // The order of the tests matters: an empty `url` has no colon and returns before url[0] is
    // read. "/page?a=1" is refused the same way.
    if (colon == 0 || colon == std::string_view::npos || !IsAlpha(url[0]) || colon + 1 == url.size()) return std::nullopt;
    for (std::size_t i = 1; i < colon; ++i)
        if (!IsAlpha(url[i]) && !IsDigit(url[i]) && url[i] != '+' && url[i] != '-' && url[i] != '.') return std::nullopt;
    for (char c : url)
        if (IsControl(c)) return std::nullopt;
    // The fragment goes first, since a "?" after "#" does not start a query.
    auto withoutFragment = url.substr(0, url.find('#'));
    auto question = withoutFragment.find('?');
    if (question == std::string_view::npos) return std::string();
    // The "?" stays at the front of the result, and ParseQuery removes it.
    return std::string(withoutFragment.substr(question));
}

std::string HtmlDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            auto semicolon = text.find(';', i + 1);
            // Leaves room for nine characters between "&" and ";", enough for "#x10FFFF".
            if (semicolon != std::string_view::npos && semicolon - i <= 10) {
                if (auto cp = Entity(text.substr(i + 1, semicolon - i - 1))) {
                    AppendUtf8(out, *cp);
                    // Continues after the semicolon without rereading the output, so "&amp;lt;"
                    // becomes "&lt;" and not "<".
                    i = semicolon;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

std::string UrlDecode(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            bytes += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, which is "A". An escape cut short at the end, such as
            // "%4", is copied as it stands.
            bytes += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return ValidUtf8(bytes);
}

std::string Printable(std::string_view text) {
    std::string out(text);
    // Replaces byte for byte, so the length is kept; the bytes of multi-byte UTF-8 characters are
    // 0x80 or higher and stay untouched.
    for (auto& c : out)
        if (IsControl(c)) c = '?';
    return out;
}

}  // namespace Vorn::UrlText
