/*
 * Holds the selected label objects as borrowed pointers and carries out what the user does with
 * them: drawing frames and handles, hit tests, questions from menus and the format bar, and
 * editing commands. The label owns the objects, so a command that takes one out of the label must
 * also drop it from the list. Editing commands record the old state before they change anything,
 * gather the records in a TUndoMultiOp and give it to the caller's undo stack, or discard it when
 * there is none. Questions about text look inside groups through FlattenedTexts, while many others
 * see a group as one object. Hooks shared by all selections carry menus, the object browser and
 * the font boxes to the user interface.
 */
#include "view/selection/TSelectList.h"

#include "app/AppAccessors.h"
#include "app/helpers/Geometry.h"
#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/dialogs/message_box.h"
#include "inkmark/Inkmark.h"
#include "properties/CObjPropSheet.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/draw/FontResolver.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/CMaxiCode.h"
#include "qvd32/objects/CPDF.h"
#include "qvd32/objects/CRichText.h"
#include "qvd32/objects/CShape.h"
#include "qvd32/objects/CText.h"
#include "view/undo/TUndoDSOp.h"
#include "view/undo/TUndoDelete.h"
#include "view/undo/TUndoMultiOp.h"
#include "view/undo/TUndoProps.h"
#include "view/undo/TUndoPush.h"
#include "view/undo/TUndoStack.h"
#include "view/undo/TUndoUngroup.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Undo descriptions and messages of the selection's commands.
constexpr unsigned kStrGrouping = 57445;
constexpr unsigned kStrUngrouping = 57446;
constexpr unsigned kStrDelete = 57447;
constexpr unsigned kStrProperties = 57450;
constexpr unsigned kStrReplication = 57451;
constexpr unsigned kStrFontStyle = 57462;
constexpr unsigned kStrFontSize = 57463;
constexpr unsigned kStrFontType = 57464;
constexpr unsigned kStrTextAlignment = 57465;
constexpr unsigned kStrPushToBack = 57466;
constexpr unsigned kStrBringToFront = 57467;
constexpr unsigned kStrBringForward = 90919;
constexpr unsigned kStrSendBackward = 90920;
constexpr unsigned kStrObjectLayer = 39112;
constexpr unsigned kMsgOrphanSecondary = 57701;
constexpr unsigned kMsgLinkedFields = 57702;

// The data text a merge source shows when none of its fields is left.
const QString kLinkBroken = QStringLiteral("<< LINK BROKEN >>");
// Format-bar controls that show the selection's common font.
constexpr int kFontNameCombo = 130;
constexpr int kFontSizeCombo = 141;
// The hit tolerance when no preferences exist (the preferences' default).
constexpr int kDefaultSelectTolerance = 89;

// A static inside a function is built at its first use, so a hook can be set during start-up
// whatever the order of other statics. Each hook starts empty, and callers test it before the
// call.
TSelectList::ContextMenuHook& ContextMenuHookRef() {
    static TSelectList::ContextMenuHook hook;
    return hook;
}
TSelectList::ObjectBrowserHook& ObjectBrowserHookRef() {
    static TSelectList::ObjectBrowserHook hook;
    return hook;
}
TSelectList::FontComboHook& FontComboHookRef() {
    static TSelectList::FontComboHook hook;
    return hook;
}

// Takes const objects so that questions and commands can share it; null or any other kind of
// object gives null.
CGroupedObject* AsGroup(const CLabelObj* object) {
    return dynamic_cast<CGroupedObject*>(const_cast<CLabelObj*>(object));
}

// Objects with the members of groups (every depth) in their place; groups themselves left out.
std::vector<CLabelObj*> Flatten(const std::vector<CLabelObj*>& list) {
    std::vector<CLabelObj*> out;
    for (CLabelObj* object : list) {
        if (const CGroupedObject* group = AsGroup(object)) {
            const std::vector<CLabelObj*> members = group->GetAllObjects();
            out.insert(out.end(), members.begin(), members.end());
        } else {
            out.push_back(object);
        }
    }
    return out;
}

// Walks direct members level by level, so an inner group is found as well as the objects in it.
bool ContainsAtAnyDepth(const CGroupedObject& group, const CLabelObj* object) {
    for (CLabelObj* member : group.GetObjects()) {
        if (member == object) return true;
        if (const CGroupedObject* inner = AsGroup(member); inner && ContainsAtAnyDepth(*inner, object)) return true;
    }
    return false;
}

int SelectTolerance() {
    const TPreferences* prefs = GetPreferences();
    return prefs ? prefs->lineSelectTolerance : kDefaultSelectTolerance;
}

// Font heights are negative twips: -240 / 1440 * 72 gives -12, and the sign change makes it 12
// points.
float PointsOf(const LogFont& font) {
    return -(float(font.height) / 1440.0f * 72.0f);
}

// The reverse of PointsOf: 12 points become -240 and 10.5 points become -210.
int HeightOfPoints(float points) {
    return -RoundToInt(double(points) * 1440.0 / 72.0);
}

// Only weight 700 counts as bold, the same value SetFontStyle writes.
bool IsBold(const CText& text) {
    return text.GetFont().weight == 700;
}

bool IsItalic(const CText& text) {
    return text.GetFont().italic != 0;
}

// The snapshot the text formatting commands take: the source copy named like the object's own source.
std::unique_ptr<TUndoProps> NamedSnapshot(const CLabelObj* object, CQVDLabel& label) {
    std::unique_ptr<TUndoProps> snapshot = TUndoProps::Snapshot(object, label);
    if (!snapshot) return nullptr;
    // Only data objects have a source to name, and the name is carried over only when both sources
    // are found.
    if (dynamic_cast<const CDataObject*>(object)) {
        CDataSource* copySource = label.GetDataSource(snapshot->GetObject());
        const CDataSource* ownSource = label.GetDataSource(object);
        if (copySource && ownSource) copySource->SetName(ownSource->GetName());
    }
    return snapshot;
}

// Pushes a finished record, or frees it when the caller keeps no undo stack.
void PushOrDrop(TUndoStack* undo, std::unique_ptr<TUndoOp> record) {
    if (!record) return;
    if (undo) {
        undo->Push(std::move(record));
    } else {
        record->Discard();
    }
}

void BreakMultiSourceLinks(const std::set<CDataSource*>& mergeSources, const std::set<int>& linkedIds,
                           std::vector<std::unique_ptr<CDataSource>>& copies) {
    // The set holds only sources that CheckFieldLinks has already recognised as merge sources,
    // which is what makes the static_cast valid.
    for (CDataSource* source : mergeSources) {
        auto* merge = static_cast<CMultiSource*>(source);
        std::vector<CMultiSource::tagFIELDINFO> fields = merge->GetFields();
        // The copy is taken before SetFields so that it holds the source with its links, for undo.
        copies.push_back(CObjectFactory::DuplicateDataSource(merge));
        std::erase_if(fields, [&](const CMultiSource::tagFIELDINFO& f) { return linkedIds.count(f.id) != 0; });
        const bool none = fields.empty();
        merge->SetFields(std::move(fields));
        // A merge source that keeps at least one field shows its remaining fields; only an empty
        // one gets the fixed text.
        if (none) merge->SetData(kLinkBroken, false);
    }
}

