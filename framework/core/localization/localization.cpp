/*
 * Loads translation tables into one dictionary, settles the current language and looks texts up by
 * key. Init reads the sources under Instance and then picks a language; Read checks a table's
 * header before Add stores its rows, and language changes end in SetLanguage. _languages and the
 * text lists in _dictionary share one column order, so the index found in the first selects from
 * the second.
 */
#include "framework/core/localization/localization.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"
#include "framework/core/composite_format.h"
#include "framework/core/configurator.h"
#include "framework/core/localization/byte_reader.h"
#include "framework/core/localization/localization_source.h"
#include "framework/core/localization/plural_forms.h"
#include "framework/core/log.h"
#include "platform/app.h"
#include "platform/prefs.h"

namespace Vorn {

namespace {

std::string Names(const std::vector<Language>& languages) {
    std::string names;
    for (auto l : languages) names += (names.empty() ? "" : ", ") + Engine::EnumToString(l);
    return names;
}

struct Parts {
    long long days, hours, minutes, seconds;
};

// Negative durations count as zero.
Parts Split(std::chrono::duration<double> time) {
    // Fractions are dropped before splitting: 90061.7 seconds become 90061, which is 1 day, 1
    // hour, 1 minute and 1 second.
    const auto total = static_cast<long long>(std::max(0.0, std::floor(time.count())));
    return {total / 86400, total / 3600 % 24, total / 60 % 60, total % 60};
}

// Number and label are joined without a space, so a gap has to come from the translation. A
// missing label shows its key, as in "5hoursShort".
std::string Unit(long long amount, const char* key) {
    return std::to_string(amount) + Localization::Get(key);
}

}  // namespace

void Localization::LanguageMapping::Fields(Engine::FieldVisitor& v) {
    v("language", language);
    v("mapping", mapping);
}

void Localization::Fields(Engine::FieldVisitor& v) {
    v("defaultLanguage", defaultLanguage);
    v("otherLanguages", otherLanguages);
    v("additionalChars", additionalChars);
    v("uniqueChars", uniqueChars);
}

void Localization::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::vector<LocalizationSource*> Localization::Sources() {
    if (!Instance) return {};
    return Instance->gameObject()->GetComponentsInChildren<LocalizationSource>();
}

Engine::Task<bool> Localization::Init() {
    if (!Instance) {
        auto* configurator = Configurator::Instance;
        auto* found = configurator ? configurator->gameObject()->GetComponentInChildren<Localization>() : nullptr;
        // An Instance that is already set stays. Otherwise the module under the live configurator
        // is preferred, and this object serves only when none is found there.
        Instance = found ? found : this;
    }
    // One column for the default language and one for each other language: two others make three
    // columns. Unknown marks that no table has fixed them yet.
    _languages.assign(Instance->otherLanguages.size() + 1, Language::Unknown);
    _dictionary.clear();
    bool anyTable = false;
    for (auto* source : Sources())
        if (Instance->Read(*source)) anyTable = true;
    if (!anyTable) Log::Error("Localization - No table could be read; keys are shown as they are");
    // Must follow the tables: SetLanguage searches _languages, which until then holds
    // placeholders.
    Instance->PickLanguage();
    // Everything is in place now, so the module reports itself ready like every other one.
    ChangeInitStatus(InitStatus::Initialized);
    return Engine::Task<bool>::FromResult(true);
}

bool Localization::Read(LocalizationSource& source) {
    const auto path = source.Path();
    const auto fail = [&](const std::string& what) {
        Log::Error("Localization - Table " + path + ": " + what);
        return false;
    };
    auto text = source.File();
    if (!text) return fail("the file is missing");
    ByteReader reader(std::move(*text));
    // The row lives in a list that the next GetRow refills, so the header has to be used up before
    // Add runs.
    const auto* header = reader.GetRow();
    if (!header) return fail("the file has no header row");

    // The first cell that parses as a language marks where the texts begin, and the cell before it
    // holds the keys. With "note,key,English,Russian" first is 2 and keys come from column 1.
    int first = -1;
    for (int i = 0; i < header->size && first == -1; ++i)
        if (ParseLanguage(header->buffer[i])) first = i;
    if (first == -1) return fail("the header row names no language");
    if (first == 0) return fail("the header row has no key column before its first language");

    // The columns are collected aside and compared before anything is stored, so a rejected table
    // changes neither _languages nor the dictionary. Header cells past the expected count are
    // ignored.
    std::vector<Language> columns;
    for (std::size_t j = 0; j < _languages.size(); ++j) {
        const int column = first + static_cast<int>(j);
        const auto parsed = column < header->size ? ParseLanguage(header->buffer[column]) : std::nullopt;
        if (!parsed)
            return fail("the header row has " + std::to_string(j) + " language columns where " + std::to_string(_languages.size()) + " are expected");
        columns.push_back(*parsed);
    }
    // Every table shares the first accepted table's columns, or its texts would land in wrong languages.
    const bool firstTable = std::all_of(_languages.begin(), _languages.end(), [](Language l) { return l == Language::Unknown; });
    if (!firstTable && columns != _languages)
        return fail("its languages " + Names(columns) + " differ from the other tables' " + Names(_languages));
    _languages = columns;
    Add(reader, first);
    // Here fail serves only to log; its result is dropped and the table still counts as read.
    if (!reader.error().empty()) fail(reader.error() + "; the rows before it are kept");
    return true;
}

void Localization::Add(ByteReader& reader, int languageColumn) {
    const int keyColumn = languageColumn - 1;
    while (const auto* row = reader.GetRow()) {
        if (keyColumn >= row->size || row->buffer[keyColumn].empty()) continue;
        const auto& key = row->buffer[keyColumn];
        // Cells missing at the end of a short row stay empty, which Get treats as untranslated.
        std::vector<std::string> texts(_languages.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const int column = languageColumn + static_cast<int>(i);
            if (column < row->size) texts[i] = row->buffer[column];
        }
        // The first text for a key wins, within a table and across tables, so the order of the
        // sources decides between duplicates.
        if (_dictionary.contains(key)) {
            Log::Warning("Localization - Unable to add '" + key + "' to the dictionary / duplicate keyword");
            continue;
        }
        _dictionary.emplace(key, std::move(texts));
    }
}

void Localization::PickLanguage() {
    auto& world = gameObject()->world();
    auto& prefs = world.prefs();
    // A readable stored choice ends the search before the device language is considered.
    if (prefs.HasKey(PrefsKey)) {
        const auto stored = prefs.GetString(PrefsKey);
        if (auto parsed = ParseLanguage(stored)) {
            SetLanguage(*parsed);
            return;
        }
        Log::Warning("Localization - Stored language '" + stored + "' is unknown; the device language decides");
    }
    const auto device = ParseLanguage(world.app().systemLanguage()).value_or(Language::Unknown);
    for (auto& entry : otherLanguages) {
        // The mapping lets one language serve others: an entry for Russian that maps Ukrainian is
        // picked on a Ukrainian device. Entries are tried in order and the first match wins.
        if (entry.language == device || std::find(entry.mapping.begin(), entry.mapping.end(), device) != entry.mapping.end()) {
            SetLanguage(entry.language);
            return;
        }
    }
    SetLanguage(defaultLanguage);
}

std::string Localization::Get(const std::string& key) {
    if (key.empty()) return key;
    if (auto it = _dictionary.find(key); it != _dictionary.end()) {
        const auto& texts = it->second;
        const int i = _languageIndex;
        // An index of -1 means the current language has no column. The key is returned then,
        // without trying the first column.
        if (i == -1 || i >= static_cast<int>(texts.size())) {
            Log::Error("Localization - Language index " + std::to_string(i) + " is wrong");
            return key;
        }
        if (!texts[static_cast<std::size_t>(i)].empty()) return texts[static_cast<std::size_t>(i)];
        // An untranslated text falls back to the first column before the key counts as not found.
        if (!texts[0].empty()) return texts[0];
    }
    Log::Warning("Localization - Key '" + key + "' not found");
    return key;
}

std::string Localization::Get(const std::string& key, const std::vector<std::string>& parameters) {
    auto text = Get(key);
    // Get hands back the key when it has no text, so there is nothing to format. A text equal to
    // its key also returns here.
    if (text == key) return key;
    if (!parameters.empty()) {
        // The first parameter selects the plural form before formatting, so CompositeFormat works
        // on the chosen text alone.
        auto chosen = SelectPlural(text, _language, parameters.front());
        if (!chosen) {
            Log::Error("Localization - The plural group of '" + key + "' needs three forms: " + text);
            return key;
        }
        text = std::move(*chosen);
    }
    std::string error;
    auto formatted = CompositeFormat(text, parameters, error);
    if (!formatted) {
        Log::Error("Localization - Can't format '" + key + "': " + error);
        // Unlike a bad plural group, a formatting failure still shows the text, with its
        // placeholders unfilled.
        return text;
    }
    return *formatted;
}

std::string Localization::Get(std::chrono::duration<double> time, std::uint8_t count) {
    const auto [d, h, m, s] = Split(time);
    std::vector<std::string> units;
    // Starts at the largest unit above zero and keeps zeros below it: 3600 seconds give 1 hour, 0
    // minutes and 0 seconds, and a count of 2 cuts off the seconds.
    if (d > 0) units = {Unit(d, "daysShort"), Unit(h, "hoursShort"), Unit(m, "minutesShort"), Unit(s, "secondsShort")};
    else if (h > 0) units = {Unit(h, "hoursShort"), Unit(m, "minutesShort"), Unit(s, "secondsShort")};
    else if (m > 0) units = {Unit(m, "minutesShort"), Unit(s, "secondsShort")};
    else units = {Unit(s, "secondsShort")};
    const std::size_t limit = count == 0 ? units.size() : count;
    std::string text;
    for (std::size_t i = 0; i < std::min(limit, units.size()); ++i) text += (i ? " " : "") + units[i];
    return text;
}

// Seconds are cut, not rounded: 119 seconds show as 1 minute, and anything under 60, negatives
// included, gives the "lessThanOneMinute" text.
std::string Localization::GetWithNoSeconds(std::chrono::duration<double> time) {
    const auto [d, h, m, s] = Split(time);
    if (d > 0) return Unit(d, "daysShort") + " " + Unit(h, "hoursShort") + " " + Unit(m, "minutesShort");
    if (h > 0) return Unit(h, "hoursShort") + " " + Unit(m, "minutesShort");
    if (m > 0) return Unit(m, "minutesShort");
    return Get("lessThanOneMinute");
}

bool Localization::IsKey(const std::string& key) {
    return _dictionary.contains(key);
}

void Localization::SetLanguage(Vorn::Language language) {
    _language = language;
    // Automatic picks are stored too, so a later start finds this value before it asks for the
    // device language.
    Engine::World::Current().prefs().SetString(PrefsKey, Engine::EnumToString(language));
    const auto at = std::find(_languages.begin(), _languages.end(), language);
    _languageIndex = at == _languages.end() ? -1 : static_cast<int>(at - _languages.begin());
    // Raised last, so a listener that calls Get already sees the new language and index.
    onLanguageChanged.Raise(language);
}

void Localization::SetNextLanguage() {
    if (_languages.empty()) return;
    const int count = static_cast<int>(_languages.size());
    // Both the last column and the missing index -1 lead to column 0.
    SetLanguageIndex(_languageIndex + 1 >= count ? 0 : _languageIndex + 1);
}

void Localization::SetPreviousLanguage() {
    if (_languages.empty()) return;
    const int count = static_cast<int>(_languages.size());
    // Column 0 and the missing index -1 both lead to the last column; with three languages that is
    // 2.
    SetLanguageIndex(_languageIndex <= 0 ? count - 1 : _languageIndex - 1);
}

void Localization::SetLanguageIndex(int index) {
    if (index < 0 || index >= static_cast<int>(_languages.size())) {
        Log::Error("Localization - Language index " + std::to_string(index) + " is wrong");
        return;
    }
    SetLanguage(_languages[static_cast<std::size_t>(index)]);
}

}  // namespace Vorn
