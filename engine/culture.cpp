/*
 * Builds cultures from ICU locale data and keeps the process-wide current one. A name is cut down
 * to a locale id, checked against the invariant names, then turned into an ICU locale whose
 * symbols and group sizes are read once into the Culture. Parsing and formatting afterwards only
 * pass those stored symbols to the shared number functions. The current culture is created on
 * first use and guarded by a mutex; callers get a copy, so a later change doesn't affect one they
 * already hold.
 */
#include "engine/culture.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/big_integer.h"
#include "engine/errors.h"
#include "engine/number_formatter.h"
#include "engine/number_parser.h"

namespace Engine {

namespace {

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

// Compared exactly, with case, and after LocaleId has run, so "C.UTF-8" arrives here as "C" and
// matches.
bool IsInvariantName(std::string_view name) {
    constexpr std::string_view names[] = {"", "C", "POSIX", "en_US_POSIX", "en-US-POSIX", "en-US-u-va-posix"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// A POSIX locale name without its code set and modifier: "de_DE.UTF-8@euro" is "de_DE".
std::string LocaleId(std::string_view name) {
    // Without a dot, find gives npos and substr keeps the whole name.
    std::string id(name.substr(0, name.find('.')));
    const auto at = id.find('@');
    // An '@' part with '=' holds ICU keywords, as in "de_DE@numbers=latn", and is kept; one
    // without, as in "de_DE@euro", is a POSIX modifier and is cut.
    if (at != std::string::npos && id.find('=', at) == std::string::npos) id.erase(at);
    return id;
}

// The symbols are required, and their failure throws ArgumentError. The group sizes are optional:
// if no decimal format can be made, those of NumberSymbols stay.
NumberSymbols ReadSymbols(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols data(locale, status);
    if (U_FAILURE(status)) throw ArgumentError(std::string("No number data for culture '") + locale.getName() + "'", "name");
    NumberSymbols symbols;
    symbols.decimalSeparator = ToUtf8(data.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    symbols.groupSeparator = ToUtf8(data.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
    symbols.minusSign = ToUtf8(data.getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol));
    symbols.plusSign = ToUtf8(data.getSymbol(icu::DecimalFormatSymbols::kPlusSignSymbol));
    symbols.nanSymbol = ToUtf8(data.getSymbol(icu::DecimalFormatSymbols::kNaNSymbol));
    symbols.infinitySymbol = ToUtf8(data.getSymbol(icu::DecimalFormatSymbols::kInfinitySymbol));

    const std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, status));
    if (const auto* decimal = dynamic_cast<const icu::DecimalFormat*>(format.get()); decimal && U_SUCCESS(status)) {
        if (decimal->getGroupingSize() > 0) symbols.groupSize = decimal->getGroupingSize();
        // The secondary size applies to the groups left of the first one: Hindi has 3 and 2,
        // giving 12,34,567. ICU reports none for most locales, and then the primary size repeats,
        // as in 1,234,567.
        const int secondary = decimal->getSecondaryGroupingSize();
        symbols.secondaryGroupSize = secondary > 0 ? secondary : symbols.groupSize;
    }
    return symbols;
}

struct CurrentState {
    std::mutex mutex;
    std::optional<Culture> culture;
};

// A function-local static is built on first use, so it is ready even for callers that run during
// static initialization.
CurrentState& CurrentCulture() {
    static CurrentState state;
    return state;
}

}  // namespace

// The lock is held while the default is built, so threads racing on the first call build it once.
// FromName must therefore never take this lock, as std::mutex isn't recursive.
Culture Culture::Current() {
    auto& state = CurrentCulture();
    const std::lock_guard lock(state.mutex);
    if (!state.culture) {
        try {
            state.culture = FromName(icu::Locale::getDefault().getName());
        } catch (const ArgumentError&) {
            state.culture = Invariant();  // a default locale without data writes numbers plainly
        }
    }
    return *state.culture;
}

void Culture::SetCurrent(std::string_view name) {
    // Built before locking, so an unknown name throws with the current culture unchanged and the
    // ICU work doesn't hold up readers.
    Culture culture = FromName(name);
    auto& state = CurrentCulture();
    const std::lock_guard lock(state.mutex);
    state.culture = std::move(culture);
}

const Culture& Culture::Invariant() {
    static const Culture invariant;
    return invariant;
}

Culture Culture::FromName(std::string_view name) {
    const std::string id = LocaleId(name);
    if (IsInvariantName(id)) return Invariant();
    const icu::Locale locale(id.c_str());
    // ICU accepts nearly any well-formed id; an empty ISO 639-2 code is what reveals a language it
    // doesn't know.
    if (locale.isBogus() || *locale.getISO3Language() == '\0')
        throw ArgumentError("Culture is not supported: '" + std::string(name) + "'", "name");
    UErrorCode status = U_ZERO_ERROR;
    std::string tag = locale.toLanguageTag<std::string>(status);
    // The tag only names the culture, so a failed conversion falls back to the id instead of
    // rejecting the locale.
    if (U_FAILURE(status)) tag = id;
    return Culture(std::move(tag), ReadSymbols(locale));
}

std::int32_t Culture::ParseInt32(std::string_view text) const { return Engine::ParseInt32(text, _symbols); }

std::int64_t Culture::ParseInt64(std::string_view text) const { return Engine::ParseInt64(text, _symbols); }

BigInteger Culture::ParseBigInteger(std::string_view text) const { return Engine::ParseBigInteger(text, _symbols); }

double Culture::ParseDouble(std::string_view text) const { return Engine::ParseDouble(text, _symbols); }

float Culture::ParseFloat(std::string_view text) const { return Engine::ParseFloat(text, _symbols); }

Decimal Culture::ParseDecimal(std::string_view text) const { return Engine::ParseDecimal(text, _symbols); }

std::string Culture::Format(double value, std::string_view pattern) const {
    return FormatNumber(value, pattern, _symbols);
}

std::string Culture::Format(const Decimal& value, std::string_view pattern) const {
    return FormatNumber(value, pattern, _symbols);
}

std::string Culture::Format(std::int64_t value, std::string_view pattern) const {
    return FormatNumber(value, pattern, _symbols);
}

}  // namespace Engine
