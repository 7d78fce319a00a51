/*
 * Implements the Channel Edit form. LoadFromImage decodes the current channel into the controls
 * under the Loading guard. Each change the user makes goes through a handler that checks or
 * normalises the value and then calls StoreToImage, which opens one TImageEdit named after the
 * changed control and writes all of the form's fields into the channel. Frequency and tone boxes
 * act only when editing ends after a keystroke, which the edited property tracks. List items and
 * flag meanings come from the channel grid's column definitions, so the form and the grid share
 * them.
 */
#include "BInfoEdit.h"

#include "ui_BInfoEdit.h"

#include "gui/channels/BandMark.h"
#include "gui/channels/ChannelInput.h"
#include "gui/channels/ToneOption.h"
#include "gui/lang/MessageBoxes.h"
#include "gui/lang/MsgBox.h"
#include "gui/lang/TranslateForm.h"
#include "lib/channels/ChannelColumns.h"
#include "lib/codec/Frequency.h"
#include "lib/codec/Tone.h"
#include "lib/lang/Language.h"
#include "lib/model/ImageEdit.h"
#include "lib/session/SessionSettings.h"

#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QShowEvent>

namespace {

// The grid column that writes a field; the form shares the grid's rules for it.
int columnOf(int field)
{
    // Columns are numbered from 1, so 0 is left for a field that no column writes.
    for (int c = 1; c <= ChannelColumnCount; ++c) {
        if (ChannelColumn(c)->Field == field)
            return c;
    }
    return 0;
}

// A box that is checked shows a function that is on.
bool checkedFor(int field, int bit)
{
    // For an active-low flag a cleared bit means on: bit 0 checks the box and bit 1 clears it. For
    // other flags it is the reverse.
    return FlagActiveLow(FlagBitOf(field)) ? bit == 0 : bit == 1;
}

QString bitFor(int field, bool checked)
{
    // The inverse of checkedFor: for an active-low flag a checked box gives "0" and an unchecked
    // one "1"; for other flags a checked box gives "1".
    return checked == FlagActiveLow(FlagBitOf(field)) ? QStringLiteral("0") : QStringLiteral("1");
}

// Whether the user typed into an edit since it was last handled.
constexpr const char *Edited = "edited";

} // namespace

