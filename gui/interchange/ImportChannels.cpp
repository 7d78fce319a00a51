/*
 * Lets the user pick which rows of a parsed channel CSV go into the image, and from which channel
 * on. TImportRowsModel holds the file's rows, the check state and the channel each row will land
 * on, all indexed by file row; TImportRowsFilter filters and sorts them for the table through the
 * model's Matches and Less. Every change to the checks, the filter or the first channel calls
 * Recount, which replans with PlanCsvImport and shows the landings and a count line. Import plans
 * once more and applies the plan. OpenImportChannels reads and parses the file and opens the
 * dialog only when parsing found no problems.
 */
#include "ImportChannels.h"

#include "ui_ImportChannels.h"

#include "gui/lang/MsgBox.h"
#include "gui/lang/TranslateForm.h"
#include "lib/lang/Language.h"
#include "lib/session/SessionSettings.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QPalette>
#include <QSortFilterProxyModel>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

namespace {

// The "tbRows.N" texts are the column titles, with N equal to the column's index plus 1.
// "tbRows.1" is the empty title over the check-box column.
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
    {"WithHidden", "%1 (%2 hidden by the filter)"},
    {"FilterHint", "Name, frequency or comment"},
};

// The number a cell starts with ("5.0W", "462.567500 → 462.56250", " 12"), or NaN when it
// starts with none.
double leadingNumber(const QString &text)
{
    // At most 64 characters are collected; digits past that are cut off before parsing.
    char digits[64];
    size_t n = 0;
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    // A minus sign is copied into the buffer, and the next test steps past it. A plus sign is
    // skipped and not copied, because from_chars does not accept one.
    if (i < text.size() && text.at(i) == u'-')
        digits[n++] = '-';
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    // Digits and dots are copied until the first other character: "5.0W" gives "5.0", and
    // "462.567500 → 462.56250" gives "462.567500".
    for (; i < text.size() && n < sizeof digits; ++i) {
        const char16_t c = text.at(i).unicode();
        if ((c < u'0' || c > u'9') && c != u'.')
            break;
        digits[n++] = char(c);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(digits, digits + n, value);
    // A partial parse is accepted: "1.2.3" gives 1.2. No digits at all, or a lone "-", makes
    // from_chars fail, so the result is NaN.
    return error == std::errc() && end > digits ? value : qQNaN();
}

} // namespace

// The file's rows for the table: a check box, the cells, the channel each checked row
// lands on and why a row cannot be used. Usable rows are checkable items; the rest are
// disabled and cannot be checked.
class TImportRowsModel : public QAbstractTableModel
{
public:
    // The column order of the table. These values index m_titles and the view's columns, and Count
    // is the number of columns, so it must stay last.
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

    // Every row starts unchecked and with no landing channel (0).
    TImportRowsModel(const TCsvFile &file, QObject *parent)
        : QAbstractTableModel(parent), m_file(file), m_checked(file.Rows.size(), false),
          m_landing(file.Rows.size(), 0)
    {
        // Column c takes its title from "tbRows.(c+1)".
        for (int c = 0; c < Count; ++c)
            m_titles.append(ImportWindowText(QStringLiteral("tbRows.%1").arg(c + 1).toLatin1().constData()));
        m_noTone = ImportWindowText("NoTone");
        m_noTx = ImportWindowText("NoTx");
        // Texts sort as a reader of the program's language sorts them (the C locale's
        // collation would only compare character codes).
        m_collator = QCollator(QLocale(
            LanguageText(QStringLiteral("Language"), QStringLiteral("Locale"), QStringLiteral("en_US"))));
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
        m_collator.setNumericMode(true); // "Site 9" before "Site 10"
        // What the filter searches and the numbers the columns sort by, worked out once:
        // typing in the filter and sorting then look at nothing else.
        m_searched.reserve(file.Rows.size() * Searched);
        m_numbers.reserve(file.Rows.size() * Numbered);
        // Each row's three searched texts and four numbers are stored flat, at r*Searched+i and
        // r*Numbered+i. Row 2's frequency number, for example, sits at 2*4+1 = 9. The location
        // takes the row's parsed Number when there is one, and otherwise the number its text
        // starts with.
        for (int r = 0; r < file.Rows.size(); ++r) {
            const TCsvRow &row = file.Rows.at(r);
            const QString frequency = cellText(r, Frequency);
            // The frequency text searched is the one shown, so it also holds the moved frequency
            // after the arrow.
            m_searched << row.Shown(TCsvRow::Name) << frequency << row.Shown(TCsvRow::Comment);
            m_numbers << (row.Number ? double(*row.Number) : leadingNumber(row.Shown(TCsvRow::Location)))
                      << leadingNumber(frequency) << leadingNumber(cellText(r, Tx))
                      << leadingNumber(row.Shown(TCsvRow::Power));
        }
    }

