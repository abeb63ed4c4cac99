#pragma once
// The response fields of one operation's reply, read from the envelope by SoapReply::Read. Every accessor
// throws OrvaneWebServices::Exception(-1) when the field is missing or does not hold its type, which is how
// a reply that cannot be used becomes a failed call.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

class SoapReply {
public:
    // Bounds on what a reply may hold: a larger or deeper one is refused before it costs memory.
    static constexpr qsizetype kMaxReplyBytes = 32 * 1024 * 1024;
    static constexpr qsizetype kMaxArrayItems = 200000;

    struct Value {
        QString text;
        bool nil = false;
    };
    struct Field {
        Value value;
        std::vector<Value> items; // the children of an array field, in order
    };

    // Reads the envelope whose body holds <operation>Response. Throws -1 for a SOAP fault, a reply that is
    // not well formed, holds a DTD, exceeds the bounds, or does not answer the operation.
    static SoapReply Read(const QByteArray& envelope, QStringView operation);

    bool Has(QStringView name) const { return fields_.contains(name.toString()); }
    // A nil string reads as a null QString.
    QString String(QStringView name) const;
    int Int(QStringView name) const;
    bool Bool(QStringView name) const;
    QByteArray Base64(QStringView name) const; // a nil value reads as no bytes
    std::vector<QString> StringArray(QStringView name) const;
    std::vector<int> IntArray(QStringView name) const;
    std::vector<bool> BoolArray(QStringView name) const;

    // XML Schema's int and boolean lexical forms (surrounding blanks allowed).
    static std::optional<int> ParseInt(QStringView text);
    static std::optional<bool> ParseBool(QStringView text);
    // Base64 with the RFC 2045 alphabet; blanks and line breaks are skipped.
    static std::optional<QByteArray> DecodeBase64(QStringView text);

private:
    const Field& FieldNamed(QStringView name) const;

    QHash<QString, Field> fields_;
};
