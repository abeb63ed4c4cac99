#pragma once
// A label layout from a library file that turns each of the stock's annotation records into engine objects
// (outlines, lines, ellipses, composite shapes, texts) and copies them into a label, where they stand on the
// annotation layer, marked as annotations and repeated on every label.

#include "qvd32/label/CLabelLayout.h"

#include <memory>
#include <vector>

class CDataSource;
class CLabelObj;
class CQVDLabel;
class CText;

class CAnnotationLayout : public CLabelLayout {
public:
    CAnnotationLayout();
    CAnnotationLayout(const CAnnotationLayout&) = delete;
    CAnnotationLayout& operator=(const CAnnotationLayout&) = delete;
    ~CAnnotationLayout() override;

    // Keeps the record (the base's list, so that the layout saves again) and builds its objects; kinds above
    // 5 add no object.
    void AddAnnotation(const tagLabelAnnotations* rec, const QString& text) override;

    // Replaces the label's annotation objects by copies of this layout's; the layout keeps its own.
    void CopyToLabel(CQVDLabel& label) const;
    // Removes the objects marked as annotations (and their sources) from the label.
    static void RemoveAnnotations(CQVDLabel& label);

    const std::vector<std::unique_ptr<CLabelObj>>& ShapeObjects() const { return shapeObjects; }
    const std::vector<std::unique_ptr<CText>>& TextObjects() const { return textObjects; }

private:
    void CreateRectangle(const tagLabelAnnotations& rec);
    void CreateLine(const tagLabelAnnotations& rec);
    void CreateEllipse(const tagLabelAnnotations& rec);
    // Two end shapes (ellipses or rectangles) a third of the width wide joined by a bar.
    void CreateComposite(const tagLabelAnnotations& rec, bool ovalEnds);
    void CreateText(const tagLabelAnnotations& rec, const QString& text);

    std::vector<std::unique_ptr<CLabelObj>> shapeObjects;
    std::vector<std::unique_ptr<CText>> textObjects;
    std::vector<std::unique_ptr<CDataSource>> textSources;
};
