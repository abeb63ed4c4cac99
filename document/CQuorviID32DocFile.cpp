// The document stream: the label, then the document's own settings, guides, grid and prototypes; and what
// opening tells the user when the file cannot be read, or was read only in part.

#include "document/CQuorviID32Doc.h"

#include "document/DocumentStringIds.h"
#include "framework/core/archive.h"
#include "framework/core/exceptions.h"
#include "framework/core/file.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/docview/view.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/COval.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CRichText.h"
#include "qvd32/objects/CRoundedRect.h"
#include "qvd32/objects/CText.h"
#include "view/guides/TGuide.h"

#include "inkmark/Inkmark.h"

#include <QByteArray>
#include <QStringList>

namespace {

// The parts that follow the label, in stream order. The stream has no lengths to skip a part by, so a part
// that cannot be read is reset together with every part after it.
enum DocStreamPart { kDocStreamSettings, kDocStreamGuides, kDocStreamGrid, kDocStreamPrototypes, kDocStreamPartCount };
constexpr unsigned kDocStreamPartNames[kDocStreamPartCount] = {kIdsDamagedPartSettings, kIdsDamagedPartGuides,
                                                               kIdsDamagedPartGrid, kIdsDamagedPartPrototypes};

// The first schema whose documents carry the four prototype data sources.
constexpr int kSchemaWithPrototypeSources = 103;
constexpr quint32 kFirstUnit = 1;
constexpr quint32 kLastUnit = 7;

// The label view of a document: the last view of the label view's class.
fw::View* LabelViewOf(const fw::Document& doc) {
    const QList<fw::View*> views = doc.Views();
    for (auto it = views.crbegin(); it != views.crend(); ++it)
        if (qstrcmp((*it)->metaObject()->className(), "CQuorviID32View") == 0) return *it;
    return nullptr;
}

} // namespace

void CQuorviID32Doc::Serialize(fw::Archive& ar) {
    if (ar.IsStoring())
        StoreStream(ar);
    else
        LoadStream(ar);
}

void CQuorviID32Doc::StoreMarkupFromView() {
    fw::View* view = LabelViewOf(*this);
    if (!view) return;
    QByteArray data;
    if (Inkmark::GetFileData(view, data)) label_.SetMarkupData(data);
}

void CQuorviID32Doc::LoadMarkupIntoView() {
    fw::View* view = LabelViewOf(*this);
    if (!view) return;
    Inkmark::SetFileData(view, label_.GetMarkupData());
}

void CQuorviID32Doc::StoreStream(fw::Archive& ar) {
    // The file always holds the label unrotated; the label turns back even when writing fails.
    const float angle = UnrotateLabel();
    struct Rerotate {
        CQuorviID32Doc& doc;
        float angle;
        ~Rerotate() { doc.RerotateLabel(angle); }
    } rerotate{*this, angle};

    // In annotation mode the label is written as it is outside the mode, so that it reopens with nothing
    // hidden; the mode's changes come back after writing, also when writing fails.
    struct Repark {
        CQuorviID32Doc& doc;
        bool parked;
        ~Repark() {
            if (parked) doc.annotationParking_.Park(doc.label_);
        }
    } repark{*this, annotationParking_.IsParked()};
    annotationParking_.Unpark(label_);

    StoreMarkupFromView();
    ar.WriteObject(&label_);
    // Write errors are not swallowed: a partly written document must never count as saved.
    ar << quint32(kSchema) << quint32(units_) << quint32(snapToGuides_ ? 1 : 0) << quint32(lockGuides_ ? 1 : 0);
    ar << quint32(guides_.size());
    for (const TGuide* guide : guides_)
        ar.WriteObject(guide);
    ar << autoSavePath_;
    grid_.Serialize(ar);
    WritePrototypes(ar);
}

void CQuorviID32Doc::WritePrototypes(fw::Archive& ar) const {
    ar.WriteObject(defaultText_);
    ar.WriteObject(defaultBarCode_);
    ar.WriteObject(defaultRichText_);
    ar.WriteObject(defaultPicture_);
    ar.WriteObject(defaultLine_);
    ar.WriteObject(defaultEllipse_);
    ar.WriteObject(defaultRectangle_);
    ar.WriteObject(defaultRoundedRect_);
    ar.WriteObject(defaultBarCodeSource_);
    ar.WriteObject(defaultTextSource_);
    ar.WriteObject(defaultRichTextSource_);
    ar.WriteObject(defaultPictureSource_);
}

