// The program's command-line switches, each case parsed from a whole argument list as the shell gives it.

#include "app/CQVDCmdLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>

namespace {

using Shell = fw::CommandLineInfo;

// Every field in one text, so that a failing case shows all that differs from the expectation.
std::string Describe(const CQVDCmdLine& c) {
    // The parsed and the expected record both pass through here and only the texts are compared. A
    // field that is not written out cannot make a case fail, so a new field needs its place here.
    std::ostringstream s;
    s << "shell=" << c.m_nShellCommand << " file=" << c.m_strFileName.toStdString() << " embedded=" << c.m_bRunEmbedded
      << " automated=" << c.m_bRunAutomated << "\n C=" << c.cFlags << " D=" << c.remapMergeFile << "," << c.remapIndex
      << "," << c.remapPath.toStdString() << " E=" << c.exitMode << " H=" << c.printOptionLetters
      << " M=" << c.startMinimized << " O=" << c.printOrder << " K=" << c.passwordGiven << ","
      << c.password.toStdString() << "\n P=" << c.print << " first=" << c.printFirstNumber
      << " second=" << c.printSecondNumber << " e=" << c.printFlagE << " p=" << c.printFlagP << " s=" << c.printFlagS
      << " f=" << c.printFlagF << " interactive=" << c.printInteractive << "\n Q=" << c.printSummaryMode
      << " S=" << c.startRow << "," << c.startColumn << " U=" << c.useFlags << " L=" << c.layerMode << " [";
    // The blank after each number keeps layers 1 and 3 apart from layer 13.
    for (int n : c.layerNumbers)
        s << n << ' ';
    s << "] too large=" << c.numberOutOfRange.toStdString();
    return s.str();
}

struct Case {
    QStringList args;
    // Sets only what the arguments should change. The other fields stay at their defaults, so a
    // switch that also touches one of those written by Describe fails its case.
    std::function<void(CQVDCmdLine&)> expect; // applied to a default record
};

QString S(const char* text) {
    return QString::fromUtf8(text);
}

// The fields that a P switch sets. -1 stands for a number that was not given, and interactive
// tells whether the print dialog appears. Flag letters are set by the cases themselves after this
// call.
void Print(CQVDCmdLine& e, int first, int second, bool interactive) {
    e.print = true;
    e.printFirstNumber = first;
    e.printSecondNumber = second;
    e.printInteractive = interactive;
}

// A row holds one argument list and the changes it should make to a default record. An empty
// lambda means that the switch is accepted but leaves the compared fields as they were.
TEST(CQVDCmdLine, Switches) {
    const Case cases[] = {
        // Documents open by their name; anything else goes to the shell's parsing.
        {{S("label.QVL")},
         [](auto& e) {
             // The extension is recognised in upper case too, and the name is kept as typed.
             e.m_nShellCommand = Shell::FileOpen;
             e.m_strFileName = S("label.QVL");
         }},
        {{S("label.qvlx")},
         [](auto& e) {
             e.m_nShellCommand = Shell::FileOpen;
             e.m_strFileName = S("label.qvlx");
         }},
        {{S("label.qvl"), S("/M")},
         [](auto& e) {
             e.m_nShellCommand = Shell::FileOpen;
             e.m_strFileName = S("label.qvl");
             e.startMinimized = true;
         }},
        // Only the last parameter turns a shell file name into an open; a switch of ours there does not.
        {{S("label.qvlx"), S("/M")},
         [](auto& e) {
             // m_nShellCommand stays at its default here, unlike for label.qvl with the same /M
             // above.
             e.m_strFileName = S("label.qvlx");
             e.startMinimized = true;
         }},
        {{S("/home/u/x.qvl")},
         [](auto& e) {
             // The path starts with a slash and an h, as a switch could, but its ending makes it a
             // document.
             e.m_nShellCommand = Shell::FileOpen;
             e.m_strFileName = S("/home/u/x.qvl");
         }},
        {{S("/home/u/Templates/Shipping.OVT"), S("/P")},
         [](auto& e) {
             // The ending .OVT counts as a document too, so the open survives the P switch that
             // follows.
             e.m_nShellCommand = Shell::FileOpen;
             e.m_strFileName = S("/home/u/Templates/Shipping.OVT");
             Print(e, -1, -1, true);
         }},

        // D: merge-file remapping.
        {{S("/D3;C:\\data.csv")},
         [](auto& e) {
             // The number before the first semicolon is the index, and the rest is the path.
             e.remapMergeFile = true;
             e.remapIndex = 3;
             e.remapPath = S("C:\\data.csv");
         }},
        {{S("/DC:\\data.csv")},
         [](auto& e) {
             // Without a number and semicolon the index is 1, and the whole rest is the path,
             // drive letter included.
             e.remapMergeFile = true;
             e.remapIndex = 1;
             e.remapPath = S("C:\\data.csv");
         }},
        {{S("/D3;/home/u/data.csv")},
         [](auto& e) {
             e.remapMergeFile = true;
             e.remapIndex = 3;
             e.remapPath = S("/home/u/data.csv");
         }},
        {{S("-D/home/u/data.csv")},
         [](auto& e) {
             // A dash introduces a switch just as a slash does.
             e.remapMergeFile = true;
             e.remapIndex = 1;
             e.remapPath = S("/home/u/data.csv");
         }},
        {{S("-d2;a;b")},
         [](auto& e) {
             // Only the first semicolon separates; later ones belong to the path. The switch
             // letter may be lower case.
             e.remapMergeFile = true;
             e.remapIndex = 2;
             e.remapPath = S("a;b");
         }},

        // P: printing. Letters are removed before the numbers are read; d brings the dialog back.
        {{S("/P")}, [](auto& e) { Print(e, -1, -1, true); }},
        {{S("/P2,5")}, [](auto& e) { Print(e, 2, 5, false); }},
        {{S("/P2d")}, [](auto& e) { Print(e, 2, -1, true); }},
        {{S("/Pd2")}, [](auto& e) { Print(e, -1, -1, true); }},
        {{S("/P0")}, [](auto& e) { Print(e, -1, -1, true); }},
        {{S("/P0,0")}, [](auto& e) { Print(e, -1, -1, true); }},
        {{S("/P,7")}, [](auto& e) { Print(e, -1, 7, false); }},
        {{S("/Pe2")},
         [](auto& e) {
             // Taking out the e leaves "2", which is then read as the first number.
             Print(e, 2, -1, false);
             e.printFlagE = true;
         }},
        {{S("/Ps")},
         [](auto& e) {
             // A flag letter alone is enough to print without the dialog, although no number is
             // given.
             Print(e, -1, -1, false);
             e.printFlagS = true;
         }},
        {{S("/Pps")},
         [](auto& e) {
             // When p and s are both present only p's flag is set, and the next case shows that
             // their order does not matter.
             Print(e, -1, -1, false);
             e.printFlagP = true;
         }},
        {{S("/Psp")},
         [](auto& e) {
             Print(e, -1, -1, false);
             e.printFlagP = true;
         }},
        {{S("/PF")},
         [](auto& e) {
             Print(e, -1, -1, false);
             e.printFlagF = true;
         }},
        {{S("/Pfn")}, [](auto& e) { Print(e, -1, -1, false); }},
        {{S("-pE3,4D")},
         [](auto& e) {
             // Without the letters "3,4" remains. Two numbers alone would print without the
             // dialog, as in /P2,5, and the D brings it back.
             Print(e, 3, 4, true);
             e.printFlagE = true;
         }},

        // S: start cell, 1-based on the command line, never below the first.
        {{S("/S0")}, [](auto&) {}},
        {{S("/S1")}, [](auto&) {}},
        {{S("/S3,2")},
         [](auto& e) {
             // Row 3 and column 2 are stored zero-based, as 2 and 1.
             e.startRow = 2;
             e.startColumn = 1;
         }},
        {{S("/S-5,-5")}, [](auto&) {}},
        {{S("/S 7")}, [](auto& e) { e.startRow = 6; }},
        {{S("/S+4,x")}, [](auto& e) { e.startRow = 3; }},
        // A number that does not fit is kept as written, for the program to refuse.
        {{S("/S99999999999")},
         [](auto& e) {
             // The number is limited to 2147483647 and then made zero-based, which gives
             // 2147483646.
             e.startRow = 2147483646;
             e.numberOutOfRange = S("99999999999");
         }},
        {{S("/S-99999999999")}, [](auto& e) { e.numberOutOfRange = S("-99999999999"); }},
        {{S("/S2147483647,2147483648")},
         [](auto& e) {
             // 2147483647 just fits and gives this row without being reported. The column is one
             // too large, ends at the same value and is the one recorded.
             e.startRow = 2147483646;
             e.startColumn = 2147483646;
             e.numberOutOfRange = S("2147483648");
         }},
        {{S("/P99999999999999999999")},
         [](auto& e) {
             // Print numbers are not made zero-based, so the limit itself is stored.
             Print(e, 2147483647, -1, false);
             e.numberOutOfRange = S("99999999999999999999");
         }},
        {{S("/P5,-2147483648")}, [](auto& e) { Print(e, 5, std::numeric_limits<int>::min(), false); }},

        // L: layers.
        {{S("/L1,3")},
         [](auto& e) {
             // Without a letter layerMode keeps its default.
             e.layerNumbers = {1, 3};
         }},
        {{S("/Lo")}, [](auto& e) { e.layerMode = 1; }},
        {{S("/Lno")}, [](auto& e) { e.layerMode = -1; }},
        {{S("/Ln2")},
         [](auto& e) {
             // n alone gives mode 0, where o alone gives 1 and both together -1.
             e.layerMode = 0;
             e.layerNumbers = {2};
         }},
        {{S("/Lo4,,6,")},
         [](auto& e) {
             e.layerMode = 1;
             // The gap between two commas counts as 0, while the comma at the end adds nothing.
             e.layerNumbers = {4, 0, 6};
         }},
        {{S("/L")}, [](auto&) {}},

        // H: print option letters.
        {{S("/Hx")}, [](auto& e) { e.printOptionLetters = 0xFFFFFFFFu; }},
        {{S("/Hsx")}, [](auto& e) { e.printOptionLetters = 0xFFFFFFFFu; }},
        {{S("/Hsf")}, [](auto& e) { e.printOptionLetters = 3; }},
        {{S("/HCINPBUATDGMROL")}, [](auto& e) { e.printOptionLetters = 0xFFFC; }},

        // E, Q, K, M, O, C, U.
        {{S("/E")}, [](auto& e) { e.exitMode = 0; }},
        {{S("/Es")}, [](auto& e) { e.exitMode = 1; }},
        {{S("/ES")}, [](auto& e) { e.exitMode = 1; }},
        {{S("/Q3")}, [](auto&) {}},
        {{S("/Q1")}, [](auto& e) { e.printSummaryMode = 0; }},
        {{S("/q2")}, [](auto& e) { e.printSummaryMode = 1; }},
        {{S("/KSe cret;/x")},
         [](auto& e) {
             // Everything after the K is the password. Blanks, the semicolon and the slash stay in
             // it, and the x is not read as another switch.
             e.passwordGiven = true;
             e.password = S("Se cret;/x");
         }},
        {{S("/K")}, [](auto& e) { e.passwordGiven = true; }},
        {{S("/m")}, [](auto& e) { e.startMinimized = true; }},
        {{S("/Or")}, [](auto& e) { e.printOrder = 0; }},
        {{S("/Oc")}, [](auto& e) { e.printOrder = 1; }},
        {{S("/ORC")}, [](auto& e) { e.printOrder = 1; }},
        {{S("/Copixn")}, [](auto& e) { e.cFlags = 31; }},
        {{S("/Ud"), S("/Ur")}, [](auto& e) { e.useFlags = 5; }},

        // Other switches reach the shell's own parsing.
        {{S("/Z")}, [](auto&) {}},
        {{S("/Automation")},
         [](auto& e) {
             // A is not one of the program's own switch letters, so the whole word reaches the
             // shell's parsing.
             e.m_bRunAutomated = true;
             e.m_bShowSplash = false;
         }},
        {{S("a.csv"), S("/Z")},
         [](auto& e) {
             // A .csv name is no document by itself. It becomes an open because the last
             // parameter, /Z, is left to the shell, which /M in the earlier case is not.
             e.m_nShellCommand = Shell::FileOpen;
             e.m_strFileName = S("a.csv");
         }},
        // A switch letter wins over the shell's longer names that start with it.
        {{S("/Embedding")}, [](auto& e) { e.exitMode = 0; }},

        // A typical call from another program.
        {{S("/home/u/labels/box.qvl"), S("/D2;/srv/data/orders.csv"), S("/L1,3"), S("/P1,20"), S("/Es")},
         [](auto& e) {
             // The switches do not disturb one another, and the label is still opened although the
             // last parameter is one of the program's own switches.
             e.m_nShellCommand = Shell::FileOpen;
             e.m_strFileName = S("/home/u/labels/box.qvl");
             e.remapMergeFile = true;
             e.remapIndex = 2;
             e.remapPath = S("/srv/data/orders.csv");
             e.layerNumbers = {1, 3};
             Print(e, 1, 20, false);
             e.exitMode = 1;
         }},
    };
    for (const auto& c : cases) {
        // Fresh records for each row, so nothing carries over from the case before.
        CQVDCmdLine parsed;
        fw::ParseCommandLine(c.args, parsed);
        CQVDCmdLine expected;
        c.expect(expected);
        // The joined arguments tell which row failed, since the rows have no names.
        EXPECT_EQ(Describe(parsed), Describe(expected)) << "for: " << c.args.join(u' ').toStdString();
    }
}

TEST(CQVDCmdLine, ExistingPathsStartingWithSlashAreFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // On Unix the temporary path begins with a slash, so the argument could be taken for a switch.
    // Its ending is not that of a label either.
    const QString data = QDir(dir.path()).filePath(QStringLiteral("Pdata.csv"));
    // Opening for writing creates the file, and the unnamed QFile closes it at the end of the
    // statement. An empty file will do, since only its presence matters.
    QFile(data).open(QIODevice::WriteOnly);
    CQVDCmdLine parsed;
    fw::ParseCommandLine({data}, parsed);
    EXPECT_EQ(parsed.m_strFileName, data);
    EXPECT_EQ(parsed.m_nShellCommand, Shell::FileOpen);
    // Would be true if part of the path had been read as a P switch.
    EXPECT_FALSE(parsed.print);
}

} // namespace
