/*
 * Builds, fills, prints and archives label objects so that tests can compare an object before and
 * after a change such as a round trip. CreateByName makes an object from its registered class
 * name, SetAllProperties gives it recognisable values, and Dump turns its state into text lines.
 * Write and Read carry a series of objects through one archive. SetAllProperties and Dump walk the
 * same class hierarchy with dynamic_cast, so a new field has to be added to both: a field missing
 * from Dump is never compared, and one missing from SetAllProperties is compared only at its
 * default.
 */
#include "ObjectTestSupport.h"

#include "framework/core/archive.h"
#include "qvd32/objects/BC2Of5.h"
#include "qvd32/objects/CAztec.h"
#include "qvd32/objects/CCodabar.h"
#include "qvd32/objects/CCode11.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CCode93.h"
#include "qvd32/objects/CDataMatrix.h"
#include "qvd32/objects/CEAN.h"
#include "qvd32/objects/CFIM.h"
#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/CMSI.h"
#include "qvd32/objects/CMaxiCode.h"
#include "qvd32/objects/COval.h"
#include "qvd32/objects/CPDF.h"
#include "qvd32/objects/CPostnet.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CRichText.h"
#include "qvd32/objects/CRoundedRect.h"
#include "qvd32/objects/CText.h"
#include "qvd32/objects/CUPC.h"

#include <QVariant>
#include <QBuffer>
#include <QImage>

