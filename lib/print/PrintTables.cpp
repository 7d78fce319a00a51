/*
 * Builds print records and cuts their text fields to fixed lengths, so TPrintTable::Append never
 * stores an over-long field.
 */
#include "PrintTables.h"

#include "lib/lang/Language.h"

QString CutToLength(const QString &text, int length)
{
    if (text.size() <= length)
        return text;
    int end = length;
    // A cut that would split a surrogate pair drops the high surrogate too, so the result can be
    // one unit short. For example, length 3 on four units whose third is a high surrogate returns
    // two units.
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}

TReportRow FunctionRow(const QString &caption, const QString &label, const QString &value)
{
    return {FunctionRowsTypeID, caption, label, value, QString(), QString()};
}

QString CheckedText(bool checked)
{
    return checked ? myLanguage->Open : myLanguage->Close;
}

void TReportHeader::CutToFieldLengths()
{
    Title = CutToLength(Title, 20);
    AField = CutToLength(AField, 100);
    AValue = CutToLength(AValue, 100);
    BField = CutToLength(BField, 100);
    BValue = CutToLength(BValue, 100);
    CField = CutToLength(CField, 30);
    CValue = CutToLength(CValue, 30);
    DFiled = CutToLength(DFiled, 30);
    DValue = CutToLength(DValue, 30);
}

void TReportRow::CutToFieldLengths()
{
    TypeName = CutToLength(TypeName, 20);
    AField = CutToLength(AField, 100);
    AValue = CutToLength(AValue, 100);
    BField = CutToLength(BField, 100);
    BValue = CutToLength(BValue, 100);
}
