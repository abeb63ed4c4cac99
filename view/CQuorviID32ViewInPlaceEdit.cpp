// The second click on the one selected text: the in-place editor over a text whose source is a constant, the
// property sheet for a text whose value a source computes (typing over a serial number or a formula would
// overwrite what the source makes).

#include "view/CQuorviID32View.h"

#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "qvd32/QvdTypes.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/draw/FontResolver.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CText.h"
#include "qvd32/objects/LogFont.h"
#include "view/inplace/CLBEditorWnd.h"
#include "view/selection/TSelectList.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {
// Texts smaller than this on screen are edited at this size: 8 points, in twips.
constexpr int kSmallestEditTwips = 160;
} // namespace

void CQuorviID32View::OnSecondClick(CLabelObj* object) {
    CQuorviID32Doc* doc = GetDocument();
    // Only a plain text: rich text, bar codes (a kind of text to the engine), shapes and groups never.
    if (!doc || doc->IsRestrictedAccess() || !object || typeid(*object) != typeid(CText)) return;
    const CDataSource* source = doc->GetLabel().GetDataSource(object);
    if (source && source->GetKind() == kSourceConstant) {
        StartInPlaceEdit(object);
        return;
    }
    OnLButtonDblClk(0, QPoint());
}

void CQuorviID32View::StartInPlaceEdit(CLabelObj* object) {
    CQuorviID32Doc* doc = GetDocument();
    auto* text = dynamic_cast<CText*>(object);
    if (!doc || !text || typeid(*object) != typeid(CText) || CLBEditorWnd::IsOpen()) return;
    SetMappingDC(*this);
    fw::Rect frame = TSelectList::GetDeviceFrame(*object, doc->GetLabel().GetLayout(), zoom, true);
    QRect rect = QRect(QPoint(frame.left, frame.top), QPoint(frame.right, frame.bottom)).normalized();
    // A box under 8 points high is raised to 8 points, its width growing in proportion.
    const int zoomedHeightTwips = std::abs(PixelsToTwipsY(rect.height()));
    if (zoomedHeightTwips > 0 && RoundToInt(zoomedHeightTwips / 1440.0 * 72.0) < 8) {
        const double grow = double(kSmallestEditTwips) / zoomedHeightTwips;
        rect.setWidth(RoundToInt(rect.width() * grow));
        rect.setHeight(TwipsToPixelsY(kSmallestEditTwips));
    }
    rect.translate(-GetScrollPosition());
    rect.adjust(-2, -2, 2, 2);

    // The text's face and style at the zoom, never under 8 points.
    const LogFont& logFont = text->GetFont();
    const QFont engineFont = FontResolver::FromLogFont(logFont);
    const double emTwips = engineFont.pixelSize() > 0 ? engineFont.pixelSize() : 240.0;
    const int zoomedEm = RoundToInt(emTwips * zoom);
    QFont font(engineFont.family());
    font.setBold(logFont.weight >= 600);
    font.setItalic(logFont.italic != 0);
    font.setUnderline(logFont.underline != 0);
    font.setStrikeOut(logFont.strikeOut != 0);
    const int editTwips = zoomedEm / 20.0 < 8.0 ? kSmallestEditTwips : zoomedEm;
    font.setPixelSize(std::max(1, RoundToInt(editTwips * logicalDpiY() / 1440.0)));

    auto editor = std::make_unique<CLBEditorWnd>(this, text, font, rect);
    // A box that could not be made frees itself here; one that opened deletes itself when it ends.
    if (editor->CreateEditor()) editor.release();
}
