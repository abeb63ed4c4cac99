/*
 * Answers what a running print asks (prompted values, spelling, missing merge files, whether to
 * stop) and shows how far it is. With a person present it uses dialogs; without one it decides
 * from what it was given and writes progress lines to standard error. Answers are kept in maps, so
 * the same question is not put twice in one host's life. StartProgress comes first and chooses the
 * way of reporting, SetProgress and IsCancelled then serve the run, and EndProgress closes it.
 */
#include "qvdaxprint/QvdPrintHost.h"

#include "qvdaxprint/QvdPrintStrings.h"
#include "qvdaxprint/QvdPromptDialog.h"

#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/docview/file_prompt.h"
#include "framework/ui/run_end.h"
#include "orvanedb/OrvaneDatabase.h"
#include "proofread/IProofreader.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/run/IDatabaseFactory.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <unistd.h>

namespace {

// The progress dialog and the cancel button are looked at this often, not for every label.
constexpr int kEventIntervalMs = 100;
// A print without a person says how far it is this often.
constexpr int kReportIntervalMs = 1000;

// Someone may read standard error: it is a terminal, or a script reads the scripted mode's lines.
bool ProgressIsRead() {
    return ::isatty(STDERR_FILENO) == 1 || qEnvironmentVariableIsSet("QUORVI_SCRIPTED_MESSAGES");
}

void ReportProgress(qint64 labels, int pages) {
    const QString line = fw::FormatMessage(kMsgPrintProgress, {QString::number(labels), QString::number(pages)});
    std::fprintf(stderr, "%s\n", qUtf8Printable(line));
    std::fflush(stderr);
}

} // namespace

QvdPrintHost::QvdPrintHost(bool interactive, IProofreader* checker, QWidget* parent)
    : m_interactive(interactive), m_checker(checker), m_parent(parent),
      m_databases(IDatabaseFactory::FromFunction(OrvaneDatabase::ConnectionFactory())) {}

QvdPrintHost::~QvdPrintHost() = default;

// On entry value holds the proposed text, on success the answer, remembered under the source's id.
// A cancelled dialog stores nothing, so the next call asks again. Without a person the proposed
// text must fit the format; if not, m_refusedValue keeps the reason.
bool QvdPrintHost::PromptForValue(const CDataSource& source, const CPromptFieldFormat& format, QString& value) {
    if (const auto known = m_prompted.find(source.GetID()); known != m_prompted.end()) {
        value = known->second;
        return true;
    }
    if (m_interactive) {
        QvdPromptDialog dialog(source.GetName(), format, value, m_parent);
        if (dialog.DoModal() != fw::IDOK) return false;
        value = dialog.Value();
    } else if (!format.IsValid(value)) {
        m_refusedValue = QStringLiteral("%1 \"%2\": %3").arg(source.GetName(), value, fw::Str(kMsgPromptInvalid));
        return false;
    }
    m_prompted[source.GetID()] = value;
    return true;
}

// True means the text may be printed. The answer is remembered for the exact text, so a word
// repeated on many labels is checked once.
bool QvdPrintHost::CheckSpelling(const QString& text) {
    if (!m_interactive || !m_checker) return true;
    if (const auto known = m_spellings.find(text); known != m_spellings.end()) return known->second;
    bool accepted = !m_checker->TextHasErrors(text);
    if (!accepted)
        accepted = fw::AfxMessageBox(fw::Msg{kMsgSpelling, fw::FormatMessage(kMsgSpelling, {text})},
                                     fw::MB_YESNO | fw::MB_ICONQUESTION) == fw::IDYES;
    m_spellings[text] = accepted;
    return accepted;
}

