/*
 * Writes the findings of a scan as a text table and opens it in a viewer. The constructor settles
 * on one path, which Write overwrites, Show hands to the viewer and the destructor removes. Write
 * builds the report page by page: PageBlock adds the heads and calls Entry for each error, and
 * Entry lays out in columns what GatherTexts has drawn from the error's class. Write should come
 * before Show, or the viewer gets a file without a report.
 */
#include "view/print/TPrintSummary.h"

#include "app/AppAccessors.h"
#include "app/settings/TPreferences.h"
#include "datasources/FormulaErrorText.h"
#include "framework/core/strings.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/BC2Of5.h"
#include "qvd32/objects/CAztec.h"
#include "qvd32/objects/CCodabar.h"
#include "qvd32/objects/CCode11.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CCode93.h"
#include "qvd32/objects/CDataMatrix.h"
#include "qvd32/objects/CEAN.h"
#include "qvd32/objects/CFIM.h"
#include "qvd32/objects/CMSI.h"
#include "qvd32/objects/CMaxiCode.h"
#include "qvd32/objects/CPDF.h"
#include "qvd32/objects/CPostnet.h"
#include "qvd32/objects/CUPC.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/COval.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CRoundedRect.h"
#include "qvd32/run/ScanLabelInfo.h"
#include "qvd32/run/ScanInvalidBarCodeError.h"
#include "qvd32/run/ScanInvalidFormulaError.h"
#include "qvd32/run/ScanLowResBarCodeError.h"
#include "qvd32/run/ScanObjError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

