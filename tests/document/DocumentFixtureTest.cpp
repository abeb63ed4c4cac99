// Byte fixtures of label documents of schema 102 and 103, written from the layout of the document stream:
// the document's own items are spelt out byte by byte here; the label and the prototype objects inside
// are the engine's own records.

#include "DocTestSupport.h"

#include "framework/core/archive.h"
#include "framework/testing/modal_script.h"
#include "qvd32/QvdTypes.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CLabelObj.h"
#include "view/guides/TGuide.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using doctest::DataPath;

void PutWord(QByteArray& bytes, quint16 value) {
    bytes.append(char(value & 0xFF)).append(char(value >> 8));
}

void PutDword(QByteArray& bytes, qint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes.append(char((quint32(value) >> (8 * i)) & 0xFF));
}

// UTF-16 string form: 0xFF, 0xFFFE, a one-byte length, the characters.
void PutString(QByteArray& bytes, const QString& text) {
    bytes.append(char(0xFF));
    PutWord(bytes, 0xFFFE);
    bytes.append(char(text.size()));
    for (QChar c : text)
        PutWord(bytes, c.unicode());
}

void PutClassTag(QByteArray& bytes, const char* name, quint16 schema) {
    PutWord(bytes, 0xFFFF);
    PutWord(bytes, schema);
    PutWord(bytes, quint16(qstrlen(name)));
    bytes.append(name);
}

QByteArray EngineRecords(const std::vector<const fw::Object*>& objects) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    fw::Archive ar(buffer, fw::Archive::store);
    for (const fw::Object* object : objects)
        ar.WriteObject(object);
    ar.Close();
    return buffer.data();
}

const QString kStoredAutoSave = "C:\\Labels\\shelf.qvl";

// The prototypes the fixtures carry: a Code 128 bar code and moved shapes; named sources.
struct Prototypes {
    Prototypes() {
        for (quint16 kind :
             {quint16(kKindText), quint16(int(kKindBarCode) | int(kCode128)), quint16(kKindRichText),
              quint16(kKindPicture), quint16(int(kKindShape) | int(kShapeLine)),
              quint16(int(kKindShape) | int(kShapeEllipse)), quint16(int(kKindShape) | int(kShapeRectangle)),
              quint16(int(kKindShape) | int(kShapeRoundedRectangle))}) {
            objects.push_back(CObjectFactory::CreateLabelObj(kind));
            objects.back()->SetPosition(300 + 10 * int(objects.size()), -200);
        }
        for (const char* name : {"BarCodeProto", "TextProto", "RichTextProto", "PictureProto"}) {
            sources.push_back(CObjectFactory::CreateDataSource(kSourceConstant));
            sources.back()->SetName(name);
        }
    }
    std::vector<std::unique_ptr<CLabelObj>> objects;
    std::vector<std::unique_ptr<CDataSource>> sources;
};

QByteArray BuildFixture(int schema) {
    CQVDLabel label;
    label.SetDescription(QStringLiteral("Fixture %1").arg(schema), "QA", QString(), QString());
    const QByteArray labelBytes = EngineRecords({&label});
    // The index the archive gives the guide class follows the classes and objects of the label; a second
    // guide refers to it.
    const TGuide first;
    const TGuide second;
    const QByteArray probe = EngineRecords({&label, &first, &second});
    const qsizetype refAt = labelBytes.size() + 12 + 8;
    const quint16 guideClassRef = quint16(quint8(probe[refAt]) | (quint8(probe[refAt + 1]) << 8));

    QByteArray bytes = labelBytes;
    PutDword(bytes, schema);
    PutDword(bytes, 4); // units: centimetres
    PutDword(bytes, 0); // snap to guides
    PutDword(bytes, 1); // lock guides
    PutDword(bytes, 2); // guides
    PutClassTag(bytes, "TGuide", quint16(schema));
    PutDword(bytes, 1);
    PutDword(bytes, 2880);
    PutWord(bytes, guideClassRef);
    PutDword(bytes, 0);
    PutDword(bytes, -1440);
    PutString(bytes, kStoredAutoSave);
    for (qint32 v : {1, 1, 0, 0, 720, 2, 101, 0x0000FF}) // grid; spacing x 0 and frequency y 101 are damaged
        PutDword(bytes, v);
    // The prototype records refer to classes by the archive's running index, which counts the guides:
    // they are taken from an archive that wrote the same label and guides before them.
    Prototypes prototypes;
    std::vector<const fw::Object*> records = {&label, &first, &second};
    for (const auto& object : prototypes.objects)
        records.push_back(object.get());
    if (schema >= 103) {
        for (const auto& source : prototypes.sources)
            records.push_back(source.get());
    }
    bytes += EngineRecords(records).mid(labelBytes.size() + 20 + 10);
    return bytes;
}

