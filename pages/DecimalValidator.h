// The validator of the number fields: a decimal number with '.' or ',' as the
// decimal mark, whatever the locale, so "45,5" is 45.5 and never 455 or 45.
// The field shows the number with '.', as files and reports write it.
#pragma once

#include <wx/valnum.h>

class DecimalValidator : public wxFloatingPointValidator<double>
{
public:
    // At most `decimals` decimals, shown without trailing zeros.
    DecimalValidator(int decimals, double* value);
    DecimalValidator(int decimals, double* value, double minimum, double maximum);

    wxObject* Clone() const override { return new DecimalValidator(*this); }
    bool TransferToWindow() override;
    // A text that is not such a number, or lies outside the range, is not
    // taken and the value keeps what it held.
    bool TransferFromWindow() override;

    // The number in a text: an optional minus, digits and at most one
    // decimal mark ('.' or ','); false for anything else.
    static bool Parse(const wxString& text, double& number);
    // value with at most `decimals` decimals and '.', trailing zeros dropped.
    static wxString Format(double value, int decimals);

private:
    bool IsCharOk(const wxString& val, int pos, wxChar ch) const override;
    wxString NormalizeString(const wxString& text) const override;

    int decimals_;
};
