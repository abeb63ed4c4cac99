// The label view's formatting commands: the Formatting bar's font name and size boxes, Bold, Italic,
// Underline, Strikeout, the four justifications and the two colour buttons, with the Format menu and keys.
// With objects selected (and no property sheet open) a change goes to the selection as one undo step that
// marks the document; with nothing selected it goes to the document's prototypes, so the next new object
// takes it, with no undo step. The bar shows the selection's state after every change of it.

#include "view/CQuorviID32View.h"

#include "app/controls/ColorPopupButton.h"
#include "app/controls/TFontPreviewCombo.h"
#include "app/frame/CMainFrame.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/commands/cmdui.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CShape.h"
#include "qvd32/objects/CText.h"
#include "view/format/FormatLimits.h"
#include "view/format/ObjectColors.h"
#include "view/format/OneUndoStep.h"
#include "view/format/PrototypeFormat.h"
#include "view/undo/TUndoMultiOp.h"
#include "view/undo/TUndoProps.h"

#include <QComboBox>

#include <array>

namespace {

// The two box ids serve as command ids and also tell the frame which box UpdateFormatBar is
// filling.
constexpr int kIdFontNameBox = 130;
constexpr int kIdFontSizeBox = 141;
constexpr int kIdFormatBold = 131;
constexpr int kIdFormatItalic = 132;
constexpr int kIdFormatUnderline = 133;
constexpr int kIdFormatStrikeout = 134;
// The justification ids must stay consecutive: registration computes them as this value plus 0 to
// 3, giving 135 to 138.
constexpr int kIdFormatAlignLeft = 135;
constexpr int kIdFormatJustify = 138;
// The colour ids also select the string from which ApplyColour takes the name of its undo step.
constexpr int kIdForegroundColor = 144;
constexpr int kIdBackgroundColor = 145;

constexpr unsigned kIdsFontStyleStep = 57462;
constexpr unsigned kIdsFontSizeStep = 57463;

// The name of a step from a command's string: the part after the status-bar prompt.
QString FormatStepName(unsigned id) {
    // Section -1 is the text after the last line break: "Prompt\nColour" gives "Colour". A string
    // with no break is returned whole.
    return fw::Str(id).section(QLatin1Char('\n'), -1);
}

// The selected objects with every group replaced by its members at all depths, in order.
std::vector<CLabelObj*> FormatFlattened(const TSelectList& selection) {
    std::vector<CLabelObj*> out;
    for (CLabelObj* object : selection.GetObjects()) {
        if (const auto* group = dynamic_cast<const CGroupedObject*>(object)) {
            // GetAllObjects can list nested groups beside their members, so the groups are skipped
            // here. A group listing a text, an inner group and that group's shape yields the text
            // and the shape.
            for (CLabelObj* member : group->GetAllObjects())
                if (!dynamic_cast<CGroupedObject*>(member)) out.push_back(member);
        } else {
            out.push_back(object);
        }
    }
    return out;
}

// Reforms the selected groups after a font change made to their contents. It must run after the
// change, while the groups are still selected. Other objects are passed over.
void ReformSelectedGroups(const TSelectList& selection, CQVDLabel& label) {
    for (CLabelObj* object : selection.GetObjects())
        if (auto* group = dynamic_cast<CGroupedObject*>(object)) group->ReformGroup(&label.GetLayout());
}

// What the font boxes showed last, so the idle pass touches them only when the selection changed.
struct FormatBarShown {
    // The view is part of the key because one record serves all views: two views with the same
    // font state must still each refresh the bar when they take over. The pointer is compared and
    // never dereferenced.
    const void* view = nullptr;
    bool enabled = false;
    QString face;
    QString size;
};
FormatBarShown g_formatBarShown;

} // namespace

// The font boxes deliver a value with their command, while the styles and justifications carry
// their code in the lambda. The colour buttons get just update handlers here; their colours arrive
// through ApplyForegroundColor and ApplyBackgroundColor.
void CQuorviID32View::RegisterFormatCommands() {
    OnCommandValue(kIdFontNameBox, [this](const QVariant& face) { OnFontComboExecute(face.toString()); });
    OnCommandValue(kIdFontSizeBox, [this](const QVariant& size) { OnFontSizeComboExecute(size.toString()); });
    for (int id : {kIdFontNameBox, kIdFontSizeBox})
        OnUpdate(id, &CQuorviID32View::OnUpdateFontCombos);
    const std::array<std::pair<int, int>, 4> styles{{{kIdFormatBold, kStyleBold},
                                                     {kIdFormatItalic, kStyleItalic},
                                                     {kIdFormatUnderline, kStyleUnderline},
                                                     {kIdFormatStrikeout, kStyleStrikeout}}};
    for (const auto& [id, code] : styles) {
        // The init-capture copies code into the lambda. It is needed because a structured binding
        // can't be captured by name before C++20, and a reference would outlive the loop.
        OnCommand(id, [this, code = code] { OnFormatStyle(code); });
        OnUpdate(id, [this, code = code](fw::CmdUI& ui) { OnUpdateFormatStyle(ui, code); });
    }
    for (int justification = 0; justification <= 3; ++justification) {
        OnCommand(kIdFormatAlignLeft + justification, [this, justification] { OnFormatAlign(justification); });
        OnUpdate(kIdFormatAlignLeft + justification,
                 [this, justification](fw::CmdUI& ui) { OnUpdateFormatAlign(ui, justification); });
    }
    OnUpdate(kIdForegroundColor, &CQuorviID32View::OnUpdateForegroundColor);
    OnUpdate(kIdBackgroundColor, &CQuorviID32View::OnUpdateBackgroundColor);
}

