#include "qvdaxprint/QvdPdfJoin.h"

#include <QFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <cstdio>
#include <deque>
#include <exception>
#include <map>
#include <set>
#include <vector>

namespace {

// The joined file's catalog and page tree; the parts' objects are numbered after them.
constexpr int kCatalogNumber = 1;
constexpr int kPagesNumber = 2;
constexpr qsizetype kFlushBytes = qsizetype(1) << 20;

// Writes the joined file one part after the other: each part's pages and what they use are written out
// and the part is let go before the next is read, so a join holds one part at a time, never the whole
// job. Page contents are copied as they are (Qt compressed them already).
class PdfPartWriter {
public:
    explicit PdfPartWriter(QFile& file) : m_file(file) {}

    bool Append(const QString& path) {
        QFile part(path);
        if (!part.open(QIODevice::ReadOnly)) return false;
        // Read whole: qpdf reads a file object by object, each with a seek and a read of its own.
        const QByteArray bytes = part.readAll();
        part.close();
        QPDF pdf;
        pdf.processMemoryFile(QFile::encodeName(path).constData(), bytes.constData(), size_t(bytes.size()));
        if (m_xref.empty()) Start(pdf);
        // Page attributes kept on the part's page tree move onto the pages, which get a tree of their own.
        QPDFPageDocumentHelper pages(pdf);
        pages.pushInheritedAttributesToPage();

        m_numbers.clear();
        m_pageObjects.clear();
        QPDFObjectHandle root = pdf.getRoot();
        m_numbers[root.getObjGen()] = kCatalogNumber;
        if (QPDFObjectHandle tree = root.getKey("/Pages"); tree.isIndirect())
            m_numbers[tree.getObjGen()] = kPagesNumber;
        for (QPDFPageObjectHelper& page : pages.getAllPages()) {
            m_pageObjects.insert(page.getObjectHandle().getObjGen());
            m_kids.push_back(NumberOf(page.getObjectHandle()));
        }
        if (m_infoNumber == 0)
            if (QPDFObjectHandle info = pdf.getTrailer().getKey("/Info"); info.isIndirect())
                m_infoNumber = NumberOf(info);
        while (!m_queue.empty()) {
            QPDFObjectHandle object = m_queue.front();
            m_queue.pop_front();
            WriteObject(object);
            // Written once and never read again: qpdf lets go of what it parsed of it.
            pdf.replaceObject(object.getObjGen(), QPDFObjectHandle::newNull());
            if (!Flush(false)) return false;
        }
        return true;
    }

    bool Finish() {
        if (m_xref.empty()) return false;
        Begin(kPagesNumber);
        m_out += "<< /Type /Pages /Kids [";
        for (const int kid : m_kids)
            m_out += ' ' + QByteArray::number(kid) + " 0 R";
        m_out += " ] /Count " + QByteArray::number(qsizetype(m_kids.size())) + " >>\nendobj\n";
        Begin(kCatalogNumber);
        m_out += "<< /Type /Catalog /Pages " + QByteArray::number(kPagesNumber) + " 0 R >>\nendobj\n";
        const qint64 xref = m_written + m_out.size();
        m_out += "xref\n0 " + QByteArray::number(qsizetype(m_xref.size())) + "\n0000000000 65535 f \n";
        for (size_t n = 1; n < m_xref.size(); ++n) {
            char entry[24];
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(m_xref[n]));
            m_out += entry;
            if (!Flush(false)) return false;
        }
        m_out += "trailer\n<< /Size " + QByteArray::number(qsizetype(m_xref.size())) + " /Root " +
                 QByteArray::number(kCatalogNumber) + " 0 R";
        if (m_infoNumber) m_out += " /Info " + QByteArray::number(m_infoNumber) + " 0 R";
        m_out += " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        return Flush(true);
    }

private:
    void Start(QPDF& first) {
        m_out += "%PDF-" + QByteArray::fromStdString(first.getPDFVersion()) + "\n%\xE2\xE3\xCF\xD3\n";
        m_xref.assign(kPagesNumber + 1, 0); // entry 0 is the free list's head
    }

