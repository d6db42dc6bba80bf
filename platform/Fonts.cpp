#include "Fonts.h"

#include <QFileInfo>
#include <QFontDatabase>

namespace vexlo {

void registerLayoutFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Debian's fonts-wine ships metric-compatible Tahoma and MS Sans Serif.
    const char* files[] = {
        "/usr/share/wine/fonts/tahoma.ttf",
        "/usr/share/wine/fonts/tahomabd.ttf",
        "/usr/share/wine/fonts/ms_sans_serif.ttf",
    };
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
    font.setBold(bold);
    return font;
}

QFont windowFont() { return layoutFont(QStringLiteral("Tahoma")); }
QFont boldWindowFont() { return layoutFont(QStringLiteral("Tahoma"), true); }

} // namespace vexlo
