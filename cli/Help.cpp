#include "cli/Help.h"

#include "entry/Games.h"
#include "grading/Grading.h"
#include "grading/Outcomes.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace vexlo {

namespace {

// Where the explanation of an option goes on when its name fills the line.
constexpr std::string_view Indent = "                  ";

// "de fyra tilläggsnumren", or "tilläggsnumret" where there is one.
std::string theExtraNumbers(int count)
{
    if (count == 1)
        return "tilläggsnumret";
    return std::string("de ").append(countWord(count)).append(" tilläggsnumren");
}

// "N,N,N,N": an N for each tilläggsnummer.
std::string extraNumbersPlaceholder(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text.append(i > 0 ? ",N" : "N");
    return text;
}

std::vector<const GameRules*> gamesWithExtraNumbers()
{
    std::vector<const GameRules*> games;
    for (const GameRules& game : Games)
        if (game.drawsExtraNumbers())
            games.push_back(&game);
    return games;
}

// The option --tillaggsnummer, told for every game that draws them, and with as many N as the
// first of them draws; nothing where no game does.
std::string extraNumbersUsage()
{
    const std::vector<const GameRules*> games = gamesWithExtraNumbers();
    if (games.empty())
        return {};
    std::string text("  --tillaggsnummer ");
    text.append(extraNumbersPlaceholder(games.front()->extraNumbers)).append("\n");
    for (const GameRules* game : games) {
        const std::string level = std::to_string(game->extraLevel);
        text.append(Indent).append(game->name).append(": ").append(theExtraNumbers(game->extraNumbers));
        text.append("; i summeringen och JSON\n");
        text.append(Indent).append("delas ").append(level).append(" rätt i ").append(level).append(" + 1 och ");
        text.append(level).append(", och --utdelning tar ").append(level).append("+1=BELOPP\n");
    }
    return text;
}

// How the program is called, and its operands.
std::string synopsis()
{
    std::string text(
        "Användning: vexlo-ratta [--ofullstandig] [--summering] SPEL RÄTT FIL\n"
        "            vexlo-ratta [val] [--utdelning NIVÅ=BELOPP,...] [--json] SPEL RÄTT FIL...\n"
        "\n"
        "Rättar de spelade raderna i varje FIL mot den rätta raden och skriver samma\n"
        "rapport som Vexlo_resultat visar efter rättningen.\n"
        "\n"
        "  SPEL   ");
    text.append(gameNames(" eller ", nullptr, true)).append("\n");
    text.append("  RÄTT   ").append(drawnRowUsage());
    text.append(
        "  FIL    radfilen; - läser raderna från standard input (en gång). Med\n"
        "         flera filer står ==> FIL <== före varje rapport och en tom rad\n"
        "         efter den\n"
        "\n");
    return text;
}

// The levels the outcomes list: those of the games that count outcomes (the most of them).
int outcomeLevels()
{
    int most = 0;
    for (const GameRules& game : Games)
        if (countsOutcomes(game))
            most = std::max(most, game.prizeLevels);
    return most;
}

// How --utdelning names the levels of the games that name them, as "eurojackpot: NIVÅ är 5+2, …",
// wrapped to the help's width.
std::string levelNamesUsage()
{
    std::string text;
    for (const GameRules& game : Games) {
        if (!namesLevels(game))
            continue;
        // The words of the sentence, each wrapped whole.
        std::vector<std::string> words{std::string(game.name).append(":"), "NIVÅ", "är"};
        const std::size_t n = game.levelNames.size();
        for (std::size_t i = 0; i < n; ++i) {
            words.emplace_back(game.levelNames[i]);
            words.back().append(i + 2 < n ? "," : i + 1 == n ? "." : "");
            if (i + 2 == n)
                words.emplace_back("eller");
        }
        std::string line(Indent);
        for (const std::string& word : words) {
            if (line.size() > Indent.size() && line.size() + 1 + word.size() > 76) {
                text.append(line).append("\n");
                line = std::string(Indent);
            }
            if (line.size() > Indent.size())
                line.push_back(' ');
            line.append(word);
        }
        text.append(line).append("\n");
    }
    return text;
}

std::string optionsUsage()
{
    std::string text(
        "  --ofullstandig  rätta även om en match saknar tecken\n"
        "  --summering     skriv i stället för rapporten hur många rader som har\n"
        "                  varje antal rätt, och sist antalet rader; med flera\n"
        "                  filer följer summan under ==> totalt <==\n"
        "  --utdelning NIVÅ=BELOPP,...\n"
        "                  utdelningen per rad i kronor (decimaler med , eller .);\n"
        "                  lägger till vinsten per nivå och sist Vinst: i\n"
        "                  summeringen, t.ex. --utdelning 13=1250000,12=3400,50,11=210\n");
    text.append(levelNamesUsage());
    text.append("  --utfall        ");
    text.append(gamesCountingOutcomes()).append(": skriv i stället för rapporten vad\n");
    text.append(Indent).append("varje utfall av matcherna utan tecken (-) ger, en rad\n");
    text.append(Indent).append("per utfall: hela raden, antalet rader på de ").append(countWord(outcomeLevels())).append("\n");
    text.append(
        "                  högsta nivåerna och med --utdelning vinsten; bäst\n"
        "                  först. Rättar även om en match saknar tecken\n");
    text.append(extraNumbersUsage());
    text.append(
        "  --json          skriv ett JSON-dokument i stället för texten\n"
        "  --help          visa den här texten\n"
        "\n");
    return text;
}

std::string examplesAndStatus()
{
    return "Exempel:\n"
           "  vexlo-ratta --summering stryk 1X21X21X21X21 v6_*.txt\n"
           "  vexlo-ratta --utdelning 13=1250000,12=3400,11=210 stryk 1X21X21X21X21 v6.txt\n"
           "  vexlo-ratta --utfall stryk 1X21X21X2-X2- v6.txt\n"
           "  vexlo-ratta --json lotto 1,5,12,20,27,30,33 lotto.txt > rapport.json\n"
           "\n"
           "Slutstatus: 0 rättat, 1 rättningen vägrades eller en fil kunde inte läsas,\n"
           "2 felaktiga argument.\n";
}

} // namespace

// The game names and the games' facts come from the game table, so that the help follows it.
const std::string& graderUsage()
{
    static const std::string usage = synopsis() + optionsUsage() + examplesAndStatus();
    return usage;
}

} // namespace vexlo