namespace objtest {

// The names are looked up in the class registry by CreateByName, so they must be spelled exactly
// as registered. The list is built on the first call and lives until the program ends, so the
// returned reference stays valid.
const std::vector<const char*>& CreatableClassNames() {
    static const std::vector<const char*> names = {
        "CText",   "CRichText", "CImage",   "CLine",    "COval",    "CRectangle",  "CRoundedRect", "CGroupedObject",
        "CCode39", "BC2Of5",    "CCodabar", "CCode11",  "CCode128", "CCode93",     "CEAN",         "CFIM",
        "CMSI",    "CMaxiCode", "CPDF",     "CPostnet", "CUPC",     "CDataMatrix", "CAztec"};
    return names;
}

// Base classes that are not meant to be created by name. Apart from CLabelObj itself, they appear
// below as cast targets through which inherited fields are reached.
const std::vector<const char*>& AbstractClassNames() {
    static const std::vector<const char*> names = {"CLabelObj", "CDataObject", "CBarCode", "C2DBarCode", "CShape"};
    return names;
}

// Returns null when the name is not registered, when the class has no create function, or when the
// created object is not a CLabelObj. A caller can therefore test one pointer for all three cases.
std::unique_ptr<CLabelObj> CreateByName(const char* name) {
    const fw::ClassInfo* info = fw::ClassRegistry::Instance().Find(name);
    if (!info || !info->create) return nullptr;
    // Owned from the start, so the object is deleted if the cast below fails.
    std::unique_ptr<fw::Object> obj(info->create());
    auto* labelObj = dynamic_cast<CLabelObj*>(obj.get());
    if (!labelObj) return nullptr;
    // Ownership is given up only after the cast has succeeded. Without this, obj and the returned
    // pointer would both delete the same object.
    obj.release();
    return std::unique_ptr<CLabelObj>(labelObj);
}

namespace {

// Makes a 3 by 2 picture whose colours depend on the seed, so that different seeds give different
// images. The red part is 10 * seed, which must stay within 0 to 255; seed 25 gives 250 and is the
// last that fits.
QByteArray TinyPng(int seed) {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10 * seed, 20, 30));
    // One pixel in the lower row differs from the fill, so swapped rows or lost pixel data change
    // the result.
    image.setPixel(1, 1, qRgb(200, 100, seed));
    // Qt counts dots per metre: 300 / 0.0254 is about 11811.
    image.setDotsPerMeterX(11811); // 300 dpi
    image.setDotsPerMeterY(11811);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before save; the encoded file then lands in bytes.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Gives a text object values that can be told apart. s shifts some of the numbers, so two objects
// filled with different s differ: with s = 1 the height is -301, the width 121 and the leading
// 334.
void SetText(CText& t, int s) {
    LogFont f;
    f.height = -300 - s;
    f.width = 120 + s;
    f.escapement = 1;
    f.orientation = 2;
    f.weight = 700;
    f.italic = 1;
    f.underline = 1;
    f.strikeOut = 1;
    // From here the small fields count up from 2 to 6, so two of them exchanged in the archive
    // would be noticed in the dump.
    f.charSet = 2;
    f.outPrecision = 3;
    f.clipPrecision = 4;
    f.quality = 5;
    f.pitchAndFamily = 6;
    f.faceName = QStringLiteral("Courier New");
    t.SetFont(f);
    t.SetLeading(333 + s);
    t.SetSpacing(1);
    t.SetCharSpacing(17 + s);
    t.SetWordWrapWidth(4000 + s);
    t.SetJustification(2);
    // Flipped instead of set to a fixed value, so it differs from the previous state whatever that
    // was.
    t.SetWordWrapDisabled(!t.GetWordWrapDisabled());
    t.SetSizeFromOutline(false);
    t.SetColor(0x112233);
    t.SetFillColor(0x445566);
    t.SetBkColor(0x778899);
    t.SetShadowColor(0x0A0B0C);
    t.SetUseOutline(true);
    t.SetShadow(4);
}

// Fills the fields that bar code classes inherit from CBarCode; the fields of a concrete class are
// set later in SetAllProperties. They are plain public members, so the values are stored as given,
// without a setter in between.
void SetBarCode(CBarCode& b, int s) {
    b.density = 12.5 + s;
    b.densityFormat = CBarCode::kCharsPerInch;
    b.height = 999 + s;
    b.anchor = 2;
    // One negative and one positive adjustment, so both a lost sign and an exchange of the two
    // would show.
    b.barAdjust = -2;
    b.spaceAdjust = 3;
    b.barColor = 0x010203;
    b.spaceColor = CLabelObj::COLOR_TRANSPARENT;
    // Flipped for the same reason as the word wrap flag in SetText: the starting value may differ
    // between classes.
    b.printHR = b.printHR ? 0 : 1;
    b.hrBelow = 0;
    b.hrSizeToFit = 1;
    // CPostnet keeps the shape it was created with; the other bar codes become circular, and the
    // radius and angles below are set in either case.
    if (!dynamic_cast<CPostnet*>(&b)) b.shape = CBarCode::kCircular;
    b.radius = 2000 + s;
    b.startAngle = 15.5;
    b.endAngle = 200.25;
    b.preamble = QStringLiteral("PRE");
    // The doubled backslash makes this four characters, a backslash and the digits 013, not a
    // control character.
    b.postamble = QStringLiteral("\\013");
}

// Adds what two-dimensional codes have beyond the other bar codes. The seed goes into the text, so
// s = 1 gives "comment 1".
void Set2D(C2DBarCode& b, int s) {
    b.comment = QStringLiteral("comment %1").arg(s);
    b.commentBelow = 0;
    b.flags = C2DBarCode::kQuietZones;
}

} // namespace

