#pragma once

#include <QString>

class QMimeData;

// What a drag onto the window carries, judged as a row file to open: one local file, which is not
// a folder, is taken; anything else is refused with a short message for the user.
struct RowDrop {
    QString file;    // the file to open, when taken
    QString refusal; // why not, when refused
    bool taken() const { return refusal.isEmpty(); }
};

RowDrop rowDropOf(const QMimeData& data);

// The caption of the box that says why a drop was refused.
QString rowDropCaption();
// What the player is told when more than one file is given: only the first is opened.
QString oneFileAtATimeMessage();
