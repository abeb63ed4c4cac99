/*
 * Decodes one command-line parameter at a time into plain fields. A parameter that is no switch
 * becomes the file to open if its ending fits; otherwise it goes to the base class, as switches
 * with an unknown letter do. The first letter picks the switch in either case, and the rest is
 * searched for option letters or handed to a Parse helper. Numbers pass through ToInt, which keeps
 * the first one that does not fit in numberOutOfRange; parsing goes on regardless, so the caller
 * has to test that field afterwards.
 */
#include "app/CQVDCmdLine.h"

#include <algorithm>
#include <limits>

namespace {

// Leading white space, an optional sign, then decimal digits; 0 when there are none. Saturates on
// overflow like the C library's wide-string conversion the switches were always read with; outOfRange then
// receives the number as written, so the caller can refuse it instead of using the saturated value.
int ToInt(QStringView text, QString* outOfRange = nullptr) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const qsizetype start = i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    int64_t value = 0;
    constexpr int64_t limit = int64_t(std::numeric_limits<int>::max()) + 1;
    bool saturated = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Holding value at the limit keeps the 64-bit product from overflowing however many digits
        // follow, while the loop still runs to the end of the number so that it can be reported
        // whole.
        if (value > limit) {
            value = limit;
            saturated = true;
        }
    }
    // The limit is 2147483648, which fits only with a minus sign: "-2147483648" is accepted,
    // "2147483648" is reported and returned as 2147483647.
    const bool fits = !saturated && (negative || value < limit);
    if (!fits && outOfRange && outOfRange->isEmpty()) *outOfRange = text.mid(start, i - start).toString();
    if (negative) return int(std::max(-value, int64_t(std::numeric_limits<int>::min())));
    return int(std::min(value, int64_t(std::numeric_limits<int>::max())));
}

bool Has(const QString& p, char letter) {
    return p.contains(QLatin1Char(letter), Qt::CaseInsensitive);
}

// Removes every occurrence of letter in either case.
void RemoveAll(QString& p, char letter) {
    p.remove(QLatin1Char(letter), Qt::CaseInsensitive);
}

// One bit per letter present, in the order of the letters.
uint32_t LetterBits(const QString& p, const char* letters) {
    // With the letters "opixn", the parameter "Cpx" gives 2 + 8 = 10. Order and repetition in the
    // parameter make no difference.
    uint32_t bits = 0;
    for (uint32_t bit = 1; *letters; ++letters, bit <<= 1)
        if (Has(p, *letters)) bits |= bit;
    return bits;
}

bool HasDigit(const QString& p) {
    for (QChar c : p)
        if (c >= u'0' && c <= u'9') return true;
    return false;
}

// Names that open as documents: labels, and templates (which are files even when they start with "/").
bool IsDocumentName(const QString& p) {
    return p.endsWith(QLatin1String("qvl"), Qt::CaseInsensitive) ||
           p.endsWith(QLatin1String("ovt"), Qt::CaseInsensitive);
}

} // namespace

void CQVDCmdLine::ParseParam(const QString& param, bool flag, bool last) {
    if (!flag) {
        if (IsDocumentName(param)) {
            m_nShellCommand = FileOpen;
            m_strFileName = param;
        } else {
            CommandLineInfo::ParseParam(param, flag, last);
        }
        return;
    }
    const QChar letter = param.isEmpty() ? QChar() : param[0].toUpper();
    switch (letter.unicode()) {
    case u'C':
        cFlags |= LetterBits(param, "opixn");
        break;
    case u'D':
        ParseRemap(param.mid(1));
        break;
    case u'E':
        exitMode = Has(param, 's') ? 1 : 0;
        break;
    case u'H':
        printOptionLetters |= LetterBits(param, "sfcinpbuatdgmrol");
        if (Has(param, 'x')) printOptionLetters = 0xFFFFFFFFu;
        break;
    case u'K':
        passwordGiven = true;
        password = param.mid(1);
        break;
    case u'L':
        ParseLayers(param);
        break;
    case u'M':
        startMinimized = true;
        break;
    case u'O':
        if (Has(param, 'r')) printOrder = 0;
        // Tested second, so c wins when both letters are given.
        if (Has(param, 'c')) printOrder = 1;
        break;
    case u'P':
        // The switch letter is cut off because p is also a print option and would otherwise be
        // found each time.
        ParsePrint(param.mid(1));
        break;
    case u'Q':
        switch (ToInt(QStringView(param).mid(1), &numberOutOfRange)) {
        case 1:
            printSummaryMode = 0;
            break;
        case 2:
            printSummaryMode = 1;
            break;
        default:
            break;
        }
        break;
    case u'S':
        ParseStartCell(param.mid(1));
        break;
    case u'U':
        useFlags |= LetterBits(param, "dsr");
        break;
    default:
        CommandLineInfo::ParseParam(param, flag, last);
        break;
    }
}