// Fills an object of any label class. The casts are tried one after another and do not exclude
// each other, so an object receives the values of each class it derives from, base classes first.
// The seed s keeps objects apart: s = 1 gives id 41 and z 13. Order matters for images, groups and
// the final geometry.
void SetAllProperties(CLabelObj& obj, int s) {
    obj.SetID(40 + s);
    obj.SetPage(2);
    obj.SetLabel(QPoint(1, 3));
    obj.SetOffset(QPoint(7, -9));
    // 33.5 has an exact binary form, so it passes between float and double unchanged.
    obj.SetRotation(33.5f);
    obj.SetLayerID(5);
    obj.SetAnnotation(true);
    obj.SetReplication(2);
    obj.SetHideAtPrint(true);
    obj.SetZ(12 + s);
    if (auto* d = dynamic_cast<CDataObject*>(&obj)) {
        d->SetDataSourceId(77 + s);
        // The reference reaches into the object's own stripper, so the assignments below change
        // the object directly and nothing has to be set back.
        CDataStripper& st = *d->GetStripper();
        st.mode = 7;
        st.leadChar = u'x';
        st.trailChar = u'y';
        st.numLeading = 3;
        st.numTrailing = 4;
        st.stripMatchingFirst = 0;
    }
    if (auto* t = dynamic_cast<CText*>(&obj)) SetText(*t, s);
    if (auto* b = dynamic_cast<CBarCode*>(&obj)) SetBarCode(*b, s);
    if (auto* b = dynamic_cast<C2DBarCode*>(&obj)) Set2D(*b, s);
    if (auto* c = dynamic_cast<CCode39*>(&obj)) {
        // This is 2.33 rounded to float precision and written as a double. It survives a pass
        // through a 32-bit float unchanged, which 2.33 itself would not.
        c->ratio = 2.3299999237060547;
        c->type = 2;
        c->checkDigit = 1;
        c->printCD = 1;
        c->printSS = 1;
        c->startStopChar = u'$';
        c->icgSize = 7;
        c->secondary = 1;
        c->primaryId = 9;
    }
    if (auto* c = dynamic_cast<BC2Of5*>(&obj)) {
        c->type = 3;
        c->printCD = 1;
        c->printBB = 1;
        // 4.5 and the 2.5 below are exact in binary, so they can be compared without a tolerance.
        c->bbSize = 4.5f;
        c->icgSize = 9;
        c->ratio = 2.5;
        c->checkDigit = 2;
        c->bbType = 1;
    }
    if (auto* c = dynamic_cast<CCodabar*>(&obj)) {
        c->startChar = u'C';
        c->stopChar = u'D';
        c->printSS = 1;
        c->checkDigit = 2;
        c->printCD = 1;
        c->ratio = 2.0;
        c->useCLSS = 1;
        c->icgSize = 4;
    }
    if (auto* c = dynamic_cast<CCode11*>(&obj)) {
        c->checkDigit = 0;
        c->printCD = 1;
        c->type = 1;
        c->icgSize = 5;
    }
    if (auto* c = dynamic_cast<CCode128*>(&obj)) {
        // Each numeric setting that could be mistaken for a neighbour gets its own value where
        // possible; the on/off fields are set to 1.
        c->subset = 3;
        c->encodingMask = 2;
        c->type = 1;
        c->checkDigit = 1;
        c->printCD = 1;
        c->printSS = 1;
        c->startStopChar = u'#';
        c->secondary = 1;
        c->primaryId = 15;
    }
    if (auto* c = dynamic_cast<CEAN*>(&obj)) {
        c->type = 1;
        c->useDescenders = 0;
        c->extend = 1;
        c->printISBN = 1;
        c->appendGreat = 1;
        c->separate = 0;
        c->separator = u'+';
    }
    if (auto* c = dynamic_cast<CMSI*>(&obj)) {
        c->checkDigit = 3;
        c->printCD = 1;
    }
    if (auto* c = dynamic_cast<CUPC*>(&obj)) {
        c->type = 2;
        c->printNS = 0;
        c->printCD = 0;
        c->useDescenders = 0;
        c->extend = 1;
        c->separation = 2;
        c->separator = u'-';
    }
    if (auto* c = dynamic_cast<CPDF*>(&obj)) {
        c->compressionMode = 3;
        c->securityLevel = 4;
        c->moduleWidth = 30;
        c->moduleHeight = 90;
        c->maxRows = 20;
        c->maxColumns = 10;
        c->aspectRatio = 2.0f;
    }
    if (auto* c = dynamic_cast<CMaxiCode*>(&obj)) {
        c->mode = 2;
        c->countryCode = 276;
        c->serviceClass = 5;
        c->postalCode = QStringLiteral("12345");
    }
    if (auto* c = dynamic_cast<CDataMatrix*>(&obj)) {
        c->dataFormat = 3;
        c->eccValue = 140;
        c->moduleSize = 38;
        c->standardAscii = 1;
    }
    if (auto* c = dynamic_cast<CAztec*>(&obj)) {
        c->eccRange = CAztec::kFullRange;
        c->eccValue = 210;
        c->moduleSize = 64;
        c->menuSymbol = 1;
        c->dataFormat = 2;
    }
    if (auto* r = dynamic_cast<CRichText*>(&obj)) {
        // The outer brace stays open: three groups are opened and two closed, so this is the
        // beginning of an RTF text and not a complete one.
        r->SetHeader(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}"));
        r->SetClipData(QStringLiteral("plain text"));
        r->SetFontFaceAll(QStringLiteral("Arial"));
        // The four style switches alternate between 1 and 0, so a value read into the neighbouring
        // field changes the dump.
        r->boldAll = 1;
        r->italicAll = 0;
        r->underlineAll = 1;
        r->strikeAll = 0;
        r->sizeAll = 280;
        r->alignAll = 2;
        r->colorAll = 0x00FF00;
        r->SetFitTo(2);
        r->SetVertAlign(1);
        r->SetMinFontSize(6);
        r->SetMaxFontSize(48);
    }
    if (auto* i = dynamic_cast<CImage*>(&obj)) {
        // The picture is encoded and decoded again, so the QImage handed over has been through a
        // PNG file form, resolution included.
        const QImage image = QImage::fromData(TinyPng(s), "PNG");
        // The picture has to be there before the crop below, which is computed from the box it
        // occupies.
        i->Create(image);
        i->SetPath(QStringLiteral("pictures/logo%1.png").arg(s));
        i->SetAnchorPoint(CImage::kRightTop);
        i->SetDrawProportional(true);
        i->SetDrawActualSize(true);
        i->SetFillColor(0x123456);
        const TwRect f = i->GetBoundingBox();
        (void)f;
        // Crop the right half of the picture (in unrotated terms).
        const float rotation = i->GetRotation();
        // With the 33.5 degree rotation in place the bounding box would enclose the tilted
        // picture, and half of that box would not be half of the picture. The rotation is
        // therefore removed for the crop and put back afterwards.
        i->SetRotation(0);
        const TwRect box = i->GetBoundingBox();
        // Only the left edge moves. A box from 0 to 1000 would give a crop from 500 to 1000 at
        // full height.
        i->SetCropRect(TwRect{box.left + box.Width() / 2, box.top, box.right, box.bottom});
        i->SetRotation(rotation);
    }
    if (auto* sh = dynamic_cast<CShape*>(&obj)) {
        // Three colours with a different single channel each, so a mix-up between them is visible.
        sh->color = 0x0000FF;
        sh->bkColor = 0x00FF00;
        sh->penColor = 0xFF0000;
        sh->penWidth = 45;
        sh->fillPattern = 3;
    }
    if (auto* l = dynamic_cast<CLine*>(&obj)) {
        l->style = CLine::kDashed;
        l->dashLength = 300;
        l->spaceLength = 150;
    }
    if (auto* rr = dynamic_cast<CRoundedRect*>(&obj)) {
        rr->cornerWidth = 500;
        rr->cornerHeight = 250;
    }
    // Builds a group of two levels: a text, and an inner group that holds a rounded rectangle. The
    // members get s + 1 and s + 2, so with s = 1 the ids are 41 for the group, 42 for the text and
    // 43 for the rectangle. The recursion ends there because it is entered for the text and the
    // rectangle only, never for the inner group.
    if (auto* g = dynamic_cast<CGroupedObject*>(&obj)) {
        std::vector<std::unique_ptr<CLabelObj>> members;
        auto text = std::make_unique<CText>();
        SetAllProperties(*text, s + 1);
        members.push_back(std::move(text));
        auto inner = std::make_unique<CGroupedObject>();
        std::vector<std::unique_ptr<CLabelObj>> innerMembers;
        auto rect = std::make_unique<CRoundedRect>();
        SetAllProperties(*rect, s + 2);
        innerMembers.push_back(std::move(rect));
        // The vector is moved in because unique_ptr members cannot be copied; innerMembers must
        // not be used after this.
        inner->Create(std::move(innerMembers), nullptr);
        members.push_back(std::move(inner));
        g->Create(std::move(members), nullptr);
        // These were already set at the top. Setting them again after Create makes the final
        // values independent of what Create does to the group's own fields.
        g->SetID(40 + s);
        g->SetZ(12 + s);
        g->SetLayerID(5);
        g->SetAnnotation(true);
        g->SetHideAtPrint(true);
    }
    // Geometry last: it depends on the settings above.
    if (!dynamic_cast<CGroupedObject*>(&obj)) {
        // Groups are left out here and keep the geometry that results from their members. Images
        // get a position but no size. With s = 1 the position is (1235, -567) and the size 2101 by
        // -1300.
        obj.SetPosition(1234 + s, -567);
        if (!dynamic_cast<CImage*>(&obj)) obj.SetSize(2100 + s, -1300);
    }
}

