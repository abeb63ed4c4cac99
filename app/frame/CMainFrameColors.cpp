// The main frame's colour commands: the Formatting bar's foreground and background pop-ups with their
// "More Colors..." and "Transparent" entries, and the Markup Bar's pen colour and widths.

#include "app/frame/CMainFrame.h"

#include "app/AppAccessors.h"
#include "app/ShellStringIds.h"
#include "app/controls/ColorPopupButton.h"
#include "app/helpers/ColorPicking.h"
#include "app/helpers/Units.h"
#include "framework/core/gdi.h"
#include "framework/ui/commands/cmdui.h"
#include "framework/ui/docview/child_frame.h"
#include "inkmark/Inkmark.h"
#include "view/CQuorviID32View.h"

#include <array>
#include <cmath>

namespace {

// These ids tie the buttons and pop-up entries to ApplyColor and OnMoreColors, which tell pen,
// foreground and background apart by id alone.
constexpr int kIdPenColorPopup = 39018;
constexpr int kIdPenWidthPopup = 39019;
constexpr int kIdPenColorSelector = 105;
constexpr int kIdPenMoreColors = 106;
constexpr int kIdForePopup = 144;
constexpr int kIdForeSelector = 107;
constexpr int kIdForeMoreColors = 109;
constexpr int kIdForeMoreResult = 39041;
constexpr int kIdBackPopup = 145;
constexpr int kIdBackSelector = 108;
constexpr int kIdBackMoreColors = 110;
constexpr int kIdBackMoreResult = 39042;
// The set bit lies above the 24 colour bits, so no plain RGB value can equal this marker.
constexpr fw::ColorRef kTransparentColour = 0x80000000u;
constexpr int kIdPenWidthFirst = 39020;
// Position decides the command: index 3, 10 points, belongs to 39020 + 3 = 39023. A width inserted
// in the middle shifts the ids after it.
constexpr std::array<int, 5> kPenWidthPoints{1, 2, 5, 10, 18};

// Null when no child window is open or its active view is of another kind, so callers must test
// the result.
CQuorviID32View* ActiveLabelViewOf(const CMainFrame& frame) {
    const fw::ChildFrame* child = frame.MDIGetActive();
    return child ? dynamic_cast<CQuorviID32View*>(child->GetActiveView()) : nullptr;
}

// A QColor with alpha 0 becomes the transparent marker. A value that is no colour is read as a
// number, and one that cannot be converted gives 0.
fw::ColorRef ColourOfCommand(const QVariant& value) {
    if (value.canConvert<QColor>()) {
        const QColor colour = value.value<QColor>();
        return colour.alpha() == 0 ? kTransparentColour : fw::FromQColor(colour);
    }
    return fw::ColorRef(value.toUInt());
}

QColor ShownColour(fw::ColorRef colour) {
    return (colour & 0xFF000000u) ? QColor(Qt::transparent) : fw::ToQColor(colour);
}

} // namespace

// True only when a label view received the colour; the pen branch returns false although it has
// applied its colour.
bool CMainFrame::ApplyColor(fw::ColorRef colour, int id) {
    // The pen comes before the view lookup because its colour is kept by Inkmark and needs no open
    // label.
    if (id == kIdPenColorPopup || id == kIdPenColorSelector) {
        Inkmark::SetPenColor(fw::ToQColor(colour));
        if (penColor_) penColor_->SetColor(fw::ToQColor(colour));
        return false;
    }
    CQuorviID32View* view = ActiveLabelViewOf(*this);
    if (!view) return false;
    if (id == kIdForePopup || id == kIdForeSelector || id == kIdForeMoreResult) {
        // The button gets a colour it can draw, while the view gets the raw value with the
        // transparent marker intact.
        if (foreColor_) foreColor_->SetColor(ShownColour(colour));
        view->ApplyForegroundColor(colour);
        return true;
    }
    if (id == kIdBackPopup || id == kIdBackSelector || id == kIdBackMoreResult) {
        if (backColor_) backColor_->SetColor(ShownColour(colour));
        view->ApplyBackgroundColor(colour);
        return true;
    }
    return false;
}

