#pragma once
// The page of the object property sheet that was last shown for each kind of object, so that the next
// sheet of that kind opens on it. The values are PropPageId codes.

class TLastPropPage {
public:
    // The Data page of each kind; shapes start on their Style page.
    static constexpr int kDefaultBarCodePage = 3;
    static constexpr int kDefaultTextPage = 9;
    static constexpr int kDefaultRichTextPage = 11;
    static constexpr int kDefaultShapePage = 13;
    static constexpr int kDefaultImagePage = 16;

    virtual ~TLastPropPage() = default;

    void SetBarCodePage(int id) { barCode_ = id; }
    int GetBarCodePage() const { return barCode_; }
    void SetTextPage(int id) { text_ = id; }
    int GetTextPage() const { return text_; }
    void SetRichTextPage(int id) { richText_ = id; }
    int GetRichTextPage() const { return richText_; }
    void SetShapePage(int id) { shape_ = id; }
    int GetShapePage() const { return shape_; }
    void SetImagePage(int id) { picture_ = id; }
    int GetImagePage() const { return picture_; }

private:
    int barCode_ = kDefaultBarCodePage;
    int text_ = kDefaultTextPage;
    int richText_ = kDefaultRichTextPage;
    int shape_ = kDefaultShapePage;
    int picture_ = kDefaultImagePage;
};
