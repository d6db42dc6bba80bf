#include "rows/LineReader.h"
#include "NumberedLines.h"
#include "rows/RowFile.h"
#include "rows/RowText.h"
#include "rows/Utf8.h"

#include "PageEdgeLines.h"
#include "core/Printing.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace vexlo;
using namespace std::string_literals;

namespace {

using Lines = std::vector<std::string>;

std::string fixture(const std::string& name)
{
    return std::string(VEXLO_FIXTURES "/").append(name);
}

// "Filen kunde inte öppnas:", the path and the reason, as a refusal reads.
std::string cannotOpen(const std::string& path, const std::string& reason)
{
    return std::string("Filen kunde inte öppnas:\n").append(path).append("\n\n").append(reason);
}

// A folder of its own under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        namespace fs = std::filesystem;
        std::random_device device;
        std::mt19937 random(device());
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const fs::path candidate = fs::temp_directory_path() / std::string("vexlo-").append(std::to_string(random()));
            std::error_code error;
            if (fs::create_directory(candidate, error))
                path_ = candidate;
        }
        REQUIRE_MESSAGE(!path_.empty(), "no temporary folder could be made");
    }
    ~TemporaryFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A path in the folder, as UTF-8.
    std::string file(std::string_view name) const
    {
        const std::u8string utf8 = (path_ / std::u8string(name.begin(), name.end())).u8string();
        return std::string(utf8.begin(), utf8.end());
    }

private:
    std::filesystem::path path_;
};

// Only tests that Windows leaves out write files so far.
[[maybe_unused]] void writeFile(const std::string& path, const std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    REQUIRE(file != nullptr);
    const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    CHECK(std::fclose(file) == 0);
    REQUIRE(written == bytes.size());
}

// Hands out a text to a LineReader a piece at a time.
ReadPiece readerOf(const std::string& all, std::size_t& at)
{
    return [&all, &at](char* into, std::size_t room) -> long {
        const std::size_t n = std::min(room, all.size() - at);
        std::memcpy(into, all.data() + at, n);
        at += n;
        return long(n);
    };
}

struct SplitCase {
    std::string name;
    std::string text;
    Lines lines;
};

const SplitCase SplitCases[] = {
    {"empty text", "", {}},
    {"one break", "\r\n", {""}},
    {"no break", "a", {"a"}},
    {"CR LF, final break", "a\r\nb\r\n", {"a", "b"}},
    {"LF", "a\nb", {"a", "b"}},
    {"lone CR", "a\rb\r", {"a", "b"}},
    {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
    {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
    {"empty lines kept inside", "a\r\n\r\n\nb\n", {"a", "", "", "b"}},
    {"two final breaks", "a\n\n", {"a", ""}},
    {"blanks are text", " \t\n ", {" \t", " "}},
    {"NUL is a character", "a\0b\nc"s, {"a\0b"s, "c"}},
};

} // namespace

TEST_CASE("splitLines")
{
    for (const SplitCase& c : SplitCases) {
        CAPTURE(c.name);
        CHECK(vexlo::splitLines(c.text) == c.lines);
    }
}

// vexlo-ratta reads a piece at a time, the next while the last is handled: the lines must come
// out the same however the text is cut.
TEST_CASE("lines in pieces")
{
    for (const SplitCase& c : SplitCases) {
        CAPTURE(c.name);
        CHECK(countLines(c.text) == c.lines.size());
        for (const std::size_t piece : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7), std::size_t(4096)}) {
            for (const bool ahead : {false, true}) {
                CAPTURE(piece);
                CAPTURE(ahead);
                std::size_t at = 0;
                LineReader reader(piece);
                if (ahead)
                    reader.readAhead();
                Lines got;
                std::size_t expectedIndex = 0;
                CHECK(reader.run(readerOf(c.text, at), [&](std::size_t index, std::string_view line) {
                    CHECK(index == expectedIndex++);
                    got.emplace_back(line);
                }));
                CHECK(got == c.lines);
            }
        }
    }
}