    // Called when the user checks or unchecks a row, instead of changing it here.
    std::function<void(int row, bool on)> UserChecked;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat table: no index has child rows.
        return parent.isValid() ? 0 : int(m_file.Rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : Count; }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Unusable rows get no flags at all, so they are shown disabled and can be neither
        // selected nor checked.
        if (!index.isValid() || !IsUsable(index.row()))
            return Qt::NoItemFlags;
        const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        return index.column() == Check ? flags | Qt::ItemIsUserCheckable : flags;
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
        if (role == Qt::CheckStateRole && index.column() == Check)
            return m_checked.at(index.row()) ? Qt::Checked : Qt::Unchecked;
        // A screen reader names a row's check box after the row, and tells why a row
        // cannot be used or what to heed.
        if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole)
            return note(m_file.Rows.at(index.row()));
        if (role == Qt::AccessibleTextRole && index.column() == Check) {
            const TCsvRow &row = m_file.Rows.at(index.row());
            const QString name = row.Shown(TCsvRow::Name);
            return name.isEmpty() ? row.Shown(TCsvRow::Location) : name;
        }
        // The check-box column has a state but no text.
        if (role != Qt::DisplayRole || index.column() == Check)
            return {};
        if (index.column() == Channel) {
            // A landing of 0 means the row is not written, so the cell is left blank.
            const int n = m_landing.at(index.row());
            return n > 0 ? QVariant(n) : QVariant();
        }
        return cellText(index.row(), Column(index.column()));
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // Only the check box of a usable row can be changed this way.
        if (role != Qt::CheckStateRole || !index.isValid() || index.column() != Check ||
            !IsUsable(index.row()))
            return false;
        const bool on = value.toInt() == Qt::Checked;
        // The dialog sets UserChecked to RowChecked, so a shift-click can check a whole range. The
        // call returns true even though the change is made there.
        if (UserChecked)
            UserChecked(index.row(), on);
        else
            SetChecked({index.row()}, on);
        return true;
    }

    // Out-of-range rows read as unchecked.
    bool IsChecked(int row) const { return m_checked.value(row, false); }
    bool IsUsable(int row) const
    {
        return row >= 0 && row < m_file.Rows.size() && m_file.Rows.at(row).Usable();
    }

    // Checks or unchecks the rows; unusable rows stay unchecked.
    void SetChecked(const QList<int> &rows, bool on)
    {
        // Each row passed must be a valid file row. Only rows whose state changes widen the range,
        // and one signal covers it: if rows 3 and 7 change, rows 3 to 7 are reported.
        int first = int(m_checked.size()), last = -1;
        for (const int r : rows) {
            const bool state = on && IsUsable(r);
            if (m_checked.at(r) == state)
                continue;
            m_checked[r] = state;
            first = std::min(first, r);
            last = std::max(last, r);
        }
        if (last >= 0)
            Q_EMIT dataChanged(index(first, Check), index(last, Check), {Qt::CheckStateRole});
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
        // Rows not among the writes get 0; if a row appears twice, its last write wins.
        QList<int> landing(m_landing.size(), 0);
        for (const auto &[row, channel] : writes)
            landing[row] = channel;
        // Only the rows whose channel changed are told: a sorted or filtered view of
        // thousands of rows then has little to redo after a click.
        int first = int(landing.size()), last = -1;
        for (int r = 0; r < landing.size(); ++r) {
            if (landing.at(r) != m_landing.at(r)) {
                first = std::min(first, r);
                last = r;
            }
        }
        m_landing = std::move(landing);
        if (last >= 0)
            Q_EMIT dataChanged(index(first, Channel), index(last, Channel), {Qt::DisplayRole});
    }

    // Whether the row's name, frequency or comment holds text, whatever the case.
    bool Matches(int row, const QString &text) const
    {
        // An empty filter shows every row.
        if (text.isEmpty())
            return true;
        for (int i = 0; i < Searched; ++i)
            if (m_searched.at(row * Searched + i).contains(text, Qt::CaseInsensitive))
                return true;
        return false;
    }

    // The order of two rows by a column: numbers by value, texts as a reader sorts them,
    // check boxes checked first. A row without a value comes after those with one, in
    // either order (descending: the sort then takes the greater first).
    bool Less(int left, int right, int column, bool descending) const
    {
        // Checked rows (rank 0) come first, then unchecked (1), then unusable (2).
        if (column == Check)
            return checkRank(left) < checkRank(right);
        // In descending order the proxy swaps the arguments, so calling an empty value "less"
        // there still sorts it last. Two empty values compare equal either way.
        const auto emptyLast = [descending](bool leftEmpty, bool rightEmpty) {
            return descending ? leftEmpty && !rightEmpty : !leftEmpty && rightEmpty;
        };
        // Numeric columns read m_numbers; the channel column reads the landing. NaN stands for no
        // value.
        if (const int at = numberAt(column); at >= 0 || column == Channel) {
            const double a = at >= 0 ? m_numbers.at(left * Numbered + at) : landingNumber(left);
            const double b = at >= 0 ? m_numbers.at(right * Numbered + at) : landingNumber(right);
            if (std::isnan(a) || std::isnan(b))
                return emptyLast(std::isnan(a), std::isnan(b));
            return a < b;
        }
        // Text columns compare precomputed collation keys for the column being sorted.
        textKeys(column);
        if (m_keyEmpty.at(left) || m_keyEmpty.at(right))
            return emptyLast(m_keyEmpty.at(left), m_keyEmpty.at(right));
        return m_keys.at(left).compare(m_keys.at(right)) < 0;
    }

