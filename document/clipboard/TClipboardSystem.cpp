// The clipboard of label objects on the system clipboard: what a copy offers other programs (our private
// type, plain text, RTF for a rich text, an SVG picture and a PNG bitmap) and what a paste takes from them.

#include "document/clipboard/TClipboard.h"

#include "document/clipboard/ClipboardPayload.h"
#include "document/clipboard/ClipboardStringIds.h"
#include "framework/core/rtf/rtfwriter.h"
#include "framework/ui/dialogs/message_box.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/draw/DrawContext.h"
#include "qvd32/draw/DrawMapping.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/LabelTree.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CRichText.h"
#include "qvd32/objects/CText.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QSvgGenerator>
#include <QTextDocument>

#include <algorithm>
#include <climits>
#include <functional>

namespace {

constexpr int kClipboardPictureMaxPixels = 8000; // a bitmap side; larger pictures are scaled down

// The union of the objects' boxes, each in its own label cell, in drawing twips (y up).
TwRect ClipboardObjectsBox(const std::vector<CLabelObj*>& objects, const CQVDLabel& label) {
    // The box starts inside out, so the first object replaces all four sides. If nothing was
    // added, left is still greater than right and an empty box is returned.
    TwRect box{INT_MAX, INT_MIN, INT_MIN, INT_MAX};
    // A group adds nothing itself; its members are visited instead, at any depth, each shifted by
    // the offset of its own label cell. As y points up, top takes the maximum and bottom the
    // minimum.
    const std::function<void(const CLabelObj&)> add = [&](const CLabelObj& obj) {
        if (const auto* group = dynamic_cast<const CGroupedObject*>(&obj)) {
            for (const CLabelObj* m : group->GetObjects())
                add(*m);
            return;
        }
        const QPoint cell = label.GetLayout().GetLabelOffset(obj.GetLabel());
        const TwRect b = obj.GetBoundingBox().NormalizedYUp();
        box.left = std::min(box.left, b.left + cell.x());
        box.right = std::max(box.right, b.right + cell.x());
        box.top = std::max(box.top, b.top + cell.y());
        box.bottom = std::min(box.bottom, b.bottom + cell.y());
    };
    for (const CLabelObj* obj : objects)
        add(*obj);
    if (box.left > box.right) return {};
    return box;
}

// Draws the objects with the top-left of box at the painter's origin, at zoom 1.0.
void ClipboardDrawObjects(QPainter& p, const std::vector<CLabelObj*>& objects, CQVDLabel& label, const TwRect& box,
                          int dpi) {
    const DrawContext context(label.GetTextTabs());
    const RefDevice ref{nullptr, dpi, dpi, {}, false};
    // Moves the box's top-left corner to the origin. A box with left 720 and top -1440 at 96 dpi
    // shifts the painter by -48 and -96 pixels; the signs differ because drawing twips run up and
    // painter pixels run down.
    p.translate(-box.left * dpi / 1440.0, box.top * dpi / 1440.0);
    const std::function<void(CLabelObj&)> draw = [&](CLabelObj& obj) {
        if (auto* group = dynamic_cast<CGroupedObject*>(&obj)) {
            for (CLabelObj* m : group->GetObjects())
                draw(*m);
            return;
        }
        const QPoint cell = label.GetLayout().GetLabelOffset(obj.GetLabel());
        QString text;
        const CDataSource* ds = label.GetDataSource(&obj);
        if (ds) text = ds->GetCurrentData();
        // The text pointer is null only when the object has no source, so an empty text stays
        // distinct from no text at all.
        obj.Draw(p, ref, cell.x(), cell.y(), 1.0f, ds ? &text : nullptr);
    };
    for (CLabelObj* obj : objects)
        draw(*obj);
}

// Falls back to 96 without a primary screen and never gives less than 1, so the sizes worked out
// from it have a usable scale.
int ClipboardScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? std::max(1, int(screen->logicalDotsPerInchY())) : 96;
}

} // namespace

