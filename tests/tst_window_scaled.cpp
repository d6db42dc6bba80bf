// The window on a screen of more pixels than 96 per inch (run with QT_SCALE_FACTOR above 1): the
// result text of Stryk-/Europatips is drawn at full size with its own spacing.
#include "platform/Fonts.h"
#include "WindowTest.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPainter>

using namespace vexlo;

namespace {

// The box around the dark pixels of the first band of rows that holds any, inside the given rect.
QRect firstLineInk(const QImage& image, const QRect& area)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int left = -1, right = -1;
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (left < 0)
                    left = x;
                right = x;
            }
        }
        if (left < 0) {
            if (!ink.isNull())
                return ink;
            continue;
        }
        ink = ink.united(QRect(QPoint(left, y), QPoint(right, y)));
    }
    return ink;
}

} // namespace

class WindowScaledTest : public QObject {
    Q_OBJECT
private slots:
    void resultTextAtFullSize();
};

void WindowScaledTest::resultTextAtFullSize()
{
    WindowUnderTest w;
    QAbstractScrollArea* memo = w->tab(vexlo::Game::Stryk).report;
    QVERIFY(memo);
    const QImage shot = memo->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    QVERIFY2(ratio > 1.0, "run with QT_SCALE_FACTOR above 1");
    const QRect viewport = memo->viewport()->geometry();
    const QRect inside(QPoint(qCeil(viewport.left() * ratio), qCeil(viewport.top() * ratio)),
                       QPoint(qFloor((viewport.right() + 1) * ratio) - 1, qFloor((viewport.bottom() + 1) * ratio) - 1));
    const QRect drawn = firstLineInk(shot, inside);
    QVERIFY(!drawn.isNull());

    // The same text in Tahoma, the face that stands in for MS Sans Serif above a ratio of 1.
    const QString text = QStringLiteral("Här visas resultatet av rättningen.");
    QImage reference(shot.size(), QImage::Format_ARGB32);
    reference.setDevicePixelRatio(ratio);
    reference.fill(Qt::white);
    {
        QPainter painter(&reference);
        painter.setFont(layoutFont(QStringLiteral("Tahoma")));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(4, 20), text);
    }
    const QRect expected = firstLineInk(reference, reference.rect());

    // Letters drawn at the unscaled size but spread over the scaled width would be half as high
    // and a dozen pixels narrower.
    QVERIFY2(qAbs(drawn.width() - expected.width()) <= 3,
             qPrintable(QStringLiteral("ink %1 px wide, %2 expected").arg(drawn.width()).arg(expected.width())));
    QVERIFY2(qAbs(drawn.height() - expected.height()) <= 2,
             qPrintable(QStringLiteral("ink %1 px high, %2 expected").arg(drawn.height()).arg(expected.height())));
}

QTEST_MAIN(WindowScaledTest)
#include "tst_window_scaled.moc"
