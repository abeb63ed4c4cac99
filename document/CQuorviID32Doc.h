#pragma once
// The document of one label: the engine label with the settings that belong to the document rather than to
// the label (units, guides, grid, printer settings, auto-save path, access restriction, rotation), the
// prototype objects that new objects are copied from, and the observers told of every change.

#include "app/IRecoverableDocument.h"
#include "document/DocPrinterSettings.h"
#include "framework/ui/docview/document.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/label/CQVDLabel.h"
#include "view/annotation/AnnotationParking.h"
#include "view/guides/TGrid.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>

class CBarCode;
class CDataSource;
class CImage;
class CLabelObj;
class CLine;
class COval;
class CRectangle;
class CRichText;
class CRoundedRect;
class CText;
class ITDocObserver;
class TGuide;
class QPainter;
class QIODevice;
class QPrinter;

class CQuorviID32Doc : public fw::Document, public IRecoverableDocument {
    Q_OBJECT
public:
    static constexpr int kSchema = 103;

    CQuorviID32Doc();
    ~CQuorviID32Doc() override;

    CQVDLabel& GetLabel() { return label_; }
    const CQVDLabel& GetLabel() const { return label_; }

    // ---- prototypes ----
    void CreateDefaultObjects();
    void DeleteDefaultObjects();
    void DeleteDefaultDataSources();
    CLabelObj* GetDefaultObject(int kind) const;
    CDataSource* GetDefaultDataSource(int kind) const;
    void SetDefaultObject(int family, CLabelObj* object);
    void SetDefaultDataSource(int family, CDataSource* source);

    // ---- settings ----
    int GetUnits() const { return units_; }
    void SetUnits(int units);
    int GetGuidePlacementMode() const { return guidePlacementMode_; }
    void SetGuidePlacementMode(int mode);
    void ApplyPreferences();
    bool IsRestrictedAccess() const { return restrictedAccess_; }
    void SetRestrictedAccess(bool restricted) { restrictedAccess_ = restricted; }
    int GetAnnotationLayerId() const { return annotationLayerId_; }
    void SetAnnotationLayerId(int id) { annotationLayerId_ = id; }
    // What annotation mode changed in the label while a view of this document has it on.
    AnnotationParking& GetAnnotationParking() { return annotationParking_; }
    int GetFileVersion() const { return fileVersion_; }
    // The string ids of the parts after the label that the last read found damaged and reset to their
    // defaults, in stream order; empty when the whole document was read.
    const QList<unsigned>& GetDamagedParts() const { return damagedParts_; }

    // ---- guides and grid ----
    const QList<TGuide*>& GetGuides() const { return guides_; }
    bool GetSnapToGuides() const { return snapToGuides_; }
    void SetSnapToGuides(bool snap) { snapToGuides_ = snap; }
    bool GetLockGuides() const { return lockGuides_; }
    void SetLockGuides(bool lock) { lockGuides_ = lock; }
    TGrid& GetGrid() { return grid_; }
    const TGrid& GetGrid() const { return grid_; }
    TGuide* AddHorizontalGuide(float inches);
    TGuide* AddVerticalGuide(float inches);
    void RemoveGuide(TGuide* guide);
    void ClearGuides();
    // Client point, scroll position in pixels, zoom.
    TGuide* HitTestGuides(QPoint point, QPoint scroll, float zoom, bool force) const;
    void DrawGuides(QPainter& painter, float zoom, const QRect& clip) const;
    void DrawGrid(QPainter& painter, float zoom, const QRect& clip);
    void SnapPointToGuides(QPoint& point, bool& xSnapped, bool& ySnapped);
    void SnapLabelPointToGuides(QPoint& point);

    // ---- rotation ----
    void RotateLabel(bool clockwise);
    float UnrotateLabel();
    void RerotateLabel(float angle);
    float GetRotation() const { return rotation_; }

