// Data escapes, strip rules, bar-code settings transfers and the class registry.

#include "ObjectTestSupport.h"

#include "qvd32/objects/C2DBarCode.h"
#include "qvd32/objects/CAztec.h"
#include "qvd32/objects/CCodabar.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CDataMatrix.h"
#include "qvd32/objects/CEAN.h"
#include "qvd32/objects/CMaxiCode.h"
#include "qvd32/objects/CPDF.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CRichText.h"
#include "qvd32/objects/CRoundedRect.h"
#include "qvd32/objects/CText.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace objtest;

namespace {

// ReplaceAsciiCodes edits the string in place. A backslash and three digits is read as decimal,
// not octal, so \065 gives 'A' (65) and \013\010 gives CR LF. Input that fits no rule stays as
// typed, backslash included.
TEST(ReplaceAsciiCodes, Table) {
    struct Case {
        const char16_t* in;
        bool code128;
        QString out;
    };
    const QString fnc1{QChar(CDataObject::FNC1)}, fnc2{QChar(CDataObject::FNC2)}, fnc4{QChar(CDataObject::FNC4)};
    // The scan takes exactly three digits, so \1234 becomes character 123 followed by a plain 4. A
    // doubled backslash collapses to one and shields what follows: \\013 ends as the literal text
    // \013, not as CR.
    const std::vector<Case> cases = {
        {u"plain", false, "plain"},
        {u"\\013\\010", false, "\r\n"},
        {u"A\\065B", false, "AAB"},
        {u"\\255", false, QString(QChar(0xFF))},
        {u"\\256", false, "\\256"}, // above 255: kept
        {u"\\12", false, "\\12"},   // two digits: kept
        {u"\\1234", false, QString(QChar(123)) + "4"},
        {u"\\\\013", false, "\\013"}, // an escaped backslash first
        {u"end\\", false, "end\\"},
        {u"\\x41", false, "\\x41"},
        {u"\\F1data", false, "\\F1data"}, // function characters only for Code 128
        {u"\\F1data", true, fnc1 + "data"},
        {u"\\f2", true, fnc2},
        {u"a\\4b", true, "a" + fnc4 + "b"},
        {u"\\45x", true, "\\45x"}, // followed by a digit: not a function character
        {u"\\F5", true, "\\F5"},
        {u"\\065", true, "A"},
    };
    for (const Case& c : cases) {
        QString s = QString::fromUtf16(c.in);
        CDataObject::ReplaceAsciiCodes(s, c.code128);
        EXPECT_EQ(s, c.out) << QString::fromUtf16(c.in).toStdString() << " code128=" << c.code128;
    }
}

// The mode is a bit set: 1 strips the run of lead characters, 2 the run of trail characters, 4 a
// fixed count from both ends. Mode 3 is thus both runs, and mode 5 the lead run plus the counts.
TEST(DataStripper, Table) {
    struct Case {
        quint32 mode;
        char16_t lead, trail;
        // The counts matter only when bit 4 is set: the mode 0 row carries 2 and 2 and still
        // returns its input unchanged. Counts larger than the text give an empty string, as with 2
        // + 2 on "abc".
        quint32 numLead, numTrail;
        // Decides the order when bits 1 and 4 are both set. For "00012345" with a count of 2,
        // matching first gives "12345" and then "345"; count first gives "012345" and then
        // "12345".
        int matchingFirst;
        QString in, out;
    };
    const std::vector<Case> cases = {
        {0, u'0', u' ', 2, 2, 1, "00123  ", "00123  "},
        {1, u'0', u' ', 0, 0, 1, "00123  ", "123  "},
        {2, u'0', u' ', 0, 0, 1, "00123  ", "00123"},
        {3, u'0', u' ', 0, 0, 1, "00123  ", "123"},
        {4, u'0', u' ', 1, 2, 1, "00123  ", "0123"},
        {4, u'0', u' ', 50, 0, 1, "abc", ""},
        {4, u'0', u' ', 2, 2, 1, "abc", ""},
        // Matching first: zeros go, then two from the front.
        {5, u'0', u' ', 2, 0, 1, "00012345", "345"},
        // Count first: two go, then the remaining zero.
        {5, u'0', u' ', 2, 0, 0, "00012345", "12345"},
        {3, u'*', u'*', 0, 0, 1, "***", ""},
        {1, 0, u' ', 0, 0, 1, "00abc", "00abc"}, // no lead character: nothing to strip
    };
    for (const Case& c : cases) {
        CDataStripper s;
        s.mode = c.mode;
        s.leadChar = c.lead;
        s.trailChar = c.trail;
        s.numLeading = c.numLead;
        s.numTrailing = c.numTrail;
        s.stripMatchingFirst = c.matchingFirst;
        EXPECT_EQ(s.Apply(c.in), c.out) << c.in.toStdString() << " mode " << c.mode;
    }
}

// The setters change one bit and leave the others: 1 and 4 make 5, and clearing 1 leaves 4. A
// second argument of true sends the change to the class default instead of the object.
TEST(DataStripper, SettersSwitchBitsOrTheDefaults) {
    CDataStripper s;
    s.SetStripLeadMatching(true);
    s.SetStripLeadTrail(true);
    EXPECT_EQ(s.mode, 5u);
    s.SetStripLeadMatching(false);
    EXPECT_EQ(s.mode, 4u);
    // DEFAULT_MODE is shared by the whole process, so the old value is kept and put back at the
    // end. The checks in between are EXPECT, which carry on after a failure, so the restore is
    // still reached.
    const quint32 saved = CDataStripper::DEFAULT_MODE;
    s.SetStripTrailMatching(true, true);
    EXPECT_EQ(CDataStripper::DEFAULT_MODE, saved | 2u);
    // The object's own mode is still 4, without bit 2, because the last call touched only the
    // class default.
    EXPECT_EQ(s.mode, 4u);
    CDataStripper::DEFAULT_MODE = saved;
}

TEST(BarCodeCreate, TakesSharedSettingsFromAnyBarCodeAndKeepsItsOwnOptions) {
    for (const char* target : {"CCode39", "BC2Of5", "CCodabar", "CCode11", "CCode128", "CCode93", "CEAN", "CFIM",
                               "CMSI", "CPostnet", "CUPC", "CPDF", "CMaxiCode", "CDataMatrix", "CAztec"}) {
        CCode39 old;
        // Non-default values in the source make the comparisons below meaningful: two untouched
        // objects would agree even if Create copied nothing.
        SetAllProperties(old);
        auto made = CreateByName(target);
        auto* bc = dynamic_cast<CBarCode*>(made.get());
        ASSERT_TRUE(bc) << target;
        // Dump prefixes each line with its class level, so this filter keeps only the options
        // belonging to a particular symbology or to the 2D level. Settings shared by bar codes are
        // left out, since Create is expected to change those.
        const QStringList ownBefore =
            Dump(*bc).filter(QRegularExpression("^(c39|2of5|cb|c11|c128|ean|msi|upc|pdf|maxi|dm|az|2d)\\."));
        ASSERT_TRUE(bc->Create(&old)) << target;
        EXPECT_EQ(bc->GetID(), old.GetID());
        EXPECT_EQ(bc->GetDataSourceId(), old.GetDataSourceId());
        EXPECT_EQ(bc->GetFont(), old.GetFont());
        EXPECT_EQ(bc->GetRotation(), old.GetRotation());
        EXPECT_EQ(bc->GetLayerID(), old.GetLayerID());
        EXPECT_EQ(bc->density, old.density);
        EXPECT_EQ(bc->height, old.height);
        EXPECT_EQ(bc->preamble, old.preamble);
        EXPECT_EQ(bc->barColor, old.barColor);
        const QStringList ownAfter =
            Dump(*bc).filter(QRegularExpression("^(c39|2of5|cb|c11|c128|ean|msi|upc|pdf|maxi|dm|az|2d)\\."));
        // Code 39 is the source's own class, and Code 128 can take over the HIBC type and link
        // from it, so their own options may change. The other targets must come out as they went
        // in.
        if (QString(target) != "CCode39" && QString(target) != "CCode128") {
            EXPECT_EQ(ownAfter, ownBefore) << target;
        }
    }
}

// The type is translated between the two classes' own constants, and the link fields follow only
// when the source is HIBC.
TEST(BarCodeCreate, HibcLinkTravelsBetweenCode39AndCode128) {
    CCode39 primary;
    primary.type = CCode39::kHIBC;
    primary.secondary = 1;
    primary.primaryId = 17;
    CCode128 converted;
    ASSERT_TRUE(converted.Create(&primary));
    EXPECT_EQ(converted.type, CCode128::kHIBC);
    EXPECT_EQ(converted.secondary, 1);
    EXPECT_EQ(converted.primaryId, 17);

    CCode39 plain; // not HIBC: a Code 128 made from it keeps its own type and no link
    plain.secondary = 1;
    plain.primaryId = 3;
    CCode128 other;
    ASSERT_TRUE(other.Create(&plain));
    EXPECT_EQ(other.type, CCode128::DEFAULT_TYPE);
    EXPECT_EQ(other.secondary, 0);
    // A primaryId of -1 with secondary 0 means no link, so the 1 and 3 set on the plain source
    // must not show up here.
    EXPECT_EQ(other.primaryId, -1);
}

// The comment, its placement and the quiet zone flag belong to the shared 2D level and are copied.
// The module size is Data Matrix's own and stays at its default.
TEST(BarCodeCreate, CommentTravelsBetweenTwoDimensionalCodes) {
    CPDF pdf;
    pdf.comment = QStringLiteral("lot 7");
    pdf.commentBelow = 0;
    pdf.SetQuietZones(true);
    CDataMatrix dm;
    ASSERT_TRUE(dm.Create(&pdf));
    EXPECT_EQ(dm.comment, "lot 7");
    EXPECT_EQ(dm.commentBelow, 0);
    EXPECT_EQ(dm.flags, C2DBarCode::kQuietZones);
    EXPECT_EQ(dm.moduleSize, CDataMatrix::DEFAULT_MODULESIZE);
}

// A bar code is also a CText, so it can take the font and colors from a text object. A text has no
// density, so that stays at the bar code default. A shape makes Create return false.
TEST(BarCodeCreate, FromTextTakesTheTextPartAndRefusesShapes) {
    CText text;
    SetAllProperties(text);
    CEAN ean;
    ASSERT_TRUE(ean.Create(&text));
    EXPECT_EQ(ean.GetFont(), text.GetFont());
    EXPECT_EQ(ean.GetFillColor(), text.GetFillColor());
    EXPECT_EQ(ean.density, CBarCode::DEFAULT_DENSITY);
    CRectangle rect;
    EXPECT_FALSE(ean.Create(&rect));
}

// The source is a subclass of the target here, and the shared shape settings, rotation and both
// corner points carry over. A text object is refused.
TEST(ShapeCreate, TakesShapeSettingsFromAnyShape) {
    CRoundedRect old;
    SetAllProperties(old);
    CRectangle rect;
    ASSERT_TRUE(rect.Create(&old));
    EXPECT_EQ(rect.color, old.color);
    EXPECT_EQ(rect.penWidth, old.penWidth);
    EXPECT_EQ(rect.fillPattern, old.fillPattern);
    EXPECT_EQ(rect.GetRotation(), old.GetRotation());
    EXPECT_EQ(rect.GetPosition(), old.GetPosition());
    EXPECT_EQ(rect.GetEndPoint(), old.GetEndPoint());
    CText text;
    EXPECT_FALSE(rect.Create(&text));
}

TEST(TwoDimensionalOptions, SettersClampAndValidate) {
    // The values fit 2.54 units per mil, rounded to nearest: 20 mils is 50.8, stored as 51, where
    // truncation would give 50. Going back, 51 / 2.54 is about 20.08, which gives 20 again.
    EXPECT_EQ(C2DBarCode::MilsToModuleUnits(20), 51);
    EXPECT_EQ(C2DBarCode::ModuleUnitsToMils(51), 20);
    EXPECT_EQ(C2DBarCode::MilsToModuleUnits(10), 25);

    CMaxiCode maxi;
    // The mode decides what a postal code may hold, so it is set first. Mode 2 takes nine digits
    // and refuses letters; mode 3 takes six characters, letters and a space among them, but not
    // seven.
    maxi.SetMode(2);
    EXPECT_TRUE(maxi.SetPostalCode("123456789"));
    EXPECT_FALSE(maxi.SetPostalCode("12A"));
    maxi.SetMode(3);
    EXPECT_TRUE(maxi.SetPostalCode("AB12 C"));
    EXPECT_FALSE(maxi.SetPostalCode("ABCDEFG"));
    // A false result does not tell whether the field changed. The seven-character code was refused
    // yet stored, while this ten-character one leaves that earlier value in place.
    EXPECT_FALSE(maxi.SetPostalCode("0123456789"));
    EXPECT_EQ(maxi.postalCode, "ABCDEFG"); // stored; the mode cannot hold it

    CDataMatrix dm;
    // A value that is not a known level is not rounded to a neighbor: 141 becomes 200, whereas 80
    // is kept.
    dm.SetEccValue(141);
    EXPECT_EQ(dm.eccValue, 200);
    dm.SetEccValue(80);
    EXPECT_EQ(dm.eccValue, 80);

    CAztec az;
    // 104 is the highest value accepted for the compact range. Unlike the PDF417 setters below,
    // SetEcc refuses an excessive value instead of clamping it.
    EXPECT_FALSE(az.SetEcc(CAztec::kCompact, 105));
    EXPECT_TRUE(az.SetEcc(CAztec::kCompact, 104));
    EXPECT_EQ(az.eccRange, CAztec::kCompact);

    CPDF pdf;
    // Out-of-range values are pulled to the nearest limit: 2 rows become 3, 40 columns become 30,
    // and a ratio of 0 becomes 0.05.
    pdf.SetMaxRows(2);
    pdf.SetMaxColumns(40);
    pdf.SetAspectRatio(0.0f);
    EXPECT_EQ(pdf.maxRows, 3);
    EXPECT_EQ(pdf.maxColumns, 30);
    EXPECT_EQ(pdf.aspectRatio, 0.05f);
    pdf.SetComment(QString(500, u'x'));
    EXPECT_EQ(pdf.comment.size(), 500); // PDF417 comments have no limit
    dm.SetComment(QString(500, u'x'));
    // Data Matrix cuts the same 500-character comment to 100 instead of refusing it.
    EXPECT_EQ(dm.comment.size(), 100);
}

TEST(RichText, HeaderAndBodySplit) {
    struct Case {
        QString rtf, header, body;
    };
    const std::vector<Case> cases = {
        {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\pard\\f0\\fs24 "
         "Hello\\par}",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}",
         "\\pard\\f0\\fs24 Hello\\par"},
        {"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil Arial;}}\r\n{\\*\\generator "
         "Msftedit;}\\viewkind4\\uc1 "
         "\\pard\\b bold\\b0}",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil Arial;}}\r\n{\\*\\generator "
         "Msftedit;}\\viewkind4\\uc1 ",
         "\\pard\\b bold\\b0"},
        {"{\\rtf1 plain}", "{\\rtf1 ", "plain"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 A\\}b;}}x}\r\n", "{\\rtf1\\ansi{\\fonttbl{\\f0 A\\}b;}}", "x"},
    };
    for (const Case& c : cases) {
        QString header, body;
        CRichText::ParseHeaderAndDoc(c.rtf, header, body);
        EXPECT_EQ(header, c.header) << c.rtf.toStdString();
        EXPECT_EQ(body, c.body) << c.rtf.toStdString();
        // Nothing may be lost in the split: header, body and the final brace, which belongs to
        // neither part, must rebuild the input. White space around the document, such as a
        // trailing CR LF, is dropped.
        EXPECT_EQ(header + body + "}", c.rtf.trimmed());
    }
}