// Chooses the target of a format command: true means the prototypes, false the selection. An open
// property sheet counts as prototypes even while objects are selected.
bool CQuorviID32View::FormatsPrototypes() const {
    return selection.IsSheetOpen() || selection.IsEmpty();
}

// ---- font name and size ----

void CQuorviID32View::OnFontComboExecute(const QString& face) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || face.isEmpty()) return;
    // Starts from the text prototype's font so that the fields other than the face hold real
    // values; without such a prototype the LogFont defaults stay. The name is cut to
    // kMaxFaceLength characters.
    LogFont font;
    if (const auto* prototype = dynamic_cast<const CText*>(doc->GetDefaultObject(kKindText)))
        font = prototype->GetFont();
    font.faceName = face.left(LogFont::kMaxFaceLength);
    ApplyFontName(font);
}

void CQuorviID32View::ApplyFontName(const LogFont& font) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return;
    if (FormatsPrototypes()) {
        SetPrototypeFontFace(font);
    } else {
        CQVDLabel& label = doc->GetLabel();
        // The selection records the change itself. Groups are reformed afterwards, when their
        // members have the new face.
        selection.SetFontFace(font, &undoStack, label);
        ReformSelectedGroups(selection, label);
        doc->SetModifiedFlag(true);
    }
    update();
    // The bar is refreshed after both branches, so it shows the face that is now in effect rather
    // than the one that was typed.
    UpdateFormatBar();
}

void CQuorviID32View::SetPrototypeFontFace(const LogFont& font) {
    if (const CQuorviID32Doc* doc = GetDocument())
        PrototypeFormat::SetFontFace(PrototypeFormat::TextPrototypes(*doc), font);
}

// Accepts a plain number with optional blanks around it: " 12 " becomes 12, while "12pt" or an
// empty box fails the conversion and changes nothing.
void CQuorviID32View::OnFontSizeComboExecute(const QString& size) {
    bool ok = false;
    const float points = size.trimmed().toFloat(&ok);
    if (ok) ApplyFontSize(points);
}

void CQuorviID32View::ApplyFontSize(float points) {
    CQuorviID32Doc* doc = GetDocument();
    // A size outside the permitted range is dropped without a message, before either the
    // prototypes or the selection is touched.
    if (!doc || !IsFontSizeInRange(points)) return;
    if (FormatsPrototypes()) {
        PrototypeFormat::SetFontSize(*doc, points);
        UpdateFormatBar();
        return;
    }
    CQVDLabel& label = doc->GetLabel();
    int changed = 0;
    // SetFontSize writes its steps to a scratch stack, and RecordAsOneStep puts them on the real
    // one under a single name. The lambda also brings out the number of changed objects.
    RecordAsOneStep(undoStack, fw::Str(kIdsFontSizeStep),
                    [&](TUndoStack& scratch) { changed = selection.SetFontSize(points, &scratch, label); });
    ReformSelectedGroups(selection, label);
    // With no object changed, the document keeps its modified state.
    if (changed > 0) doc->SetModifiedFlag(true);
    update();
    UpdateFormatBar();
}

void CQuorviID32View::OnUpdateFontCombos(fw::CmdUI& ui) {
    // The boxes are usable for an all-text selection, or when a choice would go to the prototypes.
    ui.Enable(!IsPrintOnlyDocument() && (selection.IsAllText() || FormatsPrototypes()));
    // One pass a round is enough: the name box's update refreshes both boxes.
    if (ui.id == kIdFontNameBox && ui.control()) UpdateFormatBar(false);
}

// ---- styles and justification ----

void CQuorviID32View::OnFormatStyle(int code) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return;
    if (FormatsPrototypes()) {
        ApplyFontStyle(PrototypeFormat::TextPrototypes(*doc), code);
        return;
    }
    CQVDLabel& label = doc->GetLabel();
    RecordAsOneStep(undoStack, fw::Str(kIdsFontStyleStep),
                    [&](TUndoStack& scratch) { selection.SetFontStyle(code, &scratch, label); });
    FinishSelectionEdit();
}