// Starts the picker from the colour in use and sends the result through ApplyColor, so button and
// target change together. An id that is neither the pen's nor the foreground's counts as the
// background's.
void CMainFrame::OnMoreColors(int id) {
    fw::ColorRef initial = 0;
    int target = 0;
    if (id == kIdPenMoreColors) {
        initial = fw::FromQColor(Inkmark::GetPenColor());
        target = kIdPenColorPopup;
    } else if (id == kIdForeMoreColors) {
        initial = foreColor_ ? fw::FromQColor(foreColor_->GetColor()) : 0;
        target = kIdForeMoreResult;
    } else {
        initial = backColor_ ? fw::FromQColor(backColor_->GetColor()) : 0;
        target = kIdBackMoreResult;
    }
    const fw::ColorRef chosen = PickColor(initial, this);
    ApplyColor(chosen, target);
}

void CMainFrame::RegisterColorCommands() {
    auto markupShown = [this] { return MDIGetActive() != nullptr && IsMarkupModeActive(); };
    // The id is captured by value, since the loop variable is gone when the command runs.
    for (int id : {kIdPenColorPopup, kIdForePopup, kIdBackPopup})
        OnCommandValue(id, [this, id](const QVariant& value) { ApplyColor(ColourOfCommand(value), id); });
    OnUpdate(kIdPenColorPopup, [markupShown](fw::CmdUI& ui) {
        // Reading the colour back from Inkmark on each update keeps the button right when the pen
        // was changed by another route.
        if (auto* button = qobject_cast<ColorPopupButton*>(ui.control())) button->SetColor(Inkmark::GetPenColor());
        ui.Enable(markupShown());
    });
    OnUpdate(kIdPenWidthPopup, [markupShown](fw::CmdUI& ui) { ui.Enable(markupShown()); });
    // Reached only without a label view, which answers for its own buttons.
    for (int id : {kIdForePopup, kIdBackPopup})
        OnUpdate(id, [](fw::CmdUI& ui) { ui.Enable(false); });
    for (int id : {kIdPenMoreColors, kIdForeMoreColors, kIdBackMoreColors})
        OnCommand(id, [this, id] { OnMoreColors(id); });
    OnUpdate(kIdPenMoreColors, [markupShown](fw::CmdUI& ui) { ui.Enable(markupShown()); });
    // The cast gives the braced list a single element type, without which the loop would not
    // compile.
    for (int id : {kIdForeMoreColors, kIdBackMoreColors, int(kIdsTransparent)})
        OnUpdate(id, [this](fw::CmdUI& ui) { ui.Enable(ActiveLabelViewOf(*this) != nullptr); });
    OnCommand(int(kIdsTransparent), [this] { ApplyColor(kTransparentColour, kIdBackPopup); });

    for (size_t i = 0; i < kPenWidthPoints.size(); ++i) {
        const int id = kIdPenWidthFirst + int(i);
        const int points = kPenWidthPoints[i];
        OnCommand(id, [points] {
            // The mapping is set before converting, as in PenWidthPoints. At 96 pixels per inch,
            // 18 points are 360 twips, or 24 pixels.
            SetScreenMappingDC();
            Inkmark::SetPenWidth(TwipsToPixelsX(UnitsToTwips(float(points), kUnitPoints)));
        });
        OnUpdate(id, [markupShown, points](fw::CmdUI& ui) {
            ui.Enable(markupShown());
            ui.SetCheck(IsPenWidthChecked(Inkmark::GetPenWidth(), points) ? 1 : 0);
        });
    }
}

int CMainFrame::PenWidthPoints(int pixels) {
    SetScreenMappingDC();
    return RoundToInt(TwipsToUnits(PixelsToTwipsX(pixels), kUnitPoints));
}

// The one-point tolerance absorbs whole-pixel rounding: 5 points are 6.67 pixels at 96 per inch,
// and 6 pixels read back as 4.5 points.
bool CMainFrame::IsPenWidthChecked(int pixels, int points) {
    return std::abs(PenWidthPoints(pixels) - points) <= 1;
}
