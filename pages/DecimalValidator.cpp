#include "pages/DecimalValidator.h"

#include <wx/textentry.h>

#include <cmath>
#include <limits>

namespace {

bool IsMark(wxUniChar c)
{
    return c == '.' || c == ',';
}

} // namespace

DecimalValidator::DecimalValidator(int decimals, double* value)
    : DecimalValidator(decimals, value, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max())
{
}

DecimalValidator::DecimalValidator(int decimals, double* value, double minimum, double maximum)
    : wxFloatingPointValidator<double>(decimals, value, wxNUM_VAL_NO_TRAILING_ZEROES), decimals_(decimals)
{
    SetRange(minimum, maximum);
}

bool DecimalValidator::Parse(const wxString& text, double& number)
{
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    wxString plain;
    bool digit = false, mark = false;
    for (size_t i = 0; i < trimmed.length(); ++i) {
        const wxUniChar c = trimmed[i];
        if (c >= '0' && c <= '9') {
            digit = true;
            plain += c;
        } else if (IsMark(c) && !mark) {
            mark = true;
            plain += '.';
        } else if (c == '-' && i == 0) {
            plain += c;
        } else {
            return false;
        }
    }
    // wxString::ToCDouble reads with '.' in every locale; hex, "inf" and
    // "nan" never get this far.
    double value = 0;
    if (!digit || !plain.ToCDouble(&value) || !std::isfinite(value))
        return false;
    number = value;
    return true;
}

wxString DecimalValidator::Format(double value, int decimals)
{
    wxString text = wxString::FromCDouble(value == 0 ? 0.0 : value, decimals);
    if (text.Contains(".")) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.EndsWith("."))
            text.RemoveLast();
    }
    return text == "-0" ? wxString("0") : text;
}

bool DecimalValidator::TransferToWindow()
{
    if (!m_value)
        return true;
    wxTextEntry* const field = GetTextEntry();
    if (!field)
        return false;
    field->SetValue(Format(*m_value, decimals_));
    return true;
}

bool DecimalValidator::TransferFromWindow()
{
    if (!m_value)
        return true;
    wxTextEntry* const field = GetTextEntry();
    double number = 0;
    if (!field || !Parse(field->GetValue(), number) || !IsInRange(number))
        return false;
    *m_value = number;
    return true;
}

bool DecimalValidator::IsCharOk(const wxString& val, int pos, wxChar ch) const
{
    const size_t mark = val.find_first_of(".,");
    const size_t at = static_cast<size_t>(pos);
    if (IsMark(ch))
        // One mark, after any minus sign, leaving no more decimals than allowed.
        return mark == wxString::npos && !(at == 0 && val.StartsWith("-"))
               && val.length() - at <= static_cast<size_t>(decimals_);
    if (ch < '0' || ch > '9')
        return false;
    return mark == wxString::npos || at <= mark || val.length() - mark - 1 < static_cast<size_t>(decimals_);
}

wxString DecimalValidator::NormalizeString(const wxString& text) const
{
    double number = 0;
    return Parse(text, number) ? Format(number, decimals_) : text;
}
