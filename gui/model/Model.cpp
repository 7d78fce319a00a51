/*
 * A modal dialog for choosing a catalogue model and one of its bands. Each time the program shows
 * it, the dialog translates itself, fills the model box from myMacList, selects the current model
 * and band, and resets Accepted. Picking another model refills the band box, and OK sets Accepted
 * before closing.
 */
#include "Model.h"

#include "ui_Model.h"

#include "gui/lang/TranslateForm.h"
#include "lib/model/MacType.h"
#include "lib/session/SessionSettings.h"

#include <QShowEvent>

namespace {

// Puts a text in a fixed-list box: selects the item with that text, or the first item
// when no item has it.
void putText(QComboBox *box, const QString &text)
{
    const int i = box->findText(text, Qt::MatchExactly);
    box->setCurrentIndex(i >= 0 ? i : (box->count() > 0 ? 0 : -1));
}

} // namespace

TfModel::TfModel(const TModelInfo &current, QWidget *parent)
    : QDialog(parent), ui(new Ui::TfModel), m_current(current)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // activated fires only on a user's choice, so setting the box from code never refills the
    // bands by itself; FormShow calls cbCopmutChange explicitly for that reason.
    connect(ui->cbCopmut, &QComboBox::activated, this, [this] { cbCopmutChange(); });
    connect(ui->btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(ui->btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

TfModel::~TfModel()
{
    delete ui;
}

void TfModel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window,
    // and they leave the user's picks alone.
    if (!event->spontaneous())
        FormShow();
}

void TfModel::FormShow()
{
    if (Session().LangIndex() > 0)
        TranslateForm(this, Session().LangName(), false);
    QStringList names;
    myMacList->FillNames(names);
    ui->cbCopmut->clear();
    ui->cbCopmut->addItems(names);
    putText(ui->cbCopmut, m_current.ModelName);
    cbCopmutChange();
    // Runs after cbCopmutChange, so the document's band replaces the model's default when the list
    // has it, and the first band is chosen when it does not.
    putText(ui->cbPd, m_current.BandText);
    Accepted = false;
    setFixedSize(sizeHint());
}

void TfModel::cbCopmutChange()
{
    ui->cbPd->clear();
    const TMacType *model = myMacList->FindByName(ui->cbCopmut->currentText());
    if (!model)
        return;
    ui->cbPd->addItems(model->Bands);
    putText(ui->cbPd, model->DefaultBand);
}

QString TfModel::ChosenBand() const
{
    return ui->cbPd->currentText();
}

void TfModel::btnOkClick()
{
    Accepted = true;
    accept();
}

void TfModel::btnCancelClick()
{
    reject();
}
