// Drops onto the offscreen label view through synthetic drag events, as the toolbox's drags deliver them: each
// kind lands at the drop point (label twips) at 50%, 100% and 200% as one undo step; a cancelled editor leaves
// the label as it was; damaged or foreign payloads are refused with a message; a print-only label takes none.

#include "tests/support/LabelWindow.h"
#include "tests/support/ServicesTest.h"

#include "app/helpers/Units.h"
#include "app/toolbox/ToolboxDragData.h"
#include "app/toolbox/ToolboxStringIds.h"
#include "document/CQuorviID32Doc.h"
#include "document/clipboard/ClipboardPayload.h"
#include "document/components/TComponents.h"
#include "framework/ids.h"
#include "framework/testing/message_script.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/commands/popup_menu.h"
#include "properties/CObjPropSheet.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/label/CLabelLayout.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/LabelTree.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CDataObject.h"
#include "view/CQuorviID32View.h"
#include "wizards/barcode/TBarCodeWizard.h"
#include "wizards/text/TTextWizard.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>

#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;

// Where a drop must land, in drawing twips: one inch right of and half an inch below the page's corner (the
// page starts at the view's label origin).
const QPoint kDropTarget{1440 + 1440, -1440 - 720};

// Sends synthetic drag-enter and drop events to an offscreen label view and compares the label,
// the selection and the undo stack before and after. A test wraps a payload with ToolboxData,
// turns the page target into a client point with ClientOf and hands both to Drop, which reports
// whether the view accepted. Dialogs and popups open while the drop is being handled, so their
// answers must be registered on ms beforehand. PageCorner reads the landing place back in the same
// page twips as kDropTarget.
class ToolboxDropTest : public testsupport::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Drops look custom objects up by name through this callback, so it hands out the
        // fixture's own collection, which the tests fill.
        services.components = [this] { return &components; };
        // Wizards are off by default so that a drop runs straight through; a test that wants one
        // sets this to 1 itself.
        prefs.enableWizards = 0;
    }

    CQuorviID32View& View() { return window.View(); }
    CQVDLabel& Label() { return window.Label(); }

    // The client point of a page point in twips at the view's zoom.
    QPoint ClientOf(QPoint twips) {
        // TwipsToPixels converts in place, and LabelToClient then uses the view's current state,
        // so a point must be computed after the zoom is set, not kept across a change.
        fw::Point pixels{twips.x(), twips.y()};
        TwipsToPixels(pixels);
        return View().LabelToClient(QPoint(pixels.x, pixels.y));
    }

    static QMimeData* ToolboxData(const QString& format, const QByteArray& bytes) {
        // The class matters as well as the format: the view takes the toolbox's keys from a
        // ToolboxMimeData but refuses them in a plain QMimeData. The caller gets a raw pointer,
        // which Drop takes over.
        auto* data = new ToolboxMimeData;
        data->setData(format, bytes);
        return data;
    }

    // Offers the data as a drag would and drops it; whether the view took it.
    bool Drop(QMimeData* data, QPoint client) {
        // The events only borrow the pointer, so the data has to live until both are handled. The
        // drop is sent even if the enter was refused, so the result speaks for the drop itself.
        std::unique_ptr<QMimeData> owned(data);
        QDragEnterEvent enter(client, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&View(), &enter);
        QDropEvent drop(QPointF(client), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&View(), &drop);
        return drop.isAccepted();
    }

    // The page position of an object's upper-left corner, in twips.
    QPoint PageCorner(const CLabelObj& object) {
        TwRect box = object.GetBoundingBox();
        // Drawing y grows upward, so the upper-left corner is the smallest x with the largest y.
        // Taking min and max keeps this true when a box has its edges swapped. GetObjScrCoord then
        // turns the corner into a page position in place.
        QPoint corner(std::min(box.left, box.right), std::max(box.top, box.bottom));
        Label().GetLayout().GetObjScrCoord(object.GetLabel(), corner);
        return corner;
    }

    // Comparing two of these lists checks which objects stand on the label and in what order,
    // which a bare count would miss.
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (const CLabelObj* object : Label().GetAllLabelObjs())
            ids.push_back(object->GetID());
        return ids;
    }

    // Members are destroyed in reverse order, so the collection outlives the window whose drops
    // search it.
    TComponents components;
    testsupport::LabelWindow window{QSize(900, 700)};
    fw::test::ModalScript ms;
};