TfBInfoEdit::TfBInfoEdit(TRadioDocument &document, QWidget *parent)
    : QWidget(parent), TEditorWindow(document), ui(new Ui::TfBInfoEdit)
{
    ui->setupUi(this);
    // Store order matters only in StoreToImage, which writes busy lock on its own and skips it in
    // this list; LoadFromImage leaves the whisper box unset.
    Checks = {{ui->chfm, FieldBusyLock},
              {ui->chsmtj, FieldScanAdd},
              {ui->chCp, FieldCompander},
              {ui->chSr, FieldScrambler},
              {ui->chWp, FieldWhisper}};
    // The lists take the grid column's items in order, so an item's index is the flag value that
    // is loaded and stored.
    ui->cbkz->addItems(ChannelColumn(columnOf(FieldBandwidth))->Items);
    ui->cbfsgl->addItems(ChannelColumn(columnOf(FieldPower))->Items);
    // The power a new channel gets, until a channel is shown (ClearFields keeps it).
    ui->cbfsgl->setCurrentIndex(NewChannelValues().value(columnOf(FieldPower) - 1).toInt());

    // LoadFromImage moves the spin box under Loading, so showing a channel never selects it again.
    connect(ui->sexd, &QSpinBox::valueChanged, this, [this] {
        if (!Loading)
            sexdChange();
    });
    const std::pair<QLineEdit *, void (TfBInfoEdit::*)()> frequencies[] = {
        {ui->eRx, &TfBInfoEdit::eReceiveChanged}, {ui->eTX, &TfBInfoEdit::eSendChanged}};
    for (const auto &[box, handler] : frequencies) {
        new TInputFilter(box, TInputFilter::FrequencyKeys);
        MarkBandBox(box, Document());
        // A frequency is handled only when editing finishes after the user typed. Focus leaving an
        // untouched box, or Enter pressed a second time, stores nothing.
        connect(box, &QLineEdit::textEdited, this, [box] { box->setProperty(Edited, true); });
        connect(box, &QLineEdit::editingFinished, this, [this, box, handler] {
            if (!box->property(Edited).toBool())
                return;
            // The mark is cleared before the handler runs, so a message box that takes the focus
            // and finishes editing again does not run the handler a second time.
            box->setProperty(Edited, false);
            (this->*handler)();
        });
    }
    for (QComboBox *box : {ui->cbQT, ui->cbDQT}) {
        SetupToneBox(box);
        auto *filter = new TInputFilter(box, TInputFilter::ToneKeys);
        // Enter, a choice from the list and the end of a typed edit each run ToneExit; a double
        // click opens the tone picker instead.
        filter->OnEnter = [this, box] { ToneExit(box); };
        filter->OnDoubleClick = [this, box] { ToneDblClick(box); };
        connect(box, &QComboBox::activated, this, [this, box] { ToneExit(box); });
        connect(box->lineEdit(), &QLineEdit::textEdited, this, [box] { box->setProperty(Edited, true); });
        // Unlike the frequency boxes, ToneExit clears the mark itself.
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, box] {
            if (box->property(Edited).toBool())
                ToneExit(box);
        });
    }
    // activated and clicked come only from the user, not from setCurrentIndex or setChecked, so
    // loading never stores through these connections.
    for (QComboBox *box : {ui->cbkz, ui->cbfsgl})
        connect(box, &QComboBox::activated, this, [this, box] { StoreToImage(Caption(box)); });
    for (const auto &[box, field] : std::as_const(Checks))
        connect(box, &QCheckBox::clicked, this, [this, box = box] { StoreToImage(Caption(box)); });
    connect(ui->btnClose, &QPushButton::clicked, this, [this] {
        // As a document of the main window the window is the frame around it.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
}

TfBInfoEdit::~TfBInfoEdit()
{
    // The controls go after this part of the window: what they signal from here on
    // must not reach it.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
    delete ui;
}

void TfBInfoEdit::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show sets the form up. A frame shown again after being hidden keeps its
    // translation and size.
    if (!Shown) {
        Shown = true;
        FormShow();
    }
}

void TfBInfoEdit::FormShow()
{
    // setMaximum can move the spin box's value; under Loading that selects no channel.
    Loading = true;
    if (Session().LangIndex() > 0)
        TranslateForm(this, Session().LangName(), true);
    ui->sexd->setMaximum(Document().Model().ChannelCount);
    Loading = false;
    // The form is never smaller than 504 by 338, and it cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(504, 338)));
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        // The frame gets no maximise button, to match the fixed size.
        sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        sub->adjustSize();
        sub->move(20, 20);
    }
}

void TfBInfoEdit::LoadFromImage()
{
    Loading = true;
    const int n = Document().CurrentChannel();
    ui->sexd->setValue(n);
    // Clearing the marks drops any unfinished typing, so a later end of editing does not store the
    // text this load replaces.
    ui->eRx->setProperty(Edited, false);
    ui->eTX->setProperty(Edited, false);
    ui->cbQT->setProperty(Edited, false);
    ui->cbDQT->setProperty(Edited, false);
    const std::optional<TChannelInfo> channel = DecodeChannel(Document().Image(), n);
    // A channel that decodes to nothing is empty. Only the receive box and the spin box stay
    // usable, so a frequency typed into the receive box starts the channel.
    if (!channel) {
        ui->eRx->clear();
        EnableFields(false);
        ClearFields();
    } else {
        EnableFields(true);
        ui->eRx->setText(FormatFrequency(channel->rx));
        // An empty tone shows as the list's first item, the same text that StoreToImage hands
        // ChannelFieldText as the empty value.
        SetToneText(ui->cbQT, channel->decode.isEmpty() ? ui->cbQT->itemText(0) : channel->decode);
        SetToneText(ui->cbDQT, channel->encode.isEmpty() ? ui->cbDQT->itemText(0) : channel->encode);
        // Without a transmit frequency the encode box is reset to its first item and locked, as
        // eSendChanged does for an emptied box.
        if (channel->tx) {
            ui->eTX->setText(FormatFrequency(*channel->tx));
            ui->cbDQT->setEnabled(true);
        } else {
            ui->eTX->clear();
            ui->cbDQT->setCurrentIndex(0);
            ui->cbDQT->setEnabled(false);
        }
        ui->cbkz->setCurrentIndex(channel->bits[FlagBitOf(FieldBandwidth)]);
        ui->cbfsgl->setCurrentIndex(channel->bits[FlagBitOf(FieldPower)]);
        for (const auto &[box, field] : std::as_const(Checks)) {
            if (field != FieldWhisper)
                box->setChecked(checkedFor(field, channel->bits[FlagBitOf(field)]));
        }
    }
    Loading = false;
}

