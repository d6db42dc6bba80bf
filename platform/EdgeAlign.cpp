/*
 * Keeps child widgets fitted to the edges of their parent. setAlign stores the edge as a property
 * on the control and enters the control in an aligner, one per parent, made at first need and
 * owned by that parent. The aligner fits its controls again at each resize of the parent, reading
 * their edges back through alignOf. setGrowth comes after setAlign: without an aligner that knows
 * the control it does nothing.
 */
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

struct Growth {
    QSize inLayout;        // the control's size at the layout's size
    QSize parentInLayout;
    double share = 0;      // of what the parent adds
};

class EdgeAligner : public QObject {
public:
    explicit EdgeAligner(QWidget* parent) : QObject(parent), parent_(parent)
    {
        parent->installEventFilter(this);
    }

    void add(QWidget* control)
    {
        // A control aligned again keeps its first entry, and with it its growth and its turn among
        // controls of the same edge.
        if (!entryOf(control))
            controls_.push_back({control, {}});
        arrange();
    }

    void setGrowth(QWidget* control, const Growth& growth)
    {
        if (Entry* entry = entryOf(control))
            entry->growth = growth;
        arrange();
    }

    void arrange()
    {
        QRect space = parent_->rect();
        for (Align pass : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
            // Within a pass the controls go in the order they were added, so the first one lies
            // outermost.
            for (const auto& [control, growth] : controls_) {
                // The QPointer turns null when a control is destroyed; its entry stays and is
                // passed over.
                if (!control || alignOf(control) != pass)
                    continue;
                QRect g = control->geometry();
                if (growth.share > 0) {
                    // With share 0.5, a Top control 100 high and a parent grown from 400 to 500
                    // gets 100 + 50 = 150. A parent smaller than in the layout adds 0.
                    const QSize added = (parent_->size() - growth.parentInLayout).expandedTo(QSize(0, 0));
                    g.setSize(growth.inLayout + QSize(qRound(added.width() * growth.share), qRound(added.height() * growth.share)));
                }
                switch (pass) {
                case Align::Top:
                    g = QRect(space.left(), space.top(), space.width(), g.height());
                    space.setTop(space.top() + g.height());
                    break;
                case Align::Bottom:
                    // QRect's bottom() is the last row inside, hence the + 1: in rows 0 to 99 a
                    // height of 20 starts at 80, and the space left ends at 79.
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
                    // The space is not reduced here, so several Client controls get the same
                    // rectangle.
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
        // The event goes on to the parent, which still handles its own resize.
        return false;
    }

private:
    struct Entry {
        QPointer<QWidget> control;
        Growth growth;
    };
    Entry* entryOf(QWidget* control)
    {
        for (Entry& entry : controls_)
            if (entry.control == control)
                return &entry;
        return nullptr;
    }

    QWidget* parent_;
    std::vector<Entry> controls_;
};

EdgeAligner* alignerOf(QWidget* parent)
{
    for (QObject* child : parent->children())
        if (auto* aligner = dynamic_cast<EdgeAligner*>(child))
            return aligner;
    return nullptr;
}

} // namespace

void setGeometryNow(QWidget* control, const QRect& geometry)
{
    const QSize old = control->size();
    control->setGeometry(geometry);
    // The event also reaches an aligner watching this control, so nested controls are fitted while
    // hidden.
    if (!control->isVisible() && old != geometry.size()) {
        QResizeEvent event(geometry.size(), old);
        QCoreApplication::sendEvent(control, &event);
    }
}

void setAlign(QWidget* control, Align align)
{
    control->setProperty(AlignProperty, static_cast<int>(align));
    QWidget* parent = control->parentWidget();
    // A control set to None keeps any entry it has, but no pass picks it.
    if (!parent || align == Align::None)
        return;
    EdgeAligner* aligner = alignerOf(parent);
    if (!aligner)
        aligner = new EdgeAligner(parent);
    aligner->add(control);
}

void setGrowth(QWidget* control, QSize parentInLayout, double share)
{
    if (QWidget* parent = control->parentWidget())
        if (EdgeAligner* aligner = alignerOf(parent))
            aligner->setGrowth(control, {control->size(), parentInLayout, share});
}

Align alignOf(const QWidget* control)
{
    const QVariant v = control->property(AlignProperty);
    return v.isValid() ? static_cast<Align>(v.toInt()) : Align::None;
}

} // namespace vexlo
