#include "cli/Grader.h"

#include "cli/JsonReport.h"
#include "cli/Payouts.h"

#include "entry/CorrectRow.h"
#include "entry/TickedNumbers.h"
#include "grading/Grading.h"
#include "rows/LineReader.h"
#include "rows/Numbering.h"
#include "rows/RowFile.h"
#include "rows/Utf8.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>
#include <variant>

namespace vexlo {

namespace {

constexpr std::string_view ProgramName = "vexlo-ratta";

// The characters of a UTF-8 text, so that a stray "å" counts as one character and is shown whole.
std::vector<std::string_view> charactersOf(std::string_view s)
{
    std::vector<std::string_view> chars;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t end = i + 1;
        if (static_cast<unsigned char>(s[i]) >= 0xC0)
            while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
                ++end;
        chars.push_back(s.substr(i, end - i));
        i = end;
    }
    return chars;
}

// Signs and dashes only: a correct row whose first matches have no result, not an unknown option.
bool looksLikePoolRow(std::string_view arg)
{
    return arg.size() > 2 && arg.find_first_not_of("1Xx2-") == std::string_view::npos;
}

using Problem = std::string;  // a Swedish message for the user

std::variant<CorrectRow, Problem> parsePoolRow(std::string_view text, const GameRules& game)
{
    const int matches = game.matches;
    const std::vector<std::string_view> chars = charactersOf(text);
    if (chars.size() != static_cast<std::size_t>(matches))
        return Problem("Den rätta raden för " + std::string(game.name) + " ska ha " + std::to_string(matches)
                       + " tecken, ett per match, men \"" + std::string(text) + "\" har "
                       + std::to_string(chars.size()) + ".");
    CorrectRow row;
    for (int match = 1; match <= matches; ++match) {
        const std::string_view c = chars[static_cast<std::size_t>(match - 1)];
        int item;
        if (c == "1")
            item = 0;
        else if (c == "X" || c == "x")
            item = 1;
        else if (c == "2")
            item = 2;
        else if (c == "-")
            item = 3;  // the match has no result
        else
            return Problem("Match " + std::to_string(match) + " i den rätta raden har \"" + std::string(c)
                           + "\". Varje match ska ha 1, X, 2 eller -.");
        row.choose(match, item);
    }
    return row;
}

std::variant<TickedNumbers, Problem> parseDrawnNumbers(std::string_view text, const GameRules& game)
{
    const int highest = game.highest;
    const std::string range = "från 1 till " + std::to_string(highest);
    TickedNumbers ticks;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view item = trimmed(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (item.empty())
            return Problem("De dragna numren \"" + std::string(text)
                           + "\" har ett tomt nummer. Skriv numren med komma emellan, t.ex. 1,5,12,20,27,30,33.");
        // Leading zeros are skipped; anything longer than two digits is out of range anyway.
        int value = 0;
        bool tooLarge = false;
        for (const char c : item) {
            if (c < '0' || c > '9')
                return Problem(std::string("\"").append(item) + "\" är inget nummer. Numren för " + std::string(game.name)
                               + " är hela tal " + range + ".");
            if (!tooLarge) {
                value = value * 10 + (c - '0');
                tooLarge = value > highest;
            }
        }
        if (tooLarge || value < 1)
            return Problem("Numret " + std::string(item) + " finns inte i " + std::string(game.name)
                           + ". Numren går " + range + ".");
        if (ticks.ticked[static_cast<std::size_t>(value)])
            return Problem("Numret " + std::to_string(value) + " står två gånger bland de dragna numren.");
        ticks.ticked[static_cast<std::size_t>(value)] = true;
        ++ticks.count;
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return ticks;
}

// The window's messages break lines with CR LF; a terminal wants LF.
std::string terminalText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out.push_back(text[i]);
    }
    return out;
}

std::string readFailure(const std::string& path, const LineReader& reader)
{
    if (path == "-")
        return "Standard input kunde inte läsas. "
             + (reader.error() == 0 ? "Raderna är för många. " + largestRowFileText()
                                    : reader.error() == EBADF ? std::string("Den är inte öppen för läsning.")
                                                              : errnoReason(reader.error()));
    return readFailureMessage(path, reader.error());
}

int wrongArguments(std::ostream& err, const std::string& problem)
{
    err << ProgramName << ": " << problem << "\n\n" << graderUsage();
    err.flush();
    return ExitWrongArguments;
}

