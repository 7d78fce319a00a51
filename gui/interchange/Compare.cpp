/*
 * Compares the current image with one read from a data file or from the radio, and shows each
 * difference as a row of field name, this image's value and the other's. The names and values are
 * put in the words the channel grid and the function windows use, taken from their language-file
 * sections with built-in English as the fallback. The constructor works out the differences and
 * the result line, then fills the header and grid. CompareWithFile and VerifyRadio each get the
 * other image without touching the document, then show the dialog modally.
 */
#include "Compare.h"

#include "ui_Compare.h"

#include "gui/app/FileDialog.h"
#include "gui/lang/MessageBoxes.h"
#include "gui/lang/TranslateForm.h"
#include "gui/link/ReadRadio.h"
#include "lib/channels/ChannelColumns.h"
#include "lib/file/DataFile.h"
#include "lib/functions/Settings.h"
#include "lib/lang/Language.h"
#include "lib/link/RadioCompare.h"
#include "lib/link/ReadSession.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>

namespace {

// The fallback texts for the "fCompare" section, used wherever the language file has no entry for
// a key.
const TBuiltInText builtInTexts[] = {
    {"HeaderThis", "This image: %1"},
    {"HeaderFile", "Compared with the file: %1"},
    {"HeaderRadio", "Compared with the radio on %1"},
    {"Untitled", "(not saved)"},
    {"NoDifferences", "No differences"},
    {"Differences", "Differences: %1"},
    {"RadioHolds", "The radio holds this image."},
    {"RadioDiffers", "The radio does not hold this image. Fields that differ: %1"},
    {"RadioBytes", "The radio does not hold this image. Addresses that differ: %1"},
    {"ChannelField", "Channel %1: %2"},
    {"ChannelOnly", "Channel %1"},
    {"Present", "present"},
    {"Absent", "absent"},
    {"Model", "Model"},
    {"Band", "Band"},
    {"Serial", "Serial number"},
    {"True", "true"},
    {"False", "false"},
};

// The list a function window shows each list setting in: its language-file section and
// the list's object name, whose items are keyed "name.index".
struct TSettingList
{
    const char *key;
    const char *section;
    const char *list;
};
// Settings found here show their values in their window's translated list items; a list setting
// missing from this table shows its raw item text.
const TSettingList settingLists[] = {
    {"side_key", "fKeyFun", "cbKey1"},
    {"squelch_level", "fOptFun", "cbSQvelch"},
    {"tx_time_out", "fOptFun", "cbTxTimeout"},
    {"voice", "fOptFun", "cxWaveof"},
    {"voice_annunciation", "fOptFun", "cbVoice"},
    {"scan", "fOptFun", "cxScan"},
    {"incept_alarm", "fOptFun", "cxAlt"},
    {"fm_function", "fOptFun", "cxFM"},
    {"epilogue", "fOptFun", "cxRevTx"},
    {"battery_save", "fOptFun", "cxRate"},
    {"whisper", "fOptFun", "cxWhisper"},
    {"vox_gain_level", "fVoxFun", "cbVoxLevel"},
};

// A key of the "fCompare" section in the current language, or its built-in text above.
QString text(const char *key)
{
    return LanguageText(QStringLiteral("fCompare"), key, builtInTexts);
}

// The name of a difference as the windows show the field: the grid's column title, the
// setting's caption.
QString fieldTitle(const TImageDifference &d)
{
    // A positive Channel marks a channel difference; an empty Field there means the whole channel
    // is present on one side and absent on the other.
    if (d.Channel > 0) {
        if (d.Field.isEmpty())
            return text("ChannelOnly").arg(d.Channel);
        // Columns are numbered from 1, but the grid's titles are keyed from 0: column 1's title is
        // "BColText.0".
        for (int c = 1; c <= ChannelColumnCount; ++c) {
            const TChannelColumn *column = ChannelColumn(c);
            if (column && d.Field == QLatin1String(column->Key)) {
                const QString title =
                    LanguageText(QStringLiteral("fChInfo"), QStringLiteral("BColText.%1").arg(c - 1),
                                 QString::fromUtf8(column->Title));
                return text("ChannelField").arg(d.Channel).arg(title);
            }
        }
        // A field that no column claims is named by its raw key.
        return text("ChannelField").arg(d.Channel).arg(d.Field);
    }
    if (d.Field == QLatin1String("model"))
        return text("Model");
    if (d.Field == QLatin1String("band"))
        return text("Band");
    if (d.Field == QLatin1String("serial"))
        return text("Serial");
    // A setting's caption can be translated under "fCompare", keyed by the setting's own name.
    if (const TSettingInfo *s = FindSetting(d.Field))
        return LanguageText(QStringLiteral("fCompare"), d.Field, QString::fromUtf8(s->caption));
    return d.Field;
}

QString shownValue(const TImageDifference &d, const QString &value)
{
    // For a whole-channel row, "present" shows as the translated Present; any other value shows as
    // Absent.
    if (d.Channel > 0 && d.Field.isEmpty())
        return value == QLatin1String("present") ? text("Present") : text("Absent");
    // A tone column's "None" is the first item of the grid's in-cell list, as translated there.
    for (int c = 1; c <= ChannelColumnCount; ++c) {
        const TChannelColumn *column = ChannelColumn(c);
        if (d.Channel > 0 && column && column->Kind == TColumnKind::Tone &&
            d.Field == QLatin1String(column->Key) && column->ListName[0] != '\0' &&
            value == QLatin1String("None"))
            return LanguageText(QStringLiteral("fChInfo"),
                                QLatin1String(column->ListName) + QStringLiteral(".0"), value);
    }
    // A setting's value as its function window shows it: the list's item, the switch's
    // true or false, in the current language.
    if (d.Channel == 0) {
        if (const TSettingInfo *s = FindSetting(d.Field)) {
            // A switch setting shows translated true or false; any other value of a non-list
            // setting is shown unchanged.
            if (s->encoding != TSettingEncoding::ListIndex) {
                if (value == QLatin1String("true"))
                    return text("True");
                if (value == QLatin1String("false"))
                    return text("False");
                return value;
            }
            // The item's index builds the list's language key: if the value is the third item of
            // squelch_level, the key is "cbSQvelch.2" in section "fOptFun". A value not among the
            // items gives -1, so nothing matches and the raw value is returned.
            const qsizetype index = s->items.indexOf(value);
            for (const TSettingList &l : settingLists) {
                if (index >= 0 && d.Field == QLatin1String(l.key))
                    return LanguageText(QLatin1String(l.section),
                                        QStringLiteral("%1.%2").arg(QLatin1String(l.list)).arg(index), value);
            }
            return value;
        }
    }
    // The radio information window shows the serial number as it is, without quotes.
    if (d.Channel == 0 && d.Field == QLatin1String("serial") && value.size() >= 2 && value.startsWith(u'"') &&
        value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

TfCompare::TfCompare(const TImageBytes &current, const TImageBytes &other, const QString &thisName,
                     const QString &otherName, bool otherIsRadio, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfCompare>()), m_thisName(thisName), m_otherName(otherName),
      m_otherIsRadio(otherIsRadio)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::accept);
    // What every write rewrites (the model/band block, the stamp) is no difference of
    // a radio from the image written into it.
    const TImageBytes compared = otherIsRadio ? RadioBesideFile(current, other) : other;
    m_differences = DiffImages(current, compared);
    // Counted only for the radio: it tells a radio that matches field by field but not byte by
    // byte (RadioBytes) apart from one that holds the image.
    const qsizetype addresses = otherIsRadio ? AddressDifferences(current, compared).size() : 0;
    QString result;
    // Field differences take precedence over byte differences in the result line.
    if (otherIsRadio)
        result = !m_differences.isEmpty() ? text("RadioDiffers").arg(m_differences.size())
                 : addresses > 0          ? text("RadioBytes").arg(addresses)
                                          : text("RadioHolds");
    else
        result =
            m_differences.isEmpty() ? text("NoDifferences") : text("Differences").arg(m_differences.size());
    ui->lbResult->setText(result);
    Fill();
}

TfCompare::~TfCompare() = default;

QString TfCompare::Header() const
{
    return ui->lbHeader->text();
}

QString TfCompare::Result() const
{
    return ui->lbResult->text();
}

void TfCompare::Fill()
{
    // An image never saved has no name, so "(not saved)" stands in the header instead.
    const QString thisName = m_thisName.isEmpty() ? text("Untitled") : QDir::toNativeSeparators(m_thisName);
    ui->lbHeader->setText(
        text("HeaderThis").arg(thisName) + u'\n' +
        text(m_otherIsRadio ? "HeaderRadio" : "HeaderFile").arg(QDir::toNativeSeparators(m_otherName)));
    // One row per difference: the field's name, this image's value (Before) and the other's
    // (After). The items are enabled and selectable, but they lack the editable flag.
    ui->tbDiff->setRowCount(int(m_differences.size()));
    for (int r = 0; r < m_differences.size(); ++r) {
        const TImageDifference &d = m_differences.at(r);
        const QStringList cells{fieldTitle(d), shownValue(d, d.Before), shownValue(d, d.After)};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            ui->tbDiff->setItem(r, c, item);
        }
    }
    ui->tbDiff->horizontalHeader()->resizeSection(0, 240);
    ui->tbDiff->horizontalHeader()->resizeSection(1, 170);
}

