/*
 * Turns the program's arguments into a shell command, a file name and print-to details.
 * ParseCommandLine sorts each argument into switch or plain value and passes it to the virtual
 * ParseParam, which updates the fields; the last argument triggers the final decisions in
 * ParseLast. With no arguments ParseParam is not called and the defaults stand.
 */
#include "framework/ui/cmdline.h"

#include <QFileInfo>

namespace fw {

CommandLineInfo::~CommandLineInfo() = default;

void CommandLineInfo::ParseParam(const QString& param, bool flag, bool last) {
    if (flag)
        ParseParamFlag(param);
    else
        ParseParamNotFlag(param);
    ParseLast(last);
}

void CommandLineInfo::ParseParamFlag(const QString& param) {
    // The shell's print switches are case-sensitive; the registration and embedding switches are not.
    const auto is = [&param](const char* name) { return param.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (param == u"pt") {
        m_nShellCommand = FilePrintTo;
    } else if (param == u"p") {
        m_nShellCommand = FilePrint;
    } else if (is("Register") || is("Regserver")) {
        m_nShellCommand = AppRegister;
    } else if (is("Unregister") || is("Unregserver")) {
        m_nShellCommand = AppUnregister;
    } else if (param == u"dde") {
        m_nShellCommand = FileDDE;
    } else if (is("Embedding")) {
        m_bRunEmbedded = true;
        m_bShowSplash = false;
    } else if (is("Automation")) {
        m_bRunAutomated = true;
        m_bShowSplash = false;
    }
}

// Fills the first empty slot: "/pt a.qvl P D O" gives file a.qvl, printer P, driver D and port O.
// Without a preceding "pt" switch, values after the file name are dropped.
void CommandLineInfo::ParseParamNotFlag(const QString& param) {
    if (m_strFileName.isEmpty())
        m_strFileName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.isEmpty())
        m_strPrinterName = param;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.isEmpty())
        m_strDriverName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.isEmpty())
        m_strPortName = param;
}

void CommandLineInfo::ParseLast(bool last) {
    if (!last) return;
    // Decided only at the end, because a switch may follow the file: "a.qvl /p" must stay
    // FilePrint, while "a.qvl" alone becomes FileOpen.
    if (m_nShellCommand == FileNew && !m_strFileName.isEmpty()) m_nShellCommand = FileOpen;
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}

bool IsCommandLineFlag(const QString& param) {
    if (param.startsWith(u'-')) return true;
    if (!param.startsWith(u'/')) return false;
    // Tested before the disk, so a document path that does not exist yet is still taken as a file
    // name.
    if (param.endsWith(QLatin1String(".qvl"), Qt::CaseInsensitive) ||
        param.endsWith(QLatin1String(".ovt"), Qt::CaseInsensitive))
        return false;
    return !QFileInfo::exists(param);
}

void ParseCommandLine(const QStringList& args, CommandLineInfo& info) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& param = args[i];
        const bool flag = IsCommandLineFlag(param);
        // Strips one character only, so "--x" arrives as "-x".
        info.ParseParam(flag ? param.mid(1) : param, flag, i + 1 == args.size());
    }
}

} // namespace fw