// How many rows have each count, highest first, then the number of rows.
std::string summaryOf(const std::vector<std::int64_t>& counts, std::int64_t rows)
{
    std::string out;
    for (std::size_t k = counts.size(); k-- > 0;)
        out += std::to_string(k) + " rätt: " + std::to_string(counts[k]) + "\n";
    out += "Rader: " + std::to_string(rows) + "\n";
    return out;
}

// Grades the rows as they are read, keeping one byte per row. The Windows-1252 reading of a line
// can differ from its UTF-8 reading only where a letter beyond ASCII stands before the last sign,
// and which one holds is known only at the end of the file: such lines keep both until then.
struct PoolPass {
    PoolScorer scorer;
    Game game;
    std::size_t firstLine;
    std::size_t firstSign;
    Grades grades;
    bool headerIsRow = false;
    // Where the readings differ: the row and its hits as Windows-1252.
    std::vector<std::pair<std::size_t, std::uint8_t>> windows1252Hits;
    IrregularRows windows1252Irregular;  // grades.irregular holds the UTF-8 reading's

    PoolPass(const CorrectRow& correct, Game game)
        : scorer(correct, game), game(game), firstLine(rulesOf(game).firstRowLine()),
          firstSign(scorer.firstSign(1, false))
    {
        grades.firstRow = rulesOf(game).firstRow();
        grades.maxHits = rulesOf(game).maxHits;
    }
    void line(std::size_t index, std::string_view bytes)
    {
        // A UTF-8 file's byte-order mark is no part of its first line.
        const std::string_view asUtf8 = index == 0 && startsWithByteOrderMark(bytes) ? bytes.substr(3) : bytes;
        if (index < firstLine) {
            headerIsRow = headerLooksLikeRow(asUtf8, game);
            return;
        }
        const auto row = static_cast<std::int64_t>(grades.hits.size()) + grades.firstRow;
        if (utf8::isAscii(bytes.substr(0, scorer.reach(firstSign)))) {
            const PoolScorer::Score score = scorer.assess(bytes, firstSign, false);
            grades.hits.push_back(static_cast<std::uint8_t>(score.hits));
            if (!score.regular) {
                grades.irregular.add(row, bytes);
                windows1252Irregular.add(row, bytes);
            }
            return;
        }
        const PoolScorer::Score utf8 = scorer.assess(asUtf8, firstSign, true);
        const PoolScorer::Score windows1252 = scorer.assess(bytes, firstSign, false);
        if (utf8.hits != windows1252.hits)
            windows1252Hits.emplace_back(grades.hits.size(), static_cast<std::uint8_t>(windows1252.hits));
        grades.hits.push_back(static_cast<std::uint8_t>(utf8.hits));
        if (!utf8.regular)
            grades.irregular.add(row, asUtf8);
        if (!windows1252.regular)
            windows1252Irregular.add(row, bytes);
    }
    void finish(bool utf8)
    {
        if (utf8)
            return;
        for (const auto& [row, hits] : windows1252Hits)
            grades.hits[row] = hits;
        grades.irregular = std::move(windows1252Irregular);
    }
};

struct NumberPass {
    NumberScorer scorer;
    Game game;
    std::size_t firstLine;
    Grades grades;
    bool headerIsRow = false;

    NumberPass(const TickedNumbers& ticks, Game game)
        : scorer(ticks, game), game(game), firstLine(rulesOf(game).firstRowLine())
    {
        grades.firstRow = rulesOf(game).firstRow();
        grades.maxHits = scorer.maxHits();
    }
    void line(std::size_t index, std::string_view bytes)
    {
        // Commas and digits read alike in UTF-8 and Windows-1252.
        if (index < firstLine) {
            headerIsRow = headerLooksLikeRow(bytes, game);
            return;
        }
        const auto row = static_cast<std::int64_t>(grades.hits.size()) + grades.firstRow;
        const NumberScorer::Score score = scorer.assess(bytes);
        grades.hits.push_back(static_cast<std::uint8_t>(score.hits));
        if (!score.regular)
            grades.irregular.add(row, bytes);
    }
};

} // namespace

