#pragma once
// A preview of a text object: a copy of its own, drawn with a fixed sample or the data text given, from the
// window's top-left corner. A disabled preview (several objects edited) is left grey.

#include <QString>
#include <QWidget>

#include <memory>

class CText;

class CTextPreview : public QWidget {
    Q_OBJECT
public:
    explicit CTextPreview(QWidget* parent = nullptr);
    ~CTextPreview() override;

    // The preview's own text object (a copy of prototype when given, else a default text).
    void SetObject(const CText* prototype);
    CText& GetText() const { return *text_; }
    void SetData(const QString& data) { data_ = data; }
    const QString& GetData() const { return data_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<CText> text_;
    QString data_;
};