QImage TClipboard::RenderBitmap(const std::vector<CLabelObj*>& objects, CQVDLabel& label) {
    const TwRect box = ClipboardObjectsBox(objects, label);
    int dpi = ClipboardScreenDpi();
    const int widthTw = std::max(1, box.Width()), heightTw = std::max(1, box.Height());
    // Halves the resolution until both sides fit. A drawing 144000 twips wide at 96 dpi would need
    // 9600 pixels, so it is drawn at 48 dpi with 4800. The products are taken in 64 bits because
    // twips times dpi can exceed an int, and the loop stops at 1 dpi at the latest.
    while (dpi > 1 && (qint64(widthTw) * dpi / 1440 > kClipboardPictureMaxPixels ||
                       qint64(heightTw) * dpi / 1440 > kClipboardPictureMaxPixels))
        dpi /= 2;
    const int w = std::max(1, int(qint64(widthTw) * dpi / 1440)), h = std::max(1, int(qint64(heightTw) * dpi / 1440));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // The image records the resolution actually used, so its physical size survives the halving:
    // 4800 pixels at 48 dpi are still 100 inches. At 96 dpi the value is 3780 dots per metre.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage holds undefined pixels, so it must be filled before drawing; white also makes
    // the background opaque.
    image.fill(Qt::white);
    QPainter p(&image);
    ClipboardDrawObjects(p, objects, label, box, dpi);
    p.end();
    return image;
}

QByteArray TClipboard::RenderSvg(const std::vector<CLabelObj*>& objects, CQVDLabel& label) {
    const TwRect box = ClipboardObjectsBox(objects, label);
    constexpr int kSvgDpi = 1440; // one SVG unit per twip keeps the vector drawing exact
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setResolution(kSvgDpi);
    // Size and view box are equal, so one painter unit is one SVG unit. The minimum of 1 keeps the
    // picture valid for an empty box.
    svg.setSize(QSize(std::max(1, box.Width()), std::max(1, box.Height())));
    svg.setViewBox(QRect(0, 0, std::max(1, box.Width()), std::max(1, box.Height())));
    svg.setTitle(QStringLiteral("QuorviID32"));
    svg.setDescription(QStringLiteral("MetaFileImage"));
    QPainter p(&svg);
    ClipboardDrawObjects(p, objects, label, box, kSvgDpi);
    // QSvgGenerator writes the document to its device when painting ends, so bytes is complete
    // only after this call.
    p.end();
    return bytes;
}

// The caller owns the returned object. The private payload is stored in all cases, text only when
// exactly one object was copied, and the pictures only when something drawable remains.
QMimeData* TClipboard::BuildMimeData(CQVDLabel& source, const std::vector<CLabelObj*>& copied) const {
    auto* data = new QMimeData;
    auto& self = const_cast<TClipboard&>(*this);
    data->setData(ClipboardPayload::kMimeType,
                  ClipboardPayload::Write(labelIdentity_, self.copiedLabel_, self.referencedLabel_));
    if (copied.size() == 1) {
        const CLabelObj* obj = copied.front();
        if (const CDataSource* ds = source.GetDataSource(obj)) {
            if (const auto* rich = dynamic_cast<const CRichText*>(obj)) {
                // Written anew from the parsed text, so every character outside the code page is a \uN escape.
                QTextDocument doc;
                const QString body = ds->GetCurrentData();
                rich->BuildDocument(&body, doc);
                data->setData(QStringLiteral("text/rtf"), fw::WriteRtf(doc).toUtf8());
                // The object's own clip data, when it has some, takes precedence over the plain
                // text of the document.
                data->setText(rich->GetClipData().isEmpty() ? doc.toPlainText() : rich->GetClipData());
            } else if (dynamic_cast<const CDataObject*>(obj)) {
                data->setText(ds->GetCurrentData());
            }
        }
    }
    std::vector<CLabelObj*> objects;
    // Secondary bar codes are kept out of the pictures, though the payload is written without
    // regard to this filter. If nothing else was copied, no picture is offered.
    for (CLabelObj* obj : copied)
        if (!IsSecondaryBarCode(obj)) objects.push_back(obj);
    if (!objects.empty()) {
        data->setData(QStringLiteral("image/svg+xml"), RenderSvg(objects, source));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        RenderBitmap(objects, source).save(&buffer, "PNG");
        data->setData(QStringLiteral("image/png"), png);
    }
    return data;
}

