#include "cli/Grader.h"

#include "cli/JsonReport.h"
#include "grading/Payouts.h"

#include "entry/CorrectRow.h"
#include "entry/TickedNumbers.h"
#include "grading/Grading.h"
#include "rows/LineReader.h"
#include "rows/Numbering.h"
#include "rows/RowFile.h"
#include "rows/Utf8.h"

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

// Signs and dashes only: a correct row whose first matches have no result, not an unknown option.
bool looksLikePoolRow(std::string_view arg)
{
    return arg.size() > 2 && arg.find_first_not_of("1Xx2-") == std::string_view::npos;
}

using Problem = std::string;  // a Swedish message for the user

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
    err << ProgramName << ": " << problem << '\n' << HelpPointer;
    err.flush();
    return ExitWrongArguments;
}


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
        "  SPEL   " + gameNames(" eller ", std::nullopt, true) + "\n"
        "  RÄTT   " + drawnRowUsage() +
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
        "  --utfall        stryk och supertoto: skriv i stället för rapporten vad\n"
        "                  varje utfall av matcherna utan tecken (-) ger, en rad\n"
        "                  per utfall: hela raden, antalet rader på de fyra\n"
        "                  högsta nivåerna och med --utdelning vinsten; bäst\n"
        "                  först. Rättar även om en match saknar tecken\n"
        "  --tillaggsnummer N,N,N,N\n"
        "                  lotto: de fyra tilläggsnumren; i summeringen och JSON\n"
        "                  delas 6 rätt i 6 + 1 och 6, och --utdelning tar 6+1=BELOPP\n"
        "  --json          skriv ett JSON-dokument i stället för texten\n"
        "  --help          visa den här texten\n"
        "\n"
        "Exempel:\n"
        "  vexlo-ratta --summering stryk 1X21X21X21X21 v6_*.txt\n"
        "  vexlo-ratta --utdelning 13=1250000,12=3400,11=210 stryk 1X21X21X21X21 v6.txt\n"
        "  vexlo-ratta --utfall stryk 1X21X21X2-X2- v6.txt\n"
        "  vexlo-ratta --json lotto 1,5,12,20,27,30,33 lotto.txt > rapport.json\n"
        "\n"
        "Slutstatus: 0 rättat, 1 rättningen vägrades eller en fil kunde inte läsas,\n"
        "2 felaktiga argument.\n";
    return usage;
}

namespace {

// What every file of a run is graded against.
struct Grading {
    const GameRules& game;
    DrawnRow drawn;
    bool outcomes = false;  // count what every outcome of the open matches gives
};

// Grades one file, or standard input for "-", a piece at a time; else a Swedish message.
std::variant<Grades, Problem> gradeFile(const std::string& path, const Grading& grading,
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
        read = [fd](char* into, std::size_t room) { return readPiece(fd, into, room); };
    }

