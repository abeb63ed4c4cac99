#include "qvdaxprint/QvdPrintHost.h"

#include "qvdaxprint/QvdPrintStrings.h"
#include "qvdaxprint/QvdPromptDialog.h"

#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/docview/file_prompt.h"
#include "orvanedb/OrvaneDatabase.h"
#include "proofread/IProofreader.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/run/IDatabaseFactory.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <algorithm>
#include <climits>

namespace {

// The progress dialog and the cancel button are looked at this often, not for every label.
constexpr int kEventIntervalMs = 100;

} // namespace

QvdPrintHost::QvdPrintHost(bool interactive, IProofreader* checker, QWidget* parent)
    : m_interactive(interactive), m_checker(checker), m_parent(parent),
      m_databases(IDatabaseFactory::FromFunction(OrvaneDatabase::ConnectionFactory())) {}

QvdPrintHost::~QvdPrintHost() = default;

bool QvdPrintHost::PromptForValue(const CDataSource& source, const CPromptFieldFormat& format, QString& value) {
    if (const auto known = m_prompted.find(source.GetID()); known != m_prompted.end()) {
        value = known->second;
        return true;
    }
    if (m_interactive) {
        QvdPromptDialog dialog(source.GetName(), format, value, m_parent);
        if (dialog.DoModal() != fw::IDOK) return false;
        value = dialog.Value();
    }
    m_prompted[source.GetID()] = value;
    return true;
}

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
    m_mergeFiles[path] = replacement;
    if (replacement.isEmpty()) return false;
    path = replacement;
    return true;
}

bool QvdPrintHost::IsCancelled() {
    if (m_cancelled) return true;
    if (m_cancelCheck && m_cancelCheck()) m_cancelled = true;
    if (m_progress && (!m_sinceEvents.isValid() || m_sinceEvents.elapsed() >= kEventIntervalMs)) {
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
    if (!m_interactive) return;
    m_progress = std::make_unique<QProgressDialog>(fw::Str(kTextPrinting), fw::Str(kTextCancel), 0,
                                                   total > 0 && total < INT_MAX ? int(total) : 0, m_parent);
    m_progress->setWindowTitle(fw::Str(kTextProgressCaption));
    m_progress->setWindowModality(Qt::ApplicationModal);
    m_progress->setMinimumDuration(500);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setValue(0);
    m_sinceEvents.start();
}

void QvdPrintHost::SetProgress(qint64 done) {
    if (!m_progress) return;
    if (m_progress->maximum() > 0) m_progress->setValue(int(std::min<qint64>(done, m_progress->maximum())));
}

void QvdPrintHost::EndProgress() {
    m_progress.reset();
}