namespace {

// 17 significant digits are enough to tell any two different doubles apart. With the default of 6
// digits, 2.3299999237060547 would print as 2.33 and a small change would go unseen.
QString Num(double v) {
    return QString::number(v, 'g', 17);
}

// Describes the embedded picture so that equal pictures give equal text. PNG data is compared by
// its pixels, because two encoders may pack the same picture into different bytes; other kinds are
// compared byte by byte. PNG data that cannot be decoded gives "0x0:".
QString ImageSignature(const CImage& image) {
    if (image.GetEmbeddedKind() != CImage::kPNG) return QString::fromLatin1(image.GetEmbeddedData().toHex());
    // One fixed pixel format makes the text independent of how the decoder stores the image, and
    // guarantees the 4 bytes per pixel used below.
    QImage decoded = QImage::fromData(image.GetEmbeddedData(), "PNG").convertToFormat(QImage::Format_ARGB32);
    QByteArray pixels;
    // Copying row by row takes width * 4 bytes each and leaves out any padding at the end of a
    // scan line. A 3 by 2 picture gives 2 * 12 = 24 bytes, or 48 hex digits.
    for (int y = 0; y < decoded.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(decoded.constScanLine(y)), decoded.width() * 4);
    return QStringLiteral("%1x%2:%3")
        .arg(decoded.width())
        .arg(decoded.height())
        .arg(QString::fromLatin1(pixels.toHex()));
}

} // namespace

