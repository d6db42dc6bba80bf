/*
 * Turns UTF-8 text into printed pages: printText measures the fixed-width font on the printer
 * itself to learn how many characters fit a line and how many lines a page, has wrapLines cut the
 * text to that width, then draws the pieces page by page under a repeated heading.
 */
#include "platform/ReportPrint.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace vexlo {

QStringList wrapLines(std::string_view utf8, int columns)
{
    columns = std::max(columns, 1);
    QStringList out;
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast(); // the break after the last line starts no line of its own
    for (const QString& line : lines) {
        qsizetype from = 0;
        // Runs once even for an empty line, which so keeps its place in the output.
        do {
            qsizetype take = std::min<qsizetype>(columns, line.size() - from);
            if (from + take < line.size()) {
                // Searches back from the edge; the comma or blank stays at the end of the upper
                // piece. With 6 columns, "12, 34, 56" becomes "12, " and "34, 56".
                for (qsizetype cut = take; cut > 0; --cut) {
                    const QChar c = line[from + cut - 1];
                    if (c == QLatin1Char(',') || c == QLatin1Char(' ')) {
                        take = cut;
                        break;
                    }
                }
            }
            out << line.mid(from, take);
            from += take;
        } while (from < line.size());
    }
    return out;
}

bool printText(QPrinter& printer, std::string_view utf8, const QString& heading)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(9);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const qreal lineHeight = metrics.lineSpacing();
    const int columns = int(std::floor(page.width() / metrics.horizontalAdvance(QLatin1Char('M'))));
    // The heading and an empty line above the text on every page.
    const int perPage = std::max(1, int(std::floor(page.height() / lineHeight)) - 2);
    const QStringList lines = wrapLines(utf8, columns);
    // Rounded up, so 121 lines at 60 a page take 3 pages; an empty text still gets one page with
    // its heading.
    const qsizetype pages = std::max<qsizetype>(1, (lines.size() + perPage - 1) / perPage);
    for (qsizetype p = 0; p < pages; ++p) {
        if (p > 0)
            printer.newPage();
        // drawText takes the baseline, so the first line starts one ascent below the top.
        qreal y = metrics.ascent();
        const QString pageHeading = QStringLiteral("%1   Sida %2 av %3").arg(heading).arg(p + 1).arg(pages);
        painter.drawText(QPointF(0, y), metrics.elidedText(pageHeading, Qt::ElideMiddle, page.width()));
        y += 2 * lineHeight;
        for (qsizetype i = p * perPage; i < std::min<qsizetype>(lines.size(), (p + 1) * perPage); ++i) {
            painter.drawText(QPointF(0, y), lines[i]);
            y += lineHeight;
        }
    }
    return painter.end();
}

} // namespace vexlo