TEST_F(ToolboxDropTest, EachKindLandsAtTheDropPointAsOneStepAtEveryZoom) {
    // A custom object of two objects of the small label.
    {
        const std::vector<CLabelObj*> all = Label().GetAllLabelObjs();
        // The small label must hold at least two objects, or begin() + 2 would run past the end.
        const std::vector<CLabelObj*> two(all.begin(), all.begin() + 2);
        components.Add(std::make_unique<TComponent>(QStringLiteral("Pair"), Label(), two));
    }
    // One registration covers all nine drops. It is optional because the rectangle and the custom
    // object open no property sheet.
    ms.On<CObjPropSheet>([](DialogDriver& d) { return d.Press(fw::IDOK); }).Optional();
    const struct {
        const char* what;
        QString format;
        QByteArray payload;
        // How many objects the label gains: the custom object counts as 2, as it was made from two
        // objects.
        int added;
        bool editor; // the object's property sheet opens
    } kinds[] = {
        {"rectangle", ToolboxDragData::kItemMimeType, ToolboxDragData::WriteItem({32824, {}}), 1, false},
        {"Code 128 symbology", ToolboxDragData::kSymbologyMimeType, ToolboxDragData::WriteSymbology(5), 1, true},
        {"custom object", ToolboxDragData::kItemMimeType,
         ToolboxDragData::WriteItem({ToolboxDragData::kComponentItemId, QStringLiteral("Pair")}), 2, false},
    };
    for (const float zoom : {0.5f, 1.0f, 2.0f}) {
        // The zoom is a plain field, so the scroll sizes have to be updated after it is set and
        // the position put back to the origin before ClientOf is asked for a point.
        View().zoom = zoom;
        View().UpdateScrollSizes();
        View().ScrollToPosition(QPoint(0, 0));
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(kind.what) + " at zoom " + std::to_string(zoom));
            const std::vector<int> before = Ids();
            // Counted anew in each round, so the check for one more step doesn't depend on what
            // earlier rounds left on the stack.
            const int steps = View().undoStack.GetCount();
            ASSERT_TRUE(Drop(ToolboxData(kind.format, kind.payload), ClientOf(kDropTarget)));
            EXPECT_EQ(View().undoStack.GetCount(), steps + 1) << "one undo step";
            EXPECT_EQ(int(Ids().size()), int(before.size()) + kind.added);
            EXPECT_TRUE(window.Doc().IsModified());
            // The new objects' common upper-left corner is the drop point, within a screen pixel.
            QPoint corner(INT_MAX, INT_MIN);
            // A drop leaves its new objects selected, so the selection tells which ones to
            // measure. Corners at (2880, -2500) and (3200, -2160) would combine to (2880, -2160),
            // the corner of both together.
            for (const CLabelObj* object : View().selection.GetObjects()) {
                const QPoint c = PageCorner(*object);
                corner = QPoint(std::min(corner.x(), c.x()), std::max(corner.y(), c.y()));
            }
            // A pixel is 1440 / 96 = 15 twips at 100%, 30 at 50% and 7.5 at 200%. Rounded up, with
            // 2 twips to spare, the tolerances are 17, 32 and 10.
            const int tolerance = int(std::ceil(1440.0 / 96.0 / zoom)) + 2;
            EXPECT_NEAR(corner.x(), kDropTarget.x(), tolerance);
            EXPECT_NEAR(corner.y(), kDropTarget.y(), tolerance);
            // Undoing here also gives the next kind and zoom the same label to start from.
            View().OnEditUndo();
            EXPECT_EQ(Ids(), before) << "undo takes the whole drop back";
        }
    }
}

TEST_F(ToolboxDropTest, InAnnotationModeACustomGroupIsDissolvedIntoItsMembers) {
    // A custom object holding one group of the small label's text and bar code.
    std::vector<CLabelObj*> dataObjects;
    for (CLabelObj* object : Label().GetAllLabelObjs())
        if (dynamic_cast<CDataObject*>(object)) dataObjects.push_back(object);
    // The member count expected after the drop rests on this number.
    ASSERT_EQ(dataObjects.size(), 2u);
    View().selection.SelectList(dataObjects);
    View().OnEditGroup();
    ASSERT_EQ(View().selection.GetCount(), 1);
    // The custom object has to be made while the group is still selected. The grouping is then
    // undone and the stack cleared, so the single step counted later can only be the drop's.
    components.Add(std::make_unique<TComponent>(QStringLiteral("Group"), Label(), View().selection.GetObjects()));
    View().OnEditUndo();
    View().undoStack.Clear();

    // The layer set here is the one the dropped members must report below; annotation mode is on
    // for the drop alone.
    window.Doc().SetAnnotationLayerId(1);
    View().annotationMode = true;
    const std::vector<int> before = Ids();
    ASSERT_TRUE(Drop(ToolboxData(ToolboxDragData::kItemMimeType,
                                 ToolboxDragData::WriteItem({ToolboxDragData::kComponentItemId, "Group"})),
                     ClientOf(kDropTarget)));
    View().annotationMode = false;
    ASSERT_EQ(View().undoStack.GetCount(), 1);
    EXPECT_EQ(View().undoStack.GetTop()->GetDescription(), QStringLiteral("Add Component"));
    ASSERT_EQ(Ids().size(), before.size() + 2) << "two members on their own, no group";
    for (const CLabelObj* object : View().selection.GetObjects()) {
        EXPECT_FALSE(LabelTree::IsGroup(*object));
        EXPECT_EQ(object->GetLayerID(), 1);
        EXPECT_EQ(object->GetReplication(), 1);
        const CDataSource* source = Label().GetDataSource(object);
        ASSERT_NE(source, nullptr) << "each member keeps a source of its own";
        EXPECT_FALSE(source->GetData().isEmpty());
    }
    View().OnEditUndo();
    EXPECT_EQ(Ids(), before);
}