void BreakFormulaReferences(const std::set<CDataSource*>& formulaSources, const std::set<int>& linkedIds,
                            std::vector<std::unique_ptr<CDataSource>>& copies) {
    const QString emptyLiteral = QStringLiteral("\"\"");
    for (CDataSource* source : formulaSources) {
        auto* formula = static_cast<CFormulaDS*>(source);
        // Copied before operands and expression change, so undo has both in their old form.
        copies.push_back(CObjectFactory::DuplicateDataSource(formula));
        QString expression = formula->GetExpression();
        std::vector<CFormulaDS::tagOPERANDINFO> kept;
        for (const CFormulaDS::tagOPERANDINFO& operand : formula->GetOperands()) {
            if (linkedIds.count(operand.id)) {
                // Each operand stands in the expression as its id in braces. With source 5 being
                // deleted, {5}&{7} becomes ""&{7}, and operand 7 stays in the list.
                expression.replace(QStringLiteral("{%1}").arg(operand.id), emptyLiteral);
            } else {
                kept.push_back(operand);
            }
        }
        // With no operand left there is nothing to compute from, so the formula shows the broken
        // link text: {5} first becomes "" and then the quoted message.
        if (kept.empty()) expression.replace(emptyLiteral, QLatin1Char('"') + kLinkBroken + QLatin1Char('"'));
        formula->SetOperands(std::move(kept));
        formula->SetExpression(expression);
    }
}

// A secondary HIBC code whose primary is missing, of another class or no longer HIBC.
template <class Code> bool IsOrphanSecondary(const CLabelObj* object, const CQVDLabel& label) {
    // Code is the class of both partners: the cast of the primary to the same class makes a Code
    // 39 secondary with a Code 128 primary an orphan. An unknown id gives null and counts too, and
    // so does a code that names itself as its primary.
    const auto* code = dynamic_cast<const Code*>(object);
    if (!code || code->type != Code::kHIBC || !code->secondary) return false;
    const auto* primary = dynamic_cast<const Code*>(label.GetObject(code->primaryId));
    return !primary || primary == code || primary->type != Code::kHIBC;
}

// The group itself gets the mode as well as its members, since the label repeats a group by the
// group's own setting.
void SetReplicationDeep(CLabelObj& object, int mode) {
    if (const CGroupedObject* group = AsGroup(&object))
        for (CLabelObj* member : group->GetObjects())
            SetReplicationDeep(*member, mode);
    object.SetReplication(mode, false);
}

} // namespace

TSelectList::TSelectList() = default;

// Nothing is deleted here: the list only borrows its objects.
TSelectList::~TSelectList() = default;

void TSelectList::SetContextMenuHook(ContextMenuHook hook) {
    ContextMenuHookRef() = std::move(hook);
}

void TSelectList::SetObjectBrowserHook(ObjectBrowserHook hook) {
    ObjectBrowserHookRef() = std::move(hook);
}

void TSelectList::SetFontComboHook(FontComboHook hook) {
    FontComboHookRef() = std::move(hook);
}

// ---- the list ----

int TSelectList::FindObject(const CLabelObj* object) const {
    // Compares addresses, not ids, and gives -1 for an object that is not selected itself; a
    // member of a selected group is not found.
    const auto it = std::find(objects_.begin(), objects_.end(), object);
    return it == objects_.end() ? -1 : int(it - objects_.begin());
}

// Appends without looking for duplicates, so callers pass only objects that are not in the list
// yet.
void TSelectList::AddList(const std::vector<CLabelObj*>& list) {
    objects_.insert(objects_.end(), list.begin(), list.end());
}

// Null leaves an empty selection. The browser is told last, when the list has its final content.
void TSelectList::Reset(CLabelObj* object, bool deselectMarkups) {
    objects_.clear();
    if (deselectMarkups && markupWindow_) Inkmark::SelectAllMarkups(markupWindow_, false);
    if (object) objects_.push_back(object);
    UpdateObjectBrowser();
}

// The list passed in must not be the selection's own vector: it is emptied before the new objects
// are read.
void TSelectList::SelectList(const std::vector<CLabelObj*>& list, bool deselectMarkups) {
    objects_.clear();
    if (deselectMarkups && markupWindow_) Inkmark::SelectAllMarkups(markupWindow_, false);
    AddList(list);
    UpdateObjectBrowser();
}

// Sorts from the lowest z upwards. With z values 3, 3, 1 the first pass swaps the ends, so the two
// equal objects come out in reverse order.
void TSelectList::SortByZ() {
    // An exchange sort: equal z keeps whatever order the swaps leave, as the selection always has.
    for (size_t i = 0; i < objects_.size(); ++i)
        for (size_t j = i + 1; j < objects_.size(); ++j)
            if (objects_[i]->GetZ() > objects_[j]->GetZ()) std::swap(objects_[i], objects_[j]);
}

// Null clears the selection together with the markups. An object already selected is taken out and
// the rest keep their order.
void TSelectList::Toggle(CLabelObj* object) {
    if (!object) {
        Reset(nullptr, true);
        return;
    }
    const int index = FindObject(object);
    if (index < 0) {
        // The new object goes in front before the sort, so its place among equal z values depends
        // on this order.
        std::vector<CLabelObj*> saved = std::move(objects_);
        objects_ = {object};
        AddList(saved);
        SortByZ();
    } else {
        objects_.erase(objects_.begin() + index);
    }
}

void TSelectList::ToggleList(const std::vector<CLabelObj*>& list) {
    if (list.empty()) {
        SelectList({}, true);
        return;
    }
    std::vector<CLabelObj*> added;
    bool removedAny = false;
    for (CLabelObj* object : list) {
        const int index = FindObject(object);
        if (index >= 0) {
            objects_.erase(objects_.begin() + index);
            // One removal decides how the newcomers enter: they are then appended as they come,
            // without a sort. With A and B selected, toggling B and C removes B and leaves A, C.
            removedAny = true;
        } else if (std::find(added.begin(), added.end(), object) == added.end()) {
            // An unselected object that appears twice in the list is added only once.
            added.push_back(object);
        }
    }
    if (!removedAny) {
        // Without a removal the newcomers go in front of the present selection, as in Toggle, and
        // all are sorted by z.
        added.insert(added.end(), objects_.begin(), objects_.end());
        objects_ = std::move(added);
        SortByZ();
    } else {
        AddList(added);
    }
}

void TSelectList::GetSorted(const Comparison& comparison, std::vector<CLabelObj*>& out, void* context) const {
    // Works on a copy, so the selection keeps its own order. The result is appended to out, which
    // is not cleared first.
    std::vector<CLabelObj*> rest = objects_;
    while (!rest.empty()) {
        size_t candidate = 0;
        // A result of 2 means that the second object belongs before the first. Any other result
        // keeps the earlier candidate, so objects that compare equal stay in selection order.
        for (size_t next = 1; next < rest.size(); ++next)
            if (comparison(rest[candidate], rest[next], context) == 2) candidate = next;
        out.push_back(rest[candidate]);
        rest.erase(rest.begin() + long(candidate));
    }
}

// ---- frames, handles, hit tests ----

