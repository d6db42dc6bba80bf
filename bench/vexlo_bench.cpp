// vexlo_bench: time and peak memory of opening, numbering and grading large row files.
//
//   vexlo_bench [--detail]    generates the row files in a temporary folder, runs every measurement
//                             in a child process of its own and prints a Markdown table
//   vexlo_bench --run KIND …  one measurement (what the parent runs); prints "key ms" lines
//
// Each measurement runs in its own process so that its peak memory (ru_maxrss from wait4) is its own.
#include "Application.h"
#include "CorrectRow.h"
#include "Grading.h"
#include "Numbering.h"
#include "RowFile.h"
#include "Services.h"
#include "TickedNumbers.h"
#include "Unit1.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QScrollBar>

#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace vexlo;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template <class F> double timeMs(F&& work)
{
    const Clock::time_point start = Clock::now();
    work();
    return msSince(start);
}

[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "vexlo_bench: %s\n", why.c_str());
    std::exit(1);
}

void check(bool ok, const std::string& what)
{
    if (!ok)
        fail("unexpected result: " + what);
}

void report(const char* key, double ms)
{
    std::printf("%s %.3f\n", key, ms);
    std::fflush(stdout);
}

// ---- The games as the measurements name them ----

enum class Kind { Stryk, Supertoto, Lotto, Maltips };

Kind kindOf(const std::string& name)
{
    if (name == "stryk")
        return Kind::Stryk;
    if (name == "supertoto")
        return Kind::Supertoto;
    if (name == "lotto")
        return Kind::Lotto;
    if (name == "maltips")
        return Kind::Maltips;
    fail("unknown game " + name);
}

Game gameOf(Kind k) { return std::array{Game::Stryk, Game::Supertoto, Game::Lotto, Game::Maltips}[int(k)]; }
bool isPool(Kind k) { return k == Kind::Stryk || k == Kind::Supertoto; }
PoolGame poolOf(Kind k) { return k == Kind::Stryk ? PoolGame::Stryk : PoolGame::Supertoto; }
NumberGame numberGameOf(Kind k) { return k == Kind::Lotto ? NumberGame::Lotto : NumberGame::Maltips; }

// The correct row used throughout: 1, X, 2, 1, X, 2, ...
int signItem(int match) { return (match - 1) % 3; }

CorrectRow benchCorrectRow()
{
    CorrectRow row;
    for (int m = 1; m <= CorrectRow::Matches; ++m)
        row.choose(m, signItem(m));
    return row;
}

// The drawn numbers used throughout.
std::vector<int> drawnNumbers(Kind k)
{
    if (k == Kind::Lotto)
        return {3, 11, 17, 20, 25, 30, 33};
    return {2, 7, 11, 15, 19, 23, 27, 30};
}

TickedNumbers benchTicks(Kind k)
{
    const std::vector<int> drawn = drawnNumbers(k);
    return readTicks(numberGameOf(k),
                     [&](int n) { return std::find(drawn.begin(), drawn.end(), n) != drawn.end(); });
}

std::size_t reportLines(Kind k)
{
    return std::array<std::size_t, 4>{36, 38, 15, 17}[int(k)];
}

// ---- Measurements in the plain functions ----

std::vector<std::string> readLines(const std::string& path)
{
    OpenedRows file = readRowText(path);
    if (!file.ok)
        fail(file.error);
    return splitLines(file.rows.text());
}

// Read, decode, split and number, as the loaders do.
void runOpenPlain(Kind k, const std::string& path)
{
    OpenedRows file;
    std::vector<std::string> lines;
    std::vector<std::string> numbered;
    const double read = timeMs([&] { file = readRowText(path); });
    check(file.ok, file.error);
    const double split = timeMs([&] { lines = splitLines(file.rows.text()); });
    const double number = timeMs([&] { numbered = numberLines(lines, firstLineNumber(gameOf(k))); });
    check(numbered.size() == lines.size() && numbered.front().starts_with(numberPrefix(firstLineNumber(gameOf(k)))),
          "numbered lines");
    report("time", read + split + number);
    report("read+decode", read);
    report("split", split);
    report("number", number);
}

