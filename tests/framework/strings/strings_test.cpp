/*
 * Checks the shared string table behind fw::Str and fw::FormatMessage: built-in English texts, a
 * language file laid over them, and numbered inserts. The table outlives each test, so the test
 * that loads a file unloads it again; otherwise later tests would read the translated texts.
 */
#include "framework/core/strings.h"
#include "framework/ids.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    // The destructor of f flushes and closes the file on return, so the caller can read the whole
    // content from the path.
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

TEST(StringTable, FrameworkTextsAreBuiltIn)
{
    EXPECT_EQ(fw::Str(fw::AFX_IDS_UNTITLED), "Untitled");
    EXPECT_FALSE(fw::LoadString(4000000000u).has_value());
    EXPECT_EQ(fw::Str(4000000000u), "");
}

TEST(StringTable, LanguageFileOverridesAndFallsBackToEnglish)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "qvres40c.qvr", "QVRES 1\n61443\tSans titre\n# comment\n61444\tLigne\\nsuivante\\t\\\\\n");
    ASSERT_TRUE(fw::StringTable::Instance().LoadLanguageFile(path));
    EXPECT_EQ(fw::Str(fw::AFX_IDS_UNTITLED), "Sans titre");
    EXPECT_EQ(fw::Str(fw::AFX_IDP_ASK_TO_SAVE), "Ligne\nsuivante\t\\");
    EXPECT_EQ(fw::Str(fw::AFX_IDS_IDLEMESSAGE), "Ready");
    fw::StringTable::Instance().UnloadLanguageFile();
    EXPECT_EQ(fw::Str(fw::AFX_IDS_UNTITLED), "Untitled");
}

TEST(StringTable, RejectsFileWithoutHeader)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "qvres407.qvr", "61443\tUnbenannt\n");
    EXPECT_FALSE(fw::StringTable::Instance().LoadLanguageFile(path));
    EXPECT_FALSE(fw::StringTable::Instance().LoadLanguageFile(dir.filePath("missing.qvr")));
    EXPECT_EQ(fw::Str(fw::AFX_IDS_UNTITLED), "Untitled");
}

TEST(StringTable, FormatMessageSubstitutesNumberedInserts)
{
    EXPECT_EQ(fw::FormatMessage(fw::AFX_IDP_ASK_TO_SAVE, {"a.qvl"}), "Save changes to a.qvl?");
    // The list has no third value, so %3 stays in the text as written.
    EXPECT_EQ(fw::FormatMessageText("%2-%1-%3", {"x", "y"}), "y-x-%3");
}

} // namespace
