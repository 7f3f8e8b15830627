// Every handler of the main window, in one place.

#include "ui/unit_rasterlot.h"

namespace rasterlot {

void TFormRasterlot::RadioGroupMmClick(TObject*) {}

void TFormRasterlot::EditMMKurzChange(TObject*) {}

void TFormRasterlot::EditMMLangChange(TObject*) {}

void TFormRasterlot::FormShow(TObject*) {}

void TFormRasterlot::RadioGroupPxClick(TObject*) {}

void TFormRasterlot::ButtonCMPxClick(TObject*) {}

void TFormRasterlot::EditPxLangChange(TObject*) {}

void TFormRasterlot::EditPxKurzChange(TObject*) {}

void TFormRasterlot::EditDpiChange(TObject*) {}

void TFormRasterlot::ButtonPxCmClick(TObject*) {}

void TFormRasterlot::BitBtn1Click(TObject*) {}

void TFormRasterlot::Image1Click(TObject*) {}

} // namespace rasterlot
