// settings [--json] FILE: the function settings, as the Optional, Key and Vox Function
// windows show them.

#include "CliSupport.h"
#include "Commands.h"

#include "lib/functions/Settings.h"

// Reads the data file once and prints every entry of SettingsTable in table order, either as one
// JSON object or as one aligned text line per setting.
int RunSettings(const QStringList &args)
{
    TCommandLine cl(
        QStringLiteral("settings"),
        QStringLiteral("Shows the function settings of a data file as the Optional, Key and VOX "
                       "Function windows show them, under the names and values that \"set\" takes."));
    const auto json = cl.addOption(QStringLiteral("json"), QStringLiteral("Print one JSON object."));
    cl.addPositional(QStringLiteral("FILE"), QStringLiteral("The data file to read."));
    // Exactly one positional, FILE, is accepted; a set result means the run is already over (help
    // or a usage error) and is its exit status.
    if (const auto done = cl.parse(args, 1, 1))
        return *done;
    const std::optional<TParsedDataFile> file = ReadImageFile(cl.positional().at(0));
    if (!file)
        return ExitFailed;
    const TImageBytes &image = file->Image;

    if (cl.isSet(json)) {
        TJsonObject o;
        for (const TSettingInfo &s : SettingsTable()) {
            // In JSON, a list setting is given as its text and every other encoding by
            // SettingChecked.
            if (s.encoding == TSettingEncoding::ListIndex)
                o.add(s.key, SettingText(image, s));
            else
                o.add(s.key, SettingChecked(image, s));
        }
        Out(o.text() + u'\n');
        return ExitDone;
    }

    QString text;
    for (const TSettingInfo &s : SettingsTable()) {
        // Key and caption are padded to 24 columns so the values line up; leftJustified does not
        // cut a longer name, which only pushes its value right.
        text += QStringLiteral("%1 %2 %3\n")
                    .arg(QString::fromLatin1(s.key).leftJustified(24),
                         QString::fromLatin1(s.caption).leftJustified(24), SettingShownText(image, s));
    }
    Out(text);
    return ExitDone;
}
