// The clipboard of label objects through the real system clipboard (the offscreen QClipboard): what a copy
// offers other programs, what a paste takes from them, and our private type read as untrusted bytes.

#include "document/clipboard/ClipboardPayload.h"
#include "document/clipboard/ClipboardStringIds.h"
#include "document/clipboard/TClipboard.h"

#include "framework/core/rtf/rtfreader.h"
#include "framework/testing/message_script.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CRichText.h"
#include "qvd32/objects/CText.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSvgRenderer>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Builds labels with one object, copies them through TClipboard and reads the offered formats back
// from the system clipboard; in the other direction it puts text, a PNG or payload bytes there and
// pastes them into an empty label. The system clipboard is shared by all the tests, so each case
// fills it before reading. The paste cases use a TClipboard that has copied nothing itself, which
// leaves the system clipboard as the only place their objects can come from.
std::unique_ptr<CDataSource> SystemConstant(const QString& text) {
    auto c = std::make_unique<CDataSource>();
    c->SetData(text);
    c->SetData(text, true);
    return c;
}

CLabelObj* AddObject(CQVDLabel& label, quint16 kind, const QString& data) {
    std::unique_ptr<CLabelObj> obj = CObjectFactory::CreateLabelObj(kind);
    // The box spans 2800 by 1000 units, from 200 to 3000 across and from -200 down to -1200, which
    // gives the drawn picture an area in which ink can be found.
    obj->SetBoundingBox(TwRect{200, -200, 3000, -1200});
    CLabelObj* raw = obj.get();
    label.AddObject(std::move(obj), SystemConstant(data));
    return raw;
}

// Throws instead of handing out a null reference. The data belongs to the clipboard, so the
// reference holds only until the next copy or setMimeData; anything needed longer has to be copied
// out first.
const QMimeData& SystemData() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) throw std::runtime_error("no clipboard data");
    return *data;
}

} // namespace

TEST(ClipboardSystem, CopyingATextOffersTextSvgPngAndOurObjects) {
    struct Case {
        const char* name;
        quint16 kind;
        QString data;
        QString plain;
        bool rtf;
    };
    // Non-ASCII characters are written as decimal code units, each followed by a "?" for readers
    // without Unicode: 252 is ü, 26085 is 日 and 1055 is the Cyrillic П. The plain field of the
    // rich text case spells out the same text.
    const QString rich =
        QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Gr\\u252?n \\u26085?\\u26412? "
                       "\\u1055?\\u1088?\\u1080?}");
    const Case cases[] = {
        {"text", kKindText, QStringLiteral("Łódź 東京"), QStringLiteral("Łódź 東京"), false},
        {"rich text", kKindRichText, QString(), QStringLiteral("Grün 日本 При"), true},
    };
    for (const Case& c : cases) {
        CQVDLabel label;
        CLabelObj* obj = nullptr;
        if (c.kind == kKindRichText) {
            // The RTF is split in two: the body becomes the data of the source, while the header
            // is set on the object. The plain text is handed over separately through SetClipData,
            // and the case's own data field stays unused.
            QString header, body;
            CRichText::ParseHeaderAndDoc(rich, header, body);
            obj = AddObject(label, c.kind, body);
            auto* richText = static_cast<CRichText*>(obj);
            richText->SetHeader(header);
            richText->SetClipData(c.plain);
        } else {
            obj = AddObject(label, c.kind, c.data);
        }
        TClipboard clipboard;
        clipboard.Copy(label, {obj});
        const QMimeData& data = SystemData();
        EXPECT_EQ(data.text(), c.plain) << c.name;
        EXPECT_EQ(QString::fromUtf8(data.data(QStringLiteral("text/plain"))), c.plain) << c.name;
        QSvgRenderer svg(data.data(QStringLiteral("image/svg+xml")));
        EXPECT_TRUE(svg.isValid()) << c.name;
        QImage png;
        ASSERT_TRUE(png.loadFromData(data.data(QStringLiteral("image/png")), "PNG")) << c.name;
        // Something was drawn: not every pixel is white.
        bool inked = false;
        for (int y = 0; y < png.height() && !inked; ++y)
            for (int x = 0; x < png.width() && !inked; ++x)
                inked = png.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_TRUE(inked) << c.name << " " << png.width() << "x" << png.height();
        EXPECT_TRUE(data.hasFormat(ClipboardPayload::kMimeType)) << c.name;
        // Comparing with c.rtf checks both directions: rich text must offer RTF and plain text
        // must not.
        EXPECT_EQ(data.hasFormat(QStringLiteral("text/rtf")), c.rtf) << c.name;
        if (c.rtf) {
            // A second reader gets every character back: nothing was lost to a code page.
            const QByteArray rtfBytes = data.data(QStringLiteral("text/rtf"));
            // The cast matters where char is signed: a raw byte 0xFC would read as -4 and pass as
            // less than 0x80, but as unsigned it is 252 and fails.
            for (char ch : rtfBytes)
                EXPECT_LT(static_cast<unsigned char>(ch), 0x80) << "RTF escapes every non-ASCII character";
            QTextDocument doc;
            fw::ReadRtf(QString::fromUtf8(rtfBytes), doc);
            EXPECT_EQ(doc.toPlainText().trimmed(), c.plain) << c.name;
        }
        EXPECT_TRUE(clipboard.OwnsClipboard());
    }
}

