/*
 * Turns MsgBox calls into real modal Qt message boxes and wraps the program's common messages.
 * InstallMessageBoxes replaces the responder behind MsgBox with showMessageBox. That function
 * reads the button captions from the current language file each time a box opens. ShowMessage,
 * ShowCaution and AskToSaveChanges all go through MsgBox, so they show boxes only after
 * InstallMessageBoxes has run.
 */
#include "MessageBoxes.h"

#include "gui/lang/MsgBox.h"
#include "lib/lang/IniFile.h"
#include "lib/lang/Language.h"
#include "lib/lang/Message.h"
#include "lib/session/SessionSettings.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

int showMessageBox(const QString &caption, const QString &text, int kind)
{
    // The language file is read again for every box, so a language chosen a moment ago already
    // gives the captions of the next message.
    TIniFile ini;
    ini.Load(LanguageFilePath(Session().LangName()));
    const QString section = QStringLiteral("MsgBox");

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setText(text);
    if (kind == MsgQuestion) {
        box.setIcon(QMessageBox::Question);
        QPushButton *yes = box.addButton(QMessageBox::Yes);
        QPushButton *no = box.addButton(QMessageBox::No);
        yes->setText(ini.Value(section, QStringLiteral("Yes"), QStringLiteral("&Yes")));
        no->setText(ini.Value(section, QStringLiteral("No"), QStringLiteral("&No")));
        // Enter answers Yes and Escape clicks No; any outcome other than the Yes button being
        // clicked is reported as MsgNo.
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? MsgYes : MsgNo;
    }
    box.setIcon(QMessageBox::Information);
    QPushButton *ok = box.addButton(QMessageBox::Ok);
    ok->setText(ini.Value(section, QStringLiteral("Ok"), QStringLiteral("OK")));
    box.exec();
    return MsgOk;
}

} // namespace

void InstallMessageBoxes()
{
    SetMsgBoxResponder(showMessageBox);
}

void ShowMessage(const TMessage &message)
{
    if (!message.IsEmpty())
        MsgBox(myLanguage->Confirmation, message.Text(), MsgInformation);
}

void ShowCaution(const TMessage &caution)
{
    if (!caution.IsEmpty())
        MsgBox(myLanguage->Caution, caution.Text(), MsgInformation);
}

bool AskToSaveChanges()
{
    return MsgBox(myLanguage->Confirmation, myLanguage->SaveProgram, MsgQuestion) == MsgYes;
}
