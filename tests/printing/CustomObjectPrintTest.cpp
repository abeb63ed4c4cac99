// A custom object end to end: made in the running program from a group whose formula and merge/link field read
// objects outside the group (one of them only through another link), kept in components.qvp over a restart,
// dropped from the toolbox into another label whose own objects take the same ids, and printed by the program
// itself to a PDF file: both labels print the same values, read back with pdftotext.

#include "ProgramSandbox.h"

#include "tests/support/LabelWindow.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/pdf/PdfPages.h"

#include "app/AppAccessors.h"
#include "app/frame/CMainFrame.h"
#include "app/helpers/Units.h"
#include "app/toolbox/ToolboxDragData.h"
#include "document/CQuorviID32Doc.h"
#include "document/components/TComponents.h"
#include "framework/core/printer_settings.h"
#include "framework/ui/commands/router.h"
#include "framework/ui/docview/child_frame.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CText.h"
#include "view/CQuorviID32View.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QPageSize>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kCreateCustomObject = 333;
constexpr int kRowTwips = 360;

class CustomObjectPrint : public testsupport::ProgramTest {
protected:
    CQuorviID32View* ActiveView() const {
        fw::ChildFrame* child = CMainFrame::Instance()->MDIGetActive();
        return child ? dynamic_cast<CQuorviID32View*>(child->GetActiveView()) : nullptr;
    }

    // A 5 x 3 inch label printed to the PDF file pdf.
    static void PrepareLabel(CQuorviID32View& view, const QString& pdf) {
        CQuorviID32Doc& doc = *view.GetDocument();
        CQVDLabel& label = doc.GetLabel();
        testsupport::SetOneCellLayout(label, QSize(7200, 4320));
        fw::PrinterSettings settings;
        settings.printerName = QString::fromUtf16(fw::kPdfPrinterName);
        settings.pageSizeId = int(QPageSize::Letter);
        settings.paperSizeMm = QPageSize(QPageSize::Letter).size(QPageSize::Millimeter);
        settings.resolution = 300;
        label.SetPrinterName(QStringLiteral("PDF"), settings.printerName, pdf);
        label.SetDevMode(settings.ToBlob());
        // As when the label is opened: its printer, its place in the view.
        doc.LoadPrinterFromLabel();
        label.SetScreenPos(view.labelOrigin);
        view.UpdateScrollSizes();
    }

    // A text in row `row` of column x; its source's id.
    static int AddText(CQVDLabel& label, std::unique_ptr<CDataSource> source, int x, int row,
                       CLabelObj** made = nullptr) {
        auto text = std::make_unique<CText>();
        LogFont font = CText::MakeDefaultFont();
        font.height = -200;
        text->SetFont(font);
        text->SetPosition(x, -144 - row * kRowTwips);
        text->SetWordWrapWidth(7000); // each value on one line
        CText* raw = text.get();
        if (made) *made = raw;
        label.AddObject(std::move(text), std::move(source));
        return raw->GetDataSourceId();
    }

    static std::unique_ptr<CDataSource> Constant(const char* text) {
        auto constant = std::make_unique<CDataSource>();
        constant->SetData(QString::fromUtf8(text));
        constant->SetData(QString::fromUtf8(text), true);
        return constant;
    }

    static std::unique_ptr<CDataSource> Link(std::initializer_list<int> ids, const char* separator) {
        auto link = std::make_unique<CMultiSource>();
        link->Create();
        for (const int id : ids)
            link->AddField(id, QString::fromUtf8(separator), 0, CDataStripper());
        return link;
    }

    // Drops the custom object of that name from the toolbox at the client point, as the toolbox's drag does.
    static bool DropComponent(CQuorviID32View& view, const QString& name, QPoint client) {
        ToolboxMimeData data;
        data.setData(ToolboxDragData::kItemMimeType,
                     ToolboxDragData::WriteItem({ToolboxDragData::kComponentItemId, name}));
        QDragEnterEvent enter(client, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &enter);
        QDropEvent drop(QPointF(client), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &drop);
        return drop.isAccepted();
    }

    // The words the program prints for the label, sorted.
    QStringList PrintedWords(const QString& labelName, const QString& pdfName) {
        const printtest::ProgramResult run = sandbox.Run(work.path(), {labelName, QStringLiteral("/P1"), "/E"});
        EXPECT_TRUE(run.endedByItself);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        const std::optional<QByteArray> text = testsupport::RunTool("pdftotext", {work.filePath(pdfName), "-"});
        if (!text) return {QStringLiteral("<no PDF>")};
        QStringList words =
            QString::fromUtf8(*text).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        std::sort(words.begin(), words.end());
        return words;
    }

