#pragma once
// What the options pages of the two-dimensional codes share: the comment printed with the symbol and its
// place, the right-angle rotation, quiet zones, and module sizes shown in whole mils while the engine keeps
// hundredths of a millimetre.

#include "properties/barcode/options/CBarCodeOptionsPage.h"
#include "qvd32/objects/C2DBarCode.h"

namespace twod {

inline CBarCodeOptionsPage::GetText Comment() {
    return [](const CBarCode& code) {
        QString text;
        static_cast<const C2DBarCode&>(code).GetComment(text, false);
        return text;
    };
}
inline CBarCodeOptionsPage::SetText SetComment() {
    return [](CBarCode& code, const QString& text) { static_cast<C2DBarCode&>(code).SetComment(text, false); };
}
inline CBarCodeOptionsPage::GetInt CommentBelow() {
    return [](const CBarCode& code) { return static_cast<const C2DBarCode&>(code).GetCommentBelow() != 0 ? 1 : 0; };
}
inline CBarCodeOptionsPage::SetInt SetCommentBelow() {
    return [](CBarCode& code, int below) { static_cast<C2DBarCode&>(code).SetCommentBelow(below, false); };
}
inline CBarCodeOptionsPage::GetInt QuietZones() {
    return [](const CBarCode& code) {
        return (static_cast<const C2DBarCode&>(code).flags & C2DBarCode::kQuietZones) != 0 ? 1 : 0;
    };
}
// A module size member in hundredths of a millimetre, as whole mils.
template <class T, class M> CBarCodeOptionsPage::GetInt ModuleMils(M T::*member) {
    return [member](const CBarCode& code) {
        return C2DBarCode::ModuleUnitsToMils(double(static_cast<const T&>(code).*member));
    };
}

} // namespace twod
