/*
 * Runs table-driven and single-case checks on how row text is decoded to UTF-8, cut into lines,
 * numbered and read from disk, including the Swedish messages for files that are refused. A slot
 * whose name ends in _data fills a table, and Qt Test then runs the slot of the same name once for
 * each row of it. Text travels through the tables as QByteArray and is converted with explicit
 * lengths on the way in and out, so NUL bytes and invalid UTF-8 reach the tested functions
 * unchanged. The cases share no state, but they need POSIX calls and a VEXLO_FIXTURES macro that
 * names the fixture folder.
 */
#include "rows/LineReader.h"
#include "rows/Numbering.h"
#include "rows/RowFile.h"
#include "rows/RowText.h"
#include "rows/Utf8.h"

#include <QtTest>

#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vexlo;

// Stands outside every namespace, with the type fully qualified, because the macro specialises a
// Qt template that lives in Qt's own scope.
Q_DECLARE_METATYPE(vexlo::Game)

namespace {

std::string fixture(const char* name)
{
    // VEXLO_FIXTURES has to be a string literal: the table of refused files joins it to other
    // literals at compile time.
    return std::string(VEXLO_FIXTURES) + "/" + name;
}

// Passes each length explicitly, since a QByteArray built from a bare pointer would end at the
// first NUL. QList<QByteArray> is used for comparison because QCOMPARE can then report which
// element differs.
QList<QByteArray> toList(const std::vector<std::string>& lines)
{
    QList<QByteArray> list;
    for (const std::string& line : lines)
        list.append(QByteArray(line.data(), qsizetype(line.size())));
    return list;
}

std::vector<std::string> toVector(const QList<QByteArray>& list)
{
    std::vector<std::string> lines;
    for (const QByteArray& line : list)
        lines.emplace_back(line.constData(), size_t(line.size()));
    return lines;
}

// Keeps the whole array, embedded NULs included: QByteArray("a\0b\nc", 5) becomes a string of five
// bytes.
std::string bytes(const QByteArray& a)
{
    return std::string(a.constData(), size_t(a.size()));
}

} // namespace

// Qt Test finds the private slots through the meta-object and calls them in the order they are
// declared, so a new case needs only a new slot here.
class TestRows : public QObject {
    Q_OBJECT

private slots:
    // The table fixes the rule that CR LF, LF and a lone CR each end a line. A break closes the
    // line before it and does not open a new one, so "a\nb" and "a\nb\n" both give two lines. The
    // same rows also drive the piecewise reader.
    void splitLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QByteArray>>("lines");

