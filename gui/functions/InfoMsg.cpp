#include "InfoMsg.h"

#include "ui_InfoMsg.h"

#include "lib/functions/SerialNumber.h"
#include "lib/model/RadioImage.h"

#include <QValidator>

namespace {

// The serial box takes what the radio shows back: letters, digits and blanks, at most 16,
// letters in upper case as they are typed.
class SerialValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        Q_UNUSED(pos);
        if (!CheckSerialArgument(input))
            return Invalid;
        input = SerialEntryText(input);
        return Acceptable;
    }
};

constexpr int SerialLoading = 1;
constexpr int SerialLoaded = 2;

} // namespace

TfInfoMsg::TfInfoMsg(TRadioDocument &document, QWidget *parent)
    : TFunctionWindow(TImagePart::Serial, document, parent), ui(new Ui::TfInfoMsg)
{
    ui->setupUi(this);
    setFixedSize(size());
    ui->cxSerial->setMaxLength(16);
    ui->cxSerial->setValidator(new SerialValidator(ui->cxSerial));
    // The read-only boxes look like the window around them, not like entry fields.
    for (QLineEdit *box : {ui->cxModel, ui->cxFreq, ui->cxSerial, ui->cxRadioTime}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        box->setPalette(p);
    }
    connect(ui->cxSerial, &QLineEdit::textChanged, this, [this] { ComborPropertiesChange(ui->cxSerial); });
    connect(ui->btnOk, &QPushButton::clicked, this, [this] {
        ComborPropertiesChange(ui->cxSerial);
        btnCancelClick();
    });
    connect(ui->btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

TfInfoMsg::~TfInfoMsg()
{
    delete ui;
}

void TfInfoMsg::FillReportRows(TReportTables &tables)
{
    RefreshFromImage();
    // The write time is not printed.
    tables.Header.Append({Document().Model().Title, ui->Label1->text(), ui->cxModel->text(),
                          ui->Label2->text(), ui->cxFreq->text(), ui->Label3->text(), ui->cxSerial->text(),
                          QString(), QString()});
}

// The serial box's tag is the loading guard: 1 while loading, 2 once loaded.
bool TfInfoMsg::Loading() const
{
    return ui->cxSerial->property("tag").toInt() != SerialLoaded;
}

void TfInfoMsg::SetLoading(bool on)
{
    ui->cxSerial->setProperty("tag", on ? SerialLoading : SerialLoaded);
}

void TfInfoMsg::LoadControls()
{
    ui->cxModel->setText(Document().Model().ModelName);
    ui->cxFreq->setText(Document().Model().BandText);
    if (Document().Model().SerialEditable) {
        ui->cxSerial->setReadOnly(false);
        ui->cxSerial->setPalette(palette());
    }
    // Without its trailing padding, so that the user can type at the end of it; a store
    // pads it again.
    QString serial = SerialText(Document().Image());
    while (serial.endsWith(u' '))
        serial.chop(1);
    ui->cxSerial->setText(serial);
    ui->cxRadioTime->setText(StampText(Document().Image()));
}

void TfInfoMsg::WriteControls()
{
    if (Document().Model().SerialEditable)
        WriteSerialNumber(Document(), ui->cxSerial->text());
}
