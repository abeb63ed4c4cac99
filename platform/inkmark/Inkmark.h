#pragma once
// The markup layer: pen strokes and text comments drawn over the label, one layer per window (a label
// view, the page strip), addressed by the window. A layer is made on first use and goes with its window.
//
// The process-wide state: the current author (stamped on new comments), the current markup tool
// (0 none, 1 pointer, 2 comment, 3 pen) and the pen colour and width of new strokes.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTransform>

class QEvent;
class QPainter;
class QWidget;

namespace Inkmark {

enum Tool { kNoTool = 0, kPointerTool = 1, kCommentTool = 2, kPenTool = 3 };

// What HandleMessage did with an event.
enum Action {
    kNotTaken = 0,      // the event is the window's own
    kSelected = 1,      // a markup was selected (the window drops its own selection)
    kDeselected = 2,    // a click beside the markups deselected them
    kAdded = 3,         // a stroke or a comment was added (undoable)
    kTracking = 4,      // a pen stroke or a move is in progress
    kMoved = 5,         // selected markups were moved (undoable)
    kDeleted = 6,       // selected markups were deleted (undoable)
    kCommentEdited = 7, // a comment's text was changed (undoable)
};

void SetCurUser(const QString& name, const QString& initials);
// The current author's name and initials (empty until set).
void GetCurUser(QString& name, QString& initials);
void SetCurTool(int tool);
int GetCurTool();

// Pen of new strokes; the width is in layer pixels (zoom 1), at least 1.
void SetPenColor(const QColor& colour);
QColor GetPenColor();
void SetPenWidth(int pixels);
int GetPenWidth();

// Maps layer coordinates (pixels at zoom 1 from the page's corner) to the window's pixels.
void SetWorldTransform(QWidget* window, const QTransform& transform);
QTransform GetWorldTransform(QWidget* window);
// Draws the window's markup through its world transform on top of the painter's own.
void Draw(QWidget* window, QPainter& painter);
// Offers a mouse or key event of the window to its layer; returns an Action. With enable false the layer
// only answers kNotTaken.
int HandleMessage(QWidget* window, QEvent* event, bool enable = true);

// The window's markup as bytes (empty when it has none); false only for a null window.
bool GetFileData(QWidget* window, QByteArray& data);
// Replaces the window's markup by the markup in data (empty data: none). Damaged data is refused: the
// layer is left empty and the result is false. The layer's undo history is kept, so that an undo of the
// page whose markup is loaded again still finds what it changed.
bool SetFileData(QWidget* window, const QByteArray& data);

void SelectAllMarkups(QWidget* window, bool select);
bool MarkupSelected(QWidget* window);
// Deletes the selected markups; true when something was deleted (an undoable action).
bool DeleteSelMarkup(QWidget* window);
bool HasMarkup(QWidget* window);
// Takes back the newest undoable action of the window's layer; false when there was none to take back.
bool Undo(QWidget* window);

// Opens the text of a comment for editing (double-click with the pointer); the hook gets the text to
// edit and returns false when the user cancelled. Null restores the default editor (an input dialog).
using CommentEditor = bool (*)(QWidget* parent, QString& text);
void SetCommentEditor(CommentEditor editor);

} // namespace Inkmark
