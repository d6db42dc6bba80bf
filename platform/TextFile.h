#pragma once

#include <QByteArray>
#include <QString>

namespace vexlo {

// Writes a file whole or not at all: the bytes go to a temporary file in the same folder, which then
// takes the file's name, so an earlier file of that name stays whole until the new one is complete.
// Empty on success, else a Swedish message naming the file and the reason.
QString saveFileWhole(const QString& path, const QByteArray& bytes);

// A Swedish reason for a failed write.
QString writeFailureReason(int error);

} // namespace vexlo