void CQuorviID32View::OnFormatAlign(int justification) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return;
    if (FormatsPrototypes()) {
        ApplyTextAlignment(PrototypeFormat::TextPrototypes(*doc), justification);
        return;
    }
    // Unlike the font style, the alignment goes straight to the view's undo stack, without a
    // scratch stack in between.
    selection.SetTextAlignment(justification, &undoStack, doc->GetLabel());
    FinishSelectionEdit();
}

void CQuorviID32View::ApplyFontStyle(const std::vector<CLabelObj*>& list, int code) {
    PrototypeFormat::ApplyFontStyle(list, code);
}

void CQuorviID32View::ApplyTextAlignment(const std::vector<CLabelObj*>& list, int justification) {
    PrototypeFormat::ApplyTextAlignment(list, justification);
}

// Fills the caller's list with the objects whose format the buttons should show, and returns
// whether they are all text. The list may be filled even when the result is false, so callers
// empty it in both cases.
bool CQuorviID32View::FormatStateList(TSelectList& list) const {
    if (IsPrintOnlyDocument()) return false;
    if (FormatsPrototypes()) {
        // GetDocument() can't be null here, since IsPrintOnlyDocument has already turned a missing
        // document away.
        if (CLabelObj* prototype = GetDocument()->GetDefaultObject(kKindText)) list.AddList({prototype});
    } else {
        list.AddList(selection.GetObjects());
    }
    return list.IsAllText();
}

// Sets a check of 0 for off, 1 for on and 2 for mixed. Bold and Italic are both read from one
// combined style number; Underline and Strikeout are asked for by their own code.
void CQuorviID32View::OnUpdateFormatStyle(fw::CmdUI& ui, int code) {
    TSelectList list;
    const bool enabled = FormatStateList(list);
    int check = 0;
    if (enabled) {
        const int style = list.GetCommonFontStyle();
        // The combined number is tested once per button: 3 checks both Bold and Italic, 9 checks
        // Bold and shows Italic as mixed, and 13 shows both as mixed. Numbers not listed leave the
        // button unchecked.
        if (code == kStyleBold)
            check = (style == 2 || style == 3 || style == 9) ? 1 : (style == 6 || style == 13) ? 2 : 0;
        else if (code == kStyleItalic)
            check = (style == 1 || style == 3) ? 1 : (style == 7 || style == 9 || style == 13) ? 2 : 0;
        else
            check = list.GetTextFormatState(code);
    }
    list.RemoveAll();
    ui.Enable(enabled);
    // A negative state from GetTextFormatState is turned into 2, the mixed mark.
    ui.SetCheck(check < 0 ? 2 : check);
}

void CQuorviID32View::OnUpdateFormatAlign(fw::CmdUI& ui, int justification) {
    TSelectList list;
    // Text alone is not enough for justification: one object that HasPDFOrMaxiCode reports
    // disables all four buttons. The state is then not queried and stays 0.
    const bool enabled = FormatStateList(list) && !list.HasPDFOrMaxiCode();
    const int state = enabled ? list.GetTextFormatState(justification) : 0;
    list.RemoveAll();
    ui.Enable(enabled);
    ui.SetCheck(state < 0 ? 2 : state);
}

// ---- the bar ----

void CQuorviID32View::UpdateFormatBar(bool always) {
    CMainFrame* frame = CMainFrame::Instance();
    const CQuorviID32Doc* doc = GetDocument();
    if (!frame || !doc) return;
    FormatBarShown wanted{this, true, {}, {}};
    // An all-text selection is shown even with a property sheet open. Otherwise the prototype's
    // font is shown when a choice would go there, and any other selection disables the boxes.
    if (selection.IsAllText()) {
        wanted.face = selection.GetCommonFaceName();
        wanted.size = selection.GetCommonFontSize();
    } else if (!FormatsPrototypes()) {
        wanted.enabled = false;
    } else if (CLabelObj* prototype = doc->GetDefaultObject(kKindText)) {
        TSelectList list;
        list.AddList({prototype});
        wanted.face = list.GetCommonFaceName();
        wanted.size = list.GetCommonFontSize();
        list.RemoveAll();
    }
    const FormatBarShown& shown = g_formatBarShown;
    // Without this exit each idle pass would write to the boxes again and could disturb what the
    // user is typing.
    if (!always && shown.view == wanted.view && shown.enabled == wanted.enabled && shown.face == wanted.face &&
        shown.size == wanted.size)
        return;
    g_formatBarShown = wanted;
    frame->EnableFontCombos(wanted.enabled && !IsPrintOnlyDocument());
    // Disabled boxes keep their last text. The record has been updated by then, so later passes
    // with the same state stop early.
    if (!wanted.enabled) return;
    frame->SetFontComboText(kIdFontNameBox, wanted.face);
    frame->SetFontComboText(kIdFontSizeBox, wanted.size);
}

