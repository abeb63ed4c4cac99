// The picture Data page on real labels and real picture files: a file chosen with "Locate ..." reaches the
// picture only at OK and the undo step gives the old one back, Cancel leaves the label byte-identical after
// locating and switching kinds, a file that cannot be read is refused (when chosen and when it went before
// OK), and several pictures keep their data sources.

#include "tests/support/LabelFixture.h"

#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/docview/file_prompt.h"
#include "properties/CObjPropSheet.h"
#include "properties/data/CDataTypeList.h"
#include "properties/picture/CImageDataPage.h"
#include "qvd32/objects/CImage.h"
#include "view/selection/TSelectList.h"
#include "view/undo/TUndoStack.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <functional>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;
using testsupport::Capture;
using testsupport::LabelState;

// Number of the message that refuses an unreadable picture file. A test that provokes it registers
// an answer first.
constexpr unsigned kUnreadablePictureMessage = 92000;

// Gives each test two real picture files in a temporary folder and a label to put them on.
// OpenSheet runs the modal sheet with a callback as the user, AnswerLocate stands in for the file
// dialog, and label states captured before and after show what was written.
class PictureDataPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works with paths
        // in a folder that was not created.
        ASSERT_TRUE(folder.isValid());
        redPath = WritePicture(QStringLiteral("red.png"), Qt::red, QSize(8, 8));
        // The two pictures differ in both colour and size, so one can't pass for the other.
        bluePath = WritePicture(QStringLiteral("blue.png"), Qt::blue, QSize(16, 4));
    }
    QString WritePicture(const QString& name, Qt::GlobalColor colour, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // The path goes in twice: as the constant data of the picture's data source and, through
    // SetImage, as the file the picture loads. Both have to agree at the start, because the tests
    // compare them separately after OK.
    CImage* AddPicture(const QString& path) {
        auto* picture = testsupport::Add<CImage>(label, kKindPicture, testsupport::Constant(path));
        EXPECT_TRUE(picture->SetImage(path));
        return picture;
    }
    // Answers the file dialog of "Locate ..." with answer.
    void AnswerLocate(const QString& answer) {
        // The answer is captured by value because the step runs later, when Locate is clicked and
        // the parameter no longer exists.
        ms.OnStep("file", [answer](const std::any& request) -> std::any {
            EXPECT_TRUE(std::any_cast<fw::FilePromptRequest>(request).open);
            return answer;
        });
    }
    // Expects the Data page at index 0 and activates it before the callback gets its driver. The
    // handler is registered first, since Properties doesn't return until the sheet has ended.
    int OpenSheet(const std::function<int(CImageDataPage&, DialogDriver& page, DialogDriver& sheet)>& user) {
        ms.On<CObjPropSheet>([&](DialogDriver& d) {
            auto* page = dynamic_cast<CImageDataPage*>(d.Dialog<CObjPropSheet>().GetPage(0));
            EXPECT_TRUE(page);
            if (!page) return d.Press(fw::IDCANCEL);
            EXPECT_TRUE(d.Dialog<CObjPropSheet>().SetActivePage(0));
            DialogDriver pageDriver(*page);
            return user(*page, pageDriver, d);
        });
        return selection.Properties(label, 96, &undo, false, false, 0, 0, nullptr);
    }
    QString DataOf(const CLabelObj* object) const { return label.GetDataSource(object)->GetData(); }
    // Decodes the PNG bytes held in the picture itself, not the file on disk. The test pictures
    // have a single colour, so the corner pixel stands for the whole.
    static QColor EmbeddedColour(const CImage& picture) {
        return QImage::fromData(picture.GetEmbeddedData(), "png").pixelColor(0, 0);
    }

    // Members are destroyed in reverse order, so the folder and its files outlast the label and
    // everything else declared after it.
    QTemporaryDir folder;
    QString redPath;
    QString bluePath;
    CQVDLabel label;
    TSelectList selection;
    TUndoStack undo;
    ModalScript ms;
};

