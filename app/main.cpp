// QuorviStudio program entry: reads the installation key and the interface language, parses the command
// line, loads the preferences and shows the main window. The preferences are written back at the end.

#include "app/CQVDCmdLine.h"
#include "app/ErrorReporting.h"
#include "app/InstallKey.h"
#include "app/PreferencesFile.h"
#include "app/TPreferences.h"
#include "framework/ui/dialogs/message_box.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuorviStudio"));
    QApplication::setOrganizationName(QStringLiteral("ZRW"));
    fw::SetAppTitle(QStringLiteral("QuorviStudio"));

    QString installRoot;
    try {
        GetInterfaceLanguage();
        installRoot = GetInstallRoot();
    } catch (const TException& error) {
        ReportException(error);
        return 1;
    }

    CQVDCmdLine commandLine;
    fw::ParseCommandLine(QApplication::arguments().mid(1), commandLine);

    TPreferences preferences;
    const QString preferencesPath = QDir(installRoot).filePath(QString::fromLatin1(kPreferencesFileName));
    LoadPreferencesFile(preferencesPath, preferences);

    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("QuorviStudio"));
    frame.resize(1024, 768);
    if (commandLine.startMinimized) frame.showMinimized();
    else frame.show();
    const int result = app.exec();

    SavePreferencesFile(preferencesPath, preferences);
    return result;
}
