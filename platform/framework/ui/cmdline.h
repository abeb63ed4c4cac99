#pragma once
// The command line as the application sees it: what the shell asks for (new, open, print, register) and
// the file named. Programs derive from CommandLineInfo and override ParseParam to add their own switches.

#include <QString>
#include <QStringList>

namespace fw {

class CommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing };

    virtual ~CommandLineInfo();

    // Called once per parameter in order. param is without its "-" or "/" when flag is set; last is set for
    // the final parameter. The default handles the shell's own switches and takes the first other
    // parameter as the file name.
    virtual void ParseParam(const QString& param, bool flag, bool last);

    ShellCommand m_nShellCommand = FileNew;
    QString m_strFileName;
    QString m_strPrinterName; // print-to: printer, driver and port follow the file name
    QString m_strDriverName;
    QString m_strPortName;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
    bool m_bShowSplash = true;

protected:
    void ParseParamFlag(const QString& param);
    void ParseParamNotFlag(const QString& param);
    void ParseLast(bool last);
};

// Whether a parameter is a switch. "-x" always is. "/x" is a switch unless it names an existing file or
// folder or ends in ".qvl" or ".ovt": on Linux absolute paths start with "/" too, and "/D3;/home/u/a.csv"
// must stay a switch.
bool IsCommandLineFlag(const QString& param);

// Hands every parameter (the program name not included) to info.ParseParam.
void ParseCommandLine(const QStringList& args, CommandLineInfo& info);

} // namespace fw