        // No text gives no lines at all, whereas a single break gives one empty line; the two must
        // stay distinct.
        QTest::newRow("empty text") << QByteArray() << QList<QByteArray>{};
        QTest::newRow("one break") << QByteArray("\r\n") << QList<QByteArray>{""};
        QTest::newRow("no break") << QByteArray("a") << QList<QByteArray>{"a"};
        QTest::newRow("CR LF, final break") << QByteArray("a\r\nb\r\n") << QList<QByteArray>{"a", "b"};
        QTest::newRow("LF") << QByteArray("a\nb") << QList<QByteArray>{"a", "b"};
        QTest::newRow("lone CR") << QByteArray("a\rb\r") << QList<QByteArray>{"a", "b"};
        QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QList<QByteArray>{"a", "", "b"};
        // The first CR ends "a"; the second pairs with the LF and ends an empty line. Three break
        // bytes thus make two breaks, not three.
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << QList<QByteArray>{"a", "", "b"};
        QTest::newRow("empty lines kept inside") << QByteArray("a\r\n\r\n\nb\n")
                                                 << QList<QByteArray>{"a", "", "", "b"};
        // The first LF ends "a" and the second ends an empty line, so only the very last break
        // adds nothing after it.
        QTest::newRow("two final breaks") << QByteArray("a\n\n") << QList<QByteArray>{"a", ""};
        QTest::newRow("blanks are text") << QByteArray(" \t\n ") << QList<QByteArray>{" \t", " "};
        // The length 5 is needed because the constructor would otherwise measure the literal up to
        // its NUL and keep only "a".
        QTest::newRow("NUL is a character") << QByteArray("a\0b\nc", 5) << QList<QByteArray>{QByteArray("a\0b", 3), "c"};
    }

    void splitLines()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<QByteArray>, lines);
        // The namespace must be written out: inside the class the plain name would find this slot
        // instead of the function under test.
        QCOMPARE(toList(vexlo::splitLines(bytes(text))), lines);
    }

    // vexlo-ratta reads a piece at a time: the lines must come out the same however the text is cut.
    void linesInPieces_data() { splitLines_data(); }

    void linesInPieces()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<QByteArray>, lines);
        // Counting has to agree with splitting for the same text, so the expected count comes from
        // the same table column.
        QCOMPARE(countLines(bytes(text)), std::size_t(lines.size()));
        // With pieces of one byte, a CR and its LF arrive in separate reads and must still count
        // as one break. 4096 exceeds every text in the table, so there the whole text fits in one
        // piece.
        for (const std::size_t piece : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7), std::size_t(4096)}) {
            std::size_t at = 0;
            const std::string all = bytes(text);
            const LineReader::ReadPiece read = [&](char* into, std::size_t room) -> long {
                // Limiting the copy to what is left keeps it inside the string. Once everything is
                // handed out, n is 0, and that zero tells the reader the input has ended.
                const std::size_t n = std::min(room, all.size() - at);
                std::memcpy(into, all.data() + at, n);
                at += n;
                return long(n);
            };
            LineReader reader(piece);
            QList<QByteArray> got;
            std::size_t expectedIndex = 0;
            // A failing QCOMPARE in here returns from the callback only, so reading continues,
            // though the test is still recorded as failed. The line is copied because a
            // string_view does not own its bytes.
            QVERIFY(reader.run(read, [&](std::size_t index, std::string_view line) {
                QCOMPARE(index, expectedIndex++);
                got.append(QByteArray(line.data(), qsizetype(line.size())));
            }));
            QCOMPARE(got, lines);
        }
    }

    void utf8InPieces_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<bool>("byteOrderMark");
        // With pieces of three bytes the second line starts a new piece: "å" and the first byte of
        // "ä" fill it, and the other byte of "ä" comes in the next. The validity check must
        // therefore carry a half-read letter across pieces.
        QTest::newRow("letters cut between pieces") << QByteArray("Måltips\nåäö €") << true << false;
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFMåltips\n") << true << true;
        // In UTF-8, E5 opens a three-byte sequence. As the last byte it is wrong only because
        // nothing follows, which can be known only when the input ends.
        QTest::newRow("Windows-1252 byte on the last line") << QByteArray("Måltips\n\xE5") << false << false;
        QTest::newRow("Windows-1252 byte in a long line") << QByteArray("a\n" + QByteArray(50, 'x') + "\xE5x\n")
                                                          << false << false;
    }

    void utf8InPieces()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, utf8);
        QFETCH(bool, byteOrderMark);
        std::size_t at = 0;
        const std::string all = bytes(text);
        LineReader reader(3);
        QVERIFY(reader.run([&](char* into, std::size_t room) -> long {
            const std::size_t n = std::min(room, all.size() - at);
            std::memcpy(into, all.data() + at, n);
            at += n;
            return long(n);
        }, [](std::size_t, std::string_view) {}));
        QCOMPARE(reader.validUtf8(), utf8);
        QCOMPARE(reader.byteOrderMark(), byteOrderMark);
        // The count covers raw input, byte-order mark included: the second row has 3 bytes of
        // mark, 8 for "Måltips" and 1 break, so 12.
        QCOMPARE(reader.bytesRead(), std::uint64_t(all.size()));
    }

    // Plain text is skipped in long strides; a byte beyond ASCII must be seen wherever it stands.
    void oneByteBeyondAsciiAnywhere()
    {
        // Trying each position in each length up to 150 puts the odd byte inside a stride, on its
        // edges and in the shorter remainder after the last one.
        for (std::size_t length = 1; length <= 150; ++length) {
            std::string text(length, 'x');
            QVERIFY(utf8::valid(text));
            QVERIFY(utf8::isAscii(text));
            for (std::size_t at = 0; at < length; ++at) {
                text[at] = '\xE5';  // "å" in Windows-1252, a broken sequence in UTF-8
                if (utf8::valid(text) || utf8::isAscii(text))
                    QFAIL(qPrintable(QStringLiteral("%1 bytes, \\xE5 at %2 not seen").arg(length).arg(at)));
                // Put back so that the next round again has exactly one byte beyond ASCII.
                text[at] = 'x';
            }
        }
    }

    void aReadErrorIsReported()
    {
        LineReader reader;
        int calls = 0;
        // The first call delivers three bytes and the second fails, so the error strikes after
        // data has already arrived. run must then return false rather than treat the failure as
        // the end of the text.
        QVERIFY(!reader.run([&](char* into, std::size_t) -> long {
            if (calls++ == 0) {
                std::memcpy(into, "a\nb", 3);
                return 3;
            }
            // Set right before the return, because the reader is expected to report errno as the
            // failing read left it.
            errno = EIO;
            return -1;
        }, [](std::size_t, std::string_view) {}));
        QCOMPARE(reader.error(), EIO);
    }

    // A file of empty lines costs four bytes a line besides its text: one that cannot fit is
    // refused before it is held, in Swedish, not with the library's English.
    void tooManyLinesForTheMemory()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer reserves more address space than any limit leaves");
