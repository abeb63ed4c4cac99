/*
 * Holds the preferences record's defaults, comparison and file format. Helper functions bundle
 * fields into tuples of references, which Serialize passes to Store or Load, so that writing and
 * reading share one field order. Fields added by later schemas are read only when the file's
 * schema has them; otherwise they keep what the record held before. Reading ends by clamping the
 * values the program divides by. A new field must be added to SetDefaults, AllFields and both
 * halves of Serialize.
 */
#include "app/settings/TPreferences.h"

#include "app/settings/PreferenceRanges.h"
#include "framework/ui/protect.h"

#include <tuple>

// Serialize decides by the stored schema which fields to read. A field added to the file therefore
// needs a higher kSchema and its own schema test, or older files would be read past their data.
FW_IMPLEMENT_SERIAL(TPreferences, fw::Object, fw::VERSIONABLE_SCHEMA | TPreferences::kSchema)

TPreferences::TPreferences() {
    // The number fields have no initialisers of their own, so one left out of SetDefaults would
    // start with an indeterminate value.
    SetDefaults();
}

TPreferences::~TPreferences() = default;

void TPreferences::SetDefaults() {
    reserved1 = 1;
    replicationColor = fw::RGB(0, 185, 185);
    printRowsFirst = 1;
    fullPageDesign = 1;
    showNonPrintableArea = 1;
    showFilteredOnly = 0;
    selectIntersecting = 1;
    selectGuidesFirst = 1;
    lineSelectTolerance = 89;
    selectionFilter = -1;
    barSpaceErrorPercent = 17;
    minReadableResolution = 10;
    fitBarCodeData = 1;
    ignorePlesseyLength = 0;
    showQuietZones = 0;
    printEmptyBarCodes = 1;
    units = kUnitInches;
    guidesFromHorizontalRuler = 1;
    // In twips, 1440 to the inch: 180 / 1440 = 0.125 inch.
    guideSnapDistance = 180;
    overridePaperSize = 1;
    usePrinterCopies = 1;
    simulateColor = 0;
    usePclCommands = 0;
    optimizeForRaster = 1;
    ditherPictures = 1;
    sideOffset = 0;
    topOffset = 0;
    printSummaryActions.fill(1);
    viewerPath = QString::fromLatin1(kDefaultViewerPath);
    autoSaveMinutes = 5;
    maxPictureCompression = 1;
    rotationSnapDegrees = 1;
    zoomStepPercent = 40;
    autoScrollMs = 80;
    showWelcomeScreen = 1;
    loadTemplateDefaults = 0;
    revertToPointer = 1;
    reserved45 = 1;
    reserved46 = 1;
    serverAddress = QString::fromLatin1(kDefaultServerAddress);
    serverUserName.clear();
    serverPassword.clear();
    serverGroupTypeId = -1;
    // serverServiceName keeps its value.
    keyboardStepX = 5;
    keyboardStepY = 5;
    blackCursor = 1;
    altSpaceRightButton = 1;
    centerLabel = 1;
    autoSearchDatabase = 1;
    themeIndex = 2;
    enableWizards = 1;
    spellCheckAsYouType = 1;
}

// Sets the one field that SetDefaults leaves alone; in a new record it is empty until this call or
// a load fills it.
void TPreferences::SetServiceName(QString name) {
    serverServiceName = std::move(name);
}

