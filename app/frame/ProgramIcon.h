#pragma once
// The program's icon: window title bars, the task bar, the About box and the label windows show it.

#include <QIcon>

QIcon ProgramIcon();
