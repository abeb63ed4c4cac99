// The label view's document commands on a real label window: Description (a stored password removed), Set XML
// Data (a bounded, DTD-free read), Save as Template into the installation, Revert and Export to pictures.

#include "document/CLblDescDlg.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/commands/cmdui.h"
#include "framework/ui/docview/file_prompt.h"
#include "labelstock/sheet/CLayoutPg.h"
#include "labelstock/sheet/CLblPropSheet.h"
#include "labelstock/sheet/LabelPropertiesCommand.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CRectangle.h"
#include "tests/support/InstallationTest.h"
#include "tests/support/LabelWindow.h"
#include "view/CQuorviID32View.h"
#include "view/export/ExportPicture.h"
#include "view/undo/TUndoAdd.h"
#include "view/undo/TUndoOp.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <any>
#include <memory>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;

// Drives the document commands through the view's own handlers on a complete label window, with an
// installation folder supplied by the base fixture. A ModalScript has to exist before the handler
// is called: it plays the user in dialogs, answers message boxes and, through AnswerFile, stands
// in for the file prompt. After the handler returns, the tests compare label, document flag, undo
// stack and files on disk with what they set up. Many clear or set the modified flag first, so
// that its later value tells what the command did.
constexpr unsigned kXmlFormatError = 14;
constexpr unsigned kErrorSavingFile = 91892;