// Grading and the report; the rows are loaded (and numbered when asked) beforehand, untimed.
void runGradePlain(Kind k, const std::string& path, bool numbered)
{
    std::vector<std::string> lines = readLines(path);
    if (numbered)
        lines = numberLines(lines, firstLineNumber(gameOf(k)));
    Grades hits;
    std::vector<std::string> text;
    double grade = 0, write = 0;
    if (isPool(k)) {
        const CorrectRow correct = benchCorrectRow();
        grade = timeMs([&] { hits = gradePoolRows(lines, correct, poolOf(k), numbered); });
        write = timeMs([&] { text = poolReport(hits, poolOf(k)); });
    } else {
        const TickedNumbers ticks = benchTicks(k);
        grade = timeMs([&] { hits = gradeNumberRows(lines, ticks, numberGameOf(k)); });
        write = timeMs([&] { text = numberReport(hits, numberGameOf(k)); });
    }
    check(text.size() == reportLines(k), "report length");
    report("time", grade + write);
    report("grade", grade);
    report("report", write);
}

// ---- Measurements through the window ----

// Answers the window's dialogs: the file chosen beforehand, the numbering question with a set answer.
class BenchServices : public Services {
public:
    QString file;
    bool answer = true;
    std::vector<QString> boxes;

    void messageBox(const QString& text, const QString&) override { boxes.push_back(text); }
    bool askYesNo(const QString&) override { return answer; }
    bool executeOpenDialog(OpenDialog& dialog) override
    {
        dialog.FileName = file;
        return true;
    }
    void openLink(const QString&) override {}
    void showError(const QString& text) override { fail("error box: " + text.toStdString()); }
};

struct Window {
    TForm1 form;
    BenchServices* services;

    Window()
    {
        auto fake = std::make_unique<BenchServices>();
        services = fake.get();
        form.setServices(std::move(fake));
        form.show();
        QCoreApplication::processEvents();
    }

    Memo* rowMemo(Kind k) const { return std::array{form.Memo5, form.Memo6, form.Memo7, form.Memo8}[int(k)]; }
    Memo* resultMemo(Kind k) const { return std::array{form.Memo1, form.Memo3, form.Memo2, form.Memo4}[int(k)]; }

    void open(Kind k, const std::string& path, bool numbered)
    {
        services->file = QString::fromStdString(path);
        services->answer = numbered;
        switch (k) {
        case Kind::Stryk: form.Button1Click(); break;
        case Kind::Supertoto: form.Button4Click(); break;
        case Kind::Lotto: form.Button7Click(); break;
        case Kind::Maltips: form.Button9Click(); break;
        }
    }
    void grade(Kind k)
    {
        switch (k) {
        case Kind::Stryk: form.Button2Click(); break;
        case Kind::Supertoto: form.Button5Click(); break;
        case Kind::Lotto: form.Button8Click(); break;
        case Kind::Maltips: form.Button10Click(); break;
        }
    }
    // Clicks the correct row into the match groups, or ticks the drawn numbers.
    void enterCorrectRow(Kind k)
    {
        if (isPool(k)) {
            for (int m = 1; m <= poolMatches(poolOf(k)); ++m)
                form.matchGroup(m)->item(signItem(m))->click();
            check(form.CorrectRow.firstMatchWithoutSign(poolMatches(poolOf(k))) == 0, "correct row entered");
        } else {
            for (int n = 1; n <= 35; ++n)
                form.numberBox(n)->setChecked(false);
            for (int n : drawnNumbers(k))
                form.numberBox(n)->setChecked(true);
        }
    }
    // Shows the tab of the game, as a user grading it would see it.
    void showTab(Kind k)
    {
        form.PageControl1->tabBar()->setCurrentIndex(int(k)); // as a click on the tab
        QCoreApplication::processEvents();
    }
};

