#include "platform/Label.h"

#include "platform/Fonts.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QtMath>

namespace vexlo {

Label::Label(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::setCaption(const QString& caption)
{
    setText(caption);
    // Qt places glyphs at fractional positions: round the width up so the last letter is not cut.
    const QFontMetricsF metrics(font());
    resize(qCeil(metrics.horizontalAdvance(caption)), textHeight(font()));
}

void Label::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        setCaption(text());
    QLabel::changeEvent(event);
}

} // namespace vexlo