TEST(ClipboardSystem, TextAndPngFromAnotherProgramPasteAsTextAndPicture) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Encodes the picture into the png array in memory, so the case offers real PNG bytes under
    // image/png, not a QImage.
    image.save(&buffer, "PNG");
    struct Case {
        const char* name;
        bool text;
    };
    for (const Case& c : {Case{"text", true}, Case{"png", false}}) {
        auto* data = new QMimeData;
        if (c.text)
            data->setText(QStringLiteral("Hello Wörld"));
        else
            data->setData(QStringLiteral("image/png"), png);
        QGuiApplication::clipboard()->setMimeData(data);
        CQVDLabel label;
        TClipboard clipboard;
        // This clipboard has copied nothing, so not being empty means it counts what another
        // program put on the system clipboard.
        EXPECT_FALSE(clipboard.IsEmpty()) << c.name;
        std::vector<CLabelObj*> pasted;
        clipboard.Paste(label, pasted);
        ASSERT_EQ(pasted.size(), 1u) << c.name;
        ASSERT_EQ(label.GetAllLabelObjs().size(), 1u) << c.name;
        if (c.text) {
            auto* text = dynamic_cast<CText*>(pasted[0]);
            ASSERT_TRUE(text);
            // The cast would also accept a class derived from CText, so the kind is compared as
            // well.
            EXPECT_EQ(text->GetKind(), kKindText);
            EXPECT_EQ(label.GetDataSource(text)->GetCurrentData(), QStringLiteral("Hello Wörld"));
        } else {
            auto* picture = dynamic_cast<CImage*>(pasted[0]);
            ASSERT_TRUE(picture) << "an image becomes a picture";
            EXPECT_EQ(picture->GetKind(), kKindPicture);
        }
    }
}

// Another copy of the program pastes our objects from the private type; a damaged payload pastes nothing
// and says so.
TEST(ClipboardSystem, OurPrivateTypeRoundTripsAndDamagedDataPastesNothing) {
    CQVDLabel source;
    CLabelObj* text = AddObject(source, kKindText, QStringLiteral("payload"));
    TClipboard first;
    first.Copy(source, {text});
    // The bytes are copied out here because the setMimeData calls below replace the data they came
    // from.
    const QByteArray payload = SystemData().data(ClipboardPayload::kMimeType);
    ASSERT_FALSE(payload.isEmpty());

    struct Case {
        const char* name;
        QByteArray bytes;
        size_t pastedCount;
    };
    QByteArray flipped = payload;
    // XOR with a nonzero value is certain to change the byte, and writing through the index
    // detaches flipped, so payload stays whole for the cases below.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x5A);
    const Case cases[] = {
        {"whole", payload, 1},
        {"cut short", payload.left(payload.size() / 2), 0},
        {"not ours", QByteArray("random bytes that are no label"), 0},
    };
    for (const Case& c : cases) {
        auto* data = new QMimeData;
        data->setData(ClipboardPayload::kMimeType, c.bytes);
        QGuiApplication::clipboard()->setMimeData(data);
        TClipboard second; // a fresh clipboard stands for the other copy of the program
        CQVDLabel target;
        std::vector<CLabelObj*> pasted;
        fw::test::MessageScript script;
        // The expected message is registered before the paste that raises it; the whole payload
        // registers none.
        if (c.pastedCount == 0) script.Expect(kIdpClipboardDataDamaged);
        second.Paste(target, pasted);
        EXPECT_EQ(pasted.size(), c.pastedCount) << c.name;
        EXPECT_EQ(target.GetAllLabelObjs().size(), c.pastedCount) << c.name;
        if (c.pastedCount) {
            EXPECT_EQ(target.GetDataSource(pasted[0])->GetCurrentData(), QStringLiteral("payload"));
        }
    }
    // Flipping a byte either still reads as a sound label or is refused: never a crash.
    QByteArray identity;
    CQVDLabel a, b;
    // The result is not checked, since reading and refusing are both accepted; the test only needs
    // the call to return.
    ClipboardPayload::Read(flipped, identity, a, b);
}
