/*
 * Keeps the editing state around one label: prototype objects and sources, guides, grid snapping,
 * rotation and change observers. The constructor makes the prototypes, the setters can replace
 * them, and the destructor deletes whatever the pointers then hold, together with the guides.
 * Guide positions are in twips relative to the label's screen position, so drawing, hit testing
 * and snapping fetch that origin first. SetModifiedFlag is the channel through which observers
 * learn of changes. Closing detaches the toolbox and frame controls from the document, and a
 * file-wide pointer lets a document still being created count as the active one.
 */
#include "document/CQuorviID32Doc.h"

#include "app/AppAccessors.h"
#include "app/frame/CMainFrame.h"
#include "app/frame/ToolIds.h"
#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "document/ITDocObserver.h"
#include "app/toolbox/TObjectBrowserTree.h"
#include "app/toolbox/TToolbox.h"
#include "wizards/database/TDataSourceTree.h"
#include "framework/ids.h"
#include "framework/ui/docview/child_frame.h"
#include "framework/ui/docview/view.h"
#include "qvd32/QvdTypes.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CFileSource.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/COval.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CRichText.h"
#include "qvd32/objects/CRoundedRect.h"
#include "qvd32/objects/CText.h"
#include "view/guides/TGuide.h"

#include <QDockWidget>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Null unless a document is being created. It does not own the document.
CQuorviID32Doc* creatingDocument = nullptr;

// The prototypes are made from one square inch, one inch in from the label's top left corner.
constexpr QPoint kPrototypePoints[4] = {{1440, -1440}, {1440, -2880}, {2880, -2880}, {2880, -1440}};

// Returns null when the factory's object is not a T, and the unique_ptr then frees it. Ownership
// is released only after Create, so an exception there leaks nothing. A pointCount of 2 uses just
// the first two points, which gives a line one inch long.
template <class T> T* MakePrototype(quint16 kind, int pointCount) {
    std::unique_ptr<CLabelObj> object = CObjectFactory::CreateLabelObj(kind);
    T* typed = dynamic_cast<T*>(object.get());
    if (!typed) return nullptr;
    typed->Create(kPrototypePoints, pointCount, QPoint(0, 0));
    object.release();
    return typed;
}

CDataSource* MakeConstantSource() {
    // The caller takes ownership of the source.
    return CObjectFactory::CreateDataSource(kSourceConstant).release();
}

// Nulling the pointer makes a second call harmless, since deleting null does nothing.
template <class T> void DeleteAndClear(T*& pointer) {
    delete pointer;
    pointer = nullptr;
}

// n quarter turns of a rotation: the angle truncated, divided by 90 toward zero.
int QuarterTurns(float angle) {
    // 270 gives 3 and -90 gives -1; the sign carries the direction, which the callers test
    // separately from the count.
    return int(angle) / 90;
}

// The objects of the label at every depth that can carry a data source (groups walked member by member).
std::vector<CLabelObj*> DataObjectsOf(const CQVDLabel& label) {
    std::vector<CLabelObj*> result;
    for (CLabelObj* object : label.GetAllLabelObjs()) {
        if (auto* group = dynamic_cast<CGroupedObject*>(object)) {
            // A group is not listed itself; its members that can carry data are.
            for (CLabelObj* member : group->GetAllObjects())
                if (dynamic_cast<CDataObject*>(member)) result.push_back(member);
        } else if (dynamic_cast<CDataObject*>(object)) {
            result.push_back(object);
        }
    }
    return result;
}

