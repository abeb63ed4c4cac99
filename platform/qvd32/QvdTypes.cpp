#include "qvd32/QvdTypes.h"
