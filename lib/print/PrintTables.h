#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The two tables the printout is made from. The editor windows fill them from their own
// controls just before each print, so the paper shows what the windows show, in the
// current language. Every text field has a fixed length: a longer text is cut to it when
// the record is stored.

// The page header's one record: the model-line title and the radio's information.
struct TReportHeader
{
    QString Title;  // 20
    QString AField; // 100
    QString AValue; // 100
    QString BField; // 100
    QString BValue; // 100
    QString CField; // 30
    QString CValue; // 30
    QString DFiled; // 30, never filled (the name is the table's own)
    QString DValue; // 30, never filled

    // Cuts every field to its length.
    void CutToFieldLengths();
};

// One printed row of label/value pairs. Rows of one TypeID make one section of the
// report, headed by the TypeName of its first row.
struct TReportRow
{
    int32_t TypeID = 0;
    QString TypeName; // 20
    QString AField;   // 100
    QString AValue;   // 100
    QString BField;   // 100
    QString BValue;   // 100

    void CutToFieldLengths();
};

// The section keys of the rows.
constexpr int32_t FunctionRowsTypeID = 9;
constexpr int32_t ChannelRowsTypeID = 8;

// An in-memory table of records of one kind. Append stores a copy cut to the field
// lengths; nothing is ever saved.
template <class Record> class TPrintTable
{
public:
    void Append(Record record)
    {
        record.CutToFieldLengths();
        m_records.push_back(std::move(record));
    }
    void Clear() { m_records.clear(); }
    bool IsEmpty() const { return m_records.empty(); }
    int Count() const { return int(m_records.size()); }
    const std::vector<Record> &Records() const { return m_records; }

private:
    std::vector<Record> m_records;
};

using TReportHeaders = TPrintTable<TReportHeader>;
using TReportRows = TPrintTable<TReportRow>;

// What one printout is made from: the page header's record and the report's rows.
struct TReportTables
{
    TReportHeaders Header;
    TReportRows Rows;
};

// A row of a function window: the window's caption, a label and the value it shows.
TReportRow FunctionRow(const QString &caption, const QString &label, const QString &value);
// How the function rows print a check box: the message table's "On" when it is
// checked, "Off" when not.
QString CheckedText(bool checked);

// text cut to at most length characters (never in the middle of a character that takes
// two UTF-16 units).
QString CutToLength(const QString &text, int length);
