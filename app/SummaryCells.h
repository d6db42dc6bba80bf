#pragma once
// The cells of the summary's tables: counts grouped as the dialog shows them, and cells that are
// read, not typed in.

#include "app/Texts.h"
#include "grading/Grading.h"

#include <QTableWidgetItem>

namespace vexlo {

// A count as the dialog shows it: above 9 999 grouped in threes.
inline QString grouped(std::int64_t count)
{
    return fromUtf8(groupedCount(count));
}

inline QTableWidgetItem* fixedItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace vexlo
