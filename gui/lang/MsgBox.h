#pragma once

#include <QString>

#include <functional>

enum MsgKind { MsgInformation = 1, MsgQuestion = 2 };
enum MsgAnswer { MsgOk = 1, MsgYes = 6, MsgNo = 7 };

// The one way a message reaches the user. Kind 1: information with OK, returns 1.
// Kind 2: question with Yes and No, returns 6 or 7.
int MsgBox(const QString &caption, const QString &text, int kind);

// Who answers MsgBox: the desktop program installs message boxes, the command-line
// tool prints to stderr, tests record and answer from a script.
using MsgBoxResponder = std::function<int(const QString &caption, const QString &text, int kind)>;
void SetMsgBoxResponder(MsgBoxResponder responder);

// Shows a failure with the Confirmation caption (information box).
void ShowError(const QString &text);
