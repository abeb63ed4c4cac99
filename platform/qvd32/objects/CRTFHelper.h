#pragma once
// What the engine asks of a rich-text editor: the document as RTF (header + body + "}"), replacing
// it, and its plain text. The program's rich-edit control implements it.

#include <QString>

class CRTFHelper {
public:
    virtual ~CRTFHelper() = default;
    virtual void GetRTFText(QString& out) const = 0;
    virtual void SetRTFText(const QString& rtf) = 0;
    virtual void GetText(QString& out) const = 0;
};