TEST_F(PictureDataPageTest, ALocatedFileReachesThePictureAtOkAndUndoGivesTheOldOneBack) {
    CImage* picture = AddPicture(redPath);
    selection.Select(picture);
    const LabelState before = Capture(label);
    AnswerLocate(bluePath);
    const int result = OpenSheet([&](CImageDataPage& data, DialogDriver& page, DialogDriver& sheet) {
        EXPECT_EQ(page.Text(CImageDataPage::IDC_VALUE), redPath);
        EXPECT_EQ(data.kind, kSourceConstant);
        EXPECT_TRUE(page.Enabled(CImageDataPage::IDC_LOCATE));
        EXPECT_TRUE(page.Enabled(CImageDataPage::IDC_DATA_TYPE));
        EXPECT_FALSE(page.Enabled(CImageDataPage::IDC_UPDATE_ON_OPEN)); // a constant picture is not updated
        page.Click(CImageDataPage::IDC_LOCATE);
        EXPECT_EQ(page.Text(CImageDataPage::IDC_VALUE), bluePath);
        // The page already shows the blue path, but the label's captured state must still equal
        // the one with the red picture.
        EXPECT_EQ(Capture(label), before); // nothing before OK
        return sheet.Press(fw::IDOK);
    });
    EXPECT_EQ(result, fw::IDOK);
    // Fetched again from the label instead of using the earlier pointer, so the checks look at
    // whatever object the label holds after OK.
    const auto* edited = dynamic_cast<const CImage*>(label.GetAllLabelObjs().front());
    ASSERT_TRUE(edited);
    EXPECT_EQ(DataOf(edited), bluePath);
    EXPECT_EQ(edited->GetPath(), bluePath);
    // Path and data alone would not show that the file was read; the embedded pixel has to be blue
    // as well.
    EXPECT_EQ(EmbeddedColour(*edited), QColor(Qt::blue));
    ASSERT_EQ(undo.GetCount(), 1);
    // One step has to take back the data source, the path and the embedded picture together.
    undo.Pop()->Undo(label);
    EXPECT_EQ(Capture(label), before);
}

TEST_F(PictureDataPageTest, OkWithoutAChangeAndCancelAfterLocatingAndSwitchingKindsLeaveTheLabelAsItWas) {
    CImage* picture = AddPicture(redPath);
    selection.Select(picture);
    const LabelState before = Capture(label);
    // Kept separately to show that Cancel brings back a source with the same ID, not merely one
    // with equal data.
    const int sourceId = label.GetDataSource(picture)->GetID();
    EXPECT_EQ(OpenSheet([&](CImageDataPage&, DialogDriver&, DialogDriver& sheet) { return sheet.Press(fw::IDOK); }),
              fw::IDOK);
    EXPECT_EQ(Capture(label), before);
    // Removes whatever the first OK left behind, so the empty stack at the end speaks for Cancel
    // alone.
    undo.Clear();

    AnswerLocate(bluePath);
    const int result = OpenSheet([&](CImageDataPage& data, DialogDriver& page, DialogDriver& sheet) {
        page.Click(CImageDataPage::IDC_LOCATE);
        page.SetCheck(CImageDataPage::IDC_PROMPT, 1);
        page.SelectItemData(CImageDataPage::IDC_DATA_TYPE, int(kSourceDatabase));
        EXPECT_EQ(data.kind, kSourceDatabase);
        // Unlike a located file, a new kind reaches the label's data source while the sheet is
        // still open. Cancel therefore has a real change to take back, which the comparison below
        // relies on.
        EXPECT_EQ(label.GetDataSource(picture)->GetKind(), kSourceDatabase);
        EXPECT_FALSE(page.Enabled(CImageDataPage::IDC_LOCATE));
        EXPECT_FALSE(page.Enabled(CImageDataPage::IDC_DROP_DB_DATA));
        EXPECT_TRUE(page.Enabled(CImageDataPage::IDC_UPDATE_ON_OPEN));
        page.SelectItemData(CImageDataPage::IDC_DATA_TYPE, int(kSourceFormula));
        // Of the kinds tried here only the database offers updating on open; the constant and the
        // formula leave the box disabled.
        EXPECT_FALSE(page.Enabled(CImageDataPage::IDC_UPDATE_ON_OPEN));
        return sheet.Press(fw::IDCANCEL);
    });
    // A cancelled sheet makes Properties return 0, not IDCANCEL.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Capture(label), before);
    EXPECT_EQ(label.GetDataSource(picture)->GetID(), sourceId);
    EXPECT_TRUE(undo.IsEmpty());
}