TEST_F(ToolboxDropTest, SymbologyDropRunsTheWizardAndACancelLeavesTheLabelAsItWas) {
    prefs.enableWizards = 1;
    const std::vector<int> before = Ids();
    ms.On<TBarCodeWizard>([](DialogDriver& d) { return d.Press(fw::IDCANCEL); });
    EXPECT_FALSE(Drop(ToolboxData(ToolboxDragData::kSymbologyMimeType, ToolboxDragData::WriteSymbology(0x20005)),
                      ClientOf(kDropTarget)));
    EXPECT_EQ(Ids(), before);
    EXPECT_TRUE(View().undoStack.IsEmpty());
    EXPECT_TRUE(View().selection.IsEmpty());

    ms.On<TBarCodeWizard>([](DialogDriver& d) {
        // Finish may not be enabled on the first page, so the handler moves on until it is. The
        // limit of ten pages keeps a wizard that never enables it from looping forever.
        for (int page = 0; page < 10 && !d.Enabled(fw::ID_WIZFINISH); ++page)
            d.Click(fw::ID_WIZNEXT);
        return d.Press(fw::ID_WIZFINISH);
    });
    ASSERT_TRUE(Drop(ToolboxData(ToolboxDragData::kSymbologyMimeType, ToolboxDragData::WriteSymbology(0x20005)),
                     ClientOf(kDropTarget)));
    ASSERT_EQ(View().undoStack.GetCount(), 1);
    EXPECT_EQ(View().undoStack.GetTop()->GetDescription(), QStringLiteral("Add Bar Code"));
    const auto* code = dynamic_cast<const CCode128*>(View().selection.GetFirst());
    ASSERT_NE(code, nullptr);
    // The key 0x20005 is 2 * 65536 + 5: the low part 5 selects Code 128 and the upper part 2
    // arrives here as the type.
    EXPECT_EQ(code->type, 2) << "HIBC";
    EXPECT_EQ(code->secondary, 0);
    EXPECT_NE(Label().GetDataSource(code), nullptr) << "a constant source of its own";
}

TEST_F(ToolboxDropTest, FieldsBecomeObjectsOneInchApartAsOneStep) {
    // Builds a popup answer. The std::any holds an int because the parameter is one.
    auto answer = [](int command) { return [command](const std::any&) -> std::any { return command; }; };
    const std::vector<ToolboxDragData::Field> fields = {
        {"Orders", "customers", "name"}, {"Orders", "customers", "city"}, {"Orders", "customers", "zip"}};
    const std::vector<int> before = Ids();
    ms.OnStep(std::string(fw::kPopupMenuStep), answer(111));
    ASSERT_TRUE(Drop(ToolboxData(ToolboxDragData::kFieldsMimeType, ToolboxDragData::WriteFields(fields)),
                     ClientOf(kDropTarget)));
    ASSERT_EQ(View().undoStack.GetCount(), 1);
    EXPECT_EQ(View().undoStack.GetTop()->GetDescription(), QStringLiteral("Add Label Fields"));
    ASSERT_EQ(View().selection.GetCount(), 3);
    // The selection keeps the order of the dragged fields, so one index serves both. The expected
    // heights are -2160, -3600 and -5040 twips.
    for (int i = 0; i < 3; ++i) {
        const CLabelObj* object = View().selection.GetObjects()[size_t(i)];
        const auto* source = dynamic_cast<const CDBSource*>(Label().GetDataSource(object));
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->GetDataField(), fields[size_t(i)].field);
        EXPECT_EQ(source->GetDataSourceName(), QStringLiteral("Orders"));
        EXPECT_EQ(source->GetTable(), QStringLiteral("customers"));
        EXPECT_NEAR(PageCorner(*object).y(), kDropTarget.y() - 1440 * i, 30) << "one inch apart";
    }
    View().OnEditUndo();
    EXPECT_EQ(Ids(), before);

    // A dismissed popup drops nothing; a single field with wizards on runs the wizard, whose cancel leaves
    // nothing behind.
    ms.OnStep(std::string(fw::kPopupMenuStep), answer(0));
    EXPECT_FALSE(Drop(ToolboxData(ToolboxDragData::kFieldsMimeType, ToolboxDragData::WriteFields(fields)),
                      ClientOf(kDropTarget)));
    prefs.enableWizards = 1;
    ms.OnStep(std::string(fw::kPopupMenuStep), answer(111));
    ms.On<TTextWizard>([](DialogDriver& d) { return d.Press(fw::IDCANCEL); });
    EXPECT_FALSE(Drop(ToolboxData(ToolboxDragData::kFieldsMimeType, ToolboxDragData::WriteFields({fields[0]})),
                      ClientOf(kDropTarget)));
    // The list taken at the start still applies, since the undo removed the three objects and
    // neither refused drop added one.
    EXPECT_EQ(Ids(), before);
    EXPECT_TRUE(View().undoStack.IsEmpty());
}