#else
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string path = (dir.path() + "/tomma.txt").toStdString();
        {
            // The inner block closes the file, and so flushes it, before the child process opens
            // it by name.
            QFile file(QString::fromStdString(path));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 48 MiB of LF is 50,331,648 empty lines. At four bytes a line the starts need 192 MiB
            // on top of the 48 MiB of text.
            file.write(QByteArray(48 * 1024 * 1024, '\n'));
        }
        int pipeEnds[2];
        QCOMPARE(::pipe(pipeEnds), 0);
        // The memory limit is set in a child process because it would otherwise stay in force for
        // the test program and the cases that follow. The answer comes back through the pipe.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            // Room for the text but not for its 48 million line starts.
            FILE* statm = std::fopen("/proc/self/statm", "r");
            // The first number in statm is the total size of the process's address space, counted
            // in pages.
            unsigned long long pages = 0;
            if (!statm || std::fscanf(statm, "%llu", &pages) != 1)
                ::_exit(3);
            const rlim_t mapped = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE));
            // RLIMIT_AS covers everything already mapped too, so the present size is added first.
            // The remaining 150 MiB holds the 48 MiB text but not the 192 MiB of line starts.
            const struct rlimit limit {mapped + (150u << 20), mapped + (150u << 20)};
            ::setrlimit(RLIMIT_AS, &limit);
            const OpenedRows read = readRowText(path);
            // The child sends its result and leaves with _exit, which skips destructors and exit
            // handlers; otherwise the child would delete the temporary folder that the parent
            // still uses.
            const std::string answer = read.ok ? std::string("opened") : read.error;
            (void)!::write(pipeEnds[1], answer.data(), answer.size());
            ::_exit(0);
        }
        ::close(pipeEnds[1]);
        QByteArray answer;
        char buffer[512];
        // read returns 0 only when every write end is closed, so the parent had to close its own
        // copy first or this loop would never finish.
        for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            answer.append(buffer, n);
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Status 3 means that statm could not be read, so the limit was never set and the answer
        // would prove nothing.
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QCOMPARE(QString::fromUtf8(answer),
                 QStringLiteral("Filen kunde inte öppnas:\n") + QString::fromStdString(path)
                     + QStringLiteral("\n\nFilen har för många rader för datorns minne. Stäng andra program eller "
                                      "dela upp filen i mindre delar."));
