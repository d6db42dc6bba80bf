#pragma once

#include "RowFile.h"

namespace vexlo {

// The rows given as "-": the open descriptor (standard input) read whole with read(2) and decoded.
// A pipe, a socket, a regular file, a terminal and /dev/null are read; a folder, another device,
// a closed descriptor or a failed read is refused with a Swedish message, as is input beyond the
// size limit of a row file.
FileText readStandardInput(int fd);

} // namespace vexlo