const std::string& graderUsage()
{
    static const std::string usage =
        "Användning: vexlo-ratta [--ofullstandig] [--summering] SPEL RÄTT FIL\n"
        "            vexlo-ratta [val] [--utdelning NIVÅ=BELOPP,...] [--json] SPEL RÄTT FIL...\n"
        "\n"
        "Rättar de spelade raderna i varje FIL mot den rätta raden och skriver samma\n"
        "rapport som Vexlo_resultat visar efter rättningen.\n"
        "\n"
        "  SPEL   stryk (Stryk-/Europatips), supertoto, lotto eller maltips\n"
        "  RÄTT   stryk och supertoto: ett tecken per match, 1, X eller 2,\n"
        "         eller - för en match utan resultat; 13 tecken för stryk,\n"
        "         14 för supertoto, t.ex. 1X21X21X21X21\n"
        "         lotto och maltips: de dragna numren med komma emellan,\n"
        "         t.ex. 1,5,12,20,27,30,33 (lotto 7 nummer av 1-35,\n"
        "         maltips 8 nummer av 1-30)\n"
        "  FIL    radfilen; - läser raderna från standard input (en gång). Med\n"
        "         flera filer står ==> FIL <== före varje rapport och en tom rad\n"
        "         efter den\n"
        "\n"
        "  --ofullstandig  rätta även om en match saknar tecken\n"
        "  --summering     skriv i stället för rapporten hur många rader som har\n"
        "                  varje antal rätt, och sist antalet rader; med flera\n"
        "                  filer följer summan under ==> totalt <==\n"
        "  --utdelning NIVÅ=BELOPP,...\n"
        "                  utdelningen per rad i kronor (decimaler med , eller .);\n"
        "                  lägger till vinsten per nivå och sist Vinst: i\n"
        "                  summeringen, t.ex. --utdelning 13=1250000,12=3400,50,11=210\n"
        "  --json          skriv ett JSON-dokument i stället för texten\n"
        "  --help          visa den här texten\n"
        "\n"
        "Exempel:\n"
        "  vexlo-ratta --summering stryk 1X21X21X21X21 v6_*.txt\n"
        "  vexlo-ratta --utdelning 13=1250000,12=3400,11=210 stryk 1X21X21X21X21 v6.txt\n"
        "  vexlo-ratta --json lotto 1,5,12,20,27,30,33 lotto.txt > rapport.json\n"
        "\n"
        "Slutstatus: 0 rättat, 1 rättningen vägrades eller en fil kunde inte läsas,\n"
        "2 felaktiga argument.\n";
    return usage;
}

namespace {

// What every file of a run is graded against.
struct Grading {
    GameRules game;
    CorrectRow correct;
    TickedNumbers ticks;
};

// Grades one file, or standard input for "-", a piece at a time; else a Swedish message.
// A file's grades, and whether its header line reads as a played row.
struct GradedFile {
    Grades grades;
    bool headerIsRow = false;
};

std::variant<GradedFile, Problem> gradeFile(const std::string& path, const Grading& grading,
                                            const StandardInput& standardInput)
{
    LineReader::ReadPiece read;
    FileDescriptor file;
    if (path == "-") {
        std::string reason;
        if (!standardInput.check(reason))
            return "Standard input kunde inte läsas. " + reason;
        read = standardInput.read;
    } else {
        std::string error;
        file = openRowFile(path, error);
        if (!file.isOpen())
            return error;
        const int fd = file.get();
        read = [fd](char* into, std::size_t room) { return static_cast<long>(::read(fd, into, room)); };
    }

    // Numbering moves the signs but never changes a score, and a number row scores alike with or
    // without its number, so the rows are graded as they stand in the file.
    LineReader reader;
    GradedFile graded;
    bool done;
    // A file's size bounds its rows: room for one byte per row of a usual length, made at once.
    struct stat info {};
    const std::size_t expectedRows =
        file.isOpen() && ::fstat(file.get(), &info) == 0 ? static_cast<std::size_t>(info.st_size) / 16 : 0;
    if (grading.game.pool()) {
        PoolPass pass(grading.correct, grading.game.game);
        pass.grades.hits.reserve(expectedRows);
        done = reader.run(read, [&](std::size_t index, std::string_view line) { pass.line(index, line); });
        pass.finish(reader.validUtf8());
        graded = {std::move(pass.grades), pass.headerIsRow};
    } else {
        NumberPass pass(grading.ticks, grading.game.game);
        pass.grades.hits.reserve(expectedRows);
        done = reader.run(read, [&](std::size_t index, std::string_view line) { pass.line(index, line); });
        graded = {std::move(pass.grades), pass.headerIsRow};
    }
    if (!done)
        return readFailure(path, reader);
    return graded;
}

void addCounts(std::vector<std::int64_t>& totals, const std::vector<std::int64_t>& counts)
{
    if (totals.size() < counts.size())
        totals.resize(counts.size(), 0);
    for (std::size_t k = 0; k < counts.size(); ++k)
        totals[k] += counts[k];
}

int grade(const std::vector<std::string>& args, const StandardInput& standardInput, std::ostream& out,
          std::ostream& err)
{
    bool incompleteAllowed = false;
    bool summary = false;
    bool asJson = false;
    bool help = false;
    std::optional<std::string> payoutText;
    std::optional<std::string> badOption;
    bool payoutValueMissing = false;
    std::vector<std::string_view> operands;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is standard input and "-1X2..." or "--1X..." a correct row, so only "--" words
        // that are no row are options.
        if (!optionsEnded && arg == "--")
            optionsEnded = true;
        else if (!optionsEnded && (arg == "--help" || arg == "-h"))
            help = true;
        else if (!optionsEnded && arg == "--ofullstandig")
            incompleteAllowed = true;
        else if (!optionsEnded && arg == "--summering")
            summary = true;
        else if (!optionsEnded && arg == "--json")
            asJson = true;
        else if (!optionsEnded && (arg == "--utdelning" || arg.starts_with("--utdelning="))) {
            // Given more than once, the levels add up.
            std::string value;
            if (arg == "--utdelning") {
                if (i + 1 == args.size()) {
                    payoutValueMissing = true;
                    continue;
                }
                value = args[++i];
            } else {
                value = arg.substr(std::string_view("--utdelning=").size());
            }
            payoutText = payoutText ? *payoutText + "," + value : value;
        } else if (!optionsEnded && arg.starts_with("--") && !looksLikePoolRow(arg)) {
            if (!badOption)
                badOption = arg;
        } else
            operands.push_back(arg);
    }
    if (help) {
        out << graderUsage();
        out.flush();
        return out ? ExitDone : ExitRefused;
    }
    if (badOption)
        return wrongArguments(err, "Okänt val \"" + *badOption + "\".");
    if (payoutValueMissing)
        return wrongArguments(err, "--utdelning saknar NIVÅ=BELOPP, t.ex. --utdelning 13=1250000,12=3400.");
    if (operands.size() < 3) {
        static const char* const missing[] = {"SPEL, RÄTT och FIL saknas.", "RÄTT och FIL saknas.", "FIL saknas."};
        return wrongArguments(err, missing[operands.size()]);
    }
    const std::vector<std::string> paths(operands.begin() + 2, operands.end());
    if (std::count(paths.begin(), paths.end(), "-") > 1)
        return wrongArguments(err, "Standard input (-) kan bara läsas en gång.");