fw::Rect TSelectList::GetDeviceFrame(const CLabelObj& object, const CLabelLayout& layout, float zoom, bool scale) {
    // Gives the object's frame in pixels: its corners in twips are moved to their label's place on
    // the page, zoomed if asked, then converted. For a line the corners are its two ends in
    // drawing order, so left may lie right of right; callers that need an ordered rectangle
    // normalise it.
    QPoint first, second;
    if (const auto* line = dynamic_cast<const CLine*>(&object)) {
        // The ends as drawn: a line on a turned label is turned about its middle.
        QPoint ends[2];
        quint8 types[2];
        // Both ends are needed; with any other count the stored end points are used.
        if (line->GetOutline(ends, types, 2) == 2) {
            first = ends[0];
            second = ends[1];
        } else {
            line->GetEndPoints(first, second);
        }
    } else {
        const TwRect box = object.GetBoundingBox();
        first = QPoint(box.left, box.top);
        second = QPoint(box.right, box.bottom);
    }
    layout.GetObjScrCoord(object.GetLabel(), first);
    layout.GetObjScrCoord(object.GetLabel(), second);
    fw::Rect frame{first.x(), first.y(), second.x(), second.y()};
    // Zooming comes before the conversion to pixels, because a rounding error made in whole pixels
    // would be multiplied by the zoom.
    if (scale) ScaleRect(&frame, zoom);
    TwipsToPixels(frame);
    return frame;
}

void TSelectList::GetHandleRects(fw::Rect rects[8], const fw::Rect& frame, bool isLine, int handleTwips) {
    // Half the side of a handle. At 96 dpi, 90 twips are 6 pixels, so h is 6 / 2 + 1 = 4 and the
    // square is 8 pixels wide.
    const int h = TwipsToPixelsX(handleTwips) / 2 + 1;
    // Adding half the signed difference gives the middle even when a line's frame runs backwards.
    const int mx = frame.left + (frame.right - frame.left) / 2;
    const int my = frame.top + (frame.bottom - frame.top) / 2;
    // The order of these centres is a contract: kHandleIds and kHandleCursors are indexed by the
    // same numbers, and 0 and 6 are the opposite corners where a line has its ends.
    const fw::Point centres[8] = {
        {frame.left, frame.top},  {frame.left, frame.bottom},  {frame.left, my}, {mx, frame.top}, {mx, frame.bottom},
        {frame.right, frame.top}, {frame.right, frame.bottom}, {frame.right, my}};
    for (int i = 0; i < 8; ++i) {
        if (isLine && i != 0 && i != 6) {
            // The unused handles of a line become empty rectangles, so the other indexes keep
            // their meaning and DrawHandles skips them.
            rects[i] = fw::Rect{-1, -1, -1, -1};
            continue;
        }
        rects[i] = fw::Rect{centres[i].x - h, centres[i].y - h, centres[i].x + h, centres[i].y + h};
    }
}

void TSelectList::DrawHandles(QPainter& painter, const fw::Rect& frame, bool isLine) {
    fw::Rect rects[8];
    // No handle size is passed: the frame is already zoomed here, so the default size keeps
    // handles equally large at every zoom.
    GetHandleRects(rects, frame, isLine);
    for (const fw::Rect& r : rects)
        if (!r.IsEmpty()) painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), Qt::black);
}

