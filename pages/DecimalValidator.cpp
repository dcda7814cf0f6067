/*
 * Implements the number-field validator. A key is checked in two steps: OnKeyDown records the
 * field's text and selection, then OnChar tests the text the key would produce with MayShow and
 * leaves the verdict in charOk_ for the base class's IsCharOk. On refusal it rings and has Restore
 * put the recorded text back once GTK's edit is done. Pastes go through the same MayShow test.
 * Transfers write with Format and read with ReadTypedNumber, and reported_ keeps one refused text
 * from being reported twice.
 */
#include "pages/DecimalValidator.h"

#include <wx/clipbrd.h>
#include <wx/log.h>
#include <wx/textentry.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <limits>

wxBEGIN_EVENT_TABLE(DecimalValidator, wxFloatingPointValidator<double>)
    EVT_KEY_DOWN(DecimalValidator::OnKeyDown)
    EVT_CHAR(DecimalValidator::OnChar)
    EVT_TEXT_PASTE(wxID_ANY, DecimalValidator::OnPaste)
wxEND_EVENT_TABLE()

namespace {

// Numbers this large are written with thousands.
constexpr double GroupedFrom = 1000;

// The field's text with its selection, or at its caret, replaced by `typed`.
wxString WithSelectionReplaced(const wxTextEntry& field, const wxString& typed)
{
    // At a plain caret GetSelection gives from == to, so nothing is removed and the text is
    // inserted: "12" with the caret at 1 and "5" typed gives "152".
    wxString text = field.GetValue();
    long from = 0, to = 0;
    field.GetSelection(&from, &to);
    return text.replace(size_t(from), size_t(to - from), typed);
}

} // namespace

// The range is the widest a double has, so the field takes any value and, since the range reaches
// 1000, also grouped thousands.
DecimalValidator::DecimalValidator(int decimals, double* value)
    : DecimalValidator(decimals, value, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max())
{
}

// thousands_ is true when either end of the range reaches 1000 in size: a range of 0 to 360 gives
// false, and -1000 to 0 gives true.
DecimalValidator::DecimalValidator(int decimals, double* value, double minimum, double maximum)
    : wxFloatingPointValidator<double>(decimals, value, wxNUM_VAL_NO_TRAILING_ZEROES),
      decimals_(decimals),
      thousands_(maximum >= GroupedFrom || minimum <= -GroupedFrom)
{
    // The range is set after the base is built; IsInRange, GetMin and GetMax read it later.
    SetRange(minimum, maximum);
}

wxString DecimalValidator::Format(double value, int decimals)
{
    // Mapping both zeros to 0.0 drops the sign of negative zero. As an example, Format(12.5, 3)
    // first gives "12.500", which is trimmed to "12.5", and Format(3, 2) gives "3.00", then "3.",
    // then "3".
    wxString text = wxString::FromCDouble(value == 0 ? 0.0 : value, decimals);
    // Zeros are trimmed only after a decimal point, so "1000" at 0 decimals keeps its zeros.
    if (text.Contains(".")) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.EndsWith("."))
            text.RemoveLast();
    }
    // A small negative value can still round to minus zero: -0.001 at 2 decimals gives "-0.00",
    // which is trimmed to "-0" and shown as "0".
    return text == "-0" ? wxString("0") : text;
}

bool DecimalValidator::TransferToWindow()
{
    // With no bound variable there is nothing to transfer, and that counts as success.
    if (!m_value)
        return true;
    wxTextEntry* const field = GetTextEntry();
    if (!field)
        return false;
    field->SetValue(Format(*m_value, decimals_));
    // Clearing reported_ lets the same refused text be reported again after the field has been
    // refilled.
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
        // A number outside the range is refused without a message, and *m_value keeps its old
        // value.
        if (!IsInRange(number.value))
            return false;
        *m_value = number.value;
        return true;
    }
    // An empty field is refused silently, and a text equal to the last reported one is not
    // reported again.
    if (number.kind != TypedNumber::Kind::Empty && text != reported_) {
        reported_ = text;
        SayRefused(text, number);
    }
    return false;
}

void DecimalValidator::SayRefused(const wxString& text, const TypedNumber& number) const
{
    // The order of the checks matters. A text that is no number is reported as such first. Then a
    // minus sign in a field whose minimum is 0 or more is reported as below range, whatever else
    // it is. A text that reads two ways comes next, and any other refused number is reported as
    // having too many decimals.
    if (number.kind == TypedNumber::Kind::NotANumber)
        wxLogMessage("\"%s\" is not a number: please type a number.\n", text);
    else if (text.Contains("-") && GetMin() >= 0)
        wxLogMessage("\"%s\" is below %s: please type a number from %s to %s.\n", text, Format(GetMin(), decimals_),
                     Format(GetMin(), decimals_), Format(GetMax(), decimals_));
    else if (number.kind == TypedNumber::Kind::Ambiguous)
        wxLogMessage("\"%s\" can be read as %s or as %s: please type the number you mean.\n", text,
                     Format(number.value, decimals_), Format(number.other, decimals_));
    else
        wxLogMessage("\"%s\" has more than %d decimals: please type a number with %d decimals at most.\n", text,
                     decimals_, decimals_);
}