private:
    // The strides of a row's block in m_searched and m_numbers.
    static constexpr int Searched = 3; // name, frequency, comment
    static constexpr int Numbered = 4; // location, frequency, TX frequency, power

    QString cellText(int r, Column column) const
    {
        const TCsvRow &row = m_file.Rows.at(r);
        switch (column) {
        case Location:
            return row.Shown(TCsvRow::Location);
        case Name:
            return row.Shown(TCsvRow::Name);
        case Frequency:
            // A frequency off the channel raster shows what it becomes.
            return row.RxCaution.Moved
                       ? row.Shown(TCsvRow::Frequency) + QStringLiteral(" \u2192 ") + row.Channel.RxText()
                       : row.Shown(TCsvRow::Frequency);
        case Tx:
            // Unusable rows show no TX frequency or tones. A negative Tx shows the "Off" text, and
            // a zero first byte of a tone shows "None".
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
        // These columns get their display from data() or have none, so cellText has no text for
        // them.
        case Check:
        case Channel:
        case Count:
            break;
        }
        return {};
    }

    // Where a column's number is kept in m_numbers, or -1 for a column without one.
    static int numberAt(int column)
    {
        switch (column) {
        case Location:
            return 0;
        case Frequency:
            return 1;
        case Tx:
            return 2;
        case Power:
            return 3;
        default:
            return -1;
        }
    }
    // The collation keys of a text column's cells, made once for the column sorted by:
    // a sort then compares keys, not texts worked out again for every comparison.
    void textKeys(int column) const
    {
        // The cells' texts depend only on the file, so the keys for a column are still valid on
        // the next sort by it. The fields are mutable because the proxy calls Less from a const
        // method.
        if (column == m_keysColumn)
            return;
        m_keys.clear();
        m_keyEmpty.clear();
        m_keys.reserve(m_file.Rows.size());
        m_keyEmpty.reserve(m_file.Rows.size());
        for (int r = 0; r < m_file.Rows.size(); ++r) {
            const QString text = cellText(r, Column(column));
            m_keys.push_back(m_collator.sortKey(text));
            m_keyEmpty.push_back(text.isEmpty());
        }
        m_keysColumn = column;
    }
    // Rows that will not be written sort as having no value.
    double landingNumber(int row) const { return m_landing.at(row) > 0 ? m_landing.at(row) : qQNaN(); }

    int checkRank(int row) const { return !IsUsable(row) ? 2 : m_checked.at(row) ? 0 : 1; }

    // An unusable row's note is why it cannot be used. A usable row's note is its cautions joined
    // by "; ", or empty when it has none.
    static QString note(const TCsvRow &row)
    {
        if (!row.Usable())
            return row.Why;
        QStringList cautions;
        for (const TCsvIssue &c : row.Cautions())
            cautions.append(c.Text);
        return cautions.join(QStringLiteral("; "));
    }

    // A reference: the file must outlive the model. The dialog passes its own m_file.
    const TCsvFile &m_file;
    QList<bool> m_checked;
    QList<int> m_landing;
    QStringList m_searched;
    QList<double> m_numbers;
    QStringList m_titles;
    QString m_noTone, m_noTx;
    QCollator m_collator;
    // -1 means no keys have been built yet.
    mutable int m_keysColumn = -1;
    mutable std::vector<QCollatorSortKey> m_keys;
    mutable std::vector<bool> m_keyEmpty;
};

