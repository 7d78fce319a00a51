// The CSV reader and the channel import: any text, read with either separator, then
// checked, placed from a first channel and written. The first byte picks the band, the
// first channel and whether invalid rows are skipped.

#include "FuzzSession.h"

#include "channels/Channel.h"
#include "interchange/ChannelCsv.h"
#include "interchange/Csv.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSession::get();
    if (size == 0)
        return 0;
    TRadioDocument document;
    FuzzSession::startDocument(document, (data[0] & 1) ? "136 - 174MHz" : "450 - 470MHz");
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));

    // The reader ends, and every record starts on a line of the text.
    for (const QChar separator : {QChar(u','), QChar(u';')}) {
        TCsvReader reader(text, separator);
        int lastLine = 0;
        while (!reader.AtEnd()) {
            const TCsvRecord r = reader.Next();
            FUZZ_CHECK(r.Line > lastLine);
            FUZZ_CHECK(!r.Fields.isEmpty());
            lastLine = r.Line;
        }
    }

    const TCsvRadio radio = CsvRadioOf(document.Model());
    const TCsvFile file = ReadChannelsCsv(text, radio);
    for (const TCsvRow &row : file.Rows)
        FUZZ_CHECK(row.Line >= 1);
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
    (void)CsvIssueLines(plan.Invalid);
    if (file.Problems.isEmpty() && plan.Writable(skip)) {
        ApplyCsvImport(document, file, plan);
        // What was written reads back as a present channel.
        for (const int n : channels)
            FUZZ_CHECK(DecodeChannel(document.Image(), n).has_value());
    }
    return 0;
}
