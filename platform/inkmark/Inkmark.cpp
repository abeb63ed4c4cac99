#include "inkmark/Inkmark.h"

namespace Inkmark {

namespace {

struct State {
    QString name;
    QString initials;
    int tool = kNoTool;
};

State& Current() {
    static State state;
    return state;
}

} // namespace

void SetCurUser(const QString& name, const QString& initials) {
    Current().name = name;
    Current().initials = initials;
}

void GetCurUser(QString& name, QString& initials) {
    name = Current().name;
    initials = Current().initials;
}

void SetCurTool(int tool) {
    Current().tool = tool;
}

int GetCurTool() {
    return Current().tool;
}

} // namespace Inkmark
