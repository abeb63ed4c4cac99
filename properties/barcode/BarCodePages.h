#pragma once
// The pages a sheet of bar codes shows, in tab order, and the options page of one symbology.

#include <vector>

class CLabelObj;
class CPropInterface;

// The pages before the Name and Location page (Data, Dimensions, ...), each new and unowned; dpi is the
// printer resolution the density figures are given for.
std::vector<CPropInterface*> CreateBarCodeLeadingPages(const std::vector<CLabelObj*>& objects, bool annotationMode,
                                                       int dpi);
// Whether a bar code is two-dimensional (PDF417, MaxiCode, Data Matrix, Aztec).
bool IsTwoDimensionalBarCode(const CLabelObj* object);
// The options page of the symbology every object shares; null when they differ or it has none.
CPropInterface* CreateBarCodeOptionsPage(const std::vector<CLabelObj*>& objects);
CPropInterface* CreateBarCodeOptionsPage(int symbology);
// After a symbology change: the Dimensions and Human Readable pages follow the kind of the new objects.
void UpdateBarCodePages(const std::vector<CPropInterface*>& pages, const std::vector<CLabelObj*>& objects);
// A new Shape page, for a sheet whose bar codes became one-dimensional.
CPropInterface* CreateBarCodeShapePage();
