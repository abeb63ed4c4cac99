// The label stream (schema 300) and label files: documents and templates that start with a tagged
// label, and bare label files ("QVDL", u16 version 100-299, the label stream without the connection
// records of 300).

#include "qvd32/label/CQVDLabel.h"

#include "framework/core/archive.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/LabelPassword.h"
#include "qvd32/label/LabelStream.h"
#include "qvd32/label/LabelTree.h"
#include "qvd32/objects/CLabelObj.h"

#include <QFile>
#include <QSaveFile>

#include <climits>
#include <set>

namespace {

// Recognises label files by their first bytes and reads or writes the label stream. SerializeBody
// does the work for both kinds: Serialize calls it with the current schema, while SaveBare and
// Load pass a bare file's version. Its storing and loading halves must handle the same records in
// the same order. Loading fills a separate label and repairs its ids before taking it over; errors
// travel as exceptions, which Load turns into a reset label and false.
constexpr char kBareMagic[4] = {'Q', 'V', 'D', 'L'};
constexpr int kFirstBareVersion = 100;
constexpr int kLastBareVersion = 299;
const char kLabelClass[] = "CQVDLabel";

template <class T> std::unique_ptr<T> ReadRequired(fw::Archive& ar) {
    std::unique_ptr<T> object = ar.ReadObjectAs<T>();
    // A null object in the stream counts as damage, so callers can use the result without a test.
    if (!object) throw fw::ArchiveException(fw::ArchiveException::badClass, ar.GetFileName());
    return object;
}

// A stored password that is not in the hashed form (a damaged or foreign file) is refused outright
// rather than taken as a clear-text password.
QString ReadPassword(fw::Archive& ar) {
    QString text;
    ar >> text;
    if (!text.isEmpty() && !LabelPassword::IsStoredForm(text))
        throw fw::ArchiveException(fw::ArchiveException::generic, ar.GetFileName());
    return text;
}

// Reads a record and keeps it alive in `keep` (the archive may refer to it again); returns it.
template <class T> const T& ReadRecord(fw::Archive& ar, std::vector<std::unique_ptr<fw::Object>>& keep) {
    std::unique_ptr<T> object = ReadRequired<T>(ar);
    // Stays valid after the move below, which hands over the pointer and leaves the object where
    // it is.
    const T& ref = *object;
    keep.push_back(std::move(object));
    return ref;
}

} // namespace

void CQVDLabel::Serialize(fw::Archive& ar) {
    SerializeBody(ar, LabelStream::kSchema);
}

void CQVDLabel::SerializeBody(fw::Archive& ar, int schema) {
    using namespace LabelStream;
    // Below 300 the tab stops and both connection records are neither written nor expected; a
    // label read that way keeps its constructor's values for them.
    const bool current = schema >= 300;
    if (ar.IsStoring()) {
        ar << description_ << author_ << editPassword_ << printPassword_;
        ar.WriteObject(&layout_);
        ar.WriteObject(&layers_);
        ar.WriteObject(&prefs_);
        if (current) ar.WriteObject(&tabs_);
        ar << driver_ << device_ << output_;
        WriteBlob(ar, devMode_);
        if (current) {
            ar.WriteObject(&server_);
            ar.WriteObject(&dataSources_);
        }
        ar << quint32(nextId_);
        WriteCount(ar, pages_.size());
        ar << quint32(curPage_);
        for (const Page& page : pages_)
            WriteBlob(ar, page.markup);
        // The count and the records come from one list, so they cannot disagree.
        const std::vector<CDataSource*> sources = ReachableSources();
        WriteCount(ar, sources.size());
        for (const CDataSource* ds : sources)
            ar.WriteObject(ds);
        const std::vector<CLabelObj*> objects = GetAllLabelObjs();
        WriteCount(ar, objects.size());
        for (const CLabelObj* obj : objects)
            ar.WriteObject(obj);
        return;
    }

    // Read into a fresh label and take it over only when everything was read.
    CQVDLabel read;
    ar >> read.description_ >> read.author_;
    read.editPassword_ = ReadPassword(ar);
    read.printPassword_ = ReadPassword(ar);
    read.layout_.AssignAll(ReadRecord<CLabelLayout>(ar, read.streamRecords_));
    read.layers_ = ReadRecord<CLayers>(ar, read.streamRecords_);
    read.prefs_ = ReadRecord<CPreferences>(ar, read.streamRecords_);
    if (current) read.tabs_ = ReadRecord<CTextTabs>(ar, read.streamRecords_);
    ar >> read.driver_ >> read.device_ >> read.output_;
    read.devMode_ = ReadBlob(ar);
    if (current) {
        read.server_ = ReadRecord<OrvaneConnection>(ar, read.streamRecords_);
        read.dataSources_ = ReadRecord<TDataSources>(ar, read.streamRecords_);
    }
    quint32 nextId = 1;
    ar >> nextId;
    const quint32 pageCount = ReadCount(ar, 4);
    // The label needs at least one page: the markup calls index the current page unchecked, and
    // pageCount - 1 below would wrap at zero.
    if (pageCount == 0) throw fw::ArchiveException(fw::ArchiveException::badIndex, ar.GetFileName());
    quint32 current_page = 0;
    ar >> current_page;
    read.pages_.clear();
    // The cap keeps a damaged, huge count from claiming memory up front; more pages than 1024
    // still fit, as the vector grows.
    read.pages_.reserve(std::min<quint32>(pageCount, 1024));
    for (quint32 i = 0; i < pageCount; ++i)
        read.pages_.push_back({ReadBlob(ar)});
    // A current page past the end becomes the last one: 7 with three pages gives 2.
    read.curPage_ = int(std::min(current_page, pageCount - 1));

    const quint32 sourceCount = ReadCount(ar, 2);
    std::vector<std::unique_ptr<CDataSource>> sources;
    for (quint32 i = 0; i < sourceCount; ++i)
        sources.push_back(ReadRequired<CDataSource>(ar));
    const quint32 objectCount = ReadCount(ar, 2);
    std::vector<std::unique_ptr<CLabelObj>> objects;
    for (quint32 i = 0; i < objectCount; ++i)
        objects.push_back(ReadRequired<CLabelObj>(ar));

    // Ids: what the file says where it is sound; bad or repeated ids get fresh ones at the end.
    read.nextId_ = int(std::clamp<quint32>(nextId, 1, INT_MAX));
    std::vector<CDataSource*> renumberSources;
    for (auto& ds : sources) {
        const int id = ds->GetID();
        // The first source with an id keeps it. Of the ids 5, 5 and 0, the first stays at 5 and
        // the others are parked under the keys -1 and -2, which no sound id can equal.
        if (id <= 0 || read.sources_.count(id)) {
            renumberSources.push_back(ds.get());
            read.pending_.emplace(-int(read.pending_.size()) - 1, std::move(ds)); // parked
            continue;
        }
        read.HookSource(*ds);
        read.sources_.emplace(id, std::move(ds));
    }
    // Object ids are compared with each other only, because an object and the source added with it
    // share one id.
    std::set<int> objectIds;
    std::vector<CLabelObj*> renumberObjects;
    for (auto& obj : objects) {
        LabelTree::ForEach(*obj, [&](CLabelObj& o) {
            if (o.GetID() <= 0 || !objectIds.insert(o.GetID()).second) renumberObjects.push_back(&o);
        });
        const int page = obj->GetPage();
        // An object on a page that does not exist moves to the nearest one: -1 becomes 0, and 9 of
        // three pages becomes 2.
        if (page < 0 || page >= int(pageCount)) obj->SetPage(std::clamp(page, 0, int(pageCount) - 1));
        read.Adopt(*obj);
        read.objects_.push_back(std::move(obj));
    }
    // Fresh ids wait until the sound ones are in place, so no later record can claim a number just
    // handed out.
    for (auto& [key, ds] : read.pending_) {
        ds->SetID(read.TakeId());
        read.HookSource(*ds);
        read.sources_.emplace(ds->GetID(), std::move(ds));
    }
    // The loop leaves emptied entries under their parking keys, and the label looks up pending
    // sources by key.
    read.pending_.clear();
    for (CLabelObj* obj : renumberObjects)
        obj->SetID(read.TakeId());
    // Both updates run after the sources have their final ids.
    read.UpdateMultiSources();
    read.UpdateFormulaSources();

    // Take everything over (the archive may still refer to what it read); the identity stays ours.
    MoveFrom(read);
}

