#pragma once
// Switches strict modal mode on for one test, whether or not the runner set QUORVI_STRICT_MODALS.

#include <QByteArray>
#include <QtGlobal>

class StrictModalsOn {
public:
    StrictModalsOn() : had_(qEnvironmentVariableIsSet("QUORVI_STRICT_MODALS")), old_(qgetenv("QUORVI_STRICT_MODALS")) {
        qputenv("QUORVI_STRICT_MODALS", "1");
    }
    ~StrictModalsOn() {
        if (had_)
            qputenv("QUORVI_STRICT_MODALS", old_);
        else
            qunsetenv("QUORVI_STRICT_MODALS");
    }
    StrictModalsOn(const StrictModalsOn&) = delete;
    StrictModalsOn& operator=(const StrictModalsOn&) = delete;

private:
    bool had_;
    QByteArray old_;
};