    // Numbering moves the signs but never changes a score, and a number row scores alike with or
    // without its number, so the rows are graded as they stand in the file.
    LineReader reader;
    RowGrader grader(grading.game, grading.drawn);
    if (grading.outcomes)
        grader.countOutcomes();
    // A file's size bounds its rows: room for one byte per row of a usual length, made at once.
    if (file.isOpen())
        grader.expectRows(static_cast<std::size_t>(fileSize(file.get())) / 16);
    if (!reader.run(read, [&](std::size_t, std::string_view line) { grader.undecidedLine(line); }))
        return readFailure(path, reader);
    return grader.finish(reader.validUtf8());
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
    bool outcomes = false;
    bool asJson = false;
    bool help = false;
    std::optional<std::string> payoutText;
    std::optional<std::string> extraText;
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
        else if (!optionsEnded && arg == "--utfall")
            outcomes = incompleteAllowed = true;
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
        } else if (!optionsEnded && (arg == "--tillaggsnummer" || arg.starts_with("--tillaggsnummer="))) {
            if (arg == "--tillaggsnummer") {
                if (i + 1 == args.size()) {
                    extraText = std::string();
                    continue;
                }
                extraText = args[++i];
            } else {
                extraText = arg.substr(std::string_view("--tillaggsnummer=").size());
            }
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
    // Nothing at all: how the program is used.
    if (args.empty()) {
        err << graderUsage();
        err.flush();
        return ExitWrongArguments;
    }
    if (operands.size() < 3) {
        static const char* const missing[] = {"SPEL, RÄTT och FIL saknas.", "RÄTT och FIL saknas.", "FIL saknas."};
        return wrongArguments(err, missing[operands.size()]);
    }
    const std::vector<std::string> paths(operands.begin() + 2, operands.end());
    if (std::count(paths.begin(), paths.end(), "") > 0)
        return wrongArguments(err, "Ett filnamn är tomt (\"\"). Skriv namnet på radfilen, eller - för standard input.");
    if (std::count(paths.begin(), paths.end(), "-") > 1)
        return wrongArguments(err, "Standard input (-) kan bara läsas en gång.");

    const GameRules* game = gameNamed(operands[0]);
    if (!game)
        return wrongArguments(err, "Okänt spel \"" + std::string(operands[0]) + "\". SPEL är " + gameNames(" eller ") + ".");
    const std::string_view correctText = operands[1];

    // The arguments first, then the window's own refusals, and only then the files.
    auto parsed = parseDrawnRow(*game, correctText);
    if (auto* problem = std::get_if<Problem>(&parsed))
        return wrongArguments(err, *problem);
    if (outcomes && !countsOutcomes(*game))
        return wrongArguments(err, "--utfall gäller bara " + gamesCountingOutcomes() + ".");
    const Grading grading{*game, std::get<DrawnRow>(parsed), outcomes};
    const int maxHits = game->maxHits;
    // The tilläggsnummer split the level below the top in the summary and the JSON report.
    std::uint64_t extraNumbers = 0;
    if (extraText) {
        auto parsedExtra = parseExtraNumbers(*game, grading.drawn, *extraText);
        if (auto* problem = std::get_if<Problem>(&parsedExtra))
            return wrongArguments(err, "--tillaggsnummer: " + *problem);
        extraNumbers = std::get<std::uint64_t>(parsedExtra);
    }
    const auto splitOf = [&](const Grades& grades) {
        return extraText ? ExtraSplit{game->extraLevel, rowsWithExtraNumbers(grades, extraNumbers),
                                      rowNumbersWithExtraNumbers(grades.atExtraLevel, extraNumbers)}
                         : ExtraSplit{};
    };
    std::optional<Payouts> payouts;
    if (payoutText) {
        auto parsedPayouts = parsePayouts(*payoutText, maxHits, game->name, game->extraNumbers > 0 ? game->extraLevel : -1);
        if (auto* problem = std::get_if<Problem>(&parsedPayouts))
            return wrongArguments(err, *problem);
        payouts = std::get<Payouts>(parsedPayouts);
        if (!extraText && std::any_of(payouts->begin(), payouts->end(), [](const Payout& p) { return p.withExtra; }))
            return wrongArguments(err, "Nivån " + std::to_string(game->extraLevel)
                                           + " + 1 rätt i --utdelning kräver --tillaggsnummer.");
        summary = true;
    }
    if (const auto refusal = refusalOf(*game, grading.drawn, incompleteAllowed)) {
        err << terminalText(refusal->text == IncompleteRowMessage ? IncompleteRowCommandLineMessage : refusal->text) << '\n';
        err.flush();
        return ExitRefused;
    }

    std::optional<JsonReport> json;
    const Payouts paid = payouts ? *payouts : Payouts{};
    if (asJson) {
        json.emplace(out, game->name, correctRowText(*game, grading.drawn), drawnNumbers(*game, grading.drawn));
        if (outcomes)
            json->countsOutcomes(*game, grading.drawn, paid);
    }

    // One file's rows at a time; the report of each goes out as it is written, a piece at a time:
    // a full cover's report is megabytes.
    const bool many = paths.size() > 1;
    const ReportSink sink = [&](std::string_view piece) {
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    };
    // The outcomes one line each, the best first, after how many there are.
    const auto writeOutcomeList = [&](const OutcomeTable& table) {
        sink(outcomeTotals(table));
        writeOutcomes(table, *game, grading.drawn, paid, outcomeOrder(table, paid, table.outcomes()), sink);
    };
    OutcomeTable totalOutcomes;
    std::vector<std::int64_t> totalCounts(static_cast<std::size_t>(maxHits) + 1, 0);
    std::int64_t totalRows = 0;
    ExtraSplit totalSplit = splitOf(Grades{});
    int graded = 0;
    bool anyFailed = false;
    struct Warnings {
        std::string path;
        std::string told;  // the notice about the file's lines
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
        const Grades& grades = std::get<Grades>(result);
        warnings.push_back({path, gradingNotice(grades)});
        const std::vector<std::int64_t> counts = grades.rowCounts();
        addCounts(totalCounts, counts);
        totalRows += grades.rows();
        const ExtraSplit split = splitOf(grades);
        totalSplit.withExtra += split.withExtra;
        ++graded;
        std::optional<Winnings> winnings;
        if (payouts)
            winnings = winningsOf(*payouts, counts, split);
        if (outcomes)
            totalOutcomes.add(grades.outcomes);
        if (json) {
            json->file(path, grades, counts, winnings ? &*winnings : nullptr, split, outcomes ? &grades.outcomes : nullptr);
            continue;
        }
        if (many)
            out << "==> " << path << " <==\n";
        if (outcomes) {
            writeOutcomeList(grades.outcomes);
        } else if (summary) {
            sink(summaryText(counts, grades.rows(), split));
            if (winnings)
                sink(winningsText(*winnings));
        } else {
            writeReport(grades, *game, sink);
        }
        if (many)
            out << '\n';
    }
    std::optional<Winnings> totalWinnings;
    if (payouts)
        totalWinnings = winningsOf(*payouts, totalCounts, totalSplit);
    if (json) {
        json->finish(graded, totalCounts, totalRows, totalWinnings ? &*totalWinnings : nullptr, totalSplit,
                     outcomes && graded > 0 ? &totalOutcomes : nullptr);
    } else if (many && outcomes) {
        if (graded > 0) {
            out << "==> totalt <==\n";
            writeOutcomeList(totalOutcomes);
        }
    } else if (many && summary) {
        out << "==> totalt <==\n";
        sink(summaryText(totalCounts, totalRows, totalSplit));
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
        if (!file.told.empty())
            err << name << terminalText(file.told) << '\n';
    }
    if (outcomes && graded > 0)
        if (const auto uncounted = payoutBelowOutcomeLevels(totalOutcomes, paid))
            err << *uncounted << '\n';
    err.flush();
    // With the tilläggsnummer given there is nothing to be reminded of.
    if (game->afterGrading && graded > 0 && !extraText) {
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
