#pragma once
// Writes the request envelope of one operation (SOAP 1.1, document/literal wrapped): the operation's
// element in the services' namespace, then one child per request field in the order they are added.
// The bytes are fixed for fixed input, so requests can be compared with stored ones.

#include <QByteArray>
#include <QString>
#include <optional>

class SoapEnvelopeWriter {
public:
    SoapEnvelopeWriter(QString servicesNamespace, QString operation);

    // A null string goes out as an element marked xsi:nil.
    void AddString(QStringView name, const std::optional<QString>& value);
    void AddInt(QStringView name, int value);
    void AddBool(QStringView name, bool value);
    void AddBase64(QStringView name, const QByteArray& bytes);

    QByteArray Finish() const;

    // Element text: the markup characters escaped; characters XML 1.0 cannot carry become U+FFFD.
    static QString EscapeText(QStringView text);

private:
    void AddElement(QStringView name, const QString& escapedText);

    QString namespace_;
    QString operation_;
    QString fields_;
};
