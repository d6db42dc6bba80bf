#pragma once

#include <QString>

namespace vexlo {

// The maker's addresses. Placeholders under the reserved example domain until the real ones are known.
inline const QString SupportMailAddress = QStringLiteral("support@vexlo.example");
inline const QString WebSiteUrl = QStringLiteral("https://www.vexlo.example"); // no trailing slash

inline QString supportMailLink() { return QStringLiteral("mailto:") + SupportMailAddress + QStringLiteral("?subject=VEXLO_RESULTAT"); }
inline QString webSiteLink() { return WebSiteUrl; }
inline QString forumLink() { return WebSiteUrl + QStringLiteral("/Forum"); }

} // namespace vexlo