// The program's own copy answers first, without a look at the system clipboard. Otherwise the
// formats tested are those PasteFromSystem can take. Only their presence is checked, so a paste
// may still add nothing, for example when the text is empty.
bool TClipboard::IsEmpty(QWidget*) const {
    if (!copiedLabel_.GetAllLabelObjs().empty()) return false;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data) return true;
    return !data->hasFormat(ClipboardPayload::kMimeType) && !data->hasText() && !data->hasImage() &&
           !data->hasFormat(QStringLiteral("image/png"));
}

// Returns false before target is touched when the bytes cannot be read. The identity read from
// them is not compared with the target's, so a payload is renumbered whichever label it came from.
bool TClipboard::PastePayload(const QByteArray& bytes, CQVDLabel& target, std::vector<CLabelObj*>& pasted) {
    // Another copy of the program: its objects arrive as a renumbering paste.
    QByteArray identity;
    CQVDLabel first, second;
    if (!ClipboardPayload::Read(bytes, identity, first, second)) return false;
    // PasteObjectRemapped records new ids only for keys already in this map, so each primary id
    // named by a secondary bar code, inside groups too, is entered first with -1. Without that,
    // the links would end as -1 even when the primary arrives in the same payload.
    primaryIdMap_.clear();
    for (CQVDLabel* label : {&first, &second})
        for (CLabelObj* obj : label->GetAllLabelObjs())
            LabelTree::ForEach(*obj, [this](CLabelObj& o) {
                if (const auto* c128 = dynamic_cast<const CCode128*>(&o); c128 && c128->secondary)
                    primaryIdMap_[c128->primaryId] = -1;
                if (const auto* c39 = dynamic_cast<const CCode39*>(&o); c39 && c39->secondary)
                    primaryIdMap_[c39->primaryId] = -1;
            });
    PasteRemapped(first, second, target, pasted);
    return true;
}

// The order sets the preference: the private payload, then non-empty text, then a PNG, then any
// other image. A damaged payload ends in a message and does not fall back to the text or picture
// beside it.
void TClipboard::PasteFromSystem(CQVDLabel& target, std::vector<CLabelObj*>& pasted, QWidget*) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data) return;
    const QPoint offset = GetPageOffset(target.GetCurPage());
    if (data->hasFormat(ClipboardPayload::kMimeType)) {
        if (!PastePayload(data->data(ClipboardPayload::kMimeType), target, pasted))
            fw::AfxMessageBox(kIdpClipboardDataDamaged, fw::MB_ICONEXCLAMATION);
        return;
    }
    std::unique_ptr<CLabelObj> obj;
    std::unique_ptr<CDataSource> ds = CObjectFactory::CreateDataSource(kSourceConstant);
    if (data->hasText() && !data->text().isEmpty()) {
        const QPoint corners[4] = {{180, 180}, {2988, 180}, {180, -2988}, {2988, -2988}};
        obj = CObjectFactory::CreateLabelObj(kKindText);
        // Giving up here leaves the target as it was, since nothing is added to it before the end
        // of the method.
        if (!obj || !obj->Create(corners, 4, QPoint(0, 0))) return;
        ds->SetID(target.GetNextRunningSourceNumber());
        ds->SetData(data->text());
        ds->SetData(data->text(), true);
        if (auto* text = dynamic_cast<CText*>(obj.get())) text->SetWordWrapDisabled(true, false);
    } else {
        QImage image;
        if (data->hasFormat(QStringLiteral("image/png")))
            image.loadFromData(data->data(QStringLiteral("image/png")), "PNG");
        // Reached with a null image both when no PNG was offered and when the PNG could not be
        // decoded, so the general image format serves as the fallback for either.
        if (image.isNull() && data->hasImage()) image = qvariant_cast<QImage>(data->imageData());
        if (image.isNull()) return;
        auto picture = std::make_unique<CImage>();
        if (!picture->Create(image)) return;
        picture->SetDrawActualSize(true);
        obj = std::move(picture);
    }
    // The page's paste offset is added to the position the object was created with, so repeated
    // pastes step across the page rather than cover each other.
    const QPoint pos = obj->GetPosition();
    obj->SetPosition(pos.x() + offset.x(), pos.y() + offset.y());
    obj->SetPage(target.GetCurPage());
    // The pointer is taken before ownership moves into the target; afterwards obj is empty and
    // pasted holds a pointer it does not own.
    CLabelObj* raw = obj.get();
    target.AddObject(std::move(obj), std::move(ds));
    pasted.push_back(raw);
}
