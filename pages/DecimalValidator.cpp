#include "pages/DecimalValidator.h"

#include "pages/TypedNumber.h"

#include <wx/log.h>
#include <wx/textentry.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <limits>

wxBEGIN_EVENT_TABLE(DecimalValidator, wxFloatingPointValidator<double>)
    EVT_KEY_DOWN(DecimalValidator::OnKeyDown)
    EVT_CHAR(DecimalValidator::OnChar)
wxEND_EVENT_TABLE()

namespace {

// Numbers this large are written with thousands.
constexpr double GroupedFrom = 1000;

} // namespace

DecimalValidator::DecimalValidator(int decimals, double* value)
    : DecimalValidator(decimals, value, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max())
{
}

DecimalValidator::DecimalValidator(int decimals, double* value, double minimum, double maximum)
    : wxFloatingPointValidator<double>(decimals, value, wxNUM_VAL_NO_TRAILING_ZEROES),
      decimals_(decimals),
      thousands_(maximum >= GroupedFrom || minimum <= -GroupedFrom)
{
    SetRange(minimum, maximum);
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
    reported_.clear();
    return true;
}

bool DecimalValidator::TransferFromWindow()
{
    if (!m_value)
        return true;
    wxTextEntry* const field = GetTextEntry();
    if (!field)
        return false;
    const wxString text = field->GetValue();
    const TypedNumber number = ReadTypedNumber(text, {thousands_, LocaleGroupingMark()});
    if (number.kind == TypedNumber::Kind::Number) {
        if (!IsInRange(number.value))
            return false;
        *m_value = number.value;
        return true;
    }
    if (number.kind != TypedNumber::Kind::Empty && text != reported_) {
        reported_ = text;
        if (number.kind == TypedNumber::Kind::Ambiguous)
            wxLogMessage("\"%s\" can be read as %s or as %s: please type the number you mean.\n", text,
                         Format(number.value, decimals_), Format(number.other, decimals_));
        else
            wxLogMessage("\"%s\" is not a number: please type a number.\n", text);
    }
    return false;
}

void DecimalValidator::OnKeyDown(wxKeyEvent& event)
{
    if (wxTextEntry* const field = GetTextEntry()) {
        keyDown_.text = field->GetValue();
        field->GetSelection(&keyDown_.from, &keyDown_.to);
    }
    event.Skip();
}

void DecimalValidator::OnChar(wxKeyEvent& event)
{
    const int ch = event.GetUnicodeKey();
    wxTextEntry* const field = GetTextEntry();
    charOk_ = true;
    if (!field || event.AltDown() || event.ControlDown() || ch == WXK_NONE || ch < WXK_SPACE || ch == WXK_DELETE) {
        event.Skip();
        return;
    }
    // The text the character would make, in place of any selected text.
    wxString text = field->GetValue();
    long from = 0, to = 0;
    field->GetSelection(&from, &to);
    text.erase(from, to - from);
    text.insert(from, 1, wxUniChar(ch));
    charOk_ = (ch != '-' || GetMin() < 0) && CanBecomeTypedNumber(text, {thousands_, LocaleGroupingMark()}, decimals_);
    if (charOk_) {
        event.Skip(); // the base class asks IsCharOk, then the field takes the character
        return;
    }
    if (!IsSilent())
        wxBell();
    Restore(keyDown_, field->GetValue());
}

void DecimalValidator::Restore(const FieldState& state, const wxString& after)
{
    if (state.text == after)
        return;
    // GTK is still inserting the refused character: put the text back after it.
    wxWeakRef<wxWindow> window(GetWindow());
    window->CallAfter([window, state, after] {
        auto* field = window ? dynamic_cast<wxTextEntry*>(window.get()) : nullptr;
        if (!field || field->GetValue() != after)
            return;
        field->ChangeValue(state.text);
        field->SetSelection(state.from, state.to);
    });
}

bool DecimalValidator::IsCharOk(const wxString&, int, wxChar) const
{
    return charOk_;
}

wxString DecimalValidator::NormalizeString(const wxString& text) const
{
    const TypedNumber number = ReadTypedNumber(text, {thousands_, LocaleGroupingMark()});
    return number.kind == TypedNumber::Kind::Number ? Format(number.value, decimals_) : text;
}
