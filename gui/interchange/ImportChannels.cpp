#include "ImportChannels.h"

#include "ui_ImportChannels.h"

#include "app/All.h"
#include "app/SessionSettings.h"
#include "lang/Language.h"
#include "lang/TranslateForm.h"

#include <QAbstractTableModel>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

namespace {

const TBuiltInText builtInTexts[] = {
    {"tbRows.1", ""},
    {"tbRows.2", "Location"},
    {"tbRows.3", "Channel"},
    {"tbRows.4", "Name"},
    {"tbRows.5", "Frequency"},
    {"tbRows.6", "TX Frequency"},
    {"tbRows.7", "TX Tone"},
    {"tbRows.8", "RX Tone"},
    {"tbRows.9", "Mode"},
    {"tbRows.10", "Power"},
    {"tbRows.11", "Comment"},
    {"tbRows.12", "Note"},
    {"NoTone", "None"},
    {"NoTx", "Off"},
    {"Count", "%1 rows on channels %2 to %3"},
    {"CountOne", "1 row on channel %1"},
    {"CountNone", "No row is checked."},
    {"TooMany", "%1 rows are checked, but only %2 channels are free from channel %3."},
    {"TooManyOne", "%1 rows are checked, but only %2 channel is free from channel %3."},
};

} // namespace

// The file's rows for the table: a check box, the cells, the channel each checked row
// lands on and why a row cannot be used.
class TImportRowsModel : public QAbstractTableModel
{
public:
    enum Column {
        Check,
        Location,
        Channel,
        Name,
        Frequency,
        Tx,
        TxTone,
        RxTone,
        Mode,
        Power,
        Comment,
        Note,
        Count
    };

    TImportRowsModel(const TCsvFile &file, QObject *parent)
        : QAbstractTableModel(parent), m_file(file), m_checked(file.Rows.size(), false),
          m_landing(file.Rows.size(), 0)
    {
        for (int c = 0; c < Count; ++c)
            m_titles.append(ImportWindowText(QStringLiteral("tbRows.%1").arg(c + 1).toLatin1().constData()));
        m_noTone = ImportWindowText("NoTone");
        m_noTx = ImportWindowText("NoTx");
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_file.Rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : Count; }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // Rows that cannot be used are greyed out and cannot be checked.
        return m_file.Rows.at(index.row()).Usable() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                                    : Qt::NoItemFlags;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_titles.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const TCsvRow &row = m_file.Rows.at(index.row());
        if (role == Qt::CheckStateRole && index.column() == Check)
            return m_checked.at(index.row()) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::ToolTipRole)
            return note(row);
        if (role != Qt::DisplayRole)
            return {};
        switch (Column(index.column())) {
        case Check:
            return {};
        case Location:
            return row.Shown(TCsvRow::Location);
        case Channel: {
            const int n = m_landing.at(index.row());
            return n > 0 ? QVariant(n) : QVariant();
        }
        case Name:
            return row.Shown(TCsvRow::Name);
        case Frequency:
            // A frequency off the channel raster shows what it becomes.
            return row.RxCaution.Moved
                       ? row.Shown(TCsvRow::Frequency) + QStringLiteral(" \u2192 ") + row.Channel.RxText()
                       : row.Shown(TCsvRow::Frequency);
        case Tx:
            return !row.Usable() ? QString() : row.Channel.Tx < 0 ? m_noTx : row.Channel.TxText();
        case TxTone:
            return !row.Usable() ? QString() : row.Channel.Encode[0] ? row.Channel.EncodeText() : m_noTone;
        case RxTone:
            return !row.Usable() ? QString() : row.Channel.Decode[0] ? row.Channel.DecodeText() : m_noTone;
        case Mode:
            return row.Shown(TCsvRow::Mode);
        case Power:
            return row.Shown(TCsvRow::Power);
        case Comment:
            return row.Shown(TCsvRow::Comment);
        case Note:
            return note(row);
        case Count:
            break;
        }
        return {};
    }

    bool IsChecked(int row) const { return m_checked.value(row, false); }
    bool IsUsable(int row) const
    {
        return row >= 0 && row < m_file.Rows.size() && m_file.Rows.at(row).Usable();
    }

    // Checks or unchecks rows from to to (either order); unusable rows stay unchecked.
    void SetChecked(int from, int to, bool on)
    {
        if (from > to)
            std::swap(from, to);
        for (int r = from; r <= to; ++r)
            m_checked[r] = on && IsUsable(r);
        Q_EMIT dataChanged(index(from, Check), index(to, Check), {Qt::CheckStateRole});
    }

    QList<int> CheckedRows() const
    {
        QList<int> rows;
        for (int r = 0; r < m_checked.size(); ++r)
            if (m_checked.at(r))
                rows.append(r);
        return rows;
    }

    void SetLanding(const QList<QPair<int, int>> &writes)
    {
        m_landing.fill(0);
        for (const auto &[row, channel] : writes)
            m_landing[row] = channel;
        if (!m_landing.isEmpty())
            Q_EMIT dataChanged(index(0, Channel), index(rowCount() - 1, Channel), {Qt::DisplayRole});
    }

private:
    static QString note(const TCsvRow &row)
    {
        if (!row.Usable())
            return row.Why;
        QStringList cautions;
        for (const TCsvIssue &c : row.Cautions())
            cautions.append(c.Text);
        return cautions.join(QStringLiteral("; "));
    }

    const TCsvFile &m_file;
    QList<bool> m_checked;
    QList<int> m_landing;
    QStringList m_titles;
    QString m_noTone, m_noTx;
};