    // ---- observers ----
    void AddObserver(ITDocObserver* observer);
    void RemoveObserver(ITDocObserver* observer);
    bool IsObserver(ITDocObserver* observer) const;
    void SetModifiedFlag(bool modified = true) override;

    // ---- queries of the views ----
    void GetODBCTableList(QStringList& list) const;
    int GetDatabaseSources(QList<CDataSource*>& list) const;
    int GetMergeFileSources(QList<CDataSource*>& list) const;
    void GetUsedExtent(QSize& size) const;

    // ---- opening and saving ----
    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path) override;
    // The label learns its document's folder, from which the relative paths it stores are taken.
    void SetPathName(const QString& path, bool addToMru = true) override;
    // Before writing to path: relative paths that would name other files from path's folder become
    // absolute; returns the label's document folder to restore once the file is written.
    QString RebaseStoredPathsFor(const QString& path);
    void OnCloseDocument() override;
    void DeleteContents() override;
    void Serialize(fw::Archive& ar) override;
    // Writes the document to path without changing its name or modified state; false after a reported failure.
    bool SaveToFile(const QString& path);
    // Writes the document into a file that is already open for writing (the server upload uses it).
    bool SaveToFile(QIODevice* file);
    // Reads a document, template or auto-save file as it is, without the password check and the after-open
    // prompts: start-up recovery decides what to do with it.
    bool LoadForRecovery(const QString& path) override;
    // Save (57603) and Save As (57604): the framework's own, with "Saving label..." in the status bar.
    void OnFileSave();
    void OnFileSaveAs();
    // The password given on the command line (switch K); opening a protected document checks it instead
    // of asking. Taken from the application unless set here.
    static void SetCommandLinePassword(const std::optional<QString>& password);
    static QString GetCommandLinePassword();

protected:
    // A damaged document is an unexpected format to the user, whichever record broke.
    void ReportSaveLoadException(const QString& path, std::exception_ptr error, bool saving,
                                 unsigned defaultId) override;

public:
    // ---- auto-save ----
    QString GetAutoSavePath() const override { return autoSavePath_; }
    void SetAutoSavePath(const QString& path) override { autoSavePath_ = path; }
    // The "AutoSave" folder of an installation folder; auto-save files are written and deleted only there.
    static QString AutoSaveFolder(const QString& installRoot);
    // Makes sure the installation's AutoSave folder exists; false when it neither exists nor can be created.
    static bool EnsureAutoSaveFolder(const QString& installRoot);
    // Gives the document a unique QVDxxxx.TMP name in the AutoSave folder unless it holds one given in this run
    // (a path read from a file does not count); no file is left behind.
    void AssignAutoSaveName();
    // Writes the whole document to its auto-save file and leaves it marked modified; false when nothing
    // could be written. An opened document with damaged parts is left alone until the user changes it.
    bool AutoSaveDocument();
    // Deletes the auto-save file (only ever a file inside the AutoSave folder); the name stays assigned.
    void DeleteAutoSaveFile();

    // ---- after-open prompts ----
    // Asks for the values that a freshly opened label wants: serial starts and file constants.
    void PromptAfterOpen();

    // ---- printer settings ----
    // Follows the system default printer when the document's printer was the default (or force).
    void UpdateDefaultPrinter(bool force);
    // The document's printer for a print or setup dialog; false when there is no printer at all.
    bool GetPrinterDeviceDefaults(DocPrintDialogData& data);
    // Takes the printer stored in the label, else the system default.
    void LoadPrinterFromLabel();
    // Stores the document's printer in the label so that it travels inside the file.
    void SavePrinterToLabel();
    // Gives the document's printer settings the paper the page is drawn with (a printer's default paper, A4 on
    // many systems, would misplace a Letter sheet's labels); for a document that has no paper of its own.
    void MatchPrinterPaperToPage();
    // Rebuilds the reference device from the document's printer, else the default printer, else the screen.
    void CreateReferenceIC();
    const RefDevice& GetReferenceDevice() const { return referenceDevice_; }
    // The printer the reference device measures with; null when measuring for the screen.
    QPrinter* GetReferencePrinter() const { return referenceIC_.get(); }
    const std::optional<DocPrinterSettings>& GetDevMode() const { return devMode_; }
    const std::optional<DocPrinterNames>& GetDevNames() const { return devNames_; }
    // Runs a printer dialog on the document's printer (see DocPrintDialogData); the dialog's answer.
    int DoPrintDialog(const std::function<int(DocPrintDialogData&)>& runDialog);
    // Applies the document's printer (name, paper, orientation, resolution) to printer.
    void ConfigurePrinter(QPrinter& printer) const;
    // Print Setup (57606): the printer and the label's print orientation; OK stores both in the label.
    void OnFilePrintSetup();
    // A new document calls UpdateDefaultPrinter(true) and CreateReferenceIC; an opened one LoadPrinterFromLabel
    // and CreateReferenceIC; saving calls SavePrinterToLabel first.

