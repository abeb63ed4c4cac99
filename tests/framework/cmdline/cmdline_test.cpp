// The shell's own command-line handling and the Linux rule that tells "/" switches from absolute paths.

#include "framework/ui/cmdline.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using fw::CommandLineInfo;

// A leading slash is ambiguous on Linux, so the answer depends on the extension and on what exists
// on disk. The made-up /home/u/x.qvlx counts as a switch only as long as no such file exists.
TEST(CommandLinePrefix, TellsSwitchesFromPaths) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existingFile = dir.filePath(QStringLiteral("data.csv"));
    // Creates the empty file; the temporary QFile closes it at the end of the statement. It has to
    // exist before the cases run, because .csv is not a document extension and only its existence
    // makes the path a path.
    QFile(existingFile).open(QIODevice::WriteOnly);

    // The extension is compared without regard to case and as a whole, so X.QVL is a document and
    // x.qvlx is not. The lone slash is an existing folder and therefore a path, while a lone dash
    // is already a switch.
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("-P2,5"), true},
        {QStringLiteral("/P2,5"), true},
        {QStringLiteral("/D3;/home/u/data.csv"), true}, // a switch, though it holds a path
        {QStringLiteral("/home/u/x.qvl"), false},       // documents open even when missing
        {QStringLiteral("/home/u/X.QVL"), false},
        {QStringLiteral("/home/u/template.ovt"), false},
        {QStringLiteral("/home/u/x.qvlx"), true},
        {existingFile, false}, // an existing file or folder is a path
        {dir.path(), false},
        {QStringLiteral("/"), false},
        {QStringLiteral("-/home/u/x.qvl"), true}, // "-" always starts a switch
        {QStringLiteral("label.qvl"), false},
        {QStringLiteral("P"), false},
        {QString(), false},
        {QStringLiteral("-"), true},
    };
    for (const auto& [param, flag] : cases)
        EXPECT_EQ(fw::IsCommandLineFlag(param), flag) << param.toStdString();
}

TEST(CommandLinePrefix, HandsParametersOverWithoutTheirPrefixAndMarksTheLast) {
    // Overrides ParseParam without calling the base, so it records exactly what ParseCommandLine
    // hands over, one entry per parameter.
    struct Recorder : CommandLineInfo {
        QStringList seen;
        void ParseParam(const QString& param, bool flag, bool last) override {
            // The two bools come out as 0 or 1. The arg calls run one after another, so a
            // parameter that itself contained %2 would be filled in by the next call; the ones
            // used here have no percent sign.
            seen << QStringLiteral("%1|%2|%3").arg(param).arg(flag).arg(last);
        }
    } recorder;
    // The first parameter keeps its slash because it is a path; -P2 and /Es lose their first
    // character. Only /Es carries the last mark.
    fw::ParseCommandLine({QStringLiteral("/home/u/a.qvl"), QStringLiteral("-P2"), QStringLiteral("/Es")}, recorder);
    EXPECT_EQ(recorder.seen,
              (QStringList{QStringLiteral("/home/u/a.qvl|0|0"), QStringLiteral("P2|1|0"), QStringLiteral("Es|1|1")}));
}

struct ShellCase {
    QStringList args;
    CommandLineInfo::ShellCommand command;
    QString file;
};

TEST(CommandLineInfo, ShellSwitches) {
    using C = CommandLineInfo;
    // Of two file names the first is kept. An unknown switch such as -Z, or -P in the wrong case,
    // changes nothing, so what remains decides between new and open. The dde switch is
    // case-sensitive too, whereas the register and unregister forms are not.
    const ShellCase cases[] = {
        {{}, C::FileNew, {}},
        {{QStringLiteral("a.txt")}, C::FileOpen, QStringLiteral("a.txt")}, // last parameter: new → open
        {{QStringLiteral("a.txt"), QStringLiteral("b.txt")}, C::FileOpen, QStringLiteral("a.txt")},
        {{QStringLiteral("-p"), QStringLiteral("a.txt")}, C::FilePrint, QStringLiteral("a.txt")},
        {{QStringLiteral("-P"), QStringLiteral("a.txt")},
         C::FileOpen,
         QStringLiteral("a.txt")}, // print is case-sensitive
        {{QStringLiteral("-dde")}, C::FileDDE, {}},
        {{QStringLiteral("-DDE")}, C::FileNew, {}},
        {{QStringLiteral("-Register")}, C::AppRegister, {}},
        {{QStringLiteral("-REGSERVER")}, C::AppRegister, {}},
        {{QStringLiteral("-unregister")}, C::AppUnregister, {}},
        {{QStringLiteral("-Unregserver")}, C::AppUnregister, {}},
        {{QStringLiteral("-Z")}, C::FileNew, {}},
    };
    for (const auto& c : cases) {
        // A fresh object per case, because parsing adds to the state already there and a file name
        // from an earlier case would be kept.
        CommandLineInfo info;
        fw::ParseCommandLine(c.args, info);
        EXPECT_EQ(info.m_nShellCommand, c.command) << c.args.join(u' ').toStdString();
        EXPECT_EQ(info.m_strFileName, c.file) << c.args.join(u' ').toStdString();
    }
}

TEST(CommandLineInfo, PrintToTakesPrinterDriverAndPortAfterTheFile) {
    CommandLineInfo info;
    // The names after -pt are taken by position: file, printer, driver, port. The fifth, extra, is
    // ignored, and although it is the last parameter it doesn't turn the command into an open.
    fw::ParseCommandLine({QStringLiteral("-pt"), QStringLiteral("a.txt"), QStringLiteral("Office"),
                          QStringLiteral("cups"), QStringLiteral("ipp"), QStringLiteral("extra")},
                         info);
    EXPECT_EQ(info.m_nShellCommand, CommandLineInfo::FilePrintTo);
    EXPECT_EQ(info.m_strFileName, QStringLiteral("a.txt"));
    EXPECT_EQ(info.m_strPrinterName, QStringLiteral("Office"));
    EXPECT_EQ(info.m_strDriverName, QStringLiteral("cups"));
    EXPECT_EQ(info.m_strPortName, QStringLiteral("ipp"));
}

TEST(CommandLineInfo, EmbeddingAndAutomationHideTheSplash) {
    for (const char* which : {"-Embedding", "-automation"}) {
        CommandLineInfo info;
        fw::ParseCommandLine({QString::fromLatin1(which)}, info);
        // QByteArray's == compares the characters, not the pointers. Each switch must set its own
        // flag and leave the other one clear.
        const bool embedded = QByteArray(which) == "-Embedding";
        EXPECT_EQ(info.m_bRunEmbedded, embedded);
        EXPECT_EQ(info.m_bRunAutomated, !embedded);
        EXPECT_FALSE(info.m_bShowSplash);
    }
    // The counterpart: without either switch the splash stays on, so the checks above can't pass
    // merely because it is off by default.
    CommandLineInfo plain;
    fw::ParseCommandLine({QStringLiteral("a.txt")}, plain);
    EXPECT_TRUE(plain.m_bShowSplash);
}

} // namespace
