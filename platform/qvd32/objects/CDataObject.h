#pragma once
// The base of objects whose content comes from a data source (texts, bar codes, rich texts,
// pictures): the id of the bound source in the owning label and the strip rules for its data.

#include "qvd32/objects/CDataStripper.h"
#include "qvd32/objects/CLabelObj.h"

class CDataObject : public CLabelObj {
    FW_DECLARE_DYNAMIC(CDataObject)

public:
    // Function characters of Code 128 after escape decoding (private-use code points the encoder maps).
    static constexpr char16_t FNC1 = 0xF0F1;
    static constexpr char16_t FNC2 = 0xF0F2;
    static constexpr char16_t FNC3 = 0xF0F3;
    static constexpr char16_t FNC4 = 0xF0F4;

    // -1: bound to no source.
    int GetDataSourceId() const { return m_dsId; }
    void SetDataSourceId(int id) { m_dsId = id; }
    CDataStripper* GetStripper() { return &m_stripper; }
    const CDataStripper* GetStripper() const { return &m_stripper; }

    // Decodes the engine's escapes in place: "\ddd" (three decimal digits, 0-255) is that character,
    // "\\" a backslash; with `code128` also "\F1".."\F4" and a lone "\1".."\4" (not followed by a
    // digit) are the function characters. Any other backslash stays as written.
    static void ReplaceAsciiCodes(QString& s) { ReplaceAsciiCodes(s, false); }
    static void ReplaceAsciiCodes(QString& s, bool code128);

    void Serialize(fw::Archive& ar) override;

protected:
    CDataObject() = default;
    CDataObject(const CDataObject&) = default;
    void CopyDataFrom(const CDataObject& other);

    int m_dsId = -1;
    CDataStripper m_stripper;
};