TEST(ObjectRegistry, EveryObjectClassIsRegisteredAndCreatableByName) {
    for (const char* name : CreatableClassNames()) {
        const fw::ClassInfo* info = fw::ClassRegistry::Instance().Find(name);
        ASSERT_TRUE(info) << name;
        EXPECT_EQ(info->StoredSchema(), 300) << name;
        auto obj = CreateByName(name);
        ASSERT_TRUE(obj) << name;
        // Compares addresses: the object must report the very ClassInfo instance held in the
        // registry, not an equal copy.
        EXPECT_EQ(&obj->GetRuntimeClass(), info) << name;
        EXPECT_TRUE(obj->IsKindOf(CLabelObj::classInfo));
        EXPECT_TRUE(info->isInstance(obj.get()));
        // A new object starts with ID 0, page -1 and Z 0.
        EXPECT_EQ(obj->GetID(), 0);
        EXPECT_EQ(obj->GetPage(), -1);
        EXPECT_EQ(obj->GetZ(), 0);
    }
    for (const char* name : AbstractClassNames()) {
        const fw::ClassInfo* info = fw::ClassRegistry::Instance().Find(name);
        ASSERT_TRUE(info) << name;
        // An abstract class has an entry so that kind tests work, but its create function is
        // empty, so nothing can be built from it by name.
        EXPECT_FALSE(info->create) << name;
    }
}