#endif
    }

    void aLongLineStaysWhole()
    {
        const std::string longLine(3 * 1024 * 1024, 'X');
        const auto lines = vexlo::splitLines("head\r\n" + longLine + "\r\nend");
        QCOMPARE(lines.size(), size_t(3));
        QCOMPARE(lines[1].size(), longLine.size());
    }

    // The table fixes one choice for the whole text: if all of it is valid UTF-8 it is kept, apart
    // from a leading byte-order mark; otherwise every byte is read as Windows-1252. The two are
    // never mixed within a text.
    void decode_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("utf8");

        QTest::newRow("ASCII") << QByteArray("E,1,X,2") << QByteArray("E,1,X,2");
        QTest::newRow("UTF-8 kept") << QByteArray("Måltips åäö ÅÄÖ") << QByteArray("Måltips åäö ÅÄÖ");
        QTest::newRow("BOM dropped") << QByteArray("\xEF\xBB\xBFMåltips") << QByteArray("Måltips");
        QTest::newRow("only a BOM") << QByteArray("\xEF\xBB\xBF") << QByteArray();
        QTest::newRow("BOM inside kept") << QByteArray("a\xEF\xBB\xBF") << QByteArray("a\xEF\xBB\xBF");
        QTest::newRow("4-byte UTF-8") << QByteArray("\xF0\x9F\x98\x80") << QByteArray("\xF0\x9F\x98\x80");
        QTest::newRow("Windows-1252 åäö") << QByteArray("M\xE5ltips \xE5\xE4\xF6 \xC5\xC4\xD6")
                                          << QByteArray("Måltips åäö ÅÄÖ");
        QTest::newRow("Windows-1252 punctuation") << QByteArray("\x80 \x96 \x93x\x94 \x9F")
                                                  << QByteArray("€ – “x” Ÿ");
        // Windows-1252 assigns no character to these five bytes. Each becomes the code point of
        // the same number, so 81 turns into U+0081, written C2 81, and no byte is lost.
        QTest::newRow("undefined bytes keep their C1 code") << QByteArray("\x81\x8D\x8F\x90\x9D")
                                                            << QByteArray("\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
        QTest::newRow("cut UTF-8 sequence") << QByteArray("a\xC3") << QByteArray("aÃ");
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QByteArray("À¯");
        // The bytes spell U+D800, which UTF-8 forbids. Read one by one they give "í", a no-break
        // space (C2 A0) and "€".
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QByteArray("í\xC2\xA0€");
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QByteArray("ô\xC2\x90€€");
        // The final E4 makes the text invalid, so the correct "å" before it, C3 A5, is also read
        // byte by byte and comes out as "Ã¥".
        QTest::newRow("one bad byte decodes the whole text as Windows-1252")
            << QByteArray("Måltips \xE4") << QByteArray("MÃ¥ltips ä");
        QTest::newRow("NUL kept") << QByteArray("a\0b", 3) << QByteArray("a\0b", 3);
        // The expected length is 3 because "å" takes two bytes in UTF-8 and the NUL one.
        QTest::newRow("NUL kept in Windows-1252") << QByteArray("\xE5\0", 2) << QByteArray("å\0", 3);
    }

    void decode()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, utf8);
        const std::string decoded = decodeRowText(bytes(input));
        QCOMPARE(QByteArray(decoded.data(), qsizetype(decoded.size())), utf8);
    }

    void readFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<QByteArray>>("lines");

        const QList<QByteArray> three{"Stryktipset", "E,1,X,2", "E,2,2,2"};
        QTest::newRow("CR LF") << "rows_crlf.txt" << three;
        QTest::newRow("LF, no final break") << "rows_lf_no_final_break.txt" << three;
        QTest::newRow("CR") << "rows_cr.txt" << three;
        QTest::newRow("mixed") << "rows_mixed.txt" << QList<QByteArray>{"Stryktipset", "E,1,X,2", "E,2,2,2", "E,X,X,X"};
        QTest::newRow("empty line inside") << "rows_empty_line_inside.txt"
                                           << QList<QByteArray>{"Stryktipset", "", "E,1,X,2"};
        QTest::newRow("empty file") << "rows_empty.txt" << QList<QByteArray>{};
        QTest::newRow("only a break") << "rows_one_break.txt" << QList<QByteArray>{""};
        QTest::newRow("already prefixed") << "rows_prefixed.txt"
                                          << QList<QByteArray>{"0: Stryktipset", "1: E,1,X,2"};
        QTest::newRow("UTF-8") << "rows_utf8.txt" << QList<QByteArray>{"Måltips åäö ÅÄÖ", "A,1,2"};
        QTest::newRow("UTF-8 with BOM") << "rows_utf8_bom.txt" << QList<QByteArray>{"Måltips åäö ÅÄÖ", "A,1,2"};
        // The same expected lines as in the two UTF-8 rows: how a file is encoded must not show in
        // the text.
        QTest::newRow("Windows-1252") << "rows_cp1252.txt" << QList<QByteArray>{"Måltips åäö ÅÄÖ", "A,1,2"};
        QTest::newRow("Windows-1252 punctuation") << "rows_cp1252_punctuation.txt"
                                                  << QList<QByteArray>{"Insats € 5– “Bra”", "A,1,2"};
        QTest::newRow("NUL bytes") << "rows_nul.txt"
                                   << QList<QByteArray>{QByteArray("Rad\0ett", 7), QByteArray("A,1\0,2", 6)};
        QTest::newRow("invalid UTF-8") << "rows_invalid_utf8.txt" << QList<QByteArray>{"Kupong Ã( ä", "A,1,2"};
    }

    void readFile()
    {
        QFETCH(QString, file);
        QFETCH(QList<QByteArray>, lines);
        const OpenedRows read = readRowText(fixture(file.toUtf8().constData()));
        QVERIFY2(read.ok, read.error.c_str());
        QVERIFY(read.error.empty());
        // The lines are split from the decoded text, so this covers reading, decoding and
        // splitting together.
        QCOMPARE(toList(vexlo::splitLines(read.rows.text())), lines);
    }

    void readFileThatReportsNoSize()
    {
        // /proc files claim size 0 and are read until their end like pipes.
        if (!QFile::exists("/proc/self/status"))
            QSKIP("no /proc here");
        const OpenedRows read = readRowText("/proc/self/status");
        QVERIFY2(read.ok, read.error.c_str());
        // The content differs from process to process, so only a field name that is always there
        // is looked for.
        QVERIFY(read.rows.text().find("Name:") != std::string::npos);
    }

    void refusedFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");

        QTest::newRow("missing") << QString(VEXLO_FIXTURES "/rows_finns_inte.txt")
                                 << QStringLiteral("Filen finns inte.");
        QTest::newRow("folder") << QString(VEXLO_FIXTURES) << QStringLiteral("Det är en mapp, inte en fil.");
        // Going through an ordinary file as if it were a folder gives another system error
        // (ENOTDIR) than a missing name (ENOENT), yet the user must see the same reason.
        QTest::newRow("below a file") << QString(VEXLO_FIXTURES "/rows_crlf.txt/rad.txt")
                                      << QStringLiteral("Filen finns inte.");
        QTest::newRow("empty name") << QString() << QStringLiteral("Filen finns inte.");
    }

    void refusedFiles()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        const OpenedRows read = readRowText(path.toStdString());
        QVERIFY(!read.ok);
        // A refused file must leave no rows behind, so a caller never sees part of one.
        QCOMPARE(read.rows.lineCount(), std::size_t(0));
        QCOMPARE(QString::fromStdString(read.error),
                 QStringLiteral("Filen kunde inte öppnas:\n") + path + QStringLiteral("\n\n") + reason);
    }

    void refusedWithoutPermission()
    {
        if (geteuid() == 0)
            QSKIP("root reads every file, so a missing permission cannot be shown");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string path = (dir.path() + "/rows_låst.txt").toStdString();
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Stryktipset\r\n");
        file.close();
        // The permissions are removed only after the file is written and closed. The temporary
        // folder can still be deleted, since that depends on the folder's permissions, not the
        // file's.
        QCOMPARE(::chmod(path.c_str(), 0), 0);
        const OpenedRows read = readRowText(path);
        QVERIFY(!read.ok);
        QCOMPARE(read.error, "Filen kunde inte öppnas:\n" + path + "\n\nDu har inte behörighet att läsa filen.");
    }

    void firstNumbers()
    {
        QCOMPARE(rulesOf(Game::Stryk).lineZeroNumber, 0);
        QCOMPARE(rulesOf(Game::Supertoto).lineZeroNumber, 1);
        QCOMPARE(rulesOf(Game::Lotto).lineZeroNumber, 0);
        QCOMPARE(rulesOf(Game::Maltips).lineZeroNumber, 0);
        // The number of a file's first line goes with its header: Stryk has one and it takes 0,
        // while Supertoto has none and its first row takes 1.
        QVERIFY(rulesOf(Game::Stryk).header && !rulesOf(Game::Supertoto).header);
    }

    void numberLines_data()
    {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<QList<QByteArray>>("numbered");

        QTest::newRow("header gets 0") << QList<QByteArray>{"Stryktipset", "E,1,X"} << qint64(0)
                                       << QList<QByteArray>{"0: Stryktipset", "1: E,1,X"};
        QTest::newRow("Supertoto from 1") << QList<QByteArray>{"1,X", "2,2"} << qint64(1)
                                          << QList<QByteArray>{"1: 1,X", "2: 2,2"};
        QTest::newRow("empty line gets its prefix") << QList<QByteArray>{"a", "", "b"} << qint64(0)
                                                    << QList<QByteArray>{"0: a", "1: ", "2: b"};
        // Numbering does not look at what a line already holds, so running it twice stacks two
        // prefixes.
        QTest::newRow("a prefix already there gets another")
            << QList<QByteArray>{"0: Stryk", "1: E"} << qint64(0) << QList<QByteArray>{"0: 0: Stryk", "1: 1: E"};
        QTest::newRow("9 to 10") << QList<QByteArray>{"a", "b"} << qint64(9) << QList<QByteArray>{"9: a", "10: b"};
        QTest::newRow("past a million") << QList<QByteArray>{"a", "b"} << qint64(999999)
                                        << QList<QByteArray>{"999999: a", "1000000: b"};
        QTest::newRow("non-ASCII unchanged") << QList<QByteArray>{"Måltips"} << qint64(0)
                                             << QList<QByteArray>{"0: Måltips"};
        QTest::newRow("no lines") << QList<QByteArray>{} << qint64(0) << QList<QByteArray>{};
    }

    void numberLines()
    {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(qint64, first);
        QFETCH(QList<QByteArray>, numbered);
        // Line i gets the number first + i, so starting at 9 the second line becomes "10: b" and
        // the prefix simply grows wider.
        QCOMPARE(toList(vexlo::numberLines(toVector(lines), first)), numbered);
    }

    void numberPrefix()
    {
        QCOMPARE(vexlo::numberPrefix(0), std::string("0: "));
        QCOMPARE(vexlo::numberPrefix(1594323), std::string("1594323: "));
    }

    void numberingManyLines()
    {
        // No buffer limit: every line of a large file is numbered, in order.
        std::vector<std::string> lines(200000, "E,1,X,2,1,X,2,1,X,2,1,X,2,1");
        const auto numbered = vexlo::numberLines(lines, 0);
        QCOMPARE(numbered.size(), lines.size());
        // Counting from 0, the last of 200000 lines has number 199999; a skipped or repeated
        // number on the way would show here.
        QCOMPARE(numbered.back(), std::string("199999: E,1,X,2,1,X,2,1,X,2,1,X,2,1"));
    }

    void question()
    {
        // Compares the whole text, with CR LF between its lines and no break after the last one.
        QCOMPARE(QString::fromUtf8(NumberingQuestion),
                 QStringLiteral("Vill du numrera dina öppnade rader?\r\n"
                                "Detta för att lätt hitta eventuella\r\n"
                                "vinstrader och andra intressanta rader!\r\n"
                                "Observera att ju fler rader desto längre tid tar det\r\n"
                                "att numrera raderna!"));
    }
};

// Runs the slots without creating an application object. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestRows)
#include "tst_rows.moc"