bool QvdPrintHost::ReplaceMissingMergeFile(QString& path) {
    if (const auto known = m_mergeFiles.find(path); known != m_mergeFiles.end()) {
        // An empty entry records that no replacement was given, which also ends the question for
        // later labels.
        if (known->second.isEmpty()) return false;
        path = known->second;
        return true;
    }
    QString replacement;
    if (m_interactive &&
        fw::AfxMessageBox(fw::Msg{kMsgMergeFileMissing, fw::FormatMessage(kMsgMergeFileMissing, {path})},
                          fw::MB_YESNO | fw::MB_ICONQUESTION) == fw::IDYES) {
        fw::FilePromptRequest request;
        request.open = true;
        request.initialPath = path;
        request.filter = fw::Str(kTextMergeFileFilter);
        replacement = fw::PromptFileName(m_parent, request);
    }
    // Stored before path is overwritten, because the key must be the missing name. If a.csv is
    // replaced by b.csv, the next request for a.csv finds b.csv without asking.
    m_mergeFiles[path] = replacement;
    if (replacement.isEmpty()) return false;
    path = replacement;
    return true;
}

std::shared_ptr<const MergeFileIndex> QvdPrintHost::IndexMergeFile(const QString& path) {
    const auto known = m_mergeIndexes.find(path);
    if (known != m_mergeIndexes.end()) return known->second;
    // Whatever Build returns is stored, even a null pointer, so one path is not indexed twice.
    return m_mergeIndexes.emplace(path, MergeFileIndex::Build(path)).first->second;
}

// Once true it stays true. A termination signal and the caller's own check are looked at on every
// call; the dialog only once per interval, since handling events for every label would slow the
// print.
bool QvdPrintHost::IsCancelled() {
    if (m_cancelled) return true;
    if (fw::PendingTerminationSignal() != 0 || fw::RunEnding()) m_cancelled = true;
    if (m_cancelCheck && m_cancelCheck()) m_cancelled = true;
    if (m_progress && (!m_sinceEvents.isValid() || m_sinceEvents.elapsed() >= kEventIntervalMs)) {
        // Events come first: a click on the cancel button reaches wasCanceled() only once it has
        // been processed.
        QCoreApplication::processEvents();
        m_sinceEvents.start();
        if (m_progress->wasCanceled()) m_cancelled = true;
    }
    return m_cancelled;
}

IDatabaseFactory* QvdPrintHost::GetDatabaseFactory() {
    return m_databases.get();
}

void QvdPrintHost::StartProgress(qint64 total) {
    m_labelsDone = 0;
    m_pagesDone = 0;
    if (!m_interactive) {
        // A valid m_sinceReport is the switch for progress lines. If nobody reads them it is not
        // started, and SetProgress and EndProgress write nothing.
        if (ProgressIsRead()) m_sinceReport.start();
        return;
    }
    // A total that is unknown or does not fit an int gives a maximum of 0, which Qt shows as a
    // busy bar without a percentage: 3,000,000,000 labels become 0.
    m_progress = std::make_unique<QProgressDialog>(fw::Str(kTextPrinting), fw::Str(kTextCancel), 0,
                                                   total > 0 && total < INT_MAX ? int(total) : 0, m_parent);
    m_progress->setWindowTitle(fw::Str(kTextProgressCaption));
    m_progress->setWindowModality(Qt::ApplicationModal);
    m_progress->setMinimumDuration(500);
    // Otherwise the dialog would reset and hide itself on reaching its maximum, although the run
    // may not have ended; EndProgress removes it.
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setValue(0);
    m_sinceEvents.start();
}

void QvdPrintHost::SetProgress(qint64 labelsDone, int pagesDone) {
    m_labelsDone = labelsDone;
    m_pagesDone = pagesDone;
    if (m_sinceReport.isValid() && m_sinceReport.elapsed() >= kReportIntervalMs) {
        ReportProgress(labelsDone, pagesDone);
        m_sinceReport.start();
    }
    if (!m_progress) return;
    // A busy bar is left alone. The count is capped before the cast, so 520 labels against a
    // maximum of 500 show as 500.
    if (m_progress->maximum() > 0) m_progress->setValue(int(std::min<qint64>(labelsDone, m_progress->maximum())));
}

void QvdPrintHost::EndProgress() {
    // The last count, so a reader of the lines sees where the run stopped.
    if (m_sinceReport.isValid()) ReportProgress(m_labelsDone, m_pagesDone);
    // Stops further lines until the next StartProgress, so a second EndProgress writes nothing.
    m_sinceReport.invalidate();
    m_progress.reset();
}
