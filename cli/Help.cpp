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
    text.append(wrappedText(gameNames(" eller ", nullptr, true), 9));
    text.append("  RÄTT   ").append(drawnRowUsage());
    text.append(
        "  FIL    radfilen; - läser raderna från standard input (en gång). Med\n"
        "         flera filer står ==> FIL <== före varje rapport och en tom rad\n"
        "         efter den\n"
        "\n");
    return text;
}

// The option --insats, told where a game is played at a stake.
std::string stakeUsage()
{
    const auto atStake = [](const GameRules& game) { return game.takesStake(); };
    const auto game = std::find_if(Games.begin(), Games.end(), atStake);
    if (game == Games.end())
        return {};
    return "  --insats K      "
         + wrappedText(gameNames(" och ", atStake) + ": insatsen per rad i kronor, 1 till " + std::to_string(game->mostStake)
                           + ", i stället för rubrikradens Insats=K; vinsten är utdelningen per rad vid 1 kr gånger "
                             "insatsen (utan någon av dem 1 kr)",
                       Indent.size());
}

// How --utdelning names the levels of the games that name them, as "eurojackpot: NIVÅ är 5+2, …",
// wrapped to the help's width.
std::string levelNamesUsage()
{
    std::string text;
    for (const GameRules& game : Games) {
        if (!namesLevels(game))
            continue;
        std::string sentence = std::string(game.name).append(": NIVÅ är ");
        const std::size_t n = game.levelNames.size();
        for (std::size_t i = 0; i < n; ++i)
            sentence.append(game.levelNames[i]).append(i + 2 < n ? ", " : i + 1 == n ? "." : " eller ");
        text.append(Indent).append(wrappedText(sentence, Indent.size()));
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
    text.append(wrappedText(gamesCountingOutcomes() + ": skriv i stället för rapporten vad varje utfall av matcherna "
                            "utan tecken (-) ger, en rad per utfall: hela raden, antalet rader på nivåerna som ger "
                            "vinst och med --utdelning vinsten; bäst först. Rättar även om en match saknar tecken",
                            Indent.size()));
    text.append(extraNumbersUsage());
    text.append(stakeUsage());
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
           "  vexlo-ratta --insats 5 --utdelning 8=42000 topptips 1X21X21X topp.txt\n"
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