int CQVDLabel::GetFileVersion(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray head = file.read(6 + 64);
    if (head.size() < 6) return -1;
    // Low byte first: the bytes 2C 01 give 300. SaveBare writes its version in the same order.
    const auto u16 = [&head](int at) { return quint16(quint8(head[at]) | (quint8(head[at + 1]) << 8)); };
    if (u16(0) == 0xFFFF) {
        const int schema = u16(2);
        const int nameLength = u16(4);
        if (nameLength < 1 || nameLength > 64 || head.size() < 6 + nameLength) return -1;
        if (head.mid(6, nameLength) != QByteArray(kLabelClass)) return -1;
        // Tagged files count from 300 and bare ones below it, so the number alone tells Load which
        // form it has.
        return schema >= 300 ? schema : -1;
    }
    if (head.startsWith(QByteArray(kBareMagic, 4))) {
        const int version = u16(4);
        return (version >= kFirstBareVersion && version <= kLastBareVersion) ? version : -1;
    }
    return -1;
}

bool CQVDLabel::Load(const QString& path, int) {
    // Comes first so that the early returns also leave an empty label.
    ResetContents(true);
    const int version = GetFileVersion(path);
    // GetFileVersion reports tagged schemas newer than this engine's too; they are refused here.
    if (version < kFirstBareVersion || version > GetQVDFileSchema()) return false;
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return false;
        fw::Archive::Limits limits;
        if (version >= 300) {
            fw::Archive ar(file, fw::Archive::load, nullptr, limits);
            // The object read lasts only for this block, hence the deep copy into this label.
            std::unique_ptr<CQVDLabel> read = ar.ReadObjectAs<CQVDLabel>();
            if (!read) return false;
            *this = *read;
        } else {
            // Skips the four magic bytes and the two-byte version, which are not part of the
            // stream.
            file.seek(6);
            fw::Archive ar(file, fw::Archive::load, nullptr, limits);
            SerializeBody(ar, version);
        }
        return true;
    } catch (const std::exception&) {
        ResetContents(true);
        return false;
    }
}

bool CQVDLabel::SaveBare(const QString& path, int version) const {
    if (version < kFirstBareVersion || version > kLastBareVersion) return false;
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    try {
        const quint16 v = quint16(version);
        const char head[6] = {kBareMagic[0], kBareMagic[1], kBareMagic[2], kBareMagic[3], char(v & 0xFF), char(v >> 8)};
        if (file.write(head, 6) != 6) return false;
        fw::Archive ar(file, fw::Archive::store);
        // Storing reads the label only.
        const_cast<CQVDLabel*>(this)->SerializeBody(ar, version);
        // Closed before the commit and inside the try, so an exception while finishing still
        // cancels the write.
        ar.Close();
    } catch (const std::exception&) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
