/*
 * Defines the destructor out of line, giving the vtable one home.
 */
#include "proofread/IProofreader.h"

IProofreader::~IProofreader() = default;
