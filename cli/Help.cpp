#include "cli/Help.h"

#include "entry/Games.h"
#include "grading/Grading.h"

#include <optional>

namespace vexlo {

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

} // namespace vexlo
