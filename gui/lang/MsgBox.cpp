/*
 * Holds the single responder that MsgBox calls. It prints to stderr until another responder is
 * set, and whatever the responder returns is folded into the documented answers.
 */
#include "MsgBox.h"

#include "lib/lang/Language.h"

#include <cstdio>

namespace {

int stderrResponder(const QString &caption, const QString &text, int kind)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    return kind == MsgQuestion ? MsgNo : MsgOk;
}

MsgBoxResponder &responder()
{
    static MsgBoxResponder r = stderrResponder;
    return r;
}

} // namespace

int MsgBox(const QString &caption, const QString &text, int kind)
{
    // A question gives 6 only when the responder returned 6, so a returned 1 becomes 7; any other
    // kind gives 1 whatever was returned.
    int answer = responder() ? responder()(caption, text, kind) : MsgOk;
    if (kind != MsgQuestion)
        return MsgOk;
    return answer == MsgYes ? MsgYes : MsgNo;
}

void SetMsgBoxResponder(MsgBoxResponder r)
{
    responder() = r ? std::move(r) : MsgBoxResponder(stderrResponder);
}

void ShowError(const QString &text)
{
    MsgBox(myLanguage->Confirmation, text, MsgInformation);
}
