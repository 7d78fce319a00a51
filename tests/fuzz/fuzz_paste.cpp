// The channel paste: any text read as the grid's clipboard rows from any first channel,
// then written when it can be.

#include "FuzzSession.h"

#include "lib/channels/Channel.h"
#include "lib/channels/ChannelPaste.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSession::get();
    if (size == 0)
        return 0;
    TRadioDocument document;
    FuzzSession::startDocument(document, (data[0] & 1) ? "136 - 174MHz" : "450 - 470MHz");
    const int first = 1 + (data[0] >> 4);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));

    const TChannelPaste paste = ReadChannelPaste(text, first, document.Model());
    FUZZ_CHECK(paste.First == first);
    // A paste never reaches past the last channel.
    FUZZ_CHECK(paste.First + paste.Rows.size() - 1 <= document.Model().ChannelCount || !paste.Bad.isEmpty());
    (void)PasteRefusedText(paste);
    (void)PasteCautionText(paste);
    if (paste.Bad.isEmpty() && ApplyChannelPaste(document, paste, QStringLiteral("Paste Channels"))) {
        // What was pasted reads back as the grid shows it: each row present or erased.
        for (int i = 0; i < paste.Rows.size(); ++i)
            FUZZ_CHECK(DecodeChannel(document.Image(), first + i).has_value() == !paste.Rows.at(i).isEmpty());
    }
    return 0;
}
