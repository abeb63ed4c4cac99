#pragma once
// One group of the toolbox: a caption button that folds the group's content in and out.

#include <QWidget>

class QToolButton;

class TToolboxGroup : public QWidget {
    Q_OBJECT
public:
    TToolboxGroup(int id, const QString& caption, QWidget* content, QWidget* parent = nullptr);

    int GetId() const { return id_; }
    QWidget* GetContent() const { return content_; }
    bool IsExpanded() const;
    void SetExpanded(bool expanded);
    // A disabled group keeps its caption visible, greyed, and folds nothing in or out.
    void SetGroupEnabled(bool enabled);
    bool IsGroupEnabled() const { return enabled_; }
    // Lets the caption fold the group (the bar-code group is the one whose content can be folded away).
    void SetExpandable(bool expandable) { expandable_ = expandable; }
    QToolButton* GetCaptionButton() const { return caption_; }

private:
    int id_;
    QToolButton* caption_;
    QWidget* content_;
    bool enabled_ = true;
    bool expandable_ = true;
};