// Lists the sources of class Source and returns how many were appended. A source used by two
// objects appears twice. Objects without a source drop out, because the cast of null is null.
template <class Source> int CollectSources(const CQVDLabel& label, QList<CDataSource*>& list) {
    list.clear();
    int added = 0;
    for (CLabelObj* object : DataObjectsOf(label)) {
        CDataSource* source = label.GetDataSource(object);
        if (dynamic_cast<Source*>(source)) {
            list.append(source);
            ++added;
        } else if (auto* multi = dynamic_cast<CMultiSource*>(source)) {
            // A multi-source refers to its parts by id, so each field is looked up in the label.
            // This goes one level down: a multi-source named by a field is not opened in turn.
            for (const CMultiSource::tagFIELDINFO& field : multi->GetFields()) {
                CDataSource* named = label.GetDataSource(field.id);
                if (dynamic_cast<Source*>(named)) {
                    list.append(named);
                    ++added;
                }
            }
        }
    }
    return added;
}

} // namespace

CQuorviID32Doc::CQuorviID32Doc() {
    CreateDefaultObjects();
    OnCommand(fw::ID_FILE_SAVE, &CQuorviID32Doc::OnFileSave);
    OnCommand(fw::ID_FILE_SAVE_AS, &CQuorviID32Doc::OnFileSaveAs);
    OnCommand(fw::ID_FILE_PRINT_SETUP, &CQuorviID32Doc::OnFilePrintSetup);
}

CQuorviID32Doc::~CQuorviID32Doc() {
    // Keeps GetActiveLabelDoc from handing out a destroyed document.
    if (creatingDocument == this) creatingDocument = nullptr;
    DeleteDefaultObjects();
    DeleteDefaultDataSources();
    qDeleteAll(guides_);
    guides_.clear();
}

// ---- prototypes ----

void CQuorviID32Doc::CreateDefaultObjects() {
    // The pointers are overwritten without freeing what they held, so both delete methods must run
    // before this is called again.
    defaultText_ = MakePrototype<CText>(kKindText, 4);
    defaultBarCode_ = MakePrototype<CBarCode>(int(kKindBarCode) | int(kCode39), 4);
    defaultRichText_ = MakePrototype<CRichText>(kKindRichText, 4);
    defaultPicture_ = MakePrototype<CImage>(kKindPicture, 4);
    if (defaultPicture_) defaultPicture_->SetPath(QString());
    // The high byte of a kind is the family and the low byte the shape, the same split that
    // GetDefaultObject undoes with its masks.
    defaultLine_ = MakePrototype<CLine>(int(kKindShape) | int(kShapeLine), 2);
    defaultEllipse_ = MakePrototype<COval>(int(kKindShape) | int(kShapeEllipse), 4);
    defaultRectangle_ = MakePrototype<CRectangle>(int(kKindShape) | int(kShapeRectangle), 4);
    defaultRoundedRect_ = MakePrototype<CRoundedRect>(int(kKindShape) | int(kShapeRoundedRectangle), 4);
    // Each family gets its own source object, so changing the text default leaves the bar code
    // default alone.
    defaultBarCodeSource_ = MakeConstantSource();
    defaultTextSource_ = MakeConstantSource();
    defaultRichTextSource_ = MakeConstantSource();
    defaultPictureSource_ = MakeConstantSource();
}

void CQuorviID32Doc::DeleteDefaultObjects() {
    DeleteAndClear(defaultText_);
    DeleteAndClear(defaultBarCode_);
    DeleteAndClear(defaultRichText_);
    DeleteAndClear(defaultPicture_);
    DeleteAndClear(defaultLine_);
    DeleteAndClear(defaultEllipse_);
    DeleteAndClear(defaultRectangle_);
    DeleteAndClear(defaultRoundedRect_);
}

void CQuorviID32Doc::DeleteDefaultDataSources() {
    DeleteAndClear(defaultBarCodeSource_);
    DeleteAndClear(defaultTextSource_);
    DeleteAndClear(defaultRichTextSource_);
    DeleteAndClear(defaultPictureSource_);
}