    const GameRules* game = gameNamed(operands[0]);
    if (!game)
        return wrongArguments(err, "Okänt spel \"" + std::string(operands[0])
                                       + "\". SPEL är stryk, supertoto, lotto eller maltips.");
    const std::string_view correctText = operands[1];

    // The arguments first, then the window's own refusals, and only then the files.
    Grading grading{*game, {}, {}};
    int maxHits;
    if (game->pool()) {
        auto parsed = parsePoolRow(correctText, *game);
        if (auto* problem = std::get_if<Problem>(&parsed))
            return wrongArguments(err, *problem);
        grading.correct = std::get<CorrectRow>(parsed);
        maxHits = game->maxHits;
    } else {
        auto parsed = parseDrawnNumbers(correctText, *game);
        if (auto* problem = std::get_if<Problem>(&parsed))
            return wrongArguments(err, *problem);
        grading.ticks = std::get<TickedNumbers>(parsed);
        maxHits = game->maxHits;
    }
    std::optional<Payouts> payouts;
    if (payoutText) {
        auto parsed = parsePayouts(*payoutText, maxHits, game->name);
        if (auto* problem = std::get_if<Problem>(&parsed))
            return wrongArguments(err, *problem);
        payouts = std::get<Payouts>(parsed);
        summary = true;
    }
    const char* refusal = nullptr;
    std::optional<std::string> countRefusal;
    if (game->pool()) {
        if (!incompleteAllowed && grading.correct.firstMatchWithoutSign(maxHits) != 0)
            refusal = IncompleteRowMessage;
    } else {
        countRefusal = countCheckMessage(game->game, grading.ticks);
        if (countRefusal)
            refusal = countRefusal->c_str();
    }
    if (refusal) {
        err << terminalText(refusal) << '\n';
        err.flush();
        return ExitRefused;
    }

    std::optional<JsonReport> json;
    if (asJson) {
        std::string correctRow;
        std::vector<int> drawn;
        if (game->pool())
            for (const char c : correctText)
                correctRow.push_back(c == 'x' ? 'X' : c);
        else
            for (int n = 1; n < static_cast<int>(grading.ticks.ticked.size()); ++n)
                if (grading.ticks.ticked[static_cast<std::size_t>(n)])
                    drawn.push_back(n);
        json.emplace(out, game->name, correctRow, drawn);
    }

