/*
 * Builds the label that the undo tests change and compare. Make creates an object outside the
 * label, Add puts it in and gives it a source if it has data, and Group gathers objects that are
 * already there by their ids. The constructor therefore adds the pages first, then the members,
 * then the groups.
 */
#include "UndoSample.h"

#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/objects/CGroupedObject.h"

#include <vector>

namespace undotest {

UndoSample::UndoSample() {
    for (int i = 0; i < 5; ++i)
        label.AddPage();
    text = Add(kKindText, 100, -100, 0, "alpha");
    barcode = Add(quint16(kKindBarCode) | kCode128, 200, -1400, 0, "12345");
    rect = Add(quint16(kKindShape) | kShapeRectangle, 1500, -300, 0);
    line = Add(quint16(kKindShape) | kShapeLine, 300, -2000, 0);
    ellipse = Add(quint16(kKindShape) | kShapeEllipse, 900, -2100, 0);
    groupText = Add(kKindText, 600, -2600, 0, "in group");
    // The inner group is passed first because the nested ungrouping test takes the outer group's
    // first member to be it.
    innerGroup = Group({line, ellipse});
    group = Group({innerGroup, groupText});
    page1Text = Add(kKindText, 400, -400, 1, "page one");
    page2Rect = Add(quint16(kKindShape) | kShapeRoundedRectangle, 500, -500, 2);
    page5Text = Add(kKindText, 700, -700, 5, "page five");
}

std::unique_ptr<CLabelObj> UndoSample::Make(quint16 kind, int x, int y, int page) {
    std::unique_ptr<CLabelObj> obj = CObjectFactory::CreateLabelObj(kind);
    obj->SetPosition(x, y);
    obj->SetSize(720, -360);
    obj->SetPage(page);
    return obj;
}

int UndoSample::Add(quint16 kind, int x, int y, int page, const char* data) {
    std::unique_ptr<CLabelObj> obj = Make(kind, x, y, page);
    if (!data) return label.AddObject(std::move(obj));
    const int id = label.AddObject(std::move(obj), CObjectFactory::CreateDataSource(kSourceConstant));
    // The source is reached through the label by the new id, since obj was moved away above.
    label.GetDataSource(id)->SetData(QString::fromUtf8(data));
    return id;
}

int UndoSample::Group(std::initializer_list<int> ids) {
    std::vector<CLabelObj*> members;
    for (int id : ids)
        members.push_back(label.GetObject(id));
    auto group = std::make_unique<CGroupedObject>();
    group->Create(members, &label.GetLayout());
    group->SetPage(members.front()->GetPage());
    return label.AddObject(std::move(group), 0);
}

} // namespace undotest