void TfCompare::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Translation is left to the first show; m_shown is passed so that this happens only once.
    TranslateOnFirstShow(this, m_shown);
}

void TfCompare::CompareWithFile(QWidget *parent, const TRadioDocument &document)
{
    const QString path = AskDataFileName(parent, FileDialogKind::Open);
    // An empty path means the user cancelled the file dialog, so nothing is compared.
    if (path.isEmpty())
        return;
    // The file is read into a value of its own, as Open reads it: the document stays as
    // it is.
    const TResult<TParsedDataFile> file = LoadDataFile(path);
    if (!file) {
        // The message is shown, and no dialog opens.
        ShowMessage(file.Error());
        return;
    }
    // The dialog lives on the stack; exec blocks until it closes.
    TfCompare window(document.Image(), file->Image, document.FileName(), path, false, parent);
    window.exec();
}

void TfCompare::VerifyRadio(QWidget *parent, const TRadioDocument &document, std::unique_ptr<TLinkPort> port)
{
    // The read dialog owns the port and the session. The callback given to the global VerifyRadio
    // runs that dialog and reports whether the read finished.
    TfReadRadio read(parent, std::move(port));
    // The read dialog shows why a read failed.
    const TResult<TRadioCheck> check = ::VerifyRadio(*read.Session(), document.Image(), [&read] {
        read.exec();
        return read.ReadDone();
    });
    // A failed or cancelled read ends here without a dialog.
    if (!check)
        return;
    // For a radio, the header names the port the radio was read on.
    TfCompare window(document.Image(), check->Radio, document.FileName(), read.Session()->PortName(), true,
                     parent);
    window.exec();
}
