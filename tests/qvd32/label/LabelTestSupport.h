#pragma once
// Archive round trips for the label tests.

#include "framework/core/archive.h"

#include <QBuffer>
#include <QByteArray>

#include <memory>

namespace labeltest {

// The archive bytes of one tagged object.
inline QByteArray Store(const fw::Object* object) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        fw::Archive ar(buffer, fw::Archive::store);
        ar.WriteObject(object);
        ar.Close();
    }
    return bytes;
}

template <class T> std::unique_ptr<T> Load(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    fw::Archive ar(buffer, fw::Archive::load);
    return ar.ReadObjectAs<T>();
}

template <class T> std::unique_ptr<T> RoundTrip(const T& object) {
    return Load<T>(Store(&object));
}

} // namespace labeltest
