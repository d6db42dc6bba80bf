#include "platform/Fonts.h"

#include <QFileInfo>
#include <QtGlobal>
#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>

namespace vexlo {

void registerLayoutFonts()
{
#ifdef Q_OS_WIN
    // Windows has both faces itself (under Wine, Wine's own copies of them).
#else
    static bool done = false;
    if (done)
        return;
    done = true;
    // Debian's fonts-wine ships metric-compatible Tahoma and MS Sans Serif. Its Tahoma Bold has the
    // regular outlines, so bold text would not look bold; left out, Qt emboldens the regular face.
    const char* files[] = {
        "/usr/share/wine/fonts/tahoma.ttf",
        "/usr/share/wine/fonts/ms_sans_serif.ttf",
    };
    for (const char* file : files) {
        if (QFileInfo::exists(QString::fromLatin1(file)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
#endif
}

QFont layoutFont(const QString& family, bool bold)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

int textHeight(const QFont& font)
{
    const QFontMetrics metrics(font);
    // Windows fonts reserve about a fifth of the letter height above the letters.
    const int cell = font.pixelSize() > 0 ? qRound(font.pixelSize() * 1.2) : 0;
    return std::max({metrics.height(), metrics.lineSpacing(), cell});
}

QFont windowFont() { return layoutFont(QStringLiteral("Tahoma")); }
QFont boldWindowFont() { return layoutFont(QStringLiteral("Tahoma"), true); }

QFont msSansSerifFont(qreal devicePixelRatio)
{
    return layoutFont(devicePixelRatio > 1.0 ? QStringLiteral("Tahoma") : QStringLiteral("MS Sans Serif"));
}

} // namespace vexlo