// The rows the filter shows, in the order the user sorted them (file order until then).
class TImportRowsFilter : public QSortFilterProxyModel
{
public:
    TImportRowsFilter(TImportRowsModel *rows, QObject *parent) : QSortFilterProxyModel(parent), m_rows(rows)
    {
        setSourceModel(rows);
    }

    QString Text() const { return m_text; }
    void SetText(const QString &text)
    {
        // Setting the same text again does not refilter.
        if (text == m_text)
            return;
        m_text = text;
        invalidateFilter();
    }

    // The file's row shown at place r.
    int FileRow(int r) const { return mapToSource(index(r, 0)).row(); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &) const override
    {
        // The row here is a file row, so it indexes the model's flat arrays directly.
        return m_rows->Matches(row, m_text);
    }
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        // The sort order is passed on so that rows without a value stay last in either direction.
        return m_rows->Less(left.row(), right.row(), left.column(), sortOrder() == Qt::DescendingOrder);
    }

private:
    TImportRowsModel *m_rows;
    QString m_text;
};

TfImportChannels::TfImportChannels(TRadioDocument &document, const TCsvFile &file, const QString &path,
                                   int firstChannel, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfImportChannels>()), m_document(document), m_file(file),
      m_radio(CsvRadioOf(document.Model()))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The form is translated only when LangIndex is above 0; otherwise its built-in texts stand.
    if (Session().LangIndex() > 0)
        TranslateForm(this, Session().LangName(), true);
    ui->lbFile->setText(QDir::toNativeSeparators(path));
    const QString filterHint = ImportWindowText("FilterHint");
    ui->edFilter->setPlaceholderText(filterHint);
    ui->edFilter->setToolTip(filterHint);
    ui->edFilter->setAccessibleDescription(filterHint);

    m_model = new TImportRowsModel(m_file, this);
    m_model->UserChecked = [this](int row, bool on) { RowChecked(row, on); };
    m_shown = new TImportRowsFilter(m_model, this);
    ui->tbRows->setModel(m_shown);
    QHeaderView *head = ui->tbRows->horizontalHeader();
    // Widths for columns 0 to 10; the last column, the note, stretches to fill the rest.
    const int widths[] = {26, 65, 62, 90, 175, 90, 70, 70, 50, 55, 90};
    for (int c = 0; c < int(std::size(widths)); ++c)
        head->resizeSection(c, widths[c]);
    head->setStretchLastSection(true);
    // A click on a title sorts by it, a second the other way round, a third goes back to
    // the file's order.
    head->setSortIndicatorClearable(true);
    // Column -1 means no sort, so the rows start in file order.
    head->setSortIndicator(-1, Qt::AscendingOrder);
    ui->tbRows->setSortingEnabled(true);
    ui->tbRows->verticalHeader()->hide();
    ui->tbRows->verticalHeader()->setDefaultSectionSize(ui->tbRows->fontMetrics().height() + 6);
    // A click anywhere on a row makes its check box the current cell, so that Space then
    // checks the row the user clicked.
    connect(ui->tbRows, &QAbstractItemView::pressed, this, [this](const QModelIndex &index) {
        // The current cell moves to the check box of the same row, and the selection is left as it
        // is.
        if (index.column() != TImportRowsModel::Check)
            ui->tbRows->selectionModel()->setCurrentIndex(index.siblingAtColumn(TImportRowsModel::Check),
                                                          QItemSelectionModel::NoUpdate);
    });
    connect(ui->edFilter, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Recount runs because the count line also reports the checked rows the filter hides.
        m_shown->SetText(text.trimmed());
        Recount();
    });

    // The range is at least 1 even for a model without channels. The start value is clamped into
    // it: 500 on a 128-channel model gives 128.
    ui->seFirstChannel->setRange(1, std::max(1, m_radio.ChannelCount));
    ui->seFirstChannel->setValue(std::clamp(firstChannel, 1, std::max(1, m_radio.ChannelCount)));
    connect(ui->seFirstChannel, &QSpinBox::valueChanged, this, &TfImportChannels::Recount);
    connect(ui->btCheckAll, &QPushButton::clicked, this, &TfImportChannels::CheckAll);
    connect(ui->btCheckNone, &QPushButton::clicked, this, &TfImportChannels::CheckNone);
    connect(ui->btImport, &QPushButton::clicked, this, &TfImportChannels::Import);
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog opens with every usable row checked; SetChecked keeps the unusable ones
    // unchecked.
    CheckAll();
}

TfImportChannels::~TfImportChannels() = default;