namespace {

// Texts for the fast line-break loops: most long enough for their 16-byte blocks, up to a few
// thousand bytes (within the page of forMadeLinesAtAPageEnd), with breaks of every kind at random
// places, none in some texts, one every few bytes in others.
std::string randomText(std::mt19937& random)
{
    constexpr std::size_t MaxLength = 4000;
    const std::size_t length = random() % 4 == 0 ? random() % 48 : random() % (MaxLength + 1);
    // A break in about one byte of so many; 0 for none.
    static constexpr unsigned Spacings[] = {0, 2, 5, 17, 100, 1000};
    const unsigned spacing = Spacings[random() % std::size(Spacings)];
    static constexpr const char* Breaks[] = {"\n", "\r\n", "\r"};
    // Besides letters, bytes near CR and LF or holding their bits.
    static constexpr char Others[] = {'a', 'E', ',', '1', 'X', ' ', '\0', '\t', '\x0B', '\x0C', '\x8A', '\x8D', '\xE5'};
    std::string text;
    while (text.size() < length) {
        if (spacing != 0 && random() % spacing == 0)
            text.append(Breaks[random() % std::size(Breaks)]);
        else
            text.push_back(Others[random() % std::size(Others)]);
    }
    text.resize(length);  // which may leave the CR of a CR LF last
    return text;
}

} // namespace

// findBreak and countLines go through a text 16 bytes at a time and only the rest byte by byte;
// they must agree with their plain twins wherever the breaks fall, CR LF cut between two blocks
// included, and never take in a byte after the text. What follows each text mixes breaks, which
// countLines would count, with other bytes, past which findBreak would go on looking.
TEST_CASE("the fast line-break loops agree with the plain ones")
{
    const unsigned seed = 20261216;
    CAPTURE(seed);
    int round = 0;
    forMadeLinesAtAPageEnd(randomText, "\nx\rxx", seed, [&](std::string_view text, std::mt19937& random) {
        ++round;
        CAPTURE(round);
        CAPTURE(text.size());
        const std::size_t lines = countLines(text);
        const std::size_t reference = plain::countLines(text);
        CHECK(lines == reference);
        bool same = lines == reference;
        const char* const begin = text.data();
        const char* const end = begin + text.size();
        const auto breakFrom = [&](const char* p) {
            const char* const fast = findBreak(p, end);
            const char* const slow = plain::findBreak(p, end);
            if (fast != slow) {
                INFO("from byte ", p - begin);
                CHECK(fast - begin == slow - begin);
                same = false;
            }
            return slow;
        };
        // From the start and from after each break, then from anywhere.
        for (const char* p = begin;;) {
            const char* const at = breakFrom(p);
            if (at == end)
                break;
            p = at + 1;
        }
        if (!text.empty())
            breakFrom(begin + random() % text.size());
        return same;
    }, 5000);
    CHECK(round == 5000);
}

namespace {

// A text's lines as a reader would split it by hand: at LF, CR LF and a lone CR.
Lines linesByHand(std::string_view text)
{
    Lines lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') {
            line.push_back(text[i]);
            continue;
        }
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

} // namespace

// A text keeps where only every so many of its lines start, and each line's length in a byte,
// long lines listed apart: every line must come out whole, looked up at random or walked in turn,
// whatever lines of 254, 255 or more bytes and breaks of every kind stand before it in its group.
TEST_CASE("a text's lines by index and in turn")
{
    std::mt19937 random(20261218);
    std::vector<std::string> texts;
    for (int i = 0; i < 400; ++i)
        texts.push_back(randomText(random));
    static constexpr const char* Breaks[] = {"\n", "\r\n", "\r"};
    for (int i = 0; i < 200; ++i) {
        std::string text;
        for (int line = int(random() % 60); line > 0; --line) {
            static constexpr std::size_t Lengths[] = {0, 1, 13, 252, 253, 254, 255, 256, 300, 70000};
            text.append(Lengths[random() % std::size(Lengths)], char('a' + random() % 26));
            text.append(Breaks[random() % std::size(Breaks)]);
        }
        if (random() % 2)
            text.append(random() % 300, 'z');  // a last line without a break
        texts.push_back(std::move(text));
    }
    for (const std::string& text : texts) {
        CAPTURE(text.size());
        const Lines expected = linesByHand(text);
        const RowText rows = RowText::copyOf(text);
        REQUIRE(rows.lineCount() == expected.size());
        bool same = true;
        for (std::size_t i = 0; i < expected.size() && same; ++i)
            same = rows.lineText(i) == expected[i];
        CHECK(same);
        if (expected.empty())
            continue;
        const std::size_t from = random() % expected.size();
        CAPTURE(from);
        RowText::Walk walk(rows, from);
        for (std::size_t i = from; i < expected.size() && same; ++i, walk.next())
            same = walk.line() == expected[i];
        CHECK(same);
    }
}