TfImportChannels::TfImportChannels(TRadioDocument &document, const TCsvFile &file, const QString &path,
                                   int firstChannel, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfImportChannels>()), m_document(document), m_file(file),
      m_radio(CsvRadioOf(document.Model()))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    if (Session().LangIndex() > 0)
        TranslateForm(this, Session().LangName(), true);
    ui->lbFile->setText(QDir::toNativeSeparators(path));

    m_model = new TImportRowsModel(m_file, this);
    ui->tbRows->setModel(m_model);
    QHeaderView *head = ui->tbRows->horizontalHeader();
    const int widths[] = {26, 65, 62, 90, 175, 90, 70, 70, 50, 55, 90};
    for (int c = 0; c < int(std::size(widths)); ++c)
        head->resizeSection(c, widths[c]);
    head->setStretchLastSection(true);
    ui->tbRows->verticalHeader()->hide();
    ui->tbRows->verticalHeader()->setDefaultSectionSize(ui->tbRows->fontMetrics().height() + 6);
    ui->tbRows->viewport()->installEventFilter(this);
    ui->tbRows->installEventFilter(this);

    ui->seFirstChannel->setRange(1, std::max(1, m_radio.ChannelCount));
    ui->seFirstChannel->setValue(std::clamp(firstChannel, 1, std::max(1, m_radio.ChannelCount)));
    connect(ui->seFirstChannel, &QSpinBox::valueChanged, this, &TfImportChannels::Recount);
    connect(ui->btCheckAll, &QPushButton::clicked, this, &TfImportChannels::CheckAll);
    connect(ui->btCheckNone, &QPushButton::clicked, this, &TfImportChannels::CheckNone);
    connect(ui->btImport, &QPushButton::clicked, this, &TfImportChannels::Import);
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    CheckAll();
}

TfImportChannels::~TfImportChannels() = default;

QList<int> TfImportChannels::CheckedRows() const
{
    return m_model->CheckedRows();
}

void TfImportChannels::CheckAll()
{
    if (m_model->rowCount() > 0)
        m_model->SetChecked(0, m_model->rowCount() - 1, true);
    Recount();
}

void TfImportChannels::CheckNone()
{
    if (m_model->rowCount() > 0)
        m_model->SetChecked(0, m_model->rowCount() - 1, false);
    Recount();
}

bool TfImportChannels::eventFilter(QObject *watched, QEvent *event)
{
    // A click on a row's check box checks or unchecks it; Shift-click gives every row
    // from the last clicked one to this one the state of the last clicked one.
    if (watched == ui->tbRows->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = ui->tbRows->indexAt(mouse->position().toPoint());
        if (mouse->button() != Qt::LeftButton || !index.isValid() ||
            index.column() != TImportRowsModel::Check)
            return QDialog::eventFilter(watched, event);
        const int row = index.row();
        if (m_model->IsUsable(row)) {
            if ((mouse->modifiers() & Qt::ShiftModifier) && m_anchor >= 0)
                m_model->SetChecked(m_anchor, row, m_model->IsChecked(m_anchor));
            else
                m_model->SetChecked(row, row, !m_model->IsChecked(row));
            m_anchor = row;
            Recount();
        }
        return true;
    }
    if (watched == ui->tbRows && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        const int row = ui->tbRows->currentIndex().row();
        if (m_model->IsUsable(row)) {
            m_model->SetChecked(row, row, !m_model->IsChecked(row));
            m_anchor = row;
            Recount();
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfImportChannels::Recount()
{
    const int first = ui->seFirstChannel->value();
    const TCsvPlan plan = PlanCsvImport(m_file, CheckedRows(), first, false, m_radio);
    m_model->SetLanding(plan.Writes);
    QString text;
    const bool tooMany = !plan.Refused.isEmpty();
    if (tooMany)
        text = ImportWindowText(plan.Free == 1 ? "TooManyOne" : "TooMany")
                   .arg(plan.Taken)
                   .arg(plan.Free)
                   .arg(first);
    else if (plan.Writes.isEmpty())
        text = ImportWindowText("CountNone");
    else if (plan.Writes.size() == 1)
        text = ImportWindowText("CountOne").arg(first);
    else
        text = ImportWindowText("Count").arg(plan.Writes.size()).arg(first).arg(plan.Writes.last().second);
    ui->lbCount->setText(text);
    // The count turns into a warning when the rows do not fit.
    QPalette palette = ui->lbCount->palette();
    palette.setColor(QPalette::WindowText,
                     tooMany ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
    ui->lbCount->setPalette(palette);
    ui->btImport->setEnabled(plan.Writable(false));
}

void TfImportChannels::Import()
{
    const TCsvPlan plan = PlanCsvImport(m_file, CheckedRows(), ui->seFirstChannel->value(), false, m_radio);
    if (!plan.Writable(false))
        return;
    ApplyCsvImport(m_document, m_file, plan);
    if (const QString cautions = CsvImportCautionText(plan); !cautions.isEmpty())
        MsgBox(myLanguage->Caution, cautions, MsgInformation);
    accept();
}

TfImportChannels *OpenImportChannels(QWidget *parent, TRadioDocument &document, const QString &csvPath)
{
    QString text, why;
    if (!ReadCsvFile(csvPath, &text, &why)) {
        ShowError(why);
        return nullptr;
    }
    const TCsvFile file = ReadChannelsCsv(text, CsvRadioOf(document.Model()));
    if (!file.Problems.isEmpty()) {
        ShowError(CsvIssueLines(file.Problems).join(u'\n'));
        return nullptr;
    }
    const int current = document.CurrentChannel();
    const int first = current >= 1 && current <= document.Model().ChannelCount ? current : 1;
    auto *window = new TfImportChannels(document, file, csvPath, first, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
    return window;
}

QString ImportWindowText(const char *key)
{
    return LanguageText(QStringLiteral("fImportChannels"), key, builtInTexts);
}
