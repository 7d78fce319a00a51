/*
 * Dialog for choosing the program's language, built from two bar-separated lists in the SysInfo
 * section. Display names fill the combo box, and language names fill a list widget whose rows
 * match the combo box's by index. Each time the program shows the dialog, FormShow refills both
 * lists and selects the session's index. OK stores the matching language name and index in the
 * session, and sets Changed only when the selection differs from the session's.
 */
#include "SetLanguage.h"

#include "ui_SetLanguage.h"

#include "gui/lang/TranslateForm.h"
#include "lib/lang/IniFile.h"
#include "lib/session/SessionSettings.h"
#include "lib/session/Startup.h"

#include <QShowEvent>

// Splits at each bar: "Chinese|English" gives Chinese and English, and "a||b" gives a, an empty
// item and b. A trailing bar adds no empty item, and an empty text gives no items at all.
QStringList SplitBarList(const QString &text)
{
    QStringList items;
    QString remaining = text;
    while (!remaining.isEmpty()) {
        const int bar = remaining.indexOf(u'|');
        if (bar < 0) {
            items.append(remaining);
            break;
        }
        items.append(remaining.left(bar));
        remaining = remaining.mid(bar + 1);
    }
    return items;
}

void LanguageList(QStringList &displayNames, QStringList &languageNames)
{
    const QString section = QStringLiteral("SysInfo");
    TIniFile ini;
    ini.Load(SysInfoReadPath());
    languageNames.append(
        SplitBarList(ini.Value(section, QStringLiteral("Language"), QStringLiteral("Chinese|English"))));
    // Without display names for the current language, the names are given in Chinese.
    displayNames.append(SplitBarList(ini.Value(section, Session().LangName(), QStringLiteral("中文|英文"))));
}

TfSetLanguage::TfSetLanguage(QWidget *parent) : QDialog(parent), ui(new Ui::TfSetLanguage)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    connect(ui->btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(ui->btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

TfSetLanguage::~TfSetLanguage()
{
    delete ui;
}

void TfSetLanguage::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows the program asks for rebuild the lists; a show from the window system, such as
    // restoring a minimised window, keeps the user's current selection.
    if (!event->spontaneous())
        FormShow();
}

void TfSetLanguage::FormShow()
{
    ui->cbLanguage->clear();
    ui->Language->clear();
    QStringList displayNames;
    QStringList languageNames;
    LanguageList(displayNames, languageNames);
    ui->cbLanguage->addItems(displayNames);
    ui->Language->addItems(languageNames);
    // Index 0 keeps the built-in texts; withItems false leaves the display names in the combo box
    // as they were read.
    if (Session().LangIndex() > 0)
        TranslateForm(this, Session().LangName(), false);
    // An index past the end of the display names selects nothing, and OK then takes that as no
    // change.
    ui->cbLanguage->setCurrentIndex(Session().LangIndex() < ui->cbLanguage->count() ? Session().LangIndex()
                                                                                    : -1);
    Changed = false;
    setFixedSize(sizeHint());
}

void TfSetLanguage::btnOkClick()
{
    const int selected = ui->cbLanguage->currentIndex();
    if (selected >= 0 && selected != Session().LangIndex()) {
        Changed = true;
        // A display name without a language name behind it gives an empty language
        // name: the program then keeps its built-in texts.
        QListWidgetItem *item = ui->Language->item(selected);
        Session().SetLangName(item ? item->text() : QString());
        Session().SetLangIndex(selected);
    }
    accept();
}

void TfSetLanguage::btnCancelClick()
{
    reject();
}