// The high byte of a kind is the family and the low byte the member, so 0x0305 is member 5 of the
// bar codes. The family does not mirror inheritance: CPDF is in family 3 but is still a kind of
// CText.
TEST(ObjectRegistry, KindsAndKindTestsFollowTheClassTree) {
    const std::vector<std::pair<const char*, quint16>> kinds = {
        {"CText", 0x0100},        {"CRichText", 0x0200}, {"CCode39", 0x0301},       {"BC2Of5", 0x0302},
        {"CCodabar", 0x0303},     {"CCode11", 0x0304},   {"CCode128", 0x0305},      {"CCode93", 0x0306},
        {"CEAN", 0x0307},         {"CFIM", 0x0308},      {"CMSI", 0x0309},          {"CMaxiCode", 0x030A},
        {"CPDF", 0x030B},         {"CPostnet", 0x030C},  {"CUPC", 0x030D},          {"CDataMatrix", 0x030E},
        {"CAztec", 0x030F},       {"CLine", 0x0401},     {"COval", 0x0402},         {"CRectangle", 0x0403},
        {"CRoundedRect", 0x0404}, {"CImage", 0x0500},    {"CGroupedObject", 0x0600}};
    for (const auto& [name, kind] : kinds)
        EXPECT_EQ(CreateByName(name)->GetKind(), kind) << name;

    auto pdf = CreateByName("CPDF");
    EXPECT_TRUE(pdf->IsKindOf(CText::classInfo));
    EXPECT_TRUE(pdf->IsKindOf(C2DBarCode::classInfo));
    EXPECT_FALSE(pdf->CanRotate());
    // Despite its name, CRichText does not derive from CText, so code that tests for CText will
    // not catch it.
    EXPECT_FALSE(CreateByName("CRichText")->IsKindOf(CText::classInfo));
    EXPECT_TRUE(CreateByName("CRoundedRect")->IsKindOf(CRectangle::classInfo));
    EXPECT_FALSE(CreateByName("CRectangle")->IsKindOf(CDataObject::classInfo));
    EXPECT_FALSE(CreateByName("CGroupedObject")->IsKindOf(CDataObject::classInfo));
    EXPECT_TRUE(CreateByName("CImage")->IsKindOf(CDataObject::classInfo));
    EXPECT_FALSE(CreateByName("CFIM")->CanResize());
}

