// The validator of the number fields: a decimal number as TypedNumber reads
// it, with '.' or ',' as the decimal mark whatever the locale, so "45,5" is
// 45.5 and never 455 or 45; a field whose range reaches 1000 also takes
// thousands grouped as the program shows them ("16,999.827") or as the
// locale writes them. The field shows the number with '.' and no grouping,
// as files and reports write it.
#pragma once

#include "pages/TypedNumber.h"

#include <wx/valnum.h>

class wxClipboardTextEvent;

class DecimalValidator : public wxFloatingPointValidator<double>
{
public:
    // At most `decimals` decimals, shown without trailing zeros.
    DecimalValidator(int decimals, double* value);
    DecimalValidator(int decimals, double* value, double minimum, double maximum);

    wxObject* Clone() const override { return new DecimalValidator(*this); }
    bool TransferToWindow() override;
    // A text that is not such a number, or lies outside the range, is not
    // taken and the value keeps what it held. A text that reads two ways, or
    // is no number at all, is also said in a message, once until the field
    // is shown again; an empty one is not.
    bool TransferFromWindow() override;

    // value with at most `decimals` decimals and '.', trailing zeros dropped.
    static wxString Format(double value, int decimals);

private:
    // A key that types a character is taken when the text can still become
    // a number; Alt and Ctrl with a key go on to the menus untouched.
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    // A paste (Ctrl+V, Shift+Insert, the field's menu) is taken by the same
    // rule, without the blanks round it; one that is not is said in a message.
    void OnPaste(wxClipboardTextEvent& event);
    // Whether the field may show this text: it can still become a number of
    // the field by typing on.
    bool MayShow(const wxString& text) const;
    // The message of a text that is no number, reads two ways, lies below the
    // field's range or has more decimals than the field keeps.
    void SayRefused(const wxString& text, const TypedNumber& number) const;
    // The decision OnChar made for the key the base class asks about.
    bool IsCharOk(const wxString& val, int pos, wxChar ch) const override;
    wxString NormalizeString(const wxString& text) const override;

    // The field as a key found it: GTK deletes the selected text before the
    // validator sees the character that was to replace it.
    struct FieldState
    {
        wxString text;
        long from = 0, to = 0;
    };
    void Restore(const FieldState& state, const wxString& after);

    int decimals_;
    bool thousands_;
    bool charOk_ = true;
    wxString reported_; // the text last refused with a message
    FieldState keyDown_;

    wxDECLARE_EVENT_TABLE();
};