namespace {

constexpr unsigned kIdsPrintSummary = 49;
constexpr unsigned kIdsLabelRowColumn = 51;
constexpr unsigned kIdsRow = 52;
constexpr unsigned kIdsColumn = 53;
constexpr unsigned kIdsFieldName = 54;
constexpr unsigned kIdsFieldType = 55;
constexpr unsigned kIdsWarningType = 56;
constexpr unsigned kIdsSummary = 57;
constexpr unsigned kIdsPage = 58;
// The code is added to this id, so code 3 reads text 62.
constexpr unsigned kIdsFirstErrorText = 59; // 59-66: codes 0-7
constexpr unsigned kIdsValue = 67;
constexpr unsigned kIdsNote = 68;
// The data specification code of an invalid bar code is added to this id to get its note.
constexpr unsigned kIdsFirstDataHint = 57480;
constexpr int kBlankLabel = 5;
constexpr int kInvalidBarCode = 2;
constexpr int kUnreadableBarCode = 3;
constexpr int kInvalidFormula = 6;

// Column widths: label cell, field name, field type, warning type, summary.
constexpr int kCellWidth = 7;
constexpr int kNameWidth = 22;
constexpr int kKindWidth = 20;
constexpr int kWarningWidth = 23;
constexpr int kSummaryWidth = 8;

// Left-aligned in at least width characters; longer texts are not cut.
QString Pad(const QString& text, int width) {
    return text.leftJustified(width, QLatin1Char(' '), false);
}

// The class tests of the bar-code kinds, in the order that decides a kind derived from another.
unsigned BarCodeKindText(const CLabelObj* object) {
    if (dynamic_cast<const CCode39*>(object)) return 57427;
    if (dynamic_cast<const CCode128*>(object)) return 57428;
    if (dynamic_cast<const CUPC*>(object)) return 57429;
    if (dynamic_cast<const CEAN*>(object)) return 57430;
    if (dynamic_cast<const BC2Of5*>(object)) return 57431;
    if (dynamic_cast<const CCodabar*>(object)) return 57432;
    if (dynamic_cast<const CMSI*>(object)) return 57433;
    if (dynamic_cast<const CCode11*>(object)) return 57434;
    if (dynamic_cast<const CCode93*>(object)) return 57435;
    if (dynamic_cast<const CPostnet*>(object)) return 57436;
    if (dynamic_cast<const CFIM*>(object)) return 57437;
    if (dynamic_cast<const CPDF*>(object)) return 57438;
    if (dynamic_cast<const CMaxiCode*>(object)) return 57439;
    if (dynamic_cast<const CAztec*>(object)) return 61204;
    if (dynamic_cast<const CDataMatrix*>(object)) return 61191;
    // Null ends up here too, since a dynamic_cast of null gives null; ObjectKindText turns 0 into
    // an empty text.
    return 0;
}

// A rounded rectangle is a kind of rectangle, so it is tested first.
unsigned ShapeKindText(const CLabelObj* object) {
    if (dynamic_cast<const CRoundedRect*>(object)) return 32784;
    if (dynamic_cast<const CRectangle*>(object)) return 32783;
    if (dynamic_cast<const COval*>(object)) return 32794;
    if (dynamic_cast<const CLine*>(object)) return 32795;
    return 0;
}

// What one entry shows besides its cell and warning. A text that does not apply stays empty: the
// resolution then leaves its column blank, while value and note, which have lines of their own,
// are left out altogether.
struct EntryTexts {
    QString name;
    QString kind;
    QString resolution;
    QString value;
    QString note;
};

EntryTexts GatherTexts(const ScanError& error, const CQVDLabel* label) {
    EntryTexts texts;
    const auto* objectError = dynamic_cast<const ScanObjError*>(&error);
    // A blank label has no object to describe, nor has an error of another class, so such an entry
    // shows only its cell and warning.
    if (error.GetErrCode() == kBlankLabel || !objectError) return texts;
    texts.name = objectError->GetObjName();
    texts.kind = TPrintSummary::ObjectKindText(objectError->GetObjType(), label, objectError->GetObjID());
    // Both the class and the code must fit before the resolution is shown. A resolution of 0.254
    // appears as "0.25 mm".
    if (const auto* lowRes = dynamic_cast<const ScanLowResBarCodeError*>(&error);
        lowRes && error.GetErrCode() == kUnreadableBarCode)
        texts.resolution = QString::asprintf("%.2f mm", lowRes->GetResolution());
    texts.value = objectError->GetObjData();
    if (const auto* invalid = dynamic_cast<const ScanInvalidBarCodeError*>(&error);
        invalid && error.GetErrCode() == kInvalidBarCode)
        texts.note = fw::Str(kIdsFirstDataHint + unsigned(invalid->GetDataSpecCode()));
    if (const auto* formula = dynamic_cast<const ScanInvalidFormulaError*>(&error);
        formula && error.GetErrCode() == kInvalidFormula) {
        const int code = formula->GetSyntaxErrCode();
        // Only the syntax codes 1 to 26 are looked up; with another code the note stays empty and
        // its line is dropped.
        if (code >= 1 && code <= 26) GetFormulaErrorText(code, texts.note);
    }
    return texts;
}

QString Entry(const ScanError& error, const CQVDLabel* label) {
    const EntryTexts texts = GatherTexts(error, label);
    // Row 3, column 12 gives " 3, 12 ", exactly the 7 characters of the cell column. With two
    // digits in both it takes 8 and, as Pad never cuts, moves the rest of the line one place
    // right.
    const QString cell = QStringLiteral(" %1, %2 ").arg(error.GetLabelRow()).arg(error.GetLabelCol());
    QString entry = Pad(cell, kCellWidth) + Pad(texts.name, kNameWidth) + Pad(texts.kind, kKindWidth) +
                    Pad(TPrintSummary::ErrorText(error.GetErrCode()), kWarningWidth) +
                    Pad(texts.resolution, kSummaryWidth) + QLatin1Char('\n');
    // Value and note are indented by the cell width, so they start under the field name.
    if (!texts.value.isEmpty())
        entry += Pad(QString(), kCellWidth) + Pad(fw::Str(kIdsValue) + texts.value, kNameWidth) + QLatin1Char('\n');
    if (!texts.note.isEmpty())
        entry += Pad(QString(), kCellWidth) + Pad(fw::Str(kIdsNote) + texts.note, kNameWidth) + QLatin1Char('\n');
    return entry;
}

// One page of the report: heads, rule, page number, entries and an empty line. A page without
// errors still gets its heads and number.
QString PageBlock(const ScanLabelInfo& info, int page, const CQVDLabel* label) {
    const QString heads = QStringLiteral(" %1  %2 ").arg(fw::Str(kIdsRow), fw::Str(kIdsColumn));
    QString block = fw::Str(kIdsLabelRowColumn) + QLatin1Char('\n');
    block += Pad(heads, kCellWidth) + Pad(fw::Str(kIdsFieldName), kNameWidth) +
             Pad(fw::Str(kIdsFieldType), kKindWidth) + Pad(fw::Str(kIdsWarningType), kWarningWidth) +
             Pad(fw::Str(kIdsSummary), kSummaryWidth) + QLatin1Char('\n');
    // As long as the column widths together: 7 + 22 + 20 + 23 + 8 = 80.
    block += QString(80, QLatin1Char('-')) + QLatin1Char('\n');
    // Pages are counted from 0 in the scan result and from 1 in the report.
    block += QStringLiteral("%1 %2\n").arg(fw::Str(kIdsPage)).arg(page + 1);
    for (const ScanError* error : info.GetErrors(page))
        if (error) block += Entry(*error, label);
    return block + QLatin1Char('\n');
}

} // namespace