CLabelObj* CQuorviID32Doc::GetDefaultObject(int kind) const {
    // Dropping the low byte makes every bar code type share one prototype; only shapes look at the
    // low byte again. The document keeps ownership of the returned object.
    switch (kind & 0xFF00) {
    case kKindText:
        return defaultText_;
    case kKindRichText:
        return defaultRichText_;
    case kKindBarCode:
        return defaultBarCode_;
    case kKindPicture:
        return defaultPicture_;
    case kKindShape:
        switch (kind & 0xFF) {
        case kShapeLine:
            return defaultLine_;
        case kShapeEllipse:
            return defaultEllipse_;
        case kShapeRectangle:
            return defaultRectangle_;
        case kShapeRoundedRectangle:
            return defaultRoundedRect_;
        default:
            return nullptr;
        }
    default:
        return nullptr;
    }
}

CDataSource* CQuorviID32Doc::GetDefaultDataSource(int kind) const {
    switch (kind & 0xFF00) {
    case kKindText:
        return defaultTextSource_;
    case kKindRichText:
        return defaultRichTextSource_;
    case kKindBarCode:
        return defaultBarCodeSource_;
    case kKindPicture:
        return defaultPictureSource_;
    default:
        return nullptr;
    }
}

void CQuorviID32Doc::SetDefaultObject(int family, CLabelObj* object) {
    // The family is compared unmasked, so a kind with low byte bits set matches nothing. An object
    // whose class does not fit the family is ignored and stays with the caller; an accepted one is
    // deleted by the document later.
    switch (family) {
    case kKindBarCode:
        if (auto* barCode = dynamic_cast<CBarCode*>(object)) defaultBarCode_ = barCode;
        break;
    case kKindText:
        if (auto* text = dynamic_cast<CText*>(object)) defaultText_ = text;
        break;
    case kKindRichText:
        if (auto* richText = dynamic_cast<CRichText*>(object)) defaultRichText_ = richText;
        break;
    case kKindShape:
        // Rounded rectangles are rectangles too: the more special classes are tested first.
        if (auto* line = dynamic_cast<CLine*>(object))
            defaultLine_ = line;
        else if (auto* rounded = dynamic_cast<CRoundedRect*>(object))
            defaultRoundedRect_ = rounded;
        else if (auto* rectangle = dynamic_cast<CRectangle*>(object))
            defaultRectangle_ = rectangle;
        else if (auto* oval = dynamic_cast<COval*>(object))
            defaultEllipse_ = oval;
        break;
    default:
        break;
    }
}

void CQuorviID32Doc::SetDefaultDataSource(int family, CDataSource* source) {
    // A null source leaves the current default in place.
    if (!source) return;
    switch (family) {
    case kKindBarCode:
        defaultBarCodeSource_ = source;
        break;
    case kKindText:
        defaultTextSource_ = source;
        break;
    case kKindRichText:
        defaultRichTextSource_ = source;
        break;
    case kKindPicture:
        defaultPictureSource_ = source;
        break;
    default:
        break;
    }
}

// ---- settings ----

void CQuorviID32Doc::SetUnits(int units) {
    units_ = units;
    UpdateAllViews(nullptr);
}

void CQuorviID32Doc::SetGuidePlacementMode(int mode) {
    // Any value other than 1 becomes 0, so the stored mode is one of two values.
    guidePlacementMode_ = mode == 1 ? 1 : 0;
}

void CQuorviID32Doc::ApplyPreferences() {
    const TPreferences& prefs = CurrentPreferences();
    label_.GetLayout().SetDrawRowsFirst(prefs.printRowsFirst == 0);
    // This is a static of CImage, so it takes effect for the pictures of every open document, not
    // just this one.
    CImage::USE_MAXPICCOMPRESSION = prefs.maxPictureCompression != 0;
}

// ---- guides and grid ----

TGuide* CQuorviID32Doc::AddHorizontalGuide(float inches) {
    // Label y runs negative downward: a guide 2 inches down is stored as -2880, while a vertical
    // guide 2 inches across is stored as +2880.
    auto* guide = new TGuide(false, -UnitsToTwips(inches, kUnitInches));
    guides_.append(guide);
    return guide;
}

TGuide* CQuorviID32Doc::AddVerticalGuide(float inches) {
    auto* guide = new TGuide(true, UnitsToTwips(inches, kUnitInches));
    guides_.append(guide);
    return guide;
}

