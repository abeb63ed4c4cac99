#pragma once
// The off-screen surface that the label view and the page strip paint into before copying to the screen,
// so no paint draws on the window directly. It lives from one paint to the next and is only re-made on a
// size change.

#include <QImage>
#include <QPoint>

class QPainter;

class CDoubleBuffer {
public:
    CDoubleBuffer() = default;
    ~CDoubleBuffer();
    CDoubleBuffer(const CDoubleBuffer&) = delete;
    CDoubleBuffer& operator=(const CDoubleBuffer&) = delete;

    // False when already created (the old image stays) or when the image cannot be made.
    bool Create(int width, int height);
    // Only when created: a new image of the new size (contents undefined until the next paint).
    void Resize(int width, int height);
    // Only when created: frees the image.
    void Release();
    // Only when created: copies the whole image to the target's device origin, whatever its transform.
    void Blit(QPainter& target) const;

    // The image to draw into, or null when not created.
    QImage* GetMemDC() { return created_ ? &image_ : nullptr; }
    const QImage* GetMemDC() const { return created_ ? &image_ : nullptr; }
    bool IsCreated() const { return created_; }

private:
    static QImage MakeImage(int width, int height);

    bool created_ = false;
    QImage image_;
};
