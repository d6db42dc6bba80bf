#include "platform/TextWidths.h"

#include "rows/LineStore.h"

#include <QtTest>

#include <memory>
#include <string>

using namespace vexlo;

namespace {

SharedRowText rowsOf(const std::string& text) { return std::make_shared<const RowText>(RowText::copyOf(text)); }

// An edit as the memo makes it: the store changes, and the widths hear which lines did.
void edit(LineStore& store, LineWidths& widths, LineStore::Pos from, LineStore::Pos to, std::string_view text)
{
    const std::size_t held = store.heldLines();
    store.replace(from, to, text);
    widths.linesReplaced(from.line, to.line, held);
}

} // namespace

class TestTextWidths : public QObject {
    Q_OBJECT
private slots:
    // A long text is measured only where asked; widths follow the lines they belong to.
    void widthsAreMeasuredWhenAsked()
    {
        std::string text;
        const std::size_t lines = LineWidths::MeasuredWhole * 2;
        for (std::size_t i = 0; i < lines; ++i)
            text += std::string(i % 7, 'w') + '\n';
        int measured = 0;
        LineStore store;
        LineWidths widths(store);
        widths.setWidthFunction([&](std::string_view s) {
            ++measured;
            return LineWidths::Width(s.size());
        });
        store.setRows(rowsOf(text), 1);
        widths.forgetAll();
        QCOMPARE(measured, 0);
        QCOMPARE(widths.widest(), LineWidths::Width(0));

        QCOMPARE(widths.width(6), LineWidths::Width(6 + 3));  // "7: wwwwww": prefix and text
        QCOMPARE(widths.width(7), LineWidths::Width(0 + 3));
        QCOMPARE(widths.widest(), LineWidths::Width(9));
        const int afterTwo = measured;
        QCOMPARE(widths.width(6), LineWidths::Width(9));
        QCOMPARE(measured, afterTwo);

        // Two lines inserted before: the widths move with their lines, the edited one is measured anew.
        edit(store, widths, {2, 0}, {2, 0}, "a\nb\n");
        QVERIFY(!widths.known(2));
        QVERIFY(widths.known(8));
        QCOMPARE(widths.width(8), LineWidths::Width(9));
        QCOMPARE(measured, afterTwo);
        // In a long text the widest measured stays a bound when that line is edited.
        edit(store, widths, {8, 0}, {8, 9}, "");
        QCOMPARE(widths.widest(), LineWidths::Width(9));
        QCOMPARE(widths.width(8), LineWidths::Width(0));
    }

    void smallTextIsMeasuredWhole()
    {
        LineStore store;
        LineWidths widths(store);
        widths.setWidthFunction([](std::string_view s) { return LineWidths::Width(s.size()); });
        store.setText("ab\nabcdef\nabc");
        widths.forgetAll();
        QCOMPARE(widths.widest(), LineWidths::Width(6));
        edit(store, widths, {2, 3}, {2, 3}, "\n0123456789");
        QCOMPARE(widths.widest(), LineWidths::Width(10));
        // The widest line removed: a short text falls back to the widest left.
        edit(store, widths, {2, 3}, {3, 10}, "");
        QCOMPARE(widths.widest(), LineWidths::Width(6));
        // A long text cut down to a short one is measured exactly again.
        std::string many;
        for (int i = 0; i < int(LineWidths::MeasuredWhole) + 10; ++i)
            many += "wwwwwwwwwwwwwwwwwwww\n";
        store.setText(many);
        widths.forgetAll();
        QCOMPARE(widths.width(0), LineWidths::Width(20));
        edit(store, widths, {0, 0}, {0, 20}, "abc");
        QCOMPARE(widths.widest(), LineWidths::Width(20));
        edit(store, widths, {1, 0}, {store.heldLines() - 1, 0}, "");
        QCOMPARE(widths.widest(), LineWidths::Width(3));
    }
};

QTEST_MAIN(TestTextWidths)
#include "tst_text_widths.moc"