void TSelectList::Draw(QPainter& painter, float zoom, const QRect* clip, const CQVDLabel& label) const {
    painter.save();
    // Inverting keeps frames and handles visible on any colour, and drawing twice takes them away again;
    // devices without raster operations get black.
    if (painter.paintEngine() && painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    // The same half size as in GetHandleRects, used to widen the bounds for the clip test: handles
    // stick out of the frame and must be redrawn even when only they touch the clip.
    const int h = TwipsToPixelsX(kHandleSize) / 2 + 1;
    for (const CLabelObj* object : objects_) {
        const bool isLine = dynamic_cast<const CLine*>(object) != nullptr;
        const fw::Rect frame = GetDeviceFrame(*object, label.GetLayout(), zoom, true);
        if (clip) {
            fw::Rect bounds = frame;
            // A line drawn from right to left has a reversed frame, which would give a negative
            // width in the test below.
            bounds.Normalize();
            bounds.Inflate(h, h);
            if (!clip->intersects(QRect(bounds.left, bounds.top, bounds.Width(), bounds.Height()))) continue;
        }
        if (!isLine) {
            // The frame runs just outside what the object paints: an inverted line on the object's own edge
            // (where the box falls at some zooms) would wipe that edge out while it is selected.
            int gap = 1;
            // The pen paints on both sides of the edge, so half its zoomed width is added. A pen
            // of 60 twips at zoom 1 and 96 dpi is 4 pixels wide: the gap is 1 + 4 / 2 + 1 = 4.
            if (const auto* shape = dynamic_cast<const CShape*>(object))
                gap += TwipsToPixelsX(RoundToInt(shape->penWidth * double(zoom))) / 2 + 1;
            fw::Rect outline = frame;
            outline.Normalize();
            // drawRect paints its right and bottom lines at position plus size, hence the -1. A
            // frame from 10 to 30 with gap 1 starts at 9 with width 21, so the lines fall on 9 and
            // 30, just outside pixels 10 to 29.
            painter.drawRect(QRect(outline.left - gap, outline.top - gap, outline.Width() - 1 + 2 * gap,
                                   outline.Height() - 1 + 2 * gap));
        }
        DrawHandles(painter, frame, isLine);
    }
    // Also takes the inverting mode off the painter, so later drawing paints normally.
    painter.restore();
}

namespace {
// The default state means no hit. The index counts in the order of GetHandleRects and has to be
// translated through one of the tables below.
struct HandleHit {
    int index = -1;
    CLabelObj* object = nullptr;
};

// Handle names in the order of GetHandleRects. A line's first end is reported as top left and its
// second as bottom right, whichever way the line runs.
constexpr int kHandleIds[8] = {TSelectList::kTopLeft,     TSelectList::kBottomLeft, TSelectList::kLeft,
                               TSelectList::kTop,         TSelectList::kBottom,     TSelectList::kTopRight,
                               TSelectList::kBottomRight, TSelectList::kRight};
// Cursors in the same order; opposite handles share a shape.
constexpr int kHandleCursors[8] = {TSelectList::kSizeDiagonalDown, TSelectList::kSizeDiagonalUp,
                                   TSelectList::kSizeHorizontal,   TSelectList::kSizeVertical,
                                   TSelectList::kSizeVertical,     TSelectList::kSizeDiagonalUp,
                                   TSelectList::kSizeDiagonalDown, TSelectList::kSizeHorizontal};

// The point is in unzoomed pixels, so frames are asked for without scaling. At zoom 2 a handle is
// 45 twips, 3 pixels at 96 dpi, with half size 3 / 2 + 1 = 2, which is 4 on screen as at zoom 1.
// Where handles overlap, the object earlier in the selection wins.
HandleHit FindHandle(const std::vector<CLabelObj*>& objects, fw::Point point, float zoom, const CQVDLabel& label) {
    // Handles keep their size on screen: at zoom z their size in unzoomed twips is 90 / z.
    const int handleTwips =
        zoom > 0.0f ? RoundToInt(double(TSelectList::kHandleSize) / double(zoom)) : TSelectList::kHandleSize;
    for (CLabelObj* object : objects) {
        const bool isLine = dynamic_cast<const CLine*>(object) != nullptr;
        fw::Rect rects[8];
        TSelectList::GetHandleRects(rects, TSelectList::GetDeviceFrame(*object, label.GetLayout(), zoom, false), isLine,
                                    handleTwips);
        for (int i = 0; i < 8; ++i)
            if (rects[i].PtIn(point)) return {i, object};
    }
    return {};
}
} // namespace

// Answers with the cursor for the handle under the point. The object pointer is optional and is
// set to null on a miss.
int TSelectList::GetHandleCursor(fw::Point point, float zoom, const CQVDLabel& label, CLabelObj** object) const {
    const HandleHit hit = FindHandle(objects_, point, zoom, label);
    if (object) *object = hit.object;
    return hit.index < 0 ? kNoCursor : kHandleCursors[hit.index];
}

// The same search as GetHandleCursor, so the cursor shown and the handle grabbed agree for the
// same point.
int TSelectList::HitTestHandle(fw::Point point, float zoom, const CQVDLabel& label, CLabelObj** object) const {
    const HandleHit hit = FindHandle(objects_, point, zoom, label);
    if (object) *object = hit.object;
    return hit.index < 0 ? kNoHandle : kHandleIds[hit.index];
}

bool TSelectList::HitTest(fw::Point point, const CLabelLayout& layout) const {
    // The point comes in unzoomed pixels, but objects test in twips, the unit of the tolerance
    // too.
    const QPoint twips(PixelsToTwipsX(point.x), PixelsToTwipsY(point.y));
    const int tolerance = SelectTolerance();
    for (const CLabelObj* object : objects_)
        if (object->HitTest(twips, layout.GetLabelOffset(object->GetLabel()), tolerance)) return true;
    return false;
}

// ---- questions ----

bool TSelectList::IsAllKindOf(const fw::ClassInfo& kind) const {
    // Bar codes derive from CText, so a question for texts has to refuse them explicitly. An empty
    // selection answers true, so callers for whom that matters check it themselves.
    const bool textKind = &kind == &CText::classInfo;
    for (const CLabelObj* object : objects_) {
        if (!object->IsKindOf(kind)) return false;
        if (textKind && dynamic_cast<const CBarCode*>(object)) return false;
    }
    return true;
}

// Wider than IsAllKindOf with CText: bar codes count as text and groups are judged by their
// members. An empty selection gives false.
bool TSelectList::IsAllText() const {
    if (objects_.empty()) return false;
    for (const CLabelObj* object : Flatten(objects_))
        if (!dynamic_cast<const CText*>(object)) return false;
    return true;
}

// A member of a selected group counts as selected at any depth, although FindObject does not find
// it.
bool TSelectList::IsSelected(const CLabelObj* object) const {
    for (const CLabelObj* selected : objects_) {
        if (selected == object) return true;
        if (const CGroupedObject* group = AsGroup(selected); group && ContainsAtAnyDepth(*group, object)) return true;
    }
    return false;
}

// Looks at the selected objects themselves, not at the members of groups.
bool TSelectList::HasPDFOrMaxiCode() const {
    return std::any_of(objects_.begin(), objects_.end(), [](const CLabelObj* o) {
        return dynamic_cast<const CPDF*>(o) || dynamic_cast<const CMaxiCode*>(o);
    });
}

// -1 stands for both an empty selection and objects on different layers.
int TSelectList::GetCommonLayer() const {
    if (objects_.empty()) return -1;
    const int layer = objects_.front()->GetLayerID();
    for (const CLabelObj* object : objects_)
        if (object->GetLayerID() != layer) return -1;
    return layer;
}

int TSelectList::GetReplicationSummary() const {
    bool row = false;
    bool column = false;
    for (const CLabelObj* object : objects_) {
        const int mode = object->GetReplication();
        // Mode 1 settles the answer at once, and so do modes 2 and 3 together. Objects with mode 0
        // do not count against the others: modes 0 and 2 give 2.
        if (mode == 1) return 1;
        row = row || mode == 2;
        column = column || mode == 3;
        if (row && column) return 1;
    }
    return row ? 2 : column ? 3 : 0;
}

namespace {
struct KindCounts {
    int barCode = 0, text = 0, richText = 0, picture = 0, shape = 0;
};

// Groups are counted by their members, not as a kind. The test for bar codes must come before the
// one for texts, because every bar code is also a CText.
void CountKinds(const std::vector<CLabelObj*>& list, KindCounts& counts) {
    for (const CLabelObj* object : list) {
        if (const CGroupedObject* group = AsGroup(object))
            CountKinds(group->GetObjects(), counts);
        else if (dynamic_cast<const CBarCode*>(object))
            ++counts.barCode;
        else if (dynamic_cast<const CText*>(object))
            ++counts.text;
        else if (dynamic_cast<const CRichText*>(object))
            ++counts.richText;
        else if (dynamic_cast<const CImage*>(object))
            ++counts.picture;
        else if (dynamic_cast<const CShape*>(object))
            ++counts.shape;
    }
}
} // namespace

void TSelectList::GetMixedKinds(bool& barCode, bool& text, bool& shape, bool& picture, bool& richText,
                                const std::vector<CLabelObj*>& list) const {
    KindCounts counts;
    CountKinds(list, counts);
    // A flag is set when its kind occurs in the list but the selection is not made up of that kind
    // alone. The count comes from the list and the comparison from objects_, which differ when
    // Properties passes the members of a group. Flags are only switched on, so callers start them
    // as false.
    if (counts.barCode > 0 && !IsAllKindOf(CBarCode::classInfo)) barCode = true;
    if (counts.text > 0 && !IsAllKindOf(CText::classInfo)) text = true;
    if (counts.shape > 0 && !IsAllKindOf(CShape::classInfo)) shape = true;
    if (counts.picture > 0 && !IsAllKindOf(CImage::classInfo)) picture = true;
    if (counts.richText > 0 && !IsAllKindOf(CRichText::classInfo)) richText = true;
}

namespace {
int MenuFlags(bool barCode, bool text, bool shape, bool picture, bool richText) {
    return (barCode ? TSelectList::kMenuBarCode : 0) | (text ? TSelectList::kMenuText : 0) |
           (shape ? TSelectList::kMenuShape : 0) | (picture ? TSelectList::kMenuPicture : 0) |
           (richText ? TSelectList::kMenuRichText : 0);
}
} // namespace

// The exact class test keeps bar codes, which derive from CText, out of the text case so that they
// reach their own. Null and other kinds give 0.
int TSelectList::GetObjectMenuKind(const CLabelObj* object) {
    if (!object) return 0;
    if (fw::IsExactly<CText>(object)) return kMenuText;
    if (dynamic_cast<const CBarCode*>(object)) return kMenuBarCode;
    if (dynamic_cast<const CShape*>(object)) return kMenuShape;
    if (fw::IsExactly<CImage>(object)) return kMenuPicture;
    if (fw::IsExactly<CRichText>(object)) return kMenuRichText;
    return 0;
}

int TSelectList::GetContextMenuFlags() const {
    bool barCode = false, text = false, shape = false, picture = false, richText = false;
    GetMixedKinds(barCode, text, shape, picture, richText, objects_);
    int flags = MenuFlags(barCode, text, shape, picture, richText);
    // Two plain texts set no mixed flag, since the selection is all of one kind; the first object
    // then decides the menu.
    if (flags == 0 && !objects_.empty()) flags = GetObjectMenuKind(objects_.front());
    return flags | kMenuLayout;
}

bool TSelectList::ShowContextMenu(QPoint screen, QWidget* parent) {
    const int flags = GetContextMenuFlags();
    if (ContextMenuHookRef()) ContextMenuHookRef()(flags, screen, parent);
    return true;
}

void TSelectList::UpdateObjectBrowser() const {
    // With none or several objects selected the browser gets null, as it can point at one object
    // only.
    if (ObjectBrowserHookRef()) ObjectBrowserHookRef()(objects_.size() == 1 ? objects_.front() : nullptr);
}

void TSelectList::MoveTo(QPoint point, CQVDLabel& label) {
    if (objects_.empty()) return;
    const CLabelLayout& layout = label.GetLayout();
    QPoint groupCorner;
    {
        // A borrowing group: it only measures the selection and leaves the objects where they are.
        CGroupedObject frame;
        if (!frame.Create(objects_, &layout)) return;
        // The corner is measured once, before the loop, because moving the objects would change
        // it.
        groupCorner = frame.GetPosition();
        layout.GetObjScrCoord(frame.GetLabel(), groupCorner);
    }
    for (CLabelObj* object : objects_) {
        QPoint corner = object->GetPosition();
        layout.GetObjScrCoord(object->GetLabel(), corner);
        QPoint cell;
        QPoint position;
        // Each object keeps its distance from the common corner. With the corner at 100, 100 and
        // the target at 1000, 500, an object at 300, 150 goes to 1200, 550. That page position is
        // then split into a label and a position on it, so an object can change labels.
        layout.GetObjLabelCoord(point + (corner - groupCorner), cell, position, false);
        object->SetLabel(cell);
        object->SetPosition(position.x(), position.y(), false);
    }
}

// ---- text formatting questions ----

std::vector<CLabelObj*> TSelectList::FlattenedTexts() const {
    // Bar codes are included. Every object returned has passed the cast to CText, which the
    // static_casts of the callers rely on.
    std::vector<CLabelObj*> texts;
    for (CLabelObj* object : Flatten(objects_))
        if (dynamic_cast<CText*>(object)) texts.push_back(object);
    return texts;
}

// An empty string means that there is no text or that the faces differ.
QString TSelectList::GetCommonFaceName() const {
    const std::vector<CLabelObj*> texts = FlattenedTexts();
    if (texts.empty()) return QString();
    const QString face = static_cast<const CText*>(texts.front())->GetFont().faceName;
    for (const CLabelObj* object : texts)
        if (static_cast<const CText*>(object)->GetFont().faceName != face) return QString();
    return face;
}

QString TSelectList::GetCommonFontSize() const {
    SetScreenMappingDC();
    const std::vector<CLabelObj*> texts = FlattenedTexts();
    // No text, or a first text without a height, gives 0.00. Sizes that differ give -1, so the
    // caller can tell the cases apart.
    if (texts.empty() || static_cast<const CText*>(texts.front())->GetFont().height == 0)
        return QString::asprintf("%.2f", 0.0);
    const float size = PointsOf(static_cast<const CText*>(texts.front())->GetFont());
    for (const CLabelObj* object : texts)
        if (PointsOf(static_cast<const CText*>(object)->GetFont()) != size) return QStringLiteral("-1");
    return QString::asprintf("%.2f", double(size));
}

int TSelectList::GetCommonFontStyle() const {
    const std::vector<CLabelObj*> texts = FlattenedTexts();
    const int n = int(texts.size());
    if (n == 0) return 0;
    int bold = 0;
    int italic = 0;
    for (const CLabelObj* object : texts) {
        bold += IsBold(*static_cast<const CText*>(object)) ? 1 : 0;
        italic += IsItalic(*static_cast<const CText*>(object)) ? 1 : 0;
    }
    // Each attribute is held by none, some or all of the texts, and the pair of amounts is turned
    // into one code that SetFontStyle reads back. For three upright texts with one bold, bold is
    // Some and italic None, which gives 6.
    enum Amount { None, Some, All };
    const auto amount = [n](int count) { return count == 0 ? None : count == n ? All : Some; };
    const Amount b = amount(bold);
    const Amount i = amount(italic);
    // Handled first, so the last line only has to tell apart no italic from all italic.
    if (b == Some && i == Some) return 13;
    if (b == None) return i == None ? 0 : i == All ? 1 : 7;
    if (b == All) return i == None ? 2 : i == All ? 3 : 9;
    return i == None ? 6 : 7; // some bold
}

int TSelectList::GetTextFormatState(int what) const {
    // 0 to 3 ask for that justification, 4 for underline and 5 for strikeout. The answer is 1 when
    // all texts have it, 0 when none has it and -1 when only some do.
    if (what < 0 || what > 5) return 0;
    const std::vector<CLabelObj*> texts = FlattenedTexts();
    int passing = 0;
    for (const CLabelObj* object : texts) {
        const auto* text = static_cast<const CText*>(object);
        const bool passes = what <= 3   ? text->GetJustification() == what
                            : what == 4 ? text->GetFont().underline != 0
                                        : text->GetFont().strikeOut != 0;
        passing += passes ? 1 : 0;
    }
    if (passing == 0) return 0;
    return passing == int(texts.size()) ? 1 : -1;
}

// ---- commands ----

TUndoMultiOp* TSelectList::CreatePropertiesUndo(const std::vector<CLabelObj*>& list, CQVDLabel& label) {
    // The caller takes over the returned record. It must be made before the objects are edited,
    // since it holds copies of their present state.
    auto record = std::make_unique<TUndoMultiOp>(fw::Str(kStrProperties));
    for (const CLabelObj* object : list) {
        if (list.size() == 1) {
            record->Add(NamedSnapshot(object, label));
            continue;
        }
        // With several objects no source is kept: undo leaves every object bound to its present source.
        std::unique_ptr<CLabelObj> copy = CObjectFactory::DuplicateLabelObj(object, &label);
        if (!copy) continue;
        // The copy takes the original's id, which ties the saved state to the object it belongs
        // to.
        copy->SetID(object->GetID());
        record->Add(std::make_unique<TUndoProps>(nullptr, std::move(copy), QString()));
    }
    return record.release();
}

TUndoMultiOp* TSelectList::CheckFieldLinks(CQVDLabel& label, bool& proceed) {
    // Null has two meanings, told apart by proceed: still true when nothing links to the
    // selection, false when the user declined.
    proceed = true;
    // Sets, because one source can be used by several fields and operands but has to be copied and
    // changed once.
    std::set<CDataSource*> linked;
    std::set<CDataSource*> mergeSources;
    std::set<CDataSource*> formulaSources;
    for (const CLabelObj* object : objects_) {
        if (!dynamic_cast<const CText*>(object)) continue; // bar codes are texts too
        CDataSource* source = label.GetDataSource(object);
        // Merge and formula sources are passed over: the search is for plain sources that others
        // refer to.
        if (!source || dynamic_cast<CMultiSource*>(source) || dynamic_cast<CFormulaDS*>(source)) continue;
        for (CDataSource* other : label.GetAllDataSources()) {
            if (const auto* merge = dynamic_cast<const CMultiSource*>(other)) {
                for (const CMultiSource::tagFIELDINFO& field : merge->GetFields())
                    if (field.id == source->GetID()) {
                        linked.insert(source);
                        mergeSources.insert(other);
                    }
            } else if (const auto* formula = dynamic_cast<const CFormulaDS*>(other)) {
                for (const CFormulaDS::tagOPERANDINFO& operand : formula->GetOperands())
                    if (operand.id == source->GetID()) {
                        linked.insert(source);
                        formulaSources.insert(other);
                    }
            }
        }
    }
    if (linked.empty()) return nullptr;
    // Asked before any source is touched, so a refusal leaves the label as it was.
    if (fw::AfxMessageBox(kMsgLinkedFields, fw::MB_YESNO | fw::MB_ICONQUESTION) != fw::IDYES) {
        proceed = false;
        return nullptr;
    }
    std::set<int> linkedIds;
    for (const CDataSource* source : linked)
        linkedIds.insert(source->GetID());
    auto record = std::make_unique<TUndoMultiOp>(fw::Str(kStrDelete));
    std::vector<std::unique_ptr<CDataSource>> copies;
    BreakMultiSourceLinks(mergeSources, linkedIds, copies);
    label.UpdateMultiSources();
    BreakFormulaReferences(formulaSources, linkedIds, copies);
    label.UpdateFormulaSources();
    std::vector<CDataSource*> before;
    for (const auto& copy : copies)
        before.push_back(copy.get());
    // The copies hold the sources as they were before their links were broken.
    record->Add(std::make_unique<TUndoDSOp>(before, fw::Str(kStrDelete)));
    return record.release();
}

void TSelectList::Delete(CQVDLabel& label, TUndoStack* undo) {
    bool proceed = true;
    // Comes first because it may ask the user, and a refusal has to leave the selection and the
    // label unchanged. A record returned here already holds the changed sources, so undoing the
    // deletion brings the links back in the same step.
    std::unique_ptr<TUndoMultiOp> record(CheckFieldLinks(label, proceed));
    if (!proceed) return;
    // RemoveObject hands over ownership, so the objects live on here until the undo records take
    // them. An id that the label no longer knows gives null and is skipped.
    std::vector<std::unique_ptr<CLabelObj>> removed;
    for (const CLabelObj* object : objects_)
        if (std::unique_ptr<CLabelObj> taken = label.RemoveObject(object->GetID())) removed.push_back(std::move(taken));
    if (!record) record = std::make_unique<TUndoMultiOp>(fw::Str(kStrDelete));
    for (auto& object : removed)
        record->Add(std::make_unique<TUndoDelete>(std::move(object), fw::Str(kStrDelete)));
    PushOrDrop(undo, std::move(record));
    // The pointers now belong to the undo record, or are gone with it when there is no stack.
    objects_.clear();
}

void TSelectList::BringToFront(CQVDLabel& label, TUndoStack* undo) {
    auto record = std::make_unique<TUndoMultiOp>(fw::Str(kStrBringToFront));
    // The record is built from the label's present order, so it has to be made before the order
    // changes. The three commands below keep the same sequence.
    record->Add(std::make_unique<TUndoPush>(label, fw::Str(kStrBringToFront)));
    PushOrDrop(undo, std::move(record));
    label.BringToFront(objects_);
}

void TSelectList::PushToBack(CQVDLabel& label, TUndoStack* undo) {
    auto record = std::make_unique<TUndoMultiOp>(fw::Str(kStrPushToBack));
    record->Add(std::make_unique<TUndoPush>(label, fw::Str(kStrPushToBack)));
    PushOrDrop(undo, std::move(record));
    label.PushToBack(objects_);
}

void TSelectList::BringForward(CQVDLabel& label, TUndoStack* undo) {
    auto record = std::make_unique<TUndoMultiOp>(fw::Str(kStrBringForward));
    record->Add(std::make_unique<TUndoPush>(label, fw::Str(kStrBringForward)));
    PushOrDrop(undo, std::move(record));
    label.BringForward(objects_);
}

void TSelectList::SendBackward(CQVDLabel& label, TUndoStack* undo) {
    auto record = std::make_unique<TUndoMultiOp>(fw::Str(kStrSendBackward));
    record->Add(std::make_unique<TUndoPush>(label, fw::Str(kStrSendBackward)));
    PushOrDrop(undo, std::move(record));
    label.SendBackward(objects_);
}

std::unique_ptr<CGroupedObject> TSelectList::CreateGroup(CQVDLabel& label, bool duplicate) {
    std::unique_ptr<CLabelObj> made = CObjectFactory::CreateLabelObj(kKindGroup);
    // Both pointers hold the same object until the release below. When the cast fails, only the
    // first one owns it and frees it.
    std::unique_ptr<CGroupedObject> group(dynamic_cast<CGroupedObject*>(made.get()));
    if (!group) return nullptr;
    made.release();
    if (!group->Create(objects_, &label.GetLayout())) return nullptr;
    // The label draws and prints a group by the group's own replication: objects that all repeat the same
    // way keep repeating once grouped, instead of vanishing from the other labels of the page.
    const int mode = objects_.empty() ? 0 : objects_.front()->GetReplication();
    if (std::all_of(objects_.begin(), objects_.end(),
                    [mode](const CLabelObj* object) { return object->GetReplication() == mode; }))
        group->SetReplication(mode, false);
    // Without duplication the group refers to the selected objects themselves, which are still in
    // the label; the duplicate has members of its own.
    if (!duplicate) return group;
    std::unique_ptr<CLabelObj> copy = CObjectFactory::DuplicateLabelObj(group.get(), &label);
    std::unique_ptr<CGroupedObject> result(dynamic_cast<CGroupedObject*>(copy.get()));
    // Ownership is given up only when the cast succeeded; otherwise copy still frees the object.
    if (result) copy.release();
    return result;
}

// Returns the id of the new group, or 0 when nothing was grouped, in which case the selection
// stays. No undo record is made here.
int TSelectList::Group(CQVDLabel& label) {
    if (objects_.empty()) return 0;
    std::unique_ptr<CGroupedObject> group = CreateGroup(label, false);
    if (!group) return 0;
    // Adding a borrowing group takes its members out of the label's top level into the group.
    const int id = label.AddObject(std::move(group), 0);
    objects_.clear();
    // The pointer was moved into the label, so the group is looked up again by its id to become
    // the whole selection.
    if (CLabelObj* added = label.GetObject(id)) objects_.push_back(added);
    return id;
}

void TSelectList::Ungroup(CQVDLabel& label, TUndoStack* undo) {
    auto record = std::make_unique<TUndoMultiOp>(fw::Str(kStrUngrouping));
    // The loop changes objects_ as it goes, so it runs over a copy of the selection.
    const std::vector<CLabelObj*> atStart = objects_;
    for (CLabelObj* object : atStart) {
        auto* group = AsGroup(object);
        if (!group) continue;
        const int groupId = group->GetID();
        objects_.erase(objects_.begin() + FindObject(group));
        std::vector<int> ids;
        for (std::unique_ptr<CLabelObj>& member : group->ReleaseMembers()) {
            // Kept as a plain pointer because the owner is moved into the label before the object
            // is last used.
            CLabelObj* placed = member.get();
            // AddObject can give the object a new id. The old one is put back after it, so that
            // the ids in the undo record match the objects.
            const int idInside = placed->GetID();
            const auto* data = dynamic_cast<const CDataObject*>(placed);
            // Chooses the source binding: 0 for a group, the object's own source for a data
            // object, -1 for the rest. An inner group stays whole and is selected as one object.
            const int binding = AsGroup(placed) ? 0 : data ? data->GetDataSourceId() : -1;
            label.AddObject(std::move(member), binding);
            placed->SetID(idInside);
            ids.push_back(idInside);
            objects_.push_back(placed);
        }
        // Undo puts the group back at its place in the stacking order.
        record->Add(std::make_unique<TUndoUngroup>(groupId, ids, ids, fw::Str(kStrUngrouping), group->GetZ()));
        // Must follow the record, which still reads the group's z; the returned owner is dropped
        // here, and the group with it.
        label.RemoveObject(groupId);
    }
    if (record->GetCount() == 0) return; // no group selected: nothing changed, nothing to undo
    PushOrDrop(undo, std::move(record));
}

void TSelectList::UngroupObject(CGroupedObject* group, CQVDLabel& label, TUndoMultiOp* record) {
    // Dissolves a group down to its last level: plain members enter the label and the selection,
    // inner groups are taken apart in turn. The group pointer must not be used after the call when
    // the group was in the label itself.
    const int groupId = group->GetID();
    std::vector<int> ids;
    for (std::unique_ptr<CLabelObj>& member : group->ReleaseMembers()) {
        CLabelObj* placed = member.get();
        const int idInside = placed->GetID();
        // Inner groups are listed too, so the outer group's record names each of its direct
        // members.
        ids.push_back(idInside);
        if (auto* inner = AsGroup(placed)) {
            // The inner group is dissolved before the outer group's record, so undo rebuilds it first.
            std::unique_ptr<CLabelObj> owned = std::move(member);
            UngroupObject(inner, label, record);
            // An inner group never enters the label or the selection; its owner frees it here,
            // after its members have moved out.
            continue;
        }
        const auto* data = dynamic_cast<const CDataObject*>(placed);
        label.AddObject(std::move(member), data ? data->GetDataSourceId() : -1);
        placed->SetID(idInside);
        objects_.push_back(placed);
    }
    record->Add(std::make_unique<TUndoUngroup>(groupId, ids, ids, QString(), group->GetZ()));
    // A group still in the label leaves it; an inner group is freed by the caller.
    if (label.GetObject(groupId) == group) label.RemoveObject(groupId);
}

void TSelectList::UngroupAll(CQVDLabel& label, TUndoStack* undo) {
    // The selection is rebuilt from this copy: other objects go back as they are, and each group
    // is replaced by the objects found in it.
    const std::vector<CLabelObj*> copy = std::move(objects_);
    objects_.clear();
    auto record = std::make_unique<TUndoMultiOp>(fw::Str(kStrUngrouping));
    for (CLabelObj* object : copy) {
        if (auto* group = AsGroup(object))
            UngroupObject(group, label, record.get());
        else
            objects_.push_back(object);
    }
    if (record->GetCount() == 0) return;
    PushOrDrop(undo, std::move(record));
}

void TSelectList::SetReplication(int mode, TUndoStack* undo, CQVDLabel& label) {
    auto record = std::make_unique<TUndoMultiOp>(fw::Str(kStrReplication));
    for (CLabelObj* object : objects_) {
        // Taken before the mode is set, so that it holds the old one.
        std::unique_ptr<TUndoProps> snapshot = TUndoProps::Snapshot(object, label, fw::Str(kStrReplication));
        SetReplicationDeep(*object, mode);
        record->Add(std::move(snapshot));
    }
    PushOrDrop(undo, std::move(record));
}

void TSelectList::SetLayer(int layerId, TUndoStack* undo) {
    // Without a current document there is no label to record from, and nothing changes.
    if (CQuorviID32Doc* document = GetCurrentDocument()) SetLayer(layerId, undo, document->GetLabel());
}

void TSelectList::SetLayer(int layerId, TUndoStack* undo, CQVDLabel& label) {
    auto record = std::make_unique<TUndoMultiOp>(fw::Str(kStrObjectLayer));
    for (CLabelObj* object : objects_) {
        // The snapshot has to come before the new layer, or undo would restore the new value.
        std::unique_ptr<TUndoProps> snapshot = TUndoProps::Snapshot(object, label);
        object->SetLayerID(layerId, false);
        record->Add(std::move(snapshot));
    }
    PushOrDrop(undo, std::move(record));
}

// ---- text formatting ----

void TSelectList::SetFontStyle(int change, TUndoStack* undo, CQVDLabel& label) {
    // Read once before the loop: the first changed text would otherwise alter the common style and
    // send the next one the other way.
    const int style = GetCommonFontStyle();
    for (CLabelObj* object : FlattenedTexts()) {
        auto* text = static_cast<CText*>(object);
        // Made and pushed inside the loop, so each text is an undo step of its own, unlike
        // SetFontFace with one record for all.
        auto record = std::make_unique<TUndoMultiOp>(fw::Str(kStrFontStyle));
        record->Add(NamedSnapshot(text, label));
        LogFont font = text->GetFont();
        switch (change) {
        case 1:
            font.italic = (style == 1 || style == 3 || style == 7) ? 0 : 1;
            break;
        case 2:
            // With one of two texts bold the style is 6, so both become bold; the next call finds
            // 2 and sets both to 400. Underline and strikeout below have no common code, and each
            // text flips its own.
            font.weight = (style == 2 || style == 3 || style == 9) ? 400 : 700;
            break;
        case 4:
            font.underline = font.underline ? 0 : 1;
            break;
        case 5:
            font.strikeOut = font.strikeOut ? 0 : 1;
            break;
        default:
            break;
        }
        text->SetFont(font, false);
        PushOrDrop(undo, std::move(record));
    }
}

int TSelectList::SetFontSize(float points, TUndoStack* undo, CQVDLabel& label) {
    // Texts inside groups are resized too and are part of the returned count.
    const std::vector<CLabelObj*> texts = FlattenedTexts();
    for (CLabelObj* object : texts) {
        auto* text = static_cast<CText*>(object);
        auto record = std::make_unique<TUndoMultiOp>(fw::Str(kStrFontSize));
        record->Add(NamedSnapshot(text, label));
        LogFont font = text->GetFont();
        font.height = HeightOfPoints(points);
        // Bar codes are texts as well but keep their line spacing.
        if (!dynamic_cast<CBarCode*>(text)) {
            // The line spacing of the new size: the font's height plus its external leading. The engine
            // lays text out with one pixel per twip, so the metrics are twips already.
            const QFontMetricsF metrics(FontResolver::FromLogFont(font));
            text->SetLeading(RoundToInt(metrics.height() + metrics.leading()), false);
        }
        text->SetFont(font, false);
        PushOrDrop(undo, std::move(record));
    }
    return int(texts.size());
}

void TSelectList::SetFontFace(const LogFont& face, TUndoStack* undo, CQVDLabel& label) {
    // One object that is not text stops the whole command, whereas SetFontStyle and SetFontSize
    // change the texts they find.
    if (!IsAllText()) return;
    auto record = std::make_unique<TUndoMultiOp>(fw::Str(kStrFontType));
    for (CLabelObj* object : FlattenedTexts()) {
        auto* text = static_cast<CText*>(object);
        record->Add(NamedSnapshot(text, label));
        const LogFont& own = text->GetFont();
        // Starts from the chosen face and puts back the text's own size, angle, weight and
        // decoration, so only the face and the settings that go with it change.
        LogFont font = face;
        font.height = own.height;
        font.width = own.width;
        font.escapement = own.escapement;
        font.orientation = own.orientation;
        font.weight = own.weight;
        font.italic = own.italic;
        font.underline = own.underline;
        font.strikeOut = own.strikeOut;
        text->SetFont(font, false);
    }
    PushOrDrop(undo, std::move(record));
}

void TSelectList::SetTextAlignment(int justification, TUndoStack* undo, CQVDLabel& label) {
    auto record = std::make_unique<TUndoMultiOp>(fw::Str(kStrTextAlignment));
    // Every value outside 0 to 2 is treated as 3.
    const int j = (justification >= 0 && justification <= 2) ? justification : 3;
    for (CLabelObj* object : FlattenedTexts()) {
        auto* text = static_cast<CText*>(object);
        const int w = text->GetWordWrapWidth();
        const int half = int(float(w) * 0.5f);
        // Degrees to radians; 0.01745 is pi / 180 rounded.
        const float a = text->GetRotation() * 0.01745f;
        const float s = std::sin(a);
        const float c = std::cos(a);
        const int old = text->GetJustification();
        const QPoint start = text->GetPosition();
        record->Add(TUndoProps::Snapshot(text, label));
        // The engine's setter keeps an unwrapped text's box in place by its own rule; the command moves it
        // by its own amounts instead, from where it stood.
        text->SetJustification(quint8(j), false);
        text->SetPosition(start.x(), start.y(), false);
        // A wrapped text keeps its box, so the new justification needs no shift.
        if (!text->GetWordWrapDisabled()) continue;
        int dx = 0;
        int dy = 0;
        // Moves along the writing direction, so a turned text slides on its own line. With a
        // length of 500 and no rotation dx is 500 and dy 0; a quarter turn puts the shift into dy.
        const auto by = [&](int length, int sign) {
            dx = sign * int(float(length) * c);
            dy = sign * int(float(length) * s);
        };
        // Each justification has an anchor along the width: 0 at its start, 1 and 3 at the half, 2
        // at the end. The shift is the new anchor minus the old one: for a width of 1000, going
        // from 0 to 1 moves by 500 and from 2 to 0 by -1000. Changing between 1 and 3 moves
        // nothing.
        if (j == 0) {
            if (old == 1 || old == 3)
                by(half, -1);
            else if (old == 2)
                by(w, -1);
        } else if (j == 1 || j == 3) {
            if (old == 0)
                by(half, 1);
            else if (old == 2)
                by(half, -1);
        } else if (j == 2) {
            if (old == 1 || old == 3)
                by(half, 1);
            else if (old == 0)
                by(w, 1);
        }
        if (dx || dy) text->SetPosition(start.x() + dx, start.y() + dy, false);
    }
    PushOrDrop(undo, std::move(record));
}

// ---- HIBC secondaries and the property sheet ----

bool TSelectList::FindOrphanSecondaryCodes(const CQVDLabel& label, std::vector<CLabelObj*>& out) {
    out.clear();
    const auto examine = [&](CLabelObj* object) {
        // Keeps each code in the list once, even if it is reached twice.
        if (std::find(out.begin(), out.end(), object) != out.end()) return;
        if (IsOrphanSecondary<CCode39>(object, label) || IsOrphanSecondary<CCode128>(object, label))
            out.push_back(object);
    };
    for (CLabelObj* object : label.GetAllLabelObjs()) {
        if (const CGroupedObject* group = AsGroup(object)) {
            for (CLabelObj* member : group->GetAllObjects())
                examine(member);
        } else {
            examine(object);
        }
    }
    // True means that no orphan was found, so callers negate it.
    return out.empty();
}

int TSelectList::Properties(CQVDLabel& label, int dpi, TUndoStack* undo, bool annotationMode, bool readOnly, int x,
                            int y, QWidget* parent, CQuorviID32Doc* document) {
    if (objects_.empty()) return 0;
    // Lowers the flag on every way out of the function, including the early returns below.
    struct SheetOpenFlag {
        bool& flag;
        ~SheetOpenFlag() { flag = false; }
    } sheetOpen{sheetOpen_};
    sheetOpen_ = true;

    CObjPropSheet sheet(false, QString(), nullptr, 0);
    sheet.SetReadOnly(readOnly);

    std::vector<CLabelObj*> edited;
    bool fromGroup = false;
    if (!objects_.empty()) {
        // The first selected object decides: when it is a group, its members are examined in place
        // of the selection.
        if (const CGroupedObject* group = AsGroup(objects_.front())) {
            std::vector<CLabelObj*> members = group->GetAllObjects();
            bool barCode = false, text = false, shape = false, picture = false, richText = false;
            GetMixedKinds(barCode, text, shape, picture, richText, members);
            const int flags = MenuFlags(barCode, text, shape, picture, richText);
            if (flags != 0) {
                // Groups of these kinds get the group edit menu instead of a sheet.
                sheetOpen_ = false;
                if (ContextMenuHookRef()) ContextMenuHookRef()(flags | kMenuLayout, QPoint(x, y), parent);
                sheetOpen_ = true;
                return 0;
            }
            edited = std::move(members);
            fromGroup = true;
        }
    }
    if (!fromGroup) edited = objects_;
    // Ids outlive the objects: undoing may replace them, and the selection is then found again by
    // id.
    const std::vector<int> editedIds = [&] {
        std::vector<int> ids;
        for (const CLabelObj* object : edited)
            ids.push_back(object->GetID());
        return ids;
    }();
    // Has to be taken before the sheet opens, because its pages write into the objects.
    std::unique_ptr<TUndoMultiOp> snapshot(CreatePropertiesUndo(edited, label));
    // Empty while the sheet is open. It is filled again below, except when the edited objects came
    // from a group.
    objects_.clear();

    sheet.Init(edited, &label, dpi, annotationMode, &lastPages_);
    const int result = sheet.DoModal();
    // Leaving for the wizard keeps the edits just as OK does; the caller tells them apart by the
    // returned value.
    const bool accepted = result == fw::IDOK || result == CObjPropSheet::ID_WIZARD;

    if (!accepted) {
        if (sheet.ChangedObjects()) {
            // A page had already written into the objects before a later page refused: put them back.
            snapshot->Undo(label);
            snapshot.reset();
            if (!fromGroup)
                for (int id : editedIds)
                    if (CLabelObj* object = label.GetObject(id)) objects_.push_back(object);
        } else {
            // Nothing was written, so the saved state is not needed and the old pointers still
            // hold.
            snapshot->Discard();
            snapshot.reset();
            if (!fromGroup) objects_ = edited;
        }
    } else {
        if (!fromGroup) objects_ = sheet.GetResult();
        // The record may move to the undo stack in the next lines, but deletions of orphans still
        // have to be added to it. This pointer reaches it in either place.
        TUndoMultiOp* pushed = snapshot.get();
        const bool haveUndo = undo != nullptr;
        if (haveUndo) undo->Push(std::move(snapshot));
        std::vector<CLabelObj*> orphans;
        if (!FindOrphanSecondaryCodes(label, orphans)) {
            if (fw::AfxMessageBox(kMsgOrphanSecondary, fw::MB_YESNO | fw::MB_ICONQUESTION) == fw::IDYES) {
                for (CLabelObj* orphan : orphans) {
                    // Dropped from the selection before the label gives the object up, so no
                    // pointer to a removed object is left.
                    if (const int index = FindObject(orphan); index >= 0) objects_.erase(objects_.begin() + index);
                    if (std::unique_ptr<CLabelObj> removed = label.RemoveObject(orphan->GetID()))
                        pushed->Add(std::make_unique<TUndoDelete>(std::move(removed), QString()));
                }
            } else {
                // No: everything goes back as it was before the sheet, and the sheet has not succeeded.
                objects_.clear();
                CQuorviID32Doc* doc = document ? document : GetCurrentDocument();
                // UndoTop works through a document, so it is used only when that document holds
                // this very label. In the other case the record is taken from the stack, or from
                // snapshot when there is no stack, and undone on the label directly.
                if (haveUndo && doc && &doc->GetLabel() == &label) {
                    undo->UndoTop(*doc);
                } else {
                    std::unique_ptr<TUndoOp> record =
                        haveUndo ? undo->Pop() : std::unique_ptr<TUndoOp>(snapshot.release());
                    if (record) record->Undo(label);
                }
                if (!haveUndo) snapshot.reset();
                return 0;
            }
        }
        // Only without an undo stack is the snapshot still here, and nobody can undo it any more.
        if (!haveUndo && snapshot) snapshot->Discard();
    }

    // Reached after cancelling too, so the format bar shows the face and size of whatever
    // selection is left.
    if (IsAllText() && FontComboHookRef()) {
        FontComboHookRef()(kFontNameCombo, GetCommonFaceName());
        FontComboHookRef()(kFontSizeCombo, GetCommonFontSize());
    }
    return accepted ? result : 0;
}