void DecimalValidator::OnKeyDown(wxKeyEvent& event)
{
    // The state is taken before GTK edits anything; by the time OnChar runs, a selected text may
    // already be deleted.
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
    // Control keys, Alt or Ctrl chords and non-printing codes pass untouched; charOk_ is left true
    // so IsCharOk lets them through.
    if (!field || event.AltDown() || event.ControlDown() || ch == WXK_NONE || ch < WXK_SPACE || ch == WXK_DELETE) {
        event.Skip();
        return;
    }
    // The whole resulting text is tested, not the character alone: "-" typed into a field whose
    // minimum is 0 fails MayShow's minus check.
    charOk_ = MayShow(WithSelectionReplaced(*field, wxString(wxUniChar(ch))));
    if (charOk_) {
        event.Skip(); // the base class asks IsCharOk, then the field takes the character
        return;
    }
    if (!IsSilent())
        wxBell();
    // Compares the key-down text with what the field holds now, to undo a deletion GTK has already
    // made.
    Restore(keyDown_, field->GetValue());
}

void DecimalValidator::OnPaste(wxClipboardTextEvent& event)
{
    wxTextEntry* const field = GetTextEntry();
    wxTextDataObject data;
    {
        // The locker keeps the clipboard open only for this block, so the data is copied out
        // before the field is touched.
        wxClipboardLocker clipboard;
        // A result field takes no paste; nor does any field from a clipboard
        // without text: the field's own paste refuses them.
        if (!field || !field->IsEditable() || !clipboard || !wxTheClipboard->IsSupported(data.GetFormat()) ||
            !wxTheClipboard->GetData(data)) {
            event.Skip();
            return;
        }
    }
    // A figure copied from a page or a report often comes with a line end.
    const wxString pasted = data.GetText().Trim(true).Trim(false);
    // A paste of only blanks does nothing; the event is not skipped, so the field's own paste does
    // not run either.
    if (pasted.empty())
        return;
    const wxString text = WithSelectionReplaced(*field, pasted);
    // A refused paste leaves the field as it was; SayRefused reads the text again to choose its
    // message.
    if (!MayShow(text)) {
        SayRefused(text, ReadTypedNumber(text, {thousands_, LocaleGroupingMark()}));
        return;
    }
    // WriteText puts the trimmed text in place of the selection; because the event is not skipped,
    // the untrimmed text is never pasted as well.
    field->WriteText(pasted);
}

bool DecimalValidator::MayShow(const wxString& text) const
{
    // Any minus sign is refused when the minimum is 0 or more; otherwise the text must still be
    // able to become a number with at most decimals_ decimals.
    return (!text.Contains("-") || GetMin() < 0) &&
           CanBecomeTypedNumber(text, {thousands_, LocaleGroupingMark()}, decimals_);
}

void DecimalValidator::Restore(const FieldState& state, const wxString& after)
{
    // If the field is unchanged, nothing was deleted and there is nothing to put back.
    if (state.text == after)
        return;
    // GTK is still inserting the refused character: put the text back after it.
    wxWeakRef<wxWindow> window(GetWindow());
    // The lambda runs after GTK's insertion. The weak reference becomes null if the window is
    // destroyed first, and the value check skips the restore if the text has changed again since.
    window->CallAfter([window, state, after] {
        auto* field = window ? dynamic_cast<wxTextEntry*>(window.get()) : nullptr;
        if (!field || field->GetValue() != after)
            return;
        field->ChangeValue(state.text);
        field->SetSelection(state.from, state.to);
    });
}

// The arguments are not used: the decision was already made in OnChar for this very key.
bool DecimalValidator::IsCharOk(const wxString&, int, wxChar) const
{
    return charOk_;
}

wxString DecimalValidator::NormalizeString(const wxString& text) const
{
    const TypedNumber number = ReadTypedNumber(text, {thousands_, LocaleGroupingMark()});
    // A readable number is rewritten with '.', no grouping and no trailing zeros; any other text
    // stays as typed.
    return number.kind == TypedNumber::Kind::Number ? Format(number.value, decimals_) : text;
}
