#pragma once
// The editor of a comment's text: the hook set with Inkmark::SetCommentEditor, else an input dialog.

#include <QString>

class QWidget;

namespace Inkmark {

// False when the user cancelled (text unchanged).
bool EditCommentText(QWidget* parent, QString& text);

} // namespace Inkmark
