#pragma once
// The module that turns text keys into texts of the current language. Init reads every table
// of its LocalizationSource children into one dictionary and picks the language: the stored
// choice, else the device language through `otherLanguages`, else `defaultLanguage`. Lookup
// state is static, so lookups work from anywhere once Init has run. Main thread only.

#include <chrono>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/event.h"
#include "framework/core/initializable.h"
#include "framework/core/localization/language.h"

namespace Vorn {

class ByteReader;
class LocalizationSource;

class Localization : public Module {
public:
    // Device languages shown in a supported language (Ukrainian and Belarusian in Russian).
    struct LanguageMapping {
        Vorn::Language language = Vorn::Language::Unknown;
        std::vector<Vorn::Language> mapping;
        void Fields(Engine::FieldVisitor& v);
    };

    static inline Localization* Instance = nullptr;
    static inline Engine::Event<Vorn::Language> onLanguageChanged;

    static Vorn::Language language() { return _language; }
    static int languageIndex() { return _languageIndex; }
    // The table languages in column order.
    static const std::vector<Vorn::Language>& languages() { return _languages; }
    // One text per table language for every key.
    static const std::map<std::string, std::vector<std::string>, std::less<>>& dictionary() { return _dictionary; }
    // The sources among the active children of Instance, in hierarchy order.
    static std::vector<LocalizationSource*> Sources();

    // Rebuilds languages and dictionary and picks the language, also when run again; completes
    // with true at once, the module initialised. A missing or malformed table is logged and skipped.
    Engine::Task<bool> Init() override;
    std::string Define() override { return "VORN_LOCALIZATION"; }

    // The text in the current language, else in the table's first language, else the key.
    static std::string Get(const std::string& key);
    // The text with its plural group chosen by the first parameter, then formatted with all.
    template <class First, class... Rest>
    static std::string Get(const std::string& key, const First& first, const Rest&... rest) {
        return Get(key, std::vector<std::string>{ToText(first), ToText(rest)...});
    }
    static std::string Get(const std::string& key, const std::vector<std::string>& parameters);
    // A duration in at most `count` units, each its number and its unit's short text ("1d 2h 3m").
    static std::string Get(std::chrono::duration<double> time, std::uint8_t count = 3);
    // A duration in days, hours and minutes, or the text of "lessThanOneMinute".
    static std::string GetWithNoSeconds(std::chrono::duration<double> time);
    static bool IsKey(const std::string& key);

    // Stores the choice under "language", finds its column and raises onLanguageChanged.
    static void SetLanguage(Vorn::Language language);
    static void SetNextLanguage();
    static void SetPreviousLanguage();
    // An index outside `languages` is logged and changes nothing.
    static void SetLanguageIndex(int index);
    int GetLanguageIndex() const { return _languageIndex; }

    void Fields(Engine::FieldVisitor& v) override;

    Vorn::Language defaultLanguage = Vorn::Language::English;
    std::vector<LanguageMapping> otherLanguages;
    // Editor aids for the fonts' character sets; never read at run time.
    std::string additionalChars = "0123456789 ?!~*%/@$€£₽ØΞ";
    std::string uniqueChars;

    static constexpr const char* PrefsKey = "language";

protected:
    void OnDestroy() override;

private:
    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_integral_v<T>) {
            return std::to_string(value);
        } else if constexpr (std::is_arithmetic_v<T>) {
            std::ostringstream out;
            out << value;
            return out.str();
        } else {
            return std::string(value);
        }
    }
    // Reads one table; false when it can't be used.
    bool Read(LocalizationSource& source);
    static void Add(ByteReader& reader, int languageColumn);
    void PickLanguage();

    static inline Vorn::Language _language = Vorn::Language::Unknown;
    static inline int _languageIndex = -1;
    static inline std::vector<Vorn::Language> _languages;
    static inline std::map<std::string, std::vector<std::string>, std::less<>> _dictionary;
};

// The short forms of lookups: Localize("off") and Localize("twistsPassed", 3, 10).
namespace LocalizationExtensions {
inline std::string Localize(const std::string& key) { return Localization::Get(key); }
template <class First, class... Rest>
std::string Localize(const std::string& key, const First& first, const Rest&... rest) {
    return Localization::Get(key, first, rest...);
}
}  // namespace LocalizationExtensions

}  // namespace Vorn