TEST_F(PictureDataPageTest, AFileThatCannotBeReadIsRefusedWhenChosenAndWhenItWentBeforeOk) {
    CImage* picture = AddPicture(redPath);
    selection.Select(picture);
    const LabelState before = Capture(label);
    const QString notAPicture = folder.filePath(QStringLiteral("notes.png"));
    {
        QFile file(notAPicture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // This file exists and has a picture's extension but no picture content, so it fails at
        // decoding, while missing.png fails at opening.
        file.write("not a picture");
    }
    const QString vanishing = WritePicture(QStringLiteral("gone.png"), Qt::green, QSize(4, 4));
    ms.OnMessage(kUnreadablePictureMessage, fw::IDOK);
    for (const QString& chosen : {folder.filePath(QStringLiteral("missing.png")), notAPicture}) {
        AnswerLocate(chosen);
        EXPECT_EQ(OpenSheet([&](CImageDataPage& data, DialogDriver& page, DialogDriver& sheet) {
                      page.Click(CImageDataPage::IDC_LOCATE);
                      EXPECT_EQ(page.Text(CImageDataPage::IDC_VALUE), redPath) << chosen.toStdString();
                      // A refused file leaves the page as if Locate had never been clicked: the
                      // old path stays and nothing is marked as located, so the following OK has
                      // no picture to write.
                      EXPECT_FALSE(data.located);
                      return sheet.Press(fw::IDOK);
                  }),
                  fw::IDOK);
        EXPECT_EQ(Capture(label), before) << chosen.toStdString();
    }
    // The two refusals above have already been recorded, so the last part counts from here and
    // expects exactly one message more.
    const size_t shownBefore = ms.MessageIds().size();
    undo.Clear();
    AnswerLocate(vanishing);
    EXPECT_EQ(OpenSheet([&](CImageDataPage&, DialogDriver& page, DialogDriver& sheet) {
                  page.Click(CImageDataPage::IDC_LOCATE);
                  EXPECT_EQ(page.Text(CImageDataPage::IDC_VALUE), vanishing);
                  // The file passed the check when it was chosen and goes away afterwards, so only
                  // a second read at OK can notice it.
                  EXPECT_TRUE(QFile::remove(vanishing));
                  // Click is used instead of Press because this OK must not end the sheet; the
                  // Press after it does.
                  sheet.Click(fw::IDOK);
                  EXPECT_FALSE(sheet.IsEnded()); // the sheet stays open on the page
                  return sheet.Press(fw::IDCANCEL);
              }),
              0);
    EXPECT_EQ(ms.MessageIds().size(), shownBefore + 1);
    EXPECT_EQ(Capture(label), before);
    EXPECT_TRUE(undo.IsEmpty());
}

TEST_F(PictureDataPageTest, SeveralPicturesKeepTheirDataAndTheAnnotationListOffersConstantOnly) {
    CImage* red = AddPicture(redPath);
    CImage* blue = AddPicture(bluePath);
    selection.SelectList({red, blue});
    const LabelState before = Capture(label);
    EXPECT_EQ(OpenSheet([&](CImageDataPage&, DialogDriver& page, DialogDriver& sheet) {
                  EXPECT_EQ(page.Text(CImageDataPage::IDC_VALUE), QString());
                  // With two different paths there is no common value to show or edit, so the
                  // field is empty and these four controls are disabled.
                  for (int id : {CImageDataPage::IDC_VALUE, CImageDataPage::IDC_DATA_TYPE, CImageDataPage::IDC_LOCATE,
                                 CImageDataPage::IDC_PROMPT})
                      EXPECT_FALSE(page.Enabled(id)) << id;
                  return sheet.Press(fw::IDOK);
              }),
              fw::IDOK);
    EXPECT_EQ(Capture(label), before);

    // The kinds each mode offers.
    for (const auto& [annotation, kinds] : {std::pair{false, 4}, std::pair{true, 1}}) {
        CImageDataPage page(annotation);
        page.Init({red}, &label, false);
        // The page is used here without a sheet, so the test itself calls Init with the objects
        // and then Activate before it looks at the list.
        page.Activate();
        const auto* list = page.Item<CDataTypeList>(CImageDataPage::IDC_DATA_TYPE);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->count(), kinds) << annotation;
    }
}

TEST_F(PictureDataPageTest, LocateOpensWhereThePictureLiesBesideTheLabel) {
    label.SetDocumentFolder(folder.path());
    const struct {
        QString stored;
        // A bare file name is looked up in the label's folder, a full path is used as it stands,
        // and an empty one opens the folder itself.
        QString opensAt;
    } cases[] = {{QStringLiteral("red.png"), redPath}, {redPath, redPath}, {QString(), folder.path()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        CImage* picture = testsupport::Add<CImage>(label, kKindPicture, testsupport::Constant(c.stored));
        selection.Select(picture);
        QString opened;
        // Registered anew in each round, because the handler refers to that round's own variable.
        // It notes where the dialog would open and answers with no file.
        ms.OnStep("file", [&opened](const std::any& request) -> std::any {
            opened = std::any_cast<fw::FilePromptRequest>(request).initialPath;
            return QString();
        });
        OpenSheet([&](CImageDataPage&, DialogDriver& page, DialogDriver& sheet) {
            page.Click(CImageDataPage::IDC_LOCATE);
            return sheet.Press(fw::IDCANCEL);
        });
        EXPECT_EQ(opened, c.opensAt);
    }
}

} // namespace
