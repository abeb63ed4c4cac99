#pragma once
// The markup layer's process-wide state: the current author (stamped on new comments) and the current
// markup tool (0 none, 1 pointer, 2 comment, 3 pen).

#include <QString>

namespace Inkmark {

enum Tool { kNoTool = 0, kPointerTool = 1, kCommentTool = 2, kPenTool = 3 };

void SetCurUser(const QString& name, const QString& initials);
// The current author's name and initials (empty until set).
void GetCurUser(QString& name, QString& initials);
void SetCurTool(int tool);
int GetCurTool();

} // namespace Inkmark
