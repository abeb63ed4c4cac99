#pragma once
// Check characters the engine computes itself (those zint does not offer, and the HIBC link).

#include <QString>

namespace barcode {

// Code 39 / HIBC modulo 43 check character; '\0' when a character is not in the Code 39 set.
QChar Mod43(const QString& data);
// USS modulo 10 (weights 3,1 from the right): interleaved 2 of 5, UPC/EAN style.
int Mod10Uss(const QString& digits);
// OPCC modulo 10 (weights 1,2 from the right with digit sums, as Luhn).
int Mod10Opcc(const QString& digits);
// Modulo 11 "Peso" (weights 2..7 from the right, repeating); 10 and 11 map to 0.
int Mod11Peso(const QString& digits);
// Codabar modulo 10 used by library systems (CLSI): weights 2,1 from the right with digit sums.
int Mod10Clsi(const QString& digits);
// MSI ISBN variant: modulo 11 with weights 2..10 from the right; 10 when it gives "X".
int Mod11Isbn(const QString& digits);
// MSI modulo 10 (Luhn on the digits).
int Mod10Msi(const QString& digits);

} // namespace barcode