    // The joined file's number for a part's object, which is written once the pages' objects before it are.
    int NumberOf(const QPDFObjectHandle& object) {
        const QPDFObjGen id = object.getObjGen();
        if (const auto known = m_numbers.find(id); known != m_numbers.end()) return known->second;
        const int number = int(m_xref.size());
        m_xref.push_back(0);
        m_numbers.emplace(id, number);
        m_queue.push_back(object);
        return number;
    }

    void Begin(int number) {
        m_xref[size_t(number)] = m_written + m_out.size();
        m_out += QByteArray::number(number) + " 0 obj\n";
    }

    void WriteObject(QPDFObjectHandle& object) {
        Begin(m_numbers.at(object.getObjGen()));
        const bool page = m_pageObjects.count(object.getObjGen()) > 0;
        if (!object.isStream()) {
            WriteValue(object, page, true);
            m_out += "\nendobj\n";
            return;
        }
        // The raw data goes with the filters that encode it; its length is written here (Qt gives it as an
        // object of its own after the stream).
        const std::shared_ptr<Buffer> data = object.getRawStreamData();
        QPDFObjectHandle dictionary = object.getDict();
        m_out += "<<";
        for (const std::string& key : dictionary.getKeys()) {
            if (key == "/Length") continue;
            m_out += ' ' + QByteArray::fromStdString(QPDFObjectHandle::newName(key).unparse()) + ' ';
            WriteValue(dictionary.getKey(key), false, false);
        }
        m_out += " /Length " + QByteArray::number(qulonglong(data->getSize())) + " >>\nstream\n";
        m_out.append(reinterpret_cast<const char*>(data->getBuffer()), qsizetype(data->getSize()));
        m_out += "\nendstream\nendobj\n";
    }

    // top: the object itself rather than a reference to it; page: its /Parent becomes the joined tree.
    void WriteValue(QPDFObjectHandle value, bool page, bool top) {
        if (!top && value.isIndirect()) {
            m_out += QByteArray::number(NumberOf(value)) + " 0 R";
            return;
        }
        if (value.isArray()) {
            m_out += '[';
            for (const QPDFObjectHandle& item : value.getArrayAsVector()) {
                m_out += ' ';
                WriteValue(item, false, false);
            }
            m_out += " ]";
        } else if (value.isDictionary()) {
            m_out += "<<";
            for (const std::string& key : value.getKeys()) {
                m_out += ' ' + QByteArray::fromStdString(QPDFObjectHandle::newName(key).unparse()) + ' ';
                if (page && key == "/Parent")
                    m_out += QByteArray::number(kPagesNumber) + " 0 R";
                else
                    WriteValue(value.getKey(key), false, false);
            }
            m_out += " >>";
        } else {
            m_out += QByteArray::fromStdString(value.unparse());
        }
    }

    bool Flush(bool all) {
        if (!all && m_out.size() < kFlushBytes) return true;
        if (m_file.write(m_out) != m_out.size()) return false;
        m_written += m_out.size();
        m_out.clear();
        return true;
    }

    QFile& m_file;
    QByteArray m_out;
    qint64 m_written = 0;
    std::vector<qint64> m_xref; // by the joined file's object number: where the object starts
    std::vector<int> m_kids;
    int m_infoNumber = 0;
    // Of the part being written.
    std::map<QPDFObjGen, int> m_numbers;
    std::set<QPDFObjGen> m_pageObjects;
    std::deque<QPDFObjectHandle> m_queue;
};

} // namespace

bool JoinPdfFiles(const QStringList& parts, const QString& output) {
    try {
        QFile file(output);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        PdfPartWriter writer(file);
        for (const QString& part : parts)
            if (!writer.Append(part)) return false;
        return writer.Finish() && file.flush();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qvdAXPrint: the printed pages cannot be joined: %s\n", e.what());
        return false;
    }
}
