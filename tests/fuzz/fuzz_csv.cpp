// The CSV reader and the channel import: any text, read with either separator, then
// checked, placed from a first channel and written. The first byte picks the band, the
// first channel and whether invalid rows are skipped; the last line of the text is also
// taken as a --rows list.

#include "FuzzSession.h"

#include "lib/channels/Channel.h"
#include "lib/interchange/ChannelCsv.h"
#include "lib/interchange/Csv.h"

#include <cstddef>
#include <cstdint>

namespace {

// Text shown in a message or a cell: one line, no control character.
bool oneLine(const QString &text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
               c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSession::get();
    if (size == 0)
        return 0;
    TRadioDocument document;
    FuzzSession::startDocument(document, (data[0] & 1) ? "136 - 174MHz" : "450 - 470MHz");
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));

    // The reader ends, every record starts on a line of the text, and keeps no more
    // fields than asked.
    for (const QChar separator : {QChar(u','), QChar(u';')}) {
        TCsvReader reader(text, separator);
        const qsizetype limit = 1 + (data[0] >> 6);
        reader.SetFieldLimit(limit);
        int lastLine = 0;
        while (!reader.AtEnd()) {
            const TCsvRecord r = reader.Next();
            FUZZ_CHECK(r.Line > lastLine);
            FUZZ_CHECK(r.FieldCount >= 1 && r.Fields.size() == std::min(r.FieldCount, limit));
            lastLine = r.Line;
        }
    }

    const TCsvRadio radio = CsvRadioOf(document.Model());
    const TCsvFile file = ReadChannelsCsv(text, radio);
    FUZZ_CHECK(file.Rows.size() <= CsvRowCap);
    for (const TCsvRow &row : file.Rows) {
        FUZZ_CHECK(row.Line >= 1);
        for (int c = 0; c < TCsvRow::CellCount; ++c)
            FUZZ_CHECK(oneLine(row.Shown(TCsvRow::Cell(c))));
    }
    const int first = data[0] >> 4; // 0: by Location
    const bool skip = data[0] & 2;
    const TCsvPlan plan = PlanCsvImport(file, AllCsvRows(file), first, skip, radio);
    // Every row written goes to a channel of the radio, each channel once.
    QList<int> channels;
    for (const auto &[row, channel] : plan.Writes) {
        FUZZ_CHECK(row >= 0 && row < file.Rows.size() && file.Rows.at(row).Usable());
        FUZZ_CHECK(channel >= 1 && channel <= radio.ChannelCount);
        FUZZ_CHECK(!channels.contains(channel));
        channels.append(channel);
    }
    // Every problem is one line.
    for (const QList<TCsvIssue> &issues : {file.Problems, plan.Invalid, plan.Cautions, plan.DidNotFit})
        for (const QString &line : CsvIssueLines(issues))
            FUZZ_CHECK(oneLine(line));
    if (file.Problems.isEmpty() && plan.Writable(skip)) {
        ApplyCsvImport(document, file, plan);
        // What was written reads back as a present channel.
        for (const int n : channels)
            FUZZ_CHECK(DecodeChannel(document.Image(), n).has_value());
    }

    // The last line as Location values: ranges within what a file can hold, and the rows
    // they find are rows of the file.
    if (const std::optional<TLocationList> list = ParseLocationList(text.section(u'\n', -1))) {
        for (const TLocationRange &r : *list)
            FUZZ_CHECK(0 <= r.From && r.From <= r.To && r.To <= CsvRowCap);
        QList<int> missing;
        for (const int i : RowsWithLocations(file, *list, &missing, 5))
            FUZZ_CHECK(i >= 0 && i < file.Rows.size());
        FUZZ_CHECK(missing.size() <= 6);
    }
    return 0;
}
