/*
 * Tests what a drag carries step by step, the first test that fails deciding the message, and
 * holds the fixed texts shown around opening files.
 */
#include "app/RowDrop.h"

#include <QFileInfo>
#include <QList>
#include <QMimeData>
#include <QUrl>

RowDrop rowDropOf(const QMimeData& data)
{
    const QList<QUrl> urls = data.urls();
    if (urls.isEmpty())
        return {{}, QStringLiteral("Släpp en fil med rader för att öppna den.")};
    if (urls.size() > 1)
        return {{}, QStringLiteral("Släpp en fil i taget.")};
    const QUrl& url = urls.constFirst();
    if (!url.isLocalFile())
        return {{}, QStringLiteral("Bara en fil på den här datorn kan öppnas.")};
    // A URL that is not a local file would give an empty path here, so the test above has to come
    // first.
    const QString file = url.toLocalFile();
    // A file that does not exist is taken: opening it says why it cannot be read.
    if (QFileInfo(file).isDir())
        return {{}, QStringLiteral("En mapp kan inte öppnas. Släpp en fil med rader.")};
    return {file, {}};
}

QString rowDropCaption()
{
    return QStringLiteral("Öppna rader");
}

QString oneFileAtATimeMessage()
{
    return QStringLiteral("Programmet öppnar en fil i taget. Bara den första filen öppnades.");
}
