// Scanning a label for print problems: a print run that lays its pages out without drawing them.

#include "qvd32/label/CQVDLabel.h"
#include "qvd32/run/LabelRun.h"

bool CQVDLabel::Scan(const PrintOptions& o, const RefDevice& ref, bool forPrint, IPrintHost* host) {
    LabelRun run(*this, o, host, ref, forPrint);
    while (run.NextPage()) {
    }
    run.Finish(false); // a scan never writes serial numbers back
    if (o.scanResult) *o.scanResult = run.TakeScanInfo();
    return !run.IsCancelled();
}
