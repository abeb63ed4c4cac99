#pragma once
// A window that shows how a text or bar-code object looks with the values being edited on a page or a
// wizard page. It draws its own duplicate of the object with the text of its own constant data source;
// the owner writes the values into the duplicate and the source (on the property sheet through
// CObjPropSheet::OnPreviewObject) and repaints. A text fills the window; a bar code is drawn at its own
// size, centred, and scaled down to 85 % of the window's height when it is taller than the window.

#include <QWidget>

#include <memory>

class CDataSource;
class CLabelObj;
class CQVDLabel;

class CDataObjPreview : public QWidget {
    Q_OBJECT
public:
    explicit CDataObjPreview(QWidget* parent = nullptr);
    ~CDataObjPreview() override;

    // Keeps a duplicate of object (bound to label's sources) in place of the former one.
    void SetObject(const CLabelObj* object, CQVDLabel* label);
    CLabelObj* GetObject() const { return object_.get(); }
    // The source whose text the preview draws.
    CDataSource* GetDataSource() const { return dataSource_.get(); }

    // The zoom of the last scaled painting (1 when the object fits the window's height).
    float GetLastScale() const { return lastScale_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintStretched(class QPainter& painter);
    void PaintScaled(class QPainter& painter);

    std::unique_ptr<CLabelObj> object_;
    std::unique_ptr<CDataSource> dataSource_;
    float lastScale_ = 1.0f;
};