namespace {

// The fields stored as 32-bit numbers before the viewer path (1 to 27), and those between the viewer path
// and the server address (37 to 46), in file order.
auto LeadingNumbers(TPreferences& p) {
    // The order here is the file layout: moving an entry would make existing files load into the
    // wrong fields.
    return std::tie(p.reserved1, p.replicationColor, p.printRowsFirst, p.fullPageDesign, p.showNonPrintableArea,
                    p.showFilteredOnly, p.selectIntersecting, p.selectGuidesFirst, p.lineSelectTolerance,
                    p.selectionFilter, p.barSpaceErrorPercent, p.minReadableResolution, p.fitBarCodeData,
                    p.ignorePlesseyLength, p.showQuietZones, p.printEmptyBarCodes, p.units, p.guidesFromHorizontalRuler,
                    p.guideSnapDistance, p.overridePaperSize, p.usePrinterCopies, p.simulateColor, p.usePclCommands,
                    p.optimizeForRaster, p.ditherPictures, p.sideOffset, p.topOffset);
}

auto MiddleNumbers(TPreferences& p) {
    return std::tie(p.autoSaveMinutes, p.maxPictureCompression, p.rotationSnapDegrees, p.zoomStepPercent,
                    p.autoScrollMs, p.showWelcomeScreen, p.loadTemplateDefaults, p.revertToPointer, p.reserved45,
                    p.reserved46);
}

// Fields 52 to 55, stored right after the server address in every schema.
auto KeyboardNumbers(TPreferences& p) {
    return std::tie(p.keyboardStepX, p.keyboardStepY, p.blackCursor, p.altSpaceRightButton);
}

// The comma fold runs from left to right, so the fields are written in tuple order.
template <class Tuple> void Store(fw::Archive& ar, const Tuple& fields) {
    std::apply([&](auto&... f) { ((ar << f), ...); }, fields);
}

// The tuple is const but its elements are references, so >> still writes into the record's fields.
template <class Tuple> void Load(fw::Archive& ar, const Tuple& fields) {
    std::apply([&](auto&... f) { ((ar >> f), ...); }, fields);
}

auto AllFields(const TPreferences& p) {
    // A field missing from this list would be ignored by operator==. The summary actions count as
    // one element here, since std::array compares its eight values itself.
    return std::tie(p.reserved1, p.replicationColor, p.printRowsFirst, p.fullPageDesign, p.showNonPrintableArea,
                    p.showFilteredOnly, p.selectIntersecting, p.selectGuidesFirst, p.lineSelectTolerance,
                    p.selectionFilter, p.barSpaceErrorPercent, p.minReadableResolution, p.fitBarCodeData,
                    p.ignorePlesseyLength, p.showQuietZones, p.printEmptyBarCodes, p.units, p.guidesFromHorizontalRuler,
                    p.guideSnapDistance, p.overridePaperSize, p.usePrinterCopies, p.simulateColor, p.usePclCommands,
                    p.optimizeForRaster, p.ditherPictures, p.sideOffset, p.topOffset, p.printSummaryActions,
                    p.viewerPath, p.autoSaveMinutes, p.maxPictureCompression, p.rotationSnapDegrees, p.zoomStepPercent,
                    p.autoScrollMs, p.showWelcomeScreen, p.loadTemplateDefaults, p.revertToPointer, p.reserved45,
                    p.reserved46, p.serverAddress, p.serverUserName, p.serverPassword, p.serverGroupTypeId,
                    p.serverServiceName, p.keyboardStepX, p.keyboardStepY, p.blackCursor, p.altSpaceRightButton,
                    p.centerLabel, p.autoSearchDatabase, p.themeIndex, p.enableWizards, p.spellCheckAsYouType);
}

} // namespace

bool TPreferences::operator==(const TPreferences& other) const {
    // Numbers are compared as stored, so an on/off field holding 1 differs from one holding 2
    // although both mean on.
    return AllFields(*this) == AllFields(other);
}

void TPreferences::Serialize(fw::Archive& ar) {
    if (ar.IsStoring()) {
        Store(ar, LeadingNumbers(*this));
        for (const int32_t action : printSummaryActions)
            ar << action;
        ar << viewerPath;
        Store(ar, MiddleNumbers(*this));
        ar << serverAddress;
        Store(ar, KeyboardNumbers(*this));
        ar << centerLabel << autoSearchDatabase << themeIndex << enableWizards << spellCheckAsYouType;
        // These four come after the numbers of schemas 101 to 105 because the file grows only at
        // its end; the reading half must follow the same order.
        ar << serverUserName << fw::ProtectText(serverPassword) << serverGroupTypeId << serverServiceName;
        return;
    }

    // Called outside ReadObject the schema is unknown (kNoObjectSchema): read as the newest.
    const uint32_t schema = ar.GetObjectSchema();
    Load(ar, LeadingNumbers(*this));
    for (int32_t& action : printSummaryActions)
        ar >> action;
    ar >> viewerPath;
    Load(ar, MiddleNumbers(*this));
    ar >> serverAddress;
    Load(ar, KeyboardNumbers(*this));
    // A schema 103 file supplies centerLabel, autoSearchDatabase and themeIndex and stops there.
    // In a newly constructed record enableWizards and the fields after it then keep their
    // defaults.
    if (schema >= 101) ar >> centerLabel;
    if (schema >= 102) ar >> autoSearchDatabase;
    if (schema >= 103) ar >> themeIndex;
    if (schema >= 104) ar >> enableWizards;
    if (schema >= 105) ar >> spellCheckAsYouType;
    if (schema >= 106) {
        QString storedPassword;
        ar >> serverUserName >> storedPassword;
        // A value that does not unprotect is a clear-text password of an earlier version.
        serverPassword = fw::UnprotectText(storedPassword);
    }
    if (schema >= 107) ar >> serverGroupTypeId;
    if (schema >= 108) ar >> serverServiceName;
    // The program divides by these; a file edited by hand or damaged must not make it divide by zero.
    prefs_range::ClampDividedPreferences(*this);
}

std::unique_ptr<TPreferences> ReadPreferences(fw::Archive& ar) {
    std::unique_ptr<TPreferences> preferences = ar.ReadObjectAs<TPreferences>();
    // Turns an empty result into an exception, so callers get either a record or a throw and need
    // no null test. LoadPreferencesFile catches it and sets the file aside as damaged.
    if (!preferences) throw fw::ArchiveException(fw::ArchiveException::badClass, ar.GetFileName());
    return preferences;
}