// Turns the state of an object into "key=value" lines in a fixed order, so two objects can be
// compared as string lists and a mismatch names the field. The casts follow SetAllProperties: base
// class fields come first, then those of the concrete class. The prefix of a key shows which class
// it belongs to.
QStringList Dump(const CLabelObj& o) {
    QStringList d;
    // Values go through QVariant::toString, so a type that has no useful text form must be
    // converted by the caller first, as is done for points, sizes, characters and floating-point
    // numbers.
    auto add = [&d](const QString& key, const QVariant& v) { d << key + QLatin1Char('=') + v.toString(); };
    add("class", QString::fromLatin1(o.GetRuntimeClass().name));
    add("obj.id", o.GetID());
    add("obj.page", o.GetPage());
    add("obj.cell", QStringLiteral("%1,%2").arg(o.GetLabel().x()).arg(o.GetLabel().y()));
    add("obj.origin", QStringLiteral("%1,%2").arg(o.GetPosition().x()).arg(o.GetPosition().y()));
    add("obj.offset", QStringLiteral("%1,%2").arg(o.GetOffset().x()).arg(o.GetOffset().y()));
    add("obj.size", QStringLiteral("%1,%2").arg(o.GetSize().width()).arg(o.GetSize().height()));
    add("obj.rotation", Num(o.GetRotation()));
    add("obj.layer", o.GetLayerID());
    add("obj.annotation", o.IsAnnotation());
    add("obj.replication", o.GetReplication());
    add("obj.hideAtPrint", o.GetHideAtPrint());
    add("obj.z", o.GetZ());
    if (auto* d0 = dynamic_cast<const CDataObject*>(&o)) {
        const CDataStripper& s = *d0->GetStripper();
        add("data.dsId", d0->GetDataSourceId());
        add("data.strip.mode", s.mode);
        // Characters are dumped as code numbers, which also keeps unprintable ones visible: x
        // gives 120.
        add("data.strip.lead", int(s.leadChar));
        add("data.strip.trail", int(s.trailChar));
        add("data.strip.numLead", s.numLeading);
        add("data.strip.numTrail", s.numTrailing);
        add("data.strip.first", s.stripMatchingFirst);
    }
    if (auto* t = dynamic_cast<const CText*>(&o)) {
        const LogFont& f = t->GetFont();
        // These numbers vary in length and may be negative, so they are separated by slashes to
        // stay unambiguous.
        add("text.font", QStringLiteral("%1/%2/%3/%4/%5")
                             .arg(f.height)
                             .arg(f.width)
                             .arg(f.escapement)
                             .arg(f.orientation)
                             .arg(f.weight));
        // These are joined without separators; the values from SetText read 11123456 when nothing
        // has changed.
        add("text.fontBytes", QStringLiteral("%1%2%3%4%5%6%7%8")
                                  .arg(f.italic)
                                  .arg(f.underline)
                                  .arg(f.strikeOut)
                                  .arg(f.charSet)
                                  .arg(f.outPrecision)
                                  .arg(f.clipPrecision)
                                  .arg(f.quality)
                                  .arg(f.pitchAndFamily));
        add("text.face", f.faceName);
        add("text.justification", t->GetJustification());
        add("text.leading", t->GetLeading());
        add("text.spacing", t->GetSpacingMode());
        add("text.charSpacing", t->GetCharSpacing());
        add("text.wordWrapWidth", t->GetWordWrapWidth());
        add("text.wordWrapDisabled", t->GetWordWrapDisabled());
        add("text.sizeFromOutline", t->GetSizeFromOutline());
        add("text.color", t->GetColor());
        add("text.fillColor", t->GetFillColor());
        add("text.bkColor", t->GetBkColor());
        add("text.shadowColor", t->GetShadowColor());
        add("text.outline", t->GetUseOutline());
        add("text.shadow", t->GetShadow());
    }
    if (auto* b = dynamic_cast<const CBarCode*>(&o)) {
        // Real numbers go through Num here and in the blocks below, so even a loss of precision in
        // the last digits is reported.
        add("bc.density", Num(b->density));
        add("bc.densityFormat", b->densityFormat);
        add("bc.height", b->height);
        add("bc.anchor", b->anchor);
        add("bc.barAdjust", b->barAdjust);
        add("bc.spaceAdjust", b->spaceAdjust);
        add("bc.barColor", b->barColor);
        add("bc.spaceColor", b->spaceColor);
        add("bc.printHR", b->printHR);
        add("bc.hrBelow", b->hrBelow);
        add("bc.hrSizeToFit", b->hrSizeToFit);
        add("bc.shape", b->shape);
        add("bc.radius", b->radius);
        add("bc.startAngle", Num(b->startAngle));
        add("bc.endAngle", Num(b->endAngle));
        add("bc.preamble", b->preamble);
        add("bc.postamble", b->postamble);
    }
    if (auto* b = dynamic_cast<const C2DBarCode*>(&o)) {
        add("2d.comment", b->comment);
        add("2d.commentBelow", b->commentBelow);
        add("2d.flags", b->flags);
    }
    if (auto* c = dynamic_cast<const CCode39*>(&o)) {
        add("c39.ratio", Num(c->ratio));
        add("c39.type", c->type);
        add("c39.checkDigit", c->checkDigit);
        add("c39.printCD", c->printCD);
        add("c39.printSS", c->printSS);
        // The dollar sign set above appears as 36.
        add("c39.startStopChar", int(c->startStopChar));
        add("c39.icgSize", c->icgSize);
        add("c39.secondary", c->secondary);
        add("c39.primaryId", c->primaryId);
    }
    if (auto* c = dynamic_cast<const BC2Of5*>(&o)) {
        add("2of5.type", c->type);
        add("2of5.printCD", c->printCD);
        add("2of5.printBB", c->printBB);
        add("2of5.bbSize", Num(c->bbSize));
        add("2of5.icgSize", c->icgSize);
        add("2of5.ratio", Num(c->ratio));
        add("2of5.checkDigit", c->checkDigit);
        add("2of5.bbType", c->bbType);
    }
    if (auto* c = dynamic_cast<const CCodabar*>(&o)) {
        // The letters C and D set above appear as 67 and 68.
        add("cb.startChar", int(c->startChar));
        add("cb.stopChar", int(c->stopChar));
        add("cb.printSS", c->printSS);
        add("cb.checkDigit", c->checkDigit);
        add("cb.printCD", c->printCD);
        add("cb.ratio", Num(c->ratio));
        add("cb.useCLSS", c->useCLSS);
        add("cb.icgSize", c->icgSize);
    }
    if (auto* c = dynamic_cast<const CCode11*>(&o)) {
        add("c11.checkDigit", c->checkDigit);
        add("c11.printCD", c->printCD);
        add("c11.type", c->type);
        add("c11.icgSize", c->icgSize);
    }
    if (auto* c = dynamic_cast<const CCode128*>(&o)) {
        add("c128.subset", c->subset);
        add("c128.encodingMask", c->encodingMask);
        add("c128.type", c->type);
        add("c128.checkDigit", c->checkDigit);
        add("c128.printCD", c->printCD);
        add("c128.printSS", c->printSS);
        add("c128.startStopChar", int(c->startStopChar));
        add("c128.secondary", c->secondary);
        add("c128.primaryId", c->primaryId);
    }
    if (auto* c = dynamic_cast<const CEAN*>(&o)) {
        add("ean.type", c->type);
        add("ean.useDescenders", c->useDescenders);
        add("ean.extend", c->extend);
        add("ean.printISBN", c->printISBN);
        add("ean.appendGreat", c->appendGreat);
        add("ean.separate", c->separate);
        add("ean.separator", int(c->separator));
    }
    if (auto* c = dynamic_cast<const CMSI*>(&o)) {
        add("msi.checkDigit", c->checkDigit);
        add("msi.printCD", c->printCD);
    }
    if (auto* c = dynamic_cast<const CUPC*>(&o)) {
        add("upc.type", c->type);
        add("upc.printNS", c->printNS);
        add("upc.printCD", c->printCD);
        add("upc.useDescenders", c->useDescenders);
        add("upc.extend", c->extend);
        add("upc.separation", c->separation);
        add("upc.separator", int(c->separator));
    }
    if (auto* c = dynamic_cast<const CPDF*>(&o)) {
        add("pdf.compressionMode", c->compressionMode);
        add("pdf.securityLevel", c->securityLevel);
        add("pdf.moduleWidth", c->moduleWidth);
        add("pdf.moduleHeight", c->moduleHeight);
        add("pdf.maxRows", c->maxRows);
        add("pdf.maxColumns", c->maxColumns);
        // aspectRatio is widened to double without loss, so 2.0f is printed as 2.
        add("pdf.aspectRatio", Num(c->aspectRatio));
    }
    if (auto* c = dynamic_cast<const CMaxiCode*>(&o)) {
        add("maxi.mode", c->mode);
        add("maxi.countryCode", c->countryCode);
        add("maxi.serviceClass", c->serviceClass);
        add("maxi.postalCode", c->postalCode);
    }
    if (auto* c = dynamic_cast<const CDataMatrix*>(&o)) {
        add("dm.dataFormat", c->dataFormat);
        add("dm.eccValue", c->eccValue);
        add("dm.moduleSize", c->moduleSize);
        add("dm.standardAscii", c->standardAscii);
    }
    if (auto* c = dynamic_cast<const CAztec*>(&o)) {
        add("az.eccValue", c->eccValue);
        add("az.eccRange", c->eccRange);
        add("az.moduleSize", c->moduleSize);
        add("az.menuSymbol", c->menuSymbol);
        add("az.dataFormat", c->dataFormat);
    }
    if (auto* r = dynamic_cast<const CRichText*>(&o)) {
        // Header and clip text are compared as they are, so a difference in white space or an
        // escape sequence counts as well.
        add("rich.header", r->GetHeader());
        add("rich.clip", r->GetClipData());
        add("rich.faceAll", r->GetFontFaceAll());
        add("rich.bold", r->boldAll);
        add("rich.italic", r->italicAll);
        add("rich.underline", r->underlineAll);
        add("rich.strike", r->strikeAll);
        add("rich.size", r->sizeAll);
        add("rich.align", r->alignAll);
        add("rich.color", r->colorAll);
        add("rich.fitTo", r->GetFitTo());
        add("rich.vertAlign", r->GetVertAlign());
        add("rich.minFont", r->GetMinFontSize());
        add("rich.maxFont", r->GetMaxFontSize());
    }
    if (auto* i = dynamic_cast<const CImage*>(&o)) {
        const QRectF c = i->GetCropFractions();
        add("img.anchor", i->GetAnchorPoint());
        add("img.proportional", i->GetDrawProportional());
        add("img.actualSize", i->GetDrawActualSize());
        add("img.fill", i->GetFillColor());
        add("img.cropped", i->IsCropped());
        // Written as x, y, width and height, each with full precision. The four-argument form of
        // arg fills the places in one pass.
        add("img.crop", QStringLiteral("%1/%2/%3/%4").arg(Num(c.x()), Num(c.y()), Num(c.width()), Num(c.height())));
        add("img.path", i->GetPath());
        add("img.kind", i->GetEmbeddedKind());
        // The signature stands in for the raw bytes, so a picture encoded anew with the same
        // pixels still counts as equal.
        add("img.data", ImageSignature(*i));
    }
    if (auto* s = dynamic_cast<const CShape*>(&o)) {
        add("shape.color", s->color);
        add("shape.bkColor", s->bkColor);
        add("shape.penColor", s->penColor);
        add("shape.penWidth", s->penWidth);
        add("shape.fillPattern", s->fillPattern);
    }
    if (auto* l = dynamic_cast<const CLine*>(&o)) {
        add("line.style", l->style);
        add("line.dash", l->dashLength);
        add("line.space", l->spaceLength);
    }
    if (auto* r = dynamic_cast<const CRoundedRect*>(&o)) {
        add("rrect.cornerWidth", r->cornerWidth);
        add("rrect.cornerHeight", r->cornerHeight);
    }
    if (auto* g = dynamic_cast<const CGroupedObject*>(&o)) {
        // The cast selects the int form of QVariant; an unsigned size has no matching constructor
        // on every platform.
        add("group.members", int(g->GetObjects().size()));
        add("group.owning", g->IsOwning());
        int index = 0;
        // Each member is dumped recursively and its lines get the member's index in front, so
        // order and nesting are compared too. For the group built above, the rectangle's corner
        // appears as group.member1.group.member0.rrect.cornerWidth=500.
        for (const CLabelObj* m : g->GetObjects()) {
            for (const QString& line : Dump(*m))
                d << QStringLiteral("group.member%1.").arg(index) + line;
            ++index;
        }
    }
    return d;
}