QList<int> TfImportChannels::CheckedRows() const
{
    return m_model->CheckedRows();
}

void TfImportChannels::CheckAll()
{
    // Only the rows the filter shows are checked, translated from view places to file rows.
    QList<int> rows;
    rows.reserve(m_shown->rowCount());
    for (int r = 0; r < m_shown->rowCount(); ++r)
        rows.append(m_shown->FileRow(r));
    m_model->SetChecked(rows, true);
    Recount();
}

void TfImportChannels::CheckNone()
{
    // Every file row is unchecked, including rows the filter hides.
    QList<int> rows(m_model->rowCount());
    std::iota(rows.begin(), rows.end(), 0);
    m_model->SetChecked(rows, false);
    Recount();
}

void TfImportChannels::RowChecked(int row, bool on)
{
    const QModelIndex at = m_shown->mapFromSource(m_model->index(row, 0));
    const QModelIndex anchor =
        m_anchor >= 0 ? m_shown->mapFromSource(m_model->index(m_anchor, 0)) : QModelIndex();
    QList<int> rows{row};
    // A shift-click covers every row between the anchor and the clicked row as they stand in the
    // view now. If the anchor is filtered out, only the clicked row changes.
    if ((QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) && at.isValid() && anchor.isValid() &&
        anchor != at) {
        // The whole range takes the anchor's state: with the anchor at view row 2 checked, a
        // shift-click on row 5 checks rows 2 to 5, whatever state row 5's box had.
        on = m_model->IsChecked(m_anchor);
        rows.clear();
        for (int r = std::min(at.row(), anchor.row()); r <= std::max(at.row(), anchor.row()); ++r)
            rows.append(m_shown->FileRow(r));
    }
    m_model->SetChecked(rows, on);
    // The anchor is kept as a file row, so it survives sorting and filtering. It moves to the
    // clicked row even after a range.
    m_anchor = row;
    Recount();
}

void TfImportChannels::Recount()
{
    const int first = ui->seFirstChannel->value();
    // The plan's Writes pair a file row with its channel, and SetLanding shows those channels in
    // the table.
    const TCsvPlan plan = PlanCsvImport(m_file, CheckedRows(), first, false, m_radio);
    m_model->SetLanding(plan.Writes);
    QString text;
    const bool tooMany = !plan.Refused.isEmpty();
    // Refused rows mean the checked rows do not fit; the singular text is used when only one
    // channel is free.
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
    // Checked rows the filter hides still count: the line says how many there are.
    if (!m_shown->Text().isEmpty()) {
        const QList<int> checked = CheckedRows();
        // Counts the checked rows the current filter would hide.
        const auto hidden = std::count_if(checked.cbegin(), checked.cend(), [this](int row) {
            return !m_model->Matches(row, m_shown->Text());
        });
        if (hidden > 0)
            text = ImportWindowText("WithHidden").arg(text, QString::number(hidden));
    }
    ui->lbCount->setText(text);
    // The count turns into a warning when the rows do not fit.
    QPalette palette = ui->lbCount->palette();
    // The colour is set on every count, so the red goes back to the dialog's text colour once the
    // rows fit.
    palette.setColor(QPalette::WindowText,
                     tooMany ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
    ui->lbCount->setPalette(palette);
    ui->btImport->setEnabled(plan.Writable(false));
}

void TfImportChannels::Import()
{
    // Planned again from the same inputs as Recount, so the import matches what the count line
    // showed.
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
    // A file that cannot be read is reported, and no dialog opens.
    if (!ReadCsvFile(csvPath, &text, &why)) {
        ShowError(why);
        return nullptr;
    }
    const TCsvFile file = ReadChannelsCsv(text, CsvRadioOf(document.Model()));
    if (!file.Problems.isEmpty()) {
        // Every parse problem is listed, one per line, and the dialog is not opened.
        ShowError(CsvIssueLines(file.Problems).join(u'\n'));
        return nullptr;
    }
    const int current = document.CurrentChannel();
    // The current channel is the default start when it lies within 1 and ChannelCount; otherwise
    // the start is 1.
    const int first = current >= 1 && current <= document.Model().ChannelCount ? current : 1;
    auto *window = new TfImportChannels(document, file, csvPath, first, parent);
    // The dialog deletes itself when closed. open() shows it window-modal and returns at once, so
    // the caller's pointer is valid only while the dialog is open.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
    return window;
}

// The texts of the "fImportChannels" section, shared by the dialog and its row model.
QString ImportWindowText(const char *key)
{
    return LanguageText(QStringLiteral("fImportChannels"), key, builtInTexts);
}