// From the click on the open button to the memo holding the numbered rows.
void runOpenWindow(Kind k, const std::string& path, std::size_t fileLines)
{
    Window w;
    w.showTab(k);
    const double click = timeMs([&] { w.open(k, path, true); });
    Memo* memo = w.rowMemo(k);
    check(std::size_t(memo->lineCount()) == fileLines, "memo line count");
    check(memo->line(0).starts_with(numberPrefix(firstLineNumber(gameOf(k)))), "memo numbered");
    report("time", click);
    // What follows the click before the user sees the rows.
    report("paint after", timeMs([] { QCoreApplication::processEvents(); }));
}

// From the click on "RÄTTA!" to the report in the result memo; rows loaded and the correct row
// entered beforehand, untimed.
void runGradeWindow(Kind k, const std::string& path, bool numbered, bool repaint)
{
    Window w;
    w.showTab(k);
    w.open(k, path, numbered);
    if (isPool(k))
        check(w.form.RowsNumbered[k == Kind::Stryk ? 0 : 1] == int(numbered), "numbering flag");
    w.enterCorrectRow(k);
    QCoreApplication::processEvents();
    const double click = timeMs([&] { w.grade(k); });
    Memo* result = w.resultMemo(k);
    check(std::size_t(result->lineCount()) == reportLines(k), "result memo line count");
    check(w.services->boxes.size() == (k == Kind::Lotto ? 1u : 0u), "message boxes");
    report("time", click);
    report("paint after", timeMs([] { QCoreApplication::processEvents(); }));
    if (!repaint)
        return;
    // One repaint of the result memo scrolled sideways to the middle of its longest line.
    QScrollBar* bar = result->horizontalScrollBar();
    // No events in between: the first repaint pays for whatever the scroll left to be worked out.
    bar->setValue(bar->maximum() / 2);
    double first = timeMs([&] { result->viewport()->repaint(); });
    double best = first;
    for (int i = 0; i < 3; ++i)
        best = std::min(best, timeMs([&] { result->viewport()->repaint(); }));
    report("repaint first", first);
    report("repaint", best);
}

// The window made and shown with nothing loaded: what every window measurement starts from.
void runBaseline()
{
    const Clock::time_point start = Clock::now();
    Window w;
    report("time", msSince(start));
}

int runMeasurement(int argc, char** argv)
{
    std::vector<std::string> args(argv + 2, argv + argc);
    if (args.empty())
        fail("--run needs a measurement");
    const std::string what = args[0];
    auto arg = [&](std::size_t i) -> const std::string& {
        if (i >= args.size())
            fail("too few arguments for " + what);
        return args[i];
    };
    if (what == "open-plain") {
        runOpenPlain(kindOf(arg(1)), arg(2));
        return 0;
    }
    if (what == "grade-plain") {
        runGradePlain(kindOf(arg(1)), arg(2), arg(3) == "1");
        return 0;
    }
    // The window's measurements need the application object; its chatter about the offscreen platform
    // would drown the table.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    Application app(qtArgc, qtArgv);
    Application::errorDisplay() = [](const QString& message) { fail("exception: " + message.toStdString()); };
    if (what == "baseline")
        runBaseline();
    else if (what == "open-window")
        runOpenWindow(kindOf(arg(1)), arg(2), std::stoull(arg(3)));
    else if (what == "grade-window")
        runGradeWindow(kindOf(arg(1)), arg(2), arg(3) == "1", args.size() > 4 && arg(4) == "repaint");
    else
        fail("unknown measurement " + what);
    return 0;
}

// ---- Row files ----