TPrintSummary::TPrintSummary() {
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("QVDXXXXXX.tmp")));
    // The temporary file object goes away at the end of the constructor; with automatic removal on
    // it would take the file with it and free the unique name that Write relies on.
    file.setAutoRemove(false);
    // If no temporary file can be created, a fixed name in the same folder is used instead.
    path_ = file.open() ? file.fileName() : QDir(QDir::tempPath()).filePath(QStringLiteral("printsum.txt"));
}

TPrintSummary::~TPrintSummary() {
    if (!path_.isEmpty()) QFile::remove(path_);
}

QString TPrintSummary::ErrorText(int code) {
    return code >= 0 && code <= 7 ? fw::Str(kIdsFirstErrorText + unsigned(code)) : QString();
}

// Bar codes and shapes are named by the class of the object itself, so they need the label to find
// it; without a label their text is empty. The kinds 0x0100, 0x0200 and 0x0500 have fixed texts
// and need no object.
QString TPrintSummary::ObjectKindText(int kind, const CQVDLabel* label, int objectId) {
    const CLabelObj* object = label ? label->GetObject(objectId) : nullptr;
    unsigned id = 0;
    switch (kind) {
    case 0x0100: id = 57511; break;
    case 0x0200: id = 57470; break;
    case 0x0300: id = BarCodeKindText(object); break;
    case 0x0400: id = ShapeKindText(object); break;
    case 0x0500: id = 32796; break;
    default: break;
    }
    return id != 0 ? fw::Str(id) : QString();
}

bool TPrintSummary::Write(const ScanLabelInfo* info, CQVDLabel* label) {
    label_ = label;
    QFile file(path_);
    // Opening already empties the file, so a failure further on leaves a partial report, not the
    // earlier one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QDateTime now = QDateTime::currentDateTime();
    QString report = QStringLiteral("\t\t\t\t%1\n").arg(fw::Str(kIdsPrintSummary));
    report += QStringLiteral("\t\t\t\t%1 %2\n")
                  .arg(now.toString(QStringLiteral("MM/dd/yy")), now.toString(QStringLiteral("HH:mm:ss")));
    if (file.write(report.toUtf8()) < 0) return false;
    // A null result still gives a report, consisting of the title and the time.
    const int pages = info ? info->GetNumPages() : 0;
    for (int page = 0; page < pages; ++page)
        if (file.write(PageBlock(*info, page, label).toUtf8()) < 0) return false;
    // Written data may still sit in the buffer; flushing here lets a late failure reach the
    // caller.
    return file.flush();
}

bool TPrintSummary::Show() const {
    if (path_.isEmpty()) return true;
    // A program set with SetViewer wins over the one in the preferences. If neither names one, the
    // call returns false.
    QString viewer = viewer_;
    if (viewer.isEmpty())
        if (const TPreferences* preferences = GetPreferences()) viewer = preferences->viewerPath;
    // An argument list, never a shell: the path is one argument whatever it holds.
    return !viewer.isEmpty() && QProcess::startDetached(viewer, {path_});
}