private:
    CQVDLabel label_;
    int units_ = 1;
    QList<TGuide*> guides_;
    bool snapToGuides_ = true;
    bool lockGuides_ = false;
    int guidePlacementMode_ = 0;
    TGrid grid_;
    int fileVersion_ = kSchema;
    QString autoSavePath_;
    QList<unsigned> damagedParts_;
    bool restrictedAccess_ = false;
    int annotationLayerId_ = -1;
    AnnotationParking annotationParking_;
    float rotation_ = 0.0f;

    CText* defaultText_ = nullptr;
    CBarCode* defaultBarCode_ = nullptr;
    CDataSource* defaultBarCodeSource_ = nullptr;
    CDataSource* defaultTextSource_ = nullptr;
    CDataSource* defaultRichTextSource_ = nullptr;
    CDataSource* defaultPictureSource_ = nullptr;
    CRichText* defaultRichText_ = nullptr;
    CImage* defaultPicture_ = nullptr;
    CLine* defaultLine_ = nullptr;
    COval* defaultEllipse_ = nullptr;
    CRectangle* defaultRectangle_ = nullptr;
    CRoundedRect* defaultRoundedRect_ = nullptr;

    std::set<ITDocObserver*> observers_;

    void StoreStream(fw::Archive& ar);
    void LoadStream(fw::Archive& ar);
    void WritePrototypes(fw::Archive& ar) const;
    // Throws when a prototype is damaged or missing; the prototypes change only after all were read.
    void ReadPrototypes(fw::Archive& ar);
    // Resets the document part that could not be read, and every part after it, and names them as damaged.
    void ResetDamagedPartsFrom(int part);
    // Tells the user which parts of the opened file were damaged and reset; nothing when none were.
    void ReportDamagedParts() const;
    // Shows the framework's file-error text (not found, access denied, a folder, too many links) when path
    // cannot be opened for reading; true when it was shown.
    static bool ReportUnopenableFile(const QString& path);
    // Reads the file by its engine version (document stream or legacy label); false after a shown failure.
    bool ReadFile(const QString& path);
    // The editing-password check of an opened file; false (after telling the user) refuses the file.
    bool CheckPasswordOnOpen();
    // The label view's markup goes into the label before storing, and comes out of it after loading.
    void StoreMarkupFromView();
    void LoadMarkupIntoView();

    // ---- auto-save and printer-settings members ----
    std::optional<DocPrinterSettings> devMode_;
    std::optional<DocPrinterNames> devNames_;
    std::unique_ptr<QPrinter, ReferencePrinterDeleter> referenceIC_;
    RefDevice referenceDevice_;
};

// The document whose OnNewDocument runs (so that the new-label wizard reaches it before any view is active).
void SetCreatingDocument(CQuorviID32Doc* document);
CQuorviID32Doc* GetCreatingDocument();
// The creating document, else the document of the main frame's active view when it is a label document.
CQuorviID32Doc* GetActiveLabelDoc();