// ---- colours ----

void CQuorviID32View::ApplyForegroundColor(Colour colour) {
    ApplyColour(colour, true);
}

void CQuorviID32View::ApplyBackgroundColor(Colour colour) {
    ApplyColour(colour, false);
}

// Shared by both colour commands; foreground picks the setter, the prototype order and the name of
// the step.
void CQuorviID32View::ApplyColour(Colour colour, bool foreground) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess()) return;
    CQVDLabel& label = doc->GetLabel();
    if (FormatsPrototypes()) {
        // The defaults of new objects: no undo step, like the other prototype edits.
        const std::initializer_list<int> foreOrder{0x100, 0x300, 0x403, 0x404, 0x402, 0x401, 0x500};
        const std::initializer_list<int> backOrder{0x100, 0x300, 0x401, 0x402, 0x403, 0x404, 0x500};
        // Kinds for which the document has no default object are skipped.
        for (int kind : foreground ? foreOrder : backOrder)
            if (CLabelObj* prototype = doc->GetDefaultObject(kind))
                foreground ? ObjectColors::SetFore(*prototype, colour, doc)
                           : ObjectColors::SetBack(*prototype, colour, doc);
    }
    auto step = std::make_unique<TUndoMultiOp>(FormatStepName(foreground ? kIdForegroundColor : kIdBackgroundColor));
    // Groups are flattened, so the colour reaches their members. An empty selection gives no
    // objects, which leaves the step empty: nothing is pushed and the document is not marked.
    for (CLabelObj* object : FormatFlattened(selection)) {
        if (foreground)
            SetObjectForeColor(*object, colour, *step, label);
        else
            SetObjectBackColor(*object, colour, *step, label);
    }
    if (!step->IsEmpty()) {
        undoStack.Push(std::move(step));
        // A colour is saved with the label: closing must ask.
        doc->SetModifiedFlag(true);
    }
    update();
}

void CQuorviID32View::SetObjectForeColor(CLabelObj& object, Colour colour, TUndoMultiOp& step, CQVDLabel& label) {
    // The snapshot must be taken before the colour is set, or undo would restore the new colour.
    // If the setter reports no change, the snapshot is discarded and the step gains no entry.
    std::unique_ptr<TUndoProps> snapshot = TUndoProps::Snapshot(&object, label);
    if (ObjectColors::SetFore(object, colour, GetDocument()))
        step.Add(std::move(snapshot));
    else if (snapshot)
        snapshot->Discard();
}

void CQuorviID32View::SetObjectBackColor(CLabelObj& object, Colour colour, TUndoMultiOp& step, CQVDLabel& label) {
    // Same order as for the foreground: snapshot first, then the change, and the snapshot is kept
    // only if SetBack succeeds.
    std::unique_ptr<TUndoProps> snapshot = TUndoProps::Snapshot(&object, label);
    if (ObjectColors::SetBack(object, colour, GetDocument()))
        step.Add(std::move(snapshot));
    else if (snapshot)
        snapshot->Discard();
}

void CQuorviID32View::OnUpdateForegroundColor(fw::CmdUI& ui) {
    OnUpdateColourButton(ui, true);
}

void CQuorviID32View::OnUpdateBackgroundColor(fw::CmdUI& ui) {
    OnUpdateColourButton(ui, false);
}

// Enables a colour button when every flattened object has that colour, and shows the colour of the
// last one. Text and shapes have both colours, images just the foreground, so a text with an image
// enables the foreground button alone.
void CQuorviID32View::OnUpdateColourButton(fw::CmdUI& ui, bool foreground) {
    bool allHaveIt = true;
    const CLabelObj* last = nullptr;
    if (!selection.IsSheetOpen()) {
        for (const CLabelObj* object : FormatFlattened(selection)) {
            const bool kindHasIt = dynamic_cast<const CText*>(object) || dynamic_cast<const CShape*>(object) ||
                                   (foreground && dynamic_cast<const CImage*>(object));
            allHaveIt = allHaveIt && kindHasIt;
            last = object;
        }
    }
    Colour colour = 0;
    // With a sheet open or nothing selected, last stays null and the button keeps the colour it
    // had.
    if (auto* button = qobject_cast<ColorPopupButton*>(ui.control()); button && last) {
        if (foreground ? ObjectColors::GetFore(*last, colour) : ObjectColors::GetBack(*last, colour))
            button->SetColor((colour & 0xFF000000u) ? QColor(Qt::transparent) : fw::ToQColor(colour));
    }
    // The empty test is needed because allHaveIt starts as true and stays so when there was no
    // object to examine.
    ui.Enable(!IsPrintOnlyDocument() && !selection.IsSheetOpen() && !selection.IsEmpty() && allHaveIt);
}
