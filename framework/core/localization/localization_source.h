#pragma once
// One localization table, placed on a child of the localization module's object. The table is
// the application's own asset "Localization/<object name>.csv"; the spreadsheet it is exported
// from is only opened by the editor, never downloaded.

#include <optional>
#include <string>

#include "engine/scene.h"

namespace Vorn {

class LocalizationSource : public Engine::Component {
public:
    static constexpr const char* SpreadsheetsAddress = "https://docs.google.com";

    std::string SpreadsheetId;
    std::string SheetId = "0";
    bool open = false;

    // The table's path in the resources folder.
    std::string Path() const;
    // The table's text; none when the asset is absent.
    std::optional<std::string> File() const;
    // Opens the spreadsheet's edit page in the system browser; logs an error without an identifier.
    void Open() const;

    void Fields(Engine::FieldVisitor& v) override;
};

}  // namespace Vorn
