#pragma once

// Makes MsgBox show real message boxes: kind 1 an information box with OK, kind 2 a
// question with Yes and No. The button texts come from section "MsgBox" of the current
// language file (keys Ok, Yes, No), so a translated program asks in its own language.
void InstallMessageBoxes();

class TMessage;
// Shows a failure's message in the current language (Confirmation caption); nothing for
// an empty message.
void ShowMessage(const TMessage &message);
// Shows a caution in the current language (Caution caption); nothing for an empty one.
void ShowCaution(const TMessage &caution);
// Asks "Save the changes?": true for Yes.
bool AskToSaveChanges();
