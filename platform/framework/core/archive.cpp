/*
 * Writes and reads object graphs as one pass over a QIODevice. WriteObject and ReadObjectImpl
 * number classes and objects from a single counter in order of first appearance: a new class
 * first, then the object, then whatever its Serialize handles. Both directions must assign these
 * indices at the same moments, because a repeated class or object is stored as its index alone.
 * While loading, the archive also listens for destroyed objects through a per-thread list, so its
 * index table holds no dangling pointers.
 */
#include "framework/core/archive.h"

#include "framework/core/codepage.h"
#include "framework/core/file.h"

#include <QFileDevice>

#include <utility>

namespace fw {

namespace {

// Object tags of the archive format.
constexpr uint16_t kNullTag = 0x0000;
// Has the class bit set, like a short tag for class index 0x7FFF. WriteIndexTag never produces
// that one, since it switches to the long form at 0x7FFF.
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000u;
constexpr uint16_t kMaxClassNameLength = 63;

// Text length markers.
constexpr uint8_t kLengthEscape = 0xFF;
// Lies in the range of 16-bit lengths, so WriteStringLength moves to the 32-bit form from 0xFFFE
// on, not from 0xFFFF as WriteCount does.
constexpr uint16_t kUnicodeMarker = 0xFFFE;
constexpr uint16_t kWordEscape = 0xFFFF;
constexpr uint32_t kDwordEscape = 0xFFFFFFFFu;

// Reads from devices that cannot tell their size go in steps of this many bytes, so a bogus length never
// allocates more than the input really holds.
constexpr qint64 kReadChunk = 64 * 1024;

} // namespace

namespace {
// The archives loading on this thread; objects are created and destroyed on the loading thread.
thread_local std::vector<Archive*> tLoadingArchives;
} // namespace

Archive::Archive(QIODevice& io, Mode mode, Document* doc, Limits limits)
    : io_(io), mode_(mode), document_(doc), limits_(limits) {
    if (const auto* file = qobject_cast<const QFileDevice*>(&io)) fileName_ = file->fileName();
    if (mode_ == load) {
        loaded_.push_back({}); // index 0: the null object
        tLoadingArchives.push_back(this);
    }
}

void Archive::ObjectDestroyed(const Object* object) {
    // Several archives can be loading on one thread at once, and the object does not know which of
    // them read it, so all are told.
    for (Archive* archive : tLoadingArchives)
        archive->ForgetLoaded(object);
}

void Archive::ForgetLoaded(const Object* object) {
    const auto it = loadedIndex_.find(object);
    if (it == loadedIndex_.end()) return;
    // The entry is emptied, not removed: erasing it would shift every later index away from the
    // numbers in the input.
    loaded_[it->second].object = nullptr;
    loadedIndex_.erase(it);
}

Archive::~Archive() {
    // Must happen even after Close or Abort, or the next object destroyed on this thread would
    // reach a dead archive.
    if (mode_ == load) std::erase(tLoadingArchives, this);
    if (mode_ == store && !closed_) {
        try {
            Flush();
        } catch (...) {
            // A destructor cannot report; Close() is the way to see write errors.
        }
    }
}

void Archive::Fail(ArchiveException::Cause cause) const {
    throw ArchiveException(cause, fileName_);
}

void Archive::FailDevice() const {
    if (const auto* file = qobject_cast<const QFileDevice*>(&io_); file && file->error() != QFileDevice::NoError) {
        throw FileException(File::IoFailureCause(file->error()), fileName_);
    }
    // Sequential devices also answer -1 when their data has ended.
    Fail(mode_ == load ? ArchiveException::endOfFile : ArchiveException::generic);
}

void Archive::RequireOpen() const {
    if (closed_) Fail(ArchiveException::generic);
}

void Archive::RequireLoading() const {
    RequireOpen();
    if (mode_ != load) Fail(ArchiveException::writeOnly);
}

void Archive::RequireStoring() const {
    RequireOpen();
    if (mode_ != store) Fail(ArchiveException::readOnly);
}

qint64 Archive::RemainingBytes() const {
    // A sequential device's size does not tell how much is still to come, so the answer is
    // "unknown" and callers skip their size checks.
    if (io_.isSequential()) return -1;
    return std::max<qint64>(0, io_.size() - io_.pos());
}

void Archive::CheckRemaining(quint64 bytes) const {
    const qint64 remaining = RemainingBytes();
    if (remaining >= 0 && bytes > quint64(remaining)) Fail(ArchiveException::endOfFile);
}

void Archive::CheckMapCount(quint64 count) const {
    // count is the index about to be assigned. The default limit keeps indices well below bit 31,
    // which marks a class in long tags.
    if (count >= limits_.maxMapCount) Fail(ArchiveException::badIndex);
}

// ---- raw bytes ----

void Archive::Write(const void* data, qint64 size) {
    RequireStoring();
    if (size <= 0) return;
    // A short write counts as a failure too, for example when the device accepts 10 of 16 bytes.
    if (io_.write(static_cast<const char*>(data), size) != size) FailDevice();
}

qint64 Archive::Read(void* data, qint64 size) {
    RequireLoading();
    if (size <= 0) return 0;
    const qint64 n = io_.read(static_cast<char*>(data), size);
    if (n < 0) FailDevice();
    return n;
}

void Archive::ReadExact(void* data, qint64 size) {
    // Read returns 0 for a size of zero or less, so such a request succeeds here without touching
    // the device.
    if (Read(data, size) != std::max<qint64>(size, 0)) Fail(ArchiveException::endOfFile);
}

QByteArray Archive::ReadBlock(qint64 size) {
    CheckRemaining(quint64(size));
    QByteArray bytes;
    // The size was just checked against the bytes left, so one allocation is enough.
    if (RemainingBytes() >= 0) {
        bytes.resize(size);
        ReadExact(bytes.data(), size);
        return bytes;
    }
    // With an unknown size the buffer grows only as data arrives: 100000 bytes are read as 65536
    // and then 34464. If the input ends early, at most one step was allocated in vain.
    while (bytes.size() < size) {
        const qint64 step = std::min(kReadChunk, size - bytes.size());
        const qsizetype old = bytes.size();
        bytes.resize(old + step);
        ReadExact(bytes.data() + old, step);
    }
    return bytes;
}

// ---- counts ----

void Archive::WriteCount(quint64 count) {
    // 65534 still fits in two bytes, while 65535 is the escape itself and needs the longer form.
    // 70000 becomes 0xFFFF followed by the 32-bit 0x00011170.
    if (count < kWordEscape) {
        *this << uint16_t(count);
        return;
    }
    *this << kWordEscape;
    if (count < kDwordEscape) {
        *this << uint32_t(count);
        return;
    }
    *this << kDwordEscape << uint64_t(count);
}

quint64 Archive::ReadCount(quint64 minBytesPerItem) {
    uint16_t word = 0;
    *this >> word;
    quint64 count = word;
    if (word == kWordEscape) {
        uint32_t dword = 0;
        *this >> dword;
        count = dword;
        if (dword == kDwordEscape) {
            uint64_t qword = 0;
            *this >> qword;
            count = qword;
        }
    }
    if (count > limits_.maxCount) Fail(ArchiveException::bufferFull);
    const qint64 remaining = RemainingBytes();
    // Dividing the bytes left avoids the overflow that multiplying a huge count could cause. With
    // 11 bytes left and 2 per item, 5 items pass and 6 fail.
    if (minBytesPerItem > 0 && remaining >= 0 && count > quint64(remaining) / minBytesPerItem) {
        Fail(ArchiveException::endOfFile);
    }
    return count;
}

// ---- texts ----

void Archive::WriteStringLength(quint64 length) {
    *this << kLengthEscape << kUnicodeMarker;
    // The length counts UTF-16 units, not bytes. For 300 units the bytes are FF FE FF for the
    // marker, then FF 2C 01.
    if (length < kLengthEscape) {
        *this << uint8_t(length);
    } else if (length < kUnicodeMarker) {
        *this << kLengthEscape << uint16_t(length);
    } else if (length < kDwordEscape) {
        *this << kLengthEscape << kWordEscape << uint32_t(length);
    } else {
        *this << kLengthEscape << kWordEscape << kDwordEscape << uint64_t(length);
    }
}

// Without the marker the length counts 8-bit characters; with it, UTF-16 units. The caller needs
// *unicode to turn the length into bytes.
quint64 Archive::ReadStringLength(bool* unicode) {
    *unicode = false;
    uint8_t byte = 0;
    *this >> byte;
    if (byte < kLengthEscape) return byte;
    uint16_t word = 0;
    *this >> word;
    if (word == kUnicodeMarker) {
        // The UTF-16 marker; the length ladder starts again.
        *unicode = true;
        *this >> byte;
        if (byte < kLengthEscape) return byte;
        *this >> word;
    }
    // 0xFFFE gets here only after the marker, where it is an ordinary length of 65534.
    if (word < kWordEscape) return word;
    uint32_t dword = 0;
    *this >> dword;
    if (dword < kDwordEscape) return dword;
    uint64_t qword = 0;
    *this >> qword;
    return qword;
}

Archive& Archive::operator<<(const QString& text) {
    WriteStringLength(quint64(text.size()));
    if constexpr (std::endian::native == std::endian::little) {
        Write(text.utf16(), text.size() * qint64(sizeof(char16_t)));
    } else {
        for (const QChar c : text)
            *this << uint16_t(c.unicode());
    }
    return *this;
}

Archive& Archive::operator>>(QString& text) {
    RequireLoading();
    bool unicode = false;
    const quint64 length = ReadStringLength(&unicode);
    // Compared before the cast and the doubling below, so an absurd 64-bit length cannot wrap into
    // a small or negative size.
    if (length > quint64(limits_.maxStringUnits)) Fail(ArchiveException::bufferFull);
    const QByteArray bytes = ReadBlock(qint64(length) * (unicode ? 2 : 1));
    if (!unicode) {
        text = DecodeAnsi(bytes);
        return *this;
    }
    QString result(qsizetype(length), Qt::Uninitialized);
    auto* units = reinterpret_cast<char16_t*>(result.data());
    std::memcpy(units, bytes.constData(), size_t(bytes.size()));
    if constexpr (std::endian::native == std::endian::big) {
        for (qsizetype i = 0; i < result.size(); ++i)
            units[i] = char16_t((units[i] >> 8) | (units[i] << 8));
    }
    // The target is assigned only after all bytes have arrived, so a failed read leaves the old
    // text in place.
    text = std::move(result);
    return *this;
}

// ---- objects ----

void Archive::WriteIndexTag(uint32_t index, bool isClass) {
    // Class index 5 is written as 0x8005 and object index 5 as 0x0005. From 0x7FFF on, the escape
    // 0x7FFF comes first and the class mark moves to bit 31 of a 32-bit value.
    if (index < kBigObjectTag) {
        *this << uint16_t(isClass ? (kClassTag | index) : index);
    } else {
        *this << kBigObjectTag << uint32_t(isClass ? (kBigClassTag | index) : index);
    }
}

void Archive::WriteObject(const Object* object) {
    RequireStoring();
    if (!object) {
        *this << kNullTag;
        return;
    }
    // Objects are recognised by address, which preserves sharing and cycles. A stored object must
    // therefore outlive the writing: another one created at the same address would be written as a
    // reference to it.
    if (const auto seen = storedObjects_.find(object); seen != storedObjects_.end()) {
        WriteIndexTag(seen->second, false);
        return;
    }
    const ClassInfo& info = object->GetRuntimeClass();
    const size_t nameLength = std::strlen(info.name);
    // Checked before any tag is written, so a refused object leaves no partial record of its own
    // behind.
    if (!info.IsSerializable() || nameLength > kMaxClassNameLength) Fail(ArchiveException::badClass);
    if (const auto seen = storedClasses_.find(&info); seen != storedClasses_.end()) {
        WriteIndexTag(seen->second, true);
    } else {
        CheckMapCount(storeMapCount_);
        *this << kNewClassTag << info.StoredSchema() << uint16_t(nameLength);
        Write(info.name, qint64(nameLength));
        // In a fresh archive the first object's class takes index 1 and the object index 2. A
        // second object of that class then starts with the tag 0x8001.
        storedClasses_.emplace(&info, storeMapCount_++);
    }
    // The object takes its index before its fields are written, so references inside resolve to it.
    CheckMapCount(storeMapCount_);
    storedObjects_.emplace(object, storeMapCount_++);
    // Serialize is not const because the same method also fills the object when loading.
    const_cast<Object*>(object)->Serialize(*this);
}

// Returns the class of a new object that follows in the input, or nullptr with *objectTag set to
// the index of an earlier object, 0 meaning null.
const ClassInfo* Archive::ReadClassTag(const ClassInfo* requested, uint16_t* schema, uint32_t* objectTag) {
    uint16_t tag = 0;
    *this >> tag;
    uint32_t fullTag = 0;
    if (tag == kBigObjectTag) {
        *this >> fullTag;
    } else {
        // Widens a short tag to the long layout by moving the class bit to bit 31: 0x8003 becomes
        // 0x80000003. kNewClassTag becomes 0x80007FFF, so it passes the class test below and is
        // then told apart by its 16-bit value.
        fullTag = (uint32_t(tag & kClassTag) << 16) | (tag & ~kClassTag);
    }
    if (!(fullTag & kBigClassTag)) {
        *objectTag = fullTag;
        return nullptr;
    }

    const ClassInfo* info = nullptr;
    if (tag == kNewClassTag) {
        uint16_t fileSchema = 0;
        uint16_t nameLength = 0;
        *this >> fileSchema >> nameLength;
        char name[kMaxClassNameLength + 1];
        if (nameLength > kMaxClassNameLength || Read(name, nameLength) != nameLength) Fail(ArchiveException::badClass);
        const std::string className(name, nameLength);
        // The allowed list is consulted before the registry, so a name outside it is never looked
        // up.
        if (limits_.allowedClasses && !limits_.allowedClasses->count(className)) Fail(ArchiveException::badClass);
        info = ClassRegistry::Instance().Find(className);
        // Only serialisable classes are made from input, whatever else the registry knows.
        if (!info || !info->create || !info->IsSerializable()) Fail(ArchiveException::badClass);
        // A versionable class accepts a differing schema; its Serialize can ask GetObjectSchema
        // which layout it is reading.
        if (fileSchema != info->StoredSchema() && !info->IsVersionable()) Fail(ArchiveException::badSchema);
        CheckMapCount(loaded_.size());
        // Mirrors the index WriteObject gave the class. Leaving this out would shift all later
        // references by one.
        loaded_.push_back({info, nullptr, fileSchema});
        *schema = fileSchema;
    } else {
        const uint32_t index = fullTag & ~kBigClassTag;
        // Index 0, indices not yet assigned and entries that belong to objects are all refused.
        if (index == 0 || index >= loaded_.size() || !loaded_[index].classInfo) Fail(ArchiveException::badIndex);
        info = loaded_[index].classInfo;
        *schema = loaded_[index].schema;
    }
    // Tested before the object is created, so a wrong type is rejected without running its
    // Serialize.
    if (requested && !info->IsDerivedFrom(*requested)) Fail(ArchiveException::badClass);
    return info;
}

Object* Archive::ReadObjectImpl(const ClassInfo* requested, bool* created) {
    RequireLoading();
    *created = false;
    uint16_t schema = 0;
    uint32_t objectTag = 0;
    const ClassInfo* info = ReadClassTag(requested, &schema, &objectTag);
    if (!info) {
        if (objectTag == 0) return nullptr;
        // Class entries and objects whose reading failed are no valid targets.
        if (objectTag >= loaded_.size() || !loaded_[objectTag].object) Fail(ArchiveException::badIndex);
        Object* object = loaded_[objectTag].object;
        if (requested && !object->IsKindOf(*requested)) Fail(ArchiveException::badClass);
        return object;
    }

    // Each level is a nested C++ call, so the limit bounds stack use. With the default of 64, a
    // 65th nested object is refused.
    if (depth_ >= limits_.maxDepth) Fail(ArchiveException::badIndex);
    CheckMapCount(loaded_.size());
    std::unique_ptr<Object> object(info->create());
    if (!object) Fail(ArchiveException::generic);
    const size_t firstIndex = loaded_.size();
    // Registered before Serialize runs, because a child may refer back to this object while it is
    // still being read.
    loadedIndex_[object.get()] = uint32_t(loaded_.size());
    loaded_.push_back({nullptr, object.get(), 0});

    // Reading a child overwrites objectSchema_. Putting the old value back lets a parent read
    // children first and still get its own schema from GetObjectSchema afterwards. Being a
    // destructor, it also runs when Serialize throws.
    struct Restore {
        Archive& ar;
        uint32_t schema;
        ~Restore() {
            ar.objectSchema_ = schema;
            --ar.depth_;
        }
    } restore{*this, objectSchema_};
    objectSchema_ = schema;
    ++depth_;
    try {
        object->Serialize(*this);
    } catch (...) {
        // The object goes (taking along whatever it adopted); nothing read from here on may be referenced.
        for (size_t i = firstIndex; i < loaded_.size(); ++i)
            if (Object* gone = std::exchange(loaded_[i].object, nullptr)) loadedIndex_.erase(gone);
        // Unwinding now deletes the object. Its destructor reports to ObjectDestroyed, which finds
        // no entry left for it.
        throw;
    }
    *created = true;
    return object.release();
}

Object* Archive::ReadObject(const ClassInfo* requested, bool* isNew) {
    bool created = false;
    Object* object = ReadObjectImpl(requested, &created);
    if (isNew) *isNew = created;
    return object;
}

std::unique_ptr<Object> Archive::ReadOwnedObject(const ClassInfo* requested) {
    bool created = false;
    Object* object = ReadObjectImpl(requested, &created);
    // The object already belongs to someone else; returning it in a unique_ptr would lead to a
    // second delete.
    if (object && !created) Fail(ArchiveException::badIndex);
    return std::unique_ptr<Object>(object);
}

uint32_t Archive::GetObjectSchema() {
    const uint32_t schema = objectSchema_;
    objectSchema_ = kNoObjectSchema;
    return schema;
}

// ---- end ----

void Archive::Flush() {
    RequireOpen();
    if (mode_ != store) return;
    // Only file devices are flushed; for others the bytes were already handed over by Write.
    if (auto* file = qobject_cast<QFileDevice*>(&io_); file && !file->flush()) FailDevice();
}

void Archive::Close() {
    if (closed_) return;
    Flush();
    // Reached only when Flush succeeded. If it throws, the archive stays open and the destructor
    // tries once more, unless Abort is called.
    closed_ = true;
}

void Archive::Abort() {
    // The flag alone makes the destructor skip its flush. Bytes already passed to the device are
    // not taken back.
    closed_ = true;
}

} // namespace fw
