/*
 * Pairs a QTabBar with a list of plain widgets, a tab and its sheet sharing one index. The tab bar
 * alone holds which page is current: clicks, shortcuts and setActivePage change its index, and its
 * currentChanged signal then shows the matching sheet. Changes made by code raise programChange_
 * meanwhile, so that the shared handler keeps changed() back.
 */
#include "platform/PageControl.h"

#include "platform/EdgeAlign.h"

#include <QApplication>
#include <QPainter>
#include <QShortcut>
#include <QStyleOptionTabWidgetFrame>

namespace vexlo {

PageControl::PageControl(QWidget* parent) : QWidget(parent), tabs_(new QTabBar(this))
{
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setFocusPolicy(Qt::TabFocus);
    setFocusProxy(tabs_);
    // Sheets wear the ordinary dialog colour, not the window's.
    QPalette own = palette();
    own.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    setPalette(own);

    connect(tabs_, &QTabBar::currentChanged, this, [this] {
        showActiveSheet();
        if (!programChange_)
            emit changed();
    });

    // Wraps at both ends. Adding count() keeps the sum from going negative: on page 0 of 3, a step
    // of -1 gives (0 - 1 + 3) % 3 = 2. Without pages the remainder would divide by zero.
    auto step = [this](int delta) {
        if (count() > 0)
            tabs_->setCurrentIndex((activePageIndex() + delta + count()) % count());
    };
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    next->setContext(Qt::WidgetWithChildrenShortcut);
    connect(next, &QShortcut::activated, this, [step] { step(1); });
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this);
    previous->setContext(Qt::WidgetWithChildrenShortcut);
    connect(previous, &QShortcut::activated, this, [step] { step(-1); });
    auto* previous2 = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), this);
    previous2->setContext(Qt::WidgetWithChildrenShortcut);
    connect(previous2, &QShortcut::activated, this, [step] { step(-1); });
}

QWidget* PageControl::addSheet(const QString& caption)
{
    auto* sheet = new QWidget(this);
    sheet->setAutoFillBackground(true);
    sheet->setGeometry(sheetRect());
    // Listed before its tab exists: the first tab added becomes current at once, and the handler
    // then needs the sheet in the list.
    sheets_.append(sheet);
    programChange_ = true;
    tabs_->addTab(caption);
    programChange_ = false;
    // Later tabs leave the current index alone and send no signal, so the new sheet is hidden
    // here.
    showActiveSheet();
    return sheet;
}

void PageControl::setActivePage(int index)
{
    if (index < 0 || index >= count())
        return;
    programChange_ = true;
    tabs_->setCurrentIndex(index);
    programChange_ = false;
}

void PageControl::showActiveSheet()
{
    const int active = activePageIndex();
    for (int i = 0; i < sheets_.size(); ++i)
        sheets_[i]->setVisible(i == active);
}

QRect PageControl::sheetRect() const
{
    // A control of 200 by 120 gives a sheet at (4, 24) of 192 by 92.
    return QRect(Border, TabRowHeight + Border, width() - 2 * Border, height() - TabRowHeight - 2 * Border);
}

void PageControl::resizeEvent(QResizeEvent*)
{
    tabs_->setGeometry(2, 0, width() - 4, TabRowHeight + 2);
    for (QWidget* sheet : sheets_)
        setGeometryNow(sheet, sheetRect());
}

void PageControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, TabRowHeight, width(), height() - TabRowHeight);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = tabs_->size();
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

void showControl(QWidget* control)
{
    control->show();
    for (QWidget* w = control; w; w = w->parentWidget()) {
        auto* pages = qobject_cast<PageControl*>(w->parentWidget());
        // A sheet is a direct child of its page control, so each step up tests a widget against
        // its own parent's list.
        if (pages && pages->indexOf(w) >= 0) {
            pages->setActivePage(pages->indexOf(w));
            break;
        }
    }
}

} // namespace vexlo