void CQuorviID32Doc::RemoveGuide(TGuide* guide) {
    // Only a guide found in the list is deleted, so null or another document's guide is left
    // untouched.
    if (guides_.removeOne(guide)) delete guide;
}

void CQuorviID32Doc::ClearGuides() {
    qDeleteAll(guides_);
    guides_.clear();
}

TGuide* CQuorviID32Doc::HitTestGuides(QPoint point, QPoint scroll, float zoom, bool force) const {
    const int tool = GetCurrentTool();
    // Guides can be picked only with the pointer or rotation tool; force overrides the lock below
    // but not this test.
    if (tool != ID_TOOL_POINTER && tool != ID_TOOL_ROTATION) return nullptr;
    if (lockGuides_ && !force) return nullptr;
    const QPoint origin = label_.GetScreenPos();
    // Where guides overlap, the one added first wins.
    for (TGuide* guide : guides_)
        if (guide->HitTest(point, scroll, zoom, origin)) return guide;
    return nullptr;
}

void CQuorviID32Doc::DrawGuides(QPainter& painter, float zoom, const QRect& clip) const {
    const QPoint origin = label_.GetScreenPos();
    for (const TGuide* guide : guides_)
        guide->Draw(painter, zoom, clip, origin);
}

void CQuorviID32Doc::DrawGrid(QPainter& painter, float zoom, const QRect& clip) {
    if (!grid_.display) return;
    const QSize page = label_.GetPageSize();
    // Zoom is applied in twips before the pixel conversion, so a page 5760 twips wide at zoom 0.5
    // is converted as 2880 twips.
    const QSize extent(TwipsToPixelsX(RoundToInt(double(page.width()) * zoom)),
                       -TwipsToPixelsY(RoundToInt(double(page.height()) * zoom)));
    grid_.Draw(painter, zoom, clip, extent);
}

void CQuorviID32Doc::SnapPointToGuides(QPoint& point, bool& xSnapped, bool& ySnapped) {
    xSnapped = false;
    ySnapped = false;
    // The preference is in twips while the point is in pixels, so the tolerance is converted
    // separately for each axis.
    const int distance = CurrentPreferences().guideSnapDistance;
    const int toleranceX = std::abs(TwipsToPixelsX(distance));
    const int toleranceY = std::abs(TwipsToPixelsY(-distance));
    const QPoint origin = label_.GetScreenPos();
    std::optional<int> bestX;
    std::optional<int> bestY;
    if (snapToGuides_) {
        for (const TGuide* guide : guides_) {
            if (guide->vertical) {
                // The signed distance is kept because subtracting it lands on the guide: with a
                // point at 103 and a guide at 100, d is 3 and 103 - 3 is 100. At equal distance
                // the earlier guide stays chosen.
                const int d = point.x() - TwipsToPixelsX(origin.x() + guide->position);
                if (std::abs(d) <= toleranceX && (!bestX || std::abs(d) < std::abs(*bestX))) bestX = d;
            } else {
                const int d = point.y() - TwipsToPixelsY(origin.y() + guide->position);
                if (std::abs(d) <= toleranceY && (!bestY || std::abs(d) < std::abs(*bestY))) bestY = d;
            }
        }
    }
    // The grid works on a copy, since the guide distances were measured from the unsnapped point.
    QPoint gridded = point;
    if (grid_.snap) {
        grid_.SnapPoint(gridded);
        // Grid snapping counts as snapped on both axes, even if the point already lay on the grid.
        xSnapped = true;
        ySnapped = true;
    }
    // Each axis is decided alone and a guide beats the grid, so x may come from a guide while y
    // comes from the grid. With neither in play, gridded still equals the point and nothing moves.
    if (bestX) {
        point.rx() -= *bestX;
        xSnapped = true;
    } else {
        point.setX(gridded.x());
    }
    if (bestY) {
        point.ry() -= *bestY;
        ySnapped = true;
    } else {
        point.setY(gridded.y());
    }
}

