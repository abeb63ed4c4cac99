/*
 * Turns printer settings into a flat block of bytes and back. Writer and reader go through the
 * same fields in the same order, with the same byte order and float width, so a change on one side
 * needs its match on the other. The reader hands out a result only after the marker, the stream
 * state, the exact length and the value ranges have been checked.
 */
#include "framework/core/printer_settings.h"

#include <QDataStream>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>

namespace fw {
namespace {

// "QVPS": our printer settings, so that a blob written by another program is not taken for ours.
constexpr quint32 kMagic = 0x53505651;
constexpr int kMaxNameLength = 1024;

} // namespace

QByteArray PrinterSettings::ToBlob() const {
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    // The length counts UTF-16 units, not bytes: "AB" is written as 2, then 0x0041 and 0x0042.
    out << kMagic << layout << quint16(printerName.size());
    for (QChar c : printerName)
        out << c.unicode();
    out << qint32(pageSizeId) << paperSizeMm.width() << paperSizeMm.height() << qint32(orientation)
        << qint32(resolution);
    return blob;
}

std::optional<PrinterSettings> PrinterSettings::FromBlob(const QByteArray& blob) {
    QDataStream in(blob);
    in.setByteOrder(QDataStream::LittleEndian);
    in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    quint32 magic = 0;
    PrinterSettings settings;
    quint16 nameLength = 0;
    in >> magic >> settings.layout >> nameLength;
    // An empty or short blob ends here, because reading past the end changes the stream's status.
    if (in.status() != QDataStream::Ok || magic != kMagic || nameLength > kMaxNameLength) return std::nullopt;
    for (int i = 0; i < nameLength && in.status() == QDataStream::Ok; ++i) {
        quint16 c = 0;
        in >> c;
        settings.printerName.append(QChar(c));
    }
    qint32 pageSizeId = 0, orientation = 0, resolution = 0;
    double width = 0, height = 0;
    in >> pageSizeId >> width >> height >> orientation >> resolution;
    // Leftover bytes are refused as well as missing ones. The size tests below are written as !(a
    // && b) so that NaN, which fails every comparison, is refused too.
    if (in.status() != QDataStream::Ok || !in.atEnd()) return std::nullopt;
    // Values the printer code divides by or indexes with are checked here, not trusted.
    if (pageSizeId < 0 || pageSizeId > int(QPageSize::LastPageSize) || !(width > 0 && width < 10000) ||
        !(height > 0 && height < 10000) ||
        (orientation != QPageLayout::Portrait && orientation != QPageLayout::Landscape) || resolution < 0 ||
        resolution > 100000)
        return std::nullopt;
    settings.pageSizeId = pageSizeId;
    settings.paperSizeMm = QSizeF(width, height);
    settings.orientation = orientation;
    settings.resolution = resolution;
    return settings;
}

} // namespace fw
