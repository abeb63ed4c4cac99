#pragma once
// The document of one label: the engine label with the settings that belong to the document rather than to
// the label (units, guides, grid, printer settings, auto-save path, access restriction, rotation), the
// prototype objects that new objects are copied from, and the observers told of every change.

#include "app/IRecoverableDocument.h"
#include "framework/ui/docview/document.h"
#include "qvd32/label/CQVDLabel.h"
#include "view/TGrid.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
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
    int GetFileVersion() const { return fileVersion_; }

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
    void OnCloseDocument() override;
    void DeleteContents() override;
    void Serialize(fw::Archive& ar) override;
    // Writes the document to path without changing its name or modified state; false after a reported failure.
    bool SaveToFile(const QString& path);
    bool LoadForRecovery(const QString& path) override;

    // ---- auto-save ----
    QString GetAutoSavePath() const override { return autoSavePath_; }
    void SetAutoSavePath(const QString& path) override { autoSavePath_ = path; }

    // ---- after-open prompts ----
    // Asks for the values that a freshly opened label wants: serial starts and file constants.
    void PromptAfterOpen();

    // ---- printer settings ----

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
    bool restrictedAccess_ = false;
    int annotationLayerId_ = -1;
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

    // ---- auto-save and printer-settings members ----
};

// The document whose OnNewDocument runs (so that the new-label wizard reaches it before any view is active).
void SetCreatingDocument(CQuorviID32Doc* document);
CQuorviID32Doc* GetCreatingDocument();
// The creating document, else the document of the main frame's active view when it is a label document.
CQuorviID32Doc* GetActiveLabelDoc();
