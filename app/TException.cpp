#include "app/TException.h"

// Out of line so that the types' run-time information lives in one place.
TException::~TException() = default;
TBarCodeDataException::~TBarCodeDataException() = default;
