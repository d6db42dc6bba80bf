/*
 * Offers a range of a text as plain text and builds the QString at the first request, which also
 * drops the content; later requests get the kept string.
 */
#include "platform/StoredText.h"

namespace vexlo {

namespace {
const QString PlainText = QStringLiteral("text/plain");
}

StoredText::StoredText(LineStore::Content content, LineStore::Pos from, LineStore::Pos to)
    : content_(std::move(content)), from_(from), to_(to)
{
}

QStringList StoredText::formats() const
{
    return {PlainText};
}

bool StoredText::hasFormat(const QString& mimeType) const
{
    return mimeType == PlainText;
}

QVariant StoredText::retrieveData(const QString& mimeType, QMetaType) const
{
    if (mimeType != PlainText)
        return {};
    // A flag marks the work as done because an empty text_ can't: the range itself may be empty.
    if (!written_) {
        const std::string text = LineStore::textBetween(content_, from_, to_);
        text_ = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        written_ = true;
        // The text is written now; what it was made from is no longer needed.
        content_ = LineStore::Content();
    }
    return text_;
}

} // namespace vexlo
