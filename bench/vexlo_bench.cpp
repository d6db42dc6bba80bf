// vexlo_bench: time and peak memory of opening, numbering and grading large row files.
//
//   vexlo_bench [--runs N]    generates the row files in a temporary folder, runs every measurement
//                             N times (5), each in a child process of its own next to `wc -l` on the
//                             same file, and prints a Markdown table of medians and ratios
//   vexlo_bench --run KIND …  one measurement (what the parent runs); prints "key ms" lines
//
// Each measurement runs in its own process so that its peak memory (ru_maxrss from wait4) is its own.
#include "app/Unit1.h"
#include "bench/RowFiles.h"
#include "entry/CorrectRow.h"
#include "platform/Application.h"
#include "grading/Grading.h"
#include "rows/Numbering.h"
#include "rows/RowFile.h"
#include "tests/FakeServices.h"

#include <QCheckBox>
#include <QTimer>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QScrollBar>

#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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

// The game of a measurement's command line.
Game gameOf(const std::string& name)
{
    if (const GameRules* rules = gameNamed(name))
        return rules->game;
    fail("unknown game " + name);
}

// The correct row used throughout: 1, X, 2, 1, X, 2, ...
int signItem(int match) { return (match - 1) % 3; }

// The drawn numbers used throughout.
std::vector<int> drawnNumbers(Game k)
{
    if (k == Game::Lotto)
        return {3, 11, 17, 20, 25, 30, 33};
    return {2, 7, 11, 15, 19, 23, 27, 30};
}

std::size_t reportLines(Game k)
{
    // The report of no rows has every line a report has.
    Grades none;
    none.maxHits = rulesOf(k).maxHits;
    return reportText(none, rulesOf(k)).lineCount();
}

// ---- Measurements through the window ----

// The window with the tests' fake dialogs: the file chosen beforehand, the numbering question
// answered as told; an error shown ends the measurement.
struct Window {
    TForm1 form;
    FakeServices* services = installFake(form);

    Window()
    {
        form.show();
        QCoreApplication::processEvents();
    }

    Memo* rowMemo(Game k) const { return form.tab(k).rows; }
    Memo* resultMemo(Game k) const { return form.tab(k).report; }

    void open(Game k, const std::string& path, bool numbered)
    {
        services->files = {QString::fromStdString(path)};
        services->answers = {numbered};
        form.tab(k).open->click();
        noErrorShown();
    }
    void grade(Game k)
    {
        form.tab(k).grade->click();
        noErrorShown();
    }
    void noErrorShown() const
    {
        if (!services->errors.isEmpty())
            fail("error box: " + services->errors.first().toStdString());
    }
    // Clicks the correct row into the match groups, or ticks the drawn numbers.
    void enterCorrectRow(Game k)
    {
        const GameRules& rules = rulesOf(k);
        for (int m = 1; m <= rules.matches; ++m)
            form.matchGroup(m)->item(signItem(m))->click();
        for (int n = 1; n <= 35; ++n)
            form.numberBox(n)->setChecked(false);
        for (int n : drawnNumbers(k))
            if (n <= rules.highest)
                form.numberBox(n)->setChecked(true);
        const DrawnRow drawn{form.CorrectRow, readTicks(k, [&](int n) { return form.numberBox(n)->isChecked(); }), {}};
        check(!refusalOf(rules, drawn, false), "correct row entered");
    }
    // Shows the tab of the game, as a user grading it would see it.
    void showTab(Game k)
    {
        form.PageControl1->tabBar()->setCurrentIndex(form.PageControl1->indexOf(form.tab(k).sheet)); // as a click on the tab
        QCoreApplication::processEvents();
    }
};

