#pragma once
// Object serialisation in the archive byte format of the program's files (preferences, custom objects,
// default layout, label documents): little-endian numbers, tagged objects with class names and schemas,
// UTF-16 texts with an 8-bit form accepted on reading.
//
// Readers are bounded: every count and length is checked against the limits and against the bytes left
// before anything is allocated, classes can be restricted per archive, and damaged input ends in an
// ArchiveException, never in a crash or a leak.

#include "framework/core/exceptions.h"
#include "framework/core/object.h"

#include <QIODevice>
#include <QString>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace fw {

class Document;

// Numbers that go into an archive as their own size in bytes. bool and wchar_t are left out: their sizes
// differ from the file format's BOOL (4 bytes) and WCHAR (2 bytes).
template <class T>
concept ArchiveNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, wchar_t>;

// What a reading archive accepts before it calls the input damaged.
struct ArchiveLimits {
    quint64 maxCount = quint64(1) << 24;     // largest count ReadCount accepts
    qint64 maxStringUnits = qint64(1) << 24; // longest text, in characters
    int maxDepth = 64;                       // objects read inside objects
    quint32 maxMapCount = 0x3FFFFFFE;        // classes and objects of one archive
    // When set, only these class names may be created from the input.
    const std::unordered_set<std::string>* allowedClasses = nullptr;
};

class Archive {
public:
    enum Mode { load, store };

    using Limits = ArchiveLimits;

    static constexpr uint32_t kNoObjectSchema = 0xFFFFFFFFu;

    // The device must be open in the matching direction. Texts of exceptions name the file when the
    // device is a file.
    Archive(QIODevice& io, Mode mode, Document* doc = nullptr, Limits limits = {});
    // Flushes a storing archive that was neither closed nor aborted; errors are dropped there (call Close
    // to see them).
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsLoading() const { return mode_ == load; }
    bool IsStoring() const { return mode_ == store; }
    Document* GetDocument() const { return document_; }
    void SetDocument(Document* doc) { document_ = doc; }
    const Limits& GetLimits() const { return limits_; }
    QIODevice& GetDevice() const { return io_; }
    QString GetFileName() const { return fileName_; }

    template <ArchiveNumber T> Archive& operator<<(T value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
        Write(bytes, sizeof(T));
        return *this;
    }
    template <ArchiveNumber T> Archive& operator>>(T& value) {
        unsigned char bytes[sizeof(T)];
        ReadExact(bytes, sizeof(T));
        if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
        std::memcpy(&value, bytes, sizeof(T));
        return *this;
    }

    // Texts are always written in the UTF-16 form; reading also takes the 8-bit (Windows-1252) form.
    Archive& operator<<(const QString& text);
    Archive& operator>>(QString& text);

    Archive& operator<<(const Object* object) {
        WriteObject(object);
        return *this;
    }

    void Write(const void* data, qint64 size);
    // Reads up to size bytes; fewer only at the end of the input.
    qint64 Read(void* data, qint64 size);
    // Reads exactly size bytes or throws endOfFile.
    void ReadExact(void* data, qint64 size);

    void WriteCount(quint64 count);
    // Throws when the count exceeds the limit, or (when the input size is known) when count items of at
    // least minBytesPerItem bytes each cannot fit in the bytes left. minBytesPerItem 0 skips that check.
    quint64 ReadCount(quint64 minBytesPerItem = 1);

    // Writes the null tag, a reference to an object written before, or the class tag and the object's
    // Serialize. Classes without a schema (0xFFFF) cannot be written.
    void WriteObject(const Object* object);
    // Reads one object of requested (or a derived) class; nullptr requested takes any class. A new object
    // belongs to the caller; a reference to one read before returns that object again (still owned by
    // whoever owns it). When the object's Serialize fails, the object is deleted before the exception
    // leaves, and objects read inside it can no longer be referenced. *isNew (when given) tells a new
    // object from a reference.
    Object* ReadObject(const ClassInfo* requested, bool* isNew = nullptr);
    // Like ReadObject, but a reference to an object read before is refused (badIndex): the result is
    // owned alone. The null tag gives nullptr.
    std::unique_ptr<Object> ReadOwnedObject(const ClassInfo* requested);
    template <class T> std::unique_ptr<T> ReadObjectAs() {
        std::unique_ptr<Object> object = ReadOwnedObject(&T::classInfo);
        if (!object) return nullptr;
        T* typed = dynamic_cast<T*>(object.get());
        if (!typed) throw ArchiveException(ArchiveException::badClass, fileName_);
        object.release();
        return std::unique_ptr<T>(typed);
    }

    // Inside Serialize while loading: the schema stored for the object's class. One-shot: the next call
    // returns kNoObjectSchema.
    uint32_t GetObjectSchema();

    void Flush();
    // Flushes and ends the archive; later reads and writes throw.
    void Close();
    // Ends the archive without flushing (after a failure).
    void Abort();

private:
    struct LoadedEntry {
        const ClassInfo* classInfo = nullptr; // set for class entries
        Object* object = nullptr;             // set for live object entries
        uint16_t schema = 0;                  // file schema of a class entry
    };

    void RequireOpen() const;
    void RequireLoading() const;
    void RequireStoring() const;
    [[noreturn]] void Fail(ArchiveException::Cause cause) const;
    [[noreturn]] void FailDevice() const;
    qint64 RemainingBytes() const; // -1 when the device cannot tell
    void CheckRemaining(quint64 bytes) const;
    void CheckMapCount(quint64 count) const;

    void WriteIndexTag(uint32_t index, bool isClass);
    void WriteStringLength(quint64 length);
    quint64 ReadStringLength(bool* unicode);
    QByteArray ReadBlock(qint64 size);
    const ClassInfo* ReadClassTag(const ClassInfo* requested, uint16_t* schema, uint32_t* objectTag);
    Object* ReadObjectImpl(const ClassInfo* requested, bool* created);
    void ForgetLoaded(const Object* object);
    friend class Object;
    // Called by every object's destructor: a loading archive of this thread drops the object from its
    // map, so a later back-reference to it fails instead of handing out a dangling pointer.
    static void ObjectDestroyed(const Object* object);

    QIODevice& io_;
    Mode mode_;
    Document* document_;
    Limits limits_;
    QString fileName_;
    bool closed_ = false;
    int depth_ = 0;
    uint32_t objectSchema_ = kNoObjectSchema;

    // The one index space of classes and objects; index 0 is the null object.
    uint32_t storeMapCount_ = 1;
    std::unordered_map<const void*, uint32_t> storedClasses_;
    std::unordered_map<const void*, uint32_t> storedObjects_;
    std::vector<LoadedEntry> loaded_;
    std::unordered_map<const Object*, uint32_t> loadedIndex_;
};

// An owning array of objects: the count, then each object through WriteObject/ReadObject. Null entries
// survive. On reading the array is replaced only after every element was read.
template <class T> void SerializeObArray(Archive& ar, std::vector<std::unique_ptr<T>>& items) {
    if (ar.IsStoring()) {
        ar.WriteCount(items.size());
        for (const auto& item : items)
            ar.WriteObject(item.get());
        return;
    }
    const quint64 count = ar.ReadCount(2); // each element has at least a 16-bit tag
    std::vector<std::unique_ptr<T>> loaded;
    loaded.reserve(std::min<quint64>(count, 1024));
    for (quint64 i = 0; i < count; ++i)
        loaded.push_back(ar.ReadObjectAs<T>());
    items = std::move(loaded);
}

} // namespace fw
