#pragma once
// The user's preferences: one record for the whole run, read from "preferences.qvp" when the main frame is
// created and written back when it goes. The file holds the record as one archived object of versionable
// schema; this version writes schema 108 and reads 100 and later.

#include "app/helpers/Units.h"
#include "framework/core/archive.h"
#include "framework/core/gdi.h"
#include "framework/core/object.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class TPreferences : public fw::Object {
    FW_DECLARE_SERIAL(TPreferences)

public:
    static constexpr uint16_t kSchema = 108;
    // Program that opens the print summary report (a text file): the desktop's handler for the file.
    static constexpr const char* kDefaultViewerPath = "/usr/bin/xdg-open";
    // Server used when a label names no server of its own.
    static constexpr const char* kDefaultServerAddress = "http://localhost/QuorviPrintServer";

    TPreferences();
    TPreferences(const TPreferences&) = default;
    TPreferences& operator=(const TPreferences&) = default;
    ~TPreferences() override;

    // Every field back to its default, except serverServiceName, which keeps its value.
    void SetDefaults();
    void SetServiceName(QString name);
    void Serialize(fw::Archive& ar) override;

    // Field by field, all 60.
    bool operator==(const TPreferences& other) const;

    // BOOL fields are 32-bit: 0 off, anything else on.
    int32_t reserved1;             // 1; the Label Design page writes 0 when it saves
    fw::ColorRef replicationColor; // colour of replicated objects
    int32_t printRowsFirst;        // 1 rows first, 0 columns first
    int32_t fullPageDesign;        // 1 full page, 0 single label
    int32_t showNonPrintableArea;
    int32_t showFilteredOnly;   // draw only objects that pass selectionFilter
    int32_t selectIntersecting; // the selection rectangle takes objects it touches
    int32_t selectGuidesFirst;
    int32_t lineSelectTolerance; // twips
    int32_t selectionFilter;     // bit mask of selectable kinds, -1 all
    int32_t barSpaceErrorPercent;
    int32_t minReadableResolution;
    int32_t fitBarCodeData;
    int32_t ignorePlesseyLength;
    int32_t showQuietZones;
    int32_t printEmptyBarCodes;
    UnitKind units; // units of new documents
    int32_t guidesFromHorizontalRuler;
    int32_t guideSnapDistance; // twips
    int32_t overridePaperSize;
    int32_t usePrinterCopies;
    int32_t simulateColor;
    int32_t usePclCommands;
    int32_t optimizeForRaster;
    int32_t ditherPictures;
    int32_t sideOffset; // twips
    int32_t topOffset;  // twips
    // Print summary action per scan result: clipped objects, invalid pictures, invalid bar codes,
    // high-resolution bar codes, empty objects, blank labels, invalid formulas, invalid rich text.
    std::array<int32_t, 8> printSummaryActions;
    QString viewerPath;      // program that opens the print summary report
    int32_t autoSaveMinutes; // 0 = no auto-save
    int32_t maxPictureCompression;
    int32_t rotationSnapDegrees;
    int32_t zoomStepPercent;
    int32_t autoScrollMs;
    int32_t showWelcomeScreen;
    int32_t loadTemplateDefaults;
    int32_t revertToPointer;
    int32_t reserved45;
    int32_t reserved46;
    QString serverAddress;
    QString serverUserName;    // schema 106
    QString serverPassword;    // schema 106; clear in memory, protected in the file
    int32_t serverGroupTypeId; // schema 107
    QString serverServiceName; // schema 108; kept by SetDefaults
    int32_t keyboardStepX;     // 1 to 9999
    int32_t keyboardStepY;     // 1 to 9999
    int32_t blackCursor;       // 1 black, 0 white
    int32_t altSpaceRightButton;
    int32_t centerLabel;         // schema 101
    int32_t autoSearchDatabase;  // schema 102
    int32_t themeIndex;          // schema 103; 0 to 6
    int32_t enableWizards;       // schema 104
    int32_t spellCheckAsYouType; // schema 105
};

// Reads one TPreferences object from the archive; the caller owns it. Throws on anything else.
std::unique_ptr<TPreferences> ReadPreferences(fw::Archive& ar);