// Repaints of a memo at the places a user scrolls to: the top, the middle, the end, and the far
// right of its longest line. Reports the slowest, the first of them included.
void reportRepaints(Memo* memo, const char* key)
{
    QScrollBar* down = memo->verticalScrollBar();
    QScrollBar* across = memo->horizontalScrollBar();
    double slowest = 0;
    const auto at = [&](int vertical, int horizontal) {
        // No events in between: each repaint pays for whatever the scroll left to be worked out.
        down->setValue(vertical);
        across->setValue(horizontal);
        slowest = std::max(slowest, timeMs([&] { memo->viewport()->repaint(); }));
    };
    at(0, 0);
    at(down->maximum() / 2, 0);
    at(down->maximum(), 0);
    at(down->maximum(), across->maximum());
    at(down->maximum() / 3, across->maximum() / 2);
    at(0, 0);
    report(key, slowest);
}

// From the click on the open button to the memo showing the numbered rows.
void runOpenWindow(Game k, const std::string& path, std::size_t fileLines)
{
    Window w;
    w.showTab(k);
    Memo* memo = w.rowMemo(k);
    const double click = timeMs([&] { w.open(k, path, true); });
    // What follows the click before the user sees the rows: the first paint among it.
    const double paint = timeMs([&] { memo->viewport()->repaint(); QCoreApplication::processEvents(); });
    check(std::size_t(memo->lineCount()) == fileLines, "memo line count");
    check(memo->line(0).starts_with(std::to_string(rulesOf(k).lineZeroNumber).append(": ")), "memo numbered");
    report("time", click + paint);
    report("click", click);
    report("first paint", paint);
    reportRepaints(memo, "repaint");
    // A right-click: the menu is made, its entries greyed or not, without a copy of the text.
    memo->selectAll();
    report("context menu", timeMs([&] { delete memo->createContextMenu(); }));
}

// From the click on "RÄTTA!" to the report painted in the result memo; rows opened (numbered) and
// the correct row entered beforehand, untimed.
void runGradeWindow(Game k, const std::string& path)
{
    Window w;
    w.showTab(k);
    w.open(k, path, true);
    check(w.form.RowsNumbered[std::size_t(k)] == 1, "numbering flag");
    w.enterCorrectRow(k);
    QCoreApplication::processEvents();
    Memo* result = w.resultMemo(k);
    const double click = timeMs([&] { w.grade(k); });
    const double paint = timeMs([&] { result->viewport()->repaint(); QCoreApplication::processEvents(); });
    check(std::size_t(result->lineCount()) == reportLines(k), "result memo line count");
    report("time", click + paint);
    report("click", click);
    report("first paint", paint);
    reportRepaints(result, "repaint");

    // The grading's summary, from the click on the first entry of the result memo's menu to its
    // dialog shown.
    const std::unique_ptr<QMenu> menu(result->createContextMenu());
    QAction* summary = menu->actions().value(0);
    check(summary && summary->isEnabled(), "summary command");
    double shown = -1;
    const Clock::time_point start = Clock::now();
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            shown = msSince(start);
            dialog->close();
        }
    });
    summary->trigger();
    check(shown >= 0, "summary shown");
    report("summary", shown);

    // To the last row by its number ("Gå till rad…"), selected and shown.
    Memo* rows = w.rowMemo(k);
    const std::unique_ptr<QMenu> rowsMenu(rows->createContextMenu());
    QAction* goTo = nullptr;
    for (QAction* action : rowsMenu->actions())
        if (action->text() == QString::fromUtf8("Gå till rad…"))
            goTo = action;
    check(goTo, "go-to command");
    const std::size_t last = rows->lines().lineCount() - 1;
    w.services->texts = {QString::number(std::int64_t(last) + rulesOf(k).lineZeroNumber)};
    const double jump = timeMs([&] {
        goTo->trigger();
        rows->viewport()->repaint();
    });
    check(rows->caretPosition().line == last, "jumped to the last row");
    report("jump", jump);
}

