#pragma once

#include <QString>
#include <QStringList>

#include <string_view>

class QPrinter;

namespace vexlo {

// A text's lines cut to at most `columns` characters each: a long line breaks after its last comma
// or blank that fits, or at the edge where it has none, so that no number of a hit list is split.
QStringList wrapLines(std::string_view utf8, int columns);

// Prints a text in a fixed-width font, long lines wrapped at the page's edge, the heading and the
// page number at the top of every page. False when the printer could not be started.
bool printText(QPrinter& printer, std::string_view utf8, const QString& heading);

} // namespace vexlo