void TfBInfoEdit::ReloadChannel(int channel)
{
    if (channel == Document().CurrentChannel())
        LoadFromImage();
}

void TfBInfoEdit::EnableFields(bool on)
{
    // The whisper box is not in this list, so it stays enabled on an empty channel.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->eTX, ui->cbQT, ui->cbDQT, ui->cbkz, ui->cbfsgl,
                                                       ui->chsmtj, ui->chfm, ui->chCp, ui->chSr})
        w->setEnabled(on);
}

void TfBInfoEdit::ClearFields()
{
    // Cleared by program: nothing of it is stored.
    const bool loading = Loading;
    // The caller's Loading is restored rather than cleared, so a call from LoadFromImage stays
    // guarded until that load ends.
    Loading = true;
    ui->eRx->clear();
    ui->eTX->clear();
    for (QComboBox *box : {ui->cbQT, ui->cbDQT, ui->cbkz})
        box->setCurrentIndex(0);
    for (QCheckBox *box : {ui->chsmtj, ui->chfm, ui->chCp, ui->chSr})
        box->setChecked(false);
    Loading = loading;
}

void TfBInfoEdit::StoreToImage(const QString &what)
{
    // Controls set while loading can raise the handlers that call here; none of those changes came
    // from the user.
    if (Loading)
        return;
    const int n = Document().CurrentChannel();
    // A tone is stored as the grid column's text for it. The list's first item counts as empty,
    // and when ChannelFieldText gives nothing an empty string is stored.
    const auto tone = [](int field, const QComboBox *box) {
        return ChannelFieldText(columnOf(field), box->currentText(), {}, box->itemText(0))
            .value_or(QString());
    };
    // The edit is named by the language's channel word, the number and the control's caption. For
    // channel 12 and a box labelled "RX Frequency (MHz)", the name is that word, then "12", then
    // "RX Frequency".
    TImageEdit edit(Document(), TImagePart::Channel, n,
                    QStringLiteral("%1 %2 %3").arg(myLanguage->Channel).arg(n).arg(what), this);
    SetChannelField(Document(), n, FieldRx, ui->eRx->text().trimmed());
    SetChannelField(Document(), n, FieldTx, ui->eTX->text().trimmed());
    SetChannelField(Document(), n, FieldDecode, tone(FieldDecode, ui->cbQT));
    SetChannelField(Document(), n, FieldEncode, tone(FieldEncode, ui->cbDQT));
    SetChannelField(Document(), n, FieldBusyLock, bitFor(FieldBusyLock, ui->chfm->isChecked()));
    SetChannelField(Document(), n, FieldBandwidth, QString::number(ui->cbkz->currentIndex()));
    SetChannelField(Document(), n, FieldPower, QString::number(ui->cbfsgl->currentIndex()));
    for (const auto &[box, field] : std::as_const(Checks)) {
        if (field != FieldBusyLock)
            SetChannelField(Document(), n, field, bitFor(field, box->isChecked()));
    }
}

void TfBInfoEdit::sexdChange()
{
    Document().SetCurrentChannel(ui->sexd->value(), this);
    LoadFromImage();
}

void TfBInfoEdit::CurrentChannelChanged()
{
    LoadFromImage();
}

