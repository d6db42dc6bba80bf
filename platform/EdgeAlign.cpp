#include "platform/EdgeAlign.h"

#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace vexlo {
namespace {

const char* const AlignProperty = "vexloAlign";

class EdgeAligner : public QObject {
public:
    explicit EdgeAligner(QWidget* parent) : QObject(parent), parent_(parent)
    {
        parent->installEventFilter(this);
    }

    void add(QWidget* control)
    {
        if (std::find(controls_.begin(), controls_.end(), control) == controls_.end())
            controls_.emplace_back(control);
        arrange();
    }

    void arrange()
    {
        QRect space = parent_->rect();
        for (Align pass : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
            for (const QPointer<QWidget>& control : controls_) {
                if (!control || alignOf(control) != pass)
                    continue;
                QRect g = control->geometry();
                switch (pass) {
                case Align::Top:
                    g = QRect(space.left(), space.top(), space.width(), g.height());
                    space.setTop(space.top() + g.height());
                    break;
                case Align::Bottom:
                    g = QRect(space.left(), space.bottom() + 1 - g.height(), space.width(), g.height());
                    space.setBottom(space.bottom() - g.height());
                    break;
                case Align::Left:
                    g = QRect(space.left(), space.top(), g.width(), space.height());
                    space.setLeft(space.left() + g.width());
                    break;
                case Align::Right:
                    g = QRect(space.right() + 1 - g.width(), space.top(), g.width(), space.height());
                    space.setRight(space.right() - g.width());
                    break;
                default:
                    g = space;
                    break;
                }
                setGeometryNow(control, g);
            }
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent_ && event->type() == QEvent::Resize)
            arrange();
        return false;
    }

private:
    QWidget* parent_;
    std::vector<QPointer<QWidget>> controls_;
};

} // namespace

void setGeometryNow(QWidget* control, const QRect& geometry)
{
    const QSize old = control->size();
    control->setGeometry(geometry);
    if (!control->isVisible() && old != geometry.size()) {
        QResizeEvent event(geometry.size(), old);
        QCoreApplication::sendEvent(control, &event);
    }
}

void setAlign(QWidget* control, Align align)
{
    control->setProperty(AlignProperty, static_cast<int>(align));
    QWidget* parent = control->parentWidget();
    if (!parent || align == Align::None)
        return;
    EdgeAligner* aligner = nullptr;
    for (QObject* child : parent->children())
        if ((aligner = dynamic_cast<EdgeAligner*>(child)))
            break;
    if (!aligner)
        aligner = new EdgeAligner(parent);
    aligner->add(control);
}

Align alignOf(const QWidget* control)
{
    const QVariant v = control->property(AlignProperty);
    return v.isValid() ? static_cast<Align>(v.toInt()) : Align::None;
}

} // namespace vexlo