class DocumentCommandsTest : public testsupport::InstallationTest {
protected:
    // The window is created once the installation is in place, and TearDown goes the other way, so
    // the window never outlives the folder it was started with.
    void SetUp() override {
        InstallationTest::SetUp();
        window = std::make_unique<testsupport::LabelWindow>();
    }
    void TearDown() override {
        window.reset();
        InstallationTest::TearDown();
    }
    CQuorviID32View& View() const { return window->View(); }
    CQuorviID32Doc& Doc() const { return window->Doc(); }
    CQVDLabel& Label() const { return window->Label(); }
    // The file dialog answers with path and keeps what it was asked.
    void AnswerFile(ModalScript& script, const QString& path) {
        script.OnStep("file", [this, path](const std::any& request) -> std::any {
            asked = std::any_cast<fw::FilePromptRequest>(request);
            return path;
        });
    }
    // The file is closed when this returns, so a command reads it whole. It returns a value and
    // therefore uses EXPECT, since ASSERT works only in void functions.
    QString WriteFile(const char* name, const QByteArray& bytes) const {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    std::unique_ptr<testsupport::LabelWindow> window;
    fw::FilePromptRequest asked;
};

TEST_F(DocumentCommandsTest, DescriptionCanRemoveAStoredPasswordAndKeepTheOther) {
    Label().SetDescription("Old", "Ann", "EditSecret", "PrintSecret");
    // Setting up the description may count as a change; clearing the flag makes the last check
    // speak for the command alone.
    Doc().SetModifiedFlag(false);
    ModalScript script;
    script.On<CLblDescDlg>([](DialogDriver& d) {
        EXPECT_TRUE(d.Enabled(CLblDescDlg::IDC_REMOVE_EDIT_PASSWORD));
        d.SetCheck(CLblDescDlg::IDC_REMOVE_EDIT_PASSWORD, 1);
        // Removing a password and typing a new one exclude each other, so the box locks the field.
        EXPECT_FALSE(d.Enabled(CLblDescDlg::IDC_EDIT_PASSWORD));
        d.SetText(CLblDescDlg::IDC_AUTHOR, "Bob");
        return d.Press(fw::IDOK);
    });
    View().OnFileDescription();
    QString description, author, editPassword, printPassword;
    Label().GetDescription(description, author, editPassword, printPassword);
    EXPECT_EQ(author, "Bob");
    EXPECT_TRUE(editPassword.isEmpty());
    // The print password was not touched in the dialog and still has to be accepted.
    EXPECT_TRUE(Label().CheckPrintPassword("PrintSecret"));
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(DocumentCommandsTest, DescriptionOffersNoRemovalWithoutAStoredPasswordAndCancelKeepsAll) {
    Label().SetDescription("Old", "Ann", "", "");
    Doc().SetModifiedFlag(false);
    ModalScript script;
    script.On<CLblDescDlg>([](DialogDriver& d) {
        // With nothing stored there is nothing to remove, so both boxes are disabled.
        EXPECT_FALSE(d.Enabled(CLblDescDlg::IDC_REMOVE_EDIT_PASSWORD));
        EXPECT_FALSE(d.Enabled(CLblDescDlg::IDC_REMOVE_PRINT_PASSWORD));
        // The edit is made and then cancelled, so the author has to stay Ann and the document
        // unmodified.
        d.SetText(CLblDescDlg::IDC_AUTHOR, "Bob");
        return d.Press(fw::IDCANCEL);
    });
    View().OnFileDescription();
    QString description, author, editPassword, printPassword;
    Label().GetDescription(description, author, editPassword, printPassword);
    EXPECT_EQ(author, "Ann");
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(DocumentCommandsTest, SetXmlDataTakesAMergeFile) {
    const QString path = WriteFile("batch.xml", "<?xml version=\"1.0\"?><LabelData><Label quantity=\"3\">"
                                                "<Field name=\"Part\">A-1</Field></Label></LabelData>");
    ModalScript script;
    AnswerFile(script, path);
    View().OnFileSetXmlData();
    EXPECT_TRUE(asked.open);
    // One Label element gives one record, while the quantity of 3 is counted in the total and does
    // not multiply the record.
    ASSERT_EQ(Label().GetBatchData().Records().size(), 1u);
    EXPECT_EQ(Label().GetBatchData().TotalQuantity(), 3);
}

// A file the engine refuses, one with a document type (its entities could reach outside files), and one too
// large to be label data: message 14, and the label keeps the data it had.
TEST_F(DocumentCommandsTest, SetXmlDataRefusesForeignEntityLadenAndHugeFiles) {
    // Known data goes in first, so that a refusal can be told from a command that empties the
    // label.
    ASSERT_TRUE(Label().SetBatchXMLData("<LabelData><Label><Field name=\"Kept\">1</Field></Label></LabelData>"));
    // The root element is right and the filling is only spaces, so size is the one reason to
    // refuse this file. 17 * 1024 * 1024 is 17,825,792 bytes.
    const QByteArray huge = "<LabelData>" + QByteArray(17 * 1024 * 1024, ' ') + "</LabelData>";
    const QString files[] = {
        WriteFile("foreign.xml", "<Orders><Order/></Orders>"),
        WriteFile("entity.xml",
                  "<?xml version=\"1.0\"?><!DOCTYPE LabelData [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                  "<LabelData><Label><Field name=\"P\">&x;</Field></Label></LabelData>"),
        WriteFile("huge.xml", huge),
    };
    for (const QString& path : files) {
        // Each file gets a script of its own, so an answer prepared for one file cannot serve the
        // next.
        ModalScript script;
        AnswerFile(script, path);
        script.OnMessage(kXmlFormatError, fw::IDOK);
        View().OnFileSetXmlData();
        ASSERT_EQ(Label().GetBatchData().Records().size(), 1u) << path.toStdString();
        // The field name tells old data from new: the entity file has one record too, but its
        // field is called P.
        EXPECT_EQ(Label().GetBatchData().Records()[0].fields[0].first, "Kept");
    }
}

TEST_F(DocumentCommandsTest, SaveAsTemplateWritesIntoTheTemplateFolderAndLeavesTheDocumentAsItWas) {
    // The folder has to exist, because canonicalFilePath gives an empty text for a path that does
    // not.
    QDir(install).mkpath("Template");
    Doc().SetModifiedFlag(true);
    const QString pathBefore = Doc().GetPathName();
    const QString typed = QDir(install).filePath("Template/Shelf.OVT"); // an upper-case extension gets ".ovt"
    ModalScript script;
    AnswerFile(script, typed);
    View().OnFileSaveAsTemplate();
    EXPECT_FALSE(asked.open);
    // Both paths are made canonical, so symbolic links or a different spelling of the same folder
    // do not matter.
    EXPECT_EQ(QFileInfo(asked.initialPath).canonicalFilePath(), QFileInfo(install + "/Template").canonicalFilePath());
    // The typed ending .OVT is not taken as the template extension, so the file is called
    // Shelf.OVT.ovt.
    ASSERT_TRUE(QFile::exists(typed + ".ovt"));
    EXPECT_TRUE(Doc().IsModified()); // its own file was not saved
    // Had the command taken over the new path, a later plain save would write the label into the
    // template.
    EXPECT_EQ(Doc().GetPathName(), pathBefore);

    // The template opens as a label with the same objects.
    testsupport::LabelWindow reopened(QSize(420, 300), {});
    ASSERT_TRUE(reopened.Doc().OnOpenDocument(typed + ".ovt"));
    EXPECT_EQ(reopened.Label().GetAllLabelObjs().size(), Label().GetAllLabelObjs().size());
}

TEST_F(DocumentCommandsTest, RevertReloadsTheFileAndForgetsSelectionAndUndo) {
    const QString path = dir.filePath("shelf.qvl");
    // Revert needs a file to go back to, so the label is saved and the document is given that path
    // before anything changes.
    ASSERT_TRUE(Doc().OnSaveDocument(path));
    Doc().SetPathName(path, false);
    const size_t saved = Label().GetAllLabelObjs().size();
    // Asks the view to update a menu item for this command number without running the command. The
    // answer is the enabled state a user would see in the menu.
    const auto revertEnabled = [this] {
        fw::CmdUI ui(32774, fw::CmdUI::Kind::Menu);
        View().OnCmdMsg(32774, &ui, {});
        return ui.enabled();
    };
    // An added object, selected and undoable, and the layer changed.
    auto rectangle = std::make_unique<CRectangle>();
    // The new object is last in the list, which is why back() selects it below; its id goes into
    // the undo step.
    const int id = Label().AddObject(std::move(rectangle));
    View().undoStack.Push(std::make_unique<TUndoAdd>(id, QStringLiteral("Add")));
    View().selection.Select(Label().GetAllLabelObjs().back());
    View().currentLayer = 3;
    Doc().SetModifiedFlag(true);
    EXPECT_TRUE(revertEnabled());

    View().OnFileRevert();
    EXPECT_EQ(Label().GetAllLabelObjs().size(), saved);
    // Selection and undo step both refer to the rectangle, which the saved file does not have. If
    // they were kept, the next undo or edit would look for an object that is gone.
    EXPECT_TRUE(View().selection.IsEmpty());
    EXPECT_TRUE(View().undoStack.IsEmpty());
    EXPECT_EQ(View().currentLayer, 0);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_FALSE(revertEnabled()); // nothing left to revert
}

// The label's properties are edited unrotated, recorded as one step, and the label keeps its angle.
TEST_F(DocumentCommandsTest, LabelPropertiesOfARotatedLabelEditTheUprightLayoutAsOneStep) {
    // The angle and the turned page size are noted before the command, because both have to be the
    // same afterwards.
    Doc().RotateLabel(true);
    const float angle = Doc().GetRotation();
    ASSERT_NE(angle, 0.0f);
    const QSize rotatedPage = Label().GetLayout().GetPageSize();
    ModalScript script;
    script.On<CLblPropSheet>([](DialogDriver& d) {
        // The width and height fields belong to the layout page and not to the sheet around it, so
        // they need a driver of their own.
        DialogDriver layout(d.Dialog<CLblPropSheet>().LayoutPage());
        // The small label is 2 inches wide and 1 high when upright.
        EXPECT_GT(layout.Text(CLayoutPg::IDC_PAGE_WIDTH).toDouble(),
                  layout.Text(CLayoutPg::IDC_PAGE_HEIGHT).toDouble());
        return d.Press(fw::IDOK);
    });
    ASSERT_EQ(RunLabelProperties(View()), fw::IDOK);
    EXPECT_EQ(Doc().GetRotation(), angle);
    EXPECT_EQ(Label().GetLayout().GetPageSize(), rotatedPage);
    // Turning the label upright and back must not show up in the undo stack; one undo takes back
    // the whole edit.
    ASSERT_EQ(View().undoStack.GetCount(), 1);
    EXPECT_EQ(View().undoStack.GetTop()->GetDescription(), "Label Formatting");
    EXPECT_TRUE(Doc().IsModified());
}

// The typed and written names differ only when no extension is given: out becomes out.png, while
// out.JPG keeps its capitals.
struct ExportCase {
    const char* typed;
    const char* written;
    const char* format; // what QImageReader finds in the file
};

// The base fixture is already a googletest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ExportTest : public DocumentCommandsTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(ExportTest, TheSelectionBecomesAPictureOfTheNamedFormat) {
    const ExportCase c = GetParam();
    // Export works on the selection, so every object is selected first.
    View().selection.SelectList(Label().GetAllLabelObjs());
    ModalScript script;
    AnswerFile(script, dir.filePath(QString::fromLatin1(c.typed)));
    View().OnFileExport();
    const QString written = dir.filePath(QString::fromLatin1(c.written));
    ASSERT_TRUE(QFile::exists(written)) << c.written;
    QImageReader reader(written);
    EXPECT_EQ(reader.format(), QByteArray(c.format));
    // Decoding the picture goes further than the format name: a file with a good header and broken
    // content would give a null image.
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 10);
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportTest,
                         ::testing::Values(ExportCase{"out.png", "out.png", "png"},
                                           ExportCase{"out.JPG", "out.JPG", "jpeg"},
                                           ExportCase{"out.bmp", "out.bmp", "bmp"},
                                           ExportCase{"out.svg", "out.svg", "svg"},
                                           ExportCase{"out", "out.png", "png"}));

TEST_F(DocumentCommandsTest, ExportIntoAFolderThatCannotBeWrittenSaysSoAndACancelSaysNothing) {
    View().selection.SelectList(Label().GetAllLabelObjs());
    {
        ModalScript script;
        AnswerFile(script, dir.filePath("missing/folder/out.png"));
        script.OnMessage(kErrorSavingFile, fw::IDOK);
        View().OnFileExport();
    }
    // The missing folders are not created on the way, and no partial file is left.
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/folder/out.png")));
    // No message is prepared here, since a cancelled prompt should not bring one up. The export
    // function is called directly because its result, 2 for a cancel, is what is checked.
    ModalScript cancelled;
    AnswerFile(cancelled, QString());
    EXPECT_EQ(SaveExportedPicture(&View(), View().selection.GetObjects(), Label()), 2);
}

} // namespace