TEST_F(ToolboxDropTest, DamagedForeignAndPrintOnlyDropsAreRefused) {
    const std::vector<int> before = Ids();
    // Damaged toolbox payloads: a message, nothing added.
    for (const QByteArray& bytes : {QByteArray("32827"), QByteArray("39043\n"), QByteArray("\xff\xfe")}) {
        // A script of its own for each payload means that every damaged one must raise the
        // message; a refused drop alone wouldn't show that the user was told.
        fw::test::MessageScript messages;
        messages.Expect(kIdpDragDataDamaged);
        EXPECT_FALSE(Drop(ToolboxData(ToolboxDragData::kItemMimeType, bytes), ClientOf(kDropTarget)));
        EXPECT_EQ(messages.PendingExpectations(), 0u);
    }
    // The toolbox's keys from another program are not offered at all.
    {
        // The key is the same rectangle that lands in the first test, so the plain QMimeData is
        // what gets it refused.
        auto* foreign = new QMimeData;
        foreign->setData(ToolboxDragData::kItemMimeType, ToolboxDragData::WriteItem({32824, {}}));
        EXPECT_FALSE(Drop(foreign, ClientOf(kDropTarget)));
    }
    // Label objects from another copy of the program, damaged: a message.
    {
        fw::test::MessageScript messages;
        messages.Expect(kIdpDragDataDamaged);
        // Label objects are accepted from a plain QMimeData, unlike toolbox keys, so these bytes
        // are read and the damage is reported.
        auto* foreign = new QMimeData;
        foreign->setData(ClipboardPayload::kMimeType, QByteArray("not a payload"));
        EXPECT_FALSE(Drop(foreign, ClientOf(kDropTarget)));
    }
    // A label opened with its printing password only takes nothing.
    window.Doc().SetRestrictedAccess(true);
    // This comes last because the restriction stays on the document and would refuse the earlier
    // drops too. The key is sound, so only the access can be the reason.
    EXPECT_FALSE(Drop(ToolboxData(ToolboxDragData::kItemMimeType, ToolboxDragData::WriteItem({32824, {}})),
                      ClientOf(kDropTarget)));
    EXPECT_EQ(Ids(), before);
    EXPECT_TRUE(View().undoStack.IsEmpty());
}

TEST_F(ToolboxDropTest, LabelObjectsOfAnotherCopyArriveAtTheDropPoint) {
    CQVDLabel copied;
    CQVDLabel referenced;
    auto text = CObjectFactory::CreateLabelObj(kKindText);
    // The position is well away from the origin, so an object that kept this offset from the drop
    // point would miss it by 300 twips, far beyond the tolerance of 20 below.
    text->SetPosition(300, -300, false);
    auto source = CObjectFactory::CreateDataSource(kSourceConstant);
    source->SetData(QStringLiteral("elsewhere"));
    copied.AddObject(std::move(text), std::move(source));
    auto* foreign = new QMimeData;
    foreign->setData(ClipboardPayload::kMimeType, ClipboardPayload::Write("other", copied, referenced));
    const size_t before = Ids().size();
    ASSERT_TRUE(Drop(foreign, ClientOf(kDropTarget)));
    EXPECT_EQ(Ids().size(), before + 1);
    EXPECT_EQ(View().undoStack.GetCount(), 1);
    ASSERT_EQ(View().selection.GetCount(), 1);
    // The text proves that the data source travelled with its object and was not replaced by a new
    // one.
    EXPECT_EQ(Label().GetDataSource(View().selection.GetFirst())->GetData(), QStringLiteral("elsewhere"));
    const QPoint corner = PageCorner(*View().selection.GetFirst());
    EXPECT_NEAR(corner.x(), kDropTarget.x(), 20);
    EXPECT_NEAR(corner.y(), kDropTarget.y(), 20);
}

} // namespace
