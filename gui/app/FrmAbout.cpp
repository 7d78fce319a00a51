/*
 * Shows the About dialog. The constructor sets up the form and enlarges the name label in bold.
 * Each show the program asks for fills in the icon, the title, the translated texts and the
 * version, then fixes the size. Any click on the dialog or on one of its labels closes it.
 */
#include "FrmAbout.h"

#include "ui_FrmAbout.h"

#include "gui/app/Artwork.h"
#include "gui/lang/TranslateForm.h"
#include "lib/model/RadioDocument.h"
#include "lib/session/SessionSettings.h"

#include <QMouseEvent>
#include <QShowEvent>

TfFrmAbout::TfFrmAbout(QWidget *parent) : QDialog(parent), ui(new Ui::TfFrmAbout)
{
    ui->setupUi(this);
    // Title, system menu and close button with a fixed-size hint, and no minimize or maximize
    // button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Labels receive mouse presses themselves, so they are filtered to make a click on one close
    // the dialog like a click elsewhere on it.
    for (QLabel *label : findChildren<QLabel *>())
        label->installEventFilter(this);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    QFont name = ui->Label1->font();
    name.setBold(true);
    name.setPointSizeF(name.pointSizeF() * 1.25);
    ui->Label1->setFont(name);
}

TfFrmAbout::~TfFrmAbout()
{
    delete ui;
}

void TfFrmAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimizing; only a
    // show the program asks for rebuilds the texts.
    if (!event->spontaneous())
        FormShow();
}

void TfFrmAbout::FormShow()
{
    ui->ImApp->setPixmap(ApplicationIcon().pixmap(64, 64));
    setWindowTitle(ProductTitle());
    TranslateForm(this, Session().LangName(), false);
    // The version line may carry %1 for the program's own version number.
    if (ui->Label2->text().contains(QStringLiteral("%1")))
        ui->Label2->setText(ui->Label2->text().arg(QStringLiteral(TQ_VERSION)));
    // Cleared first, so repeated shows do not pile up the label texts.
    ui->Memo1->clear();
    ui->Memo1->appendPlainText(ui->Label5->text());
    ui->Memo1->appendPlainText(ui->Label6->text());
    ui->Memo1->appendPlainText(QString());
    ui->Memo1->appendPlainText(ui->Label7->text());
    // Sized to the texts of the current language, then fixed at that size.
    adjustSize();
    setFixedSize(size());
}

void TfFrmAbout::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    close();
}

bool TfFrmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && qobject_cast<QLabel *>(watched)) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
