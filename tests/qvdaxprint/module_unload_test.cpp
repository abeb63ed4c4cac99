// The program unloads the module after every print: nothing the module leaves in the label or the options
// may point into the module's own memory.

#include "PrintModuleSupport.h"

#include "framework/core/printer_settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace printtest;

TEST(ModuleUnload, WhatThePrintLeftOutlivesTheModule) {
    QTemporaryDir dir;
    auto label = SheetLabel(SerialNumbers(5));
    SetPdfPrinter(*label, dir.filePath(QStringLiteral("unloaded.pdf")));
    label->SetPrinterName(QString(), QString::fromUtf16(fw::kPdfPrinterName), dir.filePath(QStringLiteral("u.pdf")));
    PrintOptions options = OptionsFor(*label, 2);
    std::unique_ptr<ScanLabelInfo> result;
    options.scanResult = &result;
    {
        PrintModule module;
        ASSERT_TRUE(module.IsLoaded()) << qPrintable(module.ErrorString());
        ASSERT_EQ(module.Print(*label, options, 0), 1);
    } // unloaded here

    QString driver, device, output;
    label->GetPrinterName(driver, device, output);
    EXPECT_EQ(driver, QStringLiteral("PDF"));
    EXPECT_EQ(device, QString::fromUtf16(fw::kPdfPrinterName));
    EXPECT_EQ(output, dir.filePath(QStringLiteral("u.pdf")));
    CQVDLabel copy(*label);
    QString copiedDriver, copiedDevice, copiedOutput;
    copy.GetPrinterName(copiedDriver, copiedDevice, copiedOutput);
    EXPECT_EQ(copiedDriver, driver);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetNumPages(), 1);
}