    // One file's rows at a time; the report of each goes out as it is written, a piece at a time:
    // a full cover's report is megabytes.
    const bool many = paths.size() > 1;
    const ReportSink sink = [&](std::string_view piece) {
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    };
    std::vector<std::int64_t> totalCounts(static_cast<std::size_t>(maxHits) + 1, 0);
    std::int64_t totalRows = 0;
    int graded = 0;
    bool anyFailed = false;
    struct Warnings {
        std::string path;
        bool headerIsRow;
        IrregularRows irregular;
    };
    std::vector<Warnings> warnings;
    for (const std::string& path : paths) {
        auto result = gradeFile(path, grading, standardInput);
        if (auto* problem = std::get_if<Problem>(&result)) {
            err << ProgramName << ": " << *problem << '\n';
            err.flush();
            if (json)
                json->failedFile(path, *problem);
            anyFailed = true;
            continue;
        }
        const Grades& grades = std::get<GradedFile>(result).grades;
        warnings.push_back({path, std::get<GradedFile>(result).headerIsRow, grades.irregular});
        const std::vector<std::int64_t> counts = grades.rowCounts();
        addCounts(totalCounts, counts);
        totalRows += grades.rows();
        ++graded;
        std::optional<Winnings> winnings;
        if (payouts)
            winnings = winningsOf(*payouts, counts);

        if (json) {
            json->file(path, grades, counts, winnings ? &*winnings : nullptr);
            continue;
        }
        if (many)
            out << "==> " << path << " <==\n";
        if (summary) {
            sink(summaryOf(counts, grades.rows()));
            if (winnings)
                sink(winningsText(*winnings));
        } else if (game->pool()) {
            writePoolReport(grades, game->game, sink);
        } else {
            writeNumberReport(grades, game->game, sink);
        }
        if (many)
            out << '\n';
    }
    std::optional<Winnings> totalWinnings;
    if (payouts)
        totalWinnings = winningsOf(*payouts, totalCounts);
    if (json) {
        json->finish(graded, totalCounts, totalRows, totalWinnings ? &*totalWinnings : nullptr);
    } else if (many && summary) {
        out << "==> totalt <==\n";
        sink(summaryOf(totalCounts, totalRows));
        if (totalWinnings)
            sink(winningsText(*totalWinnings));
    }
    out.flush();
    if (!out) {
        err << ProgramName << ": Rapporten kunde inte skrivas.\n";
        err.flush();
        return ExitRefused;
    }
    // Warnings follow the reports and never stand in their place.
    for (const Warnings& file : warnings) {
        const std::string name = many ? file.path + ": " : std::string();
        if (file.headerIsRow)
            err << name << terminalText(headerRowWarning(headerExample(game->game))) << '\n';
        if (file.irregular.count > 0)
            err << name << terminalText(irregularRowsWarning(file.irregular)) << '\n';
    }
    err.flush();
    if (game->afterGrading && graded > 0) {
        err << game->afterGrading << '\n';
        err.flush();
    }
    return anyFailed ? ExitRefused : ExitDone;
}

} // namespace

int runGrader(const std::vector<std::string>& args, const StandardInput& standardInput, std::ostream& out,
              std::ostream& err)
{
    try {
        return grade(args, standardInput, out, err);
    } catch (const WinningsTooLarge&) {
        err << ProgramName << ": Vinsten blir för stor för att räknas ut.\n";
        err.flush();
        return ExitRefused;
    }
}

int explainFailures(const std::function<int()>& grade, std::ostream& err)
{
    try {
        return grade();
    } catch (const std::bad_alloc&) {
        err << ProgramName << ": Minnet räckte inte till." << std::endl;
    } catch (const std::exception& error) {
        err << ProgramName << ": Ett oväntat fel inträffade: " << error.what() << std::endl;
    } catch (...) {
        err << ProgramName << ": Ett oväntat fel inträffade." << std::endl;
    }
    return ExitRefused;
}

int runGrader(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    StandardInput standardInput;
    standardInput.read = [&in](char* into, std::size_t room) -> long {
        in.read(into, static_cast<std::streamsize>(room));
        if (in.bad()) {
            errno = EIO;
            return -1;
        }
        return static_cast<long>(in.gcount());
    };
    standardInput.check = [](std::string&) { return true; };
    return runGrader(args, standardInput, out, err);
}

} // namespace vexlo