void TfBInfoEdit::eReceiveChanged()
{
    if (Loading)
        return;
    const QString text = ui->eRx->text().trimmed();
    // An emptied receive frequency is stored while the other boxes still hold their values; only
    // then are they cleared and locked.
    if (text.isEmpty()) {
        StoreToImage(Caption(ui->eRx));
        ClearFields();
        EnableFields(false);
        return;
    }
    const std::optional<double> typed = ParseFrequencyText(text);
    if (!typed) {
        // Nothing is stored; the box shows the channel's receive frequency again, so that
        // no later store takes the unreadable text for an empty one.
        MsgBox(myLanguage->Caution, myLanguage->ErrRange, MsgInformation);
        const std::optional<TChannelInfo> channel =
            DecodeChannel(Document().Image(), Document().CurrentChannel());
        ui->eRx->setText(channel ? FormatFrequency(channel->rx) : QString());
        return;
    }
    TMessage caution;
    // EnterFrequency formats the typed number against the model's limits and may fill a caution,
    // which is shown before the box takes the returned text.
    const QString entered = EnterFrequency(*typed, Document().Model().Limits(), &caution);
    ShowCaution(caution);
    ui->eRx->setText(entered);
    EnableFields(true);
    // A transmit box left empty takes the receive frequency, giving a channel that sends where it
    // listens.
    if (ui->eTX->text().trimmed().isEmpty())
        ui->eTX->setText(ui->eRx->text());
    StoreToImage(Caption(ui->eRx));
}

void TfBInfoEdit::eSendChanged()
{
    if (Loading)
        return;
    const QString text = ui->eTX->text().trimmed();
    // An emptied transmit frequency drops the encode tone, as loading does.
    if (text.isEmpty()) {
        ui->cbDQT->setCurrentIndex(0);
        ui->cbDQT->setEnabled(false);
    } else {
        const std::optional<double> typed = ParseFrequencyText(text);
        if (!typed) {
            // Nothing is stored: the transmit frequency stays as it was, and so does the box.
            MsgBox(myLanguage->Caution, myLanguage->ErrRange, MsgInformation);
            const std::optional<TChannelInfo> channel =
                DecodeChannel(Document().Image(), Document().CurrentChannel());
            ui->eTX->setText(channel && channel->tx ? FormatFrequency(*channel->tx) : QString());
            return;
        }
        TMessage caution;
        const QString entered = EnterFrequency(*typed, Document().Model().Limits(), &caution);
        ShowCaution(caution);
        ui->eTX->setText(entered);
        ui->cbQT->setFocus();
        ui->cbDQT->setEnabled(true);
    }
    StoreToImage(Caption(ui->eTX));
}

void TfBInfoEdit::ToneExit(QComboBox *box)
{
    // The mark is cleared even while loading, so a later end of editing does not handle this tone
    // again.
    box->setProperty(Edited, false);
    if (Loading)
        return;
    const QString text = box->currentText().trimmed();
    // Only an exact match of the first item counts as choosing no tone; findText gives -1 for any
    // other text, which goes through NormaliseTone.
    const int index = box->findText(text, Qt::MatchExactly);
    if (text.isEmpty() || index == 0)
        box->setCurrentIndex(0);
    else
        SetToneText(box, NormaliseTone(text));
    StoreToImage(Caption(box));
}

void TfBInfoEdit::ToneDblClick(QComboBox *box)
{
    // A locked box, such as the encode tone without a transmit frequency or any tone of an empty
    // channel, ignores the double click.
    if (!box->isEnabled())
        return;
    const QString tone = TfToneOption::Pick(this);
    // Nothing changes when the picker returns no tone.
    if (tone.isEmpty())
        return;
    SetToneText(box, tone);
    ToneExit(box);
}

QString TfBInfoEdit::Caption(const QWidget *control) const
{
    QString text;
    // A check box names itself. Any other control is named by the label whose buddy it is, and by
    // the last one if there are several.
    if (auto *check = qobject_cast<const QCheckBox *>(control)) {
        text = check->text();
    } else {
        for (const QLabel *label : findChildren<QLabel *>()) {
            if (label->buddy() == control)
                text = label->text();
        }
    }
    // The unit after a label ("RX Frequency (MHz)", or "[MHz]" in older language files) is
    // no part of the step's name.
    static const QRegularExpression unit(QStringLiteral("[\\[(][^\\[\\]()]*[\\])]"));
    // For example, "&RX Frequency (MHz)" loses the ampersand, then the unit, then the trailing
    // space, leaving "RX Frequency".
    return text.remove(u'&').remove(unit).trimmed();
}