void CQuorviID32Doc::SnapLabelPointToGuides(QPoint& point) {
    // Same rules as SnapPointToGuides, but the point is in twips, so tolerance and guide positions
    // are used unconverted and no zoom or pixel rounding comes in.
    const int tolerance = CurrentPreferences().guideSnapDistance;
    const QPoint origin = label_.GetScreenPos();
    std::optional<int> bestX;
    std::optional<int> bestY;
    if (snapToGuides_) {
        for (const TGuide* guide : guides_) {
            if (guide->vertical) {
                const int d = point.x() - (origin.x() + guide->position);
                if (std::abs(d) <= tolerance && (!bestX || std::abs(d) < std::abs(*bestX))) bestX = d;
            } else {
                const int d = point.y() - (origin.y() + guide->position);
                if (std::abs(d) <= tolerance && (!bestY || std::abs(d) < std::abs(*bestY))) bestY = d;
            }
        }
    }
    QPoint gridded = point;
    if (grid_.snap) grid_.SnapLabelPoint(gridded, origin);
    point.setX(bestX ? point.x() - *bestX : gridded.x());
    point.setY(bestY ? point.y() - *bestY : gridded.y());
}

// ---- rotation ----

void CQuorviID32Doc::RotateLabel(bool clockwise) {
    label_.Rotate(clockwise);
    // The angle stays strictly between -360 and 360: 270 plus a clockwise turn gives 360 and wraps
    // to 0, and -270 minus 90 wraps to 0 as well.
    rotation_ += clockwise ? 90.0f : -90.0f;
    if (rotation_ >= 360.0f) rotation_ -= 360.0f;
    if (rotation_ <= -360.0f) rotation_ += 360.0f;
}

float CQuorviID32Doc::UnrotateLabel() {
    // Turns the label back against its recorded rotation: 270 gives n = 3 and three
    // counterclockwise turns. rotation_ itself is left unchanged and returned, so that the caller
    // can pass it to RerotateLabel afterwards.
    const int n = QuarterTurns(rotation_);
    for (int i = 0; i < std::abs(n); ++i)
        label_.Rotate(n < 0);
    return rotation_;
}

void CQuorviID32Doc::RerotateLabel(float angle) {
    // Expects an upright label, as UnrotateLabel leaves it, because the turns for the whole angle
    // are applied and rotation_ is replaced rather than added to.
    rotation_ = angle;
    const int n = QuarterTurns(angle);
    for (int i = 0; i < std::abs(n); ++i)
        label_.Rotate(n > 0);
}

// ---- observers ----

void CQuorviID32Doc::AddObserver(ITDocObserver* observer) {
    // A repeated registration is ignored, without a second call; a new observer is told at once so
    // that it starts with the current state.
    if (!observer || !observers_.insert(observer).second) return;
    observer->OnDocumentChanged(this);
}

void CQuorviID32Doc::RemoveObserver(ITDocObserver* observer) {
    observers_.erase(observer);
}

bool CQuorviID32Doc::IsObserver(ITDocObserver* observer) const {
    return observers_.count(observer) != 0;
}

void CQuorviID32Doc::SetModifiedFlag(bool modified) {
    // The flag is set first, so observers that query the document see the new state.
    fw::Document::SetModifiedFlag(modified);
    // A copy: an observer may unregister itself while being told.
    const std::set<ITDocObserver*> observers = observers_;
    // The live set is checked before each call, because an earlier observer may have removed a
    // later one that no longer exists. Observers added during the loop are not in the copy, but
    // AddObserver has already told them.
    for (ITDocObserver* observer : observers)
        if (observers_.count(observer)) observer->OnDocumentChanged(this);
}

// ---- queries of the views ----

void CQuorviID32Doc::GetODBCTableList(QStringList& list) const {
    list.clear();
    for (const CDBSource* source : label_.GetODBCSources()) {
        // Entries have the form "source,table", and sources reading the same table of the same
        // data source share one entry.
        const QString entry = source->GetDataSourceName() + QLatin1Char(',') + source->GetTable();
        if (!list.contains(entry)) list.append(entry);
    }
}

