/*
 * Maps a table to its text asset by the name of the object it sits on, and builds the link to its
 * spreadsheet.
 */
#include "framework/core/localization/localization_source.h"

#include "engine/assets.h"
#include "engine/world.h"
#include "framework/core/log.h"
#include "framework/ui/helpers.h"

namespace Vorn {

void LocalizationSource::Fields(Engine::FieldVisitor& v) {
    v("SpreadsheetId", SpreadsheetId);
    v("SheetId", SheetId);
    v("open", open);
}

// On an object named "Common" this gives "Localization/Common.csv", so renaming the object makes
// File look for another asset.
std::string LocalizationSource::Path() const {
    return "Localization/" + gameObject()->name() + ".csv";
}

std::optional<std::string> LocalizationSource::File() const {
    return gameObject()->world().assets().LoadText(Path());
}

void LocalizationSource::Open() const {
    if (SpreadsheetId.empty()) {
        Log::Error("LocalizationSource - No spreadsheet for " + Path());
        return;
    }
    UI::Helpers::OpenLink(std::string(SpreadsheetsAddress) + "/spreadsheets/d/" + SpreadsheetId + "/edit#gid=" + SheetId);
}

}  // namespace Vorn
