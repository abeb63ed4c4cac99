#pragma once
// A problem of one object in one label: which object, of which family, and the data it had.

#include "qvd32/run/ScanError.h"

#include <QString>

class ScanObjError : public ScanError {
    FW_DECLARE_DYNAMIC(ScanObjError)
public:
    struct ObjectInfo {
        QString name; // field name of the object's source ("" for shapes)
        int type = 0; // object family: 0x0100, 0x0200, 0x0300, 0x0400 or 0x0500
        int id = 0;
        QString data;
    };

    ScanObjError(int code, int row, int column, ObjectInfo object)
        : ScanError(code, row, column), m_object(std::move(object)) {}
    ~ScanObjError() override;

    QString GetObjName() const { return m_object.name; }
    int GetObjType() const { return m_object.type; }
    // The report looks the object up with CQVDLabel::GetObject to name its class.
    int GetObjID() const { return m_object.id; }
    QString GetObjData() const { return m_object.data; }

private:
    ObjectInfo m_object;
};
