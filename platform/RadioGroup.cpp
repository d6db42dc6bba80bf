#include "platform/RadioGroup.h"

#include "platform/Fonts.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>

namespace vexlo {
namespace {

// Four items share 104 pixels; a Windows-sized 13 pixel circle and a narrow gap leave room for the text.
class CompactRadioStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return 13;
        case PM_RadioButtonLabelSpacing:
            return 2;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

QStyle* compactRadioStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new CompactRadioStyle;
        style->setParent(qApp); // lives as long as the application
    }
    return style;
}

// What assistive tools read of a group: its caption as its name, as a grouping of its items.
class RadioGroupAccessible : public QAccessibleWidget {
public:
    explicit RadioGroupAccessible(RadioGroup* group) : QAccessibleWidget(group, QAccessible::Grouping) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<RadioGroup*>(widget())->caption();
        return QAccessibleWidget::text(t);
    }
};

// An item of a group: a radio button with its state, chosen by its press action as by a click. The
// group keeps the items exclusive, so Qt on its own would take them for check boxes.
class RadioItemAccessible : public QAccessibleWidget {
public:
    explicit RadioItemAccessible(QRadioButton* item) : QAccessibleWidget(item, QAccessible::RadioButton) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return item()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = item()->isChecked();
        return state;
    }
    QStringList actionNames() const override { return QStringList{pressAction()} << QAccessibleWidget::actionNames(); }
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            item()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QRadioButton* item() const { return static_cast<QRadioButton*>(widget()); }
};

QAccessibleInterface* radioGroupFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("vexlo::RadioGroup") && object && object->isWidgetType())
        return new RadioGroupAccessible(static_cast<RadioGroup*>(object));
    if (className == QLatin1String("QRadioButton") && object && qobject_cast<RadioGroup*>(object->parent()))
        return new RadioItemAccessible(static_cast<QRadioButton*>(object));
    return nullptr;
}

} // namespace

RadioGroup::RadioGroup(QWidget* parent) : QWidget(parent), group_(new QButtonGroup(this))
{
    static const bool accessible = [] {
        QAccessible::installFactory(radioGroupFactory);
        return true;
    }();
    (void)accessible;
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
}

void RadioGroup::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void RadioGroup::setItems(const QStringList& items, int columns)
{
    qDeleteAll(buttons_);
    buttons_.clear();
    items_ = items;
    columns_ = std::max(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setAutoExclusive(false);
        button->setStyle(compactRadioStyle());
        group_->addButton(button, i);
        buttons_.append(button);
        button->show();
    }
    arrangeItems();
}

int RadioGroup::itemIndex() const
{
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked())
            return i;
    return -1;
}

void RadioGroup::setItemIndex(int index)
{
    // An exclusive group cannot uncheck its last item, so step out of exclusivity for a moment.
    group_->setExclusive(false);
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setChecked(i == index);
    group_->setExclusive(true);
}

QColor RadioGroup::color() const
{
    return palette().color(QPalette::Window);
}

void RadioGroup::setColor(const QColor& color)
{
    ownColor_ = true;
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
    for (QRadioButton* button : buttons_)
        button->setPalette(p);
    update();
}

// Places the items as a Windows radio group does: columns of equal width inside an 8 pixel
// margin, rows below the caption line.
void RadioGroup::arrangeItems()
{
    if (buttons_.isEmpty())
        return;
    const int textHeight = vexlo::textHeight(font());
    const int perColumn = (int(buttons_.size()) + columns_ - 1) / columns_;
    const int buttonWidth = (width() - 10) / columns_;
    const int free = height() - textHeight - 5;
    const int buttonHeight = free / perColumn;
    const int topMargin = textHeight + 1 + (free % perColumn) / 2;
    for (int i = 0; i < buttons_.size(); ++i) {
        const int column = i / perColumn;
        const int row = i % perColumn;
        buttons_[i]->setGeometry(column * buttonWidth + 8, row * buttonHeight + topMargin, buttonWidth,
                                 buttonHeight);
    }
}

void RadioGroup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int frameTop = textHeight(font()) / 2;
    // An etched frame: a dark line with a light one inside it.
    const QRect frame = rect().adjusted(0, frameTop, -1, -1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));
    if (!caption_.isEmpty()) {
        const QRect textRect(8, 0, metrics.horizontalAdvance(caption_) + 2, textHeight(font()));
        painter.fillRect(textRect, palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(textRect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, caption_);
    }
}

void RadioGroup::resizeEvent(QResizeEvent*)
{
    arrangeItems();
}

void RadioGroup::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        arrangeItems();
    QWidget::changeEvent(event);
}

} // namespace vexlo
