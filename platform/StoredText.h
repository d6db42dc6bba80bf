#pragma once

#include "rows/LineStore.h"

#include <QMimeData>
#include <QString>

namespace vexlo {

// Text put on a clipboard without copying it: the memo's content as it was when copied is kept
// (its big texts are shared, not copied), and the text is written out only when it is asked for.
class StoredText : public QMimeData {
    Q_OBJECT
public:
    StoredText(LineStore::Content content, LineStore::Pos from, LineStore::Pos to);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    mutable LineStore::Content content_;
    LineStore::Pos from_;
    LineStore::Pos to_;
    mutable QString text_;
    mutable bool written_ = false;
};

} // namespace vexlo
