#pragma once
// Data that a new bar code of each symbology can encode with its default options, so that a bar code made
// with a tool shows a symbol until the user gives it its own data.

#include <QString>

QString BarCodeSampleData(int symbology);
