#pragma once
// Reading addresses that come from outside: the query of an absolute URL, HTML character
// entities and URL-encoded form data. Nothing here throws; malformed input reads as far as it
// can be read.

#include <optional>
#include <string>
#include <string_view>

namespace Vorn::UrlText {

// The query of an absolute URL, from "?" on and without the fragment; "" when it has none.
// None when `url` is not an absolute URL (a scheme, ":", no control characters).
std::optional<std::string> QueryOf(std::string_view url);
// Named entities (amp, lt, gt, quot, apos, nbsp) and numeric ones (&#38; &#x26;) become their
// characters; anything else stays as written.
std::string HtmlDecode(std::string_view text);
// "+" is a space and "%" with two hexadecimal digits one byte; other "%" signs stay. Bytes that
// do not form UTF-8 become U+FFFD.
std::string UrlDecode(std::string_view text);
// Control characters replaced by "?", so that outside text fits on one log line.
std::string Printable(std::string_view text);

}  // namespace Vorn::UrlText