// What the open matches can give, next to grading the same rows once, the file read beforehand:
// "grade" grades it, "outcomes" grades it counting every outcome and puts them in order.
void runOutcomes(Game k, const std::string& correct, const std::string& path, const std::string& mode)
{
    const OpenedRows read = readRowText(path);
    check(read.ok, "read " + path);
    const auto parsed = parseDrawnRow(rulesOf(k), correct);
    check(std::holds_alternative<DrawnRow>(parsed), "correct row");
    const DrawnRow& drawn = std::get<DrawnRow>(parsed);
    const bool outcomes = mode == "outcomes";
    std::size_t listed = 0;
    const double ms = timeMs([&] {
        const Grades grades = gradeRows(read.rows, rulesOf(k), drawn, false, nullptr, outcomes);
        if (outcomes) {
            const OutcomeTable& table = grades.outcomes;
            const bool all = table.openMatches.size() <= AllListedUpTo;
            listed = outcomeOrder(table, {}, all ? table.outcomes() : ListedOutcomes).size();
            check(outcomesWithTopRows(table) >= 0, "totals");
        }
    });
    check(!outcomes || listed > 0, "outcomes listed");
    report("time", ms);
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
        runOpenWindow(gameOf(arg(1)), arg(2), std::stoull(arg(3)));
    else if (what == "grade-window")
        runGradeWindow(gameOf(arg(1)), arg(2));
    else if (what == "outcomes")
        runOutcomes(gameOf(arg(1)), arg(2), arg(3), arg(4));
    else
        fail("unknown measurement " + what);
    return 0;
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
        if (!readOutput) {
            // The programs measured say more on standard error (Lotto's reminder); the table is the output.
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
        }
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

// The median of a figure over several runs.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Several runs of a measurement, each next to `wc -l` on the same file in the same round, so that
// whatever else the machine does weighs on both alike.
struct Paired {
    bool ok = true;
    std::map<std::string, std::vector<double>> ms;
    std::vector<double> floor;  // wc -l
    std::vector<double> peakMB;
};

Paired pairedRuns(int runs, const std::vector<std::string>& command, bool readOutput, const std::string& file)
{
    Paired paired;
    for (int i = 0; i < runs; ++i) {
        const Outcome wc = runChild({"wc", "-l", file}, false);
        const Outcome one = runChild(command, readOutput);
        if (!one.ok || !wc.ok) {
            paired.ok = false;
            return paired;
        }
        for (const auto& [key, ms] : one.ms)
            paired.ms[key].push_back(ms);
        paired.floor.push_back(wc.ms.at("time"));
        paired.peakMB.push_back(one.peakMB);
    }
    return paired;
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
    void header() const
    {
        std::printf("| What | Rows | Median ms | `wc -l` ms | Ratio | Peak MB | Goal |\n|---|--:|--:|--:|--:|--:|---|\n");
        std::fflush(stdout);
    }
    void row(const std::string& what, std::optional<std::size_t> rows, const Paired& p, const std::string& goal,
             const char* key = "time") const
    {
        const std::string count = rows ? grouped(*rows) : std::string();
        if (!p.ok || !p.ms.count(key)) {
            std::printf("| %s | %s | failed | | | | %s |\n", what.c_str(), count.c_str(), goal.c_str());
        } else {
            const double ours = median(p.ms.at(key));
            const double floor = median(p.floor);
            std::printf("| %s | %s | %.1f | %.1f | %.1f× | %.0f | %s |\n", what.c_str(), count.c_str(), ours, floor,
                        ours / floor, median(p.peakMB), goal.c_str());
        }
        std::fflush(stdout);
    }
    // The second measurement's median time over the first's, and how much more memory it took.
    void ratio(const std::string& what, const Paired& first, const Paired& second) const
    {
        if (!first.ok || !second.ok)
            std::printf("| %s | | failed | | | | |\n", what.c_str());
        else
            std::printf("| %s | | | | %.2f× | %+.0f | |\n", what.c_str(),
                        median(second.ms.at("time")) / median(first.ms.at("time")),
                        median(second.peakMB) - median(first.peakMB));
        std::fflush(stdout);
    }
    // A figure that stands on its own, such as a repaint.
    void plain(const std::string& what, std::optional<std::size_t> rows, const Paired& p, const char* key,
               const std::string& goal) const
    {
        const std::string count = rows ? grouped(*rows) : std::string();
        if (!p.ok || !p.ms.count(key))
            std::printf("| %s | %s | failed | | | | %s |\n", what.c_str(), count.c_str(), goal.c_str());
        else
            std::printf("| %s | %s | %.1f (slowest %.1f) | | | | %s |\n", what.c_str(), count.c_str(),
                        median(p.ms.at(key)), *std::max_element(p.ms.at(key).begin(), p.ms.at(key).end()),
                        goal.c_str());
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

int runAll(int runs, bool rattaOnly, const char* keepIn)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    fs::path dir;
    if (keepIn) {
        dir = keepIn;
        fs::create_directories(dir);
    } else {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vexlo_bench.XXXXXX";
        if (!mkdtemp(pattern.data()))
            fail("cannot make a temporary folder");
        dir = pattern;
    }
    // The files stay where they were asked for, to be profiled on afterwards.
    const auto removeFiles = [&] {
        std::error_code ignored;
        if (!keepIn)
            fs::remove_all(dir, ignored);
    };

    constexpr std::size_t StrykCover = 1594323;     // 3^13
    constexpr std::size_t SupertotoCover = 4782969; // 3^14
    constexpr std::size_t ToppCover = 6561;         // 3^8
    // As many copies as a row file of at most 1 GiB holds: 8,500 of 19 bytes a row (10,000 would be 1.25 GB).
    constexpr std::size_t ToppCopies = 8500;
    constexpr std::size_t LottoRows = 10000000;
    constexpr std::size_t RandomRows = 100000;
    constexpr std::size_t SystemLines = 1000000;    // of 1,728 rows each
    constexpr std::size_t LottoSystemLines = 1000000; // of 10 numbers, 120 rows each

    std::fprintf(stderr, "Writing row files in %s ...\n", dir.c_str());
    std::mt19937 random(20240613);
    const auto file = [&](const char* name) { return (dir / (std::string(name) + ".txt")).string(); };
    try {
        writeFullCover(file("stryk_cover"), Game::Stryk);
        writeFullCover(file("supertoto_cover"), Game::Supertoto);
        writeFullCover(file("topptips_cover"), Game::Topptips);
        writeFullCover(file("topptips_covers"), Game::Topptips, ToppCopies);
        writeNumberRows(file("lotto_10m"), Game::Lotto, LottoRows, random);
        writeNumberRows(file("eurojackpot_10m"), Game::Eurojackpot, LottoRows, random);
        writePoolRows(file("stryk_100k"), Game::Stryk, RandomRows, random);
        writePoolRows(file("supertoto_100k"), Game::Supertoto, RandomRows, random);
        writeNumberRows(file("lotto_100k"), Game::Lotto, RandomRows, random);
        writeNumberRows(file("maltips_100k"), Game::Maltips, RandomRows, random);
        writeSystemRows(file("stryk_systems"), SystemLines, random);
        writePoolRows(file("stryk_10k"), Game::Stryk, 10000, random);
        writeNumberRows(file("lotto_systems"), Game::Lotto, LottoSystemLines, random, 10);
    } catch (const std::exception& e) {
        fail(e.what());
    }
    const auto megabytes = [&](const char* name) { return double(fs::file_size(file(name))) / (1024.0 * 1024.0); };

    const std::string self = selfPath();
    const auto measure = [&](std::vector<std::string> args, const std::string& floorFile) {
        args.insert(args.begin(), {self, "--run"});
        return pairedRuns(runs, args, true, floorFile);
    };
    // Lines in the file: the rows, and the header line where the game has one.
    const auto fileLines = [](Game k, std::size_t rows) { return std::to_string(rows + rulesOf(k).firstRowLine()); };

    Table table;
    std::printf("Machine: %s. Median of %d runs, each in a process of its own, each next to `wc -l` on the same "
                "file in the same round; wall-clock times; peak memory is the whole process's (ru_maxrss).\n\n",
                machine().c_str(), runs);
    table.header();

    const Paired empty = measure({"baseline"}, file("stryk_100k"));
    table.row("Window made and shown, nothing loaded", std::nullopt, empty, "");
    const double emptyPeak = empty.ok ? median(empty.peakMB) : 0;

    std::fprintf(stderr, "vexlo-ratta ...\n");
#ifdef VEXLO_RATTA
    const auto ratta = [&](const char* game, const char* correct, const char* name) {
        return pairedRuns(runs, {VEXLO_RATTA, game, correct, file(name)}, false, file(name));
    };
    table.row("`vexlo-ratta stryk` on the 13-match cover, report to /dev/null", StrykCover,
              ratta("stryk", "1X21X21X21X21", "stryk_cover"), "≤ 5×, ≤ 64 MB");
    table.row("`vexlo-ratta supertoto` on the 14-match cover, report to /dev/null", SupertotoCover,
              ratta("supertoto", "1X21X21X21X21X", "supertoto_cover"), "≤ 5×, ≤ 64 MB");
    table.row("`vexlo-ratta topptips` on the 8-match cover, report to /dev/null", ToppCover,
              ratta("topptips", "1X21X21X", "topptips_cover"), "≤ 5×, ≤ 64 MB");
    table.row("`vexlo-ratta topptips` on 8,500 copies of the 8-match cover, report to /dev/null", ToppCover * ToppCopies,
              ratta("topptips", "1X21X21X", "topptips_covers"), "≤ 5×");
    table.row("`vexlo-ratta lotto` on 10,000,000 rows, report to /dev/null", LottoRows,
              ratta("lotto", "3,11,17,20,25,30,33", "lotto_10m"), "≤ 10×, ≤ 128 MB");
    table.row("`vexlo-ratta eurojackpot` on 10,000,000 rows, report to /dev/null", LottoRows,
              ratta("eurojackpot", "3,11,17,20,25+4,9", "eurojackpot_10m"), "≤ 10×, ≤ 128 MB");
    table.row("`vexlo-ratta --summering stryk` on 1,000,000 system lines of 1,728 rows (1,728,000,000 rows)",
              SystemLines, pairedRuns(runs, {VEXLO_RATTA, "--summering", "stryk", "1X21X21X21X21", file("stryk_systems")},
                                      false, file("stryk_systems")),
              "≤ 5×");
    table.row("`vexlo-ratta --summering lotto` on 1,000,000 lines of 10 numbers (120,000,000 rows)", LottoSystemLines,
              pairedRuns(runs, {VEXLO_RATTA, "--summering", "lotto", "3,11,17,20,25,30,33", file("lotto_systems")}, false,
                         file("lotto_systems")),
              "≤ 5×");
#else
    std::printf("| `vexlo-ratta` | | not built in this tree | | | | |\n");
#endif
    if (rattaOnly) {
        removeFiles();
        return 0;
    }

    std::fprintf(stderr, "Outcomes of the open matches ...\n");
    struct OutcomeCase {
        Game kind;
        const char* correct;
        const char* name;
        std::size_t rows;
        const char* label;
        const char* goal;
    };
    for (const OutcomeCase& c :
         {OutcomeCase{Game::Stryk, "1X21X21X21---", "stryk_cover", StrykCover, "13-match cover, 4 open (81 outcomes)", "≤ 2× grading"},
          OutcomeCase{Game::Supertoto, "1X21X2--------", "supertoto_cover", SupertotoCover,
                      "14-match cover, 8 open (6,561 outcomes)", "≤ 5× grading, memory ≤ grading's + 64 MB"},
          OutcomeCase{Game::Stryk, "-------------", "stryk_10k", 10000, "10,000 rows, 13 open (1,594,323 outcomes)",
                      "≤ 10 s"}}) {
        const std::string game(rulesOf(c.kind).name);
        const Paired grade = measure({"outcomes", game, c.correct, file(c.name), "grade"}, file(c.name));
        const Paired counted = measure({"outcomes", game, c.correct, file(c.name), "outcomes"}, file(c.name));
        table.row(std::string("Grade the ") + c.label + ", file in memory", c.rows, grade, "");
        table.row(std::string("… counting every outcome, in order"), c.rows, counted, c.goal);
        table.ratio("… outcomes against grading once; peak MB more", grade, counted);
    }

    std::fprintf(stderr, "The window: the covers ...\n");
    struct Cover {
        Game kind;
        const char* name;
        std::size_t rows;
        const char* label;
    };
    for (const Cover& c : {Cover{Game::Stryk, "stryk_cover", StrykCover, "13-match cover, Stryk-/Europatips"},
                           Cover{Game::Supertoto, "supertoto_cover", SupertotoCover, "14-match cover, Supertoto"}}) {
        const std::string game(rulesOf(c.kind).name);
        const Paired open = measure({"open-window", game, file(c.name), fileLines(c.kind, c.rows)}, file(c.name));
        char goal[96];
        std::snprintf(goal, sizeof goal, "≤ 15×, ≤ %.0f MB (2 × %.0f MB file + %.0f MB)", 2 * megabytes(c.name) + emptyPeak,
                      megabytes(c.name), emptyPeak);
        table.row(std::string("Window: open and number the ") + c.label + ", click to painted", c.rows, open, goal);
        table.plain("… its first paint", c.rows, open, "first paint", "≤ 16 ms");
        table.plain("… slowest repaint of the row memo, top to end, far right", c.rows, open, "repaint", "≤ 16 ms");
        table.plain("… the context menu of the row memo, all selected", c.rows, open, "context menu", "no copy of the text");
        const Paired grade = measure({"grade-window", game, file(c.name)}, file(c.name));
        table.row(std::string("Window: grade the ") + c.label + ", write and paint the report", c.rows, grade, "≤ 10×");
        table.plain("… its first paint", c.rows, grade, "first paint", "≤ 16 ms");
        table.plain("… slowest repaint of the result memo, top to end, far right", c.rows, grade, "repaint", "≤ 16 ms");
        table.plain("… its summary, from the menu entry to the dialog shown", c.rows, grade, "summary", "≤ 16 ms");
        table.plain("… to its last row by number, selected and painted", c.rows, grade, "jump", "≤ 16 ms");
    }

    std::fprintf(stderr, "The window: 100,000 random rows ...\n");
    for (const auto& [k, name, label] : {std::tuple{Game::Stryk, "stryk_100k", "Stryk-/Europatips"},
                                        std::tuple{Game::Supertoto, "supertoto_100k", "Supertoto"},
                                        std::tuple{Game::Lotto, "lotto_100k", "Lotto"},
                                        std::tuple{Game::Maltips, "maltips_100k", "Måltips"}}) {
        const std::string game(rulesOf(k).name);
        table.row(std::string("Window: open ") + label + ", random rows", RandomRows,
                  measure({"open-window", game, file(name), fileLines(k, RandomRows)}, file(name)), "≤ 100 ms");
        table.row(std::string("Window: grade ") + label + ", random rows", RandomRows,
                  measure({"grade-window", game, file(name)}, file(name)), "≤ 100 ms");
    }

    removeFiles();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--run") == 0)
        return runMeasurement(argc, argv);
    // The covers alone, for the outside view's driver (bench/outside_view.py).
    if (argc == 4 && std::strcmp(argv[1], "--write-cover") == 0) {
        writeFullCover(argv[3], gameOf(argv[2]));
        return 0;
    }
    int runs = 5;
    bool rattaOnly = false;
    const char* keepIn = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            runs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--ratta") == 0) {
            rattaOnly = true;
        } else if (std::strcmp(argv[i], "--keep-files") == 0 && i + 1 < argc) {
            keepIn = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--ratta] [--keep-files FOLDER]\n", argv[0]);
            return 2;
        }
    }
    return runAll(runs, rattaOnly, keepIn);
}
