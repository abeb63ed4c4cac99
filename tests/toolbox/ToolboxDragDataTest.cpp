// The keys a toolbox drag carries, read as outside input: sound payloads read back as written, and every
// damaged, foreign or truncated one reads as nothing, never as another item.

#include "app/toolbox/ToolboxDragData.h"

#include <gtest/gtest.h>

namespace {

// Writes item, symbology and field-list payloads with ToolboxDragData and reads them back, then
// feeds the readers byte strings that must give an empty optional. No window or program is
// started, as the functions exchange plain values. The second test cuts sound payloads at each
// length short of the full one, so damage at an unlisted position is met too.
TEST(ToolboxDragData, SoundPayloadsReadBackAndDamagedOnesReadAsNothing) {
    const auto item = ToolboxDragData::ReadItem(ToolboxDragData::WriteItem({39043, QStringLiteral("Logo ä")}));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->id, 39043);
    EXPECT_EQ(item->name, QStringLiteral("Logo ä"));
    EXPECT_EQ(ToolboxDragData::ReadSymbology(ToolboxDragData::WriteSymbology(0x20005)), 0x20005);

    // Id 39043 needs a name after its line break, so it is refused bare, with a blank name and
    // with a second line break. The last two entries are one byte over kMaxBytes and one character
    // over kMaxNameLength.
    const QByteArray refusedItems[] = {
        "",
        "32827",
        "32824\n",
        "+32824",
        " 32824",
        "99999999999",
        "39043",
        "39043\n",
        "39043\n\t",
        "39043\n ",
        "39043\na\nb",
        "3282\x00"
        "4",
        "\xff\xfe",
        "0032824x",
        QByteArray(ToolboxDragData::kMaxBytes + 1, '1'),
        "39043\n" + QByteArray(ToolboxDragData::kMaxNameLength + 1, 'a'),
    };
    for (const QByteArray& bytes : refusedItems)
        EXPECT_FALSE(ToolboxDragData::ReadItem(bytes)) << bytes.left(40).toStdString();
    for (const QByteArray& bytes : {QByteArray("5"), QByteArray("0x20005")})
        EXPECT_EQ(ToolboxDragData::ReadSymbology(bytes).has_value(), bytes == "5");
    EXPECT_FALSE(ToolboxDragData::ReadSymbology("16")) << "no symbology 16";
    // 262149 is 4 * 65536 + 5: the low part 5 is known, as in 0x20005 above, but the upper part 4
    // is not.
    EXPECT_FALSE(ToolboxDragData::ReadSymbology("262149")) << "no variant 4 of Code 128";

    const std::vector<ToolboxDragData::Field> fields = {{"Orders", "customers", "name"}, {"Orders", "dbo.x", "y"}};
    const auto read = ToolboxDragData::ReadFields(ToolboxDragData::WriteFields(fields));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[1].table, QStringLiteral("dbo.x"));
    for (const QByteArray& bytes : {QByteArray("a\tb"), QByteArray("a\tb\tc\td"), QByteArray("a\t\tc"),
                                    QByteArray("a\tb\tc\n"), QByteArray("a\tb\x01\tc")})
        EXPECT_FALSE(ToolboxDragData::ReadFields(bytes)) << bytes.toStdString();
    QByteArray tooMany;
    // The bound is inclusive, so this builds kMaxFields + 1 well-formed lines, with a line break
    // before each but the first.
    for (int i = 0; i <= ToolboxDragData::kMaxFields; ++i)
        tooMany += QByteArray(i ? "\n" : "") + "c\tt\tf";
    EXPECT_FALSE(ToolboxDragData::ReadFields(tooMany));
}

TEST(ToolboxDragData, EveryTruncationReadsAsNothingOrAsAShorterSoundKey) {
    const QByteArray item = ToolboxDragData::WriteItem({39043, QStringLiteral("Custom Object.12")});
    const QByteArray fields = ToolboxDragData::WriteFields({{"Orders", "customers", "name"}, {"Orders", "c", "zip"}});
    for (qsizetype length = 0; length < item.size(); ++length) {
        const auto read = ToolboxDragData::ReadItem(item.left(length));
        // A cut name is still a name; a cut id never becomes another item.
        if (read) EXPECT_EQ(read->id, 39043);
    }
    // A cut inside the last line can still leave two fields, the second with a shorter name; a cut
    // inside the first line leaves at most one.
    for (qsizetype length = 0; length < fields.size(); ++length) {
        const auto read = ToolboxDragData::ReadFields(fields.left(length));
        if (read) EXPECT_LE(read->size(), 2u);
    }
}

} // namespace