    printtest::ProgramSandbox sandbox;
    QDir work;
};

TEST_F(CustomObjectPrint, FormulasAndLinksPrintTheSameAfterARestartAndADropIntoAnotherLabel) {
    ASSERT_TRUE(sandbox.Prepare());
    work = QDir(sandbox.Work());

    // The first label: ALPHA7 is read only through the link "ALPHA7-BRAVO3", which the group's formula reads.
    ASSERT_TRUE(StartProgram());
    QCoreApplication::processEvents();
    CQuorviID32View* view = ActiveView();
    ASSERT_NE(view, nullptr);
    CQuorviID32Doc& first = *view->GetDocument();
    CQVDLabel& label = first.GetLabel();
    PrepareLabel(*view, work.filePath(QStringLiteral("first.pdf")));
    const int alpha = AddText(label, Constant("ALPHA7"), 4000, 0);
    CLabelObj* bravoText = nullptr;
    const int bravo = AddText(label, Constant("BRAVO3"), 144, 0, &bravoText);
    const int link = AddText(label, Link({alpha, bravo}, "-"), 4000, 1);
    auto formula = std::make_unique<CFormulaDS>();
    formula->SetExpression(QStringLiteral("{%1} + \"/\" + {%2}").arg(link).arg(bravo));
    formula->SetOperands({{link, QStringLiteral("Field%1").arg(link)}, {bravo, QStringLiteral("Field%1").arg(bravo)}});
    CLabelObj* formulaText = nullptr;
    const int formulaId = AddText(label, std::move(formula), 144, 2, &formulaText);
    CLabelObj* innerLinkText = nullptr;
    AddText(label, Link({bravo, formulaId}, "~"), 144, 3, &innerLinkText);
    label.UpdateMultiSources();
    label.UpdateFormulaSources();
    view->selection.SelectList({bravoText, formulaText, innerLinkText});
    view->OnEditGroup();
    ASSERT_EQ(view->selection.GetCount(), 1);
    ASSERT_TRUE(fw::CommandRouter::Instance().Execute(kCreateCustomObject));
    ASSERT_EQ(GetComponents()->GetCount(), 1);
    const QString name = GetComponents()->GetAt(0)->GetName();
    ASSERT_TRUE(first.OnSaveDocument(work.filePath(QStringLiteral("first.qvl"))));
    EndProgram();

    // After a restart the library comes from components.qvp; the second label's own texts take the ids the
    // custom object's sources had in the first one.
    ASSERT_TRUE(StartProgram());
    QCoreApplication::processEvents();
    view = ActiveView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(GetComponents()->FindByName(name), nullptr);
    CQuorviID32Doc& second = *view->GetDocument();
    PrepareLabel(*view, work.filePath(QStringLiteral("second.pdf")));
    for (int row = 4; row < 12; ++row)
        AddText(second.GetLabel(), Constant(QStringLiteral("OWN%1").arg(row).toUtf8().constData()), 144, row);
    // A tenth of an inch inside the page's corner, which lies at the view's label origin.
    fw::Point drop{view->labelOrigin.x() + 144, view->labelOrigin.y() - 144};
    TwipsToPixels(drop);
    const QPoint client = view->LabelToClient(QPoint(drop.x, drop.y));
    ASSERT_TRUE(view->rect().contains(client)) << client.x() << "," << client.y();
    ASSERT_TRUE(DropComponent(*view, name, client));
    ASSERT_EQ(view->undoStack.GetCount(), 1) << "one undo step";
    EXPECT_EQ(view->undoStack.GetTop()->GetDescription(), QStringLiteral("Add Component"));
    ASSERT_TRUE(second.OnSaveDocument(work.filePath(QStringLiteral("second.qvl"))));
    EndProgram();

    // Words sorted: "ALPHA7" (read only through the link), the link, the formula over it, "BRAVO3" and the
    // group's link over the formula.
    const std::string expected = "ALPHA7 ALPHA7-BRAVO3 ALPHA7-BRAVO3/BRAVO3 BRAVO3 BRAVO3~ALPHA7-BRAVO3/BRAVO3";
    const QStringList original = PrintedWords(QStringLiteral("first.qvl"), QStringLiteral("first.pdf"));
    EXPECT_EQ(original.join(u' ').toStdString(), expected);
    QStringList dropped = PrintedWords(QStringLiteral("second.qvl"), QStringLiteral("second.pdf"));
    // The second label's own texts, which took the ids the custom object's sources had.
    dropped.removeIf(
        [](const QString& word) { return QRegularExpression(QStringLiteral("^OWN\\d+$")).match(word).hasMatch(); });
    EXPECT_EQ(dropped.join(u' ').toStdString(), expected);
}

} // namespace