TEST_CASE("UTF-8 in pieces")
{
    struct Case {
        std::string name;
        std::string text;
        bool utf8;
        bool byteOrderMark;
    };
    const Case cases[] = {
        {"letters cut between pieces", "Måltips\nåäö €", true, false},
        {"byte-order mark", "\xEF\xBB\xBFMåltips\n", true, true},
        {"Windows-1252 byte on the last line", "Måltips\n\xE5", false, false},
        {"Windows-1252 byte in a long line", std::string("a\n").append(50, 'x').append("\xE5x\n"), false, false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        std::size_t at = 0;
        LineReader reader(3);
        CHECK(reader.run(readerOf(c.text, at), [](std::size_t, std::string_view) {}));
        CHECK(reader.validUtf8() == c.utf8);
        CHECK(reader.byteOrderMark() == c.byteOrderMark);
        CHECK(reader.bytesRead() == std::uint64_t(c.text.size()));
    }
}

// Plain text is skipped in long strides; a byte beyond ASCII must be seen wherever it stands.
TEST_CASE("one byte beyond ASCII anywhere")
{
    for (std::size_t length = 1; length <= 150; ++length) {
        std::string text(length, 'x');
        REQUIRE(utf8::valid(text));
        REQUIRE(utf8::isAscii(text));
        for (std::size_t at = 0; at < length; ++at) {
            text[at] = '\xE5';  // "å" in Windows-1252, a broken sequence in UTF-8
            if (utf8::valid(text) || utf8::isAscii(text))
                FAIL(length << " bytes, \\xE5 at " << at << " not seen");
            text[at] = 'x';
        }
    }
}

TEST_CASE("a read error is reported")
{
    for (const bool ahead : {false, true}) {
        CAPTURE(ahead);
        LineReader reader;
        if (ahead)
            reader.readAhead();
        int calls = 0;
        Lines got;
        CHECK(!reader.run([&](char* into, std::size_t) -> long {
            // Once broken off by a signal, which is read again.
            if (calls++ == 1) {
                errno = EINTR;
                return -1;
            }
            if (calls == 1 || calls == 3) {
                std::memcpy(into, "a\nb", 3);
                return 3;
            }
            errno = EIO;
            return -1;
        }, [&](std::size_t, std::string_view line) { got.emplace_back(line); }));
        CHECK(reader.error() == EIO);
        CHECK(got == Lines{"a", "ba"});  // what came before the error was handed on
    }
}

// A reading broken off by its caller leaves no reader behind, and the next runs as before.
TEST_CASE("a reading ahead broken off by an exception")
{
    const std::string text(100000, '\n');
    for (int round = 0; round < 2; ++round) {
        std::size_t at = 0;
        LineReader reader(64);
        reader.readAhead();
        int lines = 0;
        CHECK_THROWS_AS(reader.run(readerOf(text, at), [&](std::size_t, std::string_view) {
            if (++lines == 1000)
                throw std::runtime_error("stop");
        }), std::runtime_error);
        CHECK(lines == 1000);
        CHECK(at < text.size());
    }
}

#ifndef _WIN32
#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer reserves more address space than any limit leaves.
constexpr bool AddressSpaceReserved = true;
#else
constexpr bool AddressSpaceReserved = false;
#endif

// A file of empty lines costs four bytes a line besides its text: one that cannot fit is
// refused before it is held, in Swedish, not with the library's English. (A limit on the
// address space and a child process to hold it are POSIX's.)
TEST_CASE("too many lines for the memory" * doctest::skip(AddressSpaceReserved))
{
    TemporaryFolder dir;
    const std::string path = dir.file("tomma.txt");
    writeFile(path, std::string(48 * 1024 * 1024, '\n'));
    int pipeEnds[2];
    REQUIRE(::pipe(pipeEnds) == 0);
    const pid_t child = ::fork();
    REQUIRE(child >= 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        // Room for the text but not for its 48 million line starts.
        FILE* statm = std::fopen("/proc/self/statm", "r");
        unsigned long long pages = 0;
        if (!statm || std::fscanf(statm, "%llu", &pages) != 1)
            ::_exit(3);
        const rlim_t mapped = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE));
        const struct rlimit limit {mapped + (150u << 20), mapped + (150u << 20)};
        ::setrlimit(RLIMIT_AS, &limit);
        const OpenedRows read = readRowText(path);
        const std::string answer = read.ok ? std::string("opened") : read.error;
        (void)!::write(pipeEnds[1], answer.data(), answer.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string answer;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, std::size_t(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    CHECK((WIFEXITED(status) && WEXITSTATUS(status) == 0));
    CHECK(answer == cannotOpen(path, "Filen har för många rader för datorns minne. Stäng andra program eller "
                                     "dela upp filen i mindre delar."));
}
#endif

TEST_CASE("a long line stays whole")
{
    const std::string longLine(3 * 1024 * 1024, 'X');
    const auto lines = vexlo::splitLines(std::string("head\r\n").append(longLine).append("\r\nend"));
    REQUIRE(lines.size() == 3);
    CHECK(lines[1].size() == longLine.size());
}

TEST_CASE("decode")
{
    struct Case {
        std::string name;
        std::string input;
        std::string utf8;
    };
    const Case cases[] = {
        {"ASCII", "E,1,X,2", "E,1,X,2"},
        {"UTF-8 kept", "Måltips åäö ÅÄÖ", "Måltips åäö ÅÄÖ"},
        {"BOM dropped", "\xEF\xBB\xBFMåltips", "Måltips"},
        {"only a BOM", "\xEF\xBB\xBF", ""},
        {"BOM inside kept", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
        {"4-byte UTF-8", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"Windows-1252 åäö", "M\xE5ltips \xE5\xE4\xF6 \xC5\xC4\xD6", "Måltips åäö ÅÄÖ"},
        {"Windows-1252 punctuation", "\x80 \x96 \x93x\x94 \x9F", "€ – “x” Ÿ"},
        {"undefined bytes keep their C1 code", "\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"cut UTF-8 sequence", "a\xC3", "aÃ"},
        {"overlong slash", "\xC0\xAF", "À¯"},
        {"surrogate", "\xED\xA0\x80", "í\xC2\xA0€"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "ô\xC2\x90€€"},
        {"one bad byte decodes the whole text as Windows-1252", "Måltips \xE4", "MÃ¥ltips ä"},
        {"NUL kept", "a\0b"s, "a\0b"s},
        {"NUL kept in Windows-1252", "\xE5\0"s, "å\0"s},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CHECK(decodeRowText(c.input) == c.utf8);
    }
}

TEST_CASE("read a file")
{
    struct Case {
        std::string name;
        std::string file;
        Lines lines;
    };
    const Lines three{"Stryktipset", "E,1,X,2", "E,2,2,2"};
    const Case cases[] = {
        {"CR LF", "rows_crlf.txt", three},
        {"LF, no final break", "rows_lf_no_final_break.txt", three},
        {"CR", "rows_cr.txt", three},
        {"mixed", "rows_mixed.txt", {"Stryktipset", "E,1,X,2", "E,2,2,2", "E,X,X,X"}},
        {"empty line inside", "rows_empty_line_inside.txt", {"Stryktipset", "", "E,1,X,2"}},
        {"empty file", "rows_empty.txt", {}},
        {"only a break", "rows_one_break.txt", {""}},
        {"already prefixed", "rows_prefixed.txt", {"0: Stryktipset", "1: E,1,X,2"}},
        {"UTF-8", "rows_utf8.txt", {"Måltips åäö ÅÄÖ", "A,1,2"}},
        {"UTF-8 with BOM", "rows_utf8_bom.txt", {"Måltips åäö ÅÄÖ", "A,1,2"}},
        {"Windows-1252", "rows_cp1252.txt", {"Måltips åäö ÅÄÖ", "A,1,2"}},
        {"Windows-1252 punctuation", "rows_cp1252_punctuation.txt", {"Insats € 5– “Bra”", "A,1,2"}},
        {"NUL bytes", "rows_nul.txt", {"Rad\0ett"s, "A,1\0,2"s}},
        {"invalid UTF-8", "rows_invalid_utf8.txt", {"Kupong Ã( ä", "A,1,2"}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const OpenedRows read = readRowText(fixture(c.file));
        CHECK_MESSAGE(read.ok, read.error);
        CHECK(read.error.empty());
        CHECK(vexlo::splitLines(read.rows.text()) == c.lines);
    }
}

TEST_CASE("read a file that reports no size")
{
    // /proc files claim size 0 and are read until their end like pipes.
    std::error_code error;
    if (!std::filesystem::exists("/proc/self/status", error)) {
        MESSAGE("no /proc here");
        return;
    }
    const OpenedRows read = readRowText("/proc/self/status");
    CHECK_MESSAGE(read.ok, read.error);
    CHECK(read.rows.text().find("Name:") != std::string::npos);
}

TEST_CASE("refused files")
{
    struct Case {
        std::string name;
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {"missing", VEXLO_FIXTURES "/rows_finns_inte.txt", "Filen finns inte."},
        {"folder", VEXLO_FIXTURES, "Det är en mapp, inte en fil."},
        {"below a file", VEXLO_FIXTURES "/rows_crlf.txt/rad.txt", "Filen finns inte."},
        {"empty name", "", "Filen finns inte."},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const OpenedRows read = readRowText(c.path);
        CHECK(!read.ok);
        CHECK(read.rows.lineCount() == 0);
        CHECK(read.error == cannotOpen(c.path, c.reason));
    }
}

#ifndef _WIN32
namespace {

// The rights of an ordinary user while it lives. Root reads every file whatever its mode, so when
// the tests run as root the effective user is "nobody" meanwhile, and root again after; anyone
// else keeps their own rights.
class OrdinaryUser {
public:
    OrdinaryUser() : root_(::geteuid() == 0)
    {
        if (root_)
            REQUIRE_MESSAGE(::seteuid(Nobody) == 0, "root could not take the rights of user " << Nobody);
    }
    ~OrdinaryUser()
    {
        if (root_ && ::seteuid(0) != 0)
            std::abort();  // the tests after would run with the wrong rights
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    static constexpr uid_t Nobody = 65534;
    bool root_;
};

} // namespace

TEST_CASE("refused without permission")
{
    namespace fs = std::filesystem;
    TemporaryFolder dir;
    // Anyone may look into the folder, so that only the file's own mode keeps it from being read.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                    | fs::perms::others_read | fs::perms::others_exec);
    const std::string path = dir.file("rows_låst.txt");
    writeFile(path, "Stryktipset\r\n");
    {
        const OrdinaryUser user;
        const OpenedRows read = readRowText(path);
        CHECK_MESSAGE(read.ok, read.error);
    }
    REQUIRE(::chmod(path.c_str(), 0) == 0);
    {
        const OrdinaryUser user;
        const OpenedRows read = readRowText(path);
        CHECK(!read.ok);
        CHECK(read.error == cannotOpen(path, "Du har inte behörighet att läsa filen."));
    }
}
#endif

TEST_CASE("first numbers")
{
    CHECK(rulesOf(Game::Stryk).lineZeroNumber == 0);
    CHECK(rulesOf(Game::Supertoto).lineZeroNumber == 1);
    CHECK(rulesOf(Game::Lotto).lineZeroNumber == 0);
    CHECK(rulesOf(Game::Maltips).lineZeroNumber == 0);
    CHECK((rulesOf(Game::Stryk).header && !rulesOf(Game::Supertoto).header));
}

TEST_CASE("numberLines")
{
    struct Case {
        std::string name;
        Lines lines;
        std::int64_t first;
        Lines numbered;
    };
    const Case cases[] = {
        {"header gets 0", {"Stryktipset", "E,1,X"}, 0, {"0: Stryktipset", "1: E,1,X"}},
        {"Supertoto from 1", {"1,X", "2,2"}, 1, {"1: 1,X", "2: 2,2"}},
        {"empty line gets its prefix", {"a", "", "b"}, 0, {"0: a", "1: ", "2: b"}},
        {"a prefix already there gets another", {"0: Stryk", "1: E"}, 0, {"0: 0: Stryk", "1: 1: E"}},
        {"9 to 10", {"a", "b"}, 9, {"9: a", "10: b"}},
        {"past a million", {"a", "b"}, 999999, {"999999: a", "1000000: b"}},
        {"non-ASCII unchanged", {"Måltips"}, 0, {"0: Måltips"}},
        {"no lines", {}, 0, {}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CHECK(vexlo::numberLines(c.lines, c.first) == c.numbered);
    }
}

TEST_CASE("numberPrefix")
{
    CHECK(vexlo::numberPrefix(0) == "0: ");
    CHECK(vexlo::numberPrefix(1594323) == "1594323: ");
}

TEST_CASE("numbering many lines")
{
    // No buffer limit: every line of a large file is numbered, in order.
    std::vector<std::string> lines(200000, "E,1,X,2,1,X,2,1,X,2,1,X,2,1");
    const auto numbered = vexlo::numberLines(lines, 0);
    REQUIRE(numbered.size() == lines.size());
    CHECK(numbered.back() == "199999: E,1,X,2,1,X,2,1,X,2,1,X,2,1");
}

