// set FILE KEY=VALUE...: function settings and the serial number.

#include "CliSupport.h"
#include "Commands.h"

#include "lib/file/DataFileLock.h"
#include "lib/functions/SerialNumber.h"
#include "lib/functions/Settings.h"
#include "lib/model/ImageEdit.h"

#include <functional>

namespace {

constexpr TMessageKey notPair{"Cli", "NotPair", "\"%1\" is not KEY=VALUE"};
constexpr TMessageKey unknownKey{"Cli", "UnknownKey", "unknown key \"%1\"; the keys are: %2"};
constexpr TMessageKey notOneOf{"Cli", "NotOneOf", "%1: \"%2\" is not one of: %3"};

} // namespace

namespace {

// Gives the settings table's keys in table order, then serial, which is handled apart from the
// table. The unknown-key message lists them.
QStringList allKeys()
{
    QStringList keys;
    for (const TSettingInfo &s : SettingsTable())
        keys.append(QLatin1String(s.key));
    keys.append(QStringLiteral("serial"));
    return keys;
}

} // namespace

int RunSet(const QStringList &args)
{
    // The help lists each key padded to 24 columns with its values: a ListIndex setting's items
    // joined by |, every other setting true|false, and serial last.
    TCommandLine cl(
        QStringLiteral("set"),
        QStringLiteral("Changes function settings and the serial number of a data file.\n\nKeys and "
                       "their values (\"settings FILE\" shows the current ones):\n") +
            [] {
                QString list;
                for (const TSettingInfo &s : SettingsTable())
                    list +=
                        QStringLiteral("  %1%2\n")
                            .arg(QString::fromLatin1(s.key).leftJustified(24),
                                 s.encoding == TSettingEncoding::ListIndex ? s.items.join(u'|')
                                                                           : QStringLiteral("true|false"));
                list += QStringLiteral("  %1up to 16 letters, digits or spaces (stored upper case)")
                            .arg(QStringLiteral("serial").leftJustified(24));
                return list;
            }());
    cl.addPositional(QStringLiteral("FILE"), QStringLiteral("The data file to edit."));
    cl.addPositional(QStringLiteral("KEY=VALUE"), QStringLiteral("A setting and its new value."),
                     QStringLiteral("KEY=VALUE..."));
    cl.setWritesFile();
    // At least two positionals are needed (FILE and one pair), and -1 sets no upper limit.
    if (const auto done = cl.parse(args, 2, -1))
        return *done;

    // Every pair is checked before the file is opened, so a bad one writes nothing.
    QList<std::function<void(TRadioDocument &)>> changes;
    const QStringList pairs = cl.positional().mid(1);
    for (const QString &pair : pairs) {
        // eq is -1 when there is no '=' and 0 for an empty key such as "=5"; both are refused. An
        // empty value, as in "key=", passes here and is judged by its key.
        const qsizetype eq = pair.indexOf(u'=');
        if (eq <= 0)
            return UsageError(cl.command(), TMessage(notPair, {pair}));
        // Only the key is trimmed here. The value is trimmed for list settings but passed whole to
        // CheckSerialArgument and ParseSwitch.
        const QString key = pair.left(eq).trimmed();
        const QString value = pair.mid(eq + 1);
        if (key == QLatin1String("serial")) {
            const TResult<QString> serial = CheckSerialArgument(value);
            if (!serial)
                return UsageError(cl.command(),
                                  QStringLiteral("serial: \"%1\": %2").arg(value, serial.Error().Text()));
            // The checked serial text is captured by value, so the change needs nothing from the
            // loop once the file is open.
            changes.append([text = *serial](TRadioDocument &d) { WriteSerialNumber(d, text); });
            continue;
        }
        const TSettingInfo *s = FindSetting(key);
        if (!s)
            return UsageError(cl.command(),
                              TMessage(unknownKey, {key, allKeys().join(QStringLiteral(", "))}));
        if (s->encoding == TSettingEncoding::ListIndex) {
            const int index = SettingItemIndex(*s, value.trimmed());
            if (index < 0)
                return UsageError(cl.command(),
                                  TMessage(notOneOf, {key, value, s->items.join(QStringLiteral(", "))}));
            // Each change stores only the validated index or switch. No document is touched until
            // every pair has passed.
            changes.append([s, index](TRadioDocument &d) { StoreSettingIndex(d, *s, index); });
        } else {
            const std::optional<bool> on = ParseSwitch(value);
            if (!on)
                return UsageError(cl.command(),
                                  TMessage(notOneOf, {key, value, QStringLiteral("true, false")}));
            changes.append([s, checked = *on](TRadioDocument &d) { StoreSettingChecked(d, *s, checked); });
        }
    }

    const QString path = cl.positional().at(0);
    // The lock is taken only after all pairs have passed, and it is held until the function
    // returns, across open, edit and save.
    const TDataFileLock lock(path); // held from reading the file to saving it
    TRadioDocument document;
    if (!HoldsLock(lock) || !OpenDataFile(document, path))
        return ExitFailed;
    {
        // The braces end edit's lifetime before SaveDataFile, so whatever its destructor does
        // happens before the save.
        TImageEdit edit(document, TImagePart::All, 0, QStringLiteral("Set"));
        // Changes run in the order the pairs were given, so for a key named twice the later pair
        // runs last.
        for (const auto &change : changes)
            change(document);
    }
    // The file is saved even when no value actually changed.
    return SaveDataFile(document, path) ? ExitDone : ExitFailed;
}
