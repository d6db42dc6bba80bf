#include "Label.h"

#include <QEvent>
#include <QFontMetrics>

namespace vexlo {

Label::Label(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::setCaption(const QString& caption)
{
    setText(caption);
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(caption), metrics.height());
}

void Label::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        setCaption(text());
    QLabel::changeEvent(event);
}

} // namespace vexlo