// These values come from constructors alone, with no Create call. Bar codes replace some of the
// text defaults they inherit: the font height is -160 instead of -240.
TEST(ObjectDefaults, FactoryObjectsTakeTheClassDefaults) {
    CCodabar codabar;
    EXPECT_EQ(codabar.startChar, u'A');
    EXPECT_EQ(codabar.stopChar, u'A');
    CText text;
    EXPECT_EQ(text.GetFont().faceName, "Arial");
    EXPECT_EQ(text.GetFont().height, -240);
    EXPECT_EQ(text.GetBkColor(), CLabelObj::COLOR_TRANSPARENT);
    EXPECT_EQ(text.GetShadowColor(), 0x969696u);
    CCode39 code;
    EXPECT_EQ(code.GetFont().height, -160);
    EXPECT_EQ(code.GetJustification(), 1);
    EXPECT_EQ(code.densityFormat, CBarCode::kMils);
    EXPECT_EQ(code.startStopChar, u'*');
    CDataMatrix dm;
    // The default module size is in module units, not mils: 51 is what 20 mils converts to.
    EXPECT_EQ(dm.moduleSize, 51);
    CRectangle rect;
    EXPECT_EQ(rect.fillPattern, CShape::kHollow);
    EXPECT_EQ(rect.bkColor, CLabelObj::COLOR_TRANSPARENT);
}

} // namespace
