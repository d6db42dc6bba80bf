#include "platform/Fonts.h"

#include <QFileInfo>
#include <QtGlobal>
#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>

namespace vexlo {

void registerLayoutFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Debian's fonts-wine ships metric-compatible Tahoma and MS Sans Serif. Its Tahoma Bold has the
    // regular outlines, so bold text would not look bold; left out, Qt emboldens the regular face.
#ifdef Q_OS_WIN
    // Built into the program: Windows' MS Sans Serif is a bitmap face Qt does not draw.
    const char* files[] = {":/fonts/tahoma.ttf", ":/fonts/ms_sans_serif.ttf"};
#else
    const char* files[] = {
        "/usr/share/wine/fonts/tahoma.ttf",
        "/usr/share/wine/fonts/ms_sans_serif.ttf",
    };
#endif
    for (const char* file : files) {
        if (QFileInfo::exists(QString::fromLatin1(file)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
}

QFont layoutFont(const QString& family, bool bold)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    // Letters at their designed widths: hinted across as well, Tahoma comes out about an eighth
    // wider and the captions no longer fit their places.
    font.setHintingPreference(QFont::PreferVerticalHinting);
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
