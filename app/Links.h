#pragma once

#include <QString>

namespace vexlo {

// The maker's addresses. Placeholders under the reserved example domain until the real ones are known.
inline const QString SupportMailAddress = QStringLiteral("support@vexlo.example");
inline const QString WebSiteUrl = QStringLiteral("https://www.vexlo.example"); // no trailing slash

inline QString supportMailLink() { return QStringLiteral("mailto:") + SupportMailAddress + QStringLiteral("?subject=VEXLO_RESULTAT"); }
inline QString webSiteLink() { return WebSiteUrl; }
inline QString forumLink() { return WebSiteUrl + QStringLiteral("/Forum"); }

// What the player is told when the desktop has no mail program or browser to hand a link to: the
// link written out, to be copied.
inline QString linkNotHandedOverMessage(const QString& link)
{
    return QStringLiteral("Länken kunde inte öppnas: ingen e-postklient eller webbläsare tog emot den.\n\n"
                          "Kopiera länken härifrån:\n%1").arg(link);
}
inline QString linkCaption() { return QStringLiteral("Länk"); }

} // namespace vexlo
