// The keys every dialog of the Tools menu answers the same way.
#pragma once

class wxDialog;
class wxKeyEvent;

// For a dialog's char hook, before any control sees the key: Esc queues a
// Cancel button command to the dialog (it closes with wxID_CANCEL); F1 queues
// the help-context menu command to the dialog's parent, which shows the topic
// it set for the dialog, and the dialog stays open. Other keys go on.
void HandleDialogKey(wxDialog& dialog, wxKeyEvent& event);