QByteArray ReadFixture(const char* name) {
    QFile file(DataPath(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

struct FixtureCase {
    const char* file;
    int schema;
    int verticalAt, horizontalAt; // guide positions as loaded
};

class DocumentFixtureTest : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(DocumentFixtureTest, OpensWithTheStoredSettings) {
    const FixtureCase& c = GetParam();
    if (qEnvironmentVariableIntValue("QUORVI_WRITE_DOCUMENT_FIXTURES") == 1) {
        QFile out(DataPath(c.file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(BuildFixture(c.schema));
    }
    const QByteArray fixture = ReadFixture(c.file);
    ASSERT_FALSE(fixture.isEmpty());
    // Today's engine still writes the records inside the fixture byte for byte.
    EXPECT_EQ(BuildFixture(c.schema), fixture);

    CQuorviID32Doc doc;
    CDataSource* const constructorSource = doc.GetDefaultDataSource(0x0300);
    fw::test::ModalScript script;
    ASSERT_TRUE(doc.OnOpenDocument(DataPath(c.file)));
    for (const fw::ShownMessage& m : script.Messages())
        ADD_FAILURE() << "message " << m.id << ": " << m.text.toStdString();
    QString description, author, edit, print;
    doc.GetLabel().GetDescription(description, author, edit, print);
    EXPECT_EQ(description, QStringLiteral("Fixture %1").arg(c.schema));
    EXPECT_EQ(doc.GetFileVersion(), c.schema);
    EXPECT_EQ(doc.GetUnits(), 4);
    EXPECT_FALSE(doc.GetSnapToGuides());
    EXPECT_TRUE(doc.GetLockGuides());
    ASSERT_EQ(doc.GetGuides().size(), 2);
    EXPECT_TRUE(doc.GetGuides()[0]->vertical);
    EXPECT_EQ(doc.GetGuides()[0]->position, c.verticalAt);
    EXPECT_FALSE(doc.GetGuides()[1]->vertical);
    EXPECT_EQ(doc.GetGuides()[1]->position, c.horizontalAt);
    const TGrid& grid = doc.GetGrid();
    EXPECT_TRUE(grid.display);
    EXPECT_TRUE(grid.snap);
    EXPECT_EQ(grid.style, TGrid::kLines);
    EXPECT_EQ(grid.GetSpacing(), QSize(360, 720));
    EXPECT_EQ(grid.GetFrequency(), QSize(2, 1));
    EXPECT_EQ(grid.colour, 0x0000FFu);

    const Prototypes expected;
    const int kinds[] = {0x0100, 0x0300, 0x0200, 0x0500, 0x0401, 0x0402, 0x0403, 0x0404};
    for (size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(kinds[i]);
        const CLabelObj* prototype = doc.GetDefaultObject(kinds[i]);
        ASSERT_NE(prototype, nullptr);
        EXPECT_EQ(&prototype->GetRuntimeClass(), &expected.objects[i]->GetRuntimeClass());
        EXPECT_EQ(EngineRecords({prototype}), EngineRecords({expected.objects[i].get()}));
    }
    if (c.schema >= 103) {
        EXPECT_EQ(doc.GetDefaultDataSource(0x0300)->GetName(), "BarCodeProto");
        EXPECT_EQ(doc.GetDefaultDataSource(0x0500)->GetName(), "PictureProto");
    } else {
        // Older documents have no prototype sources: the document's own stay.
        EXPECT_EQ(doc.GetDefaultDataSource(0x0300), constructorSource);
        EXPECT_EQ(doc.GetDefaultDataSource(0x0500)->GetName(), QString());
    }

    // Recovery reads the same stream and keeps the stored auto-save field.
    CQuorviID32Doc recovered;
    ASSERT_TRUE(recovered.LoadForRecovery(DataPath(c.file)));
    EXPECT_EQ(recovered.GetAutoSavePath(), kStoredAutoSave);
    EXPECT_EQ(recovered.GetGuides().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Schemas, DocumentFixtureTest,
                         ::testing::Values(FixtureCase{"doc-102.qvl", 102, 1440, 0},
                                           FixtureCase{"doc-103.qvl", 103, 2880, -1440}),
                         [](const ::testing::TestParamInfo<FixtureCase>& info) {
                             return "schema_" + std::to_string(info.param.schema);
                         });

} // namespace
