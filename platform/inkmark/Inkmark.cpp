/*
 * Keeps the process-wide author, tool, pen and editor hook together with a map from window to
 * markup layer, and forwards each window call to the layer found there. Calls that may change a
 * layer create it when it is missing; queries and drawing look it up without creating one and fall
 * back to an empty answer. The current tool is handed to the layer with each event. All of it
 * shares one static state without locking, so calls belong on the GUI thread.
 */
#include "inkmark/Inkmark.h"

#include "inkmark/CommentEditor.h"
#include "inkmark/MarkupLayer.h"

#include <QInputDialog>
#include <QObject>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace Inkmark {

namespace {

struct State {
    QString name;
    QString initials;
    int tool = kNoTool;
    QColor penColour{Qt::red};
    int penWidth = 2;
    CommentEditor editor = nullptr;
    // Layers are held by pointer, so a MarkupLayer keeps its address when the map rehashes.
    std::unordered_map<QWidget*, std::unique_ptr<MarkupLayer>> layers;
};

State& Current() {
    static State state;
    return state;
}

// The window's layer, made on first use; it goes when the window is destroyed.
MarkupLayer* LayerOf(QWidget* window) {
    // A null window must not become a key; callers turn the null result into false or no action.
    if (!window) return nullptr;
    auto& layers = Current().layers;
    auto it = layers.find(window);
    if (it != layers.end()) return it->second.get();
    it = layers.emplace(window, std::make_unique<MarkupLayer>()).first;
    // Connected only on the creating path, hence once per layer. The pointer serves purely as a
    // key here, and erasing it keeps a later widget at the same address from inheriting the old
    // markup.
    QObject::connect(window, &QObject::destroyed, [window] { Current().layers.erase(window); });
    return it->second.get();
}

// Asking does not make a layer: a window without one has no markup.
const MarkupLayer* ExistingLayer(QWidget* window) {
    const auto& layers = Current().layers;
    const auto it = layers.find(window);
    return it == layers.end() ? nullptr : it->second.get();
}

} // namespace

bool EditCommentText(QWidget* parent, QString& text) {
    if (CommentEditor editor = Current().editor) return editor(parent, text);
    bool ok = false;
    const QString edited = QInputDialog::getMultiLineText(parent, QObject::tr("Comment"), QString(), text, &ok);
    if (ok) text = edited;
    return ok;
}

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

void SetPenColor(const QColor& colour) {
    // An invalid colour is ignored and the previous one stays.
    if (colour.isValid()) Current().penColour = colour;
}

QColor GetPenColor() {
    return Current().penColour;
}

void SetPenWidth(int pixels) {
    // A width of 0 or -3 becomes 1.
    Current().penWidth = std::max(pixels, 1);
}

int GetPenWidth() {
    return Current().penWidth;
}

void SetCommentEditor(CommentEditor editor) {
    Current().editor = editor;
}

void SetWorldTransform(QWidget* window, const QTransform& transform) {
    if (MarkupLayer* layer = LayerOf(window)) layer->SetTransform(transform);
}

QTransform GetWorldTransform(QWidget* window) {
    const MarkupLayer* layer = ExistingLayer(window);
    return layer ? layer->GetTransform() : QTransform();
}

void Draw(QWidget* window, QPainter& painter) {
    if (const MarkupLayer* layer = ExistingLayer(window)) layer->Draw(painter);
}

int HandleMessage(QWidget* window, QEvent* event, bool enable) {
    // Tested before LayerOf, so a disabled offer creates no layer.
    if (!enable || !window) return kNotTaken;
    return LayerOf(window)->HandleEvent(window, event, Current().tool);
}

bool GetFileData(QWidget* window, QByteArray& data) {
    // Cleared first, so neither a null window nor one without a layer leaves the caller's old
    // bytes behind.
    data.clear();
    if (!window) return false;
    if (const MarkupLayer* layer = ExistingLayer(window)) data = layer->GetFileData();
    return true;
}

bool SetFileData(QWidget* window, const QByteArray& data) {
    MarkupLayer* layer = LayerOf(window);
    return layer && layer->SetFileData(data);
}

void SelectAllMarkups(QWidget* window, bool select) {
    if (MarkupLayer* layer = LayerOf(window)) layer->SelectAll(select);
}

bool MarkupSelected(QWidget* window) {
    const MarkupLayer* layer = ExistingLayer(window);
    return layer && layer->AnySelected();
}

bool DeleteSelMarkup(QWidget* window) {
    MarkupLayer* layer = LayerOf(window);
    return layer && layer->DeleteSelected();
}

bool HasMarkup(QWidget* window) {
    const MarkupLayer* layer = ExistingLayer(window);
    return layer && layer->HasMarkup();
}

bool Undo(QWidget* window) {
    MarkupLayer* layer = LayerOf(window);
    return layer && layer->Undo();
}

} // namespace Inkmark
