#include "Grader.h"

#include "CorrectRow.h"
#include "Grading.h"
#include "Numbering.h"
#include "RowFile.h"
#include "TickedNumbers.h"

#include <cstdint>
#include <exception>
#include <istream>
#include <new>
#include <optional>
#include <ostream>
#include <string_view>
#include <variant>

namespace vexlo {

namespace {

constexpr std::string_view ProgramName = "vexlo-ratta";

struct GameArgument {
    std::string_view name;
    Game game;
};
constexpr GameArgument Games[] = {
    {"stryk", Game::Stryk},
    {"supertoto", Game::Supertoto},
    {"lotto", Game::Lotto},
    {"maltips", Game::Maltips},
};

bool isPool(Game game) { return game == Game::Stryk || game == Game::Supertoto; }
PoolGame poolGameOf(Game game) { return game == Game::Stryk ? PoolGame::Stryk : PoolGame::Supertoto; }
NumberGame numberGameOf(Game game) { return game == Game::Lotto ? NumberGame::Lotto : NumberGame::Maltips; }

std::string asciiLower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::optional<GameArgument> gameNamed(std::string_view text)
{
    const std::string lower = asciiLower(text);
    for (const GameArgument& g : Games)
        if (lower == g.name)
            return g;
    return std::nullopt;
}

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

std::variant<CorrectRow, Problem> parsePoolRow(std::string_view text, const GameArgument& game)
{
    const int matches = poolMatches(poolGameOf(game.game));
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

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::variant<TickedNumbers, Problem> parseDrawnNumbers(std::string_view text, const GameArgument& game)
{
    const int highest = rulesOf(numberGameOf(game.game)).highest;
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
                return Problem("\"" + std::string(item) + "\" är inget nummer. Numren för " + std::string(game.name)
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

// A stream read whole, under the same size limit as a row file.
FileText readStream(std::istream& in)
{
    FileText result;
    std::string bytes;
    constexpr std::size_t Chunk = 1 << 16;
    char chunk[Chunk];
    for (;;) {
        if (bytes.size() > MaxRowFileBytes) {
            result.error = "Standard input är för stor. En radfil får vara högst "
                         + std::to_string(MaxRowFileBytes >> 30) + " GB.";
            return result;
        }
        in.read(chunk, static_cast<std::streamsize>(Chunk));
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (in.bad()) {
            result.error = "Standard input kunde inte läsas.";
            return result;
        }
        if (!in)
            break;  // end of input
    }
    if (bytes.size() > MaxRowFileBytes) {
        result.error = "Standard input är för stor. En radfil får vara högst "
                     + std::to_string(MaxRowFileBytes >> 30) + " GB.";
        return result;
    }
    result.text = decodeRowText(bytes);
    result.ok = true;
    return result;
}

int wrongArguments(std::ostream& err, const std::string& problem)
{
    err << ProgramName << ": " << problem << "\n\n" << graderUsage();
    err.flush();
    return ExitWrongArguments;
}

std::string summaryOf(const HitLists& hits)
{
    std::string out;
    std::int64_t rows = 0;
    for (std::size_t k = hits.rowCounts.size(); k-- > 0;) {
        out += std::to_string(k) + " rätt: " + std::to_string(hits.rowCounts[k]) + "\n";
        rows += hits.rowCounts[k];
    }
    out += "Rader: " + std::to_string(rows) + "\n";
    return out;
}

std::string reportOf(const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 1;
    std::string out;
    out.reserve(size);
    for (const std::string& line : lines) {
        out += line;
        out += '\n';
    }
    return out;
}

} // namespace

const std::string& graderUsage()
{
    static const std::string usage =
        "Användning: vexlo-ratta [--ofullstandig] [--summering] SPEL RÄTT FIL\n"
        "\n"
        "Rättar de spelade raderna i FIL mot den rätta raden och skriver samma rapport\n"
        "som Vexlo_resultat visar efter rättningen.\n"
        "\n"
        "  SPEL   stryk (Stryk-/Europatips), supertoto, lotto eller maltips\n"
        "  RÄTT   stryk och supertoto: ett tecken per match, 1, X eller 2,\n"
        "         eller - för en match utan resultat; 13 tecken för stryk,\n"
        "         14 för supertoto, t.ex. 1X21X21X21X21\n"
        "         lotto och maltips: de dragna numren med komma emellan,\n"
        "         t.ex. 1,5,12,20,27,30,33 (lotto 7 nummer av 1-35,\n"
        "         maltips 8 nummer av 1-30)\n"
        "  FIL    radfilen; - läser raderna från standard input\n"
        "\n"
        "  --ofullstandig  rätta även om en match saknar tecken\n"
        "  --summering     skriv i stället för rapporten hur många rader som har\n"
        "                  varje antal rätt, och sist antalet rader\n"
        "  --help          visa den här texten\n"
        "\n"
        "Slutstatus: 0 rättat, 1 rättningen vägrades eller filen kunde inte läsas,\n"
        "2 felaktiga argument.\n";
    return usage;
}

int runGrader(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    return runGrader(args, [&in] { return readStream(in); }, out, err);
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

int runGrader(const std::vector<std::string>& args, const InputReader& standardInput, std::ostream& out,
              std::ostream& err)
{
    bool incompleteAllowed = false;
    bool summary = false;
    bool help = false;
    std::optional<std::string> badOption;
    std::vector<std::string_view> operands;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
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
        else if (!optionsEnded && arg.starts_with("--") && !looksLikePoolRow(arg)) {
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
    if (operands.size() < 3) {
        static const char* const missing[] = {"SPEL, RÄTT och FIL saknas.", "RÄTT och FIL saknas.", "FIL saknas."};
        return wrongArguments(err, missing[operands.size()]);
    }
    if (operands.size() > 3)
        return wrongArguments(err, "För många argument: \"" + std::string(operands[3])
                                       + "\" och det som följer hör inte hit.");

    const std::optional<GameArgument> game = gameNamed(operands[0]);
    if (!game)
        return wrongArguments(err, "Okänt spel \"" + std::string(operands[0])
                                       + "\". SPEL är stryk, supertoto, lotto eller maltips.");
    const std::string_view correctText = operands[1];
    const std::string path(operands[2]);

    // The arguments first, then the window's own refusals, and only then the file.
    CorrectRow correct;
    TickedNumbers ticks;
    if (isPool(game->game)) {
        auto parsed = parsePoolRow(correctText, *game);
        if (auto* problem = std::get_if<Problem>(&parsed))
            return wrongArguments(err, *problem);
        correct = std::get<CorrectRow>(parsed);
        if (!incompleteAllowed && correct.firstMatchWithoutSign(poolMatches(poolGameOf(game->game))) != 0) {
            err << terminalText(IncompleteRowMessage) << '\n';
            err.flush();
            return ExitRefused;
        }
    } else {
        auto parsed = parseDrawnNumbers(correctText, *game);
        if (auto* problem = std::get_if<Problem>(&parsed))
            return wrongArguments(err, *problem);
        ticks = std::get<TickedNumbers>(parsed);
        if (const auto refusal = countCheckMessage(numberGameOf(game->game), ticks)) {
            err << terminalText(*refusal) << '\n';
            err.flush();
            return ExitRefused;
        }
    }

    FileText file = path == "-" ? standardInput() : readRowFile(path);
    if (!file.ok) {
        err << ProgramName << ": " << file.error << '\n';
        err.flush();
        return ExitRefused;
    }
    std::vector<std::string> lines = splitLines(file.text);
    file.text = std::string();

    HitLists hits;
    std::vector<std::string> report;
    if (isPool(game->game)) {
        // Numbering moves the signs but never changes a score, so the rows are graded as opened.
        const PoolGame pool = poolGameOf(game->game);
        hits = gradePoolRows(lines, correct, pool, false);
        if (!summary)
            report = poolReport(hits, pool);
    } else {
        // The window always numbers these rows, and the numbers are what the report names.
        const NumberGame numbers = numberGameOf(game->game);
        lines = numberLines(lines, firstLineNumber(game->game));
        hits = gradeNumberRows(lines, ticks, numbers);
        if (!summary)
            report = numberReport(hits, numbers);
    }
    lines = std::vector<std::string>();

    // One write: a full cover's report is megabytes.
    const std::string text = summary ? summaryOf(hits) : reportOf(report);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
        err << ProgramName << ": Rapporten kunde inte skrivas.\n";
        err.flush();
        return ExitRefused;
    }
    if (game->game == Game::Lotto) {
        err << LottoReminder << '\n';
        err.flush();
    }
    return ExitDone;
}

} // namespace vexlo