void CQuorviID32Doc::LoadStream(fw::Archive& ar) {
    damagedParts_.clear();
    // The label is not guarded: a label that cannot be read fails the open.
    {
        std::unique_ptr<CQVDLabel> read = ar.ReadObjectAs<CQVDLabel>();
        if (!read) throw fw::ArchiveException(fw::ArchiveException::badClass, ar.GetFileName());
        label_ = *read;
    }
    LoadMarkupIntoView();

    // What follows the label only completes the document: damage there resets the damaged parts, which the
    // open then names to the user, instead of refusing the label.
    int part = kDocStreamSettings;
    try {
        quint32 schema = 0;
        ar >> schema;
        fileVersion_ = int(std::min<quint32>(schema, quint32(std::numeric_limits<int>::max())));
        quint32 units = 0;
        quint32 snap = 0;
        quint32 lock = 0;
        ar >> units >> snap >> lock;
        const bool knownUnits = units >= kFirstUnit && units <= kLastUnit;
        units_ = knownUnits ? int(units) : int(kFirstUnit);
        if (!knownUnits) damagedParts_.append(kIdsDamagedPartSettings);
        snapToGuides_ = snap != 0;
        lockGuides_ = lock != 0;

        part = kDocStreamGuides;
        quint32 count = 0;
        ar >> count;
        // Each guide costs bytes of the input, so a bogus count ends at the end of the data.
        for (quint32 i = 0; i < count; ++i) {
            std::unique_ptr<TGuide> guide = ar.ReadObjectAs<TGuide>();
            if (!guide) throw fw::ArchiveException(fw::ArchiveException::badClass, ar.GetFileName());
            guides_.append(guide.release());
        }

        part = kDocStreamGrid;
        ar >> autoSavePath_;
        grid_.Serialize(ar);

        part = kDocStreamPrototypes;
        ReadPrototypes(ar);
    } catch (const fw::Exception&) {
        ResetDamagedPartsFrom(part);
    }
}

void CQuorviID32Doc::ResetDamagedPartsFrom(int part) {
    for (int reset = part; reset < kDocStreamPartCount; ++reset) {
        switch (reset) {
        case kDocStreamSettings:
            fileVersion_ = kSchema;
            units_ = int(kFirstUnit);
            snapToGuides_ = true;
            lockGuides_ = false;
            break;
        case kDocStreamGuides:
            ClearGuides();
            break;
        case kDocStreamGrid:
            autoSavePath_.clear();
            grid_ = TGrid();
            break;
        case kDocStreamPrototypes:
            DeleteDefaultObjects();
            DeleteDefaultDataSources();
            CreateDefaultObjects();
            break;
        }
        if (!damagedParts_.contains(kDocStreamPartNames[reset])) damagedParts_.append(kDocStreamPartNames[reset]);
    }
}

void CQuorviID32Doc::ReadPrototypes(fw::Archive& ar) {
    std::unique_ptr<CText> text = ar.ReadObjectAs<CText>();
    std::unique_ptr<CBarCode> barCode = ar.ReadObjectAs<CBarCode>();
    std::unique_ptr<CRichText> richText = ar.ReadObjectAs<CRichText>();
    std::unique_ptr<CImage> picture = ar.ReadObjectAs<CImage>();
    std::unique_ptr<CLine> line = ar.ReadObjectAs<CLine>();
    std::unique_ptr<COval> ellipse = ar.ReadObjectAs<COval>();
    std::unique_ptr<CRectangle> rectangle = ar.ReadObjectAs<CRectangle>();
    std::unique_ptr<CRoundedRect> roundedRect = ar.ReadObjectAs<CRoundedRect>();
    std::unique_ptr<CDataSource> sources[4];
    const bool withSources = fileVersion_ >= kSchemaWithPrototypeSources;
    if (withSources) {
        for (auto& source : sources)
            source = ar.ReadObjectAs<CDataSource>();
    }
    // A missing prototype counts as damage: the views copy every prototype.
    const bool complete = text && barCode && richText && picture && line && ellipse && rectangle && roundedRect &&
                          (!withSources || (sources[0] && sources[1] && sources[2] && sources[3]));
    if (!complete) throw fw::ArchiveException(fw::ArchiveException::badClass, ar.GetFileName());
    DeleteDefaultObjects();
    defaultText_ = text.release();
    defaultBarCode_ = barCode.release();
    defaultRichText_ = richText.release();
    defaultPicture_ = picture.release();
    defaultLine_ = line.release();
    defaultEllipse_ = ellipse.release();
    defaultRectangle_ = rectangle.release();
    defaultRoundedRect_ = roundedRect.release();
    if (withSources) {
        DeleteDefaultDataSources();
        defaultBarCodeSource_ = sources[0].release();
        defaultTextSource_ = sources[1].release();
        defaultRichTextSource_ = sources[2].release();
        defaultPictureSource_ = sources[3].release();
    }
}

// ---- what opening tells the user ----

bool CQuorviID32Doc::ReportUnopenableFile(const QString& path) {
    fw::File file;
    fw::FileException error(fw::FileException::none);
    if (file.Open(path, QIODevice::ReadOnly, &error)) return false;
    // Each file-error text has the id of its cause, so that scripts and tests can tell the causes apart.
    fw::AfxMessageBox(fw::Msg{fw::AFX_IDP_FILE_NONE + unsigned(error.cause), error.Message()}, fw::MB_ICONEXCLAMATION);
    return true;
}

void CQuorviID32Doc::ReportDamagedParts() const {
    if (damagedParts_.isEmpty()) return;
    QStringList names;
    for (unsigned id : damagedParts_)
        names.append(fw::Str(id));
    fw::AfxMessageBox(fw::Msg{kIdpDocumentPartsDamaged,
                              fw::FormatMessage(kIdpDocumentPartsDamaged, {names.join(QStringLiteral(", "))})},
                      fw::MB_ICONEXCLAMATION);
}
