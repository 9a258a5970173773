#pragma once
// The Edit menu's cut, copy and paste: they act on the text field that has the focus, whichever
// window it is in, and do nothing elsewhere. Cut and paste leave a read-only field alone.

enum class EditCommand { Cut, Copy, Paste };

void RunEditCommand(EditCommand command);
