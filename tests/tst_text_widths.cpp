#include "platform/TextWidths.h"

#include "rows/LineStore.h"
#include "rows/Utf8.h"

#include <QtTest>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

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

// The plain way to measure: each character's advance, one after the other.
TextWidths::Fixed plainWidth(const TextWidths& widths, std::string_view s, std::size_t from, std::size_t to)
{
    const std::string_view within = s.substr(0, to);
    TextWidths::Fixed x = 0;
    for (std::size_t p = from; p < to;) {
        const utf8::Unit u = utf8::decodeAt(within, p);
        x += widths.advanceOf(u.cp);
        p += u.len;
    }
    return x;
}

} // namespace

class TestTextWidths : public QObject {
    Q_OBJECT
private slots:
    // Runs are measured sixteen bytes at a time where they hold only digits and commas; every run
    // must measure as the plain walk does, whatever it holds, wherever it starts and ends, and
    // wherever it stands against a page's end.
    void runsMeasureAsCharacterByCharacter_data()
    {
        // The width of "1", or 0 for the advances of the memo's own font.
        QTest::addColumn<int>("one");
        QTest::newRow("digits alike") << 37;
        QTest::newRow("a narrower one") << 21;
        QTest::newRow("the memo's font") << 0;
    }

    void runsMeasureAsCharacterByCharacter()
    {
        QFETCH(int, one);
        // Widths unlike each other, so that a character counted as another or twice shows.
        const TextWidths widths(one == 0 ? TextWidths::advancesOf(QFont()) : [one](char32_t cp) -> TextWidths::Fixed {
            if (cp == utf8::Invalid)
                return 77;
            if (cp == '1')
                return one;
            if (cp >= '0' && cp <= '9')
                return 37;
            if (cp == ',')
                return 19;
            return cp < 128 ? 10 + cp % 13 : 50 + cp % 17;
        });
        constexpr std::size_t Page = 4096;
        // Bytes after a run read as digits, so that any of them taken in would be measured.
        const std::string filler = "1234567890,";
        std::vector<char> memory(3 * Page);
        char* const page = memory.data() + (Page - reinterpret_cast<std::uintptr_t>(memory.data()) % Page);
        // Mostly what a report line holds; else letters, blanks, control characters, two-, three-
        // and four-byte characters, and bytes that start no character.
        const char* const common[] = {"0", "1", "2", "5", "9", ","};
        const char* const rare[] = {"A", " ", "\t", "\x01", "\x7F", "\xC3\xA5", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                    "\xC3", "\x80", "\xE2\x82", ":", "/"};
        const int rareInThousand[] = {0, 1, 10, 100, 500};
        std::mt19937 random(11);
        for (int round = 0; round < 20000; ++round) {
            for (std::size_t i = 0; i < 2 * Page; ++i)
                page[i] = filler[i % filler.size()];
            const int rareShare = rareInThousand[random() % std::size(rareInThousand)];
            std::string text;
            const std::size_t wanted = random() % 700;
            while (text.size() < wanted)
                text += int(random() % 1000) < rareShare ? rare[random() % std::size(rare)]
                                                         : common[random() % std::size(common)];
            // Ending anywhere from a little before the page's end to past it.
            char* const line = page + Page - text.size() + static_cast<std::ptrdiff_t>(random() % 40) - 20;
            std::memcpy(line, text.data(), text.size());
            const std::string_view s(line, text.size());
            // From a character start (the whole line most often), to any byte.
            std::size_t from = 0;
            if (random() % 2 && !s.empty()) {
                for (std::size_t stop = random() % s.size(); from < stop;)
                    from += utf8::decodeAt(s, from).len;
                from = std::min(from, s.size());
            }
            const std::size_t to = random() % 4 ? s.size() : from + random() % (s.size() - from + 1);
            const TextWidths::Fixed fast = widths.widthRange(s, from, to);
            const TextWidths::Fixed plain = plainWidth(widths, s, from, to);
            if (fast != plain)
                QFAIL(qPrintable(QStringLiteral("bytes %1 to %2 of \"%3\": %4 wide, character by character %5")
                                     .arg(from).arg(to).arg(QString::fromLatin1(line, qsizetype(s.size())))
                                     .arg(fast).arg(plain)));
        }
    }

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
