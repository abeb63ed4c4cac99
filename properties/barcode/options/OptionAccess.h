#pragma once
// Accessors of one engine option of a symbology class for the options pages: IntOf (member) reads a member of
// any integral width as an int, SetIntOf writes it back narrowed to the member's type; the float pair reads a
// double or float member as a float and writes it widened.

#include "properties/barcode/options/CBarCodeOptionsPage.h"
#include "qvd32/objects/CBarCode.h"

template <class T, class M> CBarCodeOptionsPage::GetInt IntOf(M T::*member) {
    return [member](const CBarCode& code) { return int(static_cast<const T&>(code).*member); };
}
template <class T, class M> CBarCodeOptionsPage::SetInt SetIntOf(M T::*member) {
    return [member](CBarCode& code, int value) { static_cast<T&>(code).*member = M(value); };
}
template <class T, class M> CBarCodeOptionsPage::GetFloat FloatOf(M T::*member) {
    return [member](const CBarCode& code) { return float(static_cast<const T&>(code).*member); };
}
template <class T, class M> CBarCodeOptionsPage::SetFloat SetFloatOf(M T::*member) {
    return [member](CBarCode& code, float value) { static_cast<T&>(code).*member = M(value); };
}
