// The scan over the engine's own bar codes and pictures (no test doubles): invalid data, bars too narrow
// for the printer and missing picture files. Each case first asks the object itself, so that a scan that
// finds nothing is told apart from an object whose own check stopped judging the case.

#include "RunTestSupport.h"

#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/run/ScanInvalidBarCodeError.h"
#include "qvd32/run/ScanLabelInfo.h"
#include "qvd32/run/ScanLowResBarCodeError.h"

#include <gtest/gtest.h>

using namespace runtest;

namespace {

std::unique_ptr<ScanLabelInfo> ScanOne(CQVDLabel& label, const RefDevice& ref) {
    std::unique_ptr<ScanLabelInfo> info;
    PrintOptions o = Options(1);
    o.scanResult = &info;
    EXPECT_TRUE(label.Scan(o, ref, false));
    return info;
}

std::unique_ptr<CCode39> Code39() {
    auto bc = std::make_unique<CCode39>();
    bc->SetPosition(288, -288);
    return bc;
}

} // namespace

TEST(RealObjectScan, Code39RejectsLowercase) {
    CBarCode::SetAutoFitBarCodeData(false);
    auto bc = Code39();
    int err = 0, hint = 0;
    ASSERT_FALSE(bc->CheckData(QStringLiteral("abc"), err, hint)) << "the bar code accepts any data";
    CQVDLabel label;
    SetGrid(label, 1, 1);
    label.AddObject(std::move(bc), Constant("abc"));
    const auto info = ScanOne(label, Printer());
    ASSERT_TRUE(info);
    const auto errors = info->GetErrors(0);
    ASSERT_FALSE(errors.empty());
    const auto* e = dynamic_cast<ScanInvalidBarCodeError*>(errors[0]);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetDataSpecCode(), hint);
}

TEST(RealObjectScan, Code39TooNarrowForThePrinter) {
    auto bc = Code39();
    bc->density = 3; // mils: one dot at 300 dpi is 3.3 mils
    bc->densityFormat = CBarCode::kMils;
    const CBarCode::PrintedResolution r = bc->GetPrintedResolution(QStringLiteral("ABC"), 300);
    ASSERT_GT(r.narrowMm, 0) << "the bar code does not measure printed widths";
    CQVDLabel label;
    SetGrid(label, 1, 1);
    label.AddObject(std::move(bc), Constant("ABC"));
    const auto info = ScanOne(label, Printer(300));
    ASSERT_TRUE(info);
    const auto errors = info->GetErrors(0);
    ASSERT_EQ(errors.size(), 1u);
    const auto* e = dynamic_cast<ScanLowResBarCodeError*>(errors[0]);
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(e->GetResolution(), r.narrowMm, 1e-9);
    EXPECT_LT(e->GetResolution() / 0.0254, 10.0);
}

TEST(RealObjectScan, WideCode39IsReadable) {
    auto bc = Code39();
    bc->density = 20;
    bc->densityFormat = CBarCode::kMils;
    CQVDLabel label;
    SetGrid(label, 1, 1);
    label.AddObject(std::move(bc), Constant("ABC"));
    const auto info = ScanOne(label, Printer(300));
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->HasErrors());
}

TEST(RealObjectScan, MissingPictureFile) {
    auto image = std::make_unique<CImage>();
    image->SetBoundingBox({288, -288, 1440, -1440});
    const QString missing = QStringLiteral("/nonexistent/folder/picture.png");
    ASSERT_FALSE(image->IsPictureReadable(&missing)) << "the picture does not check its file";
    CQVDLabel label;
    SetGrid(label, 1, 1);
    label.AddObject(std::move(image), Constant(missing));
    const auto info = ScanOne(label, Printer());
    ASSERT_TRUE(info);
    const auto errors = info->GetErrors(0);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0]->GetErrCode(), kScanInvalidPicture);
    EXPECT_EQ(dynamic_cast<ScanObjError*>(errors[0])->GetObjData(), missing);
}
