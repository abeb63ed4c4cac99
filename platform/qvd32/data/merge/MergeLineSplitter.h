#pragma once
// The rule that cuts a merge file's text into lines, fed one code unit at a time so that a file can be cut
// while it streams past: a line ends at CR LF, LF or CR outside a quoted value (a value that starts with a
// double quote keeps its line ends until the quote closes; a stray quote inside an unquoted value does not
// join lines). The characters that matter are ASCII, which is one code unit in UTF-8, Windows-1252 and
// UTF-16 alike and never part of another character, so the units need not be decoded first.

#include <cstdint>

class MergeLineSplitter {
public:
    enum Step : uint8_t {
        kInLine,  // the unit belongs to the line's text
        kLineEnd, // the unit (CR or LF) ends the line
        kEndTail, // the LF of a CR LF: neither this line's text nor the next line's
    };

    // afterCarriageReturn: the previous line ended with a CR (an LF that follows belongs to that end).
    explicit MergeLineSplitter(bool afterCarriageReturn = false) : m_afterCr(afterCarriageReturn) {}

    Step Feed(char16_t c) {
        if (m_afterCr) {
            m_afterCr = false;
            if (c == '\n') return kEndTail;
        }
        if (m_valueStart) {
            m_valueQuoted = c == '"';
            m_valueStart = false;
        }
        if (c == '"') {
            m_inQuotes = !m_inQuotes;
            return kInLine;
        }
        if (c == ',' && !m_inQuotes) {
            ++m_fields;
            m_valueStart = true;
            return kInLine;
        }
        if ((c != '\n' && c != '\r') || (m_inQuotes && m_valueQuoted)) return kInLine;
        m_inQuotes = false;
        m_valueStart = true;
        m_fields = 1;
        m_afterCr = c == '\r';
        return kLineEnd;
    }

    // Fields of the current line so far (separators outside quotes + 1).
    int Fields() const { return m_fields; }

private:
    bool m_inQuotes = false;
    bool m_valueQuoted = false;
    bool m_valueStart = true;
    bool m_afterCr;
    int m_fields = 1;
};