// Writes a row file with CR LF line ends: the header (when there is one), then the rows.
class RowWriter {
public:
    explicit RowWriter(const fs::path& path) : out_(path, std::ios::binary)
    {
        if (!out_)
            fail("cannot write " + path.string());
        buffer_.reserve(1 << 20);
    }
    ~RowWriter()
    {
        flush();
        out_.close();
    }
    void line(std::string_view text)
    {
        buffer_.append(text);
        buffer_.append("\r\n");
        if (buffer_.size() > (1 << 20) - 256)
            flush();
    }

private:
    void flush()
    {
        out_.write(buffer_.data(), std::streamsize(buffer_.size()));
        buffer_.clear();
    }
    std::ofstream out_;
    std::string buffer_;
};

constexpr char Signs[] = {'1', 'X', '2'};

// Every combination of 1/X/2 over 13 matches, as the operator's upload format writes them.
void writeFullCover(const fs::path& path)
{
    RowWriter out(path);
    out.line("Stryktipset");
    std::array<int, 13> digit{};
    std::string row = "E,1,1,1,1,1,1,1,1,1,1,1,1,1";
    for (;;) {
        for (int m = 0; m < 13; ++m)
            row[2 + 2 * m] = Signs[digit[m]];
        out.line(row);
        int m = 12;
        while (m >= 0 && ++digit[m] == 3)
            digit[m--] = 0;
        if (m < 0)
            break;
    }
}

// Random pool rows: Stryk-/Europatips with the header and the lead "E,", Supertoto with neither.
void writePoolRows(const fs::path& path, Kind k, std::size_t rows, std::mt19937& random)
{
    RowWriter out(path);
    const bool stryk = k == Kind::Stryk;
    const int matches = stryk ? 13 : 14;
    if (stryk)
        out.line("Stryktipset");
    std::string row;
    for (std::size_t i = 0; i < rows; ++i) {
        row = stryk ? "E" : "";
        for (int m = 0; m < matches; ++m) {
            if (stryk || m > 0)
                row += ',';
            row += Signs[random() % 3];
        }
        out.line(row);
    }
}

// Random number rows "A,3,11,17,20,25,30,33", ascending, under a header line.
void writeNumberRows(const fs::path& path, Kind k, std::size_t rows, std::mt19937& random)
{
    RowWriter out(path);
    const NumberGameRules rules = rulesOf(numberGameOf(k));
    out.line(k == Kind::Lotto ? "Lotto" : "Måltips");
    std::vector<int> pool(std::size_t(rules.highest));
    std::string row;
    for (std::size_t i = 0; i < rows; ++i) {
        for (int n = 0; n < rules.highest; ++n)
            pool[std::size_t(n)] = n + 1;
        for (int j = 0; j < rules.required; ++j)
            std::swap(pool[std::size_t(j)], pool[std::size_t(j) + random() % std::size_t(rules.highest - j)]);
        std::sort(pool.begin(), pool.begin() + rules.required);
        row = "A";
        for (int j = 0; j < rules.required; ++j)
            row += ',' + std::to_string(pool[std::size_t(j)]);
        out.line(row);
    }
}

// ---- Children and their figures ----

struct Outcome {
    bool ok = false;
    std::map<std::string, double> ms; // as the child reported, or "time" measured here
    double peakMB = 0;
};

std::string selfPath()
{
    return fs::read_symlink("/proc/self/exe").string();
}