// Stores the objects one after another in a single archive. Their number is not written, so
// whoever calls Read has to know it. The objects are only borrowed.
QByteArray Write(const std::vector<const CLabelObj*>& objects) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    fw::Archive ar(buffer, fw::Archive::store);
    for (const CLabelObj* o : objects)
        ar.WriteObject(o);
    // The result is formed before the archive and the buffer are destroyed, so the archive has to
    // be closed explicitly for its data to be complete in bytes.
    ar.Close();
    return bytes;
}

// Counterpart of Write: reads count objects from one archive in the order in which they were
// written. The caller owns the results. The vector has one entry per read, so positions match
// those passed to Write; a count of 0 gives an empty vector.
std::vector<std::unique_ptr<CLabelObj>> Read(const QByteArray& bytes, int count) {
    // QBuffer takes a pointer to a modifiable array, so it works on a copy and the caller's bytes
    // stay as they are.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    fw::Archive ar(buffer, fw::Archive::load);
    std::vector<std::unique_ptr<CLabelObj>> out;
    for (int i = 0; i < count; ++i)
        out.push_back(ar.ReadObjectAs<CLabelObj>());
    ar.Close();
    return out;
}

// The directory comes from a macro that must be a string literal, since it is joined with the
// slash at compile time. The name is read as Latin-1, and whether the file exists is not checked
// here.
QString FixturePath(const char* name) {
    return QStringLiteral(QUORVI_TEST_DATA_DIR "/") + QString::fromLatin1(name);
}

} // namespace objtest
