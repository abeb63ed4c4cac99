#pragma once
// The rich-text editor of the rich-text pages: a QTextEdit that the engine reads and fills as RTF (through
// the framework's RTF reader and writer) and that carries the formatting commands of the page's toolbar.
// A style toggle on a selection that is partly styled sets the style; on one that is styled throughout (or
// not at all) it flips it.

#include "framework/core/gdi.h"
#include "qvd32/objects/CRTFHelper.h"

#include <QTextCharFormat>
#include <QTextEdit>

#include <functional>
#include <optional>

class CAutoRichEditCtrl : public QTextEdit, public CRTFHelper {
    Q_OBJECT
public:
    static constexpr int kMaxFaceLength = 31;

    explicit CAutoRichEditCtrl(QWidget* parent = nullptr);

    void GetRTFText(QString& out) const override;
    void SetRTFText(const QString& rtf) override;
    void GetText(QString& out) const override;

    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    void ToggleStrikeOut();
    void ToggleSubscript();
    void ToggleSuperscript();
    void AlignLeft();
    void AlignCenter();
    void AlignRight();
    void ToggleBullets();
    void ChooseTextColor();
    void ChooseBackColor();
    void SetFontName(const QString& face);
    void SetFontSize(float points);
    void MoveCaretToEnd();

    // The colour last chosen with ChooseTextColor, if any.
    std::optional<fw::ColorRef> GetLastTextColor() const { return lastTextColor_; }

private:
    // Whether has() holds for every character of the selection (or the caret's format), for none, or for some.
    enum class Uniform { all, none, mixed };
    Uniform SelectionHas(const std::function<bool(const QTextCharFormat&)>& has) const;
    void ToggleEffect(const std::function<bool(const QTextCharFormat&)>& has,
                      const std::function<void(QTextCharFormat&, bool)>& set);
    void ApplyCharFormat(const QTextCharFormat& format);
    void SetAlignment(Qt::Alignment alignment);

    std::optional<fw::ColorRef> lastTextColor_;
};
