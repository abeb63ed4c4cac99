// Every symbology's sample data passes its data check with the default options.

#include "properties/CPropInterface.h"
#include "properties/barcode/BarCodeSampleData.h"
#include "qvd32/objects/CBarCode.h"

#include <gtest/gtest.h>

namespace {

// Asks each of the 15 symbologies' own CheckData about its sample text. A failed creation or cast
// stops the test, while a refused sample only reports its number and lets the loop reach the
// remaining symbologies.
TEST(BarCodeSampleData, EverySymbologyEncodesItsSample) {
    for (int symbology = 1; symbology <= 15; ++symbology) {
        std::unique_ptr<CLabelObj> made = CPropInterface::CreateBarCode(symbology, nullptr);
        auto* code = dynamic_cast<CBarCode*>(made.get());
        ASSERT_TRUE(code) << symbology;
        int error = -1, hint = -1;
        EXPECT_TRUE(code->CheckData(BarCodeSampleData(symbology), error, hint))
            << "symbology " << symbology << " error " << error;
    }
}

} // namespace