void CQVDCmdLine::ParseRemap(QString p) {
    remapMergeFile = true;
    const qsizetype semicolon = p.indexOf(u';');
    if (semicolon >= 0) {
        // Only the first semicolon separates: "D2;a;b" gives index 2 and path "a;b". Without a
        // semicolon the whole text is the path and the index is 1.
        remapIndex = ToInt(QStringView(p).left(semicolon), &numberOutOfRange);
        remapPath = p.mid(semicolon + 1);
    } else {
        remapIndex = 1;
        remapPath = p;
    }
}

void CQVDCmdLine::ParseLayers(QString p) {
    if (Has(p, 'n')) layerMode = 0;
    // From the initial -1, one "Lo" gives 1 and a second returns to -1. Since n is applied first,
    // both letters together end at -1.
    if (Has(p, 'o')) layerMode = layerMode == -1 ? 1 : -1;
    if (!HasDigit(p)) return;
    qsizetype first = 0;
    // HasDigit has ensured that a digit exists, so the search needs no bounds check.
    while (!(p[first] >= u'0' && p[first] <= u'9'))
        ++first;
    p.remove(0, first);
    while (!p.isEmpty()) {
        // Numbers are added to those of earlier L switches. "Ln2,,5" adds 2, 0 and 5, as an empty
        // place reads as 0; a trailing comma adds nothing.
        layerNumbers.push_back(ToInt(p, &numberOutOfRange));
        const qsizetype comma = p.indexOf(u',');
        if (comma < 0) break;
        p.remove(0, comma + 1);
    }
}

// Starts from printing with the dialog; an option letter or a nonzero number turns the dialog off,
// and d, tested last, turns it on again. "Pe5,2" sets printFlagE and the numbers 5 and 2 without
// the dialog.
void CQVDCmdLine::ParsePrint(QString p) {
    printInteractive = true;
    print = true;
    // The order matters: letters are removed before the numbers are read, and p is tested before s.
    if (Has(p, 'e')) {
        printFlagE = true;
        RemoveAll(p, 'e');
        printInteractive = false;
    }
    if (Has(p, 'p')) {
        printFlagP = true;
        RemoveAll(p, 'p');
        printInteractive = false;
    }
    if (Has(p, 's')) {
        if (!printFlagP) printFlagS = true;
        RemoveAll(p, 's');
        printInteractive = false;
    }
    if (Has(p, 'f')) {
        printFlagF = true;
        RemoveAll(p, 'f');
        printInteractive = false;
    }
    if (Has(p, 'n')) {
        printFlagF = false;
        RemoveAll(p, 'n');
        printInteractive = false;
    }
    printFirstNumber = ToInt(p, &numberOutOfRange);
    // A missing number and a written 0 both read as 0 and are stored as -1, leaving the dialog
    // choice alone.
    if (printFirstNumber == 0)
        printFirstNumber = -1;
    else
        printInteractive = false;
    const qsizetype comma = p.indexOf(u',');
    if (comma >= 0) {
        p.remove(0, comma + 1);
        printSecondNumber = ToInt(p, &numberOutOfRange);
        if (printSecondNumber == 0)
            printSecondNumber = -1;
        else
            printInteractive = false;
    }
    if (Has(p, 'd')) {
        printInteractive = true;
        RemoveAll(p, 'd');
    }
}

void CQVDCmdLine::ParseStartCell(QString p) {
    // 1-based on the command line; std::max first so that the smallest number cannot overflow.
    startRow = std::max(ToInt(p, &numberOutOfRange), 1) - 1;
    const qsizetype comma = p.indexOf(u',');
    // "S3,5" gives row 2 and column 4. Without a comma the column keeps its value.
    if (comma >= 0) startColumn = std::max(ToInt(QStringView(p).mid(comma + 1), &numberOutOfRange), 1) - 1;
}