// Runs a program with stdout to a pipe (or /dev/null) and waits for it with its resource usage.
Outcome runChild(const std::vector<std::string>& command, bool readOutput)
{
    int pipeFds[2] = {-1, -1};
    if (readOutput && pipe(pipeFds) != 0)
        fail("pipe");
    std::vector<char*> argv;
    for (const std::string& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        fail("fork");
    if (pid == 0) {
        const int out = readOutput ? pipeFds[1] : open("/dev/null", O_WRONLY);
        dup2(out, STDOUT_FILENO);
        if (readOutput) {
            close(pipeFds[0]);
            close(pipeFds[1]);
        }
        execvp(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    std::string output;
    if (readOutput) {
        close(pipeFds[1]);
        char buffer[4096];
        ssize_t n;
        while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
            output.append(buffer, std::size_t(n));
        close(pipeFds[0]);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        fail("wait4");
    const double wall = msSince(start);

    Outcome outcome;
    outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    outcome.peakMB = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    if (readOutput) {
        std::istringstream lines(output);
        std::string line;
        while (std::getline(lines, line)) {
            const std::size_t space = line.rfind(' ');
            if (space != std::string::npos)
                outcome.ms[line.substr(0, space)] = std::stod(line.substr(space + 1));
        }
    } else {
        outcome.ms["time"] = wall;
    }
    return outcome;
}

// The best of several runs: the least time of each figure, the largest peak.
Outcome bestOf(int runs, const std::vector<std::string>& command, bool readOutput)
{
    Outcome best;
    for (int i = 0; i < runs; ++i) {
        Outcome one = runChild(command, readOutput);
        if (!one.ok)
            return one;
        if (i == 0) {
            best = one;
            continue;
        }
        for (auto& [key, ms] : one.ms)
            best.ms[key] = best.ms.count(key) ? std::min(best.ms[key], ms) : ms;
        best.peakMB = std::max(best.peakMB, one.peakMB);
    }
    return best;
}

std::string grouped(std::size_t n)
{
    std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

struct Table {
    bool detail = false;

    void header() const
    {
        std::printf("| What | Rows | Time ms | Peak MB |\n|---|--:|--:|--:|\n");
        std::fflush(stdout);
    }
    void row(const std::string& what, std::optional<std::size_t> rows, const Outcome& o, const char* key = "time") const
    {
        const std::string count = rows ? grouped(*rows) : std::string();
        if (!o.ok || !o.ms.count(key)) {
            std::printf("| %s | %s | failed | |\n", what.c_str(), count.c_str());
        } else {
            std::printf("| %s | %s | %.1f | %.0f |\n", what.c_str(), count.c_str(), o.ms.at(key), o.peakMB);
            if (detail && std::strcmp(key, "time") == 0)
                for (const auto& [k, ms] : o.ms)
                    if (k != key)
                        std::printf("|   … %s | | %.1f | |\n", k.c_str(), ms);
        }
        std::fflush(stdout);
    }
    void note(const std::string& what, const std::string& text) const
    {
        std::printf("| %s | | %s | |\n", what.c_str(), text.c_str());
        std::fflush(stdout);
    }
};

std::string machine()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line, model = "unknown CPU";
    while (std::getline(cpuinfo, line))
        if (line.starts_with("model name")) {
            model = line.substr(line.find(':') + 2);
            break;
        }
    return std::to_string(std::thread::hardware_concurrency()) + " cores, " + model;
}

int runAll(bool detail)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vexlo_bench.XXXXXX";
    if (!mkdtemp(pattern.data()))
        fail("cannot make a temporary folder");
    const fs::path dir = pattern;

    constexpr std::size_t FullCover = 1594323; // 3^13
    const std::vector<std::size_t> poolSizes = {10000, 100000, FullCover};
    const std::vector<std::size_t> numberSizes = {10000, 100000, 1000000};

    std::fprintf(stderr, "Writing row files in %s ...\n", dir.c_str());
    std::mt19937 random(20240613);
    auto file = [&](const char* game, std::size_t rows) {
        return (dir / (std::string(game) + "_" + std::to_string(rows) + ".txt")).string();
    };
    for (std::size_t rows : poolSizes) {
        if (rows == FullCover)
            writeFullCover(file("stryk", rows));
        else
            writePoolRows(file("stryk", rows), Kind::Stryk, rows, random);
        writePoolRows(file("supertoto", rows), Kind::Supertoto, rows, random);
    }
    for (std::size_t rows : numberSizes) {
        writeNumberRows(file("lotto", rows), Kind::Lotto, rows, random);
        writeNumberRows(file("maltips", rows), Kind::Maltips, rows, random);
    }

    const std::string self = selfPath();
    // The best of three runs: the machine may be busy with other work now and then.
    constexpr int Runs = 3;
    auto measure = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {self, "--run"});
        return bestOf(Runs, args, true);
    };
    // Lines in the file: the rows, and the header line where the game has one.
    auto fileLines = [](const char* game, std::size_t rows) {
        return std::to_string(rows + (std::string(game) == "supertoto" ? 0 : 1));
    };

    Table table{detail};
    std::printf("Machine: %s. Times are wall-clock; peak memory is the whole process's (ru_maxrss).\n\n",
                machine().c_str());
    table.header();

    table.row("Window made and shown, nothing loaded", std::nullopt, measure({"baseline"}));

    std::fprintf(stderr, "Opening ...\n");
    for (const char* game : {"stryk", "lotto"}) {
        const char* name = std::string(game) == "stryk" ? "Stryk-/Europatips" : "Lotto";
        for (std::size_t rows : (std::string(game) == "stryk" ? poolSizes : numberSizes)) {
            table.row(std::string("Open ") + name + ": read, decode, split, number", rows,
                      measure({"open-plain", game, file(game, rows)}));
            table.row(std::string("Open ") + name + ": window, " +
                          (std::string(game) == "stryk" ? "`Button1Click` (Yes)" : "`Button7Click`"),
                      rows, measure({"open-window", game, file(game, rows), fileLines(game, rows)}));
        }
    }

    std::fprintf(stderr, "Grading the pool games ...\n");
    for (const char* game : {"stryk", "supertoto"}) {
        const bool stryk = std::string(game) == "stryk";
        const std::string name = stryk ? "Stryk-/Europatips" : "Supertoto";
        const std::string button = stryk ? "`Button2Click`" : "`Button5Click`";
        for (std::size_t rows : poolSizes)
            for (const char* numbered : {"0", "1"}) {
                const std::string how = *numbered == '1' ? "numbered" : "plain";
                table.row("Grade " + name + " (" + how + "): grade + report", rows,
                          measure({"grade-plain", game, file(game, rows), numbered}));
                const bool repaint = stryk && *numbered == '1' && rows == FullCover;
                const Outcome o = measure({"grade-window", game, file(game, rows), numbered,
                                           repaint ? "repaint" : "-"});
                table.row("Grade " + name + " (" + how + "): window, " + button, rows, o);
                if (repaint) {
                    table.row("Repaint of `Memo1` at the middle of its longest line (first)", rows, o, "repaint first");
                    table.row("Repaint of `Memo1` at the middle of its longest line (again)", rows, o, "repaint");
                }
            }
    }

    std::fprintf(stderr, "Grading the number games ...\n");
    for (const char* game : {"lotto", "maltips"}) {
        const bool lotto = std::string(game) == "lotto";
        const std::string name = lotto ? "Lotto" : "Måltips";
        const std::string button = lotto ? "`Button8Click`" : "`Button10Click`";
        for (std::size_t rows : numberSizes) {
            table.row("Grade " + name + ": grade + report", rows, measure({"grade-plain", game, file(game, rows), "1"}));
            table.row("Grade " + name + ": window, " + button, rows,
                      measure({"grade-window", game, file(game, rows), "1", "-"}));
        }
    }

    std::fprintf(stderr, "The command-line grader ...\n");
    const std::string cover = file("stryk", FullCover);
#ifdef VEXLO_RATTA
    table.row("`vexlo-ratta stryk 1X21X21X21X21 <file> > /dev/null`", FullCover,
              bestOf(Runs, {VEXLO_RATTA, "stryk", "1X21X21X21X21", cover}, false));
#else
    table.note("`vexlo-ratta stryk …`", "not built in this tree");
#endif
    table.row("`wc -l <file>` (the floor)", FullCover, bestOf(Runs, {"wc", "-l", cover}, false));

    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--run") == 0)
        return runMeasurement(argc, argv);
    bool detail = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--detail") == 0) {
            detail = true;
        } else {
            std::fprintf(stderr, "usage: %s [--detail]\n", argv[0]);
            return 2;
        }
    }
    return runAll(detail);
}