int CQuorviID32Doc::GetDatabaseSources(QList<CDataSource*>& list) const {
    return CollectSources<CDBSource>(label_, list);
}

int CQuorviID32Doc::GetMergeFileSources(QList<CDataSource*>& list) const {
    return CollectSources<CFileSource>(label_, list);
}

void CQuorviID32Doc::GetUsedExtent(QSize& size) const {
    // The page size is the starting value and also the result for an empty label, so the extent
    // never falls below the page.
    size = label_.GetPageSize();
    const std::vector<CLabelObj*> objects = label_.GetAllLabelObjs();
    if (objects.empty()) return;
    // The box that takes in every object, as a group of all of them would have.
    TwRect box = objects.front()->GetBoundingBox().NormalizedYUp();
    for (const CLabelObj* object : objects) {
        const TwRect r = object->GetBoundingBox().NormalizedYUp();
        box.left = std::min(box.left, r.left);
        box.right = std::max(box.right, r.right);
        // With y pointing up the top is the larger number, hence max for the top and min for the
        // bottom.
        box.top = std::max(box.top, r.top);
        box.bottom = std::min(box.bottom, r.bottom);
    }
    // Sizes are compared, not positions: a page 5760 wide with objects spanning 1000 to 7000 gives
    // a width of 6000.
    size.setWidth(std::max(size.width(), std::abs(box.right - box.left)));
    size.setHeight(std::max(size.height(), std::abs(box.bottom - box.top)));
}

// ---- closing ----

void CQuorviID32Doc::DeleteContents() {
    // Prototypes and default sources are not part of the contents; they last until the destructor.
    ClearGuides();
    fw::Document::DeleteContents();
}

void CQuorviID32Doc::OnCloseDocument() {
    // After an orderly close there is nothing to recover, so the auto-save file goes.
    DeleteAutoSaveFile();
    fw::Document::OnCloseDocument();
    CMainFrame* frame = CMainFrame::Instance();
    if (!frame) return;
    // The toolbox's trees let go of this document whichever window stays active.
    if (TToolbox* toolbox = frame->GetToolbox()) {
        if (TObjectBrowserTree* browser = toolbox->GetObjectBrowser()) browser->Detach(this);
        // The tree may be showing another document's sources, so it is emptied only when it holds
        // this label's.
        if (TDataSourceTree* tree = toolbox->GetDataSourceTree();
            tree && tree->GetDataSources() == GetLabel().GetDataSources())
            tree->SetDataSources(nullptr);
    }
    fw::ChildFrame* child = frame->MDIGetActive();
    fw::View* view = child ? child->GetActiveView() : nullptr;
    // The frames of this document are on their way out; another document's view keeps the bars enabled.
    if (view && view->GetDocument() != this) return;
    // Reached when no view is active or the active one belongs to this document, so no other label
    // needs these controls.
    frame->EnableLayersCombo(false);
    frame->EnableFontCombos(false);
    if (TToolbox* toolbox = frame->GetToolbox()) toolbox->DisableAll();
}

// ---- the creating document ----

void SetCreatingDocument(CQuorviID32Doc* document) {
    // Passing null ends the creating state, after which GetActiveLabelDoc follows the active
    // window again.
    creatingDocument = document;
}

CQuorviID32Doc* GetCreatingDocument() {
    return creatingDocument;
}

CQuorviID32Doc* GetActiveLabelDoc() {
    // The creating document wins even while another label's window is active.
    if (creatingDocument) return creatingDocument;
    const CMainFrame* frame = CMainFrame::Instance();
    const fw::ChildFrame* child = frame ? frame->MDIGetActive() : nullptr;
    // The cast gives null for an active document of another class, so callers must expect null.
    return child ? dynamic_cast<CQuorviID32Doc*>(child->GetActiveDocument()) : nullptr;
}
