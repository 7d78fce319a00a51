/*
 * Builds the help name from the session's prefix and language, prefers the .chm, falls back to
 * .html, and otherwise returns the .chm path.
 */
#include "HelpFile.h"

#include "lib/base/Folders.h"
#include "lib/session/SessionSettings.h"

#include <QFileInfo>

QString HelpFilePath()
{
    const QString base = Session().HelpPrefix() + u'_' + Session().LangName();
    const QString chm = FindShippedFile(base + QStringLiteral(".chm"));
    if (QFileInfo::exists(chm))
        return chm;
    const QString html = FindShippedFile(base + QStringLiteral(".html"));
    return QFileInfo::exists(html) ? html : chm;
}
